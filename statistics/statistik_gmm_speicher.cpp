/*
 * Maps the records of analyses, coefficients and tests to their tables and back. One column list
 * per record type pairs each column name with a reader and a writer of the member; the SQL texts,
 * the parameter binding and the reading of rows are all generated from these lists, so they agree
 * on names. Keys, and for analyses the profile and kind, stand outside the lists and are handled
 * by the methods themselves. Each public method that reaches the database uses one query object of
 * its own: reads end in a rollback, writes in a single commit after their last statement.
 */
#include "statistics/statistik_gmm_speicher.h"

#include "core/tdm_datenbanken.h"
#include "core/tibquerytransaction.h"
#include "platform/data/field.h"
#include "platform/data/sqltext.h"
#include "platform/firebird/params.h"

#include <algorithm>
#include <functional>

using namespace qz::statistics;

namespace {

// One column of a table and the member of its record.
template <class Satz>
struct Spalte {
    // Only the pointer is kept, so the name must outlive the list; the lists below pass string
    // literals.
    const char *name;
    // Takes the member's value out of a record, ready to be bound as a parameter.
    std::function<QVariant(const Satz &)> lesen;
    // Puts a value read from the database into the member.
    std::function<void(Satz &, const QVariant &)> schreiben;
};

// Builds the entry for one member from its pointer. The member's type T selects the conversion at
// compile time, so a new column of type int, bool, QString or optional double needs only one more
// line in its list.
template <class Satz, class T>
Spalte<Satz> spalte(const char *name, T Satz::*m)
{
    return {name,
            [m](const Satz &s) -> QVariant {
                // An empty optional becomes an invalid QVariant, so "no value" stays distinct from
                // 0; a bool travels as the integer 1 or 0.
                if constexpr (std::is_same_v<T, std::optional<double>>)
                    return (s.*m) ? QVariant(*(s.*m)) : QVariant();
                else if constexpr (std::is_same_v<T, bool>)
                    return QVariant(int((s.*m) ? 1 : 0));
                else
                    return QVariant(s.*m);
            },
            [m](Satz &s, const QVariant &v) {
                // The reverse conversion. Only the optional keeps a null apart: for the other
                // types a null QVariant yields 0, false or an empty string, not the default given
                // in the record's declaration.
                if constexpr (std::is_same_v<T, std::optional<double>>)
                    s.*m = v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
                else if constexpr (std::is_same_v<T, bool>)
                    s.*m = v.toInt() != 0;
                else if constexpr (std::is_same_v<T, int>)
                    s.*m = v.toInt();
                else
                    s.*m = v.toString();
            }};
}

// The columns of the analysis row (ID, ID_PROFILE and ART handled apart).
const std::vector<Spalte<Analyse_Satz>> &analysespalten()
{
    using A = Analyse_Satz;
    // Built on first use and kept for the program's life, so the returned reference stays valid.
    // Some columns are named differently from their members: the level is in KOVARIANZ_SIGNIFIKANZ
    // and the point cloud flag in DIAGRAMM_AUSREISSER. ID, ID_PROFILE and ART must stay out of
    // this list, since the INSERT in Anlegen names them itself and would otherwise contain them
    // twice.
    static const std::vector<Spalte<A>> s = {
        spalte("VARIABLENNAME", &A::Variablenname),
        spalte("FORMEL", &A::Formel),
        spalte("BESCHREIBUNG", &A::Beschreibung),
        spalte("PROTOKOLL", &A::Protokoll),
        spalte("KORRELATIONSKOEFF", &A::Korrelationskoeff),
        spalte("QSUMME", &A::QSumme),
        spalte("CALC_SUCCESS", &A::Calc_Success),
        spalte("KOVARIANZ_SIGNIFIKANZ", &A::Signifikanzniveau),
        spalte("DIAGRAMM_DARSTELLUNG", &A::Diagramm),
        spalte("DIAGRAMM_AUSREISSER", &A::Punktwolke),
        spalte("DIAGRAMM_FARBE_AKTIV", &A::Farbe_Aktiv),
        spalte("DIAGRAMM_FARBE_PASSIV", &A::Farbe_Passiv),
        spalte("DIAGRAMM_FARBE_KURVE", &A::Farbe_Kurve),
        spalte("DIAGRAMM_SYMBOL_AKTIV", &A::Symbol_Aktiv),
        spalte("DIAGRAMM_SYMBOL_PASSIV", &A::Symbol_Passiv),
        spalte("DIAGRAMM_KURVE_PROZENT_AKTIV", &A::Prozent_Aktiv),
        spalte("DIAGRAMM_KURVE_PROZENT_WERT", &A::Prozent_Wert),
        spalte("DIAGRAMM_KURVE_PROZENT_FARBE", &A::Prozent_Farbe),
        spalte("DIAGRAMM_KURVE_SIGMA_AKTIV", &A::Sigma_Aktiv),
        spalte("DIAGRAMM_KURVE_SIGMA_WERT", &A::Sigma_Wert),
        spalte("DIAGRAMM_KURVE_SIGMA_FARBE", &A::Sigma_Farbe),
    };
    return s;
}

const std::vector<Spalte<Koeffizient_Satz>> &koeffizientenspalten()
{
    using K = Koeffizient_Satz;
    // The analysis a coefficient belongs to is no member of the record; ID_STATISTIK_GMM is
    // therefore added by hand on insert and left untouched by updates.
    static const std::vector<Spalte<K>> s = {
        spalte("VARIABLENNAME", &K::Variablenname),
        spalte("KONSTANTE", &K::Konstante),
        spalte("PARAM", &K::Param),
        spalte("ABLEITUNG", &K::Ableitung),
        spalte("KOVARIANZ_ART", &K::Kovarianz_Art),
        spalte("KOVARIANZ_AKTIV", &K::Kovarianz_Aktiv),
        spalte("NAEHERUNGSWERT", &K::Naeherungswert),
        spalte("SCHAETZWERT", &K::Schaetzwert),
        spalte("SIGMA", &K::Sigma),
    };
    return s;
}

const std::vector<Spalte<Hypothese_Satz>> &hypothesenspalten()
{
    using H = Hypothese_Satz;
    // Whether a test is significant is not stored; the record works it out from these two values.
    static const std::vector<Spalte<H>> s = {
        spalte("VARIABLENNAME", &H::Variablenname),
        spalte("TESTWERT", &H::Testwert),
        spalte("FRAKTILWERT", &H::Fraktilwert),
    };
    return s;
}

// Joins the column names for a SELECT or INSERT text. With the prefix ":" the same list yields the
// parameters, such as ":VARIABLENNAME, :TESTWERT, :FRAKTILWERT", in the same order as the columns,
// which the VALUES clause depends on.
template <class Satz>
QString namensliste(const std::vector<Spalte<Satz>> &spalten, const char *praefix = "")
{
    QStringList n;
    for (const Spalte<Satz> &s : spalten)
        n << QLatin1String(praefix) + QLatin1String(s.name);
    return n.join(QStringLiteral(", "));
}

template <class Satz>
QString zuweisungen(const std::vector<Spalte<Satz>> &spalten)
{
    QStringList n;
    // arg replaces both occurrences of %1, so TESTWERT becomes "TESTWERT=:TESTWERT"; the parameter
    // name is the one binden looks up.
    for (const Spalte<Satz> &s : spalten)
        n << QStringLiteral("%1=:%1").arg(QLatin1String(s.name));
    return n.join(QStringLiteral(", "));
}

// Sets the parameters of the listed columns only. The statement must already be in place and
// contain each of them; keys are bound by the caller.
template <class Satz>
void binden(TIBQueryTransaction &q, const std::vector<Spalte<Satz>> &spalten, const Satz &satz)
{
    for (const Spalte<Satz> &s : spalten)
        q.ParamByName(QLatin1String(s.name)).setValue(s.lesen(satz));
}

// Reads all rows of a table that meet the condition. The condition has to contain the parameter
// :ID, which receives wert; depending on the caller this is a profile or an analysis, not the key
// of the row. The optional function weitere fills members that have no entry in the column list.
template <class Satz>
std::vector<Satz> lesen(TDM_Datenbanken &dm, const QString &tabelle, const std::vector<Spalte<Satz>> &spalten,
                        const QString &bedingung, const QString &ordnung, int wert,
                        const std::function<void(Satz &, TIBQueryTransaction &)> &weitere = {})
{
    std::unique_ptr<TIBQueryTransaction> q = dm.Create_IBQueryTransaction();
    q->GetSQL().setLines({QStringLiteral("SELECT * FROM ") + tabelle, bedingung, ordnung});
    q->ParamByName(QStringLiteral("ID")).setAsInteger(wert);
    q->Open();
    std::vector<Satz> saetze;
    for (; !q->GetEof(); q->Next()) {
        Satz s;
        s.ID = q->FieldByName(QStringLiteral("ID")).asInteger();
        for (const Spalte<Satz> &sp : spalten)
            sp.schreiben(s, q->FieldByName(QLatin1String(sp.name)).value());
        // Runs while the query still stands on the row, so it can fetch further fields of the same
        // record.
        if (weitere)
            weitere(s, *q);
        saetze.push_back(std::move(s));
    }
    q->Close();
    q->Rollback();
    return saetze;
}

// Draws the next key from a generator. This overwrites the SQL text of the query passed in, so the
// caller must set its own statement afterwards. Firebird generators are not rolled back, so a
// failed insert leaves a gap in the numbers.
int neueID(TIBQueryTransaction &q, const QString &generator)
{
    q.GetSQL().setLines({QStringLiteral("SELECT GEN_ID(%1, 1) AS ID FROM RDB$DATABASE").arg(generator)});
    q.Open();
    const int id = q.FieldByName(QStringLiteral("ID")).asInteger();
    q.Close();
    return id;
}

// Updates existing rows by their ID, all in one transaction. A record whose ID has no row changes
// nothing and raises no error, so new records have to go through Zeilen_Ersetzen first.
template <class Satz>
void zeilenAktualisieren(TDM_Datenbanken &dm, const QString &tabelle, const std::vector<Spalte<Satz>> &spalten,
                         const std::vector<Satz> &saetze)
{
    std::unique_ptr<TIBQueryTransaction> q = dm.Create_IBQueryTransaction();
    q->GetSQL().setLines({QStringLiteral("UPDATE %1 SET %2 WHERE ID=:ID").arg(tabelle, zuweisungen(spalten))});
    for (const Satz &s : saetze) {
        binden(*q, spalten, s);
        q->ParamByName(QStringLiteral("ID")).setAsInteger(s.ID);
        q->ExecSQL();
    }
    q->Commit();
}

} // namespace

namespace qz::statistics {

void Koeffizienten_Ordnen(std::vector<Koeffizient_Satz> &k)
{
    // the database's order: the constant first, then column, name and
    // derivative, an empty value before any other
    std::stable_sort(k.begin(), k.end(), [](const Koeffizient_Satz &a, const Koeffizient_Satz &b) {
        // When exactly one of the two is the constant, it is the smaller one, so the answer is
        // whether a is the constant.
        if (a.Konstante != b.Konstante)
            return a.Konstante;
        // QString compares by code unit, regardless of locale: "Z" comes before "a". The later
        // keys count only when the earlier ones are equal.
        if (a.Param != b.Param)
            return a.Param < b.Param;
        if (a.Variablenname != b.Variablenname)
            return a.Variablenname < b.Variablenname;
        return a.Ableitung < b.Ableitung;
    });
}

} // namespace qz::statistics

// The profile and kind are read by the extra function, as they are not in the column list. An ART
// other than 1 is taken as a regression.
std::vector<Analyse_Satz> TDMStatistikmodulGMM::Analysen(int profil)
{
    return lesen<Analyse_Satz>(m_dm, QStringLiteral("STATISTIK_GMM"), analysespalten(),
                               QStringLiteral("where ID_PROFILE=:ID"), QStringLiteral("order by ID"), profil,
                               [](Analyse_Satz &a, TIBQueryTransaction &q) {
                                   a.Profil = q.FieldByName(QStringLiteral("ID_PROFILE")).asInteger();
                                   a.Art = q.FieldByName(QStringLiteral("ART")).asInteger() == 1
                                               ? Analyseart::Signifikanz
                                               : Analyseart::Regression;
                               });
}

// Rows that agree in all sort keys stay in ID order, because the query delivers them that way and
// the sort is stable.
std::vector<Koeffizient_Satz> TDMStatistikmodulGMM::Koeffizienten(int analyse)
{
    std::vector<Koeffizient_Satz> k =
        lesen<Koeffizient_Satz>(m_dm, QStringLiteral("STATISTIK_GMM_KOEFF"), koeffizientenspalten(),
                                QStringLiteral("where ID_STATISTIK_GMM=:ID"), QStringLiteral("order by ID"), analyse);
    // ordered here, by the same rule as new rows
    Koeffizienten_Ordnen(k);
    return k;
}

// The tests keep the order of their IDs, which is the order in which Zeilen_Ersetzen inserted
// them.
std::vector<Hypothese_Satz> TDMStatistikmodulGMM::Hypothesen(int analyse)
{
    return lesen<Hypothese_Satz>(m_dm, QStringLiteral("STATISTIK_GMM_HYPO"), hypothesenspalten(),
                                 QStringLiteral("where ID_STATISTIK_GMM=:ID"), QStringLiteral("order by ID"), analyse);
}

// Inserts the analysis row alone; coefficients and tests follow through Zeilen_Ersetzen, which
// needs the ID given here.
void TDMStatistikmodulGMM::Anlegen(Analyse_Satz &analyse)
{
    std::unique_ptr<TIBQueryTransaction> q = m_dm.Create_IBQueryTransaction();
    const int id = neueID(*q, QStringLiteral("G_STATISTIK_GMM"));
    q->GetSQL().setLines(
        {QStringLiteral("INSERT INTO STATISTIK_GMM (ID, ID_PROFILE, ART, %1)").arg(namensliste(analysespalten())),
         QStringLiteral("VALUES (:ID, :ID_PROFILE, :ART, %1)").arg(namensliste(analysespalten(), ":"))});
    binden(*q, analysespalten(), analyse);
    q->ParamByName(QStringLiteral("ID")).setAsInteger(id);
    q->ParamByName(QStringLiteral("ID_PROFILE")).setAsInteger(analyse.Profil);
    q->ParamByName(QStringLiteral("ART")).setAsInteger(int(analyse.Art));
    q->ExecSQL();
    q->Commit();
    // The record gets its ID only after the commit, so a failure before it leaves the caller's
    // record unchanged.
    analyse.ID = id;
}

// Saves the analysis row and returns the IDs of the other analyses of the profile that lost their
// point cloud, so the caller can bring its copies up to date. The list is empty when this analysis
// does not show the cloud itself. The profile is used as a condition here but never rewritten.
std::vector<int> TDMStatistikmodulGMM::Speichern(const Analyse_Satz &analyse)
{
    std::unique_ptr<TIBQueryTransaction> q = m_dm.Create_IBQueryTransaction();
    std::vector<int> geaendert;
    // At most one analysis of a profile may show the data points. If 7 is saved with the flag
    // while 4 has it, 4 is cleared and returned. The IDs must be read before the UPDATE, as the
    // cleared rows no longer meet the condition.
    if (analyse.Punktwolke) {
        q->GetSQL().setLines({QStringLiteral("SELECT ID FROM STATISTIK_GMM WHERE ID_PROFILE=:P AND ID<>:ID AND "
                                             "DIAGRAMM_AUSREISSER=1")});
        q->ParamByName(QStringLiteral("P")).setAsInteger(analyse.Profil);
        q->ParamByName(QStringLiteral("ID")).setAsInteger(analyse.ID);
        q->Open();
        for (; !q->GetEof(); q->Next())
            geaendert.push_back(q->FieldByName(QStringLiteral("ID")).asInteger());
        q->Close();
        q->GetSQL().setLines({QStringLiteral("UPDATE STATISTIK_GMM SET DIAGRAMM_AUSREISSER=0 WHERE ID_PROFILE=:P AND "
                                             "ID<>:ID AND DIAGRAMM_AUSREISSER=1")});
        q->ParamByName(QStringLiteral("P")).setAsInteger(analyse.Profil);
        q->ParamByName(QStringLiteral("ID")).setAsInteger(analyse.ID);
        q->ExecSQL();
    }
    q->GetSQL().setLines(
        {QStringLiteral("UPDATE STATISTIK_GMM SET ART=:ART, %1 WHERE ID=:ID").arg(zuweisungen(analysespalten()))});
    binden(*q, analysespalten(), analyse);
    q->ParamByName(QStringLiteral("ART")).setAsInteger(int(analyse.Art));
    q->ParamByName(QStringLiteral("ID")).setAsInteger(analyse.ID);
    q->ExecSQL();
    // Clearing the others and saving this row share one commit, so no other transaction sees the
    // flag moved only halfway.
    q->Commit();
    return geaendert;
}

void TDMStatistikmodulGMM::Loeschen(int analyse)
{
    // the coefficients and tests go by their foreign keys, the outlier
    // marks by the table's trigger; said here as well, so that nothing
    // stays behind whatever the database's state
    std::unique_ptr<TIBQueryTransaction> q = m_dm.Create_IBQueryTransaction();
    for (const char *tabelle : {"STATISTIK_GMM_KOEFF", "STATISTIK_GMM_HYPO", "STATISTIK_GMM_AUSR"}) {
        q->GetSQL().setLines({QStringLiteral("DELETE FROM %1 WHERE ID_STATISTIK_GMM=:ID").arg(QLatin1String(tabelle))});
        q->ParamByName(QStringLiteral("ID")).setAsInteger(analyse);
        q->ExecSQL();
    }
    // The analysis row goes last, when the rows that refer to it are already gone.
    q->GetSQL().setLines({QStringLiteral("DELETE FROM STATISTIK_GMM WHERE ID=:ID")});
    q->ParamByName(QStringLiteral("ID")).setAsInteger(analyse);
    q->ExecSQL();
    q->Commit();
}

// Replaces all coefficients and tests of an analysis in one transaction. Every record gets a new
// ID, written back into the caller's vectors, so IDs remembered from before are no longer valid.
// Empty vectors just remove the old rows.
void TDMStatistikmodulGMM::Zeilen_Ersetzen(int analyse, std::vector<Koeffizient_Satz> &koeffizienten,
                                           std::vector<Hypothese_Satz> &hypothesen)
{
    std::unique_ptr<TIBQueryTransaction> q = m_dm.Create_IBQueryTransaction();
    for (const char *tabelle : {"STATISTIK_GMM_KOEFF", "STATISTIK_GMM_HYPO"}) {
        q->GetSQL().setLines({QStringLiteral("DELETE FROM %1 WHERE ID_STATISTIK_GMM=:ID").arg(QLatin1String(tabelle))});
        q->ParamByName(QStringLiteral("ID")).setAsInteger(analyse);
        q->ExecSQL();
    }
    // Generic over the record type, so both tables share the same insert; the column list passed
    // must belong to the type of the records.
    auto einfuegen = [&](auto &saetze, const auto &spalten, const QString &tabelle) {
        for (auto &s : saetze) {
            // The generator's name is the table name with "G_" in front. Because neueID replaces
            // the query's text, the INSERT has to be set again for every record.
            s.ID = neueID(*q, QStringLiteral("G_") + tabelle);
            q->GetSQL().setLines(
                {QStringLiteral("INSERT INTO %1 (ID, ID_STATISTIK_GMM, %2)").arg(tabelle, namensliste(spalten)),
                 QStringLiteral("VALUES (:ID, :ID_STATISTIK_GMM, %1)").arg(namensliste(spalten, ":"))});
            binden(*q, spalten, s);
            q->ParamByName(QStringLiteral("ID")).setAsInteger(s.ID);
            q->ParamByName(QStringLiteral("ID_STATISTIK_GMM")).setAsInteger(analyse);
            q->ExecSQL();
        }
    };
    einfuegen(koeffizienten, koeffizientenspalten(), QStringLiteral("STATISTIK_GMM_KOEFF"));
    einfuegen(hypothesen, hypothesenspalten(), QStringLiteral("STATISTIK_GMM_HYPO"));
    q->Commit();
    // Sorting comes after the inserts, so the IDs follow the incoming order while the caller gets
    // the same order that Koeffizienten would deliver.
    Koeffizienten_Ordnen(koeffizienten);
}

// Rewrites all listed columns of the given rows, not just the changed ones, so the records must be
// complete.
void TDMStatistikmodulGMM::Koeffizienten_Speichern(const std::vector<Koeffizient_Satz> &koeffizienten)
{
    zeilenAktualisieren(m_dm, QStringLiteral("STATISTIK_GMM_KOEFF"), koeffizientenspalten(), koeffizienten);
}

// Like Koeffizienten_Speichern, this needs records with valid IDs; an empty test or critical value
// is stored as null.
void TDMStatistikmodulGMM::Hypothesen_Speichern(const std::vector<Hypothese_Satz> &hypothesen)
{
    zeilenAktualisieren(m_dm, QStringLiteral("STATISTIK_GMM_HYPO"), hypothesenspalten(), hypothesen);
}

/*
 * Keeps the settings that the statistical outline entries share, saves the changed ones, and
 * supplies the steps from a stored profile to a filled table. Values, NULL flags and change flags
 * lie in parallel arrays indexed by Eigenspalte, and the set handed to the constructor decides
 * which of them count for saving. A computation needs the report's year and number of years set
 * first; it then takes the year list and the profile texts, builds a statement, and adds the rows
 * read to table cells or yearly means. Year columns start at 2 throughout, because column 1 holds
 * the row captions.
 */
#include "marketreport/entries/teintragnodedatastatistik.h"

#include "core/calcrout.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qzexception.h"
#include "core/tibquerytransaction.h"
#include "core/tmittelwert.h"
#include "marketreport/store/gmb_zeilen.h"
#include "marketreport/store/tgmbergebnistabelle.h"
#include "platform/data/sqltext.h"
#include "platform/firebird/params.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QDate>

#include <cmath>
#include <limits>

namespace {

// How the save writes an own column: a key into the text, a number as a
// parameter, or the period (only while the switch is 1).
struct Spaltenart {
    TEintragNodeDataStatistik::Eigenspalte spalte;
    // Serves as column name and as parameter name in the statement, so Speichern can bind the
    // value by the same text.
    const char *name;
    enum { Schluessel, Parameter, Zeitraum } art;
};
// Speichern walks this list, so a column missing here would be flagged as changed but never
// written. The order here is the order in the UPDATE.
constexpr Spaltenart kSpalten[] = {
    {TEintragNodeDataStatistik::SP_ID_SUCHPROFIL, "ID_SUCHPROFIL", Spaltenart::Schluessel},
    {TEintragNodeDataStatistik::SP_ID_SUCHPROFIL_DETAIL, "ID_SUCHPROFIL_DETAIL", Spaltenart::Schluessel},
    {TEintragNodeDataStatistik::SP_AUSREISSERSCHRANKE_1, "AUSREISSERSCHRANKE_1", Spaltenart::Parameter},
    {TEintragNodeDataStatistik::SP_AUSREISSERSCHRANKE_2, "AUSREISSERSCHRANKE_2", Spaltenart::Parameter},
    {TEintragNodeDataStatistik::SP_AUSREISSERSCHRANKE_3, "AUSREISSERSCHRANKE_3", Spaltenart::Parameter},
    {TEintragNodeDataStatistik::SP_AUSREISSERSCHRANKE_4, "AUSREISSERSCHRANKE_4", Spaltenart::Parameter},
    {TEintragNodeDataStatistik::SP_ZEITRAUM, "Zeitraum", Spaltenart::Zeitraum},
    {TEintragNodeDataStatistik::SP_CBZEITRAUM, "CBZeitraum", Spaltenart::Parameter},
};

const QString kVeraenderung = QStringLiteral("Veränderung gegenüber Vorjahr [%]");

} // namespace

// Year and number of years keep their Null flags here although they already hold values, so
// Jahresliste throws until both setters ran.
TEintragNodeDataStatistik::TEintragNodeDataStatistik(qz::gmb::Eintragsdienste &Dienste, const QString &Ueberschrift,
                                                     const QString &Nummer,
                                                     std::initializer_list<Eigenspalte> Gespeichert)
    : TEintragNodeData(Dienste.Datenbank, Ueberschrift, Nummer)
    , m_dienste(Dienste)
    , m_gespeichert(Gespeichert)
    , m_jahr(QDate::currentDate().year())
{
    // the defaults count as unchanged
    m_werte = {Leerwert, Leerwert, 30, 30, 30, 30, 5, 0};
    // NULL flags start set while the values hold defaults: a getter returns 30 for a bound that
    // the database has as NULL.
    m_null.fill(true);
}

TEintragNodeDataStatistik::~TEintragNodeDataStatistik() = default;

// Maps a bound's number to its column and throws for numbers outside 1 to 4.
TEintragNodeDataStatistik::Eigenspalte TEintragNodeDataStatistik::schranke(int Nr)
{
    if (Nr < 1 || Nr > 4)
        throw qz::Exception(QStringLiteral("Ausreißerschranke %1 gibt es nicht.").arg(Nr));
    // Needs the four bounds to stay consecutive in the enum: number 3 gives
    // SP_AUSREISSERSCHRANKE_1 + 2.
    return static_cast<Eigenspalte>(SP_AUSREISSERSCHRANKE_1 + Nr - 1);
}

// Marks the column as changed even when the value is the one it already had.
void TEintragNodeDataStatistik::setzen(Eigenspalte s, int Wert)
{
    m_werte[s] = Wert;
    m_null[s] = false;
    m_geaendert[s] = true;
}

// The default goes into the value for later reads, while the NULL flag makes the save write NULL
// instead of that default.
void TEintragNodeDataStatistik::loeschen(Eigenspalte s, int Vorgabe)
{
    m_werte[s] = Vorgabe;
    m_null[s] = true;
    m_geaendert[s] = true;
}

bool TEintragNodeDataStatistik::Ist_Geaendert() const
{
    // Columns the type does not store are ignored, so setting one of them does not make the entry
    // count as changed.
    for (Eigenspalte s : m_gespeichert)
        if (m_geaendert[s])
            return true;
    return TEintragNodeData::Ist_Geaendert();
}

void TEintragNodeDataStatistik::Aenderungen_Zuruecksetzen()
{
    TEintragNodeData::Aenderungen_Zuruecksetzen();
    m_geaendert.fill(false);
}

void TEintragNodeDataStatistik::Speichern()
{
    if (!Ist_Geaendert())
        return;
    // ART is written on each save, which also keeps the SET list from being empty when just base
    // columns changed.
    QStringList zeilen {QStringLiteral("update GMB_INHALTSVERZEICHNIS SET ART=%1,").arg(Get_Typ())};
    QList<const Spaltenart *> parameter;
    for (const Spaltenart &a : kSpalten) {
        if (!m_gespeichert.contains(a.spalte) || !m_geaendert[a.spalte])
            continue;
        // the own period is written only while it applies
        if (a.art == Spaltenart::Zeitraum && m_werte[SP_CBZEITRAUM] != 1)
            continue;
        const QString name = QString::fromLatin1(a.name);
        // NULL is tested before the kind of column, so it goes into the text and needs no
        // parameter.
        if (m_null[a.spalte]) {
            zeilen << name + QStringLiteral("=NULL,");
        } else if (a.art == Spaltenart::Schluessel) {
            zeilen << name + u'=' + QString::number(m_werte[a.spalte]) + u',';
        } else {
            zeilen << QStringLiteral("%1=:%1,").arg(name);
            parameter << &a;
        }
    }
    // The last SET line must not end in a comma before WHERE. No line holds another comma, so
    // removing them all takes just the trailing one; without own changes this is the ART line.
    zeilen.last().remove(u',');
    zeilen << QStringLiteral("WHERE ID=:ID");

    // The columns to write are already chosen here, so the choice does not depend on what the base
    // save does to the change flags.
    TEintragNodeData::Speichern();

    auto q = Datenbank().Create_IBQueryTransaction();
    q->GetSQL().setLines(zeilen);
    // Binds just the parameters that were put into the text; NULL and key columns have none.
    for (const Spaltenart *a : parameter)
        q->ParamByName(QString::fromLatin1(a->name)).setAsInteger(m_werte[a->spalte]);
    q->ParamByName(QStringLiteral("ID")).setAsInteger(Get_ID());
    try {
        q->ExecSQL();
    } catch (const std::exception &) {
        qz::MessageDlg(zeilen.join(QStringLiteral("\r\n")), qz::MessageType::Error, qz::DialogButton::Ok);
        throw;
    }
    Aenderungen_Zuruecksetzen();
    q->Commit();
}

// Inserts a profile row of kind 209, the free selection, in a transaction of its own and returns
// its key. The entry's reference to it is set by the caller and reaches the database with the next
// Speichern.
int TEintragNodeDataStatistik::Profil_Anlegen()
{
    const int neu = Datenbank().Get_Next_Key(QStringLiteral("P_SUCHPROFILE"));
    auto q = Datenbank().Create_IBQueryTransaction();
    q->GetSQL().setLines({QStringLiteral("INSERT INTO SUCHPROFILE"), QStringLiteral("(ID, ART)"),
                          QStringLiteral("VALUES"), QStringLiteral("(:ID, :ART)")});
    q->ParamByName(QStringLiteral("ID")).setAsInteger(neu);
    q->ParamByName(QStringLiteral("ART")).setAsInteger(209);
    try {
        q->ExecSQL();
    } catch (const std::exception &) {
        qz::MessageDlg(q->GetSQL().text(), qz::MessageType::Error, qz::DialogButton::Ok);
        throw;
    }
    q->Commit();
    return neu;
}

void TEintragNodeDataStatistik::Suchprofil_Anlegen()
{
    // An existing profile is kept, so repeated calls do not create further rows.
    if (ID_Suchprofil_Ist_Null())
        Set_ID_Suchprofil(Profil_Anlegen());
}

void TEintragNodeDataStatistik::Detailprofil_Anlegen()
{
    if (ID_Suchprofil_Detail_Ist_Null())
        Set_ID_Suchprofil_Detail(Profil_Anlegen());
}

QStringList TEintragNodeDataStatistik::Jahresliste() const
{
    if (m_jahrNull || m_anzahlNull)
        throw qz::Exception(QStringLiteral("Jahr bzw. Anzahl der Jahre wurde nicht gesetzt."));
    // The entry's own period counts just while its switch is 1.
    const int n = Get_CBZeitraum() == 1 ? Get_Zeitraum() : m_anzahl;
    QStringList jahre;
    // Counts up to and including the report's year: year 2023 with n = 3 gives 2021, 2022, 2023.
    // With n of 0 or less the list stays empty.
    for (int j = m_jahr - n + 1; j <= m_jahr; ++j)
        jahre << QString::number(j);
    return jahre;
}

QString TEintragNodeDataStatistik::Jahresbedingung(const QStringList &Jahre) const
{
    if (m_jahrNull || m_anzahlNull)
        throw qz::Exception(QStringLiteral("Jahr bzw. Anzahl der Jahre wurde nicht gesetzt."));
    // An empty IN list would be invalid SQL, so no condition is added at all.
    if (Jahre.isEmpty())
        return QString();
    return QStringLiteral("AND VERTRAGSDATEN.REG_JAHR IN (") + Jahre.join(QStringLiteral(", ")) + u')';
}

qz::gmb::Profiltext TEintragNodeDataStatistik::Suchprofil_SQL() const
{
    if (ID_Suchprofil_Ist_Null())
        return {};
    // The extra tables come from the derived type; false asks for those of the search profile,
    // true for those of the detail profile.
    const Zusatz z = Zusatztabellen(false);
    return m_dienste.Selektion.Selektion(Get_ID_Suchprofil(), z.Tabellen, z.Verknuepfungen);
}

bool TEintragNodeDataStatistik::Hat_Kriterien() const
{
    // The detail profile is asked just when the search profile is missing or states nothing.
    return (!ID_Suchprofil_Ist_Null() && !m_dienste.Selektion.Kriterien(Get_ID_Suchprofil()).isEmpty())
           || (!ID_Suchprofil_Detail_Ist_Null()
               && !m_dienste.Selektion.Kriterien(Get_ID_Suchprofil_Detail()).isEmpty());
}

qz::gmb::Profiltext TEintragNodeDataStatistik::Detailprofil_SQL() const
{
    if (ID_Suchprofil_Detail_Ist_Null())
        return {};
    const Zusatz z = Zusatztabellen(true);
    return m_dienste.Selektion.Selektion(Get_ID_Suchprofil_Detail(), z.Tabellen, z.Verknuepfungen);
}

QList<double> TEintragNodeDataStatistik::Rel_Kaufpreise_Ab_Baujahr(const QString &Baujahrspalte, int Ab) const
{
    const QStringList jahre = Jahresliste();
    // NaN marks a year without a mean, so it cannot be taken for a price of 0; the result keeps
    // one place per year.
    QList<double> r(jahre.size(), std::numeric_limits<double>::quiet_NaN());
    const qz::gmb::Profiltext detail = Detailprofil_SQL();
    if (detail.isEmpty() || jahre.isEmpty())
        return r;
    QStringList z {QStringLiteral("  select distinct"), QStringLiteral("    vertragsdaten.id,"),
                   QStringLiteral("    vertragsdaten.reg_jahr,"), QStringLiteral("    teileigentum.REL_KAUFPREIS"),
                   QStringLiteral("  from")};
    // The added conditions begin with AND, so the profile's text has to end inside its WHERE
    // clause. DISTINCT covers contract, year and price together: a contract with two different
    // prices gives two values, with two equal ones just one.
    z << detail.Text << Jahresbedingung(jahre) << QStringLiteral("AND GEBAEUDE.FLAECHE_MEH_P > 0")
      << QStringLiteral("AND %1 >= %2").arg(Baujahrspalte).arg(Ab);
    // Two more than the years, so that table column numbers can be used directly: three years give
    // 5, and the loop below reads columns 2 to 4 into places 0 to 2.
    const int spalten = static_cast<int>(jahre.size()) + 2;
    Jahresmittel preise(spalten, Get_Ausreisserschranke(1));
    std::unique_ptr<qz::fb::Transaction> t = Datenbank().Create_IBTransaction();
    t->start();
    for (const QVariantMap &zeile : Abfrage(*t, z)) {
        const double p = zeile.value(QStringLiteral("REL_KAUFPREIS")).toDouble();
        // A NULL price reads as 0 and is left out, as it would pull the mean down. A year outside
        // the list gives column -1, which Hinzufuegen ignores.
        if (!Ist_Null(p))
            preise.Hinzufuegen(Jahresspalte(jahre, zeile.value(QStringLiteral("REG_JAHR"))), p);
    }
    t->commit();
    for (int s = 2; s < spalten; ++s)
        if (double m = 0; preise.Mittel(s, m))
            r[s - 2] = m;
    return r;
}

QStringList TEintragNodeDataStatistik::Wohnungseigentum_Zeilentexte()
{
    return {QStringLiteral("Anzahl Verträge"),
            QStringLiteral("Anzahl Verträge WF > 0m²"),
            QStringLiteral("Ø rel. Kaufpreis [€/m²]"),
            QStringLiteral("Min. rel. Kaufpreis [€/m²]"),
            QStringLiteral("Max. rel. Kaufpreis [€/m²]"),
            QStringLiteral("Ø Wohnfläche [m²]"),
            QStringLiteral("Min. Wohnfläche [m²]"),
            QStringLiteral("Max. Wohnfläche [m²]")};
}

// Jahresliste comes before the profiles, so an unset year throws before a selection is run; the
// wait window belongs to b and goes with it then.
TEintragNodeDataStatistik::Berechnungsbeginn TEintragNodeDataStatistik::Berechnung_Beginnen(bool Mit_Wartefenster) const
{
    Berechnungsbeginn b;
    if (Mit_Wartefenster)
        b.Warten = qz::Dialogs::current().showWait(QStringLiteral("Summen werden gebildet."));
    b.Jahre = Jahresliste();
    b.Detail = Detailprofil_SQL();
    b.Suche = Suchprofil_SQL();
    return b;
}

// Jahre is the finished condition from Jahresbedingung, not the list of years; it follows the
// selection's text directly and may be empty.
QStringList TEintragNodeDataStatistik::Summenanweisung(const qz::gmb::Profiltext &Selektion, const QString &Jahre,
                                                       const QString &Gruppe, bool Mit_Flaeche)
{
    const QString gruppe = Gruppe.isEmpty() ? QString() : Gruppe + QStringLiteral(", ");
    QStringList z;
    if (!Selektion.Wiederholt) {
        // every contract is one row of the selection already
        z << QStringLiteral("select ") + gruppe
                 + QStringLiteral("vertragsdaten.reg_jahr, count(vertragsdaten.id) as ANZAHL,");
        if (Mit_Flaeche)
            z << QStringLiteral("CAST(sum(vertragsdaten.GR_GESAMTFLAECHE) AS NUMERIC(18,2)) as SUM_GESAMTFLAECHE,");
        z << QStringLiteral("CAST(sum(vertragsdaten.KAUFPREIS) AS NUMERIC(18,2)) as SUM_KAUFPREIS")
          << QStringLiteral("from") << Selektion.Text << Jahre
          << QStringLiteral("group by ") + gruppe + QStringLiteral("vertragsdaten.reg_jahr");
        return z;
    }
    // one inner row per contract and group value, its area and price taken
    // once from its own row (the same in every joined row)
    const QString aussen =
        Gruppe.isEmpty() ? QString() : QStringLiteral("gesamt.") + Gruppe.section(u'.', -1) + QStringLiteral(", ");
    // A contract priced 100000 that the joins bring twice would sum to 200000; the inner MAX per
    // contract id yields 100000 once, and its count is 1. With a group column, a contract having
    // two group values counts once under each. The outer query sees the column without its table
    // name, so "a.b" becomes "gesamt.b".
    z << QStringLiteral("select ") + aussen + QStringLiteral("gesamt.reg_jahr, Sum(gesamt.anzahl1) as ANZAHL,");
    if (Mit_Flaeche)
        z << QStringLiteral("CAST(sum(gesamt.sum_gesamtflaeche1) AS NUMERIC(18,2)) as SUM_GESAMTFLAECHE,");
    z << QStringLiteral("CAST(sum(gesamt.sum_kaufpreis1) AS NUMERIC(18,2)) as SUM_KAUFPREIS from (")
      << QStringLiteral("  select ") + gruppe + QStringLiteral("vertragsdaten.reg_jahr, vertragsdaten.id,")
      << QStringLiteral("    count(DISTINCT vertragsdaten.id) as anzahl1,")
      << QStringLiteral("    max(vertragsdaten.GR_GESAMTFLAECHE) as SUM_GESAMTFLAECHE1,")
      << QStringLiteral("    max(vertragsdaten.KAUFPREIS) as SUM_KAUFPREIS1") << QStringLiteral("  from")
      << Selektion.Text << Jahre
      << QStringLiteral("  group by ") + gruppe + QStringLiteral("vertragsdaten.reg_jahr, vertragsdaten.id) as gesamt")
      << QStringLiteral("group by ") + aussen + QStringLiteral("gesamt.reg_jahr");
    return z;
}

void TEintragNodeDataStatistik::Summen_Addieren(const QVariantMap &Zeile, TGMBErgebnisElement *Anzahl,
                                                TGMBErgebnisElement *Flaeche, TGMBErgebnisElement *Wert)
{
    // Rounds to whole units before adding, halves to the even number in the default rounding mode:
    // 2.5 becomes 2, 3.5 becomes 4. A missing or NULL sum counts as 0.
    auto ganz = [&](const char *spalte) {
        return qRound64(std::nearbyint(Zeile.value(QString::fromLatin1(spalte)).toDouble()));
    };
    // A null pointer means the table has no cell for this figure.
    if (Anzahl)
        Anzahl->Anzahl_Addieren(Zeile.value(QStringLiteral("ANZAHL")).toLongLong());
    if (Flaeche)
        Flaeche->Set_Flaeche(static_cast<double>(Flaeche->Get_Ganzzahl() + ganz("SUM_GESAMTFLAECHE")));
    if (Wert)
        Wert->Set_Geldbetrag(static_cast<double>(Wert->Get_Ganzzahl() + ganz("SUM_KAUFPREIS")));
}

QList<QVariantMap> TEintragNodeDataStatistik::Abfrage(qz::fb::Transaction &T, const QStringList &Zeilen) const
{
    return qz::gmb::Zeilen_Lesen(Datenbank().Hauptdatenbank(), T, Zeilen.join(QLatin1Char('\n')));
}

int TEintragNodeDataStatistik::Jahresspalte(const QStringList &Jahre, const QVariant &RegJahr)
{
    if (RegJahr.isNull())
        return -1;
    // The year is compared as text, so it is first brought to the whole-number form the list uses.
    // In 2021, 2022, 2023 the year 2022 has index 1 and gives column 3.
    const qsizetype i = Jahre.indexOf(QString::number(qRound64(RegJahr.toDouble())));
    return i < 0 ? -1 : static_cast<int>(i) + 2;
}

void TEintragNodeDataStatistik::Tabelle_Anlegen(TGMBErgebnisTabelle &T, const QStringList &Jahre, const QString &Ecke,
                                                const QStringList &Zeilen)
{
    // Shrinks to one cell and empties it before growing, so that figures of an earlier computation
    // do not stay under new years; sums are added to cells, and leftovers would be counted again.
    T.Set_Groesse(1, 1);
    T.Alle_Leeren();
    // One extra row and column for the captions: 8 captions and 5 years make 9 rows and 6 columns.
    T.Set_Groesse(static_cast<int>(Zeilen.size()) + 1, static_cast<int>(Jahre.size()) + 1);
    T.Set_Fixe_Zeilen(1);
    T.Set_Fixe_Spalten(1);
    T.Element(1, 1).Set_Text(Ecke);
    for (int j = 0; j < Jahre.size(); ++j)
        T.Element(1, j + 2).Set_Text(Jahre[j]);
    for (int z = 0; z < Zeilen.size(); ++z)
        T.Element(z + 2, 1).Set_Text(Zeilen[z]);
}

// Rows count from 1, so the new row's number is the new row count; the columns stay as they are.
int TEintragNodeDataStatistik::Zeile_Anfuegen(TGMBErgebnisTabelle &T, const QString &Beschriftung)
{
    const int z = T.Zeilenanzahl() + 1;
    T.Set_Groesse(z, T.Spaltenanzahl());
    T.Element(z, 1).Set_Text(Beschriftung);
    return z;
}

void TEintragNodeDataStatistik::Vorjahresveraenderung_Anfuegen(TGMBErgebnisTabelle &T, int Mindestzeilen) const
{
    const int letzte = T.Spaltenanzahl();
    // Tests the report's number of years as well as the table's own year columns, which can differ
    // when the entry has its own period. Mindestzeilen includes the heading row.
    if (m_anzahl < 2 || letzte - 1 < 2 || T.Zeilenanzahl() <= Mindestzeilen)
        return;
    T.Set_Groesse(T.Zeilenanzahl(), letzte + 1);
    T.Element(1, letzte + 1).Set_Text(kVeraenderung);
    // Compares the last two year columns, so the figures must be complete and this column not yet
    // appended. From 200 to 210 gives 5; where either value is 0 the cell stays unset, which also
    // avoids dividing by 0.
    for (int z = 2; z <= T.Zeilenanzahl(); ++z) {
        const double jetzt = T.Element(z, letzte).Get_Wert();
        const double vorher = T.Element(z, letzte - 1).Get_Wert();
        if (!Ist_Null(jetzt) && !Ist_Null(vorher))
            T.Element(z, letzte + 1).Set_Veraenderung((jetzt / vorher - 1) * 100);
    }
}

TEintragNodeDataStatistik::Jahresmittel::Jahresmittel(int Spalten, int Schranke)
{
    // Creates one more than Spalten, so index Spalten is valid too and the column number serves as
    // index without conversion.
    for (int i = 0; i <= Spalten; ++i) {
        m.push_back(std::make_unique<TMittelwert>());
        m.back()->Setze_Ausreissergrenze(Schranke);
    }
}

TEintragNodeDataStatistik::Jahresmittel::~Jahresmittel() = default;

void TEintragNodeDataStatistik::Jahresmittel::Hinzufuegen(int Spalte, double Wert)
{
    // Columns out of range are dropped silently, which lets callers pass the -1 of Jahresspalte
    // unchecked; the reading methods use at() and throw instead.
    if (Spalte >= 0 && Spalte < static_cast<int>(m.size()))
        m[static_cast<size_t>(Spalte)]->Werte().Hinzufuegen(Wert);
}

bool TEintragNodeDataStatistik::Jahresmittel::Mittel(int Spalte, double &Wert) const
{
    // Computes the mean anew on each call. Wert is left untouched when the column is empty or the
    // calculation fails, so the result must be tested first.
    TMittelwert &w = *m.at(static_cast<size_t>(Spalte));
    if (w.Werte().Anzahl() == 0 || !w.Berechnen())
        return false;
    Wert = static_cast<double>(w.Mittelwert());
    return true;
}

int TEintragNodeDataStatistik::Jahresmittel::Anzahl(int Spalte) const
{
    return m.at(static_cast<size_t>(Spalte))->Werte().Anzahl();
}

double TEintragNodeDataStatistik::Jahresmittel::Minimum(int Spalte) const
{
    // Reads the values directly, without calculating a mean first.
    return static_cast<double>(m.at(static_cast<size_t>(Spalte))->Werte().Minimum());
}

double TEintragNodeDataStatistik::Jahresmittel::Maximum(int Spalte) const
{
    return static_cast<double>(m.at(static_cast<size_t>(Spalte))->Werte().Maximum());
}

// Fills the caller's own pointer, so the reference stays valid until that pointer is reset.
TGMBErgebnisTabelle &TEintragNodeDataStatistik::Angelegt(std::unique_ptr<TGMBErgebnisTabelle> &Tabelle)
{
    if (!Tabelle)
        Tabelle = std::make_unique<TGMBErgebnisTabelle>(1, 1);
    return *Tabelle;
}

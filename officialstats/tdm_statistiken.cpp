/*
 * Builds the SQL of several purchase-price statistics over the contract table VERTRAGSDATEN and
 * reads the results back as sums, counts and means. Each statistic has a query object of its own
 * or shares one, and all of them run in one transaction. A Setze method first clears its query
 * through Vorbereiten, then appends the SELECT line by line from shared condition builders and
 * fills the parameters last; it does not open the query. Reading is a separate step, done by
 * Lese_Umsatz, Erste_Zeile, Zeilen_Lesen or the Berechne methods. A result must therefore be read
 * before the next Setze call on any query of the same object, because that call rolls back the
 * common transaction.
 */
#include "officialstats/tdm_statistiken.h"

#include "core/calcrout.h"
#include "core/dienste.h"
#include "core/tdm_datenbanken.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/firebird/transaction.h"

#include <QDateTime>
#include <QSet>

using qz::data::Query;

namespace {

// The aliases are the names Lese_Umsatz reads, so both must change together. Without a GROUP BY
// the statement yields exactly one row even when no contract matches; the count is then 0 and both
// sums are NULL.
const QString kKopfUmsatz[] = {QStringLiteral("SELECT"), QStringLiteral(" COUNT(V.ID) I_ANZAHL,"),
                               QStringLiteral(" CAST(SUM(V.GR_GESAMTFLAECHE) AS NUMERIC(18,2)) AS D_FLAECHE,"),
                               QStringLiteral(" CAST(SUM(V.KAUFPREIS) AS NUMERIC(18,2)) as D_KAUFPREIS"),
                               QStringLiteral("FROM")};

// Ends inside the FROM list, so the caller has to go on with the WHERE line. With mitBoden the
// caller must also add the join U.ID_VERTRAGSDATEN=V.ID; without it each contract would be paired
// with every row of UNBEBAURLAND and the sums would be multiplied.
void Umsatzkopf(Query &q, bool mitBoden)
{
    for (const QString &z : kKopfUmsatz)
        q.sql().add(z);
    if (mitBoden)
        q.sql() << QStringLiteral("VERTRAGSDATEN V,") << QStringLiteral("UNBEBAURLAND U");
    else
        q.sql() << QStringLiteral("VERTRAGSDATEN V");
}

// Needs at least one kind: an empty list would give an IN() without values, which is not valid
// SQL. Callers test for the empty list first and then leave the condition out.
QString Artzeile(const QList<int> &arten)
{
    if (arten.size() == 1)
        return QStringLiteral("AND V.ART =") + QString::number(arten.first());
    return QStringLiteral("AND V.ART IN(") + TDM_Statistiken::Zahlenliste(arten) + QLatin1Char(')');
}

// An invalid date stays an invalid QDateTime, which Datum_Setzen turns into NULL. A valid one
// becomes midnight at its start, so 31 December 2023 gives 2023-12-31 00:00.
QDateTime Tagesbeginn(const QDate &d)
{
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

// Tests the value before binding because a comparison with NULL is never true in SQL: an empty
// bound selects nothing rather than lifting the limit on that side.
void Datum_Setzen(Query &q, const QString &name, const QDateTime &wert)
{
    if (wert.isValid())
        q.paramByName(name).setAsDateTime(wert);
    else
        q.paramByName(name).setValue(QVariant()); // an empty date field matches no contract
}

} // namespace

TDM_Statistiken::TDM_Statistiken(TDM_Datenbanken *Datenbanken)
    : TDM_Statistiken(Datenbanken->Dienste().Datenbank)
{ }

// All queries are tied to the one transaction created here, so ending it affects every one of
// them. A new query member belongs in this list and in the one of the destructor.
TDM_Statistiken::TDM_Statistiken(qz::Datenbankdienst &Datenbank)
    : IBTransaction_Edit(std::make_unique<qz::fb::Transaction>(&Datenbank.Hauptdatenbank()))
{
    // The statements built in this class are all SELECTs, so there is nothing to commit when the
    // transaction ends.
    IBTransaction_Edit->setDefaultAction(qz::fb::TransactionAction::Rollback);
    for (auto *q : {&IBQuery_Gewos, &IBQuery_Gewos_WTE, &IBQuery_Staedtetag, &IBQuery_Staedtetag2, &IBQuery_Staedtetag3,
                    &IBQuery_Summe, &IBQuery_BBR, &IBQuery_BBR_WTE, &IBQuery_OGAA, &IBQuery_OGAA_LuF_GesFl,
                    &IBQuery_OGAA_6_1, &IBQuery_OGAA_6_2})
        *q = std::make_unique<Query>(&Datenbank.Hauptdatenbank(), IBTransaction_Edit.get());
    // This text is fixed for the life of the object; only :ID changes between calls. The query
    // must not go through Vorbereiten, which would clear it.
    IBQuery_Summe->sql() << QStringLiteral("SELECT SUM(G.FLAECHE_MEH_P) d_FL") << QStringLiteral("FROM")
                         << QStringLiteral("GEBAEUDE G") << QStringLiteral("WHERE G.ID_VERTRAGSDATEN=:ID");
}

// The queries hold a plain pointer to the transaction, so they are destroyed before it is rolled
// back and released.
TDM_Statistiken::~TDM_Statistiken()
{
    for (auto *q : {&IBQuery_Gewos, &IBQuery_Gewos_WTE, &IBQuery_Staedtetag, &IBQuery_Staedtetag2, &IBQuery_Staedtetag3,
                    &IBQuery_Summe, &IBQuery_BBR, &IBQuery_BBR_WTE, &IBQuery_OGAA, &IBQuery_OGAA_LuF_GesFl,
                    &IBQuery_OGAA_6_1, &IBQuery_OGAA_6_2})
        q->reset();
    if (IBTransaction_Edit->isActive())
        IBTransaction_Edit->rollback();
}

// --- shared lines ---------------------------------------------------------------------------------

QString TDM_Statistiken::Geeignet_Zeile(bool bedingt)
{
    // The outer brackets keep the OR within this one condition. Without them, the AND lines before
    // and after would bind more tightly and let contracts through that fail the other conditions.
    return bedingt ? QStringLiteral("AND ((V.GEEIGNET=1) OR (V.GEEIGNET=3))") : QStringLiteral("AND (V.GEEIGNET=1)");
}

// A negative number means all committees and gives an empty string; 0 is a real committee and is
// filtered. Callers have to skip the empty result, through Zeile or their own test.
QString TDM_Statistiken::Kennung_Zeile(int kennung)
{
    return kennung >= 0 ? QStringLiteral("AND V.GUTACHTERAUSSCHUSSKENNUNG=") + QString::number(kennung) : QString();
}

// The NULL branch keeps contracts whose flag was never set; a plain comparison with 0 would drop
// them.
QString TDM_Statistiken::Gemeinbedarf_Zeile()
{
    return QStringLiteral("AND ((V.GEMEINBEDARF_FLAG IS NULL) or (V.GEMEINBEDARF_FLAG = 0))");
}

QString TDM_Statistiken::Zahlenliste(const QList<int> &zahlen, const QString &trenner)
{
    QStringList t;
    for (int z : zahlen)
        t << QString::number(z);
    return t.join(trenner);
}

// Needs a statement that has UNBEBAURLAND as U, and a list with at least one type. The types 1 and
// 2 give "AND (U.BAUW_TYP IN (1, 2))", type 1 alone gives "AND (U.BAUW_TYP = 1)".
QString TDM_Statistiken::Bauweise_Zeile(const QList<int> &typen)
{
    if (typen.size() == 1)
        return QStringLiteral("AND (U.BAUW_TYP = %1)").arg(typen.first());
    return QStringLiteral("AND (U.BAUW_TYP IN (") + Zahlenliste(typen, QStringLiteral(", ")) + QStringLiteral("))");
}

// The order of the three names must match the fields of Statistikumsatz, which is filled by
// position. The query must carry the aliases of kKopfUmsatz, so the Setze methods with other
// columns cannot be read this way.
Statistikumsatz TDM_Statistiken::Lese_Umsatz(Query &q)
{
    const QList<double> w =
        Erste_Zeile(q, {QStringLiteral("I_ANZAHL"), QStringLiteral("D_FLAECHE"), QStringLiteral("D_KAUFPREIS")});
    return {int(w.at(0)), w.at(1), w.at(2)};
}

// Opens the query, hands each row to the callback and closes the query on both ways out. An
// exception from the database or from the callback is passed on only after closing, so the query
// can be prepared again.
void TDM_Statistiken::Zeilen_Lesen(Query &q, const std::function<void(const Query &)> &zeile)
{
    try {
        q.open();
        for (; !q.eof(); q.next())
            zeile(q);
    } catch (...) {
        q.close();
        throw;
    }
    q.close();
}

// Gives one value per requested field, in the order asked for, and zeros when there is no row.
// Later rows are still fetched but ignored, since Zeilen_Lesen has no early exit.
QList<double> TDM_Statistiken::Erste_Zeile(Query &q, const QStringList &felder)
{
    QList<double> werte(felder.size(), 0.0);
    bool erste = true;
    Zeilen_Lesen(q, [&](const Query &z) {
        if (!erste)
            return;
        erste = false;
        for (qsizetype i = 0; i < felder.size(); ++i)
            werte[i] = z.fieldByName(felder.at(i)).asFloat();
    });
    return werte;
}

// Adds a second table to a finished statement by finding the exact line "VERTRAGSDATEN V" and
// giving it a comma. If the statement already has further tables, that line ends in a comma, is
// not found, and the text stays as it is. The caller still has to add the join condition for the
// new table.
void TDM_Statistiken::Tabelle_Anfuegen(Query &q, const QString &tabelle)
{
    QStringList zeilen = q.sql().lines();
    const qsizetype i = zeilen.indexOf(QStringLiteral("VERTRAGSDATEN V"));
    if (i < 0)
        return;
    zeilen[i] = QStringLiteral("VERTRAGSDATEN V,");
    zeilen.insert(i + 1, tabelle);
    q.sql().setLines(zeilen);
}

// The rollback ends the transaction for all queries of the object, not just for q. It must not be
// called from within a Zeilen_Lesen callback, where another query is still being read.
void TDM_Statistiken::Vorbereiten(Query &q)
{
    if (IBTransaction_Edit->isActive())
        IBTransaction_Edit->rollback();
    q.close();
    q.sql().clear();
}

// Both forms have to begin with the five letters WHERE: Setze_SQL_Gewos_WTE cuts them off with
// mid(5) and puts AND in their place, because its WHERE clause has already begun. Both use the
// same parameter names, but with different types.
QString TDM_Statistiken::Zeitraum_Zeile(const Statistikzeitraum &z)
{
    return z.Registrierjahre ? QStringLiteral("WHERE ((V.REG_JAHR>=:TagVon) AND (V.REG_JAHR<=:TagBis))")
                             : QStringLiteral("WHERE ((V.VERTRAGSDATUM >=:TagVon) AND (V.VERTRAGSDATUM <=:TagBis))");
}

// Must choose by the same Registrierjahre flag as Zeitraum_Zeile, as the parameters are either
// whole years or dates. TagBis is midnight at the start of the last day, so with <= a contract
// dated that day without a time is still included.
void TDM_Statistiken::Zeitraum_Setzen(Query &q, const Statistikzeitraum &z)
{
    if (z.Registrierjahre) {
        q.paramByName(QStringLiteral("TagVon")).setAsInteger(z.Jahr_Von);
        q.paramByName(QStringLiteral("TagBis")).setAsInteger(z.Jahr_Bis);
    } else {
        Datum_Setzen(q, QStringLiteral("TagVon"), Tagesbeginn(z.Datum_Von));
        Datum_Setzen(q, QStringLiteral("TagBis"), Tagesbeginn(z.Datum_Bis));
    }
}

// Comes after the WHERE line, since it only adds AND conditions and since Zeitraum_Setzen needs
// TagVon and TagBis to be in the text already.
void TDM_Statistiken::Auswahl_Anfuegen(Query &q, const Statistikzeitraum &z, const QString &ort, int kennung,
                                       bool bedingt)
{
    q.sql() << Geeignet_Zeile(bedingt);
    const QString k = Kennung_Zeile(kennung);
    if (!k.isEmpty())
        q.sql() << k;
    Ort_Anfuegen(q, ort);
    Zeitraum_Setzen(q, z);
}

// Needs NHK_2000 as N in the statement. The suffix n numbers the parameters, so "2" gives :BjVon2
// and :BjBis2, which the caller sets afterwards. Without years the block selects only rows with no
// year at all and has no parameters; setting them would then fail to find a match in the text.
void TDM_Statistiken::Baujahr_Anfuegen(Query &q, bool mitJahren, const QString &n)
{
    q.sql() << QStringLiteral("AND") << QStringLiteral(" (");
    if (mitJahren)
        q.sql() << QStringLiteral("  (NOT N.BAUJAHR IS NULL) AND")
                << QStringLiteral("  ((N.BAUJAHR>=:BjVon%1) AND (N.BAUJAHR<=:BjBis%1))").arg(n);
    else
        q.sql() << QStringLiteral("  (N.BAUJAHR IS NULL)");
    q.sql() << QStringLiteral(" )");
}

// An empty name means no restriction by place. The name is bound as a parameter, so an apostrophe
// in it cannot break the statement; the line has to be added before the parameter is set.
void TDM_Statistiken::Ort_Anfuegen(Query &q, const QString &ort)
{
    if (ort.isEmpty())
        return;
    q.sql() << QStringLiteral("AND V.GR_ORTSNAME=:Ortsname");
    q.paramByName(QStringLiteral("Ortsname")).setAsString(ort);
}

namespace {

// Adds a line unless it is empty (a condition that does not apply).
void Zeile(Query &q, const QString &z)
{
    if (!z.isEmpty())
        q.sql() << z;
}

} // namespace

// --- upper expert committee ---------------------------------------------------------------------------

void TDM_Statistiken::Setze_SQL_OGAA(const Statistikzeitraum &z, const QString &ort, bool mitBoden, int kennung,
                                     const QList<int> &arten, bool bedingt)
{
    Query &q = *IBQuery_OGAA;
    Vorbereiten(q);
    Umsatzkopf(q, mitBoden);
    q.sql() << Zeitraum_Zeile(z) << QStringLiteral("AND V.VERTRAGSTYP=1");
    if (mitBoden)
        q.sql() << QStringLiteral("AND U.ID_VERTRAGSDATEN=V.ID");
    // An empty list means all kinds here, unlike in Setze_SQL_OGAA_Art, which always writes the IN
    // list.
    if (!arten.isEmpty())
        q.sql() << Artzeile(arten);
    Auswahl_Anfuegen(q, z, ort, kennung, bedingt);
}

// The inner join drops contracts that have no UNBEBAURLAND row, so the count can be lower than
// that of Setze_SQL_OGAA_ohne_Boden for the same arguments.
void TDM_Statistiken::Setze_SQL_OGAA_mit_Boden(const Statistikzeitraum &z, const QString &ort, int kennung,
                                               const QList<int> &arten, bool bedingt)
{
    Setze_SQL_OGAA(z, ort, true, kennung, arten, bedingt);
}

void TDM_Statistiken::Setze_SQL_OGAA_ohne_Boden(const Statistikzeitraum &z, const QString &ort, int kennung,
                                                const QList<int> &arten, bool bedingt)
{
    Setze_SQL_OGAA(z, ort, false, kennung, arten, bedingt);
}

// Uses the same query as Setze_SQL_OGAA, so each of the two replaces the other's statement. The
// list of kinds must not be empty; the contract type is free here instead of fixed at 1.
void TDM_Statistiken::Setze_SQL_OGAA_Art(const Statistikzeitraum &z, const QString &ort, int kennung,
                                         const QList<int> &arten, int vertragstyp, bool bedingt)
{
    Query &q = *IBQuery_OGAA;
    Vorbereiten(q);
    Umsatzkopf(q, false);
    q.sql() << Zeitraum_Zeile(z) << QStringLiteral("AND V.ART IN(") + Zahlenliste(arten) + QLatin1Char(')')
            << QStringLiteral("AND V.VERTRAGSTYP=") + QString::number(vertragstyp);
    Auswahl_Anfuegen(q, z, ort, kennung, bedingt);
}

// Gives single rows, not sums. DISTINCT removes only rows equal in all three columns, so a
// contract with two different adjusted areas appears twice. The area limit is exclusive: 2500 is
// left out, 2501 is in.
void TDM_Statistiken::Setze_SQL_OGAA_LuF_Gesamtflaeche(const Statistikzeitraum &z, const QString &ort, int kennung,
                                                       bool bedingt)
{
    Query &q = *IBQuery_OGAA_LuF_GesFl;
    Vorbereiten(q);
    q.sql() << QStringLiteral("SELECT DISTINCT") << QStringLiteral(" V.ID,")
            << QStringLiteral(" U.GRUNDSTUECKSFLAECHE_BEREINIGT,") << QStringLiteral(" U.KAUFPREIS_BEREINIGT")
            << QStringLiteral("FROM") << QStringLiteral(" VERTRAGSDATEN V,") << QStringLiteral(" UNBEBAURLAND U")
            << Zeitraum_Zeile(z) << QStringLiteral("AND V.ART=4") << QStringLiteral("AND V.VERTRAGSTYP=1")
            << QStringLiteral("AND (U.GRUNDSTUECKSFLAECHE_BEREINIGT >2500)")
            << QStringLiteral("AND U.ID_VERTRAGSDATEN=V.ID");
    Auswahl_Anfuegen(q, z, ort, kennung, bedingt);
}

// The upper bounds come before the lower ones in the parameter list, for area and for year, while
// Berechne_OGAA_6_1 takes the lower year first. Swapped arguments still compile and give an empty
// range.
void TDM_Statistiken::Setze_SQL_OGAA_6_1(const Statistikzeitraum &z, const QString &ort, int kennung, double flBis,
                                         double flVon, int bjBis, int bjVon, bool bedingt)
{
    Query &q = *IBQuery_OGAA_6_1;
    Vorbereiten(q);
    q.sql() << QStringLiteral("SELECT ") << QStringLiteral(" V.ID, V.GR_GESAMTFLAECHE, U.KAUFPREIS_BEREINIGT, ")
            << QStringLiteral(" N.BAUJAHR AS FIKT_BAUJAHR, S.FLAECHE_MEH_P") << QStringLiteral("FROM")
            << QStringLiteral(" VERTRAGSDATEN V,") << QStringLiteral(" UNBEBAURLAND U,")
            << QStringLiteral(" SACHWERT S,") << QStringLiteral("GEBAEUDE G,") << QStringLiteral("NHK_2000 N")
            << Zeitraum_Zeile(z) << QStringLiteral("AND V.ART=2") << QStringLiteral("AND V.VERTRAGSTYP=1")
            << QStringLiteral("AND U.ID_VERTRAGSDATEN=V.ID") << QStringLiteral("AND S.ID_VERTRAGSDATEN=V.ID")
            << QStringLiteral("AND G.ID_VERTRAGSDATEN=V.ID") << QStringLiteral("AND G.FLAECHE_MEH_P > 0")
            << QStringLiteral("AND ((V.GR_GESAMTFLAECHE >=:FlVon) AND (V.GR_GESAMTFLAECHE <=:FlBis))")
            << QStringLiteral("AND G.HAUPTGEBAEUDE=1") << QStringLiteral("AND N.ID_GEBAEUDE=G.ID");
    Baujahr_Anfuegen(q, bjVon > 0, QStringLiteral("1"));
    Auswahl_Anfuegen(q, z, ort, kennung, bedingt);
    q.paramByName(QStringLiteral("FlVon")).setAsFloat(flVon);
    q.paramByName(QStringLiteral("FlBis")).setAsFloat(flBis);
    // The same test as for Baujahr_Anfuegen above: the two parameters are in the text only when a
    // lower year was given.
    if (bjVon > 0) {
        q.paramByName(QStringLiteral("BjVon1")).setAsFloat(bjVon);
        q.paramByName(QStringLiteral("BjBis1")).setAsFloat(bjBis);
    }
}

// Works on the statement set by Setze_SQL_OGAA_6_1 and narrows it again by year, so one wide
// selection can be evaluated for several year ranges inside it.
TDM_Statistiken::Ergebnis_6_1 TDM_Statistiken::Berechne_OGAA_6_1(int bjVon, int bjBis)
{
    Ergebnis_6_1 e;
    double summe_qm = 0;
    // The joins to SACHWERT, GEBAEUDE and NHK_2000 can return a contract in several rows. Only its
    // first row that passes the test is counted, so price and area are not added twice.
    QSet<int> gezaehlt;
    Zeilen_Lesen(*IBQuery_OGAA_6_1, [&](const Query &q) {
        const int jahr = q.fieldByName(QStringLiteral("FIKT_BAUJAHR")).asInteger();
        const int id = q.fieldByName(QStringLiteral("ID")).asInteger();
        const double wf = q.fieldByName(QStringLiteral("FLAECHE_MEH_P")).asFloat();
        // A row without living area is skipped because the price is divided by it below. It is not
        // marked as counted, so a later row of the same contract with an area can still be used.
        if (jahr < bjVon || jahr > bjBis || gezaehlt.contains(id) || Ist_Null(wf))
            return;
        gezaehlt.insert(id);
        const double preis = q.fieldByName(QStringLiteral("KAUFPREIS_BEREINIGT")).asFloat();
        ++e.Anzahl;
        e.Summe_Preis += preis;
        e.Summe_Flaeche += q.fieldByName(QStringLiteral("GR_GESAMTFLAECHE")).asFloat();
        e.Summe_WF += wf;
        summe_qm += preis / wf;
    });
    // This is the mean of the single ratios, not total price by total area. Prices of 200000 for
    // 100 and 300000 for 200 give 2000 and 1500, so the mean is 1750, whereas the totals would
    // give about 1666.67. With no contract the division is avoided.
    if (e.Anzahl > 0)
        e.Mittel_QM_WF = double(Runden(2, summe_qm / e.Anzahl));
    return e;
}

void TDM_Statistiken::Setze_SQL_OGAA_6_2(const Statistikzeitraum &z, const QString &ort, int kennung, int teilmarkt,
                                         int bjBis, int bjVon, bool bedingt)
{
    Query &q = *IBQuery_OGAA_6_2;
    Vorbereiten(q);
    // Both years must be given here, while Setze_SQL_OGAA_6_1 looks at the lower one only. If
    // either is missing, the statement asks for rows without a year in NHK_2000.
    const bool jahre = bjVon > 0 && bjBis > 0;
    q.sql() << QStringLiteral("SELECT ") << QStringLiteral(" V.ID, T.REL_KAUFPREIS, ")
            << QStringLiteral(" G.BAUJAHR AS BAUJAHR,") << QStringLiteral(" N.BAUJAHR AS FIKT_BAUJAHR,")
            << QStringLiteral(" T.MODERNISIERUNGSJAHR AS MODERN_JAHR, S.FLAECHE_MEH_P") << QStringLiteral("FROM")
            << QStringLiteral(" VERTRAGSDATEN V,") << QStringLiteral(" UNBEBAURLAND U,")
            << QStringLiteral(" TEILEIGENTUM T,") << QStringLiteral(" SACHWERT S,") << QStringLiteral("GEBAEUDE G,")
            << QStringLiteral("NHK_2000 N") << Zeitraum_Zeile(z) << QStringLiteral("AND V.ART=5")
            << QStringLiteral("AND V.VERTRAGSTYP=1") << QStringLiteral("AND U.ID_VERTRAGSDATEN=V.ID")
            << QStringLiteral("AND S.ID_VERTRAGSDATEN=V.ID") << QStringLiteral("AND G.ID_VERTRAGSDATEN=V.ID")
            << QStringLiteral("AND T.ID_VERTRAGSDATEN=V.ID") << QStringLiteral("AND T.TEILMARKT=:Teilmarkt")
            << QStringLiteral("AND ((G.FLAECHE_MEH_P >=:FlVon) AND (G.FLAECHE_MEH_P <=:FlBis))")
            << QStringLiteral("AND ((T.ANZAHL_WTE >=:AnzVon) AND (T.ANZAHL_WTE <=:AnzBis))")
            << QStringLiteral("AND G.HAUPTGEBAEUDE=1") << QStringLiteral("AND N.ID_GEBAEUDE=G.ID");
    Baujahr_Anfuegen(q, jahre, QStringLiteral("2"));
    Auswahl_Anfuegen(q, z, ort, kennung, bedingt);
    q.paramByName(QStringLiteral("Teilmarkt")).setAsInteger(teilmarkt);
    if (jahre) {
        q.paramByName(QStringLiteral("BjVon2")).setAsInteger(bjVon);
        q.paramByName(QStringLiteral("BjBis2")).setAsInteger(bjBis);
    }
    // These limits are fixed for this statistic and include both ends: a main building with an
    // area of 60 to 100 and an ANZAHL_WTE of 4 to 16. The filter uses the area in GEBAEUDE,
    // whereas the area selected for the sum comes from SACHWERT.
    q.paramByName(QStringLiteral("FlVon")).setAsInteger(60);
    q.paramByName(QStringLiteral("FlBis")).setAsInteger(100);
    q.paramByName(QStringLiteral("AnzVon")).setAsInteger(4);
    q.paramByName(QStringLiteral("AnzBis")).setAsInteger(16);
}

// Returns sums only, so a row with a zero area counts too; there is no division to protect as in
// Berechne_OGAA_6_1.
TDM_Statistiken::Ergebnis_6_2 TDM_Statistiken::Berechne_OGAA_6_2(int bjVon, int bjBis)
{
    Ergebnis_6_2 e;
    QSet<int> gezaehlt;
    Zeilen_Lesen(*IBQuery_OGAA_6_2, [&](const Query &q) {
        // The year in NHK_2000 goes first and the building's own year stands in when it is NULL.
        // After a Setze call with years it is never NULL; after one without years it always is, so
        // the range is then tested against GEBAEUDE.BAUJAHR.
        const qz::data::Field &fikt = q.fieldByName(QStringLiteral("FIKT_BAUJAHR"));
        const int jahr = fikt.isNull() ? q.fieldByName(QStringLiteral("BAUJAHR")).asInteger() : fikt.asInteger();
        const int id = q.fieldByName(QStringLiteral("ID")).asInteger();
        if (jahr < bjVon || jahr > bjBis || gezaehlt.contains(id))
            return;
        gezaehlt.insert(id);
        ++e.Anzahl;
        e.Summe_Rel_Kaufpreis += q.fieldByName(QStringLiteral("REL_KAUFPREIS")).asFloat();
        e.Summe_WF += q.fieldByName(QStringLiteral("FLAECHE_MEH_P")).asFloat();
    });
    return e;
}

// --- statistics bodies ------------------------------------------------------------------------------------

void TDM_Statistiken::Setze_SQL_Gewos(const Statistikzeitraum &z, int kennung, bool bedingt, const QList<int> &arten,
                                      bool mitPLZ, bool mitBoden, bool vertragstypen13, bool ohneGemeinbedarf, int plz)
{
    Query &q = *IBQuery_Gewos;
    Vorbereiten(q);
    Umsatzkopf(q, mitBoden);
    q.sql() << Zeitraum_Zeile(z);
    if (mitPLZ)
        q.sql() << QStringLiteral("AND V.GR_POSTLEITZAHL=:PLZ");
    if (mitBoden)
        q.sql() << QStringLiteral("AND U.ID_VERTRAGSDATEN=V.ID");
    if (ohneGemeinbedarf)
        q.sql() << Gemeinbedarf_Zeile();
    // Contract type 3 is always included; the flag adds type 1 to it.
    q.sql() << (vertragstypen13 ? QStringLiteral("AND V.VERTRAGSTYP IN (1,3)") : QStringLiteral("AND V.VERTRAGSTYP=3"));
    Zeile(q, Kennung_Zeile(kennung));
    q.sql() << Geeignet_Zeile(bedingt);
    if (!arten.isEmpty())
        q.sql() << Artzeile(arten);
    Zeitraum_Setzen(q, z);
    if (mitPLZ)
        q.paramByName(QStringLiteral("PLZ")).setAsString(QString::number(plz));
}

// The columns have their own aliases (D_WF, D_NF, D_REL_KAUFPREIS), so the result is read with
// Erste_Zeile and these names. Areas from 2 upwards count, with 2 itself included, and the kind is
// fixed at 5.
void TDM_Statistiken::Setze_SQL_Gewos_WTE(const Statistikzeitraum &z, int kennung, bool mitPLZ, bool bedingt, int plz)
{
    Query &q = *IBQuery_Gewos_WTE;
    Vorbereiten(q);
    q.sql() << QStringLiteral("select") << QStringLiteral(" COUNT(V.ID) I_ANZAHL,")
            << QStringLiteral(" SUM(S.FLAECHE_MEH_P) D_WF,") << QStringLiteral(" SUM(S.FLAECHE_MEH_G) D_NF,")
            << QStringLiteral(" SUM(T.REL_KAUFPREIS) D_REL_KAUFPREIS") << QStringLiteral("from")
            << QStringLiteral(" VERTRAGSDATEN V,") << QStringLiteral(" TEILEIGENTUM T,")
            << QStringLiteral(" SACHWERT S") << QStringLiteral("WHERE T.ID_VERTRAGSDATEN=V.ID")
            << QStringLiteral("AND S.ID_VERTRAGSDATEN=V.ID") << QStringLiteral("AND V.VERTRAGSTYP IN (1,3)");
    if (mitPLZ)
        q.sql() << QStringLiteral("AND V.GR_POSTLEITZAHL=:PLZ");
    // the period joins the conditions above
    q.sql() << QStringLiteral("AND") + Zeitraum_Zeile(z).mid(5);
    Zeile(q, Kennung_Zeile(kennung));
    q.sql() << Geeignet_Zeile(bedingt) << QStringLiteral("AND S.FLAECHE_MEH_P >= 2") << QStringLiteral("AND V.ART =5");
    Zeitraum_Setzen(q, z);
    if (mitPLZ)
        q.paramByName(QStringLiteral("PLZ")).setAsString(QString::number(plz));
}

namespace {

// The same text as the date form of Zeitraum_Zeile, for statements that take two dates and never
// registration years. Tage_Setzen fills its parameters.
const QString kDatumszeile = QStringLiteral("WHERE ((V.VERTRAGSDATUM >=:TagVon) AND (V.VERTRAGSDATUM <=:TagBis))");

void Tage_Setzen(Query &q, const QDate &von, const QDate &bis)
{
    Datum_Setzen(q, QStringLiteral("TagVon"), Tagesbeginn(von));
    Datum_Setzen(q, QStringLiteral("TagBis"), Tagesbeginn(bis));
}

} // namespace

void TDM_Statistiken::Setze_SQL_Staedtetag(const QDate &von, const QDate &bis, int kennung, bool bedingt,
                                           bool mitTeilmarkt, bool mitBoden, int art)
{
    Query &q = *IBQuery_Staedtetag;
    Vorbereiten(q);
    for (const QString &z : kKopfUmsatz)
        q.sql().add(z);
    // The commas depend on which tables follow: with both flags the lines are "VERTRAGSDATEN V,",
    // "UNBEBAURLAND U," and "TEILEIGENTUM T", with mitTeilmarkt alone the middle one is missing.
    // With neither, the line has the exact form Tabelle_Anfuegen looks for.
    q.sql() << (mitBoden || mitTeilmarkt ? QStringLiteral("VERTRAGSDATEN V,") : QStringLiteral("VERTRAGSDATEN V"));
    if (mitBoden)
        q.sql() << (mitTeilmarkt ? QStringLiteral("UNBEBAURLAND U,") : QStringLiteral("UNBEBAURLAND U"));
    if (mitTeilmarkt)
        q.sql() << QStringLiteral("TEILEIGENTUM T");
    q.sql() << kDatumszeile << QStringLiteral("AND V.ART=") + QString::number(art)
            << QStringLiteral("AND V.VERTRAGSTYP=1") << Geeignet_Zeile(bedingt);
    Zeile(q, Kennung_Zeile(kennung));
    if (mitBoden)
        q.sql() << QStringLiteral("AND U.ID_VERTRAGSDATEN=V.ID");
    if (mitTeilmarkt)
        q.sql() << QStringLiteral("AND T.ID_VERTRAGSDATEN=V.ID");
    Tage_Setzen(q, von, bis);
}

void TDM_Statistiken::Setze_SQL_Staedtetag_Basis(const QDate &von, const QDate &bis, int kennung, bool bedingt, int art)
{
    Query &q = *IBQuery_Staedtetag3;
    Vorbereiten(q);
    q.sql() << QStringLiteral("SELECT") << QStringLiteral("FROM") << QStringLiteral("VERTRAGSDATEN V,")
            << QStringLiteral("UNBEBAURLAND U") << kDatumszeile << QStringLiteral("AND U.ID_VERTRAGSDATEN=V.ID")
            << QStringLiteral("AND V.ART=") + QString::number(art) << QStringLiteral("AND V.VERTRAGSTYP=1")
            << Geeignet_Zeile(bedingt);
    Zeile(q, Kennung_Zeile(kennung));
    Tage_Setzen(q, von, bis);
}

// Shares IBQuery_Staedtetag3 with Setze_SQL_Staedtetag_Basis, so each call replaces the other's
// statement. There is no condition on the contract date; only the year in NHK_2000 limits the
// selection, and main buildings without one drop out.
void TDM_Statistiken::Setze_SQL_Staedtetag_Baujahr(int art, int bjVon, int kennung, bool bedingt, int bjBis)
{
    Query &q = *IBQuery_Staedtetag3;
    Vorbereiten(q);
    q.sql() << QStringLiteral("SELECT DISTINCT") << QStringLiteral("FROM") << QStringLiteral("VERTRAGSDATEN V,")
            << QStringLiteral("UNBEBAURLAND U,") << QStringLiteral("GEBAEUDE G,") << QStringLiteral("NHK_2000 N")
            << QStringLiteral("WHERE V.ART=") + QString::number(art) << QStringLiteral("AND V.VERTRAGSTYP=1")
            << Geeignet_Zeile(bedingt);
    Zeile(q, Kennung_Zeile(kennung));
    q.sql() << QStringLiteral("AND U.ID_VERTRAGSDATEN=V.ID") << QStringLiteral("AND G.ID_VERTRAGSDATEN=V.ID")
            << QStringLiteral("AND G.HAUPTGEBAEUDE=1") << QStringLiteral("AND N.ID_GEBAEUDE=G.ID");
    Baujahr_Anfuegen(q, true, QStringLiteral("1"));
    q.paramByName(QStringLiteral("BjVon1")).setAsInteger(bjVon);
    q.paramByName(QStringLiteral("BjBis1")).setAsInteger(bjBis);
}

// Returns the measures row by row instead of summing them, so the caller goes through them with
// its own evaluation.
void TDM_Statistiken::Setze_SQL_Staedtetag_Mass(const QDate &von, const QDate &bis, int kennung, bool bedingt, int art)
{
    Query &q = *IBQuery_Staedtetag2;
    Vorbereiten(q);
    q.sql() << QStringLiteral("SELECT") << QStringLiteral(" V.ID, V.GR_GESAMTFLAECHE, V.KAUFPREIS,")
            << QStringLiteral(" U.MASS_1, U.MASS_2, U.MASS_3,")
            << QStringLiteral(" U.MASS_TATS_1, U.MASS_TATS_2, U.MASS_TATS_3,")
            << QStringLiteral(" U.BAUW_VOLLGESCHOSSE") << QStringLiteral("FROM") << QStringLiteral(" VERTRAGSDATEN V,")
            << QStringLiteral(" UNBEBAURLAND U") << kDatumszeile << QStringLiteral("AND U.ID_VERTRAGSDATEN=V.ID")
            << QStringLiteral("AND V.ART=") + QString::number(art) << QStringLiteral("AND V.VERTRAGSTYP=1")
            << Geeignet_Zeile(bedingt);
    Zeile(q, Kennung_Zeile(kennung));
    Tage_Setzen(q, von, bis);
}

// Sums the area over all buildings of the contract, not just the main one. The query is closed
// before the parameter changes, so the method can be called once per contract in a loop; a
// contract without buildings gives a single row with a NULL sum.
double TDM_Statistiken::Summe_Wohnflaeche_Vertrag(int id)
{
    Query &q = *IBQuery_Summe;
    q.close();
    q.paramByName(QStringLiteral("ID")).setAsInteger(id);
    return Erste_Zeile(q, {QStringLiteral("d_FL")}).at(0);
}

namespace {

// Covers the calendar year including times on 31 December, unlike TagBis, which stops at the start
// of the last day.
void BBR_Jahr(Query &q, int jahr)
{
    q.paramByName(QStringLiteral("StartDatum")).setAsDateTime(QDateTime(QDate(jahr, 1, 1), QTime(0, 0)));
    q.paramByName(QStringLiteral("EndDatum")).setAsDateTime(QDateTime(QDate(jahr, 12, 31), QTime(23, 59, 59, 99)));
}

const QString kBBRZeitraum =
    QStringLiteral("WHERE ((V.VERTRAGSDATUM >=:StartDatum) AND (V.VERTRAGSDATUM <=:EndDatum))");

} // namespace

// The result has the columns of kKopfUmsatz and can be read with Lese_Umsatz. Contracts flagged in
// GEMEINBEDARF_FLAG are always left out, which Setze_SQL_Gewos does only on request.
void TDM_Statistiken::Setze_SQL_BBR(int jahr, bool bedingt, int kennung, bool mitBoden, int art)
{
    Query &q = *IBQuery_BBR;
    Vorbereiten(q);
    Umsatzkopf(q, mitBoden);
    q.sql() << kBBRZeitraum << Geeignet_Zeile(bedingt);
    Zeile(q, Kennung_Zeile(kennung));
    q.sql() << Gemeinbedarf_Zeile() << QStringLiteral("AND V.ART=") + QString::number(art)
            << QStringLiteral("AND V.VERTRAGSTYP=1");
    if (mitBoden)
        q.sql() << QStringLiteral("AND U.ID_VERTRAGSDATEN=V.ID");
    BBR_Jahr(q, jahr);
}

// Gives one row per contract and unit for the caller to group by TEILMARKT. The outer join keeps
// contracts without a TEILEIGENTUM row, so both columns can be NULL. The condition on
// S.FLAECHE_MEH_P still drops contracts without a SACHWERT row, and an area of exactly 2 is out
// here but in for Setze_SQL_Gewos_WTE.
void TDM_Statistiken::Setze_SQL_BBR_WTE(int jahr, bool bedingt, int kennung)
{
    Query &q = *IBQuery_BBR_WTE;
    Vorbereiten(q);
    q.sql() << QStringLiteral("SELECT") << QStringLiteral(" T.REL_KAUFPREIS,") << QStringLiteral(" T.TEILMARKT")
            << QStringLiteral("from") << QStringLiteral("((") << QStringLiteral(" VERTRAGSDATEN V left outer join")
            << QStringLiteral(" TEILEIGENTUM T on T.ID_VERTRAGSDATEN=V.ID") << QStringLiteral(")")
            << QStringLiteral("left outer join SACHWERT S on S.ID_VERTRAGSDATEN=V.ID)") << kBBRZeitraum
            << Geeignet_Zeile(bedingt);
    Zeile(q, Kennung_Zeile(kennung));
    q.sql() << Gemeinbedarf_Zeile() << QStringLiteral("AND V.ART=5") << QStringLiteral("AND V.VERTRAGSTYP=1")
            << QStringLiteral("AND S.FLAECHE_MEH_P > 2");
    BBR_Jahr(q, jahr);
}

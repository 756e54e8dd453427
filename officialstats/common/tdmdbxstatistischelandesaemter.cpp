/*
 * Builds the SQL for the contract selections and per-contract details of the statistics exports,
 * runs it through cached queries and records what was delivered. A selection call goes from
 * Anweisung, which composes line lists from the criteria, through Parameter_Setzen to a query that
 * Auswahlmenge keeps per selection and purpose. The composing helpers depend on each other's
 * order: a head ends in FROM, the tables follow, Periode opens the WHERE, and later clauses begin
 * with AND. They also share the aliases V for VERTRAGSDATEN and U for UNBEBAURLAND. Zaehle_Zeilen
 * and Registriere_Core work in the member transaction, while the difference table is written in a
 * separate one per call.
 */
#include "officialstats/common/tdmdbxstatistischelandesaemter.h"

#include "core/dienste.h"
#include "officialstats/common/bezeichner.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/firebird/transactionoptions.h"

#include <QSet>

namespace {

using Detail = TdmDBXStatistischeLandesaemter::Detail;
using Auswahl = TdmDBXStatistischeLandesaemter::Auswahl;
using Kriterien = TdmDBXStatistischeLandesaemter::Kriterien;

// --- detail datasets ----------------------------------------------------------------------

const std::map<Detail, QString> &Detailanweisungen()
{
    // Each text is handed to its query once by Datensatz, so only parameter values may vary
    // between calls. ID is the contract's, except for Nutzungen, which takes a parcel ID. The
    // double-quoted texts are string literals only under Firebird's SQL dialect 1; dialect 3 would
    // read them as identifiers. In Stellplaetze_ohne a row whose ART is null is left out too,
    // because a comparison with null is not true, and a contract without matching rows still gives
    // one row with a null SumWert.
    static const std::map<Detail, QString> a = {
        {Detail::Flurstuecke,
         QStringLiteral("SELECT F.ID, F.GEMARKUNG, F.GEMARKUNGSSCHLUESSEL, F.FLUR, F.FLURSTUCK_1, F.FLURSTUCK_2,\n"
                        "  F.LAGE, F.NUTZUNG, F.HAUPTFLURSTUECK, F.FLAECHE, F.GK_H, F.GK_R, F.TEILFLAECHE\n"
                        // the land-register rows lead (the outer join keeps the
                        // optimizer from walking every parcel), the order is sorted
                        "FROM GRUNDBUCH G\n"
                        "LEFT JOIN FLURSTUECKE F ON F.ID_GRUNDBUCH=G.ID\n"
                        "WHERE G.ID_VERTRAGSDATEN=:ID AND F.ID IS NOT NULL\n"
                        "ORDER BY G.ID+0, F.ID+0")},
        {Detail::Nutzungen,
         QStringLiteral("SELECT AZ, GZ, EMZ, FLAECHE, NUTZUNGSART FROM NUTZUNGEN WHERE ID_FLURSTUECKE=:ID")},
        {Detail::Unbebautes_Land,
         QStringLiteral("SELECT GRUNDSTUECKSFLAECHE_BEREINIGT, BP_ANP_ZUSCHLAEGE_FLAG, BP_ANP_KAUFPREIS_BAFREI,\n"
                        "  UEBERW_NUTZUNGSART, BAUWEISE, ERSCHL_BEITRAG, ERSCHL_ZUSTAND, WBAUL_ENTWICKLUNGSSTUFE,\n"
                        "  BAUW_TYP, VERFAHRENSGEBIET, BAUW_PLANUNGSRECHT, BAUW_ART_NUTZUNG, KAUFPREIS_BEREINIGT,\n"
                        "  KAUFPREIS_ANGEPASST, ID_BEMERKUNGEN, SIEDLUNGSCHARAKTER1, BRW_WERT, SIEDLUNGSCHARAKTER2,\n"
                        "  BR_WERT, BES_FL_LF_WEGEN_FLAG, BRW_ZONE, BRW_BASITUATION, BRW_ART, LAGEQUALITAET,\n"
                        "  KAUFPREIS_BEREINIGT_QM, NUTZUNG_B\n"
                        "FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN=:ID")},
        {Detail::Verhaeltnisse, QStringLiteral("SELECT BEZ FROM VERHAELTNISSE WHERE ID_VERTRAGSDATEN=:ID")},
        {Detail::Abweichende_Teilbereiche,
         QStringLiteral("SELECT BEZ, WERT, FLAECHE FROM ABW_TEILBEREICHE WHERE ID_VERTRAGSDATEN=:ID")},
        {Detail::Teileigentum,
         QStringLiteral("SELECT REL_KAUFPREIS, ME_ANTEIL, ME_VON FROM TEILEIGENTUM WHERE ID_VERTRAGSDATEN=:ID")},
        {Detail::Stellplaetze,
         QStringLiteral("SELECT ART, SUM(WERT) AS SumWert FROM STELLPLAETZE WHERE ID_VERTRAGSDATEN=:ID GROUP BY ART")},
        {Detail::Stellplaetze_ohne, QStringLiteral("SELECT SUM(WERT) AS SumWert FROM STELLPLAETZE\n"
                                                   "WHERE ID_VERTRAGSDATEN=:ID AND ART<>:AUSSCHLUSS")},
        {Detail::Erbbau,
         QStringLiteral("SELECT ANPASSUNGSMASSTAB, JAHR_VON, JAHR_BIS FROM ERBBAU WHERE ID_VERTRAGSDATEN=:ID")},
        {Detail::Freie_Definition,
         QStringLiteral("SELECT FREI_TEXT_1, FREI_TEXT_1_LABEL, FREI_TEXT_2, FREI_TEXT_2_LABEL, FREI_TEXT_3,\n"
                        "  FREI_TEXT_3_LABEL\n"
                        "FROM FREIE_DEFINITION WHERE ID_VERTRAGSDATEN=:ID")},
        {Detail::Gebaeude,
         QStringLiteral("SELECT BEZEICHNUNG, BAUJAHR, FLAECHE_MIETEINHEITEN FROM GEBAEUDE WHERE ID_VERTRAGSDATEN=:ID")},
        {Detail::WTEBesEinr2,
         QStringLiteral("SELECT COUNT(ID) FROM BAUTEILEINRICHTUNG\n"
                        "WHERE ID_VERTRAGSDATEN=:ID\n"
                        "AND ((UPPER(BEZEICHNUNG) LIKE \"%FAHRSTUHL%\") OR (UPPER(BEZEICHNUNG) LIKE \"%AUFZUG%\"))\n"
                        "AND NOT (UPPER(BEZEICHNUNG) LIKE \"KEIN FAHRSTUHL\")")},
    };
    return a;
}

// --- selections ---------------------------------------------------------------------------

const QString kKennung = QStringLiteral("AND V.GUTACHTERAUSSCHUSSKENNUNG=:GAAKennung");
const QString kAbgeschlossen = QStringLiteral("AND V.VERTRAGABGESCHLOSSEN=1");
// Refers to the outer V.ID, so it only works in a statement that gives VERTRAGSDATEN the alias V;
// unquoted names ignore case, which is why the lower-case v of the purchase-values statements fits
// as well.
const QString kDifferenz =
    QStringLiteral("AND NOT EXISTS (SELECT T.ID_VERTRAGSDATEN FROM TLS_PROTOKOLL T WHERE T.ID_VERTRAGSDATEN=V.ID)");
// The null test is needed because a plain comparison with 0 would drop the contracts whose flag
// was never set. Needs UNBEBAURLAND under the alias U.
const QString kSonderflaeche = QStringLiteral("AND ((U.BES_FL_LF_WEGEN_FLAG IS NULL) OR (U.BES_FL_LF_WEGEN_FLAG=0))");

// Holds the only WHERE of the statements that use it, so it must directly follow the table lines,
// and each condition after it has to start with AND. The parentheses keep the two date limits
// together.
QStringList Periode()
{
    return {QStringLiteral("WHERE"), QStringLiteral("("), QStringLiteral(" (V.VERTRAGSDATUM >=:TagVon) AND"),
            QStringLiteral(" (V.VERTRAGSDATUM <=:TagBis)"), QStringLiteral(")")};
}

// Ends in FROM, so the next line must be a table. The row form takes V.* alone, which gives both
// parts of a UNION the same columns.
QString Kopf(bool zaehlen)
{
    return zaehlen ? QStringLiteral("SELECT COUNT(V.ID) FROM") : QStringLiteral("SELECT V.* FROM");
}

// Appends in call order, so the position of the call decides where the clause stands in the
// statement.
void Wenn(QStringList &l, bool bedingung, const QString &zeile)
{
    if (bedingung)
        l << zeile;
}

// Building land in two parts (state offices): object type 1, and 3 in
// development stages 5 to 8. Thuringia closes part one only and always
// leaves out what was delivered.
QList<QStringList> Bauland(const Kriterien &k, bool zaehlen, bool thueringen)
{
    // For Thuringia the flag is forced here whatever the criteria say, and it then governs both
    // parts.
    const bool differenz = thueringen || k.Differenz;
    QStringList eins {Kopf(zaehlen), QStringLiteral("  VERTRAGSDATEN V")};
    eins << Periode() << QStringLiteral("AND V.ART = 1");
    Wenn(eins, thueringen || k.Abgeschlossen, kAbgeschlossen);
    // Plots from 100 up count as building land here; the agricultural selections start at 1000.
    eins << QStringLiteral("AND V.VERTRAGSTYP=1") << QStringLiteral("AND V.GR_GESAMTFLAECHE>=100");
    Wenn(eins, differenz, kDifferenz);
    Wenn(eins, k.Kennung >= 0, kKennung);

    // Part two needs the land row because the development stage is stored there; part one does
    // without the join and so also takes contracts that have no land row.
    QStringList zwei {Kopf(zaehlen), QStringLiteral("  VERTRAGSDATEN V,"), QStringLiteral("  UNBEBAURLAND U")};
    zwei << Periode() << QStringLiteral("AND V.ART = 3");
    // With thueringen set this clause is never added, even though Anweisung passes Abgeschlossen
    // as true.
    Wenn(zwei, !thueringen && k.Abgeschlossen, kAbgeschlossen);
    zwei << QStringLiteral("AND V.VERTRAGSTYP=1") << QStringLiteral("AND V.GR_GESAMTFLAECHE>=100")
         << QStringLiteral("AND U.ID_VERTRAGSDATEN=V.ID")
         << QStringLiteral("AND U.WBAUL_ENTWICKLUNGSSTUFE IN (5,6,7,8)");
    Wenn(zwei, differenz, kDifferenz);
    Wenn(zwei, k.Kennung >= 0, kKennung);
    // The parts stay separate because the callers use them differently: Oeffne puts UNION between
    // them, Zaehle runs them one after the other.
    return {eins, zwei};
}

// Agricultural land of the state offices (statement L); the committee
// clause where the caller keeps the key.
QStringList Landwirtschaft(const Kriterien &k, bool zaehlen)
{
    // The row form adds the predominant usage from the land row, so the reader gets it together
    // with the contract columns.
    QStringList l {zaehlen ? Kopf(true) : QStringLiteral("SELECT V.*, U.UEBERW_NUTZUNGSART FROM"),
                   QStringLiteral("  VERTRAGSDATEN V,"), QStringLiteral("  UNBEBAURLAND U")};
    // ART is a parameter here, not a literal; Parameter_Setzen binds it to 4.
    l << Periode() << QStringLiteral("AND V.ART=:ART");
    Wenn(l, k.Abgeschlossen, kAbgeschlossen);
    l << QStringLiteral("AND V.VERTRAGSTYP=1") << QStringLiteral("AND V.GR_GESAMTFLAECHE>=1000")
      << QStringLiteral("AND U.ID_VERTRAGSDATEN=V.ID") << kSonderflaeche;
    Wenn(l, k.Differenz, kDifferenz);
    Wenn(l, k.Kennung >= 0, kKennung);
    return l;
}

// Thuringia's rules are fixed: closed contracts only and none already in TLS_PROTOKOLL, so
// k.Abgeschlossen and k.Differenz are not consulted. Of the criteria only the period and the
// committee key have an effect.
QStringList Thueringen_Landwirtschaft(const Kriterien &k, bool zaehlen)
{
    QStringList l {Kopf(zaehlen), QStringLiteral("  VERTRAGSDATEN V,"), QStringLiteral("  UNBEBAURLAND U")};
    l << Periode() << QStringLiteral("AND V.ART=:ART");
    // A null type must pass: NOT (null = 14) is itself null and would drop the row, hence the IS
    // NULL branches. KAEUFER and VERKAEUFER exist only in the row statement; Parameter_Setzen
    // skips them when the count runs.
    if (!zaehlen)
        l << QStringLiteral("AND ((V.KAEUFER_TYP IS NULL) OR (NOT (V.KAEUFER_TYP=:KAEUFER)))")
          << QStringLiteral("AND ((V.VERKAEUFER_TYP IS NULL) OR (NOT (V.VERKAEUFER_TYP=:VERKAEUFER)))");
    // The usage is compared for equality, so a text passes only if it is spelled exactly like one
    // of the three names. A null in GEEIGNET or GEMEINBEDARF_FLAG fails its condition and leaves
    // the contract out.
    l << kAbgeschlossen << QStringLiteral("AND V.VERTRAGSTYP=1") << QStringLiteral("AND V.GR_GESAMTFLAECHE>=1000")
      << QStringLiteral("AND U.ID_VERTRAGSDATEN=V.ID") << QStringLiteral("AND ((V.GEEIGNET=1) OR (V.GEEIGNET=3))")
      << QStringLiteral("AND V.GEMEINBEDARF_FLAG=0") << QStringLiteral("AND (")
      << QStringLiteral("     (U.UEBERW_NUTZUNGSART=\"Ackerland\") OR")
      << QStringLiteral("     (U.UEBERW_NUTZUNGSART=\"Grünland\") OR")
      << QStringLiteral("     (U.UEBERW_NUTZUNGSART=\"Acker- und Grünlandnutzung\")") << QStringLiteral("    )")
      << kSonderflaeche << kDifferenz;
    Wenn(l, k.Kennung >= 0, kKennung);
    return l;
}

// One statement covers object types 1 and 3 without looking at the development stage, so no land
// row is joined. The difference option is not read here.
QStringList Bayern(const Kriterien &k, bool zaehlen)
{
    QStringList l {Kopf(zaehlen), QStringLiteral("  VERTRAGSDATEN V")};
    l << Periode() << QStringLiteral("AND V.ART IN (1,3)");
    Wenn(l, k.Abgeschlossen, kAbgeschlossen);
    l << QStringLiteral("AND V.VERTRAGSTYP=1") << QStringLiteral("AND V.GR_GESAMTFLAECHE>=100");
    Wenn(l, k.Kennung >= 0, kKennung);
    // The sort has to be the last line, after the optional committee clause. The count goes
    // without it, since Firebird rejects ordering an aggregate by a column that is not grouped.
    Wenn(l, !zaehlen, QStringLiteral("ORDER BY V.REG_NR"));
    return l;
}

// The tail of both purchase-values statements: the committee and the
// postcode.
void Kaufwerte_Ende(QStringList &l, const Kriterien &k)
{
    // Both conditions start with AND, so this may only be called once the WHERE part is complete
    // and its parentheses are closed.
    Wenn(l, k.Kennung >= 0, kKennung);
    Wenn(l, !k.PLZ.isEmpty(), QStringLiteral("AND v.gr_postleitzahl=:plz"));
}

// The alias Anzahl is not relied on by Zaehle, which reads the count by its position.
QString Kaufwerte_Kopf(bool zaehlen)
{
    return zaehlen ? QStringLiteral("SELECT COUNT(v.id) AS Anzahl FROM") : QStringLiteral("SELECT v.* FROM");
}

// Purchase values, building land (message 0239).
QStringList Kaufwerte_Bauland(const Kriterien &k, bool zaehlen)
{
    // Only affects the indentation of the statement text; the server ignores the extra blank.
    const QString einzug = zaehlen ? QString() : QStringLiteral(" ");
    // The inner join applies to both object types, so a type 1 contract also needs a land row to
    // be selected. Type 3 is limited to stages 5 to 7: a type 3 contract in stage 8 is taken by
    // Bauland but not here. The parentheses around the OR keep the period and the later conditions
    // valid for both types.
    QStringList l {Kaufwerte_Kopf(zaehlen),
                   QStringLiteral(" vertragsdaten v"),
                   QStringLiteral("JOIN unbebaurland u ON u.id_vertragsdaten=v.id"),
                   QStringLiteral("WHERE"),
                   QStringLiteral(" ("),
                   QStringLiteral("   (V.VERTRAGSDATUM >=:TagVon)"),
                   QStringLiteral("   AND (V.VERTRAGSDATUM <=:TagBis)"),
                   QStringLiteral(" )"),
                   QStringLiteral("AND ("),
                   QStringLiteral(" v.art=1"),
                   QStringLiteral(" OR ("),
                   QStringLiteral("   v.art=3"),
                   QStringLiteral("   AND u.wbaul_entwicklungsstufe IN (5, 6, 7)"),
                   QStringLiteral(" )"),
                   QStringLiteral(")"),
                   QStringLiteral(" AND V.VERTRAGSTYP=1"),
                   QStringLiteral(" AND V.GR_GESAMTFLAECHE>=100")};
    // For recipient 16 a contract is left out as soon as one of its BESONDERHEITEN entries begins
    // with "Abbruch". LIKE respects case, so "abbruch" would not match.
    Wenn(l, k.Empfaenger == QLatin1String("16"),
         QStringLiteral("AND NOT EXISTS(SELECT B.ID_VERTRAGSDATEN FROM BESONDERHEITEN B WHERE "
                        "B.ID_VERTRAGSDATEN=v.ID AND B.BEZ LIKE \"Abbruch%\")"));
    Wenn(l, k.Abgeschlossen, einzug + kAbgeschlossen);
    Wenn(l, k.Differenz, einzug + kDifferenz);
    Kaufwerte_Ende(l, k);
    return l;
}

// Purchase values, agricultural land (message 0240).
QStringList Kaufwerte_Landwirtschaft(const Kriterien &k, bool zaehlen)
{
    // The names are placed in the statement as text between double quotes, so an entry must not
    // contain a double quote itself. Matching is by equality, which is why close variants are
    // listed separately.
    static const QStringList nutzungen = {
        QStringLiteral("Acker"),
        QStringLiteral("Ackerland"),
        QStringLiteral("Grünland"),
        QStringLiteral("Acker- und Grünland"),
        QStringLiteral("Land- und Forstwirtschaft"),
        QStringLiteral("Acker- und Grünlandnutzung"),
    };
    QStringList l {Kaufwerte_Kopf(zaehlen),
                   QStringLiteral(" vertragsdaten v"),
                   QStringLiteral("JOIN unbebaurland u ON u.id_vertragsdaten=v.id"),
                   QStringLiteral("WHERE"),
                   QStringLiteral(" ("),
                   QStringLiteral("   (v.vertragsdatum>=:TagVon)"),
                   QStringLiteral("   AND (v.vertragsdatum<=:TagBis)"),
                   QStringLiteral(" )"),
                   QStringLiteral("AND v.art=4"),
                   QStringLiteral("AND V.VERTRAGSTYP=1"),
                   QStringLiteral("AND V.GR_GESAMTFLAECHE>=1000"),
                   QStringLiteral(" AND (")};
    // The first entry opens the parenthesis and therefore gets no OR. It is recognised by its
    // text, so repeating it later in the list would produce a line without OR and break the
    // statement.
    for (const QString &n : nutzungen)
        l << (n == nutzungen.first() ? QStringLiteral("   (u.ueberw_nutzungsart=\"") + n + QStringLiteral("\")")
                                     : QStringLiteral("   OR (u.ueberw_nutzungsart=\"") + n + QStringLiteral("\")"));
    // The same names are tested against the entry that NUTZUNGSART_UNTEN points to, so six names
    // give twelve alternatives, and one match is enough. The subselect may yield one row at most.
    // Without a matching row it is null and the alternative simply fails.
    for (const QString &n : nutzungen)
        l << QStringLiteral("   OR ((SELECT BEZ FROM N_DOPPELAUSWAHL WHERE ID = u.NUTZUNGSART_UNTEN) =\"") + n
                 + QStringLiteral("\")");
    l << QStringLiteral(" )");
    // Recipient 16 also requires a soil rating above 0, which excludes contracts where bonitaet is
    // null, and no special-area flag.
    if (k.Empfaenger == QLatin1String("16"))
        l << QStringLiteral("AND v.bonitaet>0") << kSonderflaeche;
    Wenn(l, k.Abgeschlossen, QStringLiteral("AND v.vertragabgeschlossen=1"));
    Wenn(l, k.Differenz, (zaehlen ? QStringLiteral(" ") : QString()) + kDifferenz);
    Kaufwerte_Ende(l, k);
    return l;
}

// Serves all selections with one list of values: a name the statement does not contain is skipped.
// The SQL text must be set before the call. A new parameter in a statement needs its line here
// under exactly the same name.
void Parameter_Setzen(qz::data::Query &q, Auswahl a, const Kriterien &k)
{
    auto setze = [&q](const QString &name, const QVariant &wert) {
        if (qz::fb::Param *p = q.params().find(name))
            p->setValue(wert);
    };
    setze(QStringLiteral("TagVon"), k.Von);
    setze(QStringLiteral("TagBis"), k.Bis);
    // A key of -1 never reaches the server, because the clause with this parameter is only added
    // for keys of 0 or above.
    setze(QStringLiteral("GAAKennung"), k.Kennung);
    setze(QStringLiteral("ART"), 4);
    setze(QStringLiteral("KAEUFER"), 14);
    setze(QStringLiteral("VERKAEUFER"), 14);
    setze(QStringLiteral("plz"), k.PLZ);
    Q_UNUSED(a);
}

} // namespace

TdmDBXStatistischeLandesaemter::TdmDBXStatistischeLandesaemter(qz::Datenbankdienst &datenbank, QObject *parent)
    : QObject(parent)
    , m_db(datenbank)
    , m_transaktion(datenbank.Create_IBTransaction())
{
    // read committed, so that a dialog kept open sees the contracts and
    // keys written meanwhile
    m_transaktion->setOptions(qz::fb::TransactionOptions::editing());
    // Started after the options are set, since Firebird fixes a transaction's isolation when it
    // starts. Zaehle_Zeilen counts on it running and does not start it.
    m_transaktion->start();
}

TdmDBXStatistischeLandesaemter::~TdmDBXStatistischeLandesaemter()
{
    // These queries are released before the commit, so none of them is still open when the
    // transaction ends.
    m_details.clear();
    m_auswahlen.clear();
    m_rlp.clear();
    m_f3.reset();
    try {
        // The transaction may already be finished, because Registriere_Core commits it. Errors are
        // swallowed because an exception leaving a destructor would end the program.
        if (m_transaktion->isActive())
            m_transaktion->commit();
    } catch (...) {
        // the connection may be gone when the program ends
    }
}

// Creates the query on first use and keeps it until this object is freed, so the reference stays
// valid between calls. A new Detail value needs an entry in Detailanweisungen, otherwise at()
// throws.
qz::data::Query &TdmDBXStatistischeLandesaemter::Datensatz(Detail d)
{
    auto &q = m_details[d];
    if (!q) {
        q = m_db.Create_IBQuery();
        q->sql().setText(Detailanweisungen().at(d));
    }
    return *q;
}

// One query serves all calls for the same detail: opening it for another ID replaces the rows
// behind a reference obtained earlier. Different details can be open side by side.
qz::data::Query &TdmDBXStatistischeLandesaemter::Oeffne(Detail d, int id, const QString &ausschluss)
{
    qz::data::Query &q = Datensatz(d);
    q.close();
    q.paramByName(QStringLiteral("ID")).setAsInteger(id);
    // Only this statement has a second parameter; for the other details ausschluss is ignored.
    if (d == Detail::Stellplaetze_ohne)
        q.paramByName(QStringLiteral("AUSSCHLUSS")).setAsString(ausschluss);
    q.open();
    return q;
}

void TdmDBXStatistischeLandesaemter::Schliesse(Detail d)
{
    // Looks the entry up with find, because operator[] would insert an empty pointer for a detail
    // that was never opened.
    auto it = m_details.find(d);
    if (it != m_details.end())
        it->second->close();
}

QList<QStringList> TdmDBXStatistischeLandesaemter::Anweisung(Auswahl a, const Kriterien &k, bool zaehlen)
{
    // A copy without the committee key, for the selections that span all committees. With key 7,
    // MV_Landwirtschaft gets no committee clause, while Saarland_Landwirtschaft does.
    Kriterien ohneKennung = k;
    ohneKennung.Kennung = -1;
    switch (a) {
    case Auswahl::Sachsen_Bauland:
    case Auswahl::MV_Bauland:
    case Auswahl::Saarland_Bauland: return Bauland(k, zaehlen, false);
    // The flag thueringen alone already enforces the difference clause and closes part one; the
    // values set in t agree with that but do not close part two.
    case Auswahl::Thueringen_Bauland: {
        Kriterien t = k;
        t.Abgeschlossen = true;
        t.Differenz = true;
        return Bauland(t, zaehlen, true);
    }
    case Auswahl::Sachsen_Landwirtschaft:
    case Auswahl::MV_Landwirtschaft: return {Landwirtschaft(ohneKennung, zaehlen)};
    // the Saarland delivery takes only the chosen committee's sales
    case Auswahl::Saarland_Landwirtschaft: return {Landwirtschaft(k, zaehlen)};
    case Auswahl::Thueringen_Landwirtschaft: return {Thueringen_Landwirtschaft(k, zaehlen)};
    case Auswahl::Bayern_Bauland: return {Bayern(k, zaehlen)};
    case Auswahl::Kaufwerte_Bauland: return {Kaufwerte_Bauland(k, zaehlen)};
    case Auswahl::Kaufwerte_Landwirtschaft: return {Kaufwerte_Landwirtschaft(k, zaehlen)};
    }
    // Reached only with a value outside the enumeration. Zaehle then has no part to run and
    // returns 0.
    return {};
}

// Row query and count query are separate objects, so counting leaves an open row list of the same
// selection untouched. They are created on the main database with auto-commit and are not given
// the member transaction.
qz::data::Query &TdmDBXStatistischeLandesaemter::Auswahlmenge(Auswahl a, bool zaehlen)
{
    auto &q = m_auswahlen[{a, zaehlen}];
    if (!q) {
        q = std::make_unique<qz::data::Query>(&m_db.Hauptdatenbank());
        q->setAutoCommit(true);
    }
    return *q;
}

qz::data::Query &TdmDBXStatistischeLandesaemter::Oeffne(Auswahl a, const Kriterien &k)
{
    qz::data::Query &q = Auswahlmenge(a, false);
    q.close();
    QStringList zeilen;
    // For two parts the text becomes part one, UNION, part two. UNION drops identical rows, so a
    // contract that matches several land rows appears once.
    for (const QStringList &teil : Anweisung(a, k, false)) {
        if (!zeilen.isEmpty())
            zeilen << QStringLiteral("UNION");
        zeilen << teil;
    }
    q.sql().setLines(zeilen);
    Parameter_Setzen(q, a, k);
    q.open();
    return q;
}

// Runs one count statement per part and adds the results, for example 12 and 5 give 17. Adding is
// possible because the building-land parts are disjoint: one takes object type 1, the other type
// 3.
int TdmDBXStatistischeLandesaemter::Zaehle(Auswahl a, const Kriterien &k)
{
    qz::data::Query &q = Auswahlmenge(a, true);
    int summe = 0;
    for (const QStringList &teil : Anweisung(a, k, true)) {
        q.close();
        q.sql().setLines(teil);
        Parameter_Setzen(q, a, k);
        q.open();
        // Closes the count query at the end of each pass, also when reading the value throws.
        struct Schliessen {
            qz::data::Query &q;
            ~Schliessen() { q.close(); }
        } schliessen {q};
        summe += q.fieldAt(0).value().toInt();
    }
    return summe;
}

// Only the row query needs closing from outside; Zaehle closes its count query itself.
void TdmDBXStatistischeLandesaemter::Schliesse(Auswahl a)
{
    auto it = m_auswahlen.find({a, false});
    if (it != m_auswahlen.end())
        it->second->close();
}

int TdmDBXStatistischeLandesaemter::Zaehle_Zeilen(const QString &tabelle, const QString &spalte, int zahl)
{
    // Table and column names cannot be bound as parameters and go into the text directly, so both
    // must pass as identifiers before a statement is built. The number itself is bound.
    if (!qz::officialstats::Ist_Bezeichner(tabelle) || !qz::officialstats::Ist_Bezeichner(spalte))
        throw std::invalid_argument("Zaehle_Zeilen: kein Bezeichner");
    qz::fb::Statement s(&m_db.Hauptdatenbank(), m_transaktion.get());
    s.setSql(QStringLiteral("SELECT COUNT(") + spalte + QStringLiteral(") FROM ") + tabelle + QStringLiteral(" WHERE ")
             + spalte + QStringLiteral("=:ZAHL"));
    s.param(QStringLiteral("ZAHL")).setAsInteger(zahl);
    s.execute();
    const int anzahl = s.eof() ? 0 : static_cast<int>(s.asInteger(0));
    s.close();
    return anzahl;
}

// Takes the entries off the list one by one, and a failing entry does not stop the rest. With
// "12", "x", "15" the contracts 12 and 15 are written, the protocol gains one line for "x", and
// ids ends up empty.
void TdmDBXStatistischeLandesaemter::Differenz_Schreiben(QStringList &ids, QStringList &protokoll, bool aktualisieren)
{
    // A transaction of its own, so the entries are committed without also ending the module's
    // long-running one.
    auto t = m_db.Create_IBTransaction();
    qz::fb::Statement s(&m_db.Hauptdatenbank(), t.get());
    s.setSql(aktualisieren ? QStringLiteral("UPDATE OR INSERT INTO TLS_PROTOKOLL (DATUM,ID_VERTRAGSDATEN) "
                                            "VALUES (:DATUM,:ID_VERTRAGSDATEN) MATCHING (ID_VERTRAGSDATEN)")
                           : QStringLiteral("INSERT INTO TLS_PROTOKOLL (DATUM,ID_VERTRAGSDATEN) "
                                            "VALUES (:DATUM,:ID_VERTRAGSDATEN)"));
    t->start();
    // Read once before the loop, so all rows of a run carry the same day even if it passes
    // midnight.
    const QDate heute = QDate::currentDate();
    while (!ids.isEmpty()) {
        const QString eintrag = ids.takeFirst();
        bool zahl = false;
        // Surrounding blanks are accepted, but empty, non-numeric or overflowing text clears zahl.
        // The throw below then leads to the same message as a database error, which quotes the
        // entry untrimmed.
        const int id = eintrag.trimmed().toInt(&zahl);
        try {
            if (!zahl)
                throw std::invalid_argument("keine Zahl");
            s.param(QStringLiteral("DATUM")).setAsDate(heute);
            s.param(QStringLiteral("ID_VERTRAGSDATEN")).setAsInteger(id);
            s.execute();
        } catch (const std::exception &) {
            protokoll << QStringLiteral("Vertrag (ID=") + eintrag
                             + QStringLiteral(") kann nicht in Differenztabelle geschrieben werden.");
        }
    }
    // Reached even when entries failed, so the successful ones are kept.
    t->commit();
}

void TdmDBXStatistischeLandesaemter::Trage_Differenztabelle_Ein(QStringList &ids, QStringList &protokoll)
{
    Differenz_Schreiben(ids, protokoll, false);
}

// Does the same as Schreibe_Differenztabelle: a contract already recorded gets today's date and is
// no failure.
void TdmDBXStatistischeLandesaemter::Schreibe_Differenzprotokoll(QStringList &ids, QStringList &protokoll)
{
    Differenz_Schreiben(ids, protokoll, true);
}

void TdmDBXStatistischeLandesaemter::Schreibe_Differenztabelle(QStringList &ids, QStringList &protokoll)
{
    Differenz_Schreiben(ids, protokoll, true);
}

int TdmDBXStatistischeLandesaemter::Registriere_Core(int jahr, std::optional<int> quartal, const QString &datei,
                                                     const QList<int> &vertraege)
{
    // An earlier registration has committed the transaction, so a second call on the same object
    // must start it again.
    if (!m_transaktion->isActive())
        m_transaktion->start();
    // The key is fetched before the insert because it is needed twice: as the ID of the CORE row
    // and as ID_CORE of its contract rows.
    const int id = m_db.Get_Next_Key(QStringLiteral("p_CORE"));
    qz::fb::Statement s(&m_db.Hauptdatenbank(), m_transaktion.get());
    s.setSql(QStringLiteral("INSERT INTO CORE (ID, JAHR, QUARTAL, ORIGINALDATEI, ART) "
                            "VALUES (:ID, :JAHR, :QUARTAL, :ORIGINALDATEI, 1)"));
    s.param(QStringLiteral("ID")).setAsInteger(id);
    s.param(QStringLiteral("JAHR")).setAsInteger(jahr);
    if (quartal)
        s.param(QStringLiteral("QUARTAL")).setAsInteger(*quartal);
    s.param(QStringLiteral("ORIGINALDATEI")).setAsString(datei);
    s.execute();
    qz::fb::Statement v(&m_db.Hauptdatenbank(), m_transaktion.get());
    v.setSql(QStringLiteral("INSERT INTO CORE_VERTRAEGE (ID_CORE, ID_VERTRAGSDATEN) VALUES (:ID_CORE, :ID)"));
    // Remembers the contracts already inserted: the list 5, 5, 8 leads to two rows. An empty list
    // registers the file without contracts.
    QSet<int> eingetragen;
    for (int vertrag : vertraege) {
        if (eingetragen.contains(vertrag))
            continue; // a contract of several rows (buildings) is one contract of the file
        eingetragen.insert(vertrag);
        v.param(QStringLiteral("ID_CORE")).setAsInteger(id);
        v.param(QStringLiteral("ID")).setAsInteger(vertrag);
        v.execute();
    }
    // The file row and its contract rows become visible to other transactions together. The commit
    // also covers whatever else was changed through IBTransactionStatistiken, and it leaves the
    // transaction inactive.
    m_transaktion->commit();
    return id;
}

// The house price index operations of the statistics data module.
#include "core/calcrout.h"
#include "core/dienste.h"
#include "officialstats/common/tdmdbxstatistischelandesaemter.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

namespace {

using Satzart = TdmDBXStatistischeLandesaemter::HPI_Satzart;
using Filter = TdmDBXStatistischeLandesaemter::HPI_Filter;

// The placeholder name must match the one HPI_Parameter looks up, otherwise the number is never
// bound. The filter builders below add this line when Kennung is 0 or more.
const QString kKennung = QStringLiteral("AND V.GUTACHTERAUSSCHUSSKENNUNG=:GAAKennung");
// Both lines form one bracketed condition: the bracket opened in the first closes in the second,
// so they have to be added together and in this order. The null test is needed because IN never
// matches a null buyer type in SQL.
const QStringList kKaeufer = {QStringLiteral("AND (v.KAEUFER_TYP IN (0,1, 7,14)"),
                              QStringLiteral("OR v.KAEUFER_TYP IS NULL)")};

// The filter lines as a record type writes them.
struct Filterzeilen {
    QString Abgeschlossen, PLZ, Differenz, RegJahr;
};

// Both sets state the same conditions and differ only in the case of the alias and in spacing,
// which SQL ignores. A change to one set must be repeated in the other, or the record types will
// filter differently. The difference line drops contracts that already have a row in
// TLS_PROTOKOLL.
Filterzeilen Zeilen(Satzart s)
{
    if (s == Satzart::Mehrfamilienhaus)
        return {QStringLiteral("AND v.VERTRAGABGESCHLOSSEN=1"), QStringLiteral("AND v.GR_POSTLEITZAHL=:PLZ"),
                QStringLiteral("AND NOT EXISTS(SELECT t.ID_VERTRAGSDATEN FROM TLS_PROTOKOLL t WHERE "
                               "t.ID_VERTRAGSDATEN=v.ID)"),
                QStringLiteral("AND REG_JAHR = :REGJAHR")};
    return {QStringLiteral("AND V.VERTRAGABGESCHLOSSEN=1"), QStringLiteral("AND V.GR_POSTLEITZAHL=:PLZ"),
            QStringLiteral("AND NOT EXISTS (SELECT T.ID_VERTRAGSDATEN FROM TLS_PROTOKOLL T WHERE "
                           "T.ID_VERTRAGSDATEN=V.ID)"),
            QStringLiteral("AND REG_JAHR = :REGJAHR")};
}

// The caller has built the line before the test, so a false condition just leaves the list as it
// was.
void Wenn(QStringList &l, bool bedingung, const QString &zeile)
{
    if (bedingung)
        l << zeile;
}

// The filters in the order of a selection: buyer type, closed, postcode,
// difference, registration year, committee.
void Auswahlfilter(QStringList &l, Satzart s, const Filter &f)
{
    const Filterzeilen z = Zeilen(s);
    if (f.Kaeufertyp)
        l << kKaeufer;
    // Mehrfamilienhaus() has already written these two lines ahead of its building types, so
    // adding them here would repeat them.
    if (s != Satzart::Mehrfamilienhaus) {
        Wenn(l, f.Abgeschlossen, z.Abgeschlossen);
        Wenn(l, !f.PLZ.isEmpty(), z.PLZ);
    }
    Wenn(l, f.Differenz, z.Differenz);
    Wenn(l, !f.RegJahr.isEmpty(), z.RegJahr);
    // A negative number means all committees. Zero still filters, so the test must stay at zero or
    // more.
    Wenn(l, f.Kennung >= 0, kKennung);
}

// The filters in the order of a count: closed, then difference, year and
// postcode (houses) or postcode, difference and year (condominiums).
void Zaehlfilter(QStringList &l, Satzart s, const Filter &f)
{
    // Kaeufertyp has no line here, so a count does not narrow by buyer type.
    const Filterzeilen z = Zeilen(s);
    if (s == Satzart::Bebaute_Grundstuecke) {
        Wenn(l, f.Abgeschlossen, z.Abgeschlossen);
        Wenn(l, f.Differenz, z.Differenz);
        Wenn(l, !f.RegJahr.isEmpty(), z.RegJahr);
        Wenn(l, !f.PLZ.isEmpty(), z.PLZ);
    } else if (s == Satzart::Wohnungseigentum) {
        Wenn(l, f.Abgeschlossen, z.Abgeschlossen);
        Wenn(l, !f.PLZ.isEmpty(), z.PLZ);
        Wenn(l, f.Differenz, z.Differenz);
        Wenn(l, !f.RegJahr.isEmpty(), z.RegJahr);
    } else {
        // This branch serves the multi-family houses, whose closed and postcode lines are already
        // in the text when Mehrfamilienhaus() calls this method.
        Wenn(l, f.Differenz, z.Differenz);
        Wenn(l, !f.RegJahr.isEmpty(), z.RegJahr);
    }
    Wenn(l, f.Kennung >= 0, kKennung);
}

// The bracket opened before BAUW_TYP closes at the end of the second line, so the OR stays inside
// this condition and cannot bypass the date and type tests around it. Firebird reads text in
// double quotes as a string only in SQL dialect 1; in dialect 3 it would be taken for a column
// name.
const QStringList kHausarten = {
    QStringLiteral("AND (U.BAUW_TYP in (2, 3, 4, 5, 6, 18, 24, 30)"),
    QStringLiteral("OR  g.bezeichnung in (\"Einfamilienhaus\", \"Zweifamilienhaus\", \"Wochenendhaus\"))"),
};

// A building qualifies in one of three ways: by a listed type, by type 9 with a small enough area
// share, or by its description. For type 9 the share is g / (p + g) * 100: areas g = 20 and p = 80
// give 20 and pass, g = 30 and p = 70 give 30 and fail. A row with g = 0 or a null area does not
// qualify this way. The outer brackets span all three ways, so lines must not be moved singly.
QStringList Mehrfamilienarten(bool zaehlen)
{
    return {QStringLiteral("AND"),
            QStringLiteral("("),
            QStringLiteral(" (u.BAUW_TYP in (7, 8, 16, 19, 20))"),
            QStringLiteral(" OR"),
            QStringLiteral(" (u."),
            QStringLiteral("   BAUW_TYP IN (9)"),
            QStringLiteral("   AND (g.flaeche_meh_g IS NOT NULL"),
            QStringLiteral("   AND g.flaeche_meh_p IS NOT NULL"),
            QStringLiteral("   AND g.flaeche_meh_g not IN (0)"),
            QStringLiteral(" )"),
            QStringLiteral(" AND g.flaeche_meh_g / (g.flaeche_meh_p + g.flaeche_meh_g) * 100 <= 20"),
            QStringLiteral(")"),
            zaehlen ? QStringLiteral("OR  g.bezeichnung in (\"Mehrfamilienhaus\"))")
                    : QStringLiteral("OR  g.bezeichnung LIKE (\"%Mehrfamilienhaus%\"))")};
}

QStringList Bebaute(const Filter &f, bool zaehlen)
{
    QStringList l;
    // The count reads no column of RND_Bestimmung or SACHWERT and therefore leaves those joins
    // out. COUNT(V.ID) counts joined rows, not distinct contracts.
    if (zaehlen) {
        l << QStringLiteral("SELECT COUNT(V.ID) FROM")
          << QStringLiteral("  VERTRAGSDATEN V, GEBAEUDE G, UNBEBAURLAND U") << QStringLiteral("WHERE")
          << QStringLiteral("(") << QStringLiteral(" (V.VERTRAGSDATUM >=:TagVon) AND")
          << QStringLiteral(" (V.VERTRAGSDATUM <=:TagBis)") << QStringLiteral(")") << QStringLiteral("AND V.ART = 2")
          << QStringLiteral("AND V.ID = G.ID_VERTRAGSDATEN") << QStringLiteral("AND G.HAUPTGEBAEUDE=1")
          << QStringLiteral("AND U.ID_VERTRAGSDATEN=V.ID") << QStringLiteral("AND v.VERTRAGSTYP=1") << kHausarten
          << QStringLiteral("AND U.KAUFPREIS_BEREINIGT > 0");
        Zaehlfilter(l, Satzart::Bebaute_Grundstuecke, f);
        return l;
    }
    // V.* and G.* both bring an ID column, so the contract and building ids get the names VID and
    // GID, and readers should use those. The SACHWERT areas are renamed because GEBAEUDE has
    // columns of the same name. The left joins keep contracts that have no row in those two
    // tables; RMOD, SFLAECHEP or SFLAECHEG is then null.
    l << QStringLiteral("SELECT V.ID AS VID,V.*, G.ID AS GID, G.*, R.RND_NACH_MODERNISIERUNG AS RMOD, s.FLAECHE_MEH_P "
                        "AS SFLAECHEP, s.FLAECHE_MEH_G AS SFLAECHEG FROM")
      << QStringLiteral(" VERTRAGSDATEN V") << QStringLiteral(" JOIN GEBAEUDE G ON G.ID_VERTRAGSDATEN=V.ID")
      << QStringLiteral(" JOIN UNBEBAURLAND U ON U.ID_VERTRAGSDATEN=V.ID")
      << QStringLiteral(" LEFT JOIN RND_Bestimmung R ON R.ID_GEBAEUDE=G.ID")
      << QStringLiteral(" LEFT JOIN SACHWERT s ON s.ID_VERTRAGSDATEN=v.ID") << QStringLiteral("WHERE")
      << QStringLiteral("(") << QStringLiteral(" (V.VERTRAGSDATUM >=:TagVon) AND")
      << QStringLiteral(" (V.VERTRAGSDATUM <=:TagBis)") << QStringLiteral(")") << QStringLiteral("AND V.ART = 2")
      << QStringLiteral("AND v.VERTRAGSTYP=1") << QStringLiteral("AND G.HAUPTGEBAEUDE=1") << kHausarten
      << QStringLiteral("AND U.KAUFPREIS_BEREINIGT > 0");
    Auswahlfilter(l, Satzart::Bebaute_Grundstuecke, f);
    return l;
}

QStringList Wohnungseigentum(const Filter &f, bool zaehlen)
{
    // Count and selection share these inner joins, so a contract needs a row in all three tables
    // to appear. Each matching combination is a row: two TEILEIGENTUM rows with one building and
    // one land row give two.
    const QStringList joins = {QStringLiteral("JOIN TEILEIGENTUM T ON T.ID_VERTRAGSDATEN=V.ID"),
                               QStringLiteral("JOIN GEBAEUDE G ON G.ID_VERTRAGSDATEN=V.ID"),
                               QStringLiteral("JOIN UNBEBAURLAND U ON U.ID_VERTRAGSDATEN=V.ID")};
    QStringList l;
    if (zaehlen) {
        l << QStringLiteral("SELECT COUNT(V.ID) FROM") << QStringLiteral("VERTRAGSDATEN V") << joins
          << QStringLiteral("WHERE") << QStringLiteral("(") << QStringLiteral(" V.VERTRAGSDATUM >=:TagVon")
          << QStringLiteral("AND V.VERTRAGSDATUM <=:TagBis") << QStringLiteral(")") << QStringLiteral("AND V.ART=5")
          << QStringLiteral("AND v.VERTRAGSTYP=1") << QStringLiteral("AND U.KAUFPREIS_BEREINIGT > 0");
        Zaehlfilter(l, Satzart::Wohnungseigentum, f);
        return l;
    }
    // The select list goes on in the next line, which therefore begins with a comma. For Land 16
    // RMOD is the sum of two RND_BESTIMMUNG columns, and it is null as soon as one of them is
    // null; otherwise it is the modernisation grade of the TEILEIGENTUM row.
    l << QStringLiteral("SELECT V.ID AS VID, V.*, T.*, G.ID AS GID, G.*, s.*, s.FLAECHE_MEH_P AS SFLAECHEP, "
                        "s.FLAECHE_MEH_G AS SFLAECHEG")
      << (f.Land.trimmed() == QLatin1String("16") ? QStringLiteral(", r.gesamt_d + r.gesamt_u AS RMOD")
                                                  : QStringLiteral(", t.MODERNISIERUNGSGRAD AS RMOD"))
      << QStringLiteral("FROM VERTRAGSDATEN V") << joins
      << QStringLiteral("LEFT JOIN RND_BESTIMMUNG r ON r.ID_GEBAEUDE=g.ID")
      << QStringLiteral(" LEFT JOIN SACHWERT s ON s.ID_VERTRAGSDATEN=v.ID") << QStringLiteral("WHERE")
      << QStringLiteral("(") << QStringLiteral("(V.VERTRAGSDATUM >=:TagVon)")
      << QStringLiteral("AND (V.VERTRAGSDATUM <=:TagBis)") << QStringLiteral(")") << QStringLiteral("AND V.ART=5")
      << QStringLiteral("AND v.VERTRAGSTYP=1") << QStringLiteral("AND U.KAUFPREIS_BEREINIGT > 0");
    Auswahlfilter(l, Satzart::Wohnungseigentum, f);
    return l;
}

QStringList Mehrfamilienhaus(const Filter &f, bool zaehlen)
{
    const Filterzeilen z = Zeilen(Satzart::Mehrfamilienhaus);
    QStringList l;
    l << (zaehlen ? QStringLiteral("SELECT COUNT(v.ID) FROM")
                  : QStringLiteral("SELECT v.ID AS VID, v.*, g.ID AS GID, g.*, r.RND_NACH_MODERNISIERUNG AS RMOD, "
                                   "s.FLAECHE_MEH_P AS SFLAECHEP, s.FLAECHE_MEH_G AS SFLAECHEG FROM"))
      << QStringLiteral(" VERTRAGSDATEN v") << QStringLiteral(" JOIN GEBAEUDE g ON g.ID_VERTRAGSDATEN=v.ID")
      << QStringLiteral(" JOIN UNBEBAURLAND u ON u.ID_VERTRAGSDATEN=v.ID")
      << QStringLiteral(" LEFT JOIN RND_BESTIMMUNG r ON r.ID_GEBAEUDE=g.ID");
    // Only the selection has columns with the alias s, so the count can do without this join.
    Wenn(l, !zaehlen, QStringLiteral(" LEFT JOIN SACHWERT s ON s.ID_VERTRAGSDATEN=v.ID"));
    l << QStringLiteral("WHERE") << QStringLiteral(" (") << QStringLiteral("   (v.VERTRAGSDATUM >=:TagVon)")
      << QStringLiteral("   AND (v.VERTRAGSDATUM <=:TagBis)") << QStringLiteral(" )")
      << QStringLiteral("AND v.ART = 2");
    Wenn(l, zaehlen, QStringLiteral("AND v.VERTRAGSTYP NOT IN (2, 5, 8)"));
    // These two filters stand before the building types for this record type. Auswahlfilter and
    // Zaehlfilter leave them out in return, so moving them means changing all three places.
    Wenn(l, f.Abgeschlossen, z.Abgeschlossen);
    Wenn(l, !f.PLZ.isEmpty(), z.PLZ);
    l << QStringLiteral("AND g.HAUPTGEBAEUDE=1") << QStringLiteral("AND v.VERTRAGSTYP=1") << Mehrfamilienarten(zaehlen)
      << (zaehlen ? QStringLiteral("ANd u.KAUFPREIS_BEREINIGT > 0") : QStringLiteral("AND u.KAUFPREIS_BEREINIGT > 0"));
    if (zaehlen)
        Zaehlfilter(l, Satzart::Mehrfamilienhaus, f);
    else
        Auswahlfilter(l, Satzart::Mehrfamilienhaus, f);
    return l;
}

// A statement contains placeholders only for the filters that are switched on, so each name is
// looked up first and skipped when the text lacks it. This lets one method serve all record types
// and both forms. It has to run after the SQL text is set and before the query is opened.
void HPI_Parameter(qz::data::Query &q, const Filter &f)
{
    auto setze = [&q](const QString &name, const QVariant &wert) {
        if (qz::fb::Param *p = q.params().find(name))
            p->setValue(wert);
    };
    setze(QStringLiteral("TagVon"), f.Von);
    setze(QStringLiteral("TagBis"), f.Bis);
    setze(QStringLiteral("GAAKennung"), f.Kennung);
    setze(QStringLiteral("PLZ"), f.PLZ);
    setze(QStringLiteral("REGJAHR"), f.RegJahr);
}

} // namespace

// Builds text only and touches no dataset. Oeffne_HPI and Zaehle_HPI both take their statement
// from here and differ in the last argument.
QStringList TdmDBXStatistischeLandesaemter::HPI_Anweisung(HPI_Satzart s, const HPI_Filter &f, bool zaehlen)
{
    switch (s) {
    case HPI_Satzart::Bebaute_Grundstuecke: return Bebaute(f, zaehlen);
    case HPI_Satzart::Wohnungseigentum: return Wohnungseigentum(f, zaehlen);
    case HPI_Satzart::Mehrfamilienhaus: return Mehrfamilienhaus(f, zaehlen);
    }
    // Reached only with a value outside the three record types; the statement is then empty.
    return {};
}

// Creates the query for a name at first use and returns the same object for that name afterwards,
// so opening it again replaces its earlier result. The module owns the query through m_hpi;
// callers must not delete it. As it lives on the heap, a reference stays valid when further names
// are added.
qz::data::Query &TdmDBXStatistischeLandesaemter::HPI_Menge(const char *name)
{
    auto &q = m_hpi[QString::fromLatin1(name)];
    if (!q) {
        q = std::make_unique<qz::data::Query>(&m_db.Hauptdatenbank());
        q->setAutoCommit(true);
    }
    return *q;
}

qz::data::Query &TdmDBXStatistischeLandesaemter::Oeffne_HPI(HPI_Satzart s, const HPI_Filter &f)
{
    qz::data::Query &q = HPI_Menge("sqlHPI");
    // The shared query may still be open from an earlier call, so it is closed before its text
    // changes. The parameters follow the text because their names come from it.
    q.close();
    q.sql().setLines(HPI_Anweisung(s, f, false));
    HPI_Parameter(q, f);
    q.open();
    return q;
}

// Counts in a query of its own, so a selection opened by Oeffne_HPI stays open and keeps its
// position.
int TdmDBXStatistischeLandesaemter::Zaehle_HPI(HPI_Satzart s, const HPI_Filter &f)
{
    qz::data::Query &q = HPI_Menge("sqlHPICount");
    q.close();
    q.sql().setLines(HPI_Anweisung(s, f, true));
    HPI_Parameter(q, f);
    q.open();
    // The destructor runs after the return value has been read, and also when reading it throws.
    // It takes effect only from here on, so an exception from open() leaves without it.
    struct Schliessen {
        qz::data::Query &q;
        ~Schliessen() { q.close(); }
    } schliessen {q};
    return q.fieldAt(0).value().toInt();
}

void TdmDBXStatistischeLandesaemter::Schliesse_HPI()
{
    HPI_Menge("sqlHPI").close();
}

// The units have their own query, so they can be opened for each building while the selection is
// being walked. Only one building's units are available at a time: the next call replaces them.
qz::data::Query &TdmDBXStatistischeLandesaemter::Oeffne_HPI_Mieteinheiten(int gebaeude)
{
    qz::data::Query &q = HPI_Menge("sqlHPIMieteinheit");
    q.close();
    q.sql().setLines({QStringLiteral("SELECT m.* FROM"), QStringLiteral(" MIETEINHEITEN M"), QStringLiteral("WHERE"),
                      QStringLiteral(" ID_GEBAEUDE=:ID")});
    q.paramByName(QStringLiteral("ID")).setAsInteger(gebaeude);
    q.open();
    return q;
}

void TdmDBXStatistischeLandesaemter::Schliesse_HPI_Mieteinheiten()
{
    HPI_Menge("sqlHPIMieteinheit").close();
}

// Building types outside the listed ones, such as 18, give an empty string, which callers have to
// expect as a result.
QString TdmDBXStatistischeLandesaemter::Ermittle_HPI_Gebaeudetyp(int bauwTyp)
{
    switch (bauwTyp) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 24:
    case 30: return QStringLiteral("1");
    case 6: return QStringLiteral("2");
    default: return {};
    }
}

// Works in up to three steps, each of which can change the result of the one before: a count of
// parking spaces, a walk through the matching rows, and for houses a look at the garage count of
// the main building. The result is 0, 1 or 2 as text, or empty when a house contract has no main
// building in the last step.
QString TdmDBXStatistischeLandesaemter::Ermittle_Stellplatz(int vertrag, HPI_Satzart s)
{
    const bool wte = s == HPI_Satzart::Wohnungseigentum;
    // Column and table names come from these constants and are joined into the SQL text; the
    // contract number and the patterns are bound as parameters.
    const QString spalte = wte ? QStringLiteral("ART") : QStringLiteral("BEZEICHNUNG");
    const QString tabelle = wte ? QStringLiteral("STELLPLAETZE") : QStringLiteral("GEBAEUDE");
    QString ergebnis = QStringLiteral("0");
    qz::fb::Statement q(&m_db.Hauptdatenbank(), m_transaktion.get());
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM\n") + tabelle
             + QStringLiteral("\nWHERE ID_VERTRAGSDATEN=:IDV\nAND UPPER(") + spalte + QStringLiteral(") LIKE :BEZ"));
    q.param(QStringLiteral("IDV")).setAsInteger(vertrag);
    q.param(QStringLiteral("BEZ")).setAsString(QStringLiteral("%STELLPL%"));
    q.execute();
    if (!q.eof() && q.asInteger(0) > 0)
        ergebnis = QStringLiteral("1");
    q.close();

    qz::fb::Statement w(&m_db.Hauptdatenbank(), m_transaktion.get());
    QString sql = QStringLiteral("SELECT  ") + spalte
                  + (wte ? QStringLiteral("\n, WERT FROM STELLPLAETZE") : QStringLiteral("\nFROM GEBAEUDE"))
                  + QStringLiteral("\nWHERE ID_VERTRAGSDATEN=:IDV");
    if (!wte)
        sql += QStringLiteral("\n AND HAUPTGEBAEUDE=1");
    // arg() replaces every %1 with the column name. The percent signs of the patterns are in the
    // bound values and so do not disturb it. The last pattern is compared in lower case because ß
    // has no ordinary single capital letter.
    sql += QStringLiteral("\nAND (UPPER(%1) LIKE :BEZ\n OR UPPER(%1) LIKE :BEZ1\n OR UPPER(%1) LIKE :BEZ2\n"
                          " OR UPPER(%1) LIKE :BEZ3\n OR LOWER(%1) LIKE :BEZ4)")
               .arg(spalte);
    w.setSql(sql);
    w.param(QStringLiteral("IDV")).setAsInteger(vertrag);
    w.param(QStringLiteral("BEZ")).setAsString(QStringLiteral("%GARAGE%"));
    w.param(QStringLiteral("BEZ1")).setAsString(QStringLiteral("%CARPORT%"));
    w.param(QStringLiteral("BEZ2")).setAsString(QStringLiteral("%STELLPL%"));
    w.param(QStringLiteral("BEZ3")).setAsString(QStringLiteral("%MEHRFACH%"));
    w.param(QStringLiteral("BEZ4")).setAsString(QStringLiteral("%außen%"));
    for (w.execute(); !w.eof(); w.next()) {
        // A condominium parking space with a value of its own sets the result back to 0, even if
        // the count or an earlier row had made it 1. Later rows can raise it again. The test for
        // wte must come first, since the house statement has no second column.
        if (wte && !w.isNull(1) && w.asDouble(1) > 0) {
            ergebnis = QStringLiteral("0");
            continue;
        }
        // The test for 2 comes before the test for 1 because a text can satisfy both:
        // "TG-Stellplatz" contains "tg" as well as "stellpl" and gives 2. A 2 ends the loop, so no
        // later row can reset it.
        const QString wert = w.asString(0).toLower();
        if (wert.contains(QStringLiteral("garage")) || wert.contains(QStringLiteral("carport"))
            || wert.contains(QStringLiteral("tg")) || wert.contains(QStringLiteral("parkhaus"))
            || wert.contains(QStringLiteral("mehrfach"))) {
            ergebnis = QStringLiteral("2");
            break;
        }
        if (wert.contains(QStringLiteral("außen")) || wert.contains(QStringLiteral("stellpl")))
            ergebnis = QStringLiteral("1");
    }
    w.close();
    // Houses for which no text matched are judged by the number of garages. A null number fails
    // the comparison in IIF and gives 0 like a real zero.
    if (!wte && ergebnis == QLatin1String("0")) {
        qz::fb::Statement g(&m_db.Hauptdatenbank(), m_transaktion.get());
        g.setSql(QStringLiteral("SELECT IIF(g.anz_garagen > 0, 2, 0) AS ANZ_GARAGE\n FROM Gebaeude g\n"
                                "WHERE g.id_vertragsdaten=:IDV\n AND g.HAUPTGEBAEUDE=1"));
        g.param(QStringLiteral("IDV")).setAsInteger(vertrag);
        g.execute();
        ergebnis = g.eof() ? QString() : g.asString(0);
        g.close();
    }
    return ergebnis;
}

// Adds to the counts and sums already in t, so the caller must start from zero for a fresh tally.
// It uses the query of Oeffne_HPI and closes it at the end, which ends a selection the caller may
// still have open.
void TdmDBXStatistischeLandesaemter::Zaehle_HPI_Transaktionen(HPI_Satzart s, HPI_Filter f, int jahr, Transaktionen &t)
{
    // The filter was passed by value, so the caller's copy keeps its own setting.
    f.Kaeufertyp = true;
    qz::data::Query &q = Oeffne_HPI(s, f);
    qz::fb::Statement e(&m_db.Hauptdatenbank(), m_transaktion.get());
    QString sql = QStringLiteral("SELECT v.ID AS VID, g.BAUJAHR AS BAUJAHR, U.KAUFPREIS_BEREINIGT AS KAUFPREIS FROM\n"
                                 " VERTRAGSDATEN v\nJOIN GEBAEUDE g ON g.ID_VERTRAGSDATEN=v.ID\n"
                                 "JOIN UNBEBAURLAND u ON u.ID_VERTRAGSDATEN=v.ID\nWHERE\n v.ID IN (:ID)");
    // Without this line a house contract with several buildings would be counted once for each of
    // them.
    if (s != HPI_Satzart::Wohnungseigentum)
        sql += QStringLiteral("\n AND g.HAUPTGEBAEUDE=1");
    e.setSql(sql);
    const qz::data::Field &vid = q.fieldByName(QStringLiteral("VID"));
    for (qz::data::Walk walk(q); !q.eof(); q.next()) {
        // One contract id is bound per pass. A contract that the selection returns twice is looked
        // up and counted twice.
        e.param(QStringLiteral("ID")).setAsInteger(vid.value().toInt());
        for (e.execute(); !e.eof(); e.next()) {
            const QString baujahr = e.isNull(1) ? QString() : e.asString(1).trimmed();
            // Class 2 is a missing construction year, class 1 a building at most two years old,
            // class 0 an older one. With jahr 2020, 2018 gives 2 and falls in class 1, 2017 gives
            // 3 and falls in class 0; a year after jahr gives a negative age and also falls in
            // class 1.
            const int klasse = baujahr.isEmpty() ? 2 : (jahr - baujahr.toInt() <= 2 ? 1 : 0);
            ++t.Anzahl[klasse];
            // A null price adds nothing to the sum, although the transaction has been counted. The
            // cast cuts off fractions, so Runden is applied before it.
            t.Geld[klasse] += e.isNull(2) ? 0 : static_cast<qint64>(Runden(0, e.asDouble(2)));
        }
        e.close();
    }
    Schliesse_HPI();
}

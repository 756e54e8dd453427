/*
 * Produces the OGAA statistics as a main document for the whole area and one further document per
 * town name found in the contract data. Erzeuge_RTF_Dokument_OGAA checks the options, stops when
 * Vertraege counts nothing, and then runs one lambda, first with an empty town and then with each
 * name from Ortsnamen. For each document Paare works through the block table, and Baujahrtabellen
 * adds the construction-year cells. The turnover blocks share one query object, which has to be
 * set, extended and read before the next block begins. Totals and remainders are carried from
 * block to block.
 */
#include "officialstats/reports/bericht_ogaa.h"

#include "core/calcrout.h"
#include "core/dialogs.h"
#include "core/qz_allgemein.h"
#include "core/tdm_datenbanken.h"
#include "documents/mitgelieferte_vorlagen.h"
#include "documents/statistikbericht.h"
#include "documents/statistikberichte_vorlagen.h"
#include "documents/statistikzahlen.h"
#include "documents/ttexterzeugung.h"
#include "officialstats/common/lieferzahlen.h"
#include "officialstats/reports/berichtsablage.h"
#include "platform/data/field.h"
#include "platform/data/query.h"

#include <QDir>
#include <QFileInfo>

namespace qz::documents {

namespace Z = Statistikzahlen;

namespace {

const QString kVorlage_OGAA = QStringLiteral("Mitteilung_OGAA.rtf");
const QString kVorlageGemeinde_OGAA = QStringLiteral("Mitteilung_OGAA_Gemeinde.rtf");

// The constants in this file are initialised from top to bottom. Those used by others, such as
// this one by kSonderLuF_OGAA and kGruenland_OGAA by two bracketed lists, have to stay above their
// users, or these would be built from empty values.
const QString kGemeinbedarf_OGAA = TDM_Statistiken::Gemeinbedarf_Zeile();
// NULL is named explicitly because in SQL a comparison of NULL with 0 is not true, and rows
// without the flag would drop out.
const QString kSonderflaeche_OGAA =
    QStringLiteral("AND ((U.BES_FL_LF_WEGEN_FLAG IS NULL) or (U.BES_FL_LF_WEGEN_FLAG = 0))");
// The limit is exclusive: a plot of exactly 2500 m² is not counted, one of 2501 m² is.
const QString kFlaeche_OGAA = QStringLiteral("AND (U.GRUNDSTUECKSFLAECHE_BEREINIGT >2500)");

// The ü appears in both cases after UPPER so that the rows match whether or not the database
// converts umlauts. The last line carries no OR, so this list can stand only at the end of a
// bracket, as it does in kAckerGruen_OGAA.
const QStringList kGruenland_OGAA = {
    QStringLiteral("     (U.UEBERW_NUTZUNGSART like 'grün%') OR"),
    QStringLiteral("     (UPPER(U.UEBERW_NUTZUNGSART) like 'GRüN%') OR"),
    QStringLiteral("     (UPPER(U.UEBERW_NUTZUNGSART) like 'GRÜN%') OR"),
    QStringLiteral("     (U.UEBERW_NUTZUNGSART like 'Grünland') OR"),
    QStringLiteral("     (UPPER(U.UEBERW_NUTZUNGSART) like 'GRüNLAND') OR"),
    QStringLiteral("     (UPPER(U.UEBERW_NUTZUNGSART) like 'GRÜNLAND')"),
};

// AND binds more tightly than OR. Without the brackets, a row matching one of the later
// alternatives would be counted even if it failed the period or the other conditions before it.
QStringList Klammer_OGAA(const QStringList &bedingungen)
{
    return QStringList {QStringLiteral("AND (")} + bedingungen + QStringList {QStringLiteral("    )")};
}

const QStringList kAckerGruen_OGAA =
    Klammer_OGAA(QStringList {QStringLiteral("     (UPPER(U.UEBERW_NUTZUNGSART) like 'ACKER%') OR"),
                              QStringLiteral("     (UPPER(U.UEBERW_NUTZUNGSART) like 'ACKERLAND') OR")}
                 + kGruenland_OGAA);
// Not reused for the combined list above, because its last line ends the alternatives without an
// OR.
const QStringList kAcker_OGAA = Klammer_OGAA({QStringLiteral("     (UPPER(U.UEBERW_NUTZUNGSART) like 'ACKER%') OR"),
                                              QStringLiteral("     (UPPER(U.UEBERW_NUTZUNGSART) like 'ACKERLAND')")});
const QStringList kGruen_OGAA = Klammer_OGAA(kGruenland_OGAA);
const QStringList kWald_OGAA = Klammer_OGAA({QStringLiteral("     (UPPER(U.UEBERW_NUTZUNGSART) like '%WALD%') OR"),
                                             QStringLiteral("     (UPPER(U.UEBERW_NUTZUNGSART) like 'WALD')")});
// The flag value 1 keeps this group apart from the blocks that use kSonderflaeche_OGAA, which
// accept NULL or 0, so no sale lands in both. Rows whose UEBERW_NUTZUNGSART is NULL are left out
// too: a negated LIKE on NULL is unknown, not true.
const QStringList kSonderLuF_OGAA = {
    QStringLiteral("AND U.BES_FL_LF_WEGEN_FLAG=1"),
    kGemeinbedarf_OGAA,
    QStringLiteral("AND NOT (UPPER(U.UEBERW_NUTZUNGSART) like '%ABBAU%')"),
    QStringLiteral("AND NOT (UPPER(U.UEBERW_NUTZUNGSART) like '%BODENSCHÄTZE%')"),
    QStringLiteral("AND NOT (UPPER(U.UEBERW_NUTZUNGSART) like '%BODENSCHäTZE%')"),
    QStringLiteral("AND NOT (U.UEBERW_NUTZUNGSART like '%bodenschätze%')"),
    QStringLiteral("AND NOT (U.UEBERW_NUTZUNGSART like 'Bodenschätze%')"),
};

QString Stufen_OGAA(const QList<int> &stufen)
{
    // Splits object type 3 over two blocks, stages 1 to 4 from "@B26@" on and 5 to 7 from "@B30@"
    // on. The two lists share no stage, which the remainder "@B51@" relies on.
    return QStringLiteral("AND (U.WBAUL_ENTWICKLUNGSSTUFE IN (") + TDM_Statistiken::Zahlenliste(stufen)
           + QStringLiteral("))");
}

QString Bauweise_OGAA(const QList<int> &typen)
{
    return TDM_Statistiken::Bauweise_Zeile(typen);
}

// Where a block's query comes from.
enum class Quelle_OGAA { Mit_Boden, Ohne_Boden, LuF_Mittel_OGAA, Art_Vertragstyp3 };
// What a block does with the remainder of the built-up plots (D), or with
// that of the sales of building land, developing land and agricultural land
// (B): its total and the rows that are parts of it.
enum class Rest_OGAA { Nichts, Setzen, Abziehen, Gesamt_B, Teil_B };

// One turnover block: its query, the lines appended, and its placeholders
// from the first number on, one per value letter (a count, h hectares,
// m millions, p price per m², e empty).
struct Umsatzblock_OGAA {
    Quelle_OGAA quelle;
    QList<int> arten;
    QStringList zeilen;
    QString tabelle; // joined in place of the single table line
    char buchstabe;
    int erster;
    // The letter l in the LuF_Mittel_OGAA blocks is not evaluated; their branch in Paare writes
    // its one value directly. The letter e takes up a number and leaves it blank.
    const char *werte;
    Rest_OGAA rest = Rest_OGAA::Nichts;
};

const QList<Umsatzblock_OGAA> &Bloecke_OGAA()
{
    using Q = Quelle_OGAA;
    const QString gb = kGemeinbedarf_OGAA, sf = kSonderflaeche_OGAA, fl = kFlaeche_OGAA;
    // The combined field and grassland block is marked Teil_B, but not the separate ones from 6
    // and 11: they are subsets of it, and marking them would subtract their sales twice. The block
    // with letter D and number 0 writes nothing; it loads the total of the built-up plots and must
    // stay ahead of the blocks marked Abziehen. What is left of it goes to D14 to D16, directly
    // after the last block's D13.
    static const QList<Umsatzblock_OGAA> t = {
        {Q::Mit_Boden, {4}, QStringList {gb, sf, fl} + kAckerGruen_OGAA, {}, 'B', 1, "ahme", Rest_OGAA::Teil_B},
        {Q::LuF_Mittel_OGAA, {}, QStringList {gb, sf} + kAckerGruen_OGAA, {}, 'B', 5, "l"},
        {Q::Mit_Boden, {4}, QStringList {gb, sf, fl} + kAcker_OGAA, {}, 'B', 6, "ahme"},
        {Q::LuF_Mittel_OGAA, {}, QStringList {gb, sf} + kAcker_OGAA, {}, 'B', 10, "l"},
        {Q::Mit_Boden, {4}, QStringList {gb, sf, fl} + kGruen_OGAA, {}, 'B', 11, "ahme"},
        {Q::LuF_Mittel_OGAA, {}, QStringList {gb, sf} + kGruen_OGAA, {}, 'B', 15, "l"},
        {Q::Mit_Boden, {4}, QStringList {gb, sf} + kWald_OGAA, {}, 'B', 16, "ahme", Rest_OGAA::Teil_B},
        {Q::LuF_Mittel_OGAA, {}, QStringList {gb, sf} + kWald_OGAA, {}, 'B', 20, "l"},
        {Q::Mit_Boden, {4}, kSonderLuF_OGAA, {}, 'B', 21, "ahmep", Rest_OGAA::Teil_B},
        {Q::Mit_Boden, {3}, {Stufen_OGAA({1, 2, 3, 4})}, {}, 'B', 26, "ahmp", Rest_OGAA::Teil_B},
        {Q::Mit_Boden, {3}, {Stufen_OGAA({5, 6, 7})}, {}, 'B', 30, "ahmp", Rest_OGAA::Teil_B},
        {Q::Mit_Boden, {1}, {gb, Bauweise_OGAA({2, 3, 4, 5, 6, 18})}, {}, 'B', 34, "ahme", Rest_OGAA::Teil_B},
        {Q::Mit_Boden, {1}, {gb, Bauweise_OGAA({7, 8, 16, 19, 20})}, {}, 'B', 38, "ahme", Rest_OGAA::Teil_B},
        {Q::Mit_Boden, {1}, {gb, Bauweise_OGAA({14, 11})}, {}, 'B', 42, "ahme", Rest_OGAA::Teil_B},
        {Q::Mit_Boden, {1}, {gb, Bauweise_OGAA({10, 12, 13})}, {}, 'B', 46, "ahme", Rest_OGAA::Teil_B},
        {Q::Ohne_Boden, {1, 3, 4}, {}, {}, 'B', 50, "a", Rest_OGAA::Gesamt_B},
        {Q::Art_Vertragstyp3,
         {7, 11},
         {QStringLiteral("AND U.ID_VERTRAGSDATEN=V.ID"), Bauweise_OGAA({2, 3, 4, 5, 6, 7, 18})},
         QStringLiteral("UNBEBAURLAND U"),
         'C',
         1,
         "ahe"},
        {Q::Ohne_Boden, {2}, {}, {}, 'D', 0, "", Rest_OGAA::Setzen},
        {Q::Mit_Boden, {2}, {Bauweise_OGAA({2, 3, 4, 5, 6, 18})}, {}, 'D', 1, "ahm", Rest_OGAA::Abziehen},
        {Q::Mit_Boden, {2}, {Bauweise_OGAA({7, 8, 16, 9, 19, 20})}, {}, 'D', 4, "ahme", Rest_OGAA::Abziehen},
        {Q::Mit_Boden, {2}, {Bauweise_OGAA({11, 14})}, {}, 'D', 8, "ahm", Rest_OGAA::Abziehen},
        {Q::Mit_Boden, {2}, {Bauweise_OGAA({10, 12, 13})}, {}, 'D', 11, "ahm", Rest_OGAA::Abziehen},
        {Q::Mit_Boden, {6}, {QStringLiteral("AND (NOT (U.BAUW_TYP = 17))")}, {}, 'E', 1, "ame"},
        {Q::Ohne_Boden, {5}, {}, {}, 'E', 4, "ame"},
        {Q::Ohne_Boden,
         {5},
         {QStringLiteral("AND T.ID_VERTRAGSDATEN=V.ID"), QStringLiteral("AND T.TEILMARKT=1")},
         QStringLiteral("TEILEIGENTUM T"),
         'E',
         7,
         "ame"},
        {Q::Ohne_Boden,
         {5},
         {QStringLiteral("AND T.ID_VERTRAGSDATEN=V.ID"), QStringLiteral("AND T.TEILMARKT=3")},
         QStringLiteral("TEILEIGENTUM T"),
         'E',
         10,
         "ame"},
        {Q::Ohne_Boden,
         {5},
         {QStringLiteral("AND T.ID_VERTRAGSDATEN=V.ID"), QStringLiteral("AND T.TEILMARKT=2")},
         QStringLiteral("TEILEIGENTUM T"),
         'E',
         13,
         "ame"},
    };
    return t;
}

QString Platzhalter_OGAA(char buchstabe, int nummer)
{
    return QStringLiteral("@%1%2@").arg(QLatin1Char(buchstabe)).arg(nummer);
}

QString Preis_QM_OGAA(const Statistikumsatz &u)
{
    // Divides the total price by the total area, so large plots weigh more than in
    // LuF_Mittel_OGAA. 90,000 euros for 12,000 m² give 7.50; without any area the result is 0.00.
    return Z::Fest(Ist_Null(u.Flaeche) ? 0.0 : double(Runden(2, u.Kaufpreis / u.Flaeche)), 2);
}

// The mean of the cleaned prices per m² of the land-use sales over 2500 m².
QString LuF_Mittel_OGAA(TDM_Statistiken &st, const Bericht_OGAA::Lauf &l, const QString &ort, const QStringList &zeilen)
{
    st.Setze_SQL_OGAA_LuF_Gesamtflaeche(l.Zeitraum, ort, l.Kennung, l.Bedingt);
    data::Query &q = *st.IBQuery_OGAA_LuF_GesFl;
    for (const QString &z : zeilen)
        q.sql() << z;
    // This is the mean of the single prices per m², each sale weighing the same. 10,000 euros for
    // 5,000 m² and 60,000 for 10,000 m² are 2 and 6 per m², so the result is 4.00, where total
    // price over total area would give 4.67.
    double summe = 0;
    int anzahl = 0;
    TDM_Statistiken::Zeilen_Lesen(q, [&](const data::Query &z) {
        const double preis = z.fieldByName(QStringLiteral("KAUFPREIS_BEREINIGT")).asFloat();
        const double flaeche = z.fieldByName(QStringLiteral("GRUNDSTUECKSFLAECHE_BEREINIGT")).asFloat();
        // A skipped row adds to neither the sum nor the count, so it does not pull the mean down.
        if (Ist_Null(preis) || Ist_Null(flaeche)) // no price, or no area to divide by
            return;
        summe += preis / flaeche;
        ++anzahl;
    });
    // Without a usable row the text is 0.00, not blank.
    return Z::Fest(anzahl > 0 ? double(Runden(2, summe / anzahl)) : 0.0, 2);
}

// --- construction-year tables ----------------------------------------------------------------------------

enum class Baujahrklasse { Berichtsjahr, Neu, J1995, J1975, J1950, J1920, J1500, J1500_1949, Ohne };

// Gives the first and last year of a class, both belonging to it. The class Neu ends the year
// before the reporting year, so that this year is not counted twice: for y = 2023 it covers 2010
// to 2022. It needs y of at least 2011 to contain a year. J1500_1949 joins the two oldest classes
// and replaces them in house groups 2 and 3. Ohne is passed on as 0 to 0.
std::pair<int, int> Klassenjahre(Baujahrklasse k, int y)
{
    switch (k) {
    case Baujahrklasse::Berichtsjahr: return {y, y};
    case Baujahrklasse::Neu: return {2010, y - 1};
    case Baujahrklasse::J1995: return {1995, 2009};
    case Baujahrklasse::J1975: return {1975, 1994};
    case Baujahrklasse::J1950: return {1950, 1974};
    case Baujahrklasse::J1920: return {1920, 1949};
    case Baujahrklasse::J1500: return {1500, 1919};
    case Baujahrklasse::J1500_1949: return {1500, 1949};
    case Baujahrklasse::Ohne: return {0, 0};
    }
    return {0, 0};
}

QString Klassenbeschriftung(Baujahrklasse k, int y)
{
    const auto [von, bis] = Klassenjahre(k, y);
    // With y = 2023 the label is "2023" for the reporting year and "2010 - 2022" for Neu. Ohne
    // would read "0 - 0", which is why its table rows carry label number 0.
    return k == Baujahrklasse::Berichtsjahr ? QString::number(y) : QStringLiteral("%1 - %2").arg(von).arg(bis);
}

struct Hausgruppe_OGAA {
    double flVon, flBis;
    QList<int> typen;
};

// A cell group: the house group (0 to 3 for a to d) or the sub-market,
// the class, the label's number (0: none) and the first value's number.
struct Tabellenzellen_OGAA {
    // For houses this is an index into kHausgruppen_OGAA and must lie between 0 and 3, as it is
    // used without a check. For flats it goes to the query as the sub-market.
    int gruppe;
    Baujahrklasse klasse;
    int beschriftung;
    // A house row takes up five consecutive numbers from here, a flat row three. The first house
    // row thus fills G308 to G312, with its label in G305.
    int erster;
};

// The position in this array is the group number used in kHaeuser_OGAA, so new groups belong at
// the end. The first two groups have the same building types and differ only in the area range.
const Hausgruppe_OGAA kHausgruppen_OGAA[] = {
    {0, 350, {5, 6, 18}}, {350, 800, {5, 6, 18}}, {250, 500, {3, 4}}, {150, 300, {2}}};

// The numbers jump, but no two rows overlap, labels included. A new row needs five free numbers in
// sequence, and one more if it has a label; otherwise two cells would claim the same placeholder.
const QList<Tabellenzellen_OGAA> kHaeuser_OGAA = {
    {0, Baujahrklasse::Berichtsjahr, 305, 308}, {0, Baujahrklasse::Neu, 306, 318},
    {0, Baujahrklasse::J1995, 307, 323},        {0, Baujahrklasse::J1975, 0, 328},
    {0, Baujahrklasse::J1950, 0, 333},          {0, Baujahrklasse::J1920, 0, 338},
    {0, Baujahrklasse::J1500, 0, 343},          {0, Baujahrklasse::Ohne, 0, 313},
    {1, Baujahrklasse::Berichtsjahr, 71, 1},    {1, Baujahrklasse::Neu, 363, 364},
    {1, Baujahrklasse::J1995, 72, 6},           {1, Baujahrklasse::J1975, 99, 100},
    {1, Baujahrklasse::J1950, 0, 11},           {1, Baujahrklasse::J1920, 0, 61},
    {1, Baujahrklasse::J1500, 0, 16},           {1, Baujahrklasse::Ohne, 0, 348},
    {2, Baujahrklasse::Berichtsjahr, 73, 21},   {2, Baujahrklasse::Neu, 369, 370},
    {2, Baujahrklasse::J1995, 74, 26},          {2, Baujahrklasse::J1975, 199, 200},
    {2, Baujahrklasse::J1950, 0, 31},           {2, Baujahrklasse::J1500_1949, 0, 36},
    {2, Baujahrklasse::Ohne, 0, 353},           {3, Baujahrklasse::Berichtsjahr, 75, 41},
    {3, Baujahrklasse::Neu, 375, 376},          {3, Baujahrklasse::J1995, 76, 46},
    {3, Baujahrklasse::J1975, 299, 300},        {3, Baujahrklasse::J1950, 0, 51},
    {3, Baujahrklasse::J1500_1949, 0, 56},      {3, Baujahrklasse::Ohne, 0, 358},
};

// These rows use the letter H, so their numbers may repeat those of the houses. Sub-market 1
// appears only with the reporting year, 2 and 3 only with the other classes.
const QList<Tabellenzellen_OGAA> kWohnungen_OGAA = {
    {1, Baujahrklasse::Berichtsjahr, 41, 1}, {3, Baujahrklasse::Neu, 42, 4},   {3, Baujahrklasse::J1995, 0, 10},
    {3, Baujahrklasse::J1975, 0, 13},        {3, Baujahrklasse::J1950, 0, 16}, {3, Baujahrklasse::J1920, 0, 50},
    {3, Baujahrklasse::J1500, 0, 53},        {3, Baujahrklasse::Ohne, 0, 110}, {2, Baujahrklasse::Neu, 43, 19},
    {2, Baujahrklasse::J1995, 0, 25},        {2, Baujahrklasse::J1975, 0, 28}, {2, Baujahrklasse::J1950, 0, 31},
    {2, Baujahrklasse::J1920, 0, 56},        {2, Baujahrklasse::J1500, 0, 59}, {2, Baujahrklasse::Ohne, 0, 22},
};

} // namespace

std::optional<Bericht_OGAA::Lauf> Bericht_OGAA::Pruefen(const Optionen &o, int kennung)
{
    const QString jv = o.Reg_Jahr_Von.trimmed(), jb = o.Reg_Jahr_Bis.trimmed();
    auto melde = [](const QString &text) {
        MessageDlg(text, MessageType::Information, DialogButton::Ok);
        return std::nullopt;
    };
    if (const QString fehler = Statistikbericht::Zeitraumfehler(jv, jb, o.Von, o.Bis); !fehler.isEmpty())
        return melde(fehler);
    Lauf l;
    l.Kennung = kennung;
    l.Bedingt = o.Geeignet_Ja_Bedingt;
    if (!jv.isEmpty()) {
        bool ok1 = false, ok2 = false;
        const int von = jv.toInt(&ok1), bis = jb.toInt(&ok2);
        // Besides being whole numbers, the end year has to fit into 16 bits: 40000 is refused with
        // the same message as a word would be.
        if (!ok1 || !ok2 || bis < -32768 || bis > 32767)
            return melde(QStringLiteral("Bitte geben Sie die Registrierjahre als ganze Zahlen ein."));
        l.Zeitraum.Registrierjahre = true;
        l.Zeitraum.Jahr_Von = von;
        l.Zeitraum.Jahr_Bis = bis;
        // The end of the period sets the reporting year from which the construction-year classes
        // are derived: 2021 to 2023 gives 2023.
        l.Berichtsjahr = bis;
        l.Zeitraumtext = jv + QLatin1Char('-') + jb;
    } else {
        l.Zeitraum.Datum_Von = o.Von;
        l.Zeitraum.Datum_Bis = o.Bis;
        // With dates the reporting year is that of the end date, or 0 if there is none.
        l.Berichtsjahr = o.Bis.isValid() ? o.Bis.year() : 0;
        l.Zeitraumtext = o.Von.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('-')
                         + o.Bis.toString(QStringLiteral("dd.MM.yyyy"));
    }
    return l;
}

Tauschliste Bericht_OGAA::Paare(TDM_Statistiken &st, const Lauf &l, const Optionen &o, const QString &ort)
{
    Tauschliste p;
    // An empty ort stands for the whole area here and in the queries below; the office from the
    // options then takes the place of the town name.
    p << TauschObjekt::Text(QStringLiteral("@A1@"), o.Regierungsbezirk)
      << TauschObjekt::Text(QStringLiteral("@A2@"), o.Gebietsk)
      << TauschObjekt::Text(QStringLiteral("@A3@"), ort.isEmpty() ? o.Geschaeftsst : ort)
      << TauschObjekt::Text(QStringLiteral("@A4@"), l.Zeitraumtext);

    Statistikumsatz rest;
    int restB = 0; // the sales of "@B50@" that no row above it counts
    for (const Umsatzblock_OGAA &b : Bloecke_OGAA()) {
        // The mean has its own query object and a single value, so it bypasses the turnover
        // reading and the remainders below.
        if (b.quelle == Quelle_OGAA::LuF_Mittel_OGAA) {
            p << TauschObjekt::Text(Platzhalter_OGAA(b.buchstabe, b.erster), LuF_Mittel_OGAA(st, l, ort, b.zeilen));
            continue;
        }
        switch (b.quelle) {
        case Quelle_OGAA::Mit_Boden: st.Setze_SQL_OGAA_mit_Boden(l.Zeitraum, ort, l.Kennung, b.arten, l.Bedingt); break;
        case Quelle_OGAA::Ohne_Boden:
            st.Setze_SQL_OGAA_ohne_Boden(l.Zeitraum, ort, l.Kennung, b.arten, l.Bedingt);
            break;
        case Quelle_OGAA::Art_Vertragstyp3:
            st.Setze_SQL_OGAA_Art(l.Zeitraum, ort, l.Kennung, b.arten, 3, l.Bedingt);
            break;
        // Already dealt with by the continue above; listed so that the switch names each source.
        case Quelle_OGAA::LuF_Mittel_OGAA: break;
        }
        data::Query &q = *st.IBQuery_OGAA;
        if (!b.tabelle.isEmpty())
            TDM_Statistiken::Tabelle_Anfuegen(q, b.tabelle);
        for (const QString &z : b.zeilen)
            q.sql() << z;
        // Has to run before the next block, since the three setters above prepare the same query
        // object.
        const Statistikumsatz u = TDM_Statistiken::Lese_Umsatz(q);
        // Setzen overwrites, so the total must come before its parts: 50 built-up plots less 20,
        // 10, 5 and 5 leave 10. For restB the order does not matter, as it is only added to and
        // subtracted from: parts of 3 and 4 make it -7, and a total of 10 brings it to 3.
        if (b.rest == Rest_OGAA::Setzen)
            rest = u;
        else if (b.rest == Rest_OGAA::Abziehen) {
            rest.Anzahl -= u.Anzahl;
            rest.Flaeche -= u.Flaeche;
            rest.Kaufpreis -= u.Kaufpreis;
        } else if (b.rest == Rest_OGAA::Gesamt_B)
            restB += u.Anzahl;
        else if (b.rest == Rest_OGAA::Teil_B)
            restB -= u.Anzahl;
        int n = b.erster;
        // The number advances for each letter, blanks included, which keeps the following values
        // on their placeholders. An empty letter string writes nothing.
        for (const char *w = b.werte; *w; ++w, ++n) {
            QString wert;
            switch (*w) {
            case 'a': wert = Z::Anzahl(u.Anzahl); break;
            case 'h': wert = Z::Hektar(u.Flaeche); break;
            case 'm': wert = Z::Millionen(u.Kaufpreis); break;
            case 'p': wert = Preis_QM_OGAA(u); break;
            default: break;
            }
            p << TauschObjekt::Text(Platzhalter_OGAA(b.buchstabe, n), wert);
        }
    }
    p << TauschObjekt::Text(QStringLiteral("@B51@"), Z::Anzahl(restB));
    p << TauschObjekt::Text(QStringLiteral("@D14@"), QString::number(rest.Anzahl))
      << TauschObjekt::Text(QStringLiteral("@D15@"), Z::Hektar(rest.Flaeche))
      << TauschObjekt::Text(QStringLiteral("@D16@"), Z::Millionen(rest.Kaufpreis));
    // No block computes values for the letter F; its 32 placeholders are replaced with empty text.
    for (int i = 1; i <= 32; ++i)
        p << TauschObjekt::Text(Platzhalter_OGAA('F', i), QString());
    p << Baujahrtabellen(st, l, ort);
    return p;
}

Tauschliste Bericht_OGAA::Baujahrtabellen(TDM_Statistiken &st, const Lauf &l, const QString &ort)
{
    Tauschliste p;
    const int y = l.Berichtsjahr;
    auto setze = [&p](char b, int n, const QString &wert) { p << TauschObjekt::Text(Platzhalter_OGAA(b, n), wert); };
    for (const Tabellenzellen_OGAA &z : kHaeuser_OGAA) {
        const Hausgruppe_OGAA &g = kHausgruppen_OGAA[z.gruppe];
        const auto [von, bis] = Klassenjahre(z.klasse, y);
        // The upper limit comes before the lower one, for the area and the years alike, whereas
        // Berechne_OGAA_6_1 takes the years lower first. Swapped arguments would still compile, as
        // the types are the same.
        st.Setze_SQL_OGAA_6_1(l.Zeitraum, ort, l.Kennung, g.flBis, g.flVon, bis, von, l.Bedingt);
        // The type condition is appended after the setter and before the calculation that reads
        // the query; without it, the groups 0 and 1 would not be limited to their building types.
        st.IBQuery_OGAA_6_1->sql() << TDM_Statistiken::Bauweise_Zeile(g.typen);
        const TDM_Statistiken::Ergebnis_6_1 e = st.Berechne_OGAA_6_1(von, bis);
        if (z.beschriftung)
            setze('G', z.beschriftung, Klassenbeschriftung(z.klasse, y));
        setze('G', z.erster, Z::Anzahl(e.Anzahl));
        setze('G', z.erster + 1, Z::Ganz_Mittel(e.Summe_Flaeche, e.Anzahl));
        setze('G', z.erster + 2, Z::Ganz_Mittel(e.Summe_WF, e.Anzahl));
        // This figure arrives as a finished mean and is only formatted, while the values around it
        // are sums still to be divided by the count.
        setze('G', z.erster + 3, Z::Fest(Ist_Null(e.Mittel_QM_WF) ? 0.0 : e.Mittel_QM_WF, 2));
        setze('G', z.erster + 4, Z::Fest(Z::Mittel2(e.Summe_Preis, e.Anzahl), 2));
    }
    for (const Tabellenzellen_OGAA &z : kWohnungen_OGAA) {
        const auto [von, bis] = Klassenjahre(z.klasse, y);
        // No type line is added for flats: the sub-market passed here does the grouping that the
        // house table does above.
        st.Setze_SQL_OGAA_6_2(l.Zeitraum, ort, l.Kennung, z.gruppe, bis, von, l.Bedingt);
        const TDM_Statistiken::Ergebnis_6_2 e = st.Berechne_OGAA_6_2(von, bis);
        if (z.beschriftung)
            setze('H', z.beschriftung, Klassenbeschriftung(z.klasse, y));
        setze('H', z.erster, Z::Anzahl(e.Anzahl));
        setze('H', z.erster + 1, Z::Fest(Z::Mittel2(e.Summe_WF, e.Anzahl), 2));
        setze('H', z.erster + 2, Z::Fest(Z::Mittel2(e.Summe_Rel_Kaufpreis, e.Anzahl), 2));
    }
    return p;
}

QStringList Bericht_OGAA::Ortsnamen(TDM_Datenbanken &dm)
{
    QStringList orte;
    auto q = dm.Create_IBQuery();
    // The query has neither a period nor a sort order. A town without sales in the chosen period
    // is therefore returned as well, and the order of the town documents is up to the database.
    q->sql() << QStringLiteral("SELECT DISTINCT") << QStringLiteral("V.GR_ORTSNAME")
             << QStringLiteral("FROM VERTRAGSDATEN V");
    q->open();
    for (; !q->eof(); q->next()) {
        const QString ort = q->fieldByName(QStringLiteral("GR_ORTSNAME")).asString();
        // An empty name must not get through, because the caller would take it for the whole area
        // and produce the main document a second time.
        if (!ort.isEmpty())
            orte << ort;
    }
    q->close();
    return orte;
}

QString Bericht_OGAA::Zieldatei_Gemeinde(const QString &dialogpfad, const QString &ort)
{
    const QFileInfo f(QDir::fromNativeSeparators(dialogpfad));
    const QString name = f.fileName();
    // The stem is what stands before the first ".rtf": "ogaa.rtf" and the town Neustadt give
    // "ogaa(Neustadt).rtf". A name without that ending has an empty stem and gives
    // "(Neustadt).rtf". Only the file name is passed through the clean-up, not the folder.
    const qsizetype i = name.indexOf(QStringLiteral(".rtf"));
    const QString stamm = i >= 0 ? name.left(i) : QString();
    const QString datei =
        TTexterzeugung::Dateiname_Bereinigen(stamm + QLatin1Char('(') + ort + QStringLiteral(").rtf"));
    return QDir(f.path()).filePath(datei);
}

int Bericht_OGAA::Vertraege(TDM_Statistiken &st, const Lauf &l)
{
    // The count is the sum of two queries on the same object, so the first has to be read before
    // the second is set up. The second adds object types 1 to 6 with contract type 3: 40 and 2
    // make 42. Both cover the whole area, as the town is empty.
    st.Setze_SQL_OGAA(l.Zeitraum, QString(), false, l.Kennung, {}, l.Bedingt);
    int n = TDM_Statistiken::Lese_Umsatz(*st.IBQuery_OGAA).Anzahl;
    st.Setze_SQL_OGAA_Art(l.Zeitraum, QString(), l.Kennung, {1, 2, 3, 4, 5, 6}, 3, l.Bedingt);
    n += TDM_Statistiken::Lese_Umsatz(*st.IBQuery_OGAA).Anzahl;
    return n;
}

QList<std::pair<QString, QStringList>> Bericht_OGAA::Typbedingungen()
{
    QList<std::pair<QString, QStringList>> t;
    for (const Umsatzblock_OGAA &b : Bloecke_OGAA())
        if (const QStringList z = b.zeilen.filter(QStringLiteral("BAUW_TYP")); !z.isEmpty())
            t.append({QStringLiteral("@%1%2@").arg(QChar::fromLatin1(b.buchstabe)).arg(b.erster), z});
    return t;
}

QStringList Bericht_OGAA::Erzeuge_RTF_Dokument_OGAA(TTexterzeugung &t, TDM_Datenbanken &dm, const Optionen &o,
                                                    const QString &dialogpfad)
{
    QStringList geschrieben;
    // contradictory options are reported once, before any document
    const std::optional<Lauf> l = Pruefen(o, t.Auswahlwert);
    if (!l)
        return geschrieben;
    TDM_Statistiken st(&dm);
    // Checked before templates are provided or documents begun, so an empty period leaves nothing
    // behind.
    if (Vertraege(st, *l) == 0) {
        MessageDlg(officialstats::Nichts_Gezaehlt(QStringLiteral("kein Dokument")), MessageType::Information,
                   DialogButton::Ok);
        return geschrieben;
    }
    // Has to come before the lambda runs, which looks for both templates in this folder.
    Statistikvorlagen_Bereitstellen(t.Pfad_Textvorlagen, {kVorlage_OGAA, kVorlageGemeinde_OGAA});
    const Tauschliste standard = t.Standardpaare();
    auto dokument = [&](const QString &ort) {
        // The standard pairs are split: the first two go ahead of the report's own pairs and the
        // third after them. The list must hold at least three entries, as at() does not allow for
        // missing ones.
        Tauschliste p {standard.at(0), standard.at(1)};
        p << Paare(st, *l, o, ort) << standard.at(2);
        const QString vorlage = ort.isEmpty() ? kVorlage_OGAA : kVorlageGemeinde_OGAA;
        t.Vorlagenname = vorlage;
        t.Vorlagendatei = t.Pfad_Textvorlagen + vorlage;
        // A missing template ends only this document; the run goes on with the next town.
        if (!QFileInfo(t.Vorlagendatei).isFile()) {
            TTexterzeugung::Show_Meldung_Textvorlage_fehlt(vorlage);
            return;
        }
        t.Zieldatei = ort.isEmpty() ? dialogpfad : Zieldatei_Gemeinde(dialogpfad, ort);
        // An empty path means that no document was written, so it does not enter the list.
        const QString pfad = t.Vorlage_Ausfuellen(t.Vorlagendatei, t.Zieldatei, p, false, false);
        if (!pfad.isEmpty())
            geschrieben << pfad;
    };
    // the town documents belong to the run of the main document
    geschrieben = officialstats::Bericht_Schreiben(
        dialogpfad, QStringLiteral("Mitteilung OGAA, ") + officialstats::Berichtszeitraum(l->Zeitraum), [&] {
            // The main document comes first and therefore heads the returned list if it was
            // written.
            dokument(QString());
            for (const QString &ort : Ortsnamen(dm))
                dokument(ort);
            return geschrieben;
        });
    // Without a written document the closing message, which names the folder, would be wrong.
    if (geschrieben.isEmpty())
        return geschrieben;
    QString ordner = QFileInfo(QDir::fromNativeSeparators(dialogpfad)).path();
    // path() returns a folder without a final slash, except for a root folder, which already ends
    // in one.
    if (!ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('/');
    MessageDlg(QStringLiteral("Die Dokumente zur Abgabe der Statistik OGAA wurden erstellt.\rSie finden diese im "
                              "Ordner:")
                   + QDir::toNativeSeparators(ordner),
               MessageType::Information, DialogButton::Ok);
    return geschrieben;
}

} // namespace qz::documents

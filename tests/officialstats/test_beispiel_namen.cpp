// The example collection counted by the names of its lists: each report row
// and delivery column that names a kind of building or of land equals what a
// count by the lists' names finds (the contract joined to the name of its
// type, never to a key), on the example database as made now and on one made
// with the lists of an earlier version and brought up to date; the runs of
// the house price index and of Iris.NRW are written, read back and held
// against the same names contract by contract.

#include "documents/statistikzahlen.h"
#include "documents/tauschobjekt.h"
#include "documents/texteinstellungen.h"
#include "documents/ttexterzeugung.h"
#include "lookup/arbeitsmappe.h"
#include "officialstats/datml/tdatmlnachricht.h"
#include "officialstats/datml/thpiexport.h"
#include "officialstats/iris/irisspalten.h"
#include "officialstats/iris/tirisnrwexport.h"
#include "officialstats/reports/bericht_bbr.h"
#include "officialstats/reports/bericht_gewos.h"
#include "officialstats/reports/bericht_ogaa.h"
#include "officialstats/reports/bericht_staedtetag.h"
#include "officialstats/tdm_statistiken.h"
#include "schema/schemaupdater.h"
#include "tests/officialstats/freie_selektion.h"
#include "tests/officialstats/statistiklauf.h"
#include "tests/support/fruehere_listen.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

namespace {

using qz::documents::Tauschliste;

// The number of contracts has to be large enough for the groups below to be filled, because
// several checks demand a count above zero.
constexpr int kVertraege = 700;

// The names of the types the captions name.
const QStringList kEZFH = {QStringLiteral("Reihenhaus (Einfamilienhaus)"),
                           QStringLiteral("Reihenendhaus (Einfamilienhaus)"),
                           QStringLiteral("Doppelhaushälfte (Einfamilienhaus)"),
                           QStringLiteral("Einfamilienhaus (freistehend)"),
                           QStringLiteral("Zweifamilienhaus"),
                           QStringLiteral("individuelle Bauweise")};
// Together with kReiheDoppel this covers kEZFH except "individuelle Bauweise", which therefore
// appears in neither of the two narrower rows.
const QStringList kFreistehend = {QStringLiteral("Einfamilienhaus (freistehend)"), QStringLiteral("Zweifamilienhaus")};
const QStringList kReiheDoppel = {QStringLiteral("Reihenhaus (Einfamilienhaus)"),
                                  QStringLiteral("Reihenendhaus (Einfamilienhaus)"),
                                  QStringLiteral("Doppelhaushälfte (Einfamilienhaus)")};
const QStringList kMFH = {QStringLiteral("Dreifamilienhaus"), QStringLiteral("Mehrfamilienhaus (Eigentumswohnungen)"),
                          QStringLiteral("Mehrfamilienhaus (Mietwohnungen)"),
                          QStringLiteral("Geschosswohnungsbau (ETW)"),
                          QStringLiteral("Geschosswohnungsbau (Mietwohnungen)")};
// Kept apart from kMFH because the reports differ: @F241@, @B28@ and @D4@ add mixed use to the
// apartment houses, while the rows for land and the BBR's @B13@ leave it out.
const QStringList kMischWohnen = {QStringLiteral("gemischte Nutzung (überw. Wohnen)")};
// Put together from the lists above while the program starts. Objects of one source file are
// initialized in the order of their definition, so this has to stay below kEZFH, kMFH and
// kMischWohnen.
const QStringList kWohnen = kEZFH + kMFH + kMischWohnen + QStringList {QStringLiteral("Wohnbaugrundstück")};
// The order matters: the GEWOS row @B32@ takes only the first entry, "Handel", with mid(0, 1).
const QStringList kBueroHandel = {QStringLiteral("Handel"), QStringLiteral("Büro/Verwaltung")};
const QStringList kGewerbeIndustrie = {QStringLiteral("Gewerbe"), QStringLiteral("Lager"), QStringLiteral("Industrie")};
const QStringList kGewerbe =
    kBueroHandel + kGewerbeIndustrie + QStringList {QStringLiteral("gemischte Nutzung (überw. Gewerbe)")};

// Holds what both tests share. Berichte and Lieferungen let the program compute its figures and
// compare them with SQL counts that know the types only by name, so a list key that changed its
// meaning shows up as a difference.
class Beispielnamen : public qz::test::Statistiklauf
{
protected:
    Beispielnamen()
        : Statistiklauf(kVertraege, QStringLiteral(QZ_SCHLUESSELTABELLEN))
    { }

    int Zahl(const QString &sql) { return scalar(sql).toInt(); }

    // The condition that the contract's land has a type of these names.
    static QString Typ(const QStringList &namen)
    {
        // The condition relies on the alias U for UNBEBAURLAND in the surrounding statement.
        // Quotes in a name are doubled for SQL. Land without a type gives NULL, so neither the
        // condition nor its negation holds for it; callers that want such land must ask for
        // "U.BAUW_TYP IS NULL" themselves. The list must not be empty, as "IN ()" is no valid SQL.
        QStringList t;
        for (const QString &n : namen)
            t << QLatin1Char('\'') + QString(n).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
        return QStringLiteral("(SELECT N.BEZ FROM N_TYP_BAUL_NUTZ N WHERE N.ID = U.BAUW_TYP) IN (%1)")
            .arg(t.join(QStringLiteral(", ")));
    }

    // The name of a contract's type, by register number and year.
    QString Typname(const QString &regNr, const QString &jahr)
    {
        // Both joins are inner ones, so a contract without a type has no row here. The number is
        // compared as trimmed text, the year as a bare number.
        return scalar(QStringLiteral("SELECT N.BEZ FROM VERTRAGSDATEN V JOIN UNBEBAURLAND U ON U.ID_VERTRAGSDATEN = "
                                     "V.ID JOIN N_TYP_BAUL_NUTZ N ON N.ID = U.BAUW_TYP WHERE TRIM(V.REG_NR_STR) = "
                                     "'%1' AND V.REG_JAHR = %2")
                          .arg(regNr, jahr))
            .toString();
    }

    // The text of the table cell of a written document where its template
    // holds the placeholder (the cells of both in the same order).
    static QString Zellenwert(const QString &vorlage, const QString &dokument, const QString &platzhalter)
    {
        // Latin-1 turns each byte into one character, so reading cannot fail on the umlauts of an
        // RTF file. Cutting both files at the same mark makes the n-th piece of the document
        // answer to the n-th piece of the template.
        auto zellen = [](const QString &datei) {
            QFile f(datei);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << datei.toStdString();
            return QString::fromLatin1(f.readAll()).split(QStringLiteral("\\cell"));
        };
        const QStringList v = zellen(vorlage), d = zellen(dokument);
        EXPECT_EQ(v.size(), d.size());
        for (qsizetype i = 0; i < v.size() && i < d.size(); ++i)
            if (v[i].contains(platzhalter)) {
                // Removes the RTF control words, with their number and one following blank, and
                // the braces. From "\pard\intbl\f1 12}" the words \pard, \intbl and "\f1 " go,
                // then the brace, and "12" is left.
                QString t = d[i];
                t.remove(QRegularExpression(QStringLiteral("\\\\[a-z]+-?\\d* ?|[{}]")));
                return t.trimmed();
            }
        // A text that no count can equal, so a placeholder missing from the template fails the
        // comparison instead of passing as empty.
        return QStringLiteral("<keine Zelle>");
    }

    static QString Wert(const Tauschliste &p, const char *platzhalter)
    {
        // The first pair with the placeholder wins. As above, a missing one gives a text that is
        // no number and so differs from a count of zero.
        for (const qz::documents::TauschObjekt &o : p)
            if (o.Platzhalter == QLatin1String(platzhalter))
                return o.Wert;
        return QStringLiteral("<fehlt>");
    }

    // Each report's rows of a kind of building against the count of the
    // contracts whose types have the names the row names.
    void Berichte();
    // The house price index and Iris.NRW written and read back.
    void Lieferungen();
};

// The order of the steps matters. The Städtetag and GEWOS figures are checked in memory and noted
// in "erwartet", then looked up in the written letters. BBR and OGAA come after that loop, because
// their rows have no letter here and would otherwise be searched for in the wrong template.
void Beispielnamen::Berichte()
{
    TDM_Statistiken st(dm.get());
    const Tauschliste standard {qz::documents::TauschObjekt::Text("", ""),
                                qz::documents::TauschObjekt::Text("@NAME_GAA@", "GAA"),
                                qz::documents::TauschObjekt::Text("@SEITE_NR@", "1")};
    // One row of a report: its placeholder, the value of VERTRAGSDATEN.ART it counts (1 for land,
    // 2 for built-on plots in these rows) and the names of the types it takes in.
    struct Zeile {
        const char *platzhalter;
        int art;
        QStringList namen;
    };
    QMap<QString, QString> erwartet; // "report placeholder" -> the count by names
    // Counts each row by names under the report's own condition "grund", which uses the alias V,
    // and compares the result with the report's pair. The sum is returned so that the caller can
    // demand more than zero: on an empty selection all rows would agree at 0 and prove nothing.
    auto pruefen = [this, &erwartet](const char *bericht, const Tauschliste &p, const QString &grund,
                                     std::initializer_list<Zeile> zeilen) {
        int gezaehlt = 0;
        for (const Zeile &z : zeilen) {
            // The arg() belongs to the middle literal alone and fills in the kind of contract; the
            // condition and the names are joined on untouched, even if they held a percent sign.
            const int n = Zahl(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN V JOIN UNBEBAURLAND U ON "
                                              "U.ID_VERTRAGSDATEN = V.ID WHERE ")
                               + grund + QStringLiteral(" AND V.ART = %1 AND ").arg(z.art) + Typ(z.namen));
            gezaehlt += n;
            erwartet.insert(QLatin1String(bericht) + QLatin1Char(' ') + QLatin1String(z.platzhalter),
                            qz::documents::Statistikzahlen::Anzahl(n));
            // The expected number passes through the same formatting as the report's figures, so
            // only the count itself can differ.
            EXPECT_EQ(Wert(p, z.platzhalter), qz::documents::Statistikzahlen::Anzahl(n))
                << bericht << " " << z.platzhalter;
        }
        return gezaehlt;
    };

    // the Städtetag of 2024: purchases, suitable or with reservations
    qz::documents::Bericht_Staedtetag::Kriterien d;
    // This report goes by the date of the contract, and both end days count, as BETWEEN does.
    // GEWOS and OGAA go by the register year instead, so a contract may belong to different years
    // in the two kinds of report.
    d.Von = QDate(2024, 1, 1);
    d.Bis = QDate(2024, 12, 31);
    EXPECT_GT(
        pruefen("Städtetag", qz::documents::Bericht_Staedtetag::Paare(st, d, -1, {}, standard),
                QStringLiteral("V.VERTRAGSDATUM BETWEEN '2024-01-01' AND '2024-12-31' AND V.VERTRAGSTYP = 1 AND "
                               "V.GEEIGNET IN (1, 3)"),
                {{"@F211@", 1, kEZFH}, {"@F221@", 1, kMFH}, {"@F231@", 2, kEZFH}, {"@F241@", 2, kMFH + kMischWohnen}}),
        0);

    // GEWOS of 2024: purchases and contracts without a price, building land
    // without public-need sales
    qz::documents::Bericht_GEWOS::Kriterien g;
    g.Geschaeftsjahr = g.Reg_Jahr_Von = g.Reg_Jahr_Bis = QStringLiteral("2024");
    const auto gl = qz::documents::Bericht_GEWOS::Pruefen(g);
    // The checked result is dereferenced in the next line, so the function has to stop here if the
    // criteria were refused.
    ASSERT_TRUE(gl);
    const Tauschliste gewos = qz::documents::Bericht_GEWOS::Paare(st, g, *gl, -1, {}, {});
    const QString gewosGrund = QStringLiteral("V.REG_JAHR = 2024 AND V.VERTRAGSTYP IN (1, 3) AND V.GEEIGNET IN (1, 3)");
    EXPECT_GT(
        pruefen(
            "GEWOS", gewos, gewosGrund,
            {{"@B24@", 2, kEZFH},
             {"@B26@", 2, kReiheDoppel},
             {"@B28@", 2, kMFH + kMischWohnen},
             {"@B30@", 2, {QStringLiteral("Büro/Verwaltung"), QStringLiteral("gemischte Nutzung (überw. Gewerbe)")}},
             {"@B32@", 2, kBueroHandel.mid(0, 1) + kGewerbeIndustrie}}),
        0);
    // The row for land also leaves out sales for public need; a missing flag counts as 0. Its sum
    // is not tested, so this row may be empty.
    pruefen("GEWOS", gewos, gewosGrund + QStringLiteral(" AND COALESCE(V.GEMEINBEDARF_FLAG, 0) = 0"),
            {{"@B4@", 1, kGewerbe}});
    // its building land for housing: every type but trade and the other
    // non-residential ones, and land without a type
    EXPECT_EQ(Wert(gewos, "@B1@"),
              qz::documents::Statistikzahlen::Anzahl(
                  Zahl(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN V JOIN UNBEBAURLAND U ON "
                                      "U.ID_VERTRAGSDATEN = V.ID WHERE ")
                       + gewosGrund
                       + QStringLiteral(" AND COALESCE(V.GEMEINBEDARF_FLAG, 0) = 0 AND V.ART = 1 AND (U.BAUW_TYP IS "
                                        "NULL OR ")
                       + Typ(kWohnen + QStringList {QStringLiteral("keine Angabe")}) + QLatin1Char(')'))));

    // the letters written from their templates and read back: each table
    // cell of a row holds the count by names
    qz::documents::TTexterzeugung t;
    t.Vorbereiten(qz::documents::Texteinstellungen {});
    t.Pfad_Textvorlagen = QStringLiteral(QZ_VORLAGEN) + QLatin1Char('/');
    d.Name = QStringLiteral("Berg");
    d.Telefon = QStringLiteral("0211 4711");
    d.Telefax = QStringLiteral("0211 4712");
    d.EMail = QStringLiteral("gaa@weilingen.de");
    d.Einwohnerzahl = QStringLiteral("52000");
    const QString dstDatei = qz::documents::Bericht_Staedtetag::Erzeuge_RTF_Dokument_Staedtetag(
        t, *dm, d, statistik.filePath(QStringLiteral("Mitteilung Staedtetag.rtf")));
    // An empty path means that no letter was written. The texts of the dialogs shown are added to
    // the failure message, as they can tell the reason.
    ASSERT_FALSE(dstDatei.isEmpty()) << dialogs.texts().join('\n').toStdString();
    const QString gewosDatei = qz::documents::Bericht_GEWOS::Erzeuge_RTF_Dokument_GEWOS(
        t, *dm, g, statistik.filePath(QStringLiteral("Mitteilung GEWOS.rtf")));
    ASSERT_FALSE(gewosDatei.isEmpty()) << dialogs.texts().join('\n').toStdString();
    for (auto it = erwartet.cbegin(); it != erwartet.cend(); ++it) {
        // The key is cut at its first blank: "GEWOS @B24@" gives the report "GEWOS" and the
        // placeholder "@B24@". Whatever is not GEWOS is looked up in the Städtetag letter, which
        // holds as long as only these two reports have been entered.
        const QString bericht = it.key().section(u' ', 0, 0), platzhalter = it.key().section(u' ', 1);
        EXPECT_EQ(Zellenwert(QStringLiteral(QZ_VORLAGEN)
                                 + (bericht == QLatin1String("GEWOS") ? QStringLiteral("/Mitteilung_GEWOS.rtf")
                                                                      : QStringLiteral("/Mitteilung_DST.rtf")),
                             bericht == QLatin1String("GEWOS") ? gewosDatei : dstDatei, platzhalter),
                  it.value())
            << it.key().toStdString();
    }

    // BBR of 2024: purchases suitable for evaluation, without public need
    qz::documents::Bericht_BBR::Kriterien b;
    b.Berichtsjahr = QStringLiteral("2024");
    const Tauschliste bbr = qz::documents::Bericht_BBR::Paare(st, b, 2024, -1, standard, standard);
    // The rows overlap: a terraced house on land counts in @A4@ and again in @A16@. The sum is
    // therefore no number of contracts and serves only to show that something was counted.
    EXPECT_GT(pruefen("BBR", bbr,
                      QStringLiteral("V.VERTRAGSDATUM BETWEEN '2024-01-01' AND '2024-12-31' AND V.VERTRAGSTYP = 1 AND "
                                     "V.GEEIGNET = 1 AND COALESCE(V.GEMEINBEDARF_FLAG, 0) = 0"),
                      {{"@A4@", 1, kEZFH},
                       {"@A10@", 1, kMFH},
                       {"@A16@", 1, kWohnen},
                       {"@A22@", 1, kGewerbe},
                       {"@B4@", 2, kFreistehend},
                       {"@B10@", 2, kReiheDoppel},
                       {"@B13@", 2, kMFH},
                       {"@B16@", 2, kWohnen},
                       {"@B19@", 2, kGewerbe}}),
              0);

    // the upper committee of 2024
    qz::documents::Bericht_OGAA::Optionen o;
    o.Reg_Jahr_Von = o.Reg_Jahr_Bis = QStringLiteral("2024");
    // Has its counterpart in "GEEIGNET IN (1, 3)" of the condition below; the two must be changed
    // together.
    o.Geeignet_Ja_Bedingt = true;
    const auto ol = qz::documents::Bericht_OGAA::Pruefen(o, -1);
    ASSERT_TRUE(ol);
    const Tauschliste ogaa = qz::documents::Bericht_OGAA::Paare(st, *ol, o, QString());
    const QString ogaaGrund = QStringLiteral("V.REG_JAHR = 2024 AND V.VERTRAGSTYP = 1 AND V.GEEIGNET IN (1, 3)");
    EXPECT_GT(
        pruefen("OGAA", ogaa, ogaaGrund + QStringLiteral(" AND COALESCE(V.GEMEINBEDARF_FLAG, 0) = 0"),
                {{"@B34@", 1, kEZFH}, {"@B38@", 1, kMFH}, {"@B42@", 1, kBueroHandel}, {"@B46@", 1, kGewerbeIndustrie}}),
        0);
    // The rows for built-on plots keep the sales for public need, unlike the rows for land above.
    // The two groups are tested apart, so that one cannot hide that the other is empty.
    EXPECT_GT(pruefen("OGAA", ogaa, ogaaGrund,
                      {{"@D1@", 2, kEZFH},
                       {"@D4@", 2, kMFH + kMischWohnen},
                       {"@D8@", 2, kBueroHandel},
                       {"@D11@", 2, kGewerbeIndustrie}}),
              0);
}

// Both exports run on the same example contracts and write into temporary folders. The files are
// read back, and the register number in each record leads to the contract and the name of its
// type, which decides what the coded fields must hold.
void Beispielnamen::Lieferungen()
{
    // the house price index of the second half of 2024: one- and two-family
    // houses with weekend houses, each record's kind and type by its name
    THPIExport hpi(modul, dm->Dienste().Datenbank, window.settings);
    int sekunde = 0;
    // Each reading of the clock is one second later than the last, so no two share a time. The
    // seconds start at 0 and are not carried over, so at most 60 readings give a valid time.
    hpi.Uhr = [&] { return QDateTime(QDate(2025, 1, 20), QTime(9, 30, sekunde++)); };
    THPIExport::Eingaben e;
    e.Jahr = QStringLiteral("2024");
    // The fourth quarter stands for the whole second half-year here: the count at the end takes
    // contracts from 1 July to 31 December.
    e.Quartal = 4;
    e.Satzart = 0;
    e.Berichtseinheit = QStringLiteral("0512345");
    const THPIExport::Ergebnis r = hpi.Ausfuehren(e);
    ASSERT_FALSE(r.Dateien.isEmpty()) << hpi.Protokoll.join('\n').toStdString();
    int saetze = 0;
    // Names missing here, such as "Zweifamilienhaus" or the weekend houses, give an empty text,
    // and so does a field missing from the record. For these types the comparison thus demands
    // that the field is absent or empty.
    const QMap<QString, QString> art = {{QStringLiteral("Einfamilienhaus (freistehend)"), QStringLiteral("1")},
                                        {QStringLiteral("Reihenhaus (Einfamilienhaus)"), QStringLiteral("2")},
                                        {QStringLiteral("Reihenendhaus (Einfamilienhaus)"), QStringLiteral("2")},
                                        {QStringLiteral("Doppelhaushälfte (Einfamilienhaus)"), QStringLiteral("3")}};
    for (const QString &datei : r.Dateien) {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QDomDocument d;
        // The second argument turns on namespace processing, without which the search by namespace
        // below would find no record.
        ASSERT_TRUE(d.setContent(&f, true));
        const QDomNodeList s = d.elementsByTagNameNS(TDatMLNachricht::Namensraum, QStringLiteral("satz"));
        for (int i = 0; i < s.size(); ++i, ++saetze) {
            QMap<QString, QString> felder;
            for (QDomElement mm = s.at(i).firstChildElement(QStringLiteral("mm")); !mm.isNull();
                 mm = mm.nextSiblingElement(QStringLiteral("mm")))
                felder.insert(mm.attribute(QStringLiteral("name")),
                              mm.firstChildElement(QStringLiteral("wert")).text());
            const QString kennung = felder.value(QStringLiteral("Kennummer_Kauffall"));
            // The year stands after the last underscore, and all before it is the register number,
            // even if that has underscores of its own: "7_1_2024" gives "7_1" and "2024".
            const QString name = Typname(kennung.section(u'_', 0, -2), kennung.section(u'_', -1));
            EXPECT_TRUE(kEZFH.contains(name) || name.startsWith(QStringLiteral("Wochenend"))) << name.toStdString();
            EXPECT_EQ(felder.value(QStringLiteral("Gebaeudeart")), art.value(name)) << name.toStdString();
            EXPECT_EQ(felder.value(QStringLiteral("Gebaeudetyp")),
                      name == QLatin1String("Zweifamilienhaus") ? QStringLiteral("2") : QStringLiteral("1"))
                << name.toStdString();
        }
    }
    // Without any record the checks in the loop would never have run.
    EXPECT_GT(saetze, 0);
    // The check in the other direction: equal numbers show that no contract is left out or
    // delivered twice. The parentheses around the two alternatives, type or description of the
    // main building, keep the OR from bypassing the conditions on date, kind and price.
    EXPECT_EQ(saetze, Zahl(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN V JOIN GEBAEUDE G ON G.ID_VERTRAGSDATEN "
                                          "= V.ID AND G.HAUPTGEBAEUDE = 1 JOIN UNBEBAURLAND U ON U.ID_VERTRAGSDATEN = "
                                          "V.ID WHERE V.VERTRAGSDATUM BETWEEN '2024-07-01' AND '2024-12-31' AND V.ART "
                                          "= 2 AND V.VERTRAGSTYP = 1 AND U.KAUFPREIS_BEREINIGT > 0 AND (")
                           + Typ(kEZFH + QStringList {QStringLiteral("Wochenend-, Ferienhausgrundstück")})
                           + QStringLiteral(" OR G.BEZEICHNUNG IN ('Einfamilienhaus', 'Zweifamilienhaus', "
                                            "'Wochenendhaus'))")));

    // Iris.NRW of the contracts registered in 2024: the single-family sheet
    // takes the houses its message names and leaves out every other type
    qz::test::Freie_Selektion suche(dm->Dienste().Suchliste);
    // The statement selects by year alone, with no condition on kind or type, so the export itself
    // has to turn away what does not belong on the sheet.
    suche.sql = {QStringLiteral("SELECT DISTINCT VERTRAGSDATEN.ID"), QStringLiteral("FROM VERTRAGSDATEN"),
                 QStringLiteral("WHERE VERTRAGSDATEN.REG_JAHR = 2024"),
                 QStringLiteral("ORDER BY VERTRAGSDATEN.REG_JAHR,VERTRAGSDATEN.REG_NR")};
    TIrisNRWExport iris(dm->Dienste().Datenbank, suche, window.settings);
    TIrisNRWExport::Eingaben ie;
    ie.ETW = false;
    ie.Gemeindekennzeichen = QStringLiteral("05111000");
    ie.Gemeinde = QStringLiteral("Weilingen");
    ie.Gutachterausschusskennziffer = QStringLiteral("123");
    ie.Bezeichnung = QStringLiteral("Gutachterausschuss");
    ie.Bezugssystem = QStringLiteral("ETRS89");
    ie.Datei = statistik.filePath(QStringLiteral("namen_efh.xlsx"));
    ie.Word_Version = 16;
    ASSERT_TRUE(iris.Ausfuehren(ie)) << iris.Protokoll.join('\n').toStdString();
    // Narrower than kEZFH: "individuelle Bauweise" is missing, so such houses count among the
    // refused contracts below.
    const QString haeuser =
        Typ({QStringLiteral("Reihenhaus (Einfamilienhaus)"), QStringLiteral("Reihenendhaus (Einfamilienhaus)"),
             QStringLiteral("Doppelhaushälfte (Einfamilienhaus)"), QStringLiteral("Einfamilienhaus (freistehend)"),
             QStringLiteral("Zweifamilienhaus")});
    // Ends in "AND " and is complete only with a condition on the type. It serves twice, once for
    // the refused contracts and once for the accepted ones, so both counts start from the same
    // set: built-on plots with a main building that has NHK_2000 rows, and a SACHWERT row.
    const QString gewaehlt = QStringLiteral(
        "SELECT COUNT(*) FROM VERTRAGSDATEN V JOIN UNBEBAURLAND U ON U.ID_VERTRAGSDATEN = V.ID JOIN GEBAEUDE G ON "
        "G.ID_VERTRAGSDATEN = V.ID AND G.HAUPTGEBAEUDE = 1 WHERE V.REG_JAHR = 2024 AND V.ART = 2 AND EXISTS (SELECT 1 "
        "FROM NHK_2000 N WHERE N.ID_GEBAEUDE = G.ID) AND EXISTS (SELECT 1 FROM SACHWERT S WHERE S.ID_VERTRAGSDATEN = "
        "V.ID) AND ");
    // NOT alone would lose the contracts without a type, since the comparison with NULL is neither
    // true nor false. Each contract counted here must have left one message in the log.
    const int andere = Zahl(gewaehlt + QStringLiteral("(U.BAUW_TYP IS NULL OR NOT ") + haeuser + QLatin1Char(')'));
    EXPECT_GT(andere, 0);
    EXPECT_EQ(int(iris.Protokoll.filter(QStringLiteral("Es können nur Verträge mit Bauweise Typ")).size()), andere);
    const QList<QVariantList> blatt =
        qz::lookup::Arbeitsmappe_Blatt(ie.Datei, qz::lookup::Arbeitsmappe_Blaetter(ie.Datei).value(0));
    // The first row holds the captions, so at least one house must follow it.
    ASSERT_GT(blatt.size(), 1);
    const QVariantList kopf = blatt.first();
    // The columns are found by their captions, not by fixed positions. A missing caption gives -1,
    // which the assertions below catch before the index is used.
    const int nr = int(kopf.indexOf(QStringLiteral("Registriernummer")));
    const int gebaeudeart = int(kopf.indexOf(QStringLiteral("Gebäudeart")));
    const int ergaenzend = int(kopf.indexOf(QStringLiteral("Ergänzende Gebäudeart")));
    ASSERT_GE(nr, 0);
    ASSERT_GE(gebaeudeart, 0);
    ASSERT_GE(ergaenzend, 0);
    // These numbers are not those of the price index above: there both kinds of terraced house
    // share "2", here the end house has 5 and the other 4.
    const QMap<QString, int> kinds = {{QStringLiteral("Einfamilienhaus (freistehend)"), 1},
                                      {QStringLiteral("Doppelhaushälfte (Einfamilienhaus)"), 2},
                                      {QStringLiteral("Reihenhaus (Einfamilienhaus)"), 4},
                                      {QStringLiteral("Reihenendhaus (Einfamilienhaus)"), 5}};
    for (int z = 1; z < blatt.size(); ++z) {
        // Here the year comes first and without a separator: "20240012" is number "0012" of 2024.
        const QString reg = blatt[z].value(nr).toString();
        const QString name = Typname(reg.mid(4), reg.left(4));
        EXPECT_TRUE(kinds.contains(name) || name == QLatin1String("Zweifamilienhaus")) << name.toStdString();
        // Compares two truth values, so it works both ways: a two-family house must have 17, and
        // no other house may have it.
        EXPECT_EQ(blatt[z].value(gebaeudeart).toInt() == 17, name == QLatin1String("Zweifamilienhaus"))
            << name.toStdString();
        if (kinds.contains(name))
            EXPECT_EQ(blatt[z].value(ergaenzend).toInt(), kinds.value(name)) << name.toStdString();
    }
    // Only an upper limit, less one for the caption row: the sheet may hold fewer houses than the
    // names would allow, but not more.
    EXPECT_LE(int(blatt.size()) - 1, Zahl(gewaehlt + haeuser));
}

} // namespace

TEST_F(Beispielnamen, BerichteUndLieferungenZaehlenNachDenNamen)
{
    // An ASSERT that fails inside Berichte leaves only that function, so Lieferungen still runs
    // and reports its own differences.
    Berichte();
    Lieferungen();
}

// An example database made with the lists an earlier version delivered,
// brought up to date: the same counts by name hold.
TEST_F(Beispielnamen, FruehererBestandNachDerAktualisierung)
{
    {
        // The block gives the update a connection object of its own, which is gone before the
        // counting starts. The workplace "dm" exists already, as the fixture's constructor made
        // it.
        qz::fb::Database db;
        db.setDatabaseName(path());
        db.open();
        qz::test::Fruehere_Listen_Herstellen(db, true);
        // Makes sure that the earlier list is really in place: it has the plain name
        // "Einfamilienhaus", which none of the name lists above contains. Otherwise the update
        // would have nothing to convert and the test would only repeat the first one.
        ASSERT_EQ(Zahl(QStringLiteral("SELECT COUNT(*) FROM N_TYP_BAUL_NUTZ WHERE BEZ = 'Einfamilienhaus'")), 1);
        const QStringList protokoll = qz::schema::SchemaUpdater(db, qz::schema::DatabaseKind::Main).apply();
        EXPECT_TRUE(protokoll.contains(QStringLiteral("Liste N_TYP_BAUL_NUTZ umgestellt")))
            << protokoll.join('\n').toStdString();
    }
    // The same expectations as for a new database, with no allowance for the conversion: contracts
    // must still lead to the right names after the list was changed.
    Berichte();
    Lieferungen();
}

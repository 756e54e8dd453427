// The reports to the upper committee and to the statistics bodies on an
// example collection: their figures against counts and sums written
// directly in SQL, and the documents per place name.
#include "core/calcrout.h"
#include "documents/statistikzahlen.h"
#include "documents/ttexterzeugung.h"
#include "officialstats/reports/bericht_bbr.h"
#include "officialstats/reports/bericht_gewos.h"
#include "officialstats/reports/bericht_ogaa.h"
#include "officialstats/reports/bericht_staedtetag.h"
#include "officialstats/tdm_statistiken.h"
#include "tests/support/tabellenstand.h"
#include "tests/support/vertragsdatenbank.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

using namespace qz;
using namespace qz::documents;
using namespace qz::test;
namespace Z = Statistikzahlen;

namespace {

// A pair that is missing gives a marker text instead of an empty one. Several checks expect an
// empty value, and they would pass by mistake if a missing placeholder also read as empty. With a
// placeholder present twice, the first one counts.
QString Wert(const Tauschliste &p, const QString &platzhalter)
{
    for (const TauschObjekt &o : p)
        if (o.Platzhalter == platzhalter)
            return o.Wert;
    return QStringLiteral("<fehlt %1>").arg(platzhalter);
}

TEST(OGAAZieldatei, BleibtImOrdnerUndBereinigtDenOrt)
{
    // Characters that separate folders or are barred from Windows file names each become one
    // underscore, while dots stay. "../../etc/passwd" therefore turns into ".._.._etc_passwd",
    // which holds no separator and remains a plain name in the chosen folder. In "A:B*C?"<>|\D"
    // the six characters between C and D give six underscores. A doubled ending, as in a.rtf.rtf,
    // is cut at its first .rtf.
    const struct {
        const char *dialog, *ort, *erwartet;
    } faelle[] = {
        {"/ablage/Mitteilung OGAA.rtf", "Weilingen", "/ablage/Mitteilung OGAA(Weilingen).rtf"},
        {"/ablage/Mitteilung OGAA.rtf", "Berg/Tal", "/ablage/Mitteilung OGAA(Berg_Tal).rtf"},
        {"/ablage/Mitteilung OGAA.rtf", "../../etc/passwd", "/ablage/Mitteilung OGAA(.._.._etc_passwd).rtf"},
        {"/ablage/Mitteilung OGAA.rtf", "A:B*C?\"<>|\\D", "/ablage/Mitteilung OGAA(A_B_C______D).rtf"},
        {"/ablage/bericht", "Ort", "/ablage/(Ort).rtf"},
        {"/ablage/a.rtf.rtf", "Ort", "/ablage/a(Ort).rtf"},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(Bericht_OGAA::Zieldatei_Gemeinde(QString::fromUtf8(f.dialog), QString::fromUtf8(f.ort)),
                  QString::fromUtf8(f.erwartet))
            << f.ort;
}

TEST(Statistikzahlen, DeutscheTexte)
{
    // The checks further down format their expected values with these same functions, so an error
    // in the format would cancel out there. The format itself is pinned here with literal texts:
    // point for thousands, comma for decimals.
    EXPECT_EQ(Z::Fest(12345.678, 2), "12.345,68");
    EXPECT_EQ(Z::Fest(-12.4, 0), "-12");
    EXPECT_EQ(Z::Anzahl(1234), "1.234");
    EXPECT_EQ(Z::Hektar(0), "0,00");
    // 2345678 / 1,000,000 is 2.345678, shown with two places as 2,35.
    EXPECT_EQ(Z::Millionen(2345678), "2,35");
    // A mean over no items is empty, not zero and not a division by zero. 2001 / 2 is 1000.5 and
    // rounds up to 1.001.
    EXPECT_EQ(Z::Ganz_Mittel(10, 0), "");
    EXPECT_EQ(Z::Ganz_Mittel(2001, 2), "1.001");
}

TEST(Staedtetag, VergleichszeitraumEinJahrFrueher)
{
    EXPECT_EQ(Bericht_Staedtetag::Vergleichstag(QDate(2024, 3, 1)), QDate(2023, 3, 1));
    EXPECT_EQ(Bericht_Staedtetag::Vergleichstag(QDate(2024, 6, 30)), QDate(2023, 6, 30));
    // 29 February has no counterpart in 2023, so the day falls back to the 28th instead of moving
    // into March.
    EXPECT_EQ(Bericht_Staedtetag::Vergleichstag(QDate(2024, 2, 29)), QDate(2023, 2, 28));
}

// An example collection with the fields the reports select on filled in
// by rule: building uses, land uses, special areas, public-need sales,
// development stages, NHK 2000 years and a place name with "/".
class StatistikberichteTest : public VertragsDatenbankTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test counts on a
        // collection that was not copied.
        ASSERT_TRUE(test::Beispielvertraege_Kopieren(path(), 700, false));
        // The remainders spread the values so that conditions meet in many combinations. Contract
        // 20 gets Ackerland (20 mod 4 = 0) and the special-area flag (20 mod 5 = 0); contract 21
        // gets Grünland without the flag. Building uses run from 1 to 21, so higher numbers in the
        // lists below match nothing. In NHK_2000, building 22 has no row (divisible by 11),
        // building 14 a row without a year (divisible by 7) and building 15 a row with its own
        // year.
        exec(QStringList {
            QStringLiteral("UPDATE UNBEBAURLAND SET BAUW_TYP = MOD(ID_VERTRAGSDATEN, 21) + 1"),
            QStringLiteral("UPDATE UNBEBAURLAND SET UEBERW_NUTZUNGSART = CASE MOD(ID_VERTRAGSDATEN, 4) WHEN 0 THEN "
                           "'Ackerland' WHEN 1 THEN 'Grünland' WHEN 2 THEN 'Wald' ELSE 'Bodenschätze' END, "
                           "BES_FL_LF_WEGEN_FLAG = CASE WHEN MOD(ID_VERTRAGSDATEN, 5) = 0 THEN 1 ELSE 0 END"),
            QStringLiteral("UPDATE UNBEBAURLAND SET WBAUL_ENTWICKLUNGSSTUFE = MOD(ID_VERTRAGSDATEN, 7) + 1"),
            QStringLiteral("UPDATE VERTRAGSDATEN SET GEMEINBEDARF_FLAG = 1 WHERE MOD(ID, 13) = 0"),
            QStringLiteral("UPDATE VERTRAGSDATEN SET GR_ORTSNAME = 'Berg/Tal' WHERE GR_ORTSNAME = 'Haselbach'"),
            // the reports read the construction year of NHK 2000: the
            // example's records give way to a pattern with gaps of its own
            QStringLiteral("DELETE FROM NHK_2000"),
            QStringLiteral("INSERT INTO NHK_2000 (ID, ID_GEBAEUDE, BAUJAHR) SELECT G.ID, G.ID, CASE WHEN "
                           "MOD(G.ID, 7) = 0 THEN NULL ELSE G.BAUJAHR END FROM GEBAEUDE G WHERE G.HAUPTGEBAEUDE = 1 "
                           "AND MOD(G.ID, 11) <> 0"),
        });
        dm = arbeitsplatz();
        // The statistics object is given a bare pointer to the workstation, so the workstation has
        // to exist first.
        st = std::make_unique<TDM_Statistiken>(dm.get());
    }
    void TearDown() override
    {
        // Released in the reverse order of SetUp, since st was built on the pointer held by dm.
        st.reset();
        dm.reset();
    }

    int zahl(const QString &sql) { return scalar(sql).toInt(); }
    double summe(const QString &sql) { return scalar(sql).toDouble(); }

    // Declared before st, so that destruction of the members also takes st first.
    std::unique_ptr<TDM_Datenbanken> dm;
    std::unique_ptr<TDM_Statistiken> st;
};

// The conditions of the turnover checks in plain SQL.
const QString kVonLand = QStringLiteral(" FROM VERTRAGSDATEN V JOIN UNBEBAURLAND U ON U.ID_VERTRAGSDATEN = V.ID ");
// Begins with WHERE and uses the alias V, so a query puts its tables in front under that alias and
// adds further conditions with AND. The inner join in kVonLand drops contracts without a land
// record; checks that must count those use a LEFT JOIN or VERTRAGSDATEN alone.
const QString kOgaaGrund = QStringLiteral(" WHERE V.REG_JAHR BETWEEN 2012 AND 2025 AND V.VERTRAGSTYP = 1 AND "
                                          "V.GEEIGNET IN (1, 3) ");

TEST_F(StatistikberichteTest, OGAAZahlenWieDirektGezaehlt)
{
    Bericht_OGAA::Optionen o;
    o.Reg_Jahr_Von = QStringLiteral("2012");
    o.Reg_Jahr_Bis = QStringLiteral("2025");
    // With this switch conditionally suitable contracts count too, which is why the plain SQL has
    // GEEIGNET IN (1, 3). The tests that leave it unset compare with GEEIGNET = 1.
    o.Geeignet_Ja_Bedingt = true;
    o.Regierungsbezirk = QStringLiteral("Nord");
    // A committee number of -1 sets no restriction; the committee test further down covers 0 and
    // 1.
    const auto lauf = Bericht_OGAA::Pruefen(o, -1);
    ASSERT_TRUE(lauf);
    // Over several years the report year is the last one, while the period text names both ends.
    EXPECT_EQ(lauf->Berichtsjahr, 2025);
    EXPECT_EQ(lauf->Zeitraumtext, "2012-2025");
    // An empty place name gives the figures for all places together.
    const Tauschliste p = Bericht_OGAA::Paare(*st, *lauf, o, QString());

    // Farmland and grassland above 2500 m². A missing flag counts as not set, hence the COALESCE:
    // without it a NULL would make the comparison unknown and drop the contract.
    const QString acker = kVonLand + kOgaaGrund
                          + QStringLiteral("AND V.ART = 4 AND COALESCE(V.GEMEINBEDARF_FLAG, 0) = 0 AND "
                                           "COALESCE(U.BES_FL_LF_WEGEN_FLAG, 0) = 0 AND "
                                           "U.GRUNDSTUECKSFLAECHE_BEREINIGT > 2500 AND U.UEBERW_NUTZUNGSART IN "
                                           "('Ackerland', 'Grünland')");
    const int b1 = zahl(QStringLiteral("SELECT COUNT(*)") + acker);
    // An empty selection would prove nothing, since zero equals zero, and it would turn the sums
    // and the mean below into NULL.
    EXPECT_GT(b1, 0);
    EXPECT_EQ(Wert(p, "@B1@"), Z::Anzahl(b1));
    EXPECT_EQ(Wert(p, "@B2@"), Z::Hektar(summe(QStringLiteral("SELECT SUM(V.GR_GESAMTFLAECHE)") + acker)));
    EXPECT_EQ(Wert(p, "@B3@"), Z::Millionen(summe(QStringLiteral("SELECT SUM(V.KAUFPREIS)") + acker)));
    EXPECT_EQ(Wert(p, "@B4@"), "");
    // The mean is taken over the price per m² of each sale, not as total price over total area.
    // Sales of 10,000 for 5,000 m² and 30,000 for 3,000 m² give (2 + 10) / 2 = 6, whereas the
    // totals would give 5. Sales without an adjusted price are left out so that they do not pull
    // the mean down.
    const double mittel = summe(QStringLiteral("SELECT AVG(U.KAUFPREIS_BEREINIGT / U.GRUNDSTUECKSFLAECHE_BEREINIGT)")
                                + acker + QStringLiteral(" AND U.KAUFPREIS_BEREINIGT <> 0"));
    EXPECT_EQ(Wert(p, "@B5@"), Z::Fest(mittel, 2));

    // Forest has the same exclusions as farmland but no minimum area.
    const QString wald = kVonLand + kOgaaGrund
                         + QStringLiteral("AND V.ART = 4 AND COALESCE(V.GEMEINBEDARF_FLAG, 0) = 0 AND "
                                          "COALESCE(U.BES_FL_LF_WEGEN_FLAG, 0) = 0 AND U.UEBERW_NUTZUNGSART = 'Wald'");
    EXPECT_EQ(Wert(p, "@B16@"), Z::Anzahl(zahl(QStringLiteral("SELECT COUNT(*)") + wald)));
    // The flagged special areas, which the two selections above leave out. They are counted across
    // the land uses except for mineral deposits.
    const QString sonder = kVonLand + kOgaaGrund
                           + QStringLiteral("AND V.ART = 4 AND COALESCE(V.GEMEINBEDARF_FLAG, 0) = 0 AND "
                                            "U.BES_FL_LF_WEGEN_FLAG = 1 AND U.UEBERW_NUTZUNGSART <> 'Bodenschätze'");
    EXPECT_EQ(Wert(p, "@B21@"), Z::Anzahl(zahl(QStringLiteral("SELECT COUNT(*)") + sonder)));
    // The stages in the example run from 1 to 7, so the limit of 4 separates contracts on both
    // sides.
    EXPECT_EQ(Wert(p, "@B26@"), Z::Anzahl(zahl(QStringLiteral("SELECT COUNT(*)") + kVonLand + kOgaaGrund
                                               + QStringLiteral("AND V.ART = 3 AND U.WBAUL_ENTWICKLUNGSSTUFE <= 4"))));
    const QString efh = kVonLand + kOgaaGrund
                        + QStringLiteral("AND V.ART = 1 AND COALESCE(V.GEMEINBEDARF_FLAG, 0) = 0 AND U.BAUW_TYP IN "
                                         "(2, 3, 4, 5, 6, 18)");
    const int b34 = zahl(QStringLiteral("SELECT COUNT(*)") + efh);
    EXPECT_GT(b34, 0);
    EXPECT_EQ(Wert(p, "@B34@"), Z::Anzahl(b34));
    // Counted on the contracts alone, without the land table, so a contract without a land record
    // is included.
    EXPECT_EQ(Wert(p, "@B50@"), Z::Anzahl(zahl(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN V") + kOgaaGrund
                                               + QStringLiteral("AND V.ART IN (1, 3, 4)"))));
    // the remainder of the built-up plots outside the four building groups
    const QString rest =
        QStringLiteral(" FROM VERTRAGSDATEN V LEFT JOIN UNBEBAURLAND U ON U.ID_VERTRAGSDATEN = V.ID") + kOgaaGrund
        + QStringLiteral("AND V.ART = 2 AND (U.BAUW_TYP IS NULL OR U.BAUW_TYP NOT IN (2, 3, 4, 5, 6, 18, 7, 8, 16, 9, "
                         "19, 20, 11, 14, 10, 12, 13))");
    // The land record is joined with LEFT JOIN and its NULL case named on its own: NOT IN is
    // unknown for NULL, and contracts without a building use would otherwise vanish from the
    // remainder. This figure is shown without a point for thousands, unlike those made with
    // Anzahl.
    EXPECT_EQ(Wert(p, "@D14@"), QString::number(zahl(QStringLiteral("SELECT COUNT(*)") + rest)));
    // The remainder may be empty, and COALESCE makes the sum 0 instead of NULL.
    EXPECT_EQ(Wert(p, "@D16@"), Z::Millionen(summe(QStringLiteral("SELECT COALESCE(SUM(V.KAUFPREIS), 0)") + rest)));
    // Market 1 of the part-ownership record stands for first sales; the condominium table below
    // takes market 3 for resales.
    const QString erstverkauf = QStringLiteral(" FROM VERTRAGSDATEN V JOIN TEILEIGENTUM T ON T.ID_VERTRAGSDATEN = V.ID")
                                + kOgaaGrund + QStringLiteral("AND V.ART = 5 AND T.TEILMARKT = 1");
    EXPECT_EQ(Wert(p, "@E7@"), Z::Anzahl(zahl(QStringLiteral("SELECT COUNT(*)") + erstverkauf)));

    // the construction-year table of built-up plots, group b (350 to 800 m², uses 5, 6, 18)
    auto gruppe_b = [&](const QString &jahr) {
        // The joins can repeat a contract, for instance with more than one main building, so
        // distinct contracts are counted. Buildings without an NHK 2000 row fall out through the
        // inner join, while those whose row lacks a year stay and are picked up by the IS NULL
        // check.
        return zahl(QStringLiteral("SELECT COUNT(DISTINCT V.ID)") + kVonLand
                    + QStringLiteral("JOIN SACHWERT S ON S.ID_VERTRAGSDATEN = V.ID JOIN GEBAEUDE G ON "
                                     "G.ID_VERTRAGSDATEN = V.ID AND G.HAUPTGEBAEUDE = 1 JOIN NHK_2000 N ON "
                                     "N.ID_GEBAEUDE = G.ID")
                    + kOgaaGrund
                    + QStringLiteral("AND V.ART = 2 AND G.FLAECHE_MEH_P > 0 AND S.FLAECHE_MEH_P <> 0 AND "
                                     "V.GR_GESAMTFLAECHE BETWEEN 350 AND 800 AND U.BAUW_TYP IN (5, 6, 18) AND ")
                    + jahr);
    };
    // The year bands as they appear in the table headings for report year 2025: the year itself,
    // then 2010 to 2024, then 1995 to 2009.
    EXPECT_EQ(Wert(p, "@G72@"), "1995 - 2009");
    EXPECT_EQ(Wert(p, "@G363@"), "2010 - 2024");
    EXPECT_EQ(Wert(p, "@G71@"), "2025");
    EXPECT_EQ(Wert(p, "@G6@"), Z::Anzahl(gruppe_b(QStringLiteral("N.BAUJAHR BETWEEN 1995 AND 2009"))));
    EXPECT_EQ(Wert(p, "@G100@"), Z::Anzahl(gruppe_b(QStringLiteral("N.BAUJAHR BETWEEN 1975 AND 1994"))));
    // Contracts with no construction year have a row of their own and are not mixed into a band.
    EXPECT_EQ(Wert(p, "@G348@"), Z::Anzahl(gruppe_b(QStringLiteral("N.BAUJAHR IS NULL"))));
    // Shows that group b has dated buildings at all; otherwise the comparisons above could all be
    // zero against zero.
    EXPECT_GT(gruppe_b(QStringLiteral("N.BAUJAHR IS NOT NULL")), 0);

    // the condominium table, resales built 1975 to 1994
    const int h13 = zahl(
        QStringLiteral("SELECT COUNT(DISTINCT V.ID) FROM VERTRAGSDATEN V JOIN UNBEBAURLAND U ON U.ID_VERTRAGSDATEN = "
                       "V.ID JOIN TEILEIGENTUM T ON T.ID_VERTRAGSDATEN = V.ID JOIN SACHWERT S ON S.ID_VERTRAGSDATEN = "
                       "V.ID JOIN GEBAEUDE G ON G.ID_VERTRAGSDATEN = V.ID AND G.HAUPTGEBAEUDE = 1 JOIN NHK_2000 N ON "
                       "N.ID_GEBAEUDE = G.ID")
        + kOgaaGrund
        + QStringLiteral("AND V.ART = 5 AND T.TEILMARKT = 3 AND G.FLAECHE_MEH_P BETWEEN 60 AND 100 AND T.ANZAHL_WTE "
                         "BETWEEN 4 AND 16 AND N.BAUJAHR BETWEEN 1975 AND 1994"));
    // The limits are part of the range, as BETWEEN includes both ends: 60 to 100 m² of living
    // space, 4 to 16 units in the building.
    EXPECT_EQ(Wert(p, "@H13@"), Z::Anzahl(h13));

    // a place of its own: only its contracts
    const Tauschliste ort = Bericht_OGAA::Paare(*st, *lauf, o, QStringLiteral("Berg/Tal"));
    // In the document the place keeps its slash; the name is altered for the file name alone.
    EXPECT_EQ(Wert(ort, "@A3@"), "Berg/Tal");
    EXPECT_EQ(Wert(ort, "@B50@"), Z::Anzahl(zahl(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN V") + kOgaaGrund
                                                 + QStringLiteral("AND V.ART IN (1, 3, 4) AND V.GR_ORTSNAME = "
                                                                  "'Berg/Tal'"))));
    // A valid run over the whole collection and over one place shows no message.
    EXPECT_EQ(dialogs.messages.size(), 0);
}

TEST_F(StatistikberichteTest, OGAAPrueftDieOptionen)
{
    // Dates left as {} are invalid QDate values and stand for fields that were not filled in.
    struct Fall {
        const char *von, *bis;
        QDate dvon, dbis;
        const char *meldung;
    };
    // Four ways to be refused: one end of the year range, one end of the date range, both kinds of
    // range at once, and a year that is not a number. Each has its own text.
    const Fall faelle[] = {
        {"2020", "", {}, {}, "Bei einer Suche nach Reg.-Nr. müssen beide Felder gefüllt sein."},
        {"", "", QDate(2020, 1, 1), {}, "Bei einer Suche über Vertragsdatum müssen beide Felder gefüllt sein."},
        {"2020", "2021", QDate(2020, 1, 1), QDate(2020, 12, 31),
         "Sie können entweder über die Reg.-Nr. suchen oder über das Vertragsdatum."},
        {"2020", "zwei", {}, {}, "Bitte geben Sie die Registrierjahre als ganze Zahlen ein."},
    };
    for (const Fall &f : faelle) {
        Bericht_OGAA::Optionen o;
        o.Reg_Jahr_Von = QString::fromUtf8(f.von);
        o.Reg_Jahr_Bis = QString::fromUtf8(f.bis);
        o.Von = f.dvon;
        o.Bis = f.dbis;
        // Cleared for each case, so that the count of one below belongs to this case and not to an
        // earlier one.
        dialogs.messages.clear();
        EXPECT_FALSE(Bericht_OGAA::Pruefen(o, -1));
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages.first().text, QString::fromUtf8(f.meldung));
    }
    // a contract-date run over one year counts that year's contracts
    Bericht_OGAA::Optionen o;
    o.Von = QDate(2020, 1, 1);
    o.Bis = QDate(2020, 12, 31);
    const auto lauf = Bericht_OGAA::Pruefen(o, -1);
    ASSERT_TRUE(lauf);
    // With a date range the report year comes from the dates, and the period text shows them in
    // full.
    EXPECT_EQ(lauf->Berichtsjahr, 2020);
    EXPECT_EQ(lauf->Zeitraumtext, "01.01.2020-31.12.2020");
    const Tauschliste p = Bericht_OGAA::Paare(*st, *lauf, o, QString());
    // The conditionally suitable contracts are not asked for here, so the plain count takes
    // GEEIGNET = 1.
    EXPECT_EQ(Wert(p, "@B50@"),
              Z::Anzahl(zahl(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN V WHERE V.VERTRAGSDATUM BETWEEN "
                                            "'2020-01-01' AND '2020-12-31' AND V.VERTRAGSTYP = 1 AND V.GEEIGNET = 1 "
                                            "AND V.ART IN (1, 3, 4)"))));
}

TEST_F(StatistikberichteTest, OGAADokumenteJeGemeinde)
{
    QTemporaryDir ordner;
    TTexterzeugung t;
    t.Vorbereiten(Texteinstellungen {});
    // Set after Vorbereiten, so this value is the one in force. Neither this folder nor the target
    // folder is created by the test.
    t.Pfad_Textvorlagen = ordner.filePath(QStringLiteral("vorlagen")) + QLatin1Char('/');
    const QString ablage = ordner.filePath(QStringLiteral("ablage"));
    Bericht_OGAA::Optionen o;
    o.Reg_Jahr_Von = QStringLiteral("2024");
    o.Reg_Jahr_Bis = QStringLiteral("2025");
    // The given path is the document for all places together; the documents per place are named
    // after it.
    const QStringList dateien =
        Bericht_OGAA::Erzeuge_RTF_Dokument_OGAA(t, *dm, o, ablage + QStringLiteral("/Mitteilung OGAA.rtf"));

    // One document for the whole plus one per place name. The places are counted over all
    // contracts and not just those of 2024 and 2025, so a place without a sale in those years is
    // expected to have its document as well.
    EXPECT_EQ(dateien.size(), 1 + zahl(QStringLiteral("SELECT COUNT(DISTINCT GR_ORTSNAME) FROM VERTRAGSDATEN")));
    QStringList namen;
    for (const QString &d : dateien) {
        // The folder is compared for each file, because a slash taken over from "Berg/Tal" would
        // move the file into a subfolder.
        EXPECT_EQ(QFileInfo(d).absolutePath(), QFileInfo(ablage).absoluteFilePath()) << d.toStdString();
        EXPECT_TRUE(QFileInfo::exists(d)) << d.toStdString();
        namen << QFileInfo(d).fileName();
    }
    // The document for all places comes first in the list, under the name chosen in the dialog.
    EXPECT_EQ(namen.first(), "Mitteilung OGAA.rtf");
    EXPECT_TRUE(namen.contains("Mitteilung OGAA(Berg_Tal).rtf")) << namen.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(namen.contains("Mitteilung OGAA(Weilingen).rtf"));
    // Umlauts are kept in file names; just the characters that a file name cannot hold are
    // replaced.
    EXPECT_TRUE(namen.contains("Mitteilung OGAA(Steinbrück).rtf"));
    // the place's document names the place and holds no placeholder any more
    QFile f(ablage + QStringLiteral("/Mitteilung OGAA(Berg_Tal).rtf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhalt = f.readAll();
    EXPECT_TRUE(inhalt.contains("Gemeinde: Berg/Tal"));
    EXPECT_FALSE(inhalt.contains("@B1@"));
    EXPECT_FALSE(inhalt.contains("@G308@"));
    // A single closing message for the whole run, however many places there are.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(
        dialogs.messages.first().text.startsWith("Die Dokumente zur Abgabe der Statistik OGAA wurden erstellt."));
}

TEST_F(StatistikberichteTest, GEWOSZahlenWieDirektGezaehlt)
{
    Bericht_GEWOS::Kriterien k;
    k.Geschaeftsjahr = QStringLiteral("2025");
    k.Reg_Jahr_Von = QStringLiteral("2012");
    k.Reg_Jahr_Bis = QStringLiteral("2025");
    // The braces of the second remark would open and close a group in RTF if they went in
    // unescaped; the check on @C1@ covers that.
    k.Bemerkungen = {QStringLiteral("erste Zeile"), QStringLiteral("{zweite}")};
    const auto l = Bericht_GEWOS::Pruefen(k);
    ASSERT_TRUE(l);
    const Tauschliste p = Bericht_GEWOS::Paare(*st, k, *l, -1, {}, {});
    // The selection and standard pairs are handed over as empty lists, so what is counted are the
    // report's own pairs.
    ASSERT_EQ(p.size(), 54); // without the three selection and three standard pairs
    // This report also takes contract type 3, which the figures for the upper committee leave out.
    const QString grund = QStringLiteral(" WHERE V.REG_JAHR BETWEEN 2012 AND 2025 AND V.VERTRAGSTYP IN (1, 3) AND "
                                         "V.GEEIGNET IN (1, 3) ");
    // The total is written without a point for thousands, while the counts below go through
    // Anzahl.
    EXPECT_EQ(Wert(p, "@A2@"), QString::number(zahl(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN V") + grund)));
    EXPECT_EQ(Wert(p, "@A1@"), "2025");
    // LEFT JOIN again, so that plots without a land record still count in the total @B10@ and,
    // through IS NULL, in @B1@.
    const QString ubbl = QStringLiteral(" FROM VERTRAGSDATEN V LEFT JOIN UNBEBAURLAND U ON U.ID_VERTRAGSDATEN = V.ID")
                         + grund + QStringLiteral("AND V.ART = 1 AND COALESCE(V.GEMEINBEDARF_FLAG, 0) = 0 ");
    EXPECT_EQ(Wert(p, "@B1@"),
              Z::Anzahl(zahl(QStringLiteral("SELECT COUNT(*)") + ubbl
                             + QStringLiteral("AND (U.BAUW_TYP IS NULL OR U.BAUW_TYP NOT IN (10, 11, 12, 13, 14, 15, "
                                              "17, 24, 27, 28, 29))"))));
    // Of these uses the example holds just 17, as the rule in SetUp ends at 21.
    const QString sonst = QStringLiteral("AND U.BAUW_TYP IN (17, 24, 27, 28, 29)");
    EXPECT_EQ(Wert(p, "@B7@"), Z::Anzahl(zahl(QStringLiteral("SELECT COUNT(*)") + ubbl + sonst)));
    // Turnover is shown in whole thousands: 1,234,567 becomes 1.235.
    EXPECT_EQ(Wert(p, "@B9@"),
              Z::Fest(summe(QStringLiteral("SELECT COALESCE(SUM(V.KAUFPREIS), 0)") + ubbl + sonst) / 1000, 0));
    EXPECT_EQ(Wert(p, "@B10@"), Z::Anzahl(zahl(QStringLiteral("SELECT COUNT(*)") + ubbl)));
    // The contracts of type 3 alone, without regard to the object type.
    EXPECT_EQ(Wert(p, "@B22@"), Z::Anzahl(zahl(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN V WHERE V.REG_JAHR "
                                                              "BETWEEN 2012 AND 2025 AND V.VERTRAGSTYP = 3 AND "
                                                              "V.GEEIGNET IN (1, 3)"))));
    const QString wohnungen = QStringLiteral(" FROM VERTRAGSDATEN V JOIN TEILEIGENTUM T ON T.ID_VERTRAGSDATEN = V.ID")
                              + grund + QStringLiteral("AND V.ART = 5 ");
    EXPECT_EQ(Wert(p, "@B42@"),
              Z::Anzahl(zahl(QStringLiteral("SELECT COUNT(*)") + wohnungen + QStringLiteral("AND T.TEILMARKT = 1"))));
    // EXISTS instead of a join: a contract with several matching rows in SACHWERT would otherwise
    // enter the mean several times and weigh more than the others.
    const QString wte = wohnungen
                        + QStringLiteral("AND EXISTS (SELECT 1 FROM SACHWERT S WHERE S.ID_VERTRAGSDATEN = "
                                         "V.ID AND S.FLAECHE_MEH_P >= 2)");
    const double rel = summe(QStringLiteral("SELECT AVG(T.REL_KAUFPREIS)") + wte);
    EXPECT_EQ(Wert(p, "@B48@"), Z::Fest(rel, 2));
    // The remarks become one text with \par between the lines.
    EXPECT_EQ(Wert(p, "@C1@"), "erste Zeile\\par \\{zweite\\}");

    // with a postcode only that postcode's sales count
    k.PLZ = QStringLiteral("34567");
    const auto lp = Bericht_GEWOS::Pruefen(k);
    ASSERT_TRUE(lp);
    const Tauschliste pp = Bericht_GEWOS::Paare(*st, k, *lp, -1, {}, {});
    // The postcode narrows the total by the postcode of the plot and is compared as text.
    EXPECT_EQ(Wert(pp, "@A2@"), QString::number(zahl(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN V") + grund
                                                     + QStringLiteral("AND V.GR_POSTLEITZAHL = '34567'"))));
    // A postcode containing a letter is refused before any figures are worked out.
    k.PLZ = QStringLiteral("345x");
    EXPECT_FALSE(Bericht_GEWOS::Pruefen(k));
}

TEST_F(StatistikberichteTest, GEWOSOhneVerkaeufe)
{
    // The example has no sale in 1990, so each figure shows its form for an empty selection.
    Bericht_GEWOS::Kriterien k;
    k.Von = QDate(1990, 1, 1);
    k.Bis = QDate(1990, 12, 31);
    const auto l = Bericht_GEWOS::Pruefen(k);
    ASSERT_TRUE(l);
    const Tauschliste p = Bericht_GEWOS::Paare(*st, k, *l, -1, {}, {});
    EXPECT_EQ(Wert(p, "@B1@"), "0");
    EXPECT_EQ(Wert(p, "@B2@"), "0,00");
    EXPECT_EQ(Wert(p, "@B3@"), "0");
    // A mean without sales stays empty, whereas counts and sums above show zero in their usual
    // number of places.
    EXPECT_EQ(Wert(p, "@B48@"), "");
    EXPECT_EQ(Wert(p, "@B49@"), "");
}

TEST_F(StatistikberichteTest, BBRZahlenWieDirektGezaehlt)
{
    Bericht_BBR::Kriterien k;
    k.Berichtsjahr = QStringLiteral("2020");
    // The year is passed as a number beside the criteria. The two lists are the selection pairs
    // and the standard pairs, three of each, and they come back as part of the result.
    const Tauschliste p = Bericht_BBR::Paare(
        *st, k, 2020, -1,
        {TauschObjekt::Text("@SEL_DATUM@", "heute"), TauschObjekt::Text("@SEL_NAME@", "Meier"),
         TauschObjekt::Text("@SEL_AZ@", "")},
        {TauschObjekt::Text("", ""), TauschObjekt::Text("@NAME_GAA@", "GAA"), TauschObjekt::Text("@SEITE_NR@", "1")});
    // The positions matter: further down the selection pairs are cut out of this list at 69 to 71
    // and the standard pairs at 0, 1 and 72. A pair added to the report shifts them.
    ASSERT_EQ(p.size(), 73);
    EXPECT_EQ(p.at(2).Platzhalter, "@B_JAHR@");
    EXPECT_EQ(p.at(6).Platzhalter, "@F7@");
    EXPECT_EQ(p.at(6).Wert, "##");
    EXPECT_EQ(p.at(72).Platzhalter, "@SEITE_NR@");
    // Stricter than the other reports: fully suitable contracts alone, and no sales for public
    // need in any of the figures.
    const QString grund =
        QStringLiteral(" WHERE V.VERTRAGSDATUM BETWEEN '2020-01-01' AND '2020-12-31' AND "
                       "V.VERTRAGSTYP = 1 AND V.GEEIGNET = 1 AND COALESCE(V.GEMEINBEDARF_FLAG, 0) = 0 ");
    const QString efh = kVonLand + grund + QStringLiteral("AND V.ART = 1 AND U.BAUW_TYP IN (2, 3, 4, 5, 6, 18)");
    EXPECT_EQ(Wert(p, "@A4@"), Z::Anzahl(zahl(QStringLiteral("SELECT COUNT(*)") + efh)));
    // Millions with one place here, hectares with two below; the division happens before rounding,
    // so the sum itself is not rounded first.
    EXPECT_EQ(Wert(p, "@A5@"), Z::Fest(summe(QStringLiteral("SELECT COALESCE(SUM(V.KAUFPREIS), 0)") + efh) / 1e6, 1));
    EXPECT_EQ(Wert(p, "@A6@"),
              Z::Fest(summe(QStringLiteral("SELECT COALESCE(SUM(V.GR_GESAMTFLAECHE), 0)") + efh) / 1e4, 2));
    EXPECT_EQ(
        Wert(p, "@B16@"),
        Z::Anzahl(zahl(QStringLiteral("SELECT COUNT(*)") + kVonLand + grund
                       + QStringLiteral("AND V.ART = 2 AND U.BAUW_TYP IN (2, 3, 4, 5, 6, 7, 9, 20, 16, 25, 18)"))));
    // All condominium contracts count, even without a part-ownership record; the mean below needs
    // that record and an area.
    const int c4 =
        zahl(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN V") + grund + QStringLiteral("AND V.ART = 5"));
    EXPECT_GT(c4, 0);
    EXPECT_EQ(Wert(p, "@C4@"), Z::Anzahl(c4));
    // A relative price of zero means no usable value here and is kept out of the mean.
    const QString wte = QStringLiteral(" FROM VERTRAGSDATEN V JOIN TEILEIGENTUM T ON T.ID_VERTRAGSDATEN = V.ID JOIN "
                                       "SACHWERT S ON S.ID_VERTRAGSDATEN = V.ID")
                        + grund + QStringLiteral("AND V.ART = 5 AND S.FLAECHE_MEH_P > 2 AND T.REL_KAUFPREIS <> 0");
    EXPECT_EQ(Wert(p, "@C6@"), Z::Fest(summe(QStringLiteral("SELECT AVG(T.REL_KAUFPREIS)") + wte), 0));
    EXPECT_EQ(Wert(p, "@C9@"), Z::Fest(summe(QStringLiteral("SELECT AVG(T.REL_KAUFPREIS)") + wte
                                             + QStringLiteral(" AND T.TEILMARKT = 1")),
                                       0));

    // the contact line drops what was left empty
    struct Kontaktfall {
        const char *partner, *telefon, *zeile;
    };
    for (const Kontaktfall &f :
         {Kontaktfall {"Frau Weber", "0611 123", "Ansprechpartner: Frau Weber, Telefon: 0611 123"},
          Kontaktfall {"Frau Weber", " ", "Ansprechpartner: Frau Weber"},
          Kontaktfall {"", "0611 123", "Telefon: 0611 123"}, Kontaktfall {"", "", ""}}) {
        // Works on a copy, so the criteria used after the loop keep their empty contact fields.
        Bericht_BBR::Kriterien kk = k;
        kk.Ansprechpartner = QString::fromUtf8(f.partner);
        kk.Telefon = QString::fromUtf8(f.telefon);
        const Tauschliste q = Bericht_BBR::Paare(*st, kk, 1990, -1, p.mid(69, 3), {p.at(0), p.at(1), p.at(72)});
        // The two placeholders are compared joined together, as they follow one another in the
        // line. A telephone number of one space counts as empty, and the comma appears when both
        // parts are present.
        EXPECT_EQ(Wert(q, "@A_PARTNER@") + Wert(q, "@TEL_NR@"), QString::fromUtf8(f.zeile)) << f.partner << f.telefon;
    }

    // a year without sales
    const Tauschliste leer = Bericht_BBR::Paare(*st, k, 1990, -1, p.mid(69, 3), {p.at(0), p.at(1), p.at(72)});
    // The same split as in the other report: counts and sums show a zero, means stay empty.
    EXPECT_EQ(Wert(leer, "@C4@"), "0");
    EXPECT_EQ(Wert(leer, "@C5@"), "0,0");
    EXPECT_EQ(Wert(leer, "@C6@"), "");
    EXPECT_EQ(Wert(leer, "@C9@"), "");
}

TEST_F(StatistikberichteTest, StaedtetagGeschossbauNachVollgeschossenUndMass)
{
    // storeys 0 to 6, measure kind 1 in the second slot with 0.8 to 1.6
    exec(QStringLiteral("UPDATE UNBEBAURLAND SET BAUW_VOLLGESCHOSSE = MOD(ID_VERTRAGSDATEN, 7), MASS_2 = 1, "
                        "MASS_TATS_2 = 0.8 + MOD(ID_VERTRAGSDATEN, 9) / 10.0"));
    // Storeys outside 3 to 5 and measures of 0.8 and 1.6 must not count. Contract 39 does meet the
    // bounds: 39 mod 21 = 18 gives use 19, 39 mod 7 = 4 storeys, and 39 mod 9 = 3 gives 1.1. Use 8
    // comes from remainder 7 and so has 0 storeys, which leaves use 19 to supply the matches.
    Bericht_Staedtetag::Kriterien k;
    k.Von = QDate(2012, 1, 1);
    k.Bis = QDate(2025, 12, 31);
    const Tauschliste p = Bericht_Staedtetag::Paare(
        *st, k, -1, {},
        {TauschObjekt::Text("", ""), TauschObjekt::Text("@NAME_GAA@", ""), TauschObjekt::Text("@SEITE_NR@", "")});
    // Takes the building uses as the inside of an IN list, so that the same bounds serve both for
    // the usual uses and for the ones that stand in.
    auto geschossbau = [&](const QString &typen) {
        return kVonLand
               + QStringLiteral("WHERE V.VERTRAGSDATUM BETWEEN '2012-01-01' AND '2025-12-31' AND V.VERTRAGSTYP = 1 "
                                "AND V.GEEIGNET IN (1, 3) AND V.ART = 1 AND U.BAUW_TYP IN (")
               + typen
               + QStringLiteral(") AND U.BAUW_VOLLGESCHOSSE BETWEEN 3 AND 5 AND U.MASS_TATS_2 BETWEEN 0.9 AND 1.5");
    };
    const int n = zahl(QStringLiteral("SELECT COUNT(*)") + geschossbau(QStringLiteral("8, 19")));
    // n is the divisor of both means below, so it must not be zero.
    ASSERT_GT(n, 0);
    // The mean price per sale, total over count, rounded to a whole number.
    EXPECT_EQ(Wert(p, "@F321@"),
              Z::Fest(summe(QStringLiteral("SELECT SUM(V.KAUFPREIS)") + geschossbau(QStringLiteral("8, 19"))) / n, 0));
    EXPECT_EQ(
        Wert(p, "@F322@"),
        Z::Fest(summe(QStringLiteral("SELECT SUM(V.GR_GESAMTFLAECHE)") + geschossbau(QStringLiteral("8, 19"))) / n, 0));
    // As long as row 32 has sales of its own, the row that stands in stays empty.
    EXPECT_EQ(Wert(p, "@F331@"), "");

    // without a sale of uses 8 and 19 the uses 16, 20 and 19 stand in
    exec(QStringLiteral("UPDATE UNBEBAURLAND SET BAUW_TYP = 16 WHERE BAUW_TYP IN (8, 19)"));
    // The standard pairs are taken out of the first result by position, the third one ten places
    // before the end, so this depends on the order of the pairs.
    const Tauschliste e = Bericht_Staedtetag::Paare(*st, k, -1, {}, {p.at(0), p.at(1), p.at(p.size() - 10)});
    EXPECT_EQ(Wert(e, "@F321@"), "0");
    const int m = zahl(QStringLiteral("SELECT COUNT(*)") + geschossbau(QStringLiteral("16, 20, 19")));
    ASSERT_GT(m, 0);
    EXPECT_EQ(
        Wert(e, "@F331@"),
        Z::Fest(summe(QStringLiteral("SELECT SUM(V.KAUFPREIS)") + geschossbau(QStringLiteral("16, 20, 19"))) / m, 0));
}

TEST_F(StatistikberichteTest, GutachterausschussSchraenktJedenBlockEin)
{
    // Even contract numbers go to committee 0, odd ones to committee 1, so the two halves cover
    // the collection without overlap.
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET GUTACHTERAUSSCHUSSKENNUNG = MOD(ID, 2)"));
    Bericht_OGAA::Optionen o;
    o.Reg_Jahr_Von = QStringLiteral("2012");
    o.Reg_Jahr_Bis = QStringLiteral("2025");
    const QString grund = QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN V WHERE V.REG_JAHR BETWEEN 2012 AND 2025 "
                                         "AND V.VERTRAGSTYP = 1 AND V.GEEIGNET = 1 AND V.ART IN (1, 3, 4)");
    for (int kennung : {-1, 0, 1}) {
        const auto lauf = Bericht_OGAA::Pruefen(o, kennung);
        ASSERT_TRUE(lauf);
        // Zero is a real committee number. The restriction is dropped for negative values, not for
        // zero.
        const QString bedingung =
            kennung < 0 ? QString() : QStringLiteral(" AND V.GUTACHTERAUSSCHUSSKENNUNG = %1").arg(kennung);
        EXPECT_EQ(Wert(Bericht_OGAA::Paare(*st, *lauf, o, QString()), "@B50@"), Z::Anzahl(zahl(grund + bedingung)))
            << kennung;
    }
    Bericht_BBR::Kriterien k;
    // The same three pairs serve as selection and as standard list, since @C4@ is the one value
    // read from the result.
    const Tauschliste sel {TauschObjekt::Text("@SEL_DATUM@", ""), TauschObjekt::Text("@SEL_NAME@", ""),
                           TauschObjekt::Text("@SEL_AZ@", "")};
    // toInt does not accept the German point for thousands: "1.234" would give 0. The check works
    // as long as these counts stay below 1000.
    const int alle = Wert(Bericht_BBR::Paare(*st, k, 2020, -1, sel, sel), "@C4@").toInt();
    const int k0 = Wert(Bericht_BBR::Paare(*st, k, 2020, 0, sel, sel), "@C4@").toInt();
    const int k1 = Wert(Bericht_BBR::Paare(*st, k, 2020, 1, sel, sel), "@C4@").toInt();
    EXPECT_GT(k0, 0);
    EXPECT_GT(k1, 0);
    // The two committees must add up to the unrestricted figure; a block that ignored the
    // committee would count its contracts in both halves.
    EXPECT_EQ(alle, k0 + k1);
}

TEST_F(StatistikberichteTest, StaedtetagZahlenWieDirektGezaehlt)
{
    Bericht_Staedtetag::Kriterien k;
    k.Von = QDate(2021, 1, 1);
    k.Bis = QDate(2021, 12, 31);
    // The region decides which of the figures @F421@ and @F461@ is filled; the other shows a dash.
    k.Raum = QStringLiteral("NORD");
    k.Name = QStringLiteral("Meier");
    k.Daten_Veraendert = true;
    const Tauschliste p = Bericht_Staedtetag::Paare(
        *st, k, -1, {},
        {TauschObjekt::Text("", ""), TauschObjekt::Text("@NAME_GAA@", "GAA"), TauschObjekt::Text("@SEITE_NR@", "1")});
    // Includes the three standard pairs passed in above; the selection list is empty.
    ASSERT_EQ(p.size(), 79); // without the three selection pairs
    EXPECT_EQ(p.last().Platzhalter, "@F99@");
    EXPECT_TRUE(p.last().Roh);
    EXPECT_EQ(Wert(p, "@F112@"), "Meier");
    // street and place bring their separator: an empty street leaves no ", ,"
    EXPECT_EQ(Wert(p, "@F113@"), "");
    EXPECT_EQ(Wert(p, "@F114@"), "");
    k.Strasse = QStringLiteral("Am Markt 1");
    k.PLZ_Ort = QStringLiteral("34580 Weilingen");
    const Tauschliste mit = Bericht_Staedtetag::Paare(
        *st, k, -1, {},
        {TauschObjekt::Text("", ""), TauschObjekt::Text("@NAME_GAA@", "GAA"), TauschObjekt::Text("@SEITE_NR@", "1")});
    // Each part carries its own leading comma, so the template can set them side by side without a
    // separator.
    EXPECT_EQ(Wert(mit, "@F113@"), ", Am Markt 1");
    EXPECT_EQ(Wert(mit, "@F114@"), ", 34580 Weilingen");
    EXPECT_EQ(Wert(p, "@F119@"), "01.01.2021 bis 31.12.2021");
    // Gives the conditions for one calendar year. One arg call fills both places marked %1, so the
    // start and end of the period cannot fall into different years.
    auto grund = [](int jahr) {
        return QStringLiteral(" WHERE V.VERTRAGSDATUM BETWEEN '%1-01-01' AND '%1-12-31' AND V.VERTRAGSTYP = 1 AND "
                              "V.GEEIGNET IN (1, 3) ")
            .arg(jahr);
    };
    const QString efh = QStringLiteral("AND V.ART = 1 AND U.BAUW_TYP IN (2, 3, 4, 5, 6, 25, 18)");
    // The same count for the period and for the year before, which the report finds through its
    // comparison day.
    const int jetzt = zahl(QStringLiteral("SELECT COUNT(*)") + kVonLand + grund(2021) + efh);
    const int vorher = zahl(QStringLiteral("SELECT COUNT(*)") + kVonLand + grund(2020) + efh);
    EXPECT_EQ(Wert(p, "@F211@"), Z::Anzahl(jetzt));
    EXPECT_EQ(Wert(p, "@F214@"), Z::Anzahl(vorher));
    const double mj = summe(QStringLiteral("SELECT COALESCE(SUM(V.KAUFPREIS), 0)") + kVonLand + grund(2021) + efh);
    EXPECT_EQ(Wert(p, "@F213@"), Z::Fest(mj / 1e6, 1));
    const QString wohnung = QStringLiteral(" FROM VERTRAGSDATEN V JOIN TEILEIGENTUM T ON T.ID_VERTRAGSDATEN = V.ID");
    const int w =
        zahl(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN V") + grund(2021) + QStringLiteral("AND V.ART = 5"));
    EXPECT_EQ(Wert(p, "@F251@"), Z::Anzahl(w));
    // First sales alone, which needs the part-ownership record; @F251@ above counts the contracts
    // without it.
    EXPECT_EQ(Wert(p, "@F261@"), Z::Anzahl(zahl(QStringLiteral("SELECT COUNT(*)") + wohnung + grund(2021)
                                                + QStringLiteral("AND V.ART = 5 AND T.TEILMARKT = 1"))));
    // the change per sale from the rounded values shown
    const double m5 = double(Runden(1, summe(QStringLiteral("SELECT COALESCE(SUM(V.KAUFPREIS), 0) FROM VERTRAGSDATEN V")
                                             + grund(2021) + QStringLiteral("AND V.ART = 5"))
                                           / 1e6));
    // The year before is the base of the change, so its count and turnover are taken with the same
    // conditions.
    const int w0 =
        zahl(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN V") + grund(2020) + QStringLiteral("AND V.ART = 5"));
    const double m0 = double(Runden(1, summe(QStringLiteral("SELECT COALESCE(SUM(V.KAUFPREIS), 0) FROM VERTRAGSDATEN V")
                                             + grund(2020) + QStringLiteral("AND V.ART = 5"))
                                           / 1e6));
    // Without a sale in 2020 the base would be a division by zero.
    ASSERT_GT(w0, 0);
    // The change in percent of the turnover per sale, from the rounded millions. With 1.24 million
    // now, 1.16 million before and 10 sales in each year, both turnovers round to 1.2 and the
    // change is 0; the exact sums would give 7. A reader can thus recompute it from the printed
    // figures.
    EXPECT_EQ(Wert(p, "@F255@"), Z::Fest(((m5 / w) / (m0 / w0) - 1) * 100, 0));
    const QString bauplatz = kVonLand + grund(2021)
                             + QStringLiteral("AND V.ART = 1 AND U.BAUW_TYP IN (3, 4) AND V.GR_GESAMTFLAECHE BETWEEN "
                                              "250 AND 500");
    const int n31 = zahl(QStringLiteral("SELECT COUNT(*)") + bauplatz);
    // Without a sale the expected text is 0, and the division is skipped.
    EXPECT_EQ(Wert(p, "@F311@"),
              Z::Fest(n31 < 1 ? 0.0 : summe(QStringLiteral("SELECT SUM(V.KAUFPREIS)") + bauplatz) / n31, 0));
    QSet<QString> namen;
    for (const TauschObjekt &o : p)
        namen.insert(o.Platzhalter);
    // As many different names as pairs, so no placeholder occurs twice; Wert would hide a second
    // one, since it stops at the first.
    EXPECT_EQ(namen.size(), 79);
    for (const char *n : {"@F217@", "@F227@", "@F235@", "@F245@", "@F265@", "@F275@", "@F285@"})
        EXPECT_TRUE(namen.contains(QString::fromLatin1(n))) << n;
    // no sale of row 32 has the storeys: row 33 stands in
    EXPECT_EQ(Wert(p, "@F321@"), "0");
    EXPECT_EQ(Wert(p, "@F331@"), "0");
    // For region NORD this figure does not apply and shows a dash, while @F421@ has a value.
    // Region OST below turns the two around.
    EXPECT_EQ(Wert(p, "@F461@"), "-");
    EXPECT_NE(Wert(p, "@F421@"), "-");

    k.Raum = QStringLiteral("OST");
    // Only the region differs from the earlier run, so the swap of the dash is due to it alone.
    const Tauschliste ost = Bericht_Staedtetag::Paare(*st, k, -1, {}, {p.at(0), p.at(1), p.at(p.size() - 10)});
    EXPECT_EQ(Wert(ost, "@F421@"), "-");
    EXPECT_NE(Wert(ost, "@F461@"), "-");
}

} // namespace

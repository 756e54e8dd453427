// The report to the BBR as a text file: its lines for a year with one sale
// of developing land and flats, for a year without sales, the file in code
// page 1252 and the proposed name.
#include "core/qzexception.h"
#include "officialstats/reports/tbbr_textdatei.h"
#include "officialstats/tdm_statistiken.h"
#include "tests/support/vertragsdatenbank.h"

#include <QFile>
#include <QTemporaryDir>

using namespace qz::test;

namespace {

// Each test starts from three sales of 2030 written straight into the database: one of developing
// land and two of flats. The expected lines are worked out by hand from these rows, so changing an
// amount here changes the figures below.
class BBRTextdatei : public VertragsDatenbankTest
{
protected:
    void SetUp() override
    {
        // The rows go in before the workplace is made. A flat needs three rows, joined by the
        // contract's ID: the contract, its TEILEIGENTUM row with the price per m² and its SACHWERT
        // row with the area.
        exec(QStringList {
            // developing land, 12,345,678.90 € on 2.5 ha
            QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, ART, VERTRAGSTYP, GEEIGNET, VERTRAGSDATUM, KAUFPREIS, "
                           "GR_GESAMTFLAECHE) VALUES (1, 3, 1, 1, '2030-03-01', 12345678.9, 25000)"),
            // two flats, one a first sale, with their prices per m²
            QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, ART, VERTRAGSTYP, GEEIGNET, VERTRAGSDATUM, KAUFPREIS) "
                           "VALUES (2, 5, 1, 1, '2030-04-01', 260000)"),
            QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, ART, VERTRAGSTYP, GEEIGNET, VERTRAGSDATUM, KAUFPREIS) "
                           "VALUES (3, 5, 1, 1, '2030-05-01', 150000)"),
            QStringLiteral("INSERT INTO TEILEIGENTUM (ID_VERTRAGSDATEN, TEILMARKT, REL_KAUFPREIS) VALUES (2, 1, 3500)"),
            QStringLiteral("INSERT INTO TEILEIGENTUM (ID_VERTRAGSDATEN, TEILMARKT, REL_KAUFPREIS) VALUES (3, 2, 2002)"),
            QStringLiteral("INSERT INTO SACHWERT (ID_VERTRAGSDATEN, FLAECHE_MEH_P) VALUES (2, 70)"),
            QStringLiteral("INSERT INTO SACHWERT (ID_VERTRAGSDATEN, FLAECHE_MEH_P) VALUES (3, 75)"),
        });
        dm = arbeitsplatz();
    }
    std::unique_ptr<TDM_Datenbanken> dm;
};

TEST_F(BBRTextdatei, ZeilenEinesJahresMitUndOhneVerkaeufe)
{
    TDM_Statistiken st(dm.get());
    TBBR_Textdatei::Angaben a {QStringLiteral("2030"),
                               QStringLiteral("Weilingen"),
                               QStringLiteral("Frau Berg"),
                               QStringLiteral("0521 1234"),
                               false,
                               -1};
    const QStringList z = TBBR_Textdatei::Zeilen(st, a);
    ASSERT_EQ(z.size(), 55);
    EXPECT_EQ(z[0], "Berichtsjahr:    2030");
    EXPECT_EQ(z[3], "Telefon:         0521 1234");
    EXPECT_EQ(z[4], "I. Unbebaute Bauflächen (ohne Verkehrs- und Gemeinbedarfsflächen)");
    EXPECT_EQ(z[21], "3. Sonstige Baugrundstücke für Wohnen und Gewerbe - Rohbauland und Bauerwartungsland -");
    EXPECT_EQ(z[22], "Fälle Anzahl: 1");
    EXPECT_EQ(z[23], "Geldumsatz Mio. €: 12,3");
    EXPECT_EQ(z[24], "Flächenumsatz ha: 2,50");
    EXPECT_EQ(z[25], "II.Bebaute Grundstücke (ohne Wohnungs- und Teileigentum)");
    EXPECT_EQ(z[46], "III. Wohnungseigentum (ohne Teileigentum)");
    // The turnover is 260,000 + 150,000 = 410,000 €, shown as 0,4. The price per m² is the plain
    // mean (3500 + 2002) / 2 = 2751; weighting by the 70 and 75 m² would give about 2725.
    EXPECT_EQ(z.mid(47), (QStringList {"Eigentumswohnungen insgesamt", "Fälle Anzahl: 2", "Geldumsatz Mio. €: 0,4",
                                       "Wohnflächepreis €/m²: 2.751", "darunter: Erstverkäufe Neubauten",
                                       "Fälle Anzahl: 1", "Geldumsatz Mio. €: 0,3", "Wohnflächepreis €/m²: 3.500"}));

    // No sale falls in 2031, yet all lines stay in place. Counts and sums show zero, while a mean
    // price without sales leaves only its label and the blank after it.
    a.Berichtsjahr = QStringLiteral("2031");
    const QStringList leer = TBBR_Textdatei::Zeilen(st, a);
    ASSERT_EQ(leer.size(), 55);
    EXPECT_EQ(leer[6], "Fälle Anzahl: 0");
    EXPECT_EQ(leer[7], "Geldumsatz Mio. €: 0,0");
    EXPECT_EQ(leer[8], "Flächenumsatz ha: 0,00");
    EXPECT_EQ(leer[50], "Wohnflächepreis €/m²: ");
    EXPECT_EQ(leer[54], "Wohnflächepreis €/m²: ");
}

TEST_F(BBRTextdatei, DateiInCodeseite1252)
{
    TDM_Statistiken st(dm.get());
    QTemporaryDir ordner;
    // The folder is passed with its trailing slash, and the date becomes the prefix 20240305.
    const QString datei = TBBR_Textdatei::Vorgeschlagener_Name(ordner.path() + QLatin1Char('/'), QDate(2024, 3, 5));
    EXPECT_EQ(datei, ordner.path() + "/20240305_bbr.txt");
    TBBR_Textdatei::Schreibe_BBR_Textdatei(st, datei, {QStringLiteral("2030"), {}, {}, {}, true, -1});
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhalt = f.readAll();
    EXPECT_TRUE(inhalt.startsWith("Berichtsjahr:    2030\r\nBerichtsraum:    \r\n"));
    // Code page 1252 holds ä as byte E4 and € as byte 80, so the bytes are compared, not decoded
    // text.
    EXPECT_TRUE(inhalt.contains("F\xe4lle Anzahl: 1\r\nGeldumsatz Mio. \x80: 12,3\r\n"));
    // 55 line ends for 55 lines: the last line is ended too.
    EXPECT_EQ(inhalt.count("\r\n"), 55);
    // a year that is no number writes nothing
    EXPECT_THROW(TBBR_Textdatei::Schreibe_BBR_Textdatei(st, ordner.path() + "/x.txt", {QStringLiteral("20x0")}),
                 qz::Exception);
    // The year has to be refused before the file is opened for writing, or an empty x.txt would
    // stay behind.
    EXPECT_FALSE(QFile::exists(ordner.path() + "/x.txt"));
}

} // namespace

// The inputs of the adjustment factors read from a database: the group's
// settings, the zone's definition and the index series in date order, and
// the factors computed from them; a zone's results written in one
// transaction.

#include "core/tdm_datenbanken.h"
#include "landvalues/ableitung/brwanpassungsdaten.h"
#include "landvalues/ableitung/brwzonenanpassung.h"
#include "landvalues/ableitung/tbrwanpassungslauf.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "lookup/nachschlagetabellen.h"
#include "platform/data/clientdataset.h"
#include "tests/landvalues/anpassungsdaten.h"

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::brw;
using qz::test::Anpassungsdaten;

// Goes through the steps in the order a run needs them: index series, settings and definition are
// read first, then handed to the computation for a sale written by hand. The figures follow from
// the rows the fixture put into the database.
TEST_F(Anpassungsdaten, ReadsTheInputsAndComputesFromThem)
{
    const QVector<TStichtagsindex> reihe = Lese_Stichtagsreihe(*dm);
    ASSERT_EQ(reihe.size(), 2);
    EXPECT_EQ(reihe[0].Datum, QDate(2006, 1, 1));
    EXPECT_DOUBLE_EQ(reihe[0].Faktor, 1.0);
    EXPECT_EQ(reihe[1].Datum, QDate(2008, 1, 1));

    modul.Open_Anpassungsauswahl(901);
    data::ClientDataSet &auswahl = modul.cds(TDM_Bodenrichtwertableitung::Anpassungen);
    auswahl.last();
    // The cursor was put on the last row beforehand, so a reader that started from the current row
    // would return one setting instead of three. It has to rewind and then restore the position.
    const QList<TAnpassungseinstellung> einstellungen = Lese_Anpassungseinstellungen(auswahl);
    // every row read, the settings' grid back on its row
    EXPECT_EQ(auswahl.recNo(), auswahl.recordCount());
    EXPECT_FALSE(auswahl.eof());
    ASSERT_EQ(einstellungen.size(), 3);
    for (const TAnpassungseinstellung &e : einstellungen)
        if (e.Art == 7) {
            EXPECT_EQ(e.Art_Berechnung, 9);
            EXPECT_EQ(e.Quelle, QStringLiteral("Q"));
            // A factor column without a value must arrive as an absent optional, since 0 would be
            // a different setting.
            EXPECT_FALSE(e.Faktor.has_value());
            EXPECT_DOUBLE_EQ(e.Prozent.value_or(0), 2.5);
        }
    EXPECT_FALSE(Ist_Beitrag_Kaufpreis_gewaehlt(einstellungen));
    // The list is used again further down, after this close, so it has to own its values and not
    // refer to the dataset.
    modul.Close_Anpassungsauswahl();

    modul.Open_Schritt2(10, false);
    const TBRWDefinition definition = Lese_BRWDefinition(modul.cds(TDM_Bodenrichtwertableitung::Schritt2));
    modul.Close_Schritt2();
    EXPECT_EQ(definition, (TBRWDefinition {{3, QString()}, {7, QStringLiteral("1,0")}}));

    TAnpassungsobjekt vertrag;
    // Measures come as pairs of a code and an amount; code 1 marks the GFZ, so this sale has a GFZ
    // of 0.8.
    vertrag.Spalten = {{QStringLiteral("VERTRAGSDATUM"), QDate(2006, 1, 1)},
                       {QStringLiteral("MASS_1"), 1},
                       {QStringLiteral("MASS_TATS_1"), 0.8}};
    QStringList prot;
    // GFZ 0.8 against the defined "1,0" gives 1.12 by computation 9; the 2.5 percent stored in
    // that setting does not enter. The date factor comes from the series passed to the lookup,
    // between the sale's day in 2006 and the reference date in 2008.
    const TFaktorspalten f = Berechne_Anpassungsfaktoren(einstellungen, definition, QDate(2008, 1, 1), vertrag,
                                                         Nachschlag_im_Ordner(QString(), reihe), prot);
    EXPECT_EQ(
        f, (TFaktorspalten {{QStringLiteral("FAKTOR_GFZ"), 1.12}, {QStringLiteral("FAKTOR_WERTVERHAELTNISSE"), 1.20}}));
    EXPECT_TRUE(prot.isEmpty());
}

TEST_F(Anpassungsdaten, AZoneIsReplacedWholeOrNotAtAll)
{
    for (int id : {1, 2})
        exec(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR, ART, VERTRAGSDATUM) "
                            "VALUES (%1, %1, '%1', 2011, 1, '2011-03-01')")
                 .arg(id));
    // An older result for sale 1. After the save its 5 must have become 126 and the count must be
    // 2, so the row is replaced and not joined by a second one.
    exec(QStringLiteral("INSERT INTO BRWABLEITUNGANPVERTRAG (ID_BRWABLEITUNG, ID_VERTRAGSDATEN, WERT_NEU) "
                        "VALUES (10, 1, 5)"));
    TAnpassungszeile v1;
    v1.ID_Vertragsdaten = 1;
    v1.Wert_Alt = 100;
    v1.Wert_Neu = 126;
    v1.Faktor = 1.26;
    // The sample is consistent in itself: 1.05 * 1.2 = 1.26, and 100 * 1.26 = 126.
    v1.Faktoren = {{QStringLiteral("FAKTOR_WERTVERHAELTNISSE"), 1.05}, {QStringLiteral("FAKTOR_FLAECHE"), 1.2}};
    TAnpassungszeile v2;
    v2.ID_Vertragsdaten = 2;
    v2.Wert_Alt = 80;
    v2.Wert_Neu = 80;
    TAnpassungszeile b;
    // A previous value has a reference date where a sale has an ID. Here (200 + 5) * 1.1 = 225.5,
    // with the contribution added before the factor.
    b.Stichtag = QDate(2009, 1, 1);
    b.Wert_Alt = 200;
    b.Wert_Neu = 225.5;
    b.Erschliessung_Beitrag = 5;
    b.Faktoren = {{QStringLiteral("FAKTOR_SONSTIGE"), 1.1}};
    Speichere_Zonenanpassung(*dm, 10, {v1, v2}, {b});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BRWABLEITUNGANPVERTRAG WHERE ID_BRWABLEITUNG=10")).toInt(),
              2);
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("SELECT WERT_NEU FROM BRWABLEITUNGANPVERTRAG WHERE ID_VERTRAGSDATEN=1")).toDouble(), 126);
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("SELECT FAKTOR_FLAECHE FROM BRWABLEITUNGANPVERTRAG WHERE ID_VERTRAGSDATEN=1")).toDouble(),
        1.2);
    // A factor missing from the row's map reads back as NULL, which keeps "not adjusted" apart
    // from a factor of 1.
    EXPECT_TRUE(
        scalar(QStringLiteral("SELECT FAKTOR_GFZ FROM BRWABLEITUNGANPVERTRAG WHERE ID_VERTRAGSDATEN=1")).isNull());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT FAKTOR_SONSTIGE FROM BRWABLEITUNGANPBRW WHERE ID_BRWABLEITUNG=10 "
                                           "AND STICHTAG='2009-01-01'"))
                         .toDouble(),
                     1.1);

    // the same sale twice: nothing of the zone changes
    EXPECT_ANY_THROW(Speichere_Zonenanpassung(*dm, 10, {v2, v2}, {}));
    // Had the old rows been deleted and the first v2 kept, the count would be 1. The previous
    // value below must survive too, although the failed call passed an empty list for it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BRWABLEITUNGANPVERTRAG WHERE ID_BRWABLEITUNG=10")).toInt(),
              2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BRWABLEITUNGANPBRW WHERE ID_BRWABLEITUNG=10")).toInt(), 1);
}

TEST_F(Anpassungsdaten, TheRunKeepsTheZonesBeforeAnError)
{
    zonen_mit_verkaeufen();
    TAnpassungsnachschlag n;
    // The key doubles as the coefficient, and 99 serves as the trigger that makes the lookup fail
    // in the middle of the run.
    n.Koeffizient = [](const QString &, const QString &, const QString &, double w) {
        if (w == 99)
            throw EIndexErmittlung(QStringLiteral("Tabelle fehlt"));
        return w;
    };
    TBRWAnpassungslauf lauf(modul, *dm);
    QStringList prot;
    QStringList fertig;
    lauf.Protokoll = [&](const QString &z) { prot << z; };
    lauf.Zone_fertig = [&](const TBRWAnpassungszone &z) {
        fertig << z.Zone;
        // Inside the callback a failed ASSERT leaves just the lambda, not the test; it still
        // protects the access to element 0 that follows.
        ASSERT_EQ(z.Vertraege.size(), 1);
        EXPECT_EQ(z.Vertraege[0].Faktor, 1.59);
        EXPECT_EQ(z.Bodenrichtwerte.size(), 1);
    };
    TBRWAnpassungslauf::Vorgaben v;
    v.Gruppen_ID = 901;
    v.Gruppen_Art = 2126;
    v.Stichtag = QDate(2010, 6, 15);
    // The lookup's exception passes through Berechne to the caller, so whatever zone A has
    // reported and stored by then is all that remains of the run.
    EXPECT_THROW(lauf.Berechne(v, n), EIndexErmittlung);

    EXPECT_EQ(fertig, QStringList {QStringLiteral("A")});
    // Zone B's heading and its sale are logged before the sale is computed, so the last line of
    // the protocol names the sale at which the run stopped.
    EXPECT_EQ(prot, (QStringList {QStringLiteral("*** BRW-Nr.:          A ***"),
                                  QStringLiteral("Vertrag: 1/2011 wird angepasst."),
                                  QStringLiteral("Bodenrichtwert zum Stichtag: 15.06.2008 wird angepasst."),
                                  QStringLiteral("*** BRW-Nr.:          B ***"),
                                  QStringLiteral("Vertrag: 2/2011 wird angepasst.")}));
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("SELECT WERT_NEU FROM BRWABLEITUNGANPVERTRAG WHERE ID_BRWABLEITUNG=10")).toDouble(), 159);
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("SELECT WERT_NEU FROM BRWABLEITUNGANPBRW WHERE ID_BRWABLEITUNG=10")).toDouble(), 208);
    // Zone B still holds its earlier result of 5: each zone is saved by itself, and a zone that
    // fails is left as it was.
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("SELECT WERT_NEU FROM BRWABLEITUNGANPVERTRAG WHERE ID_BRWABLEITUNG=11")).toDouble(), 5);
}

TEST_F(Anpassungsdaten, SoilFiguresAndRatingOfTheSales)
{
    // Ackerzahl and Grünlandzahl from the coefficients of the uses: one
    // figure gives the factor, several take the contract's rating, none
    // leaves the column empty (the rating rounded half to even)
    exec(QStringLiteral("DELETE FROM BRWABLEITUNGANPASSUNGEN"));
    // With the fixture's settings deleted, these two rows are the whole selection, which lets the
    // checks below compare complete factor maps.
    einstellung("25, 1, 1, 'Q', 'G', NULL, NULL");
    einstellung("26, 1, 1, 'Q', 'G', NULL, NULL");
    exec(QStringLiteral(
        "INSERT INTO BRWABLEITUNGSCHRITT2 (ID, ID_BRWABLEITUNG, ART, BRW_NEU) VALUES (3, 10, 25, '50')"));
    exec(QStringLiteral(
        "INSERT INTO BRWABLEITUNGSCHRITT2 (ID, ID_BRWABLEITUNG, ART, BRW_NEU) VALUES (4, 10, 26, '40')"));
    exec(QStringLiteral("INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, ART, ID_SUCHPROFILE) VALUES (911, 'A', 2626, 901)"));
    // All three sales have the same rating of 42.5, so differences between their results can come
    // from their uses alone.
    for (int id : {1, 2, 3}) {
        exec(
            QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR, ART, VERTRAGSDATUM, BONITAET) "
                           "VALUES (%1, %1, '%1', 2011, 1, '2009-06-15', 42.5)")
                .arg(id));
        exec(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, BRW_ZONE, KAUFPREIS_BEREINIGT_QM) "
                            "VALUES (%1, 'A', 10)")
                 .arg(id));
        exec(QStringLiteral("INSERT INTO SUCHERGEBNIS (ID, ID_SUCHPROFILE, ID_VERTRAGSDATEN, AUSWAHL) "
                            "VALUES (%1, 911, %1, 1)")
                 .arg(id));
    }
    // Sale 1 reaches three AZ figures (55, 33, 66) and one GZ (44) through two GRUNDBUCH rows,
    // sale 2 one AZ (25), and sale 3 has no uses. A NULL does not count as a figure.
    for (const char *sql : {"INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (20, 1)",
                            "INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (10, 1)",
                            "INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (30, 2)",
                            "INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH) VALUES (30, 20)",
                            "INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH) VALUES (31, 10)",
                            "INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH) VALUES (32, 30)",
                            "INSERT INTO NUTZUNGEN (ID, ID_FLURSTUECKE, AZ, GZ) VALUES (40, 30, 55, NULL)",
                            "INSERT INTO NUTZUNGEN (ID, ID_FLURSTUECKE, AZ, GZ) VALUES (41, 31, 33, 44)",
                            "INSERT INTO NUTZUNGEN (ID, ID_FLURSTUECKE, AZ, GZ) VALUES (42, 31, 66, NULL)",
                            "INSERT INTO NUTZUNGEN (ID, ID_FLURSTUECKE, AZ, GZ) VALUES (43, 32, 25, NULL)"})
        exec(QString::fromLatin1(sql));

    TAnpassungsnachschlag n;
    n.Koeffizient = [](const QString &, const QString &, const QString &, double w) { return w; };
    TBRWAnpassungslauf lauf(modul, *dm);
    QStringList prot;
    QList<TAnpassungszeile> vertraege;
    lauf.Protokoll = [&](const QString &z) { prot << z; };
    lauf.Zone_fertig = [&](const TBRWAnpassungszone &z) { vertraege << z.Vertraege; };
    TBRWAnpassungslauf::Vorgaben v;
    v.Gruppen_ID = 901;
    v.Gruppen_Art = 2126;
    v.Stichtag = QDate(2010, 6, 15);
    lauf.Berechne(v, n);

    ASSERT_EQ(vertraege.size(), 3);
    const QString az = QStringLiteral("FAKTOR_ACKERZAHL"), gz = QStringLiteral("FAKTOR_GRUENLANDZAHL");
    EXPECT_EQ(vertraege[0].Faktoren, (TFaktorspalten {{az, 1.18}, {gz, 0.91}})); // 50 / 42.5, 40 / 44
    // One figure is used directly: 50 / 25 = 2.0. Without a GZ the second column is left out and
    // no rating is substituted.
    EXPECT_EQ(vertraege[1].Faktoren, (TFaktorspalten {{az, 2.0}}));
    EXPECT_TRUE(vertraege[2].Faktoren.isEmpty());
    // Rounding concerns the text alone: the factor 1.18 comes from 42.5, while 50 / 42 would give
    // 1.19. Joining the matches also shows that just one sale was reported.
    EXPECT_EQ(prot.filter(QStringLiteral("Es existieren mehrere")).join(QLatin1Char('|')).toStdString(),
              "Es existieren mehrere Ackerzahlen. Die Anpassungen erfolgte mit Vertragsbonität=42.");
}

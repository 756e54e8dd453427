// The building price index of the first building through the
// recalculation: a reference date with its own row, a date between rows,
// a date after the last row, a date before the first row, and the base
// year 2015; the base index follows where the series gives an index.

#include "tests/recalc/komplettberechnung_fixture.h"

#include <gtest/gtest.h>

using qz::test::KomplettberechnungTest;

TEST_F(KomplettberechnungTest, TheBuildingPriceIndexAtTheContractDate)
{
    exec(QStringList {
        QStringLiteral("DELETE FROM N_BAUPREISINDEX_STD"),
        QStringLiteral("INSERT INTO N_BAUPREISINDEX_STD (ID, JAHR, QUARTAL, DATUM, B2010, B2015) VALUES (1, 2019, 1, "
                       "'2019-02-15', 110.44, 104.96)"),
        QStringLiteral("INSERT INTO N_BAUPREISINDEX_STD (ID, JAHR, QUARTAL, DATUM, B2010, B2015) VALUES (2, 2019, 2, "
                       "'2019-05-15', 111.26, 105.04)")});
    const QString hinweisBpi = QStringLiteral("Die automatisierte Neuberechnung unterstützt die Aktualisierung "
                                              "NHK-Wert durch einen BPI-Werte für das Gebäude 'Haus %1' im aktuellen "
                                              "Vertrag.");
    struct Fall {
        const char *datum;
        int basisjahr;
        const char *vorher;
        std::optional<double> index;
        bool hinweis;
    };
    const Fall faelle[] = {
        {"2019-05-15", 2010, "NULL", 111.3, false}, // its own row, one decimal
        {"2019-05-15", 2010, "99", 99, false}, // a stored value stays
        {"2019-03-03", 2010, "NULL", 110.4, true}, // the latest row before
        {"2020-01-10", 2010, "NULL", 111.26, true}, // after the last row: unrounded
        {"2018-01-01", 2010, "NULL", std::nullopt, false}, // before the first row: empty, not 0
        {"2019-05-15", 2015, "NULL", 105.0, false}, // the column of 2015 is read
    };
    int id = 0;
    for (const Fall &f : faelle) {
        ++id;
        vertrag(id, 2, 300000, 600);
        exec(QStringList {
            QStringLiteral("UPDATE VERTRAGSDATEN SET VERTRAGSDATUM='%1' WHERE ID=%2")
                .arg(QString::fromLatin1(f.datum))
                .arg(id),
            QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, BEZEICHNUNG, NHK_BASIS, "
                           "NHK_BASISJAHR, NHK_BAUPREISINDEX) VALUES (%1, %1, 1, 'Haus %1', 1000, %2, %3)")
                .arg(id)
                .arg(f.basisjahr)
                .arg(QString::fromLatin1(f.vorher))});
        QStringList hinweise;
        Neuberechnungsoptionen nhk;
        nhk.NHK = true;
        ASSERT_TRUE(rechnen(id, &hinweise, nhk)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
        const QVariant index = wert("GEBAEUDE", "ID", id, "NHK_BAUPREISINDEX");
        if (f.index) {
            EXPECT_DOUBLE_EQ(index.toDouble(), *f.index) << f.datum;
        } else {
            EXPECT_TRUE(index.isNull()) << f.datum;
        }
        EXPECT_EQ(hinweise.contains(hinweisBpi.arg(id)), f.hinweis) << f.datum;
        // a date after the last row says which row it took
        EXPECT_EQ(hinweise.contains(QStringLiteral("Gebäude 'Haus %1': Für den Wertermittlungsstichtag 10.01.2020 ist "
                                                   "noch kein Baupreisindex veröffentlicht: angesetzt ist der letzte "
                                                   "(2. Quartal 2019 = 111,3).")
                                        .arg(id)),
                  QByteArray(f.datum) == "2020-01-10")
            << f.datum;
        // the base year's own index (100) fills an empty base index where the series has a value; without
        // one the contract keeps what was captured and says so
        const QVariant basis = wert("GEBAEUDE", "ID", id, "NHK_BAUPREISINDEXB");
        EXPECT_EQ(basis.isNull(), !f.index) << f.datum;
        if (f.index) {
            EXPECT_DOUBLE_EQ(basis.toDouble(), 100) << f.datum;
        } else {
            EXPECT_TRUE(hinweise.contains(
                QStringLiteral(
                    "Gebäude 'Haus %1': Baupreisindex Stichtag nicht neu berechnet, es fehlt: Baupreisindex zum "
                    "Basisjahr 2010 für den 01.01.2018 in der Tabelle \"Wohngebäude insgesamt\"; die erfassten Werte "
                    "bleiben bestehen.")
                    .arg(id)))
                << hinweise.join(u'|').toStdString();
        }
    }
}

// The protocol says where the index is not that of the contract's quarter:
// a reference date whose row holds no value of the base year keeps the
// captured index with a line that counts it as left as captured; a date
// whose quarter the series lacks takes an earlier row and names it.
TEST_F(KomplettberechnungTest, AnIndexRowThatIsNotTheContractsQuarterIsNamed)
{
    exec(QStringList {
        QStringLiteral("DELETE FROM N_BAUPREISINDEX_STD"),
        QStringLiteral("INSERT INTO N_BAUPREISINDEX_STD (ID, JAHR, QUARTAL, DATUM, B2010) VALUES (1, 2016, 4, "
                       "'2016-11-15', 114.1)"),
        QStringLiteral("INSERT INTO N_BAUPREISINDEX_STD (ID, JAHR, QUARTAL, DATUM, B2010) VALUES (2, 2017, NULL, "
                       "'2017-07-01', 116.0)"),
        QStringLiteral("INSERT INTO N_BAUPREISINDEX_STD (ID, JAHR, QUARTAL, DATUM, B2010) VALUES (3, 2017, 3, "
                       "'2017-08-15', 117.2)"),
        // a row whose base-2010 column is empty
        QStringLiteral("INSERT INTO N_BAUPREISINDEX_STD (ID, JAHR, QUARTAL, DATUM, B2010, B2015) VALUES (4, 2018, 2, "
                       "'2018-05-15', NULL, 110.0)"),
        QStringLiteral("INSERT INTO N_BAUPREISINDEX_STD (ID, JAHR, QUARTAL, DATUM, B2010) VALUES (5, 2018, 3, "
                       "'2018-08-15', 121.9)")});
    struct Fall {
        const char *datum;
        double index;
        const char *zeile; // the line of the protocol, none: no line on the index
    };
    const Fall faelle[] = {
        {"2017-06-08", 114.1,
         "Gebäude 'Haus %1': Baupreisindex Stichtag aus der Zeile \"4. Quartal 2016\" der Tabelle \"Wohngebäude "
         "insgesamt\" angesetzt; für das 2. Quartal 2017 enthält sie keinen Baupreisindex zum Basisjahr 2010."},
        {"2017-07-10", 116.0,
         "Gebäude 'Haus %1': Baupreisindex Stichtag aus der Zeile \"2017\" der Tabelle \"Wohngebäude insgesamt\" "
         "angesetzt; für das 2. Quartal 2017 enthält sie keinen Baupreisindex zum Basisjahr 2010."},
        {"2017-08-20", 117.2, nullptr}, // its quarter's row
        {"2018-05-15", 99,
         "Gebäude 'Haus %1': Baupreisindex Stichtag nicht neu berechnet, es fehlt: Baupreisindex zum Basisjahr 2010 "
         "für den 15.05.2018 in der Tabelle \"Wohngebäude insgesamt\"; die erfassten Werte bleiben bestehen."},
    };
    int id = 0;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.datum);
        ++id;
        vertrag(id, 2, 300000, 600);
        exec(QStringList {
            QStringLiteral("UPDATE VERTRAGSDATEN SET VERTRAGSDATUM='%1' WHERE ID=%2")
                .arg(QString::fromLatin1(f.datum))
                .arg(id),
            QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, BEZEICHNUNG, NHK_BASIS, "
                           "NHK_BASISJAHR, NHK_BAUPREISINDEX, NHK_BAUPREISINDEXB) VALUES (%1, %1, 1, 'Haus %1', 1000, "
                           "2010, 99, 100)")
                .arg(id)});
        QStringList hinweise;
        Neuberechnungsoptionen nhk;
        nhk.NHK = true;
        ASSERT_TRUE(rechnen(id, &hinweise, nhk)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
        EXPECT_DOUBLE_EQ(wert("GEBAEUDE", "ID", id, "NHK_BAUPREISINDEX").toDouble(), f.index);
        const QStringList zeilen = hinweise.filter(QStringLiteral("Baupreisindex Stichtag"));
        EXPECT_EQ(zeilen, f.zeile ? QStringList {QString::fromUtf8(f.zeile).arg(id)} : QStringList {})
            << hinweise.join(u'\n').toStdString();
    }
}

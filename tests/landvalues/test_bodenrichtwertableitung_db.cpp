// The derivation of standard land values on a database: its tables, the
// data module's groups, zone profiles, sales and previous values, and
// step 1 from the found sales to the stored and reloaded zones.

#include "core/qzexception.h"
#include "landvalues/ableitung/brwableitungsbaum.h"
#include "landvalues/ableitung/brwknotendaten.h"
#include "landvalues/ableitung/tbrwableitungschritt1.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "platform/data/clientdataset.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "tests/support/printers.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::brw;

namespace {

// Builds its members in dependency order: modul needs dm, and step 1 writes to baum and reads and
// stores through modul. A test fills tables with verkauf() and brw(), runs step 1 and then
// compares the tree through zonen() and the tables through anzahl().
class Ableitung : public test::VertragsDatenbankTest
{
protected:
    Ableitung()
        : dm(arbeitsplatz())
        , modul(*dm)
        , baum(TBRWAbleitungSchritt1::kSpalten)
        , schritt1(baum, modul, *dm)
    {
        // Stands in for the input dialog. The question is logged as title|question and the answers
        // are taken from antworten in order; once that list is empty the callback returns false,
        // as for a cancelled dialog. A test must therefore supply as many answers as it expects
        // questions.
        schritt1.Rueckmeldung.Eingabe = [this](const QString &titel, const QString &frage, QString &antwort) {
            fragen << titel + QLatin1Char('|') + frage;
            if (antworten.isEmpty())
                return false;
            antwort = antworten.takeFirst();
            return true;
        };
    }

    // A sale of building land: contract and land row.
    void verkauf(int id, const QString &zone, const QString &datum, int regJahr, int art = 1, double kp = 100,
                 const QString &gebiet = {})
    {
        // %1 is used three times, so the registration number equals the ID and labels like 16/2008
        // point back to a sale. An empty datum becomes NULL.
        exec(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR, ART, VERTRAGSDATUM, "
                            "VERTRAGSTYP) VALUES (%1, %1, '%1', %2, %3, %4, 1)")
                 .arg(id)
                 .arg(regJahr)
                 .arg(art)
                 .arg(datum.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + datum + QLatin1Char('\'')));
        // The zone goes in last through replace(), which fills both zone columns at once and keeps
        // a percent sign in it from being read as a place marker. Zone and area are quoted as they
        // stand, so neither may contain an apostrophe here. The adjusted price is 1.1 times kp:
        // 100 gives 110.
        exec(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, BRW_ZONE, BR_ZONE, KAUFPREIS_BEREINIGT_QM, "
                            "KAUFPREIS_ANGEPASST, BODENPREISINDEX_GEBIET) VALUES (%1, :Z, :Z, %2, %3, %4)")
                 .arg(id)
                 .arg(kp)
                 .arg(kp * 1.1)
                 .arg(gebiet.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + gebiet + QLatin1Char('\''))
                 .replace(QStringLiteral(":Z"),
                          zone.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + zone + QLatin1Char('\'')));
    }
    void brw(const QString &zone, const QDate &stichtag, double wert)
    {
        // Apostrophes in the zone are doubled, as SQL wants, so names like O'Neil work. STICHTAG
        // is written as a day number.
        exec(QStringLiteral("INSERT INTO N_BODENRICHTWERTE (ZONE, STICHTAG, WERT) VALUES ('%1', %2, %3)")
                 .arg(QString(zone).replace(QLatin1Char('\''), QStringLiteral("''")))
                 .arg(Tageszahl(stichtag))
                 .arg(wert));
    }
    // toInt() turns NULL into 0, so a check that has to tell an empty mark from 0 uses
    // scalar(...).isNull() instead.
    int anzahl(const QString &sql) { return scalar(sql).toInt(); }
    static QStringList ids(int von, int bis)
    {
        QStringList l;
        for (int i = von; i <= bis; ++i)
            l << QString::number(i);
        return l;
    }
    QStringList zonen() const
    {
        // One text per top node, label and number of children, for instance A:10, so one
        // comparison covers order, names and counts.
        QStringList l;
        for (int i = 0; i < baum.Anzahl_Oben(); ++i)
            l << QStringLiteral("%1:%2")
                     .arg(baum.Oben(i)->Daten()->Get_Bezeichnung())
                     .arg(baum.Oben(i)->Anzahl_Kinder());
        return l;
    }
    // a derivation with one group of the targeted data choice
    int gruppe()
    {
        // The derivation is written before the group that names it in ID_SUCHPROFILE. Tests that
        // look at the tables can rely on 900 and 901.
        exec(QStringLiteral("INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, ART) VALUES (900, 'Ableitung 2012', 126)"));
        exec(QStringLiteral("INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, ART, ID_SUCHPROFILE, ART_FUNKTION) "
                            "VALUES (901, 'Wohnbauland', 2126, 900, 0)"));
        return 901;
    }

    std::unique_ptr<TDM_Datenbanken> dm;
    TDM_Bodenrichtwertableitung modul;
    BRWAbleitungsbaum baum;
    TBRWAbleitungSchritt1 schritt1;
    QStringList fragen;
    QStringList antworten;
};

// Here std::exception is turned into text as well, so that such an error shows up in the
// comparison. The qz handler stands first, so its own message() is used.
template <typename Aufruf>
QString fehlerText(Aufruf aufruf)
{
    try {
        aufruf();
    } catch (const qz::Exception &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromStdString(e.what());
    }
    return QString();
}

TEST_F(Ableitung, GroupsGetTheirKeysAndDefaults)
{
    gruppe();
    modul.Open_Gruppierung(900);
    data::ClientDataSet &g = modul.cds(TDM_Bodenrichtwertableitung::Gruppierung);
    EXPECT_EQ(g.recordCount(), 1);
    // append() already fills the keys: a new ID, the kind, function 0 and the parent 900 that
    // Open_Gruppierung() was given. The kind is a preset; it is overwritten below with the free
    // one, stored as 2208.
    g.append();
    EXPECT_GT(g.fieldByName(QStringLiteral("ID")).asInteger(), 0);
    EXPECT_EQ(g.fieldByName(QStringLiteral("ART")).asInteger(), kArtGruppeGezielt);
    EXPECT_EQ(g.fieldByName(QStringLiteral("ART_FUNKTION")).asInteger(), 0);
    EXPECT_EQ(g.fieldByName(QStringLiteral("ID_SUCHPROFILE")).asInteger(), 900);
    g.fieldByName(QStringLiteral("BEZEICHNUNG")).setValue(QStringLiteral("Gewerbe"));
    g.fieldByName(QStringLiteral("ART")).setValue(kArtGruppeFrei);
    modul.Speichern_Gruppierung();
    modul.Close_Gruppierung();
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM SUCHPROFILE WHERE ID_SUCHPROFILE=900 AND ART=2208")), 1);
    // the keys of all profiles come from one sequence
    const int neu = anzahl(QStringLiteral("SELECT ID FROM SUCHPROFILE WHERE ART=2208"));
    // Holds because the append drew exactly one key from P_SUCHPROFILE and nothing has drawn
    // another since.
    EXPECT_EQ(dm->Get_Next_Key(QStringLiteral("P_SUCHPROFILE")), neu + 1);
    EXPECT_EQ(modul.Sortierungen(),
              (QStringList {QStringLiteral("BRW-Zone (-Nr.)"), QStringLiteral("Bodenpreisindex-Gebiet"),
                            QStringLiteral("freies numerisches Feld 8"), QStringLiteral("keine weitere Sortierung")}));
}

TEST_F(Ableitung, ZoneProfilesByNameAlsoWithAQuote)
{
    const int g = gruppe();
    // Contains both kinds of quote, which must reach the database as part of the name and not end
    // the literal.
    const QString zone = QStringLiteral("O'Brien \"7\"");
    const int a = modul.Get_Zonenprofil(g, kArtGruppeGezielt, true, QStringLiteral(" ") + zone + QStringLiteral(" "));
    // Called with blanks round the name the first time, without them now: the same profile is
    // found, not a second one made.
    EXPECT_EQ(modul.Get_Zonenprofil(g, kArtGruppeGezielt, true, zone), a);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BEZEICHNUNG FROM SUCHPROFILE WHERE ID=%1").arg(a)).toString(), zone);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT ART FROM SUCHPROFILE WHERE ID=%1").arg(a)), 2626);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT DIAGRAMM_DARSTELLUNG FROM SUCHPROFILE WHERE ID=%1").arg(a)), 1);
    // For an existing profile the call still writes the diagram mark, here from 1 to 0.
    EXPECT_EQ(modul.Get_Zonenprofil(g, kArtGruppeGezielt, false, zone), a);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT DIAGRAMM_DARSTELLUNG FROM SUCHPROFILE WHERE ID=%1").arg(a)), 0);
    // a name of blanks: the profile without a name
    const int leer = modul.Get_Zonenprofil(g, kArtGruppeGezielt, true, QStringLiteral("   "));
    EXPECT_NE(leer, a);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT BEZEICHNUNG FROM SUCHPROFILE WHERE ID=%1").arg(leer)).isNull());
    // Blanks and a null string both lead to the one profile whose BEZEICHNUNG is NULL. A plain =
    // never matches NULL in SQL, so this case needs its own condition.
    EXPECT_EQ(modul.Get_Zonenprofil(g, kArtGruppeGezielt, true, QString()), leer);
}

TEST_F(Ableitung, SalesOfAZoneKeepAnEmptyMarkUntilUsed)
{
    const int g = gruppe();
    verkauf(10, QStringLiteral("A"), QStringLiteral("2011-05-01"), 2011);
    verkauf(11, QStringLiteral("A"), QStringLiteral("2011-06-01"), 2011);
    const int z = modul.Get_Zonenprofil(g, kArtGruppeGezielt, true, QStringLiteral("A"));
    modul.Speichern_Suchergebnis(z, {});
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM SUCHERGEBNIS")), 0);
    modul.Speichern_Suchergebnis(z, {QStringLiteral("10=1"), QStringLiteral("11=0")});
    EXPECT_EQ(anzahl(QStringLiteral("SELECT AUSWAHL FROM SUCHERGEBNIS WHERE ID_VERTRAGSDATEN=10")), 1);
    // A sale that arrives unused gets a row with an empty mark, not 0.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT AUSWAHL FROM SUCHERGEBNIS WHERE ID_VERTRAGSDATEN=11")).isNull());
    modul.Speichern_Suchergebnis(z, {QStringLiteral("11=1")});
    modul.Speichern_Suchergebnis(z, {QStringLiteral("10=0")});
    EXPECT_EQ(anzahl(QStringLiteral("SELECT AUSWAHL FROM SUCHERGEBNIS WHERE ID_VERTRAGSDATEN=11")), 1);
    // Sale 10 was used before, so taking it out of use writes 0; NULL remains for sales never
    // used. The calls change just the sales they name: 11 keeps its 1.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT AUSWAHL FROM SUCHERGEBNIS WHERE ID_VERTRAGSDATEN=10")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM SUCHERGEBNIS")), 2);
    EXPECT_EQ(modul.Anzahl_Anpassung_Vertraege(z), 1);
}

TEST_F(Ableitung, PreviousValueSkipsTheTwoDaysBeforeTheKeyDate)
{
    brw(QStringLiteral("O'Neil"), QDate(2011, 12, 31), 120);
    brw(QStringLiteral("O'Neil"), QDate(2011, 12, 30), 110);
    brw(QStringLiteral("O'Neil"), QDate(2011, 12, 29), 100);
    brw(QStringLiteral("O'Neil"), QDate(2009, 12, 31), 90);
    double wert = -1;
    QDate datum;
    // For the key date 01.01.2012 the values of 31 and 30 December are passed over although they
    // are nearer; 29 December is the first that qualifies. The blanks round the zone do not
    // matter.
    ASSERT_TRUE(modul.Get_Vorgaenger_BRW(QStringLiteral(" O'Neil "), QDate(2012, 1, 1), wert, datum));
    EXPECT_DOUBLE_EQ(wert, 100);
    EXPECT_EQ(datum, QDate(2011, 12, 29));
    wert = -1;
    // The oldest row lies on the key date itself and does not count, so there is no predecessor;
    // wert keeps the -1 it came with, and callers must look at the result first.
    EXPECT_FALSE(modul.Get_Vorgaenger_BRW(QStringLiteral("O'Neil"), QDate(2009, 12, 31), wert, datum));
    EXPECT_DOUBLE_EQ(wert, -1);
    // Three rows are dated from 01.01.2010 to 31.12.2011 and two are counted, so this is not a
    // plain count between the two dates, both included.
    EXPECT_EQ(modul.Anzahl_Bodenrichtwerte_Zeitraum(QStringLiteral("O'Neil"), QDate(2010, 1, 1), QDate(2011, 12, 31)),
              2);
}

TEST_F(Ableitung, SalesListSplitsItsConditionAbove1400Sales)
{
    EXPECT_FALSE(modul.Open_Vertragsdaten({}, 1));
    // One server-side loop writes 1401 sales and land rows in a single statement, one more than
    // fits in one condition, spread over the zones Z0 to Z2.
    exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1401) DO BEGIN "
                        "INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR, ART, VERTRAGSDATUM) "
                        "VALUES (:I, :I, :I, 2011, 1, '2011-03-01'); "
                        "INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, BRW_ZONE) VALUES (:I, 'Z' || MOD(:I, 3)); "
                        "I = I + 1; END END"));
    ASSERT_TRUE(modul.Open_Vertragsdaten(ids(1, 1401), 1));
    data::Query &q = modul.SQLQueryVertragsdaten();
    // count() matches whole lines, so exactly one separate OR line means two partial conditions,
    // 1400 + 1.
    EXPECT_EQ(q.sql().lines().count(QStringLiteral("  OR")), 1);
    int n = 0;
    for (; !q.eof(); q.next())
        ++n;
    EXPECT_EQ(n, 1401);
    modul.Close_Vertragsdaten();
}

TEST_F(Ableitung, GroupingKeysAreCheckedAgainstTheCatalogue)
{
    verkauf(1, QStringLiteral("A"), QStringLiteral("2011-05-01"), 2011);
    // FELD holds more than a column name. The table and column are checked against the database,
    // and the message gives the caption and the full text that was not found there.
    exec(QStringLiteral("INSERT INTO BRWABLEITUNGSORTIERUNG (ID, BEZ, TABELLE, FELD) "
                        "VALUES (5, 'böse', 'VERTRAGSDATEN', 'ID FROM RDB$DATABASE --')"));
    EXPECT_EQ(fehlerText([&] { modul.Open_Vertragsdaten({QStringLiteral("1")}, 1); }),
              QStringLiteral("Das Sortierungsmerkmal \"böse\" nennt die Spalte VERTRAGSDATEN.ID FROM RDB$DATABASE --, "
                             "die es in der Datenbank nicht gibt."));
    // Now the column exists but the relation is not a plain comparison of two columns, and the
    // relation is what gets refused.
    exec(QStringLiteral("UPDATE BRWABLEITUNGSORTIERUNG SET TABELLE='GRUNDBUCH', FELD='ID', "
                        "BEZIEHUNG='1=1 OR GRUNDBUCH.ID > 0' WHERE ID=5"));
    EXPECT_TRUE(fehlerText([&] {
                    modul.Open_Vertragsdaten({QStringLiteral("1")}, 1);
                }).startsWith(QStringLiteral("Die Beziehung \"1=1 OR GRUNDBUCH.ID > 0\"")));
    exec(QStringLiteral("UPDATE BRWABLEITUNGSORTIERUNG SET BEZIEHUNG='grundbuch.id_vertragsdaten = vertragsdaten.id' "
                        "WHERE ID=5"));
    EXPECT_TRUE(modul.Open_Vertragsdaten({QStringLiteral("1")}, 1));
    EXPECT_TRUE(modul.SQLQueryVertragsdaten().sql().lines().contains(
        QStringLiteral("  LEFT OUTER JOIN GRUNDBUCH ON GRUNDBUCH.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID")));
    modul.Close_Vertragsdaten();
}

TEST_F(Ableitung, EmptySelectionLeavesTheTreeAsItWas)
{
    // Puts one node in the tree, so the later count of 1 shows that the empty selection was
    // refused before the tree was cleared.
    schritt1.Finde_Zone(QStringLiteral("A"));
    schritt1.Uebernehme_Suchergebnis(QStringList());
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Ihre Auswahl enthält keine Verträge.")});
    EXPECT_EQ(baum.Anzahl_Oben(), 1);
}

TEST_F(Ableitung, StepOneThinsYearByYearFromTheReferenceYear)
{
    const int g = gruppe();
    // Shared by the lambda and the calls after it, so the sales get consecutive IDs and ids(1, id
    // - 1) names them all: A has 1 to 16, B 17 to 19, and 20 has no contract date.
    int id = 1;
    auto jahrgang = [&](const char *zone, int jahr, int n, const char *tag = "-03-01") {
        for (int i = 0; i < n; ++i)
            verkauf(id++, QString::fromLatin1(zone), QString::number(jahr) + QString::fromLatin1(tag), jahr);
    };
    jahrgang("A", 2012, 5);
    jahrgang("A", 2011, 4);
    jahrgang("A", 2010, 6);
    jahrgang("A", 2008, 1, "-06-20"); // outside the counted years, stays
    jahrgang("B", 2010, 3);
    verkauf(id++, QStringLiteral("B"), QString(), 2011); // without contract date
    brw(QStringLiteral("A"), QDate(2011, 1, 1), 150);
    schritt1.Stichtag = QDate(2012, 6, 15);
    schritt1.Objektart = 1;
    schritt1.Uebernehme_Suchergebnis(ids(1, id - 1));
    // A has 5 + 4 + 6 + 1 = 16 sales. Of B's four the one without a contract date is missing,
    // because the window goes by that date here.
    EXPECT_EQ(zonen(), (QStringList {QStringLiteral("A:16"), QStringLiteral("B:3")}));
    EXPECT_EQ(dialogs.waits.last(), QStringLiteral("Notwendige Daten selektieren."));
    schritt1.Begrenze_Rueckschau();
    // Counting back from 2012, 5 + 4 = 9 sales reach the preset minimum, so the six of 2010 go;
    // the one of 2008 stays, and 16 - 6 = 10. B has just three and keeps them.
    EXPECT_EQ(zonen(), (QStringList {QStringLiteral("A:10"), QStringLiteral("B:3")}));
    EXPECT_EQ(baum.Spaltentitel(0), QStringLiteral("BRW-Nr. (#2)"));
    EXPECT_EQ(baum.Spaltentitel(1), QStringLiteral("Vertrag (#13)"));
    EXPECT_EQ(baum.Spaltentitel(2), QStringLiteral("ber. Kaufpreis [€/m²]"));
    const BRWKnoten *a = baum.Oben(0);
    EXPECT_EQ(baum.Text(*a, 1), QStringLiteral("Anzahl: 10"));
    EXPECT_EQ(baum.Text(*a, 2), QStringLiteral("BRW: 150,00 (01.01.2011)"));
    EXPECT_EQ(baum.Text(*baum.Oben(1), 2), QStringLiteral(" "));
    EXPECT_EQ(baum.Text(*a->Kind(0), 1), QStringLiteral("16/2008"));
    EXPECT_EQ(baum.Text(*a->Kind(0), 2), QStringLiteral("100,00"));
    EXPECT_EQ(a->Daten()->Bildindex, kBildZone);
    EXPECT_EQ(a->Kind(0)->Daten()->Bildindex, kBildEintrag);

    // stored: zone profiles ART + 500 with their sales used
    schritt1.Speichern(g, kArtGruppeGezielt);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM SUCHPROFILE WHERE ID_SUCHPROFILE=901 AND ART=2626")), 2);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM SUCHERGEBNIS WHERE AUSWAHL=1")), 13);

    // reloaded, with the most frequent object type
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET ART=3 WHERE ID <= 7"));
    // A second tree and step object take nothing from the first, so what they show comes from the
    // database.
    BRWAbleitungsbaum baum2(TBRWAbleitungSchritt1::kSpalten);
    TBRWAbleitungSchritt1 laden(baum2, modul, *dm);
    laden.Stichtag = schritt1.Stichtag;
    laden.Laden(g, kArtGruppeGezielt);
    ASSERT_EQ(baum2.Anzahl_Oben(), 2);
    EXPECT_EQ(baum2.Oben(0)->Anzahl_Kinder(), 10);
    EXPECT_EQ(baum2.Oben(0)->Daten_als<TBRWNodeData>()->ID, baum.Oben(0)->Daten_als<TBRWNodeData>()->ID);
    // Sales 1 to 7 were set to type 3. Stored are 1 to 9 and 16 to 19, so type 3 has 7 of 13 and
    // wins over type 1 with 6.
    EXPECT_EQ(laden.Objektart, 3);
    EXPECT_EQ(baum2.Text(*baum2.Oben(1), 0), QStringLiteral("B"));

    // discarded: the zone profiles and their sales
    schritt1.Loesche_Schritt1(g);
    EXPECT_EQ(baum.Anzahl_Oben(), 0);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM SUCHPROFILE WHERE ID_SUCHPROFILE=901")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM SUCHERGEBNIS")), 0);
}

TEST_F(Ableitung, LookBackWindowsByRegistrationYearAndFromFirstOfJanuary)
{
    // Sale 1 is of 2012, 2 and 3 of 2011, 4 of 2010, 5 of 2009 and 6 of 2008; 7 has no contract
    // date but registration year 2011.
    int id = 1;
    for (int jahr : {2012, 2011, 2011, 2010, 2009, 2008})
        verkauf(id++, QStringLiteral("A"), QString::number(jahr) + QStringLiteral("-05-05"), jahr);
    verkauf(id++, QStringLiteral("A"), QString(), 2011);
    schritt1.Mindestanzahl = 2;
    schritt1.Rueckschau_KP = 2;
    // 1 January: the look-back starts with the year before
    schritt1.Stichtag = QDate(2012, 1, 1);
    schritt1.Uebernehme_Suchergebnis(ids(1, id - 1));
    schritt1.Begrenze_Rueckschau();
    // 2011 (2 sales) reaches the minimum, 2010 goes; 2012 and 2009, 2008
    // lie outside the two counted years
    EXPECT_EQ(zonen(), QStringList {QStringLiteral("A:5")});
    // by registration year the sale without contract date counts
    schritt1.Rueckschau_RegJahr = true;
    schritt1.Uebernehme_Suchergebnis(ids(1, id - 1));
    EXPECT_EQ(zonen(), QStringList {QStringLiteral("A:7")});
    schritt1.Begrenze_Rueckschau();
    // 2011 now has three sales with number 7, still enough for the minimum of 2, and again 2010
    // alone is dropped.
    EXPECT_EQ(zonen(), QStringList {QStringLiteral("A:6")});
    // a zone with fewer sales than the minimum keeps them all
    schritt1.Mindestanzahl = 8;
    schritt1.Rueckschau_KP = 10;
    schritt1.Uebernehme_Suchergebnis(ids(1, 3));
    schritt1.Begrenze_Rueckschau();
    EXPECT_EQ(zonen(), QStringList {QStringLiteral("A:3")});
}

TEST_F(Ableitung, OtherKeysCutTo20AndOneNameForEmptyValues)
{
    // The blanks in front are removed before the cut: 20 characters from the "G" end in "Na". Cut
    // first, this name would form a group apart from the one of sale 2.
    const QString lang = QStringLiteral("  Gebiet mit langem Namen Nord");
    verkauf(1, QStringLiteral("A"), QStringLiteral("2011-05-05"), 2011, 1, 100, lang);
    verkauf(2, QStringLiteral("A"), QStringLiteral("2011-05-06"), 2011, 1, 100,
            QStringLiteral("Gebiet mit langem Namen Süd"));
    verkauf(3, QStringLiteral("B"), QStringLiteral("2011-05-07"), 2011);
    verkauf(4, QStringLiteral("C"), QStringLiteral("2011-05-08"), 2011);
    schritt1.Stichtag = QDate(2012, 6, 1);
    schritt1.Sortierung = 1;
    schritt1.Mindestanzahl = 100000000;
    // The empty first answer makes the question come again; the name then given also serves sale 4
    // without asking.
    antworten = QStringList {QString(), QStringLiteral("Rest")};
    schritt1.Uebernehme_Suchergebnis(ids(1, 4));
    EXPECT_EQ(zonen(), (QStringList {QStringLiteral("Gebiet mit langem Na:2"), QStringLiteral("Rest:2")}));
    // asked again after an empty answer, then never again
    ASSERT_EQ(fragen.size(), 2);
    EXPECT_TRUE(fragen[0].startsWith(QStringLiteral("Bodenpreisindex-Gebiet|Neues \"Bodenpreisindex-Gebiet\"")));
    schritt1.Begrenze_Rueckschau();
    EXPECT_EQ(baum.Zaehle_Kindknoten(), 4);

    // no further grouping: one group, named once
    fragen.clear();
    schritt1.Sortierung = 3;
    // Leergruppe keeps the name from the run before. Without clearing it, "Rest" would be reused
    // and the question not be asked.
    schritt1.Leergruppe.clear();
    antworten = QStringList {QStringLiteral("Alle")};
    schritt1.Uebernehme_Suchergebnis(ids(1, 4));
    EXPECT_EQ(zonen(), QStringList {QStringLiteral("Alle:4")});
    EXPECT_EQ(fragen, QStringList {QStringLiteral("keine weitere Sortierung|Bezeichnung der Gruppe:")});

    // the free numeric field 8: a sale without free definitions stays
    exec(QStringLiteral("INSERT INTO FREIE_DEFINITION (ID_VERTRAGSDATEN, FREI_ZAHL_8) VALUES (1, 12)"));
    schritt1.Sortierung = 2;
    schritt1.Leergruppe.clear();
    antworten = QStringList {QStringLiteral("ohne Feld 8")};
    schritt1.Uebernehme_Suchergebnis(ids(1, 4));
    // Sale 1 is grouped by its value as text; the join must be an outer one, or the three sales
    // without a FREIE_DEFINITION row would vanish.
    EXPECT_EQ(zonen(), (QStringList {QStringLiteral("12:1"), QStringLiteral("ohne Feld 8:3")}));
    // antworten is empty by now, so the dialog counts as cancelled: the name comes back empty and
    // no node is added, as the count of 3 below shows.
    EXPECT_EQ(schritt1.Neue_Zone(), QString());
    antworten = QStringList {QStringLiteral("Neu")};
    EXPECT_EQ(schritt1.Neue_Zone(), QStringLiteral("Neu"));
    EXPECT_EQ(fragen.last(), QStringLiteral("Gruppe|Neue Gruppe:"));
    EXPECT_EQ(baum.Anzahl_Oben(), 3);
}

TEST_F(Ableitung, DeletingADerivationLeavesNoDependentRows)
{
    const int g = gruppe();
    verkauf(1, QStringLiteral("A"), QStringLiteral("2011-05-05"), 2011);
    const int z = modul.Get_Zonenprofil(g, kArtGruppeGezielt, true, QStringLiteral("A"));
    modul.Speichern_Suchergebnis(z, {QStringLiteral("1=1")});
    modul.Open_BRWAbleitung(g, false);
    data::ClientDataSet &b = modul.cds(TDM_Bodenrichtwertableitung::BRWAbleitung);
    b.append();
    b.fieldByName(QStringLiteral("BRW_ZONE")).setValue(QStringLiteral("A"));
    modul.Speichern_BRWAbleitung();
    const int zeile = b.fieldByName(QStringLiteral("ID")).asInteger();
    modul.Close_BRWAbleitung();
    EXPECT_EQ(modul.Anzahl_BRWAbleitung(g), 1);
    modul.Insert_Schritt2(zeile, TBRWMerkmal::GFZ, QStringLiteral("0,8"), QStringLiteral("0,7"), 3,
                          QStringLiteral("0,1"), QStringLiteral("0,75"));
    // ART holds the code of GFZ, 7, not its enum position 6.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT ART FROM BRWABLEITUNGSCHRITT2")), 7);
    modul.Insert_Schritt4Vertrag(zeile, 1, 1, 1.0, 123.45);
    modul.Insert_Schritt4BRW(zeile, -1, 0.5, 150, QDate(2011, 1, 1));
    modul.Update_Schritt4Vertrag(zeile, 1, 0, 2.0, 130);
    modul.Update_Schritt4BRW(zeile, 1, 0.25, 160, QDate(2011, 1, 1));
    EXPECT_EQ(anzahl(QStringLiteral("SELECT STATUS FROM BRWABLEITUNGSCHRITT4VER")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT ANGEP_BRW FROM BRWABLEITUNGSCHRITT4BRW")), 160);
    EXPECT_EQ(modul.Open_Schritt4Vertrag(g), 1);
    modul.Close_Schritt4Vertrag();
    EXPECT_EQ(modul.Open_Schritt4BRW(g), 1);
    EXPECT_EQ(modul.SQLDataSetLadenSchritt4BRW().fieldByName(QStringLiteral("STICHTAG")).asInteger(),
              Tageszahl(QDate(2011, 1, 1)));
    modul.Close_Schritt4BRW();

    // Just the top profile is deleted, by plain SQL and without the module. The dependent rows
    // have to go through the rules of the database itself, from the group and zone profiles down
    // to both step 4 tables.
    exec(QStringLiteral("DELETE FROM SUCHPROFILE WHERE ID=900"));
    for (const char *t : {"SUCHPROFILE", "SUCHERGEBNIS", "BRWABLEITUNG", "BRWABLEITUNGSCHRITT2",
                          "BRWABLEITUNGSCHRITT4VER", "BRWABLEITUNGSCHRITT4BRW"})
        EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(t))), 0) << t;
}

TEST_F(Ableitung, PerSaleValuesOfStepTwo)
{
    const int g = gruppe();
    verkauf(5, QStringLiteral("A"), QStringLiteral("2011-05-05"), 2011);
    modul.Open_BRWAbleitung(g, false);
    data::ClientDataSet &b = modul.cds(TDM_Bodenrichtwertableitung::BRWAbleitung);
    b.append();
    modul.Speichern_BRWAbleitung();
    const int zeile = b.fieldByName(QStringLiteral("ID")).asInteger();
    modul.Close_BRWAbleitung();
    modul.Open_Schritt2Details(zeile);
    // No detail row exists yet. Reading and changing both fail, each with its own message, rather
    // than taking a missing row for "no outlier".
    EXPECT_EQ(fehlerText([&] { modul.Ist_Ausreisser(5, TBRWMerkmal::GFZ); }),
              QStringLiteral("Datensatz für Detailabfrage kann nicht gefunden werden."));
    EXPECT_EQ(fehlerText([&] { modul.Setze_Ausreisser(5, TBRWMerkmal::GFZ, true); }),
              QStringLiteral("Zu ändernder Detaildatensatz kann nicht gefunden werden."));
    modul.Setze_Detailwert(5, TBRWMerkmal::Erschliessung_Beitrag_KP, true, QStringLiteral("12"));
    // Changes the value alone; the outlier mark set with it stays, and is then taken back
    // separately.
    modul.Aendere_Detailwert(5, TBRWMerkmal::Erschliessung_Beitrag_KP, QStringLiteral("13"));
    EXPECT_TRUE(modul.Ist_Ausreisser(5, TBRWMerkmal::Erschliessung_Beitrag_KP));
    modul.Setze_Ausreisser(5, TBRWMerkmal::Erschliessung_Beitrag_KP, false);
    modul.Speichern_Schritt2Details();
    modul.Close_Schritt2Details();
    EXPECT_EQ(anzahl(QStringLiteral("SELECT ART FROM BRWABLEITUNGSCHRITT2AUSR")), 31);
    EXPECT_EQ(scalar(QStringLiteral("SELECT WERT FROM BRWABLEITUNGSCHRITT2AUSR")).toString(), QStringLiteral("13"));
    EXPECT_EQ(anzahl(QStringLiteral("SELECT AUSREISSER FROM BRWABLEITUNGSCHRITT2AUSR")), 0);
}

TEST_F(Ableitung, LandDataOfStepTwoAndTheReadingStatements)
{
    const int g = gruppe();
    verkauf(1, QStringLiteral("A"), QStringLiteral("2011-05-05"), 2011);
    verkauf(2, QStringLiteral("A"), QStringLiteral("2011-06-05"), 2011);
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET BONITAET=42.5 WHERE ID=1"));
    // the first use row in key order gives the Ackerzahl; a sale without
    // values has no row
    for (const char *sql : {"INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (20, 1)",
                            "INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (10, 1)",
                            "INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH) VALUES (30, 20)",
                            "INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH) VALUES (31, 10)",
                            "INSERT INTO NUTZUNGEN (ID, ID_FLURSTUECKE, AZ, GZ) VALUES (40, 30, 55, NULL)",
                            "INSERT INTO NUTZUNGEN (ID, ID_FLURSTUECKE, AZ, GZ) VALUES (41, 31, 33, 44)",
                            "INSERT INTO NUTZUNGEN (ID, ID_FLURSTUECKE, AZ, GZ) VALUES (42, 31, 66, 77)"})
        exec(QString::fromLatin1(sql));
    EXPECT_FALSE(modul.Open_Mittelwertdaten({}));
    ASSERT_TRUE(modul.Open_Mittelwertdaten({QStringLiteral("1=1"), QStringLiteral("2=1")}));
    // The order is by land register entry before use row: sale 1 has entries 20 and 10, the lower
    // one leads to parcel 31 and use 41, so 33 and 44 count. Ordering by the use key alone would
    // pick row 40 with 55.
    EXPECT_EQ(modul.mdMittelwerteAZ, (QMap<int, int> {{1, 33}}));
    EXPECT_EQ(modul.mdMittelwerteGZ, (QMap<int, int> {{1, 44}}));
    int n = 0;
    for (data::Query &q = modul.cdsMittelwerte1(); !q.eof(); q.next())
        ++n;
    // One row per sale: the three use rows of sale 1 do not multiply it.
    EXPECT_EQ(n, 2);
    modul.Close_Mittelwertdaten();
    // Closing also clears the map, so its values must be read before.
    EXPECT_TRUE(modul.mdMittelwerteAZ.isEmpty());
    EXPECT_DOUBLE_EQ(modul.Get_Bonitaet(1).toDouble(), 42.5);
    EXPECT_TRUE(modul.Get_Bonitaet(2).isNull());
    modul.Open_Ackerzahl(1);
    EXPECT_EQ(modul.SQLDataSetAckerzahl().fieldAt(0).asInteger(), 33);
    modul.Close_Ackerzahl();
    modul.Open_Gruenlandzahl(2);
    // A sale without use rows gives an empty dataset, not an error; callers have to test for it
    // before reading a field.
    EXPECT_TRUE(modul.SQLDataSetGruenlandzahl().isEmpty());
    modul.Close_Gruenlandzahl();

    // every reading statement of the module opens on its tables
    brw(QStringLiteral("A"), QDate(2010, 1, 1), 80);
    const int z = modul.Get_Zonenprofil(g, kArtGruppeGezielt, true, QStringLiteral("A"));
    modul.Speichern_Suchergebnis(z, {QStringLiteral("1=1"), QStringLiteral("2=0")});
    modul.Open_Zonenprofile(g, kArtGruppeGezielt);
    EXPECT_EQ(modul.cds(TDM_Bodenrichtwertableitung::Zonenprofile).recordCount(), 1);
    modul.Close_Zonenprofile();
    modul.Open_Bodenrichtwerte_Zone(QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(modul.SQLDataSetBodenrichtwert().fieldByName(QStringLiteral("WERT")).asFloat(), 80);
    modul.Close_Bodenrichtwerte_Zone();
    modul.Open_Anpassung_Vertraege(z);
    EXPECT_EQ(modul.SQLDataSetAnpassungVertraege().fieldByName(QStringLiteral("ID")).asInteger(), 1);
    modul.Close_Anpassung_Vertraege();
    modul.Open_Anpassung_Bodenrichtwerte(QStringLiteral("A"), QDate(2009, 1, 1), QDate(2012, 1, 1));
    EXPECT_FALSE(modul.SQLDataSetAnpassungBodenrichtwerte().isEmpty());
    modul.Close_Anpassung_Bodenrichtwerte();
    for (auto [oeffnen, schliessen, menge] :
         {std::tuple {&TDM_Bodenrichtwertableitung::Open_Mittelwertauswahl,
                      &TDM_Bodenrichtwertableitung::Close_Mittelwertauswahl, TDM_Bodenrichtwertableitung::Mittelwerte},
          std::tuple {&TDM_Bodenrichtwertableitung::Open_Anpassungsauswahl,
                      &TDM_Bodenrichtwertableitung::Close_Anpassungsauswahl, TDM_Bodenrichtwertableitung::Anpassungen},
          std::tuple {&TDM_Bodenrichtwertableitung::Open_Einstellung, &TDM_Bodenrichtwertableitung::Close_Einstellung,
                      TDM_Bodenrichtwertableitung::Einstellung}}) {
        (modul.*oeffnen)(g);
        // The three datasets share the pattern open for a group, append, close, so member pointers
        // let one loop cover them.
        data::ClientDataSet &c = modul.cds(menge);
        c.append();
        EXPECT_EQ(c.fieldByName(QStringLiteral("ID_SUCHPROFILE")).asInteger(), g);
        if (c.findField(QStringLiteral("ART")))
            c.fieldByName(QStringLiteral("ART")).setValue(7);
        (modul.*schliessen)();
    }
    // No save was called: closing alone wrote the appended rows to the three tables.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM BRWABLEITUNGMITTELWERTE")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM BRWABLEITUNGANPASSUNGEN")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM BRWABLEITUNGEINSTELLUNG")), 1);
}

} // namespace

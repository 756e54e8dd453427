// The parts of a contract in the web-edition export: circumstances and land
// features, photos, parking spaces, rental units with their management
// costs, special building parts, NHK 2010 values, modernisation and the
// values of the cost approach.
#include "tests/support/printers.h"
#include "tests/webexport/vertragsexport.h"
#include "tests/webexport/webexporttest.h"

#include "webexport/tausgabe_zkps.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace qz::webexport;

namespace {

// Exports contracts from a test database and checks the fields and part lists that come out. A
// test inserts the contract first and then the rows of its parts, calls Export, and reads the
// resulting TVertrag by field name or through its lists. The fixture supplies the key and control
// tables that decide where circumstances and land features go. Two static helpers, for parking
// spaces and equipment classes, are also called directly, without any contract.
class Teile : public qz::test::ZkpsVertrag
{
protected:
    Teile()
    {
        ordner.Tabelle(QStringLiteral("l_verkaufsumstand"),
                       {{QStringLiteral("Zwangsversteigerung"), QStringLiteral("Zwangsversteigerung")}});
        // Each feature is sent to a different target, so one contract can show all the routes side
        // by side.
        ordner.Steuerung({{QStringLiteral("Einbauküche"), QStringLiteral("zeitwert")},
                          {QStringLiteral("Wegerecht"), QStringLiteral("rechte_belastungen")},
                          {QStringLiteral("Wintergarten"), QStringLiteral("besondere_bauteile")},
                          {QStringLiteral("Kanalanschluss"), QStringLiteral("hausanschluss")}});
        // The export finds the key tables through this master datum, so the folder has to be
        // entered before a contract is exported.
        Stammdatum(QStringLiteral("Pfad_Schluesseltabellen"), ordner.Pfad());
        // Both circumstances exist in the database, but only the first is in the key table; this
        // difference decides between field and remarks.
        exec({QStringLiteral("INSERT INTO N_VERHAELTNISSE (ID, BEZ) VALUES (1, 'Zwangsversteigerung')"),
              QStringLiteral("INSERT INTO N_VERHAELTNISSE (ID, BEZ) VALUES (2, 'Verwandtschaft')")});
    }

    // A built-up plot (sub-market 5) with a main building.
    void Bebaut(int id, const QString &gebaeude = {})
    {
        Vertrag(id, 2, QStringLiteral("GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0;VERTRAGSDATUM='2024-03-15'"));
        // The building gets the number of its contract, since arg() replaces both places of %1.
        // Further buildings in a test need other IDs, and rental units refer to the main building
        // by the contract's number. The extra columns are added after arg(), so they are not
        // searched for place markers.
        Zeile(QStringLiteral("GEBAEUDE"),
              QStringLiteral("ID=%1;ID_VERTRAGSDATEN=%1;HAUPTGEBAEUDE=1;BEZEICHNUNG='Wohnhaus';").arg(id) + gebaeude);
    }
    // Adds a rental unit to a building. The tests pass 1 in privat for flats and garages and 0 for
    // a shop; weitere takes more columns in the form NAME=value, separated by semicolons.
    void Einheit(int id, int gebaeude, const QString &nutzung, int privat, const QString &weitere = {})
    {
        Zeile(QStringLiteral("MIETEINHEITEN"), QStringLiteral("ID=%1;ID_GEBAEUDE=%2;NUTZUNG='%3';NUTZUNG_PRIVAT=%4;")
                                                       .arg(id)
                                                       .arg(gebaeude)
                                                       .arg(nutzung)
                                                       .arg(privat)
                                                   + weitere);
    }
    // Collects one field from all records of a list, in list order. A null list gives an empty
    // result, so a list that was never created shows up as a failed comparison and not as a crash.
    static QStringList Werte(const TBaseClassList *liste, const QString &feld)
    {
        QStringList w;
        if (liste)
            for (const auto &s : *liste)
                w << s->Wert(feld);
        return w;
    }

    qz::test::Schluesselordner ordner;
};

} // namespace

TEST_F(Teile, CircumstancesAndLandFeatures)
{
    Vertrag(1, 2, QStringLiteral("GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0"));
    Zeile(QStringLiteral("VERHAELTNISSE"), QStringLiteral("ID=1;ID_VERTRAGSDATEN=1;BEZ='Zwangsversteigerung'"));
    Zeile(QStringLiteral("VERHAELTNISSE"), QStringLiteral("ID=2;ID_VERTRAGSDATEN=1;BEZ='Verwandtschaft'"));
    Zeile(QStringLiteral("BESONDERHEITEN"),
          QStringLiteral("ID=1;ID_VERTRAGSDATEN=1;BEZ='Instandhaltungsrücklage 3.000 EUR';WERT=3000"));
    // The negative value is deliberate: its sign must survive into the sum of rights and charges.
    Zeile(QStringLiteral("BESONDERHEITEN"), QStringLiteral("ID=2;ID_VERTRAGSDATEN=1;BEZ='Wegerecht';WERT=-500"));
    Zeile(QStringLiteral("BESONDERHEITEN"), QStringLiteral("ID=3;ID_VERTRAGSDATEN=1;BEZ='Einbauküche';WERT=4000"));
    Zeile(QStringLiteral("BESONDERHEITEN"), QStringLiteral("ID=4;ID_VERTRAGSDATEN=1;BEZ='Wintergarten';WERT=8000"));
    Zeile(QStringLiteral("ABW_TEILBEREICHE"),
          QStringLiteral("ID=1;ID_VERTRAGSDATEN=1;BEZ='Hang';FLAECHE=100;WERT=5000"));
    Zeile(QStringLiteral("ABW_TEILBEREICHE"), QStringLiteral("ID=2;ID_VERTRAGSDATEN=1;BEZ='Weg';FLAECHE=50;WERT=1000"));
    const auto v = Export(1);
    // known to the key table: the circumstance; unknown: into the remarks
    EXPECT_EQ(v->Wert(QStringLiteral("l_verkaufsumstand")), QStringLiteral("Zwangsversteigerung"));
    // Each remark is followed by a blank, which stays even after the last one.
    EXPECT_EQ(v->Wert(QStringLiteral("bemerkungen_vertragsdaten")), QStringLiteral("Verwandtschaft "));
    // a feature without control entry is a price correction
    EXPECT_EQ(Werte(v->Liste_von(TVertrag::Liste::Kaufpreiskorrektur), QStringLiteral("l_kaufpreiskorrektur")),
              QStringList {QStringLiteral("Instandhaltungsrücklage 3.000 EUR")});
    // The same 3000 appears twice: in the field for the maintenance reserve and in the total of
    // price corrections.
    EXPECT_EQ(v->Wert(QStringLiteral("instandhaltungsruecklage")), QStringLiteral("3000"));
    EXPECT_EQ(v->Wert(QStringLiteral("kaufpreiskorrektur")), QStringLiteral("3000"));
    EXPECT_EQ(Werte(v->Liste_von(TVertrag::Liste::RechteBelastungen), QStringLiteral("l_wertrelevant")),
              QStringList {QStringLiteral("0")});
    // Only Wegerecht counts here. The kitchen's 4000 and the conservatory's 8000 have their own
    // targets and must not enter this sum.
    EXPECT_EQ(v->Wert(QStringLiteral("summe_rechte_belastungen")), QStringLiteral("-500"));
    EXPECT_EQ(Werte(v->Liste_von(TVertrag::Liste::ZW_BesondereEinrichtung_HG),
                    QStringLiteral("zw_besondere_einrichtung_hg_wert")),
              QStringList {QStringLiteral("4000")});
    EXPECT_EQ(v->Wert(QStringLiteral("bes_bauteile_hg")), QStringLiteral("8000"));
    // The two partial areas are added up: 100 + 50 = 150 for the area and 5000 + 1000 = 6000 for
    // the value. The relative value is taken from the sums, 6000 / 150 = 40, and not from the
    // single rates of 50 and 20.
    EXPECT_EQ(v->Wert(QStringLiteral("nebenflaeche")), QStringLiteral("150"));
    EXPECT_EQ(v->Wert(QStringLiteral("nebenflaeche_absbw")), QStringLiteral("6000"));
    EXPECT_EQ(v->Wert(QStringLiteral("nebenflaeche_relbw")), QStringLiteral("40"));
    EXPECT_EQ(Werte(v->Liste_von(TVertrag::Liste::Nebenflaechen_Liste), QStringLiteral("nebenflaeche_text")),
              (QStringList {QStringLiteral("Hang"), QStringLiteral("Weg")}));
}

TEST_F(Teile, UndevelopedLandWritesTheRecordsButNotTheSumsOfParts)
{
    // The second argument is 1 here and 2 in Bebaut; it is what makes this contract undeveloped
    // land.
    Vertrag(1, 1, QStringLiteral("GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0"));
    Zeile(QStringLiteral("BESONDERHEITEN"), QStringLiteral("ID=1;ID_VERTRAGSDATEN=1;BEZ='Wintergarten';WERT=8000"));
    Zeile(QStringLiteral("BESONDERHEITEN"), QStringLiteral("ID=2;ID_VERTRAGSDATEN=1;BEZ='Kanalanschluss';WERT=2000"));
    const auto v = Export(1);
    EXPECT_EQ(v->Wert(QStringLiteral("teilmarkt")), QStringLiteral("VERTRAG_UNBEB_BAUGS"));
    // One record in each list proves that both features were read and routed, so the empty sums
    // below come from the sub-market and not from lost rows.
    EXPECT_EQ(v->Liste_von(TVertrag::Liste::Bes_bauteile_hg)->Count(), 1);
    EXPECT_EQ(v->Liste_von(TVertrag::Liste::Hausanschluss_HG)->Count(), 1);
    EXPECT_EQ(v->Wert(QStringLiteral("bes_bauteile_hg")), QString());
    EXPECT_EQ(v->Wert(QStringLiteral("hausanschluss_hg")), QString());
}

// Photos go into the export folder under names of the run's counter; the
// stored type keeps only letters and digits.
TEST_F(Teile, PhotosUnderCounterNamesAndAMissingOneLeftOut)
{
    QTemporaryDir quelle;
    QTemporaryDir ziel;
    // Creates a small file in the source folder and returns its full path for the PFAD column. The
    // file is closed when f goes out of scope, before the export reads it.
    const auto datei = [&](const QString &name) {
        QFile f(QDir(quelle.path()).filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(name.toUtf8());
        return f.fileName();
    };
    Vertrag(1, 2, QStringLiteral("GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0"));
    Vertrag(2, 2, QStringLiteral("GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0"));
    Zeile(QStringLiteral("ZUS_OBJEKTE"),
          QStringLiteral("ID=1;ID_VERTRAGSDATEN=1;BEZ='Ansicht';EXTERN=1;TYP='jpg';PFAD='%1'").arg(datei("a.jpg")));
    // The path lies inside the allowed folder, so only the missing file can be the reason for
    // leaving this photo out.
    Zeile(QStringLiteral("ZUS_OBJEKTE"),
          QStringLiteral("ID=2;ID_VERTRAGSDATEN=1;BEZ='Fehlt';EXTERN=1;TYP='jpg';PFAD='%1'")
              .arg(QDir(quelle.path()).filePath(QStringLiteral("weg.jpg"))));
    Zeile(QStringLiteral("ZUS_OBJEKTE"),
          QStringLiteral("ID=3;ID_VERTRAGSDATEN=1;BEZ='Garten';EXTERN=1;TYP='jpg';PFAD='%1'").arg(datei("b.jpg")));
    // With EXTERN=0 the picture comes from the OBJEKT column and not from a path. Its type holds a
    // point and a slash, neither of which may reach the file name.
    Zeile(QStringLiteral("ZUS_OBJEKTE"),
          QStringLiteral("ID=4;ID_VERTRAGSDATEN=2;BEZ='Plan';EXTERN=0;TYP='./x';OBJEKT='PLAN'"));
    // files outside the office's folders are left out: a system file, a
    // way out of the folder, a link that leads out of it
    QTemporaryDir fremd;
    // The file really exists, so the two paths that lead to it cannot be dropped merely because
    // nothing is found there.
    QFile geheim(QDir(fremd.path()).filePath(QStringLiteral("geheim.jpg")));
    ASSERT_TRUE(geheim.open(QIODevice::WriteOnly));
    geheim.write("GEHEIM");
    geheim.close();
    ASSERT_TRUE(QFile::link(geheim.fileName(), QDir(quelle.path()).filePath(QStringLiteral("verweis.jpg"))));
    // The second path begins with the allowed folder and leaves it by "..", and the third lies in
    // it by name only. Comparing the start of the text would let both pass; the paths have to be
    // resolved first.
    const QString fremde[] = {QStringLiteral("/etc/passwd"),
                              quelle.path() + QStringLiteral("/../") + QFileInfo(fremd.path()).fileName()
                                  + QStringLiteral("/geheim.jpg"),
                              QDir(quelle.path()).filePath(QStringLiteral("verweis.jpg"))};
    // Counts on from 11, clear of the IDs 1 to 4 used above.
    int id = 10;
    for (const QString &pfad : fremde)
        Zeile(QStringLiteral("ZUS_OBJEKTE"),
              QStringLiteral("ID=%1;ID_VERTRAGSDATEN=1;BEZ='Fremd';EXTERN=1;TYP='jpg';PFAD='%2'").arg(++id).arg(pfad));
    TDM_ZKPS_Export modul(dm->Dienste().Datenbank);
    modul.Exportordner = ziel.path() + QLatin1Char('/');
    modul.Mit_Fotos = true;
    // Only the source folder is allowed; external photos from elsewhere are skipped.
    modul.Erlaubte_Ordner = {quelle.path()};
    std::vector<std::unique_ptr<TVertrag>> vertraege;
    // Both contracts come from the same module, because the counter for photo names belongs to the
    // run and not to the contract.
    vertraege.push_back(modul.Erzeuge_Vertrag(1));
    vertraege.push_back(modul.Erzeuge_Vertrag(2));
    const QStringList namen1 = Werte(vertraege[0]->Liste_von(TVertrag::Liste::Foto), QStringLiteral("file"));
    // The photo after the missing one is still exported: a gap does not end the list, and the
    // three foreign paths leave no record either.
    EXPECT_EQ(Werte(vertraege[0]->Liste_von(TVertrag::Liste::Foto), QStringLiteral("bezeichnung")),
              (QStringList {QStringLiteral("Ansicht"), QStringLiteral("Garten")}));
    // The size is asserted before the names are read by index.
    ASSERT_EQ(namen1.size(), 2);
    EXPECT_NE(namen1[0], namen1[1]);
    const QStringList namen2 = Werte(vertraege[1]->Liste_von(TVertrag::Liste::Foto), QStringLiteral("file"));
    ASSERT_EQ(namen2.size(), 1);
    EXPECT_FALSE(namen2[0].contains(QLatin1Char('/'))) << namen2[0].toStdString();
    // "./x" has shrunk to "x", so the point seen here is the one placed before the type.
    EXPECT_TRUE(namen2[0].endsWith(QLatin1String(".x"))) << namen2[0].toStdString();
    // every photo is packed and none stays beside the archive
    TAusgabe_ZKPS ausgabe;
    ausgabe.Dateiname = QDir(ziel.path()).filePath(QStringLiteral("Export.xml"));
    // Needs the records and the photos already written to the target folder, so it runs after both
    // contracts are created.
    ausgabe.Erzeuge_Exportdatei(vertraege);
    // The name was given as Export.xml, but only Export.zip remains; the XML file has gone into
    // the archive along with the photos.
    EXPECT_EQ(QDir(ziel.path()).entryList(QDir::Files), QStringList {QStringLiteral("Export.zip")});
}

TEST(Stellplatzart, KindTextBySubMarket)
{
    struct Fall {
        const char *art;
        const char *eigentum;
        int teilmarkt;
        const char *text;
    };
    // The sub-market decides how much is rewritten. In 16 an underground space depends on its
    // ownership, and Doppelgarage counts as a garage on the plot; in 5 Doppelgarage keeps its own
    // text. " Garage " is recognised despite its blanks, while " Carport" in 11 comes back with
    // its blank, so trimming serves the comparison and not the result.
    const Fall faelle[] = {
        {"TG-Stellplatz", "Sondereigentum", 16, "Einstellplatz Tiefgarage"},
        {"TG-Stellplatz", "Normaleigentum", 16, "Garage außerhalb des Hauptgrundstück"},
        {"Außenstellplatz", "", 16, "Stellplatz"},
        {"Doppelgarage", "", 16, "Garage auf dem Hauptgrundstück"},
        {" Garage ", "", 5, "Garage auf dem Hauptgrundstück"},
        {"Doppelgarage", "", 5, "Doppelgarage"},
        {" Carport", "", 11, " Carport"},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(TDM_ZKPS_Export::Stellplatzart(QString::fromUtf8(f.art), QString::fromUtf8(f.eigentum), f.teilmarkt),
                  QString::fromUtf8(f.text))
            << f.art << " " << f.teilmarkt;
}

TEST_F(Teile, ParkingSpacesPriceShareAndCount)
{
    Vertrag(1, 5, QStringLiteral("GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0"));
    Zeile(QStringLiteral("STELLPLAETZE"), QStringLiteral("ID=1;ID_VERTRAGSDATEN=1;ART='TG-Stellplatz';WERT=15000"));
    // A space without a value still counts as a space; it only adds nothing to the price share.
    Zeile(QStringLiteral("STELLPLAETZE"), QStringLiteral("ID=2;ID_VERTRAGSDATEN=1;ART='Außenstellplatz';WERT=0"));
    // A blank kind drops the whole row, so its 999 appears neither in the price share nor in the
    // count.
    Zeile(QStringLiteral("STELLPLAETZE"), QStringLiteral("ID=3;ID_VERTRAGSDATEN=1;ART=' ';WERT=999"));
    Vertrag(2, 5, QStringLiteral("GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0"));
    Zeile(QStringLiteral("STELLPLAETZE"), QStringLiteral("ID=4;ID_VERTRAGSDATEN=2;ART='Garage';WERT=0"));
    const auto v = Export(1);
    EXPECT_EQ(v->Wert(QStringLiteral("preisanteil")), QStringLiteral("15000"));
    EXPECT_EQ(v->Wert(QStringLiteral("anzahl_stellplaetze_garagen")), QStringLiteral("2"));
    EXPECT_EQ(
        Werte(v->Liste_von(TVertrag::Liste::Garagen_stellplaetze_hg), QStringLiteral("l_garagen_stellplaetze_hg")),
        (QStringList {QStringLiteral("Einstellplatz Tiefgarage"), QStringLiteral("Stellplatz")}));
    // A total of 0 leaves the price share empty instead of writing "0".
    EXPECT_EQ(Export(2)->Wert(QStringLiteral("preisanteil")), QString());
}

TEST_F(Teile, BuildingsCountedWithoutGaragesNeverOnOtherAreas)
{
    Bebaut(1);
    // The main building and the shed give 2; the garage is recognised by its name and left out.
    Zeile(QStringLiteral("GEBAEUDE"), QStringLiteral("ID=2;ID_VERTRAGSDATEN=1;HAUPTGEBAEUDE=0;BEZEICHNUNG='Garage'"));
    Zeile(QStringLiteral("GEBAEUDE"), QStringLiteral("ID=3;ID_VERTRAGSDATEN=1;HAUPTGEBAEUDE=0;BEZEICHNUNG='Schuppen'"));
    // The flags match those of Bebaut, but the use Friedhof moves the contract to the other areas.
    // There the count stays empty although a main building exists.
    Vertrag(4, 2, QStringLiteral("GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0"),
            QStringLiteral("UEBERW_NUTZUNGSART='Friedhof'"));
    Zeile(QStringLiteral("GEBAEUDE"), QStringLiteral("ID=4;ID_VERTRAGSDATEN=4;HAUPTGEBAEUDE=1;BEZEICHNUNG='Kapelle'"));
    EXPECT_EQ(Export(1)->Wert(QStringLiteral("OGA_anzahlgebaeude")), QStringLiteral("2"));
    const auto sonst = Export(4);
    EXPECT_EQ(sonst->Wert(QStringLiteral("teilmarkt")), QStringLiteral("VERTRAG_SONSTFLAECHEN"));
    EXPECT_EQ(sonst->Wert(QStringLiteral("OGA_anzahlgebaeude")), QString());
}

// Two flats at 500 and 700 and a shop at 1000 a month; the cost value's
// yearly market rent 48000.
TEST_F(Teile, RentalUnitsGiveTheAnnualRentsAndTheCommercialShare)
{
    Bebaut(1);
    Zeile(QStringLiteral("SACHWERT"), QStringLiteral("ID_VERTRAGSDATEN=1;MIETE_ORT_JAHR=48000"));
    Einheit(1, 1, QStringLiteral("Wohnung EG"), 1, QStringLiteral("MIETE_ORT_GES=500"));
    Einheit(2, 1, QStringLiteral("Wohnung OG"), 1, QStringLiteral("MIETE_ORT_GES=700"));
    Einheit(3, 1, QStringLiteral("Laden"), 0, QStringLiteral("MIETE_ORT_GES=1000"));
    const auto v = Export(1);
    // Monthly rents are turned into yearly ones: (500 + 700) * 12 = 14400 for the flats and 1000 *
    // 12 = 12000 for the shop.
    EXPECT_EQ(v->Wert(QStringLiteral("jahresrohertrag_wohnen")), QStringLiteral("14400"));
    EXPECT_EQ(v->Wert(QStringLiteral("jahresrohertrag_gewerbe")), QStringLiteral("12000"));
    // The share is measured against the market rent of the cost value: 12000 / 48000 = 25 %.
    // Against the units' own total of 26400 it would be about 45 %.
    EXPECT_EQ(v->Wert(QStringLiteral("gewerbl_Mietanteil")), QStringLiteral("25"));
    EXPECT_EQ(Werte(v->Liste_von(TVertrag::Liste::Ertrag_Wohnen), QStringLiteral("markt_ueb_nkm")),
              (QStringList {QStringLiteral("500"), QStringLiteral("700")}));
    EXPECT_EQ(Werte(v->Liste_von(TVertrag::Liste::Ertrag_Gewerbe), QStringLiteral("l_nutzung")),
              QStringList {QStringLiteral("Laden")});
    // Without any parking space the count is written as "0", whereas an empty price share stays
    // blank.
    EXPECT_EQ(v->Wert(QStringLiteral("anzahl_stellplaetze_garagen")), QStringLiteral("0"));
}

// Costs set per rental unit: the flats' and the garage's sums; a unit
// without cost row reads its kind of calculation and approach as 0.
TEST_F(Teile, ManagementCostsPerUnitAndWithoutCostRow)
{
    Zeile(QStringLiteral("BWK"), QStringLiteral("ID=1;ART_BERECHNUNG=1;ART_FORM=0;ART_ANSATZ=0"));
    Bebaut(1, QStringLiteral("ID_BWK=1;BWK_PROZ=22.5"));
    Einheit(1, 1, QStringLiteral("Wohnung EG"), 1, QStringLiteral("MIETE_ORT_GES=500;BWK_WERT=1200"));
    Einheit(2, 1, QStringLiteral("Wohnung OG"), 1, QStringLiteral("MIETE_ORT_GES=700;BWK_WERT=1300"));
    // The garage is marked private like the flats, but its use sends it to a sum and a list of its
    // own.
    Einheit(3, 1, QStringLiteral("Garage"), 1, QStringLiteral("MIETE_ORT_GES=50;BWK_WERT=100"));
    const auto v = Export(1);
    // 1200 + 1300 = 2500; the garage's 100 is kept out and appears only in the next field.
    EXPECT_EQ(v->Wert(QStringLiteral("bwk_euro_wohnen_summe")), QStringLiteral("2500"));
    EXPECT_EQ(v->Wert(QStringLiteral("bwk_euro_garage_summe")), QStringLiteral("100"));
    // 22.5 % of 14400, and the percentage as a whole number (half to even)
    EXPECT_EQ(v->Wert(QStringLiteral("bwk_euro_wohnen")), QStringLiteral("3240"));
    EXPECT_EQ(v->Wert(QStringLiteral("bwk_prozent_wohnen")), QStringLiteral("22"));
    // 50 a month make 600 a year. This rent is not part of the base for the flats' costs either:
    // with it, 22.5 % would give 3375 and not 3240.
    EXPECT_EQ(v->Wert(QStringLiteral("garagenmiete_jaehrl")), QStringLiteral("600"));
    EXPECT_EQ(Werte(v->Liste_von(TVertrag::Liste::Mieteinheiten), QStringLiteral("l_nutzung")),
              QStringList {QStringLiteral("Garage")});
    // no cost row at all: the unit's calculation 0 and approach 0
    Zeile(QStringLiteral("BWK"), QStringLiteral("ID=2;ART_BERECHNUNG=0;ART_FORM=0;ART_ANSATZ=1"));
    // A percentage of 0 together with a fixed amount: the amount is rounded to 1500, and the
    // percentage field stays empty rather than showing "0".
    Bebaut(2, QStringLiteral("ID_BWK=2;BWK_PROZ=0;BWK_WERT=1500.4"));
    Einheit(4, 2, QStringLiteral("Wohnung"), 1, QStringLiteral("MIETE_ORT_GES=500"));
    const auto w = Export(2);
    EXPECT_EQ(w->Wert(QStringLiteral("bwk_pauschal_ges_woh")), QStringLiteral("1500"));
    EXPECT_EQ(w->Wert(QStringLiteral("bwk_prozent_wohnen")), QString());
    EXPECT_EQ(w->Wert(QStringLiteral("bwk_euro_wohnen_summe")), QString());
}

TEST_F(Teile, SpecialBuildingPartsItemisedOrAsLumpSum)
{
    Bebaut(1, QStringLiteral("BBW_ART=0;BEW_ART=0;BBZ_ART=0;BEZ_ART=0"));
    for (int i = 1; i <= 4; ++i)
        Zeile(QStringLiteral("BAUTEILEINRICHTUNG"),
              QStringLiteral("ID=%1;ID_GEBAEUDE=1;ART=1;BEZEICHNUNG='Gaube %1';WERT=1000").arg(i));
    // This row has another kind and no value, so it must not raise the count of four below.
    Zeile(QStringLiteral("BAUTEILEINRICHTUNG"), QStringLiteral("ID=5;ID_GEBAEUDE=1;ART=2;WERT=0"));
    // Building 2 carries both a lump sum of 5000 and four items worth 4000 together; BBW_ART=1
    // makes the lump sum count.
    Bebaut(2, QStringLiteral("BBW_ART=1;BBW_WERT=5000;BBZ_WERT=0;BEW_ART=0;BBZ_ART=0;BEZ_ART=0"));
    for (int i = 6; i <= 9; ++i)
        Zeile(QStringLiteral("BAUTEILEINRICHTUNG"),
              QStringLiteral("ID=%1;ID_GEBAEUDE=2;ART=1;BEZEICHNUNG='Gaube';WERT=1000").arg(i));
    const auto v = Export(1);
    EXPECT_EQ(v->Liste_von(TVertrag::Liste::Bes_bauteile_hg)->Count(), 4);
    // With BBW_ART=0 the items are added up, 4 * 1000.
    EXPECT_EQ(v->Wert(QStringLiteral("bes_bauteile_hg")), QStringLiteral("4000"));
    EXPECT_EQ(Export(2)->Wert(QStringLiteral("bes_bauteile_hg")), QStringLiteral("5000"));
}

TEST_F(Teile, NHK2010ValuesOnlyForBuildingsOfThatStandard)
{
    // an older standard: its NHK 2010 row (left from an earlier
    // calculation) counts for nothing, not even its mixed-building flag
    Bebaut(1, QStringLiteral("NHK_BASISTABELLE=3;NHK_BASISJAHR=2000;NHK10_NHKGEW=1000;NHK_BASIS=800"));
    Zeile(QStringLiteral("NHK_2010"), QStringLiteral("ID=1;ID_GEBAEUDE=1;NUTZUNGSGRUPPE='Ein- und Zweifamilienhäuser';"
                                                     "STANDARD_WERT=3.24;FLAG_GEBAEUDEMIX=1"));
    // The values with decimals and the index of 150 are chosen so that rounding and the adjustment
    // by the index can be seen in the results.
    Bebaut(2, QStringLiteral("NHK_BASISTABELLE=3;NHK_BASISJAHR=2010;NHK_BAUPREISINDEX=150;NHK_BASIS=800;"
                             "NHK10_BASIS1=700.4;NHK10_BASIS2=900"));
    Zeile(QStringLiteral("NHK_2010"),
          QStringLiteral("ID=2;ID_GEBAEUDE=2;NUTZUNGSGRUPPE='Ein- und Zweifamilienhäuser';GEBAEUDEART='freistehend';"
                         "GEBAEUDETYP='KG, EG, ausg. DG';GEBAEUDETYP_MIX='KG, EG, OG, ausg. DG';FLAG_GEBAEUDEMIX=1;"
                         "STANDARD_WERT=3.24;ANTEIL_GESAMTGEBAEUDE=60;ANTEIL_GESAMTGEBAEUDE_MIX=40"));
    // Two rows for the same component split it between standards 3 and 4 at 60 and 40 percent;
    // ID_STANDARD decides which numbered field gets the share.
    Zeile(QStringLiteral("NHK_2010_AUSST_STD"),
          QStringLiteral("ID=1;ID_GEBAEUDE=2;ID_GEBAEUDEART=1;AUSSTD_NR=2;ID_STANDARD=3;PROZ_WERT=60;ANTEIL=15"));
    Zeile(QStringLiteral("NHK_2010_AUSST_STD"),
          QStringLiteral("ID=2;ID_GEBAEUDE=2;ID_GEBAEUDEART=1;AUSSTD_NR=2;ID_STANDARD=4;PROZ_WERT=40;ANTEIL=15"));
    const auto alt = Export(1);
    for (const char *feld : {"l_basisjahr", "nhktyp_gemischt_hg", "nhk_wert1_hg", "l_nhk_typ1_hg", "ask_user"})
        EXPECT_EQ(alt->Wert(QString::fromLatin1(feld)), QString()) << feld;
    // Building 1 has 1000 in NHK10_NHKGEW and 800 in NHK_BASIS, and the first is exported.
    // Building 2 sets only NHK_BASIS and gets 800.
    EXPECT_EQ(alt->Wert(QStringLiteral("nhk_wert_gemischt_hg")), QStringLiteral("1000"));
    const auto v = Export(2);
    EXPECT_EQ(v->Wert(QStringLiteral("nhktyp_gemischt_hg")), QStringLiteral("true"));
    EXPECT_EQ(v->Wert(QStringLiteral("nhk_wert_gemischt_hg")), QStringLiteral("800"));
    // The number in front is not in the database row; it is added to the text of the building
    // type. The second type gets a different one for the same kind of building.
    EXPECT_EQ(v->Wert(QStringLiteral("l_nhk_typ1_hg")), QStringLiteral("1.01 KG, EG, ausg. DG"));
    EXPECT_EQ(v->Wert(QStringLiteral("l_nhk_typ2_hg")), QStringLiteral("1.11 KG, EG, OG, ausg. DG"));
    EXPECT_EQ(v->Wert(QStringLiteral("nhk_wert1_hg")), QStringLiteral("700"));
    // The base value is raised by the index, 800 * 150 / 100 = 1200. Unlike the whole numbers
    // around it, this field keeps two decimals.
    EXPECT_EQ(v->Wert(QStringLiteral("nhk_wert_angepasst_hg")), QStringLiteral("1200.00"));
    EXPECT_EQ(v->Wert(QStringLiteral("ask_dach3")), QStringLiteral("60"));
    EXPECT_EQ(v->Wert(QStringLiteral("ask_dach4")), QStringLiteral("40"));
    // The standards are weighted by their shares and then by the component's part of 15: (3 * 0.6
    // + 4 * 0.4) * 15 = 3.4 * 15 = 51.
    EXPECT_EQ(v->Wert(QStringLiteral("ask_dach_calc")), QStringLiteral("51"));
    EXPECT_EQ(v->Wert(QStringLiteral("L_DO_ausstattungsklasse_hg_iris")), QStringLiteral("mittel"));
}

TEST_F(Teile, ModernisationPointsAndTexts)
{
    // Built without Bebaut because the contract date matters: in 1990 the house of 1960 is 30
    // years old.
    Vertrag(1, 2, QStringLiteral("GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0;VERTRAGSDATUM='1990-06-01'"));
    Zeile(QStringLiteral("GEBAEUDE"), QStringLiteral("ID=1;ID_VERTRAGSDATEN=1;HAUPTGEBAEUDE=1;BAUJAHR=1960"));
    Zeile(QStringLiteral("RND_BESTIMMUNG"),
          QStringLiteral("ID=1;ID_GEBAEUDE=1;HEIZUNG_PUNKTE_D=2.5;FENSTER_PUNKTE_D=0;FENSTER_PUNKTE=3;"
                         "BAEDER_PUNKTE_D=0;BAEDER_PUNKTE=0;MODERN_BAEDER_PUNKTE=4;RND_NACH_MODERNISIERUNG=12"));
    const auto v = Export(1);
    // Each component takes the first of its point columns that is not 0. Heating uses the 2.5 and
    // writes 2, not 3; the windows pass over their 0 and take 3; the baths find two zeros and end
    // at MODERN_BAEDER_PUNKTE with 4.
    EXPECT_EQ(v->Wert(QStringLiteral("mod_heizungsanlage")), QStringLiteral("2"));
    EXPECT_EQ(v->Wert(QStringLiteral("mod_fenster_aussentueren")), QStringLiteral("3"));
    EXPECT_EQ(v->Wert(QStringLiteral("mod_baeder")), QStringLiteral("4"));
    EXPECT_EQ(v->Wert(QStringLiteral("l_modernisierungstyp_text_hg")),
              QStringLiteral("neuzeitlich (voll modernisierter Altbau)"));
    EXPECT_EQ(v->Wert(QStringLiteral("l_modernisierungsgrad_hg")), QStringLiteral("überwiegend modernisiert"));
    EXPECT_EQ(TDM_ZKPS_Export::Ermittle_Ausstattungsklasse(3.24), QStringLiteral("mittel"));
    EXPECT_EQ(TDM_ZKPS_Export::Ermittle_Ausstattungsklasse(4.96), QStringLiteral("Luxus"));
    // A value below the lowest class gives an empty text, not the lowest class.
    EXPECT_EQ(TDM_ZKPS_Export::Ermittle_Ausstattungsklasse(0.9), QString());
}

TEST_F(Teile, CostValuesOnlyWithACostRow)
{
    Bebaut(1, QStringLiteral("GEBAEUDEWERT=250000"));
    Zeile(QStringLiteral("SACHWERT"),
          QStringLiteral("ID_VERTRAGSDATEN=1;AAN_WERT=12000.6;ZWSUMME1=300000;LIEGENSCHAFTSZINS=2.5"));
    // Same building as in contract 1 but no SACHWERT row, so any difference in the results comes
    // from that row alone.
    Bebaut(2, QStringLiteral("GEBAEUDEWERT=250000"));
    const auto v = Export(1);
    // Amounts are rounded to whole numbers and not cut off: 12000.6 becomes 12001.
    EXPECT_EQ(v->Wert(QStringLiteral("aussenanlagen_pauschal")), QStringLiteral("12001"));
    EXPECT_EQ(v->Wert(QStringLiteral("sachwert_vorl")), QStringLiteral("300000"));
    // The figure comes from the building's own row, yet the loop below expects it empty for
    // contract 2, which has the same 250000: without a cost row even existing building values are
    // held back.
    EXPECT_EQ(v->Wert(QStringLiteral("gebaeudesachwert_insg")), QStringLiteral("250000"));
    const auto ohne = Export(2);
    for (const char *feld : {"aussenanlagen_pauschal", "aussenanlagen_o_has", "sachwert_vorl", "liegenschaftszinssatz",
                             "gebaeudesachwert_insg", "jahresrohertrag_insg"})
        EXPECT_EQ(ohne->Wert(QString::fromLatin1(feld)), QString()) << feld;
}

// The buildings of a contract, its condominium, land features, land
// register and parties, derived values and hereditary building right in
// the web-edition export.
#include "tests/support/printers.h"
#include "tests/support/zipteil.h"
#include "tests/webexport/vertragsexport.h"

#include "platform/firebird/database.h"
#include "schema/beispielbestand.h"
#include "webexport/tausgabe_zkps.h"
#include "webexport/tzkps_exporter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QDomDocument>
#include <QTemporaryDir>

using namespace qz::webexport;

namespace {

// Tests of how rows of the contract tables become fields and lists of an export record. A test
// first inserts the contract and its dependent rows, then exports the contract by its ID and
// compares the values. The rows hang together by the IDs given in the tests, so these must match.
// The last two tests use generated contracts instead, run the exporter through to the archive and
// check the document itself.
class Grundstueck : public qz::test::ZkpsVertrag
{
protected:
    // Builds the column assignments of one row, separated by semicolons. The further ones are
    // appended after the placeholders are filled, so a percent sign in them is left alone; the
    // fixed part ends with a semicolon, so they need none in front.
    void Gebaeude(int id, int vertrag, int haupt, const QString &bez, const QString &weitere = {})
    {
        Zeile(QStringLiteral("GEBAEUDE"), QStringLiteral("ID=%1;ID_VERTRAGSDATEN=%2;HAUPTGEBAEUDE=%3;BEZEICHNUNG='%4';")
                                                  .arg(id)
                                                  .arg(vertrag)
                                                  .arg(haupt)
                                                  .arg(bez)
                                              + weitere);
    }
    // A list that was never created is a null pointer and counts as empty.
    static int Anzahl(const TBaseClassList *liste) { return liste ? liste->Count() : 0; }
    const QString kBebaut = QStringLiteral("GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0;VERTRAGSDATUM='2020-03-15'");
};

} // namespace

TEST_F(Grundstueck, MainBuildingGarageAndShed)
{
    Vertrag(1, 2, kBebaut);
    // No year of construction is given. The fictive one follows from the contract date and the two
    // lives: 80 - 40 = 40 years used, 2020 - 40 = 1980.
    Gebaeude(1, 1, 1, QStringLiteral("Wohnhaus"), QStringLiteral("GEBAEUDEWERT=200000;RND=40;GND=80"));
    Gebaeude(2, 1, 0, QStringLiteral("Garage"), QStringLiteral("GEBAEUDEWERT=10000"));
    // The shed is the only building besides the main one that is no garage, so its value of 5000
    // must appear alone below, without the 10000 of the garage.
    Gebaeude(3, 1, 0, QStringLiteral("Schuppen"), QStringLiteral("GEBAEUDEWERT=5000;BERECHNUNGSART=1;BAUJAHR=1990"));
    const auto v = Export(1);
    // The garage goes to the list of garages and parking spaces and not to the outbuildings, which
    // hold just the shed.
    EXPECT_EQ(Anzahl(v->Liste_von(TVertrag::Liste::Garagen_stellplaetze_hg)), 1);
    EXPECT_EQ(Anzahl(v->Liste_von(TVertrag::Liste::Nebengebaeude_Liste)), 1);
    EXPECT_EQ(v->Liste_von(TVertrag::Liste::Nebengebaeude_Liste)->First().Wert(QStringLiteral("l_gebaeudeart_ng")),
              QStringLiteral("Schuppen"));
    EXPECT_EQ(v->Wert(QStringLiteral("zw_bessere_einrichtung_ng")), QStringLiteral("5000"));
    EXPECT_EQ(v->Wert(QStringLiteral("gebaeudesachwert_ng")), QStringLiteral("5000"));
    EXPECT_EQ(v->Wert(QStringLiteral("baujahr_fiktiv_hg")), QStringLiteral("1980"));
    EXPECT_EQ(v->Wert(QStringLiteral("gebaeudesachwert_hg")), QStringLiteral("200000"));
}

TEST_F(Grundstueck, GarageYardAndASingleBuildingNotMarkedMain)
{
    Vertrag(1, 2, kBebaut);
    Gebaeude(1, 1, 1, QStringLiteral("Wohnhaus"));
    // Two different values make clear which one is exported: the field checked below takes
    // ZEITWERT, not GEBAEUDEWERT. The yard still counts as an entry in the list of garages.
    Gebaeude(2, 1, 0, QStringLiteral("Garagenhof"), QStringLiteral("ZEITWERT=12345;GEBAEUDEWERT=20000"));
    Vertrag(2, 2, kBebaut);
    // The only building of its contract, but with HAUPTGEBAEUDE=0. It is not promoted to main
    // building: its total life of 80 goes to gnd_ng1, and baujahr_hg stays empty despite
    // BAUJAHR=1970.
    Gebaeude(3, 2, 0, QStringLiteral("Wohnhaus"), QStringLiteral("GND=80;RND=50;BAUJAHR=1970;NHK_BASISTABELLE=1"));
    const auto v = Export(1);
    EXPECT_EQ(v->Wert(QStringLiteral("gebaeudezeitwert_ng")), QStringLiteral("12345"));
    EXPECT_EQ(Anzahl(v->Liste_von(TVertrag::Liste::Garagen_stellplaetze_hg)), 1);
    const auto w = Export(2);
    EXPECT_EQ(w->Wert(QStringLiteral("gnd_ng1")), QStringLiteral("80"));
    EXPECT_EQ(w->Wert(QStringLiteral("baujahr_hg")), QString());
    // not calculated by NHK 2010: none of its elements
    for (const char *feld : {"l_nutzungsgruppe_ng", "ausstattungsklasse_ng", "nhktyp_gemischt_ng", "l_nhk_typ1_ng"})
        EXPECT_EQ(w->Wert(QString::fromLatin1(feld)), QString()) << feld;
}

TEST_F(Grundstueck, CondominiumShareEquipmentAndSpecialUseRights)
{
    Vertrag(1, 5, kBebaut);
    // A denominator of 10000 is exported as it stands, 125 of 10000.
    Zeile(QStringLiteral("TEILEIGENTUM"),
          QStringLiteral("ID_VERTRAGSDATEN=1;ME_VON=10000;ME_ANTEIL=125;AUSSTATTUNGSFAKTOR=6"));
    // Three rights with three outcomes: the cellar room sets a field of its own, the garden area
    // does not appear in the text, and only the attic remains as the text of the special use
    // rights.
    Zeile(QStringLiteral("SONDERNUTZUNG"), QStringLiteral("ID=1;ID_VERTRAGSDATEN=1;BEZ='Kellerraum Nr. 4'"));
    Zeile(QStringLiteral("SONDERNUTZUNG"), QStringLiteral("ID=2;ID_VERTRAGSDATEN=1;BEZ='Gartenfläche'"));
    Zeile(QStringLiteral("SONDERNUTZUNG"), QStringLiteral("ID=3;ID_VERTRAGSDATEN=1;BEZ='Dachboden'"));
    Vertrag(2, 5, kBebaut);
    // The same share on a larger base. Both numbers are divided by 100, so 12500 of 1000000
    // becomes 125 of 10000.
    Zeile(QStringLiteral("TEILEIGENTUM"),
          QStringLiteral("ID_VERTRAGSDATEN=2;ME_VON=1000000;ME_ANTEIL=12500;AUSSTATTUNGSFAKTOR=3"));
    const auto v = Export(1);
    EXPECT_EQ(v->Wert(QStringLiteral("teilmarkt")), QStringLiteral("VERTRAG_WE"));
    EXPECT_EQ(v->Wert(QStringLiteral("me_wohnung_nenner")), QStringLiteral("10000"));
    EXPECT_EQ(v->Wert(QStringLiteral("me_wohnung_zaehler")), QStringLiteral("125"));
    EXPECT_EQ(v->Wert(QStringLiteral("ausstattungsklasse_hg")), QStringLiteral("6"));
    EXPECT_EQ(v->Wert(QStringLiteral("ask_user")), QString());
    EXPECT_EQ(v->Wert(QStringLiteral("kellerraum")), QStringLiteral("true"));
    EXPECT_EQ(v->Wert(QStringLiteral("sondernutzungsrechte")), QStringLiteral("Dachboden"));
    const auto w = Export(2);
    EXPECT_EQ(w->Wert(QStringLiteral("me_wohnung_nenner")), QStringLiteral("10000"));
    EXPECT_EQ(w->Wert(QStringLiteral("me_wohnung_zaehler")), QStringLiteral("125"));
    // The equipment factor 3 ends up in ask_user, whereas the 6 of the first contract went
    // straight into the equipment class and left ask_user empty.
    EXPECT_EQ(w->Wert(QStringLiteral("ask_user")), QStringLiteral("3"));
}

TEST_F(Grundstueck, LocationFactorsPlanningFiguresAndTrade)
{
    // Every factor is 1 except the one for the altitude, so an effect in the results can be traced
    // to a single column.
    const QString faktoren = QStringLiteral(
        "LAGE_HIMMEL_FAKT=1;LAGE_ENTFERNUNG_FAKT=1;LAGE_ENTF_ERWERBER_FAKT=1;LAGE_WEGEERSCHL_FAKT=1;LAGE_WALDRAND_FAKT="
        "1;"
        "LAGE_FNP_DARST_FAKT=1;LAGE_SONSTIGE_FAKT=1;GRDST_BREITE_FAKT=1;GRDST_TIEFE_FAKT=1;GRDST_HAENGIGKEIT_FAKT=1;"
        "GRDST_GUETEKLASSE_FAKT=1;LAGE_HOEHE_FAKT=0.8;");
    Vertrag(1, 4, QStringLiteral("GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0"),
            faktoren + QStringLiteral("GRDST_ZUSCHNITT_FAKT=1"));
    // Differs from the first contract only in the factor for the shape of the plot, which is 0 and
    // leaves faktor_sonstiges empty.
    Vertrag(2, 4, QStringLiteral("GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0"),
            faktoren + QStringLiteral("GRDST_ZUSCHNITT_FAKT=0"));
    // The lookup row has to exist before the export: BAUW_TYP=7 of the third contract refers to
    // it, and its text is what the export writes.
    exec(QStringLiteral("INSERT INTO N_TYP_BAUL_NUTZ (ID, BEZ) VALUES (7, 'Gastronomie')"));
    Vertrag(
        3, 1, QStringLiteral("GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0"),
        QStringLiteral("MASS_1=2;MASS_2=1;MASS_BPLAN_1=0.4;MASS_BPLAN_2=1.2;MASS_TATS_2=1.1;BAUW_TYP=7;BAUWEISE=1"));
    const auto v = Export(1);
    EXPECT_EQ(v->Wert(QStringLiteral("teilmarkt")), QStringLiteral("VERTRAG_FLUF"));
    EXPECT_EQ(v->Wert(QStringLiteral("faktor_sonstiges")), QStringLiteral("1"));
    // The export holds the reciprocal of the stored factor: 1 / 0.8 = 1.25.
    EXPECT_EQ(v->Wert(QStringLiteral("faktor_hoehenlage")), QStringLiteral("1.25"));
    EXPECT_EQ(Export(2)->Wert(QStringLiteral("faktor_sonstiges")), QString());
    const auto w = Export(3);
    // The figures come from different columns: 1.2 from MASS_BPLAN_2, 1.1 from MASS_TATS_2 and,
    // for grz, 0.4 from MASS_BPLAN_1. All are written with two decimals.
    EXPECT_EQ(w->Wert(QStringLiteral("gfz_zulaessig")), QStringLiteral("1.20"));
    EXPECT_EQ(w->Wert(QStringLiteral("gfz_wertrelevant")), QStringLiteral("1.10"));
    EXPECT_EQ(w->Wert(QStringLiteral("grz")), QStringLiteral("0.40"));
    EXPECT_EQ(w->Wert(QStringLiteral("l_gewerbezweig")), QStringLiteral("Gastronomie"));
    EXPECT_EQ(w->Wert(QStringLiteral("l_planungsrechtliche_festsetzung")), QString());
}

TEST_F(Grundstueck, LandRegisterParcelsAndParties)
{
    // The default for the parcel below, whose row names no flurnr of its own; the 9 must turn up
    // there.
    Stammdatum(QStringLiteral("flurnr"), QStringLiteral("9"));
    Vertrag(1, 2, kBebaut);
    // This entry has neither district nor sheet, yet a parcel hangs on it. Only one land register
    // record is expected for the two rows, while the parcel is exported all the same.
    Zeile(QStringLiteral("GRUNDBUCH"), QStringLiteral("ID=1;ID_VERTRAGSDATEN=1"));
    // With a total area of 0 the partial area of 350 stands in, so both area fields show 350.
    Zeile(QStringLiteral("FLURSTUECKE"),
          QStringLiteral("ID=1;ID_GRUNDBUCH=1;GEMARKUNG='Altdorf';FLAECHE=0;TEILFLAECHE=350"));
    Zeile(QStringLiteral("GRUNDBUCH"),
          QStringLiteral("ID=2;ID_VERTRAGSDATEN=1;GRUNDBUCHBEZIRK='Altdorf';GRUNDBUCHBLATT='12'"));
    Zeile(QStringLiteral("KAEUFER_VERKAUEFER"),
          QStringLiteral("ID=1;ID_VERTRAGSDATEN=1;ART=0;VORNAME='Anna';NACHNAME='Erst'"));
    // A second party with the same ART: the name field takes the first one and does not join the
    // two.
    Zeile(QStringLiteral("KAEUFER_VERKAUEFER"),
          QStringLiteral("ID=2;ID_VERTRAGSDATEN=1;ART=0;VORNAME='Bernd';NACHNAME='Zweit'"));
    const auto v = Export(1);
    EXPECT_EQ(Anzahl(v->Liste_von(TVertrag::Liste::Grundbuch)), 1);
    // Fatal on failure, because the next line takes the first element of the list and needs one to
    // be there.
    ASSERT_EQ(Anzahl(v->Liste_von(TVertrag::Liste::Gemarkung)), 1);
    const TBaseClass &p = v->Liste_von(TVertrag::Liste::Gemarkung)->First();
    EXPECT_EQ(p.Wert(QStringLiteral("flurstflaeche")), QStringLiteral("350"));
    EXPECT_EQ(p.Wert(QStringLiteral("flurstteilflaeche")), QStringLiteral("350"));
    EXPECT_EQ(p.Wert(QStringLiteral("flurnr")), QStringLiteral("9"));
    EXPECT_EQ(v->Wert(QStringLiteral("nameerwerber")), QStringLiteral("Anna Erst"));
}

TEST_F(Grundstueck, HereditaryRightOfTheExportedContract)
{
    Vertrag(1, 8, kBebaut);
    // The memo IDs 11 and 12 differ from the contract and right IDs 1 and 2, so a lookup by the
    // wrong key cannot find the right text by accident.
    Zeile(QStringLiteral("MEMOFELDER"), QStringLiteral("ID=11;TEXT='Heimfall nach 99 Jahren'"));
    Zeile(QStringLiteral("ERBBAU"),
          QStringLiteral("ID=1;ID_VERTRAGSDATEN=1;JAHR_VON=1980;JAHR_BIS=2079;ID_BEMERKUNGEN=11;"
                         "NUTZUNGSZWECK='wohnen'"));
    Vertrag(2, 8, kBebaut);
    Zeile(QStringLiteral("MEMOFELDER"), QStringLiteral("ID=12;TEXT='anderer Vertrag'"));
    // A second right with its own remark: each export must show the text of the contract asked
    // for, not of whichever row comes first.
    Zeile(QStringLiteral("ERBBAU"), QStringLiteral("ID=2;ID_VERTRAGSDATEN=2;ID_BEMERKUNGEN=12"));
    const auto v = Export(1);
    EXPECT_EQ(v->Wert(QStringLiteral("teilmarkt")), QStringLiteral("VERTRAG_EBR"));
    EXPECT_EQ(v->Wert(QStringLiteral("beginn_erbbaurecht")), QStringLiteral("01.01.1980"));
    // Only years are stored, and both are exported as the first of January, the end of the right
    // included.
    EXPECT_EQ(v->Wert(QStringLiteral("ende_erbbaurecht")), QStringLiteral("01.01.2079"));
    EXPECT_EQ(v->Wert(QStringLiteral("erbbauinformation")), QStringLiteral("Heimfall nach 99 Jahren"));
    // Stays empty although the row names a purpose, "wohnen".
    EXPECT_EQ(v->Wert(QStringLiteral("l_zweckbestimmung_ebrv")), QString());
    EXPECT_EQ(Export(2)->Wert(QStringLiteral("erbbauinformation")), QStringLiteral("anderer Vertrag"));
}

// Rich contracts of the example generator exported whole and read back: every
// contract is in the document, every element stands in its table's order,
// kind 1 as an empty element with its text, every item ends with "mandant".
TEST_F(Grundstueck, ExampleContractsReadBackWhole)
{
    {
        // The connection used for seeding lives only in this block and is gone before the exporter
        // reads.
        qz::fb::Database d;
        d.setDatabaseName(path());
        d.open();
        qz::schema::Beispielvertraege_Anlegen(d, 40);
    }
    QList<int> ids;
    // The IDs are probed one by one, since gaps between them are allowed for. The upper limit ends
    // the search if too few contracts exist, and the check after it then stops the test.
    for (int id = 1; id <= 200 && ids.size() < 40; ++id)
        if (scalar(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN WHERE ID=%1").arg(id)).toInt() == 1)
            ids << id;
    ASSERT_EQ(ids.size(), 40);
    QTemporaryDir ordner;
    TZKPS_Exporter exporter(dm->Dienste().Datenbank, ordner.path(), false);
    // Reading only collects the records in the exporter; nothing is written until the export file
    // is made.
    for (int id : std::as_const(ids))
        exporter.Lese_Vertrag(id);
    int mitTeilmarkt = 0;
    // The writer leaves out contracts with the sub-market "-1", so the expected number is counted
    // from the records and not assumed to be 40.
    for (const auto &v : exporter.Vertraege())
        mitTeilmarkt += v->Wert(QStringLiteral("teilmarkt")) != QLatin1String("-1");
    exporter.Erzeuge_Exportdatei(QDir(ordner.path()).filePath(QStringLiteral("Export.xml")));
    QDomDocument d;
    ASSERT_TRUE(
        d.setContent(qz::test::Zip_Teil(QDir(ordner.path()).filePath(QStringLiteral("Export.zip")), "Export.xml")));
    const QDomNodeList vertraege = d.documentElement().elementsByTagName(QStringLiteral("t_vertrag"));
    EXPECT_EQ(vertraege.size(), mitTeilmarkt);
    // Keeps the comparison from passing on a document with few or no contracts.
    EXPECT_GT(mitTeilmarkt, 30);
    // the order and kind of the elements of one record by its field table
    const auto pruefe = [](const QDomElement &satz, Satzart art) {
        // The lambda returns nothing, as the fatal check inside requires. Such a failure ends the
        // check of this record only, and the test goes on with the next.
        const Satzbeschreibung &b = Beschreibung(art);
        // Starts below the first index, so a field at position 0 passes. The strict comparison
        // below also reports an element that occurs twice.
        int zuletzt = -1;
        for (QDomElement e = satz.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            // The client and the containers are written after the fields and are not looked up in
            // the field table.
            if (e.tagName() == QLatin1String("mandant") || e.tagName().startsWith(QLatin1String("t_")))
                continue;
            // The index is searched with the name in lower case; -1 means the table does not know
            // the element.
            const int i = b.Index.value(e.tagName().toLower(), -1);
            ASSERT_GE(i, 0) << e.tagName().toStdString();
            EXPECT_GT(i, zuletzt) << e.tagName().toStdString();
            zuletzt = i;
            if (b.Felder[size_t(i)].Feldart == 1) {
                EXPECT_TRUE(e.hasAttribute(QStringLiteral("text")) && !e.hasChildNodes()) << e.tagName().toStdString();
            } else {
                // Fields of the other kinds have to carry text, so an element without a value is
                // an error.
                EXPECT_FALSE(e.text().isEmpty()) << e.tagName().toStdString();
            }
        }
    };
    int gebaeude = 0, einheiten = 0, parzellen = 0;
    for (int i = 0; i < vertraege.size(); ++i) {
        const QDomElement v = vertraege.at(i).toElement();
        // Checks the fields of the contract itself; of the items inside the containers only the
        // name and the closing client are checked.
        pruefe(v, Satzart::Vertrag);
        gebaeude += !v.firstChildElement(QStringLiteral("baujahr_hg")).isNull();
        for (QDomElement c = v.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            if (!c.tagName().startsWith(QLatin1String("t_")))
                continue;
            for (QDomElement item = c.firstChildElement(); !item.isNull(); item = item.nextSiblingElement()) {
                EXPECT_EQ(item.tagName(), QStringLiteral("item"));
                EXPECT_EQ(item.lastChildElement().tagName(), QStringLiteral("mandant"));
            }
            // Counts containers and not their items, as does the next line: a contract with five
            // units adds one.
            einheiten += c.tagName() == QLatin1String("t_ertraege_wohnen");
            parzellen += c.tagName() == QLatin1String("t_gemarkung");
        }
    }
    // The generated contracts must include buildings, residential units and parcels, or the loop
    // above would have had nothing of that kind to check.
    EXPECT_GT(gebaeude, 0);
    EXPECT_GT(einheiten, 0);
    EXPECT_GT(parzellen, 0);
}

// Contracts announced before the run are read in blocks: the document is the
// same as when every contract is read alone, with the contracts in no order
// of their keys, one of them asked twice and one not announced.
TEST_F(Grundstueck, AnnouncedContractsGiveTheSameDocument)
{
    {
        qz::fb::Database d;
        d.setDatabaseName(path());
        d.open();
        qz::schema::Beispielvertraege_Anlegen(d, 240);
    }
    // Firebird joins all keys into one comma-separated text, so a single value brings the whole
    // list.
    QStringList ids = scalar(QStringLiteral("SELECT LIST(ID, ',') FROM VERTRAGSDATEN"))
                          .toString()
                          .split(QLatin1Char(','), Qt::SkipEmptyParts);
    ASSERT_EQ(ids.size(), 240);
    // Turns the first half around, so the keys do not come in one steady direction.
    std::reverse(ids.begin(), ids.begin() + 120);
    // The contract at position 150 is put in once more at position 30, which makes 241 entries for
    // 240 contracts.
    ids.insert(30, ids[150]);
    // Each call works with its own folder and its own exporter, so nothing read in the first run
    // can help the second.
    const auto dokument = [&](bool ankuendigen) {
        QTemporaryDir ordner;
        TZKPS_Exporter exporter(dm->Dienste().Datenbank, ordner.path(), false);
        // Announces all entries but the last, which then has to be read without preparation. This
        // must happen before the first contract is read.
        if (ankuendigen)
            exporter.Vertraege_Ankuendigen(ids.mid(0, ids.size() - 1));
        for (const QString &id : std::as_const(ids))
            exporter.Lese_Vertrag(id.toInt());
        exporter.Erzeuge_Exportdatei(QDir(ordner.path()).filePath(QStringLiteral("Export.xml")));
        return qz::test::Zip_Teil(QDir(ordner.path()).filePath(QStringLiteral("Export.zip")), "Export.xml");
    };
    const QByteArray einzeln = dokument(false);
    // Two empty documents would be equal too, so the reference must first prove to hold most of
    // the 240 contracts, some with residential units.
    EXPECT_GT(einzeln.count("<t_vertrag>"), 200);
    EXPECT_GT(einzeln.count("<t_ertraege_wohnen>"), 0);
    // Compared as a plain truth value, so a difference does not print both whole documents.
    EXPECT_TRUE(dokument(true) == einzeln);
}

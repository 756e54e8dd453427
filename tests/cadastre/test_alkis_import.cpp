// What the cadastre import writes into the open contract: the address,
// land-register rows found or appended, parcels with their uses, all in
// the contract's edit transaction.

#include "cadastre/talkiseinstellungen.h"
#include "cadastre/talkisresponseimporter.h"
#include "cadastre/tgrundbuchlist.h"
#include "core/dienste.h"
#include "core/qzexception.h"
#include "platform/data/query.h"
#include "tests/support/vertragsdatenbank.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace qz::test;

namespace {

// Imports made-up register entries into an open contract and reads back what was written. The rows
// stay in the contract's edit transaction until Commit_Vertrag(), so wert() and grundbuecher() ask
// through dm, while scalar() is used once the contract has been closed or committed. The import
// settings are in e and are set before importer() is called.
class AlkisImport : public VertragsDatenbankTest
{
protected:
    void SetUp() override
    {
        dm = arbeitsplatz();
        ASSERT_TRUE(dm->Open_Vertragsdaten(-1, false)) << dm->Fehlerliste.join(QLatin1Char('\n')).toStdString();
    }
    // Closing discards whatever the test did not commit. An error in doing so is swallowed so that
    // dm is released in any case.
    void TearDown() override
    {
        try {
            if (dm)
                dm->Close_Vertragsdaten();
        } catch (...) { }
        dm.reset();
    }

    // Each call builds a new importer from the present state of e, and its notes start empty.
    TAlkisResponseImporter importer() { return TAlkisResponseImporter(dm->Dienste().Vertrag, e); }
    // Imports the entry; the protocol lines of the import.
    QStringList importiere(std::unique_ptr<TGrundbuch> eintrag)
    {
        // The list owns the entry and lives until this method returns, so the plain pointer given
        // to the importer stays valid for the whole import.
        TGrundbuchList liste;
        liste.Add(std::move(eintrag));
        TAlkisResponseImporter i = importer();
        i.Importiere_Grundbuecher(&liste);
        return i.Hinweise();
    }

    // The open contract's object type through its sub-market and object
    // kind (1/2: building land, 1/4: agricultural land).
    void objektart(int teilmarkt, int art, int erwartet)
    {
        // Sets the sub-market first and then the object kind. ART is not written here but follows
        // from the two, and the last line checks it. A failed ASSERT there leaves only this
        // helper, and the calling test goes on.
        qz::data::Query &v = dm->Dienste().Vertrag.Vertragsdaten();
        v.edit();
        v.fieldByName(QStringLiteral("VIEW_TEILMARKT")).setAsInteger(teilmarkt);
        v.fieldByName(QStringLiteral("VIEW_OBJEKTART")).setAsInteger(art);
        v.post();
        ASSERT_EQ(v.fieldByName(QStringLiteral("ART")).asInteger(), erwartet);
    }

    // A value in the open contract's edit transaction.
    QVariant wert(const QString &sql)
    {
        // The statement comes from dm and therefore sees rows not yet committed. %1 in the text
        // becomes the ID of the open contract, and the first column of the first row is returned.
        // No row gives an invalid value just as an empty column does, so a test that must tell
        // them apart has to count the rows too.
        std::unique_ptr<qz::fb::Statement> s = dm->Create_IBSQL();
        s->setSql(sql.arg(dm->Offene_Vertrags_ID()));
        s->execute();
        const QVariant v = s->eof() ? QVariant() : s->value(0);
        s->close();
        return v;
    }
    // the land-register rows of the open contract as "district|volume|sheet|serial:parcels"
    QStringList grundbuecher()
    {
        // Rows without parcels are left out, so a blank land-register row of the contract does not
        // disturb the comparison. The order by ID is the order in which the rows were added.
        // District Großdorf without a volume, sheet 17, serial 1 and two parcels reads
        // "Großdorf||17|1:2".
        std::unique_ptr<qz::fb::Statement> s = dm->Create_IBSQL();
        s->setSql(QStringLiteral(
                      "SELECT G.GRUNDBUCHBEZIRK, G.GRUNDBUCHBAND, G.GRUNDBUCHBLATT, G.GRUNDBUCH_LFD_NR, "
                      "(SELECT COUNT(*) FROM FLURSTUECKE F WHERE F.ID_GRUNDBUCH = G.ID) FROM GRUNDBUCH G "
                      "WHERE G.ID_VERTRAGSDATEN = %1 AND (SELECT COUNT(*) FROM FLURSTUECKE F WHERE F.ID_GRUNDBUCH = "
                      "G.ID) > 0 ORDER BY G.ID")
                      .arg(dm->Offene_Vertrags_ID()));
        QStringList zeilen;
        for (s->execute(); !s->eof(); s->next())
            zeilen << QStringLiteral("%1|%2|%3|%4:%5")
                          .arg(s->asString(0), s->asString(1), s->asString(2), s->asString(3))
                          .arg(s->asInteger(4));
        s->close();
        return zeilen;
    }

    // Makes one register entry with a parcel for each number given. Apart from the number the
    // parcels are alike, each with an area of 500.25, coordinates with three decimals for the
    // rounding test, and two uses: "Acker" with area and Ackerzahl, "Weg" without either.
    // Ownership passes from the uses to the parcel, from the parcel to the entry and from the
    // entry to the caller.
    static std::unique_ptr<TGrundbuch> eintrag(const char *bezirk, const char *blatt, const char *lfdNr,
                                               std::initializer_list<const char *> nummern)
    {
        auto g = std::make_unique<TGrundbuch>();
        g->Grundbuchbezirk = QString::fromUtf8(bezirk);
        g->Blatt = QString::fromUtf8(blatt);
        g->LaufendeNummer = QString::fromUtf8(lfdNr);
        for (const char *n : nummern) {
            auto f = std::make_unique<TFlurstueck>();
            f->Gemarkung = QStringLiteral("Großdorf");
            f->Gemarkungsschluessel = QStringLiteral("051234");
            f->Flur = QStringLiteral("3");
            f->Zaehler = QString::fromUtf8(n);
            f->Flaeche = 500.25;
            f->Rechtswert = 32500123.456;
            f->Hochwert = 5712345.678;
            f->Nutzung = QStringLiteral("Wohnbaufläche");
            f->PositionTag = QStringLiteral("POLYGON((1 2, 3 4))");
            auto n1 = std::make_unique<TNutzung>();
            n1->Nutzungsart = QStringLiteral("Acker");
            n1->Flaeche = 300;
            n1->Ackerzahl = 45;
            f->Nutzungen.Add(std::move(n1));
            auto n2 = std::make_unique<TNutzung>();
            n2->Nutzungsart = QStringLiteral("Weg");
            f->Nutzungen.Add(std::move(n2)); // area 0, AZ 0
            g->Add_Flurstueck(std::move(f));
        }
        return g;
    }

    TAlkisEinstellungen e;
    std::unique_ptr<TDM_Datenbanken> dm;
};

TEST_F(AlkisImport, SerialNumbersJoinOrSplitTheLandRegisterRows)
{
    struct Fall {
        bool ignorieren;
        QStringList erwartet;
    };
    // With serial numbers ignored, the first and third entry share sheet 17 and become one row
    // with two parcels and no serial. Otherwise serials 1 and 2 keep them apart and three rows
    // result.
    const Fall faelle[] = {
        {true, {QStringLiteral("Großdorf||17|:2"), QStringLiteral("Kleindorf||9|:1")}},
        {false,
         {QStringLiteral("Großdorf||17|1:1"), QStringLiteral("Kleindorf||9|3:1"), QStringLiteral("Großdorf||17|2:1")}},
    };
    for (const Fall &f : faelle) {
        // Reopening drops the rows of the previous round, so each case starts from an empty
        // contract.
        dm->Close_Vertragsdaten();
        ASSERT_TRUE(dm->Open_Vertragsdaten(-1, false));
        e.LFNR_IGNORIEREN = f.ignorieren;
        TGrundbuchList liste;
        liste.Add(eintrag("Großdorf", "17", "1", {"10"}));
        liste.Add(eintrag("Kleindorf", "9", "3", {"11"}));
        // The second entry of sheet 17 comes after Kleindorf on purpose: joining has to find the
        // earlier row and cannot rely on the two being neighbours.
        liste.Add(eintrag("Großdorf", "17", "2", {"12"}));
        importer().Importiere_Grundbuecher(&liste);
        EXPECT_EQ(grundbuecher(), f.erwartet) << f.ignorieren;
        // a second import of the same sheet finds the rows again
        TGrundbuchList nochmal;
        nochmal.Add(eintrag("Großdorf", "17", "1", {"13"}));
        importer().Importiere_Grundbuecher(&nochmal);
        // Only the number of rows is compared, because parcel 13 is new and raises the count of
        // the row it joins.
        EXPECT_EQ(grundbuecher().size(), f.erwartet.size());
    }
}

TEST_F(AlkisImport, AppendedBlankOfTheSheetIsRemovedBeforeTheLookUp)
{
    e.APPEND_SPACE_GRUNDBUCHBLATT = true;
    TGrundbuchList liste;
    liste.Add(eintrag("Großdorf", "17", "", {"1"}));
    importer().Importiere_Grundbuecher(&liste);
    TGrundbuchList zweite;
    zweite.Add(eintrag("Großdorf", "17 ", "", {"2"}));
    importer().Importiere_Grundbuecher(&zweite);
    // The blank is removed in the caller's own entry, not in a copy. The second parcel then lands
    // on the row of the first import, which gives the count of 2.
    EXPECT_EQ(zweite.Items(0)->Blatt, QStringLiteral("17"));
    EXPECT_EQ(grundbuecher(), QStringList {QStringLiteral("Großdorf||17|:2")});
}

TEST_F(AlkisImport, ParcelsAndUsesTakeTheAnswersValues)
{
    objektart(1, 4, 4); // agricultural land keeps the uses
    // The rounding setting also serves as the parcel number, so both rounds can share one contract
    // and each still finds its own parcel.
    struct Fall {
        const char *rundung;
        double rechts;
        double hoch;
    };
    // With "0" the easting 32500123.456 goes down to 32500123 and the northing 5712345.678 up to
    // 5712346. With "2" they become 32500123.46 and 5712345.68.
    const Fall faelle[] = {{"0", 32500123, 5712346}, {"2", 32500123.46, 5712345.68}};
    for (const Fall &f : faelle) {
        e.KOORD_RUNDUNG = QString::fromLatin1(f.rundung);
        TGrundbuchList liste;
        liste.Add(eintrag("Großdorf", "17", "", {f.rundung}));
        importer().Importiere_Grundbuecher(&liste);
        // The common end of the queries picks the parcel of this round within the open contract.
        // Its %1 is left for wert() to fill, so a query built from it may contain no other
        // placeholder.
        const QString wo = QStringLiteral(" FROM FLURSTUECKE F JOIN GRUNDBUCH G ON G.ID = F.ID_GRUNDBUCH WHERE "
                                          "G.ID_VERTRAGSDATEN = %1 AND F.FLURSTUCK_1 = '")
                           + QString::fromLatin1(f.rundung) + QLatin1Char('\'');
        EXPECT_DOUBLE_EQ(wert(QStringLiteral("SELECT F.GK_R") + wo).toDouble(), f.rechts) << f.rundung;
        EXPECT_DOUBLE_EQ(wert(QStringLiteral("SELECT F.GK_H") + wo).toDouble(), f.hoch) << f.rundung;
        EXPECT_DOUBLE_EQ(wert(QStringLiteral("SELECT F.FLAECHE") + wo).toDouble(), 500.25);
        EXPECT_FALSE(wert(QStringLiteral("SELECT F.TEILFLAECHE") + wo).isValid()) << "partial area 0 stays empty";
        EXPECT_EQ(wert(QStringLiteral("SELECT F.GEOMETRIE") + wo).toString(), QStringLiteral("POLYGON((1 2, 3 4))"));
        EXPECT_EQ(wert(QStringLiteral("SELECT F.GEMARKUNGSSCHLUESSEL") + wo).toString(), QStringLiteral("051234"));
        const QString nutzung = QStringLiteral(" FROM NUTZUNGEN N WHERE N.ID_FLURSTUECKE = (SELECT F.ID") + wo
                                + QStringLiteral(") AND N.NUTZUNGSART = ");
        EXPECT_DOUBLE_EQ(wert(QStringLiteral("SELECT N.FLAECHE") + nutzung + QStringLiteral("'Acker'")).toDouble(),
                         300);
        EXPECT_EQ(wert(QStringLiteral("SELECT N.AZ") + nutzung + QStringLiteral("'Acker'")).toInt(), 45);
        // area 0 and arable number 0 leave their columns empty
        EXPECT_FALSE(wert(QStringLiteral("SELECT N.FLAECHE") + nutzung + QStringLiteral("'Weg'")).isValid());
        EXPECT_FALSE(wert(QStringLiteral("SELECT N.AZ") + nutzung + QStringLiteral("'Weg'")).isValid());
        // The two empty values above would look the same if the use were missing altogether. The
        // count shows that its row was written.
        EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*)") + nutzung + QStringLiteral("'Weg'")).toInt(), 1);
    }
    // the uses are the import's own: no parcel row of the use dataset's
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM FLURSTUECKE F JOIN GRUNDBUCH G ON G.ID = F.ID_GRUNDBUCH "
                                  "WHERE G.ID_VERTRAGSDATEN = %1"))
                  .toInt(),
              2);
}

// An address is one: the answer's replaces the contract's whole, a part it
// leaves blank emptied (the street of a second fetch with the house number
// of the first would be no address), and the note names what it replaced;
// an answer with a part that does not fit leaves the address as it was.
TEST_F(AlkisImport, AnAddressIsTakenWholeOrNotAtAll)
{
    qz::data::Query &v = dm->Dienste().Vertrag.Vertragsdaten();
    // Gives the contract a complete address to start from, so that a part left behind by a later
    // import would show.
    const auto setze = [&v] {
        v.edit();
        v.fieldByName(QStringLiteral("GR_POSTLEITZAHL")).setAsString(QStringLiteral("12345"));
        v.fieldByName(QStringLiteral("GR_ORTSNAME")).setAsString(QStringLiteral("Adorf"));
        v.fieldByName(QStringLiteral("GR_STRASSE")).setAsString(QStringLiteral("Hauptstraße"));
        v.fieldByName(QStringLiteral("GR_HAUSNUMMER")).setAsString(QStringLiteral("88"));
        v.post();
    };
    // An empty column is shown as "-", which keeps it apart from a column holding an empty text.
    const auto adresse = [&v] {
        QStringList t;
        for (const char *s : {"GR_POSTLEITZAHL", "GR_ORTSNAME", "GR_STRASSE", "GR_HAUSNUMMER"})
            t << (v.fieldByName(QString::fromLatin1(s)).isNull() ? QStringLiteral("-")
                                                                 : v.fieldByName(QString::fromLatin1(s)).asString());
        return t.join(QLatin1Char('|'));
    };
    setze();
    TAlkisResponseImporter i = importer();
    const TAdresse feldrain(QStringLiteral("12345"), QStringLiteral("Adorf"), QStringLiteral("Am Feldrain"), QString());
    i.Importiere_Adresse(&feldrain);
    EXPECT_EQ(adresse(), QStringLiteral("12345|Adorf|Am Feldrain|-"));
    // The note gives street and number, then postcode and town. The new address has no house
    // number, and no blank is left in its place.
    EXPECT_EQ(i.Hinweise(), QStringList {QStringLiteral("Adresse: \"Hauptstraße 88, 12345 Adorf\" wurde durch \"Am "
                                                        "Feldrain, 12345 Adorf\" ersetzt.")});

    // a part too long for its field, a character the database cannot hold:
    // nothing of the address is written
    const TAdresse lang(QStringLiteral("12345"), QStringLiteral("Adorf"), QString(200, QLatin1Char('x')),
                        QStringLiteral("1"));
    const TAdresse fremd(QStringLiteral("12345"), QStringLiteral("Ωdorf"), QStringLiteral("Weg"), QStringLiteral("1"));
    for (const TAdresse *a : {&lang, &fremd}) {
        // The import further up replaced the address, so the full one is put back before each
        // refused attempt and the comparison below has a known starting point.
        setze();
        try {
            importer().Importiere_Adresse(a);
            ADD_FAILURE() << "taken";
        } catch (const qz::Exception &f) {
            // Only the beginning and the end of the message are fixed, because the middle names
            // the part at fault, which differs between the two addresses.
            EXPECT_TRUE(f.message().startsWith(QStringLiteral("Adresse kann nicht gespeichert werden: \r\nDer Teil")))
                << f.message().toStdString();
            EXPECT_TRUE(f.message().endsWith(QStringLiteral("die Adresse des Vertrags bleibt, wie sie ist.")));
        }
        EXPECT_EQ(adresse(), QStringLiteral("12345|Adorf|Hauptstraße|88"));
        // A refused address must not leave the data set in edit mode.
        EXPECT_FALSE(v.isEditing());
    }
    // No address is allowed and does nothing that a caller must handle: an exception here would
    // fail the test.
    importer().Importiere_Adresse(nullptr);
}

TEST_F(AlkisImport, WrongDecimalsFailWithTheirMessages)
{
    e.KOORD_RUNDUNG = QStringLiteral("zwei");
    TGrundbuchList liste;
    liste.Add(eintrag("Großdorf", "17", "", {"1"}));
    try {
        importer().Importiere_Grundbuecher(&liste);
        ADD_FAILURE() << "no error";
    } catch (const qz::Exception &f) {
        // The text shows the path of the error: the check of the rounding fails, the parcel step
        // puts its sentence in front, and the land-register step adds its own before that.
        EXPECT_EQ(f.message(), QStringLiteral("Grundbucheinträge konnten nicht gespeichert werden: \r\nFlurstücke "
                                              "konnten nicht gespeichert werden: \r\nDie Rundung der Koordinaten hat "
                                              "einen falschen Wert. Erwartet wird ein Zahlwert.\r\nBitte überprüfen "
                                              "Sie Ihre Einstellungen!"));
    }
}

TEST_F(AlkisImport, DiscardedContractKeepsNothingOfTheFetch)
{
    TGrundbuchList liste;
    liste.Add(eintrag("Großdorf", "17", "1", {"1", "2"}));
    importer().Importiere_Grundbuecher(&liste);
    // Shows first that the rows really were there inside the edit transaction, otherwise the zeros
    // below would prove nothing.
    EXPECT_EQ(grundbuecher(), QStringList {QStringLiteral("Großdorf||17|1:2")});
    // Closes without Commit_Vertrag(). The counts that follow run outside the contract and find
    // neither parcels, uses nor the sheet.
    dm->Close_Vertragsdaten();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FLURSTUECKE")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM NUTZUNGEN")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GRUNDBUCH WHERE GRUNDBUCHBLATT = '17'")).toInt(), 0);
}

// A parcel fetched again is the contract's parcel edited: no second row, the
// total area stays, the uses of a kind are edited, a remark typed stays.
TEST_F(AlkisImport, SecondFetchOfTheSameParcelEditsIt)
{
    objektart(1, 4, 4);
    // Imports the same two parcels at each call, 77/4 and 12. The denominator is set on the first
    // one afterwards, as eintrag() fills only the numerator.
    const auto holen = [&] {
        auto g = eintrag("Großdorf", "17", "", {"77", "12"});
        g->Flurstuecke.Items(0)->Nenner = QStringLiteral("4");
        return importiere(std::move(g));
    };
    EXPECT_TRUE(holen().filter(QStringLiteral("aktualisiert")).isEmpty());
    const double gesamt =
        dm->Dienste().Vertrag.Vertragsdaten().fieldByName(QStringLiteral("GR_GESAMTFLAECHE")).asFloat();
    // Two parcels of 500.25 each. The second fetch must leave this total alone, where adding the
    // areas again would give 2001.
    EXPECT_DOUBLE_EQ(gesamt, 1000.5);
    qz::data::Query &fs = dm->Dienste().Vertrag.Flurstuecke();
    // Moves the data set to parcel 77/4, the one with a denominator, because edit() works on the
    // current row.
    ASSERT_TRUE(fs.locate(QStringLiteral("FLURSTUCK_2"), QStringLiteral("4")));
    fs.edit();
    fs.fieldByName(QStringLiteral("HINWEISE")).setAsString(QStringLiteral("vom Sachbearbeiter"));
    fs.post();
    const QStringList hinweise = holen();
    EXPECT_EQ(hinweise.filter(QStringLiteral("aktualisiert")),
              (QStringList {QStringLiteral("Flurstück Großdorf, Flur 3, 77/4: war im Vertrag schon erfasst und wurde "
                                           "aktualisiert."),
                            QStringLiteral("Flurstück Großdorf, Flur 3, 12: war im Vertrag schon erfasst und wurde "
                                           "aktualisiert.")}));
    EXPECT_EQ(grundbuecher(), QStringList {QStringLiteral("Großdorf||17|:2")});
    EXPECT_DOUBLE_EQ(dm->Dienste().Vertrag.Vertragsdaten().fieldByName(QStringLiteral("GR_GESAMTFLAECHE")).asFloat(),
                     gesamt);
    const QString nutzungen = QStringLiteral("SELECT COUNT(*) FROM NUTZUNGEN N JOIN FLURSTUECKE F ON F.ID = "
                                             "N.ID_FLURSTUECKE JOIN GRUNDBUCH G ON G.ID = F.ID_GRUNDBUCH WHERE "
                                             "G.ID_VERTRAGSDATEN = %1");
    // Two parcels with two uses each. If the uses were appended again instead of edited, the count
    // would be 8.
    EXPECT_EQ(wert(nutzungen).toInt(), 4);
    EXPECT_EQ(wert(QStringLiteral("SELECT F.HINWEISE FROM FLURSTUECKE F JOIN GRUNDBUCH G ON G.ID = F.ID_GRUNDBUCH "
                                  "WHERE G.ID_VERTRAGSDATEN = %1 AND F.FLURSTUCK_2 = '4'"))
                  .toString(),
              QStringLiteral("vom Sachbearbeiter"));
    // the parcel is found also under another land-register row
    TGrundbuchList anderes;
    // Parcel 12 now arrives under another district and sheet. It is looked for in the whole
    // contract and not just in the row of its entry, so there are still two parcels and four uses.
    anderes.Add(eintrag("Kleindorf", "9", "", {"12"}));
    importer().Importiere_Grundbuecher(&anderes);
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM FLURSTUECKE F JOIN GRUNDBUCH G ON G.ID = F.ID_GRUNDBUCH "
                                  "WHERE G.ID_VERTRAGSDATEN = %1"))
                  .toInt(),
              2);
    EXPECT_EQ(wert(nutzungen).toInt(), 4);
}

// What the object type keeps is imported and survives the save; what it
// keeps not is left out with a protocol line; a text longer than its
// column is cut with one.
TEST_F(AlkisImport, OnlyWhatTheObjectTypeKeepsIsImported)
{
    // One case for an object type: the inputs for objektart(), the number of use rows expected
    // after saving, the text expected in the parcel's own NUTZUNG column, with nullptr for an
    // empty column, and the note for what was left out.
    struct Fall {
        int teilmarkt, art, typ;
        int nutzungen;
        const char *flurstuecksnutzung;
        const char *hinweis;
    };
    // Type 1 keeps the single use on the parcel and drops the two listed ones. Type 4 does the
    // reverse and keeps the two as rows, while the parcel's own use and map are left out.
    const Fall faelle[] = {
        {1, 2, 1, 0, "Wohnbaufläche",
         "Flurstück Großdorf, Flur 3, 5: 2 Nutzung(en) nicht übernommen; die Objektart des Vertrags führt keine "
         "Nutzungen."},
        {1, 4, 4, 2, nullptr,
         "Flurstück Großdorf, Flur 3, 5: Nutzung, Katasterkarte des Flurstücks nicht übernommen; Land- und "
         "forstwirtschaftliche Flächen führen die Nutzungen einzeln."},
    };
    for (const Fall &f : faelle) {
        dm->Close_Vertragsdaten();
        ASSERT_TRUE(dm->Open_Vertragsdaten(-1, false));
        objektart(f.teilmarkt, f.art, f.typ);
        auto g = eintrag("Großdorf", "17", "", {"5"});
        g->Flurstuecke.Items(0)->Katasterkarte = QStringLiteral("Karte 4");
        const QStringList hinweise = importiere(std::move(g));
        EXPECT_TRUE(hinweise.contains(QString::fromUtf8(f.hinweis))) << hinweise.join(QLatin1Char('\n')).toStdString();
        // The ID is taken while the contract is open, because the queries after the commit go
        // through scalar() and need it as a fixed value.
        const int id = dm->Offene_Vertrags_ID();
        dm->Commit_Vertrag();
        const QString fl = QStringLiteral(" FROM FLURSTUECKE F JOIN GRUNDBUCH G ON G.ID = F.ID_GRUNDBUCH WHERE "
                                          "G.ID_VERTRAGSDATEN = %1")
                               .arg(id);
        // Runs after the commit, so it shows what survives the save and not merely what the import
        // put into the edit transaction.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM NUTZUNGEN N WHERE N.ID_FLURSTUECKE IN (SELECT F.ID") + fl
                         + QLatin1Char(')'))
                      .toInt(),
                  f.nutzungen)
            << f.typ;
        const QVariant nutzung = scalar(QStringLiteral("SELECT F.NUTZUNG") + fl);
        if (f.flurstuecksnutzung)
            EXPECT_EQ(nutzung.toString(), QString::fromUtf8(f.flurstuecksnutzung));
        else
            EXPECT_FALSE(nutzung.isValid()) << nutzung.toString().toStdString();
    }
    dm->Close_Vertragsdaten();
    ASSERT_TRUE(dm->Open_Vertragsdaten(-1, false));
    objektart(1, 2, 1);
    auto g = eintrag("Großdorf", "17", "", {"6"});
    // This text has 24 characters and the column FLUR takes 20. The note quotes it in full, and
    // the word Flur appears twice there because the label stands before a value that begins with
    // the same word.
    g->Flurstuecke.Items(0)->Flur = QStringLiteral("Flur an der langen Heide");
    const QStringList hinweise = importiere(std::move(g));
    EXPECT_TRUE(hinweise.contains(QStringLiteral(
        "Flurstück Großdorf, Flur Flur an der langen Heide, 6: der Text \"Flur an der langen Heide\" ist "
        "länger als die 20 Zeichen der Spalte FLUR und wurde gekürzt übernommen.")))
        << hinweise.join(QLatin1Char('\n')).toStdString();
}

} // namespace

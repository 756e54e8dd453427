// The cadastre exchange objects, the two search requests and their checks.

#include "cadastre/talkiseinstellungen.h"
#include "cadastre/talkisflurstueckrequest.h"
#include "cadastre/talkisgrundbuchrequest.h"
#include "cadastre/talkisprotokoll.h"
#include "cadastre/talkisrequestfilebuilder.h"
#include "cadastre/tgrundbuchlist.h"
#include "platform/data/field.h"
#include "platform/data/memorydataset.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace {

// Tests how a parcel number is split, how repeated parcels are dropped from a list, how file names
// and client arguments follow from the request type, and how grid rows are checked and turned into
// request lists. Several tests walk a local table of inputs and expected results, so a new case is
// one more row. The search tests share one path: a request names its input fields, Suchraster
// builds a table with those columns, rows are filled by position, and the request then checks or
// converts the table. The settings object is declared before the requests that receive its
// address, so it outlives them.
struct Teilung {
    const char *text;
    const char *zaehler;
    const char *nenner;
    const char *flurstueckstext;
};

TEST(AlkisDaten, ParcelNumberSplitsAtTheFirstSlash)
{
    // Only the first slash separates, so "12/3/4" gives "12" and "3/4". The rebuilt text has a
    // slash only when there is a denominator: "12/" comes back as "12", while "/3" keeps its slash
    // although the numerator is empty.
    const Teilung faelle[] = {
        {"12/3", "12", "3", "12/3"}, {"12", "12", "", "12"},  {"12/3/4", "12", "3/4", "12/3/4"},
        {"/3", "", "3", "/3"},       {"12/", "12", "", "12"},
    };
    for (const Teilung &t : faelle) {
        const TFlurstueck f(QStringLiteral("Adorf"), QStringLiteral("7"), QString::fromLatin1(t.text));
        EXPECT_EQ(f.Zaehler, QString::fromLatin1(t.zaehler)) << t.text;
        EXPECT_EQ(f.Nenner, QString::fromLatin1(t.nenner)) << t.text;
        EXPECT_EQ(f.Get_Flurstueckstext(), QString::fromLatin1(t.flurstueckstext)) << t.text;
    }
    TFlurstueck f(QStringLiteral("Adorf"), QStringLiteral("7"), QStringLiteral("12/3"));
    f.Gemarkungsschluessel = QStringLiteral("051234");
    EXPECT_EQ(f.Get_Beschreibung(), QStringLiteral("Gemarkung: Adorf, GemSchlüssel: 051234, Flur: 7, Flurstück: 12/3"));
    EXPECT_EQ(f.Get_Kurztext(), QStringLiteral("Adorf,051234,7,12/3"));
    EXPECT_TRUE(f.ID.isNull()) << "a search parcel has no identity of its own";
    // A default-constructed parcel does get an ID, unlike one built from district, Flur and
    // number.
    EXPECT_FALSE(TFlurstueck().ID.isNull());
}

TEST(AlkisDaten, AddressWithOnlyAPostcodeIsEmpty)
{
    // The postcode does not count towards Ist_Leer, but the fourth part on its own is enough to
    // make the address non-empty.
    EXPECT_TRUE(TAdresse(QStringLiteral("12345"), {}, {}, {}).Ist_Leer());
    EXPECT_FALSE(TAdresse({}, {}, {}, QStringLiteral("3a")).Ist_Leer());
}

// Leaves Gemarkungsschluessel unset, which is why the short texts expected below have two commas
// in a row, as in "A,,3,5/1". The caller owns the result until it is moved into an entry.
std::unique_ptr<TFlurstueck> flurstueck(const char *gemarkung, const char *flur, const char *nummer)
{
    return std::make_unique<TFlurstueck>(QString::fromLatin1(gemarkung), QString::fromLatin1(flur),
                                         QString::fromLatin1(nummer));
}

// Keeps the stored order and any repeats, so comparing the list also shows a wrong order or a
// surplus parcel.
QStringList kurztexte(const TGrundbuch &g)
{
    QStringList t;
    for (int i = 0; i < g.Flurstuecke.Count(); ++i)
        t << g.Flurstuecke.Items(i)->Get_Kurztext();
    return t;
}

TEST(AlkisDaten, RepeatedParcelsStayOnlyInTheFirstEntry)
{
    TGrundbuchList liste;
    auto erster = std::make_unique<TGrundbuch>();
    erster->Add_Flurstueck(flurstueck("A", "3", "5/1"));
    erster->Add_Flurstueck(flurstueck("A", "3", "5/1")); // repeat within the first entry
    erster->Add_Flurstueck(flurstueck("A", "12", "7"));
    auto zweiter = std::make_unique<TGrundbuch>();
    // Already held by the first entry, so it must vanish from this one.
    zweiter->Add_Flurstueck(flurstueck("A", "3", "5/1"));
    zweiter->Add_Flurstueck(flurstueck("A1", "2", "7")); // joined it would read like A/12/7
    zweiter->Add_Flurstueck(flurstueck("B", "1", "9"));
    zweiter->Add_Flurstueck(flurstueck("B", "1", "9")); // repeats in later entries stay
    auto dritter = std::make_unique<TGrundbuch>();
    // Held by the second entry only, which shows that parcels are compared with all earlier
    // entries and not just with the first.
    dritter->Add_Flurstueck(flurstueck("B", "1", "9"));
    // Ownership passes to the list here; the local pointers are null afterwards, so the checks go
    // through Items().
    liste.Add(std::move(erster));
    liste.Add(std::move(zweiter));
    liste.Add(std::move(dritter));

    liste.Entferne_Doppelte_Flurstuecke();

    ASSERT_EQ(liste.Count(), 3) << "entries left empty stay";
    EXPECT_EQ(kurztexte(*liste.Items(0)), (QStringList {QStringLiteral("A,,3,5/1"), QStringLiteral("A,,12,7")}));
    EXPECT_EQ(kurztexte(*liste.Items(1)),
              (QStringList {QStringLiteral("A1,,2,7"), QStringLiteral("B,,1,9"), QStringLiteral("B,,1,9")}));
    EXPECT_TRUE(kurztexte(*liste.Items(2)).isEmpty());

    // With three entries the valid indexes are 0 to 2. Both calls lie just outside that range and
    // must leave the list unchanged.
    liste.Delete(-1);
    liste.Delete(3);
    EXPECT_EQ(liste.Count(), 3);
}

TEST(AlkisDaten, ProtocolFindsItsFirstError)
{
    TAlkisProtokoll p;
    EXPECT_FALSE(p.Hat_Fehler());
    // Asking an empty protocol for its first error yields an entry with an empty message, so
    // callers need not test Hat_Fehler first.
    EXPECT_TRUE(p.Erster_Fehler().Meldung.isEmpty());
    // A default entry does not count as an error; the first error is therefore the second entry
    // added.
    p.Hinzufuegen({});
    p.Hinzufuegen({QString(), 2, 2, QStringLiteral("erster")});
    p.Hinzufuegen({QString(), 2, 2, QStringLiteral("zweiter")});
    EXPECT_TRUE(p.Hat_Fehler());
    EXPECT_EQ(p.Erster_Fehler().Meldung, QStringLiteral("erster"));
}

TEST(AlkisDaten, ExchangeFileNamesAndClientArguments)
{
    struct Fall {
        quint8 art;
        const char *ausgabe;
        const char *status;
        QStringList argumente;
        const char *erwartet;
    };
    // Types 1 and 2 have separate output and status files and pass just the two paths. Types 3 and
    // 4 have no output file: the path ending in _output.xml becomes the status file, and a command
    // word precedes the paths.
    const Fall faelle[] = {
        {1,
         "/t/alkis/48213_output.xml",
         "/t/alkis/48213_output_status.xml",
         {"/t/alkis/48213.xml", "/t/alkis/48213_output.xml"},
         "NO ERRORS"},
        {2,
         "/t/alkis/48213_output.xml",
         "/t/alkis/48213_output_status.xml",
         {"/t/alkis/48213.xml", "/t/alkis/48213_output.xml"},
         "NO ERRORS"},
        {3,
         "",
         "/t/alkis/48213_output.xml",
         {"testconnection", "/t/alkis/48213.xml", "/t/alkis/48213_output.xml"},
         "TESTCONNECTION OK"},
        {4,
         "",
         "/t/alkis/48213_output.xml",
         {"testconnectioninfoservice", "/t/alkis/48213.xml", "/t/alkis/48213_output.xml"},
         "TESTCONNECTION OK"},
    };
    for (const Fall &f : faelle) {
        TAlkisRequest r;
        EXPECT_EQ(r.Abruftyp, 0);
        EXPECT_EQ(r.Erwarteter_Status, QStringLiteral("NO ERRORS"));
        // The type is set before the names because the same request path leads to different output
        // and status files depending on it.
        r.Setze_Abruftyp(f.art);
        r.Setze_Dateinamen(QStringLiteral("/t/alkis/48213.xml"));
        EXPECT_EQ(r.Anfragedatei, QStringLiteral("/t/alkis/48213.xml"));
        // The cast makes a failure print the type as a number; a quint8 would be streamed as a
        // character.
        EXPECT_EQ(r.Ausgabedatei, QString::fromLatin1(f.ausgabe)) << int(f.art);
        EXPECT_EQ(r.Statusdatei, QString::fromLatin1(f.status)) << int(f.art);
        EXPECT_EQ(r.Ermittle_Argumente(), f.argumente) << int(f.art);
        EXPECT_EQ(r.Erwarteter_Status, QString::fromLatin1(f.erwartet));
    }
    // The dot in the directory name must not be taken for the start of an extension; a file name
    // without one simply gets the new ending appended.
    EXPECT_EQ(TAlkisRequest::Ersetze_Endung(QStringLiteral("/a.b/datei"), QStringLiteral("_output.xml")),
              QStringLiteral("/a.b/datei_output.xml"));
}

TEST(AlkisDaten, CountryCodeKeepsTheLowEightBits)
{
    // The result is read as a signed eight-bit value: 300 - 256 = 44 and 200 - 256 = -56, while -3
    // already fits. Letters work too, "NW" giving the same 5 as "05".
    const std::pair<const char *, int> faelle[] = {{"05", 5}, {"NW", 5}, {"300", 44}, {"200", -56}, {"-3", -3}};
    for (const auto &[text, zahl] : faelle)
        EXPECT_EQ(TAlkisRequestFileBuilder::Laenderkennung(QString::fromLatin1(text)), zahl) << text;
}

// The search grid: an in-memory table of text fields.
class Suchraster
{
public:
    // Columns are created in the order of the list, and rows rely on that order; all fields are
    // defined before the table is opened.
    explicit Suchraster(const QStringList &felder)
    {
        for (const QString &f : felder)
            tabelle.addFieldDef(f, qz::data::FieldType::String, 100);
        tabelle.open();
    }
    // Values are matched to columns by position, so a row must not have more values than the table
    // has fields.
    void zeile(const QStringList &werte)
    {
        tabelle.append();
        for (int i = 0; i < werte.size(); ++i)
            tabelle.fieldAt(i).setValue(werte[i]);
        tabelle.post();
    }
    qz::data::MemoryDataSet tabelle;
};

struct Pruefung {
    QList<QStringList> zeilen; // Gemarkung, Gemarkungsschlüssel, Flur, Flurstück
    const char *meldung; // empty: accepted
};

TEST(AlkisSuche, ParcelRowsReportTheLastBrokenRule)
{
    // Later findings overwrite earlier ones, within a row and across rows. The third case lacks
    // both Flur and Flurstück yet reports Flurstück; the two cases with two rows hold the same
    // faults in opposite order and each report the fault of the second row.
    const Pruefung faelle[] = {
        {{{"Adorf", "", "3", "12/3"}}, ""},
        {{{"", "051234", "3", "12/"}}, ""},
        {{{"Adorf", "", "", ""}}, "Flurstück darf nicht leer sein!"},
        {{{"", "", "", "5"}}, "Gemarkung und Gemarkungsschlüssel dürfen nicht gleichzeitig leer sein!"},
        {{{"Adorf", "", "3", "/3"}}, "Flurstück Zähler darf nicht leer sein!"},
        {{{"Adorf", "", "", "5"}, {"Adorf", "", "3", "/3"}}, "Flurstück Zähler darf nicht leer sein!"},
        {{{"Adorf", "", "3", "/3"}, {"Adorf", "", "", "5"}}, "Flur darf nicht leer sein!"},
        {{{"Adorf", "", " ", "5"}}, ""}, // untrimmed
    };
    TAlkisEinstellungen e;
    TAlkisFlurstueckRequest r(&e);
    EXPECT_EQ(r.Abruftyp, 1);
    ASSERT_EQ(r.Get_Eingabefelder().size(), 4);
    for (const Pruefung &p : faelle) {
        Suchraster raster(r.Get_Eingabefelder());
        for (const QStringList &z : p.zeilen)
            raster.zeile(z);
        // Starts with a stale text so that accepted rows prove the message is cleared, not merely
        // left alone.
        QString meldung = QStringLiteral("alt");
        EXPECT_EQ(r.Pruefe_Eingaben(raster.tabelle, meldung), *p.meldung == 0) << p.meldung;
        EXPECT_EQ(meldung, QString::fromUtf8(p.meldung));
    }
}

TEST(AlkisSuche, LandRegisterRowNeedsADistrictOrItsKey)
{
    TAlkisEinstellungen e;
    TAlkisGrundbuchRequest r(&e);
    EXPECT_EQ(r.Abruftyp, 2);
    EXPECT_EQ(r.Get_Eingabefelder(),
              (QStringList {QStringLiteral("Grundbuchbezirk"), QStringLiteral("Grundbuchbezirkschlüssel"),
                            QStringLiteral("Band"), QStringLiteral("Blatt"), QStringLiteral("lfdNr")}));
    Suchraster raster(r.Get_Eingabefelder());
    raster.zeile({QString(), QStringLiteral("0815"), QString(), QStringLiteral("17")});
    QString meldung;
    EXPECT_TRUE(r.Pruefe_Eingaben(raster.tabelle, meldung));
    // Joins the valid row already in the grid, so one bad row is enough to reject the whole input.
    raster.zeile({QString(), QString(), QString(), QStringLiteral("18")});
    EXPECT_FALSE(r.Pruefe_Eingaben(raster.tabelle, meldung));
    EXPECT_EQ(meldung,
              QStringLiteral("Grundbuchbezirk und Grundbuchbezirkschlüssel dürfen nicht gleichzeitig leer sein!"));
}

TEST(AlkisSuche, RequestListsFollowTheGridAndTheSettings)
{
    TAlkisEinstellungen e;
    // With this setting "17" becomes "17 ", while "18 " gets no second space and an empty sheet
    // stays empty.
    e.APPEND_SPACE_GRUNDBUCHBLATT = true;
    TAlkisGrundbuchRequest g(&e);
    Suchraster gb(g.Get_Eingabefelder());
    gb.zeile({QStringLiteral("Adorf"), QStringLiteral("0815"), QStringLiteral("II"), QStringLiteral("17"),
              QStringLiteral("4")});
    gb.zeile({QStringLiteral("Adorf"), QString(), QString(), QStringLiteral("18 ")});
    gb.zeile({QStringLiteral("Adorf"), QString(), QString(), QString()});
    g.Erzeuge_Anfrageliste(gb.tabelle);
    ASSERT_EQ(g.Grundbuchliste()->Count(), 3);
    const TGrundbuch &erster = *g.Grundbuchliste()->Items(0);
    EXPECT_EQ(erster.Blatt, QStringLiteral("17 "));
    EXPECT_EQ(erster.Grundbuchbezirkschluessel, QStringLiteral("0815"));
    EXPECT_EQ(erster.LaufendeNummer, QStringLiteral("4"));
    EXPECT_TRUE(erster.Band.isEmpty()) << "the volume is not sent";
    EXPECT_EQ(g.Grundbuchliste()->Items(1)->Blatt, QStringLiteral("18 "));
    EXPECT_EQ(g.Grundbuchliste()->Items(2)->Blatt, QString());

    // Switched on before the next request is built; its field list then gains "Folge" as a fifth
    // and last column.
    e.FLURSTUECK_FOLGE_FLURSTUECK_BEZOGEN = true;
    TAlkisFlurstueckRequest f(&e);
    ASSERT_EQ(f.Get_Eingabefelder().size(), 5);
    EXPECT_EQ(f.Get_Eingabefelder().last(), QStringLiteral("Folge"));
    Suchraster fs(f.Get_Eingabefelder());
    fs.zeile({QStringLiteral("Adorf"), QStringLiteral("051234"), QStringLiteral("3"), QStringLiteral("12/3"),
              QStringLiteral("00")});
    f.Erzeuge_Anfrageliste(fs.tabelle);
    ASSERT_EQ(f.Flurstueckliste()->Count(), 1);
    const TFlurstueck &p = *f.Flurstueckliste()->Items(0);
    EXPECT_EQ(p.Get_Kurztext(), QStringLiteral("Adorf,051234,3,12/3"));
    EXPECT_EQ(p.Flurstuecksfolge, QStringLiteral("00"));

    // without the setting the grid has no sequence and the items none
    TAlkisFlurstueckRequest ohne(nullptr);
    // Null settings are accepted and act like the option switched off, so a row of four values
    // fills this grid.
    Suchraster vier(ohne.Get_Eingabefelder());
    vier.zeile({QStringLiteral("Adorf"), QString(), QStringLiteral("3"), QStringLiteral("14")});
    ohne.Erzeuge_Anfrageliste(vier.tabelle);
    EXPECT_TRUE(ohne.Flurstueckliste()->Items(0)->Flurstuecksfolge.isEmpty());
}

} // namespace

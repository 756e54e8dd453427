// The records of the web-edition export: the two setters, the key tables
// of a run and the field tables.
#include "tests/webexport/webexporttest.h"
#include "webexport/tbaseclass.h"
#include "webexport/tvertrag.h"
#include "webexport/tzkps_schluesseltabellen.h"

#include "core/qzexception.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace qz::webexport;

namespace {

// Checks how an export record takes in text: key tables are written into a folder, loaded, and
// then consulted whenever a record's setter stores a value. The fixture does the writing and
// loading in its constructor, so each of its tests only has to build a TVertrag on the loaded
// tables. The plain tests further down do without the fixture, to cover a missing folder, broken
// files, number formats and the field tables of the record kinds.
class Satz : public ::testing::Test
{
protected:
    Satz()
    {
        ordner.Tabelle(QStringLiteral("l_gemeinde"), {{QStringLiteral("Köln"), QStringLiteral("Köln, Stadt")}});
        // Two entries share an empty translation but end differently: Zwangsversteigerung leaves
        // the field empty, while Erbbaurechtsaufhebung is stored under its own text. Both are
        // needed to tell the exception from the rule.
        ordner.Tabelle(QStringLiteral("l_verkaufsumstand"),
                       {{QStringLiteral("Erbbaurechtsaufhebung"), QString()},
                        {QStringLiteral("Zwangsversteigerung"), QString()},
                        {QStringLiteral("Tausch"), QStringLiteral("Tauschvertrag")}});
        // A single blank as translation means "translates to nothing", which the setter must keep
        // apart from a key that has no entry.
        ordner.Tabelle(QStringLiteral("l_strasse"), {{QStringLiteral("Hauptstr."), QStringLiteral(" ")}});
        // named like a field only up to case: not that field's table
        ordner.Tabelle(QStringLiteral("L_Ortsteil"), {{QStringLiteral("Nord"), QStringLiteral("Nordstadt")}});
        ordner.Steuerung({{QStringLiteral("Wegerecht"), QStringLiteral("rechte_belastungen")},
                          {QStringLiteral("Leer"), QStringLiteral(" ")}});
        // Comes last because the files are read here; a table written after this call would not
        // take part in the tests.
        tabellen.Laden(ordner.Pfad());
    }

    qz::test::Schluesselordner ordner;
    TZKPS_Schluesseltabellen tabellen;
};

} // namespace

// What a text leaves in a field: translated, number with a point, or
// nothing at all.
TEST_F(Satz, SetzeWertTranslatesRewritesNumbersAndNeverStoresEmptyMarks)
{
    struct Fall {
        const char *feld;
        const char *text;
        const char *wert;
    };
    // A decimal comma becomes a point only where the whole text is a number: "150000,5" turns into
    // "150000.5", but "Am Hang 3,5 m" stays as it is. Blanks around a key are ignored in the
    // lookup, and a key without entry (Bonn) is stored unchanged. The last row shows that field
    // names match regardless of case, unlike the names of key tables.
    const Fall faelle[] = {
        {"gesamtkaufpreis", "150000,5", "150000.5"},
        {"gesamtkaufpreis", "-", ""},
        {"gesamtkaufpreis", "x", ""},
        {"gesamtkaufpreis", "?", ""},
        {"gesamtkaufpreis", "", ""},
        {"gesamtkaufpreis", "2019", "2019"},
        {"hausnr", "12a", "12a"},
        {"lagebezeichnung", "Am Hang 3,5 m", "Am Hang 3,5 m"},
        {"l_gemeinde", "Köln", "Köln, Stadt"},
        {"l_gemeinde", " Köln ", "Köln, Stadt"},
        {"l_gemeinde", "Bonn", "Bonn"},
        {"l_verkaufsumstand", "Zwangsversteigerung", ""},
        {"l_verkaufsumstand", "Erbbaurechtsaufhebung", "Erbbaurechtsaufhebung"},
        {"l_verkaufsumstand", "Tausch", "Tauschvertrag"},
        {"l_strasse", "Hauptstr.", ""},
        {"l_ortsteil", "Nord", "Nord"},
        {"GesamtKaufPreis", "7,25", "7.25"},
    };
    // Each case gets a fresh record. Since empty marks do not overwrite, a shared one would still
    // show the value of the case before.
    for (const Fall &f : faelle) {
        TVertrag v(tabellen);
        v.Setze_Wert(QString::fromUtf8(f.feld), QString::fromUtf8(f.text));
        EXPECT_EQ(v.Wert(QString::fromUtf8(f.feld)), QString::fromUtf8(f.wert)) << f.feld << " " << f.text;
    }
}

TEST_F(Satz, EmptyMarksNeverOverwriteAndUnknownFieldsAreIgnored)
{
    TVertrag v(tabellen);
    v.Setze_Wert(QStringLiteral("plz"), QStringLiteral("50667"));
    // All four marks run against the same filled field, so a single one that cleared it would show
    // in the check below.
    for (const char *leer : {"", "-", "x", "?"})
        v.Setze_Wert(QStringLiteral("plz"), QString::fromLatin1(leer));
    EXPECT_EQ(v.Wert(QStringLiteral("plz")), QStringLiteral("50667"));
    // a translation to nothing leaves an earlier value as it was
    v.Setze_Wert(QStringLiteral("l_strasse"), QStringLiteral("Ringstr."));
    // Hauptstr. has the blank translation from the fixture, so neither the blank nor the key
    // itself may replace Ringstr.
    v.Setze_Wert(QStringLiteral("l_strasse"), QStringLiteral("Hauptstr."));
    EXPECT_EQ(v.Wert(QStringLiteral("l_strasse")), QStringLiteral("Ringstr."));
    // An unknown field still reports true, so the return value does not tell a caller whether the
    // text was stored; Hat_Feld does.
    EXPECT_TRUE(v.Setze_Wert(QStringLiteral("gibt_es_nicht"), QStringLiteral("1")));
    EXPECT_FALSE(v.Hat_Feld(QStringLiteral("gibt_es_nicht")));
    // The two results keep two cases apart: an empty string means no entry, and the setter keeps
    // the original text; "kein Wert" means an entry that translates to nothing, and the setter
    // stores nothing.
    EXPECT_EQ(v.Uebersetze_Schluessel(QStringLiteral("l_gemeinde"), QStringLiteral("Bonn")), QString());
    EXPECT_EQ(v.Uebersetze_Schluessel(QStringLiteral("l_strasse"), QStringLiteral("Hauptstr.")),
              QStringLiteral("kein Wert"));
}

TEST_F(Satz, ControlTableGivesTheKindOfALandFeature)
{
    TVertrag v(tabellen);
    EXPECT_EQ(v.Lese_Steuerung_Besonderheit(QStringLiteral("Wegerecht")), QStringLiteral("rechte_belastungen"));
    // A blank control value comes back empty, just like an unknown feature on the next line, so
    // callers treat both alike.
    EXPECT_EQ(v.Lese_Steuerung_Besonderheit(QStringLiteral("Leer")), QString());
    EXPECT_EQ(v.Lese_Steuerung_Besonderheit(QStringLiteral("Unbekannt")), QString());
}

TEST(Schluesseltabellen, WithoutFolderNothingIsTranslated)
{
    TZKPS_Schluesseltabellen t;
    // An empty path is allowed and raises no error; the key then reaches the field as it was
    // given.
    t.Laden(QString());
    TVertrag v(t);
    v.Setze_Wert(QStringLiteral("l_gemeinde"), QStringLiteral("Köln"));
    EXPECT_EQ(v.Wert(QStringLiteral("l_gemeinde")), QStringLiteral("Köln"));
}

TEST(Schluesseltabellen, AFileWithASyntaxErrorStopsTheRunNamingTheFile)
{
    qz::test::Schluesselordner ordner;
    // A well-formed table lies beside the broken one, so the message has to pick out the file that
    // failed.
    ordner.Tabelle(QStringLiteral("plz"), {{QStringLiteral("1"), QStringLiteral("2")}});
    // Neither l_gemeinde nor root is closed, which makes the XML malformed.
    ordner.Datei(QStringLiteral("l_gemeinde.xml"), QStringLiteral("<root><l_gemeinde><quendra>Köln</quendra>"));
    TZKPS_Schluesseltabellen t;
    try {
        t.Laden(ordner.Pfad());
        FAIL() << "no error";
    } catch (const qz::Exception &e) {
        const QString text = QString::fromUtf8(e.what());
        EXPECT_TRUE(text.startsWith(QStringLiteral("XML-Datei kann nicht geladen werden. ("))) << e.what();
        EXPECT_TRUE(text.contains(QStringLiteral("l_gemeinde.xml) {"))) << e.what();
    }
    // a control table without the document element "root" as well
    qz::test::Schluesselordner zweiter;
    zweiter.Datei(QStringLiteral("Steuerung/Steuerung_Besonderheiten.xml"), QStringLiteral("<liste/>"));
    // The same object is loaded again after its failed run, and the second folder must raise its
    // own error.
    EXPECT_THROW(t.Laden(zweiter.Pfad()), qz::Exception);
}

TEST(Schluesseltabellen, DecimalsOfTheMasterDatum)
{
    // No text gives the default of 2 decimals, whereas a text that is no number gives 0 and not
    // the default.
    EXPECT_EQ(TZKPS_Schluesseltabellen::Nachkommastellen_aus_Text(QString()), 2);
    EXPECT_EQ(TZKPS_Schluesseltabellen::Nachkommastellen_aus_Text(QStringLiteral("3")), 3);
    EXPECT_EQ(TZKPS_Schluesseltabellen::Nachkommastellen_aus_Text(QStringLiteral("drei")), 0);
    // The first argument is the number of decimals. Missing places are filled with zeros, and the
    // result has a point and no thousands separator, whatever the size of the number.
    EXPECT_EQ(TBaseClass::Formatiere_Zahl(3, 1234.5), QStringLiteral("1234.500"));
    EXPECT_EQ(TBaseClass::Formatiere_Zahl(2, 1234567.891), QStringLiteral("1234567.89"));
}

// The field tables: names, kinds and containers as the web edition reads
// them.
TEST(Satzarten, FieldTablesAndContainers)
{
    struct Fall {
        Satzart art;
        const char *liste;
        int anzahl;
        const char *feld;
        int feldart;
    };
    // Name, count and kind are fixed here, so adding or removing a field in one of these record
    // kinds means changing its count too.
    const Fall faelle[] = {
        {Satzart::Vertrag, "", 536, "l_kauffallgeeignet", 1},
        {Satzart::Vertrag, "", 536, "l_gemeinde", 2},
        {Satzart::Vertrag, "", 536, "kaufpreis_bereinigt_oG", 0},
        {Satzart::Ertrag_Wohnen, "t_ertraege_wohnen", 26, "l_nutzung_mp", 1},
        {Satzart::Ertrag_Gewerbe, "t_ertraege_gewerbe", 22, "l_geschosslage", 1},
        {Satzart::Gemarkung, "t_gemarkung", 15, "l_bezugssystem", 1},
        {Satzart::Nebengebaeude_Liste, "t_nebengebaeude_liste", 9, "pausch_wert_ng", 0},
        {Satzart::Foto, "t_foto", 5, "file", 0},
    };
    TZKPS_Schluesseltabellen t;
    for (const Fall &f : faelle) {
        // The key tables stay unloaded, as the field tables do not depend on them.
        TBaseClass s(f.art, t);
        EXPECT_EQ(s.Listenname(), QString::fromLatin1(f.liste));
        EXPECT_EQ(s.Anzahl(), f.anzahl);
        int i = 0;
        // The search compares names exactly, including case, so "kaufpreis_bereinigt_oG" must be
        // spelled this way in the field table.
        while (i < s.Anzahl() && QString::fromLatin1(s.Feldname(i)) != QString::fromLatin1(f.feld))
            ++i;
        // Has to stop the test when the name is not found, because i would then equal Anzahl() and
        // be no valid index for Feldart.
        ASSERT_LT(i, s.Anzahl()) << f.feld;
        EXPECT_EQ(s.Feldart(i), f.feldart) << f.feld;
        EXPECT_EQ(QString::fromLatin1(s.Feldname(0)), QStringLiteral("id"));
    }
}

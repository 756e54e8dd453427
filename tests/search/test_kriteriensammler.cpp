// The collectors of the criteria-dialog kinds: per kind the tables, the
// fixed and join predicates and the criterion entries of typical criteria,
// and every statement prepared by Firebird on a fresh main database (so the
// tables, aliases and columns it names exist).

#include "core/qzexception.h"
#include "search/criteria/suchkriterien.h"
#include "search/engine/kriteriensammler.h"
#include "search/engine/rueckschau.h"
#include "search/engine/tsuchehilfslisten.h"
#include "tests/search/suchdatenbank.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

using namespace qz::search;

namespace {

// A criteria dialog as a collector sees it.
struct Dialog : Kriterienquelle {
    // The maps are keyed by control name and case matters. A test fills in only the controls it
    // needs; all others answer with the defaults of the methods below.
    QMap<QString, QString> texte;
    QMap<QString, int> kaesten;
    QSet<QString> markiert;
    QMap<QString, int> indizes;
    // Parallel lists per control: the key at a position belongs to the entry at the same position,
    // for instance "ja" with "1" in mitEignung.
    QMap<QString, QStringList> listen, schluessel;

    QString Text(const QString &n) const override { return texte.value(n); }
    // A control that was never set reports 2, not the 0 an int map would give by default.
    int Status(const QString &n) const override { return kaesten.value(n, 2); }
    bool Markiert(const QString &n) const override { return markiert.contains(n); }
    // An unset control reports -1, so it cannot be confused with index 0, the first entry.
    int Index(const QString &n) const override { return indizes.value(n, -1); }
    QStringList Eintraege(const QString &n) const override { return listen.value(n); }
    QStringList Schluessel(const QString &n) const override { return schluessel.value(n); }
};

// Supplies the entries and keys needed to translate a suitability text into key values. The lists
// sit under SC_Geeignet, while the tests put the typed text under SE_Geeignet.
Dialog mitEignung()
{
    Dialog d;
    d.listen[QStringLiteral("SC_Geeignet")] = {QStringLiteral("ja"), QStringLiteral("nein"), QStringLiteral("bedingt")};
    d.schluessel[QStringLiteral("SC_Geeignet")] = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    return d;
}

// One collecting run, done entirely in the constructor. Afterwards l holds the result, so a test
// may change its Dialog and start another Lauf without touching the earlier one.
struct Lauf {
    TSucheHilfslisten l;
    explicit Lauf(const Kriterienquelle &d, int art, const Sammelumgebung &basis = {})
    {
        l.Setze_Server_Hauptversion(1);
        Sammelumgebung u = basis;
        // The kind passed as art replaces whatever basis carries; the other settings of basis are
        // kept.
        u.Suchart = art;
        // A kind the collector does not know returns false and is reported here. EXPECT is used
        // since the ASSERT macros return from the function and cannot stand in a constructor.
        EXPECT_TRUE(Kriterien_Sammeln(l, d, u));
    }
    // Builds the statement anew from the lists on each call and returns it in pieces; the tests
    // join them with line breaks before preparing it.
    QStringList sql() const
    {
        QStringList s;
        l.SQL_Erzeugen(s);
        return s;
    }
};

// Predicates are compared as exact text, so the blank before the equals sign in the object type
// and its absence in the contract type both matter.
const QString kArt1 = QStringLiteral("VERTRAGSDATEN.ART =1");
const QString kKauf = QStringLiteral("VERTRAGSDATEN.VERTRAGSTYP=1");
const QString kGeeignet = QStringLiteral("Zur Auswertung / Bewertung geeignet:");

// The expected predicates come from the same Suchtext_ functions that turn typed text into SQL.
// The test therefore fixes the column, the text and the order, but not the syntax these functions
// produce.
TEST(Kriteriensammler, Art1MitOrtNurVertragsdaten)
{
    Dialog d = mitEignung();
    // The doubled backslash is C++ escaping; the control holds a single backslash followed by
    // nein.
    d.texte[QStringLiteral("SE_Geeignet")] = QStringLiteral("\\nein");
    d.texte[QStringLiteral("QZ_SearchEdit1")] = QStringLiteral("Nordstadt");
    Lauf r(d, 1);
    EXPECT_EQ(r.l.Tabellen, QStringList {QStringLiteral("VERTRAGSDATEN")});
    EXPECT_EQ(r.l.Bedingungen,
              (QStringList {
                  kArt1, kKauf,
                  Suchtext_zu_SQL_Schluessel(QStringLiteral("VERTRAGSDATEN.GEEIGNET"), QStringLiteral("\\nein"),
                                             d.listen.first(), d.schluessel.first()),
                  Suchtext_zu_SQL_String(QStringLiteral("VERTRAGSDATEN.GR_ORTSNAME"), QStringLiteral("Nordstadt"))}));
    // The Kriterium_ lists run in parallel, one position per criterion the user entered. The fixed
    // predicates for object type and contract type appear in Bedingungen only and get no entry
    // here.
    EXPECT_EQ(r.l.Kriterium_Beschriftungen, (QStringList {kGeeignet, QStringLiteral("Ort / Gemeinde(n):")}));
    EXPECT_EQ(r.l.Kriterium_Texte, (QStringList {QStringLiteral("\\nein"), QStringLiteral("Nordstadt")}));
    EXPECT_EQ(r.l.Kriterium_Tabellen, (QStringList {QStringLiteral("VERTRAGSDATEN"), QStringLiteral("VERTRAGSDATEN")}));
}

// The radius makes a square around the point; without it the coordinates
// are plain criteria; a radius alone states nothing.
struct Radiusfall {
    const char *x, *y, *r;
    // The criterion texts expected after the radius has been worked in; an empty list means that
    // no criterion may arise.
    QStringList texte;
    bool flurstuecke;
};

class Radius : public ::testing::TestWithParam<Radiusfall>
{ };

TEST_P(Radius, QuadratUmDenPunkt)
{
    const Radiusfall &f = GetParam();
    for (int art : {1, 2, 4, 5, 7, 13}) {
        Dialog d;
        d.markiert << QStringLiteral("RB_Bebaut_Ja");
        d.texte[QStringLiteral("Ed_EntfX")] = QString::fromLatin1(f.x);
        d.texte[QStringLiteral("Ed_EntfY")] = QString::fromLatin1(f.y);
        // Kinds 2, 3 and 7 get the radius under the name in small letters, the others under the
        // capitalised one. Lookup by name is case-sensitive, so the wrong spelling would read as
        // an empty radius.
        const bool klein = art == 2 || art == 3 || art == 7;
        d.texte[klein ? QStringLiteral("ed_radius") : QStringLiteral("ed_Radius")] = QString::fromLatin1(f.r);
        Lauf r(d, art);
        SCOPED_TRACE(art);
        EXPECT_EQ(r.l.Kriterium_Texte, f.texte);
        // Coordinates are columns of FLURSTUECKE, and GRUNDBUCH must come along with it. Neither
        // table may be joined if there is no coordinate criterion.
        EXPECT_EQ(r.l.Tabellen.contains(QStringLiteral("FLURSTUECKE")), f.flurstuecke);
        EXPECT_EQ(r.l.Tabellen.contains(QStringLiteral("GRUNDBUCH")), f.flurstuecke);
        // The case with a radius alone yields empty lists, on which first() must not be called.
        if (!f.texte.isEmpty()) {
            EXPECT_EQ(r.l.Kriterium_Beschriftungen.first(), QStringLiteral("Rechtswert"));
            EXPECT_EQ(r.l.Kriterium_Bedingungen.first(),
                      Suchtext_zu_SQL_Float(QStringLiteral("FLURSTUECKE.GK_R"), f.texte.first()));
        }
        qz::test::Suchdatenbank db;
        EXPECT_NO_THROW(db.vorbereiten(r.sql().join(QLatin1Char('\n'))));
    }
}

// With x 2000, y 3000 and radius 500 the ranges are 2000-500 to 2000+500, written 1500:2500, and
// likewise 2500:3500. A missing y drops only its own range. Without a radius the typed text passes
// through unchanged, including the decimal comma in 2000,5.
INSTANTIATE_TEST_SUITE_P(
    Kaufpreisauskunft, Radius,
    ::testing::Values(
        Radiusfall {"2000", "3000", "500", {QStringLiteral("1500:2500"), QStringLiteral("2500:3500")}, true},
        Radiusfall {"2000", "", "500", {QStringLiteral("1500:2500")}, true}, Radiusfall {"", "", "500", {}, false},
        Radiusfall {"2000,5", "3000", "", {QStringLiteral("2000,5"), QStringLiteral("3000")}, true}));

// The same 2000,5 that is accepted as a plain criterion raises EConvertError once a radius is
// given; no range such as 1950,5:2050,5 is formed.
TEST(Kriteriensammler, RadiusMitDezimalkoordinateBrichtAb)
{
    Dialog d;
    d.texte[QStringLiteral("Ed_EntfX")] = QStringLiteral("2000,5");
    d.texte[QStringLiteral("ed_Radius")] = QStringLiteral("50");
    TSucheHilfslisten l;
    l.Setze_Server_Hauptversion(1);
    // The braces fill the first member of Sammelumgebung, the kind, and leave the rest at their
    // defaults.
    EXPECT_THROW(Kriterien_Sammeln(l, d, {1}), qz::EConvertError);
}

// One typed value is looked for in three columns but stays a single criterion, with one entry in
// each list and one predicate in Bedingungen.
TEST(Kriteriensammler, GfzEinKriteriumUeberDreiSpalten)
{
    Dialog d;
    d.texte[QStringLiteral("Edit12")] = QStringLiteral("0,5");
    Lauf r(d, 1);
    EXPECT_EQ(r.l.Tabellen, (QStringList {QStringLiteral("VERTRAGSDATEN"), QStringLiteral("UNBEBAURLAND")}));
    // An assertion that ends the test, because first() below needs an entry.
    ASSERT_EQ(r.l.Kriterium_Bedingungen.size(), 1);
    const QString p = r.l.Kriterium_Bedingungen.first();
    // Two OR separators mean three alternatives. The count holds because the plain value 0,5
    // brings no OR of its own.
    EXPECT_EQ(p.count(QStringLiteral(" OR ")), 2);
    EXPECT_TRUE(p.contains(QStringLiteral("UNBEBAURLAND.MASS_TATS_3")));
    EXPECT_EQ(r.l.Bedingungen.last(), p);
    EXPECT_EQ(r.l.Kriterium_Tabellen.first(), QStringLiteral("UNBEBAURLAND"));
}

// Runs the same dialog as kind 4 and kind 19. Only the leading object type may differ; mid(1) cuts
// it off so that the remaining predicates can be compared in content and order.
TEST(Kriteriensammler, Art19WieArt4MitEigenerObjektart)
{
    Dialog d;
    d.texte[QStringLiteral("SE_AZ")] = QStringLiteral("30:50");
    d.texte[QStringLiteral("SE_Ort")] = QStringLiteral("Nordstadt");
    Lauf vier(d, 4), neunzehn(d, 19);
    EXPECT_EQ(neunzehn.l.Bedingungen.first(), QStringLiteral("VERTRAGSDATEN.ART =19"));
    EXPECT_EQ(vier.l.Bedingungen.first(), QStringLiteral("VERTRAGSDATEN.ART =4"));
    EXPECT_EQ(vier.l.Bedingungen.mid(1), neunzehn.l.Bedingungen.mid(1));
    EXPECT_EQ(vier.l.Tabellen, (QStringList {QStringLiteral("VERTRAGSDATEN"), QStringLiteral("GRUNDBUCH"),
                                             QStringLiteral("FLURSTUECKE"), QStringLiteral("NUTZUNGEN")}));
    // The order is the collector's own: a Kriterienquelle only answers by control name and has no
    // order to pass on.
    EXPECT_EQ(vier.l.Kriterium_Beschriftungen,
              (QStringList {QStringLiteral("Ort / Gemeinde(n):"), QStringLiteral("AZ:")}));
}

// The built choice of the hereditary-building-right window decides the
// object type and which criteria count.
struct Erbbaufall {
    int art;
    // Whether RB_Bebaut_Ja is marked in the dialog.
    bool ja;
    // The complete first predicate expected, as the object type cannot be read off the kind.
    const char *objektart;
    bool gebaeude;
};

class Erbbau : public ::testing::TestWithParam<Erbbaufall>
{ };

// Year built and GFZ are filled in for every case, so the test shows that the collector ignores
// the one that does not fit: Baujahr counts only for built property, GFZ only for unbuilt. ERBBAU
// is joined either way.
TEST_P(Erbbau, BebautJaOderNein)
{
    const Erbbaufall &f = GetParam();
    Dialog d = mitEignung();
    if (f.ja)
        d.markiert << QStringLiteral("RB_Bebaut_Ja");
    d.texte[QStringLiteral("SE_Geeignet")] = QStringLiteral("\\nein");
    d.texte[QStringLiteral("Ed_Baujahr")] = QStringLiteral("1990");
    d.texte[QStringLiteral("Edit12")] = QStringLiteral("1,2");
    d.texte[QStringLiteral("SE_Nutzungszweck")] = QStringLiteral("Wohnen");
    Lauf r(d, f.art);
    EXPECT_EQ(r.l.Bedingungen.first(), QString::fromLatin1(f.objektart));
    EXPECT_EQ(r.l.Kriterium_Beschriftungen.first(), kGeeignet);
    EXPECT_EQ(r.l.Tabellen.contains(QStringLiteral("GEBAEUDE")), f.gebaeude);
    EXPECT_EQ(r.l.Kriterium_Beschriftungen.contains(QStringLiteral("Baujahr:")), f.gebaeude);
    EXPECT_EQ(r.l.Kriterium_Beschriftungen.contains(QStringLiteral("GFZ, tatsächlich möglich:")), !f.gebaeude);
    EXPECT_TRUE(r.l.Tabellen.contains(QStringLiteral("ERBBAU")));
    qz::test::Suchdatenbank db;
    EXPECT_NO_THROW(db.vorbereiten(r.sql().join(QLatin1Char('\n'))));
}

// Kind and object type are different numbers. Kind 7 searches type 8 when built and 7 when not,
// kind 8 built also ends at type 8, and 9 and 10 cross over: kind 9 built searches type 10, kind
// 10 unbuilt type 9.
INSTANTIATE_TEST_SUITE_P(Kaufpreisauskunft, Erbbau,
                         ::testing::Values(Erbbaufall {7, true, "VERTRAGSDATEN.ART =8", true},
                                           Erbbaufall {8, true, "VERTRAGSDATEN.ART =8", true},
                                           Erbbaufall {9, true, "VERTRAGSDATEN.ART =10", true},
                                           Erbbaufall {7, false, "VERTRAGSDATEN.ART =7", false},
                                           Erbbaufall {10, false, "VERTRAGSDATEN.ART =9", false}));

struct Flaechenfall {
    int art;
    const char *spalte;
    const char *beschriftung;
};

class Wohnflaeche : public ::testing::TestWithParam<Flaechenfall>
{ };

// All six kinds read the same control, Ed_WohnNutzFlaeche; the kind alone decides which GEBAEUDE
// column is searched and which label is shown.
TEST_P(Wohnflaeche, SpalteUndBeschriftungNachArt)
{
    const Flaechenfall &f = GetParam();
    Dialog d;
    d.texte[QStringLiteral("Ed_WohnNutzFlaeche")] = QStringLiteral("80");
    Lauf r(d, f.art);
    // The labels contain characters outside ASCII and need fromUtf8, whereas the column names are
    // plain ASCII.
    EXPECT_EQ(r.l.Kriterium_Beschriftungen, QStringList {QString::fromUtf8(f.beschriftung)});
    EXPECT_EQ(r.l.Kriterium_Bedingungen.first(),
              Suchtext_zu_SQL_Float(QString::fromLatin1(f.spalte), QStringLiteral("80")));
    EXPECT_EQ(r.l.Tabellen, (QStringList {QStringLiteral("VERTRAGSDATEN"), QStringLiteral("GEBAEUDE")}));
    // For these kinds the object type equals the kind, unlike the cases of Erbbau.
    EXPECT_EQ(r.l.Bedingungen.first(), QStringLiteral("VERTRAGSDATEN.ART =%1").arg(f.art));
}

// Kinds 5, 11 and 13 use the column ending in _P with the living-area label, kinds 6, 12 and 14
// the one ending in _G with the usable-area label.
INSTANTIATE_TEST_SUITE_P(Kaufpreisauskunft, Wohnflaeche,
                         ::testing::Values(Flaechenfall {5, "GEBAEUDE.FLAECHE_MEH_P", "Wohnfläche:[m²]"},
                                           Flaechenfall {6, "GEBAEUDE.FLAECHE_MEH_G", "Nutzfläche:[m²]"},
                                           Flaechenfall {11, "GEBAEUDE.FLAECHE_MEH_P", "Wohnfläche:[m²]"},
                                           Flaechenfall {12, "GEBAEUDE.FLAECHE_MEH_G", "Nutzfläche:[m²]"},
                                           Flaechenfall {13, "GEBAEUDE.FLAECHE_MEH_P", "Wohnfläche:[m²]"},
                                           Flaechenfall {14, "GEBAEUDE.FLAECHE_MEH_G", "Nutzfläche:[m²]"}));

// The type of construction is entered by name, so its lookup table N_TYP_BAUL_NUTZ has to be
// joined to UNBEBAURLAND by ID. That brings in UNBEBAURLAND as well, although the other two
// criteria do not need it.
TEST(Kriteriensammler, BebautRaumZaehltNurBerechnungsart3UndBautypNachName)
{
    Dialog d;
    d.texte[QStringLiteral("Ed_BRI")] = QStringLiteral(">500");
    d.texte[QStringLiteral("SE_BauweiseTyp")] = QStringLiteral("Reihenhaus");
    d.texte[QStringLiteral("Ed_Nutzungsgruppe2010")] = QStringLiteral("1");
    Lauf r(d, 2);
    EXPECT_EQ(r.l.Tabellen,
              (QStringList {QStringLiteral("VERTRAGSDATEN"), QStringLiteral("UNBEBAURLAND"), QStringLiteral("GEBAEUDE"),
                            QStringLiteral("NHK_2010"), QStringLiteral("N_TYP_BAUL_NUTZ")}));
    EXPECT_TRUE(r.l.Bedingungen.contains(QStringLiteral("N_TYP_BAUL_NUTZ.ID = UNBEBAURLAND.BAUW_TYP")));
    EXPECT_EQ(
        r.l.Kriterium_Beschriftungen,
        (QStringList {QStringLiteral("Bauweise Typ:"), QStringLiteral("Nutzungsgruppe:"), QStringLiteral("BRI:[m³]")}));
    // Extra conditions share the index of their criterion. Only the volume, in third place, is
    // tied to NHK_BERART=3; the empty strings keep the positions aligned.
    EXPECT_EQ(r.l.Kriterium_Zusatzbedingungen,
              (QStringList {QString(), QString(), QStringLiteral("GEBAEUDE.NHK_BERART=3")}));
    qz::test::Suchdatenbank db;
    EXPECT_NO_THROW(db.vorbereiten(r.sql().join(QLatin1Char('\n'))));
}

// Both equipment fields search BAUTEILEINRICHTUNG, so the statement joins that table twice under
// two aliases: BAUEINR1 through the building and BEWWTE directly through the contract. Without
// aliases the two joins could not be told apart.
TEST(Kriteriensammler, WohnungseigentumEinrichtungenGemeinschaftUndSonder)
{
    Dialog d;
    d.texte[QStringLiteral("Ed_BesEinr")] = QStringLiteral("Aufzug");
    d.texte[QStringLiteral("Ed_BesEinr_Sonder")] = QStringLiteral("Sauna");
    d.texte[QStringLiteral("Ed_Teilmarkt")] = QStringLiteral("Erstverkauf");
    d.listen[QStringLiteral("SC_Teilmarkt")] = {QStringLiteral("Erstverkauf")};
    d.schluessel[QStringLiteral("SC_Teilmarkt")] = {QStringLiteral("4")};
    Lauf r(d, 5);
    EXPECT_EQ(r.l.Tabellen, (QStringList {QStringLiteral("VERTRAGSDATEN"), QStringLiteral("TEILEIGENTUM"),
                                          QStringLiteral("GEBAEUDE"), QStringLiteral("BAUTEILEINRICHTUNG BAUEINR1"),
                                          QStringLiteral("BAUTEILEINRICHTUNG BEWWTE")}));
    for (const char *p : {"BAUEINR1.ID_GEBAEUDE = GEBAEUDE.ID", "BAUEINR1.ART IN (3,4)",
                          "BEWWTE.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID", "BEWWTE.ART =3"})
        EXPECT_TRUE(r.l.Bedingungen.contains(QString::fromLatin1(p))) << p;
    // The entries name the bare table without alias, since each criterion must also work in a
    // query on its own table. Their order differs from that of the joined tables: TEILEIGENTUM is
    // joined second but listed last.
    EXPECT_EQ(r.l.Kriterium_Tabellen,
              (QStringList {QStringLiteral("BAUTEILEINRICHTUNG"), QStringLiteral("BAUTEILEINRICHTUNG"),
                            QStringLiteral("TEILEIGENTUM")}));
    // Standing alone, a criterion lacks the joins that separate the two uses of the table. The
    // extra condition replaces them: rows without a contract ID for the first field, rows without
    // a building ID for the second.
    EXPECT_EQ(r.l.Kriterium_Zusatzbedingungen,
              (QStringList {QStringLiteral("((BAUTEILEINRICHTUNG.ART IN (3,4)) AND (ID_VERTRAGSDATEN is NULL))"),
                            QStringLiteral("((BAUTEILEINRICHTUNG.ART =3) AND (ID_GEBAEUDE is NULL))"), QString()}));
    // The typed Erstverkauf is found at the first position of the entry list and replaced by the
    // key there, 4.
    EXPECT_TRUE(r.l.Bedingungen.contains(QStringLiteral("(((TEILEIGENTUM.TEILMARKT=4)))")));
    qz::test::Suchdatenbank db;
    EXPECT_NO_THROW(db.vorbereiten(r.sql().join(QLatin1Char('\n'))));
}

// Kind 101 adds neither object type nor contract type, so the whole list consists of the one range
// predicate. Both ends lie in 2024, which reduces the year to a single equality next to the two
// number limits.
TEST(Kriteriensammler, GeschaeftsbuchRegisterbereichOhneObjektart)
{
    Dialog d;
    d.markiert << QStringLiteral("rbRegNr");
    d.texte[QStringLiteral("ED_RegNr_Von")] = QStringLiteral("1");
    d.texte[QStringLiteral("ED_RegJahr_Von")] = QStringLiteral("2024");
    d.texte[QStringLiteral("ED_RegNr_Bis")] = QStringLiteral("9999");
    d.texte[QStringLiteral("ED_RegJahr_Bis")] = QStringLiteral("2024");
    Lauf r(d, 101);
    const QString p = QStringLiteral(
        "((VERTRAGSDATEN.REG_NR>=1) AND (VERTRAGSDATEN.REG_NR<=9999) AND (VERTRAGSDATEN.REG_JAHR=2024))");
    EXPECT_EQ(r.l.Bedingungen, QStringList {p});
    EXPECT_EQ(r.l.Kriterium_Texte, QStringList {QStringLiteral("1/2024 - 9999/2024")});
    EXPECT_EQ(r.l.Kriterium_Beschriftungen, QStringList {QStringLiteral("vom")});

    Dialog erfasst;
    erfasst.markiert << QStringLiteral("rbKaufvertrag");
    erfasst.texte[QStringLiteral("Ed_Von")] = QStringLiteral("01.01.2024");
    // A start date without an end date yields no predicate at all, not an open range. Once both
    // are set, they are joined by a colon to one criterion text.
    Lauf nurEines(erfasst, 101);
    EXPECT_TRUE(nurEines.l.Bedingungen.isEmpty());
    erfasst.texte[QStringLiteral("ED_Bis")] = QStringLiteral("31.12.2024");
    Lauf beide(erfasst, 101);
    EXPECT_EQ(beide.l.Kriterium_Texte, QStringList {QStringLiteral("01.01.2024:31.12.2024")});
    EXPECT_EQ(beide.l.Kriterium_Beschriftungen, QStringList {QStringLiteral("Kaufvertrag erfasst")});
}

// GEBAEUDE has to stand before the tables that depend on it, even when only a criterion on the
// dependent table was entered, as with Ed_FiktBj and NHK_2000.
TEST(Kriteriensammler, LiegenschaftszinsGebaeudeVorSeinenKindern)
{
    Dialog d;
    d.texte[QStringLiteral("Ed_FiktBj")] = QStringLiteral("1970");
    Lauf r(d, 122);
    EXPECT_EQ(r.l.Tabellen,
              (QStringList {QStringLiteral("VERTRAGSDATEN"), QStringLiteral("GEBAEUDE"), QStringLiteral("NHK_2000")}));
    d.texte.clear();
    d.texte[QStringLiteral("Ed_Baujahr")] = QStringLiteral("1970");
    d.texte[QStringLiteral("SE_NKMOrts")] = QStringLiteral("5:9");
    Lauf zwei(d, 122);
    // GEBAEUDE appears once, although Baujahr searches it and the rent criterion needs it for
    // MIETEINHEITEN.
    EXPECT_EQ(zwei.l.Tabellen, (QStringList {QStringLiteral("VERTRAGSDATEN"), QStringLiteral("GEBAEUDE"),
                                             QStringLiteral("MIETEINHEITEN")}));
    // Kinds 123 and 124 collect the same predicates from the same dialog. Both equal kind 122 plus
    // Bedingung_Abgeschlossen().
    Lauf a(d, 123), b(d, 124);
    EXPECT_EQ(a.l.Bedingungen, b.l.Bedingungen);
    QStringList ohne = a.l.Bedingungen;
    ohne.removeAll(Bedingung_Abgeschlossen());
    EXPECT_EQ(ohne, zwei.l.Bedingungen);
    // removeAll does not complain when there is nothing to remove, so this check shows that kind
    // 123 really had the additional predicate.
    EXPECT_NE(a.l.Bedingungen, zwei.l.Bedingungen);
    EXPECT_TRUE(a.l.Bedingungen.contains(Bedingung_Geeignet_Ableitung()));
}

// The field is filled in for both runs, so the setting alone makes the difference: with
// GAA_Kennung_Aktiv off the input is ignored, with it on it becomes the only criterion.
TEST(Kriteriensammler, AusschussNurMitEinstellung)
{
    Dialog d;
    d.texte[QStringLiteral("SE_GAAKennung")] = QStringLiteral("Nord");
    d.listen[QStringLiteral("SC_GAAKennung")] = {QStringLiteral("Nord")};
    d.schluessel[QStringLiteral("SC_GAAKennung")] = {QStringLiteral("7")};
    for (int art : {101, 120, 121, 122, 123, 125}) {
        Lauf aus(d, art);
        EXPECT_TRUE(aus.l.Kriterium_Tabellen.isEmpty()) << art;
        Sammelumgebung an;
        an.GAA_Kennung_Aktiv = true;
        Lauf mit(d, art, an);
        EXPECT_EQ(mit.l.Kriterium_Beschriftungen, QStringList {QStringLiteral("Gutachterausschusskennung")}) << art;
        qz::test::Suchdatenbank db;
        EXPECT_NO_THROW(db.vorbereiten(mit.sql().join(QLatin1Char('\n')))) << art;
    }
}

TEST(Kriteriensammler, BodenrichtwertableitungNachObjektartUndRueckschau)
{
    Dialog d;
    // The list index selects the object type: 2 leads to ART =4 here, and 1 leads to ART =3 in the
    // second run.
    d.indizes[QStringLiteral("cbObjektart")] = 2;
    d.texte[QStringLiteral("SE_BRW_Zone")] = QStringLiteral("12");
    d.texte[QStringLiteral("SE_BRW_Wert")] = QStringLiteral("3,5");
    d.texte[QStringLiteral("SE_Mindestanzahl")] = QStringLiteral("8");
    d.texte[QStringLiteral("SE_Rueckschau_KP")] = QStringLiteral("4");
    d.texte[QStringLiteral("FSS_SE_Teilb_Wert")] = QStringLiteral(">100");
    d.markiert << QStringLiteral("RB_Vertragsdatum") << QStringLiteral("rbGeeignetJa");
    Sammelumgebung u;
    // A fixed reference date keeps the look-back predicate independent of the day the test runs.
    u.Stichtag = QDate(2024, 5, 15);
    Lauf r(d, 126, u);
    EXPECT_TRUE(r.l.Bedingungen.contains(QStringLiteral("VERTRAGSDATEN.ART =4")));
    EXPECT_TRUE(r.l.Bedingungen.contains(QStringLiteral("VERTRAGSDATEN.GEEIGNET=1")));
    // The look-back of 4 is counted from the reference date and comes after all other predicates.
    EXPECT_EQ(r.l.Bedingungen.last(), Rueckschau_Bedingung(QDate(2024, 5, 15), 4, false));
    EXPECT_TRUE(r.l.Kriterium_Bedingungen.first().isEmpty() == false);
    EXPECT_TRUE(r.l.Kriterium_Bedingungen.contains(
        Suchtext_zu_SQL_String(QStringLiteral("UNBEBAURLAND.BR_ZONE"), QStringLiteral("12"))));
    EXPECT_TRUE(r.l.Tabellen.contains(QStringLiteral("ABW_TEILBEREICHE")));
    qz::test::Suchdatenbank db;
    EXPECT_NO_THROW(db.vorbereiten(r.sql().join(QLatin1Char('\n'))));

    d.indizes[QStringLiteral("cbObjektart")] = 1;
    // Without this mark the suitability is not dropped but widened, from GEEIGNET=1 to GEEIGNET IN
    // (1,3).
    d.markiert.remove(QStringLiteral("rbGeeignetJa"));
    d.texte[QStringLiteral("SE_Entwicklungsstufe")] = QStringLiteral("Rohbauland");
    Lauf werdend(d, 126, u);
    EXPECT_TRUE(werdend.l.Bedingungen.contains(QStringLiteral("VERTRAGSDATEN.ART =3")));
    EXPECT_TRUE(werdend.l.Bedingungen.contains(QStringLiteral("VERTRAGSDATEN.GEEIGNET IN (1,3)")));
    EXPECT_TRUE(werdend.l.Kriterium_Beschriftungen.contains(QStringLiteral("Entwicklungsstufe")));
    // The same zone field searches BRW_ZONE for object type 3, but BR_ZONE for type 4 above.
    EXPECT_TRUE(werdend.l.Kriterium_Bedingungen.contains(
        Suchtext_zu_SQL_String(QStringLiteral("UNBEBAURLAND.BRW_ZONE"), QStringLiteral("12"))));
    EXPECT_NO_THROW(db.vorbereiten(werdend.sql().join(QLatin1Char('\n'))));
}

// Every kind with a broad set of criteria: the statement prepares.
TEST(Kriteriensammler, JedeArtMitVielenKriterienIstGueltigesSql)
{
    Dialog d = mitEignung();
    // Control names with their input. Some differ only in case, such as SE_Plz and SE_PLZ, and
    // both are needed because lookup is case-sensitive. Names a kind does not ask for have no
    // effect.
    const char *texte[][2] = {
        {"SE_Geeignet", "\\nein"},
        {"QZ_SearchEdit1", "Nord%"},
        {"SE_Plz", "12345"},
        {"SE_PLZ", "12345"},
        {"SE_Strasse", "Weg"},
        {"SE_Vertragsdatum", "01.01.2020:31.12.2024"},
        {"SE_BRWNr", "4"},
        {"Edit18", ">100"},
        {"Edit12", "0,8"},
        {"QZ_SearchEdit3", "Altlast"},
        {"SE_Gemarkung", "Nordfeld"},
        {"QZ_SearchEdit4", "Rohbauland"},
        {"SE_Ort", "Nord"},
        {"SE_Lage", "Feld"},
        {"SE_BRNr", "9"},
        {"SE_Flaeche", "1000:2000"},
        {"SE_AZ", "40"},
        {"SE_GZ", "30"},
        {"SE_Bonitaet", "50"},
        {"SE_Nutzungsart", "Acker"},
        {"SE_Besonderheiten", "Weg"},
        {"Ed_Orte", "Nord"},
        {"SE_Gebaeudebez", "EFH"},
        {"Ed_Baujahr", "1990"},
        {"Ed_FiktBj", "1995"},
        {"Ed_Nutzungsgruppe", "1"},
        {"Ed_Gebaeudeart", "1.01"},
        {"Ed_Nutzungsgruppe2010", "1"},
        {"Ed_Gebaeudeart2010", "1.01"},
        {"ED_Nutzungsart", "Wohnen"},
        {"Ed_WFL", "120"},
        {"Ed_Nutzfl", "20"},
        {"Ed_BRI", "600"},
        {"Ed_BGF", "200"},
        {"Ed_BesEinr", "Aufzug"},
        {"Ed_Besonder", "Denkmal"},
        {"Ed_Eigentume", "6"},
        {"Ed_WohnNutzFlaeche", "70"},
        {"Ed_Lagefaktor", "1"},
        {"ED_Wohnlage", "gut"},
        {"Ed_Ausstattungsstandard", "mittel"},
        {"Ed_AssFaktor", "1"},
        {"Ed_BesEinr_Sonder", "Sauna"},
        {"SE_Nutzungszweck", "Wohnen"},
        {"SE_Anpassungsmassstab", "Index"},
        {"Ed_EntfX", "2000"},
        {"Ed_EntfY", "3000"},
        {"SE_RegNr", "1:50"},
        {"SE_RegJahr", "2024"},
        {"SE_BRWWert", "100"},
        {"ED_FiktAlter", "30"},
        {"Ed_RND", "40"},
        {"Ed_VorlSW", "250000"},
        {"SE_NKMOrts", "7"},
        {"SE_Rohertrag", "12000"},
        {"SE_Kaufpreis", "<500000"},
        {"SE_BRW_Stichtag", "01.01.2024"},
        {"SE_Art_Baul_Nutz", "W"},
        {"SE_BauweiseTyp", "offen"},
    };
    for (const auto &t : texte)
        d.texte[QString::fromLatin1(t[0])] = QString::fromUtf8(t[1]);
    d.markiert << QStringLiteral("RB_Bebaut_Ja");
    qz::test::Suchdatenbank db;
    // Kinds 101 and 126 are absent here; their statements are prepared in the tests for the
    // committee identifier and the land-value derivation.
    for (int art : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 19, 120, 121, 122, 123, 124, 125}) {
        Lauf r(d, art);
        // The loop below reads several lists with one index and relies on their having equal
        // length.
        EXPECT_EQ(r.l.Kriterium_Tabellen.size(), r.l.Kriterium_Texte.size());
        EXPECT_FALSE(r.l.Kriterium_Texte.isEmpty()) << art;
        EXPECT_NO_THROW(db.vorbereiten(r.sql().join(QLatin1Char('\n')))) << art;
        for (int i = 0; i < r.l.Kriterium_Tabellen.size(); ++i) {
            // Each criterion is also prepared as a count on its own table, without any join. A
            // condition that named a column of another table would fail here even if the full
            // statement prepares. For the volume this gives a count on GEBAEUDE with NHK_BERART=3
            // appended.
            QString zaehlung = QStringLiteral("SELECT COUNT(*) FROM ") + r.l.Kriterium_Tabellen[i]
                               + QStringLiteral(" WHERE ") + r.l.Kriterium_Bedingungen[i];
            // An empty extra condition must not be appended, as the statement would end in a bare
            // AND.
            if (!r.l.Kriterium_Zusatzbedingungen[i].isEmpty())
                zaehlung += QStringLiteral(" AND ") + r.l.Kriterium_Zusatzbedingungen[i];
            EXPECT_NO_THROW(db.vorbereiten(zaehlung)) << art << " " << r.l.Kriterium_Beschriftungen[i].toStdString();
        }
    }
    // Removing the mark takes kind 9 through the unbuilt branch, which neither the loop above nor
    // the Erbbau cases reach for this kind.
    d.markiert.clear();
    Lauf nein(d, 9);
    EXPECT_NO_THROW(db.vorbereiten(nein.sql().join(QLatin1Char('\n'))));
}

// The entry X is placed in the list beforehand to show that an unknown kind returns false without
// clearing or extending what is already there.
TEST(Kriteriensammler, UnbekannteArtLaesstDieListen)
{
    Dialog d;
    TSucheHilfslisten l;
    l.Tabellen << QStringLiteral("X");
    EXPECT_FALSE(Kriterien_Sammeln(l, d, {201}));
    EXPECT_EQ(l.Tabellen, QStringList {QStringLiteral("X")});
}

} // namespace

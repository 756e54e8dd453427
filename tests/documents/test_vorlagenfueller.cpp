// The line engine of the RTF templates: order and letter case of the pairs,
// data values against RTF fragments, the four footnote lists and the view
// settings.
#include "documents/rtftext.h"
#include "documents/vorlagenfueller.h"

#include <gtest/gtest.h>

using namespace qz::documents;

namespace {

QString fuelle(const QString &zeile, const Tauschliste &paare)
{
    Vorlagenfueller f;
    return f.Fuellen({zeile}, paare).join(QLatin1Char('|'));
}

const QString kTrenner = QString(Vorlagenfueller::kListentrenner);

} // namespace

TEST(VorlagenfuellerTest, PaareNachReihenfolgeUndSchreibweise)
{
    struct Fall {
        const char *zeile;
        Tauschliste paare;
        const char *erwartet;
    };
    const Fall faelle[] = {
        // every occurrence of a line
        {"@A@ und @A@", {TauschObjekt::Text("@A@", "x")}, "x und x"},
        // a fragment holding the placeholder of a later pair is filled by it
        {"@A@", {TauschObjekt::RTF("@A@", "[@B@]"), TauschObjekt::Text("@B@", "b")}, "[b]"},
        // ... of an earlier pair stays
        {"@A@", {TauschObjekt::Text("@B@", "b"), TauschObjekt::RTF("@A@", "[@B@]")}, "[@B@]"},
        // other letter case, or a placeholder split over two lines, stays
        {"@a@ @A", {TauschObjekt::Text("@A@", "x")}, "@a@ @A"},
        // an empty placeholder replaces nothing
        {"ab", {TauschObjekt::RTF("", "x")}, "ab"},
        // a value holding its own placeholder ends
        {"@A@-@A@", {TauschObjekt::RTF("@A@", "<@A@>")}, "<@A@>-<@A@>"},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(fuelle(QString::fromUtf8(f.zeile), f.paare), QString::fromUtf8(f.erwartet)) << f.zeile;
}

TEST(VorlagenfuellerTest, DatenwertWirdMaskiertUndNichtWeiterErsetzt)
{
    const Tauschliste paare {TauschObjekt::Text("@F1@", "Flur {3}\\a @F3@ Straße"), TauschObjekt::Text("@F3@", "drei")};
    const QString z = fuelle("{\\b @F1@} @F3@", paare);
    EXPECT_EQ(z, "{\\b Flur \\{3\\}\\\\a @F3@ Stra\\u223?e} drei");
    EXPECT_TRUE(RTF_Klammern_Ausgeglichen(z));
}

TEST(VorlagenfuellerTest, AnsichtseinstellungenWerdenUmgeschrieben)
{
    struct Fall {
        const char *zeile, *erwartet;
    };
    const Fall faelle[] = {
        {"{\\rtf1\\viewkind4\\uc1", "{\\rtf1\\viewkind1\\uc1"},
        {"\\viewscale100\\pard", "\\viewzk2\\pard"},
        {"\\viewzk2\\viewscale80\\x", "\\viewzk2\\viewscale80\\x"},
        {"\\viewscale100{\\fonttbl", "\\viewzk2{\\fonttbl"},
        {"\\viewscale100 \\uc1", "\\viewzk2 \\uc1"},
        {"\\viewkind0\\viewscale90\\b", "\\viewkind1\\viewzk2\\b"},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(Ansicht_Umschreiben(QString::fromUtf8(f.zeile)), QString::fromUtf8(f.erwartet)) << f.zeile;
}

TEST(VorlagenfuellerTest, LeereVorlageGibtEineLeereZeile)
{
    Vorlagenfueller f;
    EXPECT_EQ(f.Fuellen({}, {}), QStringList {QString()});
}

class ListenTest : public ::testing::Test
{
protected:
    Vorlagenfueller f;
    const QString zeile2 = Erzeuge_Listenzeile("2", "zweites", "\\fs16");
    const Tauschliste paare {TauschObjekt::RTF("@B_LFDNR@", ""), TauschObjekt::RTF("@B_BEZEICHNUNG@", ""),
                             TauschObjekt::RTF("@BE_BEZEICHNUNG@", "")};
    // outside a table the rows are paragraphs whose number hangs before the text
    const QString absatz1 = "\\pard\\li850\\fi-850\\tx850{\\b0\\f0\\fs16 (1)}\\tab{\\b0\\f0\\fs16 erstes}\\par";
    const QString absatz2 = "\\pard\\li850\\fi-850\\tx850{\\b0\\f0\\fs16 (2)}\\tab{\\b0\\f0\\fs16 zweites}\\par";
    void SetUp() override
    {
        f.Listen[Vorlagenfueller::B] = {"(1)" + kTrenner + "erstes", zeile2};
        f.Listen[Vorlagenfueller::BE] = {"(1)" + kTrenner + "erstes", zeile2};
    }
};

TEST_F(ListenTest, NummerUndBeschreibungInEinerZeileDanachDieRestlichenZeilen)
{
    const QStringList aus = f.Fuellen({"A @B_LFDNR@ @B_BEZEICHNUNG@", "X @B_BEZEICHNUNG@"}, paare);
    const QStringList erwartet {"A (1) erstes", "X ", absatz2, "\\pard"};
    EXPECT_EQ(aus, erwartet);
}

TEST_F(ListenTest, BlockOhneNummerSchreibtAlleEintraege)
{
    EXPECT_EQ(f.Fuellen({"X @B_BEZEICHNUNG@"}, paare), (QStringList {"X ", absatz1, absatz2, "\\pard"}));
    // list BE writes its first row before the line
    EXPECT_EQ(f.Fuellen({"Y @BE_BEZEICHNUNG@"}, paare), (QStringList {absatz1, "Y ", absatz2, "\\pard"}));
}

TEST_F(ListenTest, LeereListe)
{
    f.Listen[Vorlagenfueller::B].clear();
    EXPECT_EQ(f.Fuellen({"X @B_BEZEICHNUNG@"}, paare), (QStringList {"X ", "\\pard"}));
    EXPECT_EQ(f.Fuellen({"A @B_LFDNR@@B_BEZEICHNUNG@ Z"}, paare), QStringList {"A  Z"});
}

TEST_F(ListenTest, DoppelteNummerInListeB)
{
    f.Listen[Vorlagenfueller::B] = {"(1)\\line (2)" + kTrenner + "beide"};
    const QStringList aus = f.Fuellen({"\\trowd\\cellx800\\cellx9000", "@B_BEZEICHNUNG@"}, paare);
    ASSERT_EQ(aus.size(), 4);
    EXPECT_EQ(aus[2],
              "\\pard\\intbl{\\b0\\f0\\fs14 (1)\\line (2)}\\cell \\pard\\intbl{\\b0\\f0\\fs14 beide}\\cell \\row");
    // outside a table each number heads the line of the text beside it
    f.Listen[Vorlagenfueller::B] = {"(1)\\line (2)" + kTrenner + "Nebengeb\\u228?ude\\line Wohnrecht"};
    EXPECT_EQ(f.Fuellen({"@B_BEZEICHNUNG@"}, paare).value(1),
              "\\pard\\li850\\fi-850\\tx850{\\b0\\f0\\fs14 (1)}\\tab{\\b0\\f0\\fs14 Nebengeb\\u228?ude}\\par"
              "\\pard\\li850\\fi-850\\tx850{\\b0\\f0\\fs14 (2)}\\tab{\\b0\\f0\\fs14 Wohnrecht}\\par");
}

// A list in a document: its rows take the document's one font table (the
// list font added where it lacks it, its number where it holds it), stand
// in a table as rows and elsewhere as paragraphs.
TEST_F(ListenTest, ListeImDokumentEineSchrifttabelleUndZeilenNurInTabellen)
{
    struct Fall {
        const char *tabelle;
        const char *schrift; // the rows' font
        const char *tabelleDanach;
    };
    const Fall faelle[] = {
        {"{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f1\\fswiss\\fcharset0 Arial;}}", "\\f1",
         "{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f1\\fswiss\\fcharset0 Arial;}}"},
        {"{\\fonttbl{\\f0 Times New Roman;}{\\f3 Courier;}}", "\\f4",
         "{\\fonttbl{\\f0 Times New Roman;}{\\f3 Courier;}{\\f4\\fnil Arial;}}"},
    };
    for (const Fall &fall : faelle) {
        const QStringList vorlage {"{\\rtf1\\ansi",
                                   fall.tabelle,
                                   "\\pard Liste:\\par",
                                   "@B_BEZEICHNUNG@",
                                   "\\trowd\\cellx800\\cellx9000",
                                   "@BE_BEZEICHNUNG@",
                                   "\\pard\\plain",
                                   "}"};
        const QStringList aus = f.Fuellen(vorlage, paare);
        const QString rtf = aus.join(QLatin1Char('\n'));
        EXPECT_EQ(aus[1], fall.tabelleDanach);
        EXPECT_EQ(rtf.count("\\fonttbl"), 1) << rtf.toStdString();
        EXPECT_EQ(rtf.count(QString("{\\b0") + fall.schrift + "\\fs16 "), 8) << rtf.toStdString();
        EXPECT_FALSE(rtf.contains("{\\b0\\f0")) << rtf.toStdString();
        // no cell before the table begins; the table holds the two rows
        const qsizetype tabelle = rtf.indexOf("\\trowd");
        EXPECT_GT(rtf.indexOf("\\cell"), tabelle);
        EXPECT_EQ(rtf.mid(tabelle).count("\\row"), 2);
        EXPECT_EQ(rtf.left(tabelle).count("}\\par"), 2);
        EXPECT_TRUE(RTF_Klammern_Ausgeglichen(rtf));
    }
}

TEST(RtfTextTest, Hilfsfunktionen)
{
    EXPECT_EQ(Lese_Teilstring("a#b#c", 2, '#'), "b");
    EXPECT_EQ(Lese_Teilstring("a#b", 5, '#'), "b");
    EXPECT_EQ(Lese_Teilstring("abc", 1, '#'), "abc");
    EXPECT_EQ(Ersetze_Backslash("12\\3"), "12/3");
    EXPECT_EQ(Formatiere_Dezimalwert(2), "2,0");
    EXPECT_EQ(Formatiere_Dezimalwert(2.125), "2,12");
    EXPECT_EQ(Formatiere_Dezimalwert(-0.5), "-0,5");
    EXPECT_EQ(Lese_Schriftgroesse(Erzeuge_Listenzeile("2", "x", "\\fs16")), "\\fs16");
    EXPECT_EQ(RTF_Schrift_Anpassen("{\\f1 Tahoma;}\\fs16 a", "Arial", 11), "{\\f1 Arial;}\\fs22 a");
    EXPECT_EQ(RTF_Text("a\r\nb\tc"), "a\\line b\\tab c");
    EXPECT_FALSE(RTF_Klammern_Ausgeglichen("}{"));
    EXPECT_TRUE(RTF_Klammern_Ausgeglichen("{\\}a{b}}"));
}

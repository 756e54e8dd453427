// The settings snapshot of a chart: its text, the read-back with escaped
// texts, missing elements, a broken section and a text that is no XML.

#include "diagrams/charteinstellungen.h"
#include "tests/support/recordingdialogs.h"

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::diagrams;

namespace {

// Two series on purpose: the first has a title with markup characters and two font styles, the
// second stays as constructed, so that the writer also meets an empty style list.
Charteinstellungen beispiel()
{
    Charteinstellungen e;
    e.X_Min = 0.5;
    e.X_Max = 120;
    e.Y_Min = -2;
    e.Y_Max = 8.25;
    e.Dreid = true;
    e.Tiefe = 15;
    e.Rotation = 300;
    e.Elevation = 420;
    e.Orthogonal = false;
    // The colour words hold red in the lowest byte and blue in the third. This one has a name,
    // clSkyBlue, whereas the start colour 0x123456 has none and is written as a number.
    e.Bereichsfarbe = 0xF0CAA6;
    e.Rand = true;
    e.Verlauf = true;
    e.Richtung = 5;
    e.Startfarbe = 0x123456;
    e.Endfarbe = 0xFFFFFF;
    e.Legende = true;
    Reiheneinstellung r;
    r.Titel = QStringLiteral("A & <B>");
    r.Stil = 3;
    r.Kurvenfarbe = 0x0000FF;
    r.Markenschrift.Stile = {QStringLiteral("fsBold"), QStringLiteral("fsUnderline")};
    e.Reihen = {r, Reiheneinstellung {}};
    e.Titel.Zeilen = {QStringLiteral("A & <B>"), QStringLiteral("zweite Zeile")};
    e.Fuss.Zeilen = {QStringLiteral("Fuß")};
    e.Fuss.Sichtbar = false;
    return e;
}

} // namespace

// The text is split at CRLF and whole lines are compared, so an element that shared its line with
// another would not be found.
TEST(CharteinstellungenTest, TheSnapshotHasOneElementALineAndEscapedTexts)
{
    const QString xml = Einstellungen_als_XML(beispiel());
    const QStringList zeilen = xml.split(QStringLiteral("\r\n"));
    EXPECT_EQ(zeilen.first(), QStringLiteral("<diagrammeinstellungen>"));
    EXPECT_EQ(zeilen.last(), QStringLiteral("</diagrammeinstellungen>"));
    // Numbers are written with a decimal comma, whatever is read back has to accept it.
    EXPECT_TRUE(zeilen.contains(QStringLiteral("<richhorleft>0,5</richhorleft>")));
    // True is written as -1 and false as 0.
    EXPECT_TRUE(zeilen.contains(QStringLiteral("<hakendreid>-1</hakendreid>")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("<orthogonal>0</orthogonal>")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("<bereichsfarbe>clSkyBlue</bereichsfarbe>")));
    // A colour without a name becomes a dollar sign and eight hexadecimal digits.
    EXPECT_TRUE(zeilen.contains(QStringLiteral("<startfarbe>$00123456</startfarbe>")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("<rand>bsSingle</rand>")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("<namereihe>A &amp; &lt;B&gt;</namereihe>")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("<titeltext>A &amp; &lt;B&gt;</titeltext>")));
    // A font style set is written as one element per style; the empty set of the second series
    // becomes the single word Standard.
    EXPECT_TRUE(zeilen.contains(QStringLiteral("<markschriftstyle>fsBold</markschriftstyle>")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("<markschriftstyle>fsUnderline</markschriftstyle>")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("<markschriftstyle>Standard</markschriftstyle>")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("<reihenart>Point</reihenart>")));
    EXPECT_EQ(zeilen.count(QStringLiteral("<reihe>")), 2);
    EXPECT_FALSE(xml.startsWith(QStringLiteral("<?xml")));
}

// Writes, reads into a fresh object and writes again. Equal texts show that nothing the text holds
// is lost or altered on the way; the single checks below them cover values that escaping or colour
// names could damage.
TEST(CharteinstellungenTest, ReadingBackRestoresEveryValue)
{
    test::RecordingDialogs dialogs;
    const Charteinstellungen vorher = beispiel();
    const QString xml = Einstellungen_als_XML(vorher);
    Charteinstellungen e;
    // As many blank series as the text describes, so the values found in them afterwards can come
    // from the text alone.
    e.Reihen = {Reiheneinstellung {}, Reiheneinstellung {}};
    ASSERT_TRUE(Einstellungen_aus_XML(xml, e));
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(Einstellungen_als_XML(e), xml);
    EXPECT_EQ(e.Reihen[0].Titel, QStringLiteral("A & <B>"));
    EXPECT_EQ(e.Titel.Zeilen, vorher.Titel.Zeilen);
    EXPECT_EQ(e.Reihen[0].Markenschrift.Stile, vorher.Reihen[0].Markenschrift.Stile);
    EXPECT_EQ(e.Bereichsfarbe, 0xF0CAA6u);
}

// Each section is read on its own. A value that cannot be converted ends its section with a
// message, but what was read before it stays, and the following sections are still read. The call
// succeeds even so.
TEST(CharteinstellungenTest, MissingElementsLeaveTheirValuesAndBrokenSectionsAreReported)
{
    test::RecordingDialogs dialogs;
    Charteinstellungen e = beispiel();
    // Two values are unreadable: "viel" where a number is expected and the unknown colour "Rosa".
    // The direction 9 can be converted but is out of range, so it brings no message and the old 5
    // remains.
    const QString xml = QStringLiteral("<diagrammeinstellungen>\r\n<ansicht>\r\n<richhorleft>7</richhorleft>\r\n"
                                       "<zweidreid>viel</zweidreid>\r\n</ansicht>\r\n<hintergrund>\r\n"
                                       "<richtung>9</richtung>\r\n<rand>bsNone</rand>\r\n</hintergrund>\r\n"
                                       "<titel>\r\n<titelbereich>\r\n<hgfarbe>Rosa</hgfarbe>\r\n</titelbereich>\r\n"
                                       "</titel>\r\n</diagrammeinstellungen>");
    ASSERT_TRUE(Einstellungen_aus_XML(xml, e));
    EXPECT_EQ(dialogs.texts(), (QStringList {QStringLiteral("Fehler beim Lesen der Daten 'Ansicht'!"),
                                             QStringLiteral("Fehler beim Lesen der Daten 'Titel'!")}));
    EXPECT_EQ(dialogs.messages[0].type, MessageType::Error);
    EXPECT_EQ(e.X_Min, 7); // read before the broken value
    // The depth is not in the text and keeps its value, as do the right bound and the series
    // below.
    EXPECT_EQ(e.Tiefe, 15);
    EXPECT_EQ(e.Richtung, 5); // outside 0-6: unchanged
    EXPECT_FALSE(e.Rand); // the next section was read
    EXPECT_EQ(e.X_Max, 120);
    EXPECT_EQ(e.Reihen[0].Titel, QStringLiteral("A & <B>"));
}

// The elements are not closed, so parsing fails before any value is taken over: one message, the
// result false, and the object still writes the same text as a new example.
TEST(CharteinstellungenTest, ATextThatIsNoXmlChangesNothing)
{
    test::RecordingDialogs dialogs;
    Charteinstellungen e = beispiel();
    EXPECT_FALSE(Einstellungen_aus_XML(QStringLiteral("<diagrammeinstellungen><ansicht>"), e));
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Fehler beim Laden der Datei!")});
    EXPECT_EQ(Einstellungen_als_XML(e), Einstellungen_als_XML(beispiel()));
}

TEST(CharteinstellungenTest, ColoursAsNamesOrHexadecimalText)
{
    EXPECT_EQ(Farbe_als_Text(0xFFFFFF), QStringLiteral("clWhite"));
    // Red and green bytes set, blue empty: yellow.
    EXPECT_EQ(Farbe_als_Text(0x00FFFF), QStringLiteral("clYellow"));
    EXPECT_EQ(Farbe_als_Text(0x0A0B0C), QStringLiteral("$000A0B0C"));
    quint32 f = 0;
    EXPECT_TRUE(Text_als_Farbe(QStringLiteral("clRed"), f));
    EXPECT_EQ(f, 0xFFu);
    EXPECT_TRUE(Text_als_Farbe(QStringLiteral("$000A0B0C"), f));
    EXPECT_EQ(f, 0x0A0B0Cu);
    // A text that is neither a known name nor a hexadecimal number is refused through the return
    // value.
    EXPECT_FALSE(Text_als_Farbe(QStringLiteral("Rosa"), f));
}

// The key tables: their three sources, trimming and first-match lookup.
#include "officialstats/common/tschluesselliste.h"
#include "platform/firebird/database.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Loads TSchluesselliste from text files, XML files and a database table, and checks the pairs,
// their order and the error text. Schreibe puts raw bytes into a temporary directory and returns
// the path for the loader; its QFile closes on return, so the content is complete before it is
// read. Inhalt copies a list into plain pairs, and Gleich compares these with the expected ones in
// order. The loaders differ on failure: a text file that can't be opened leaves the list as it
// was, while the failing XML loads and the closed connection leave it empty.
QString Schreibe(const QTemporaryDir &ordner, const QString &name, const QByteArray &inhalt)
{
    const QString datei = ordner.filePath(name);
    QFile f(datei);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
    return datei;
}

// A plain copy of one list element, so that expected lists can be written as brace initialisers.
struct Paar {
    QString schluessel, wert;
};

std::vector<Paar> Inhalt(const TSchluesselliste &l)
{
    std::vector<Paar> p;
    for (int i = 0; i < l.Anzahl(); ++i)
        p.push_back({l.GetElement(i).Schluessel, l.GetElement(i).Wert});
    return p;
}

// Returns void because ASSERT_EQ needs that. A wrong size leaves the helper before the index loop
// could run past the shorter list; the calling test itself goes on.
void Gleich(const TSchluesselliste &l, const std::vector<Paar> &soll)
{
    const std::vector<Paar> ist = Inhalt(l);
    ASSERT_EQ(ist.size(), soll.size());
    for (size_t i = 0; i < soll.size(); ++i) {
        EXPECT_EQ(ist[i].schluessel, soll[i].schluessel) << i;
        EXPECT_EQ(ist[i].wert, soll[i].wert) << i;
    }
}

} // namespace

// Each line of a text file and the pair it gives (or none).
TEST(Schluesselliste, TextLinesAreTrimmedSplitAtTheFirstSeparatorAndCommentsSkipped)
{
    struct Fall {
        QByteArray zeile;
        bool paar;
        QString schluessel, wert;
    };
    // A line without a separator becomes a value with an empty key. Emptiness is judged before
    // trimming: "" gives no pair, but three blanks give a pair of two empty strings. In the last
    // case the literal is split because "\x025" would be read as a single escape; byte FC is "ü"
    // in code page 1252.
    const std::vector<Fall> faelle = {
        {"12\t345", true, "12", "345"},
        {"12\t345\tx", true, "12", "345\tx"}, // a second tab stays in the value
        {"  7 \t  Bauland  ", true, "7", "Bauland"},
        {"#kommentar", false, {}, {}},
        {"", false, {}, {}},
        {"  #kein Kommentar", true, "", "#kein Kommentar"}, // the prefix must stand first
        {"ohne Trenner", true, "", "ohne Trenner"},
        {"   ", true, "", ""},
        {"\x01\x02"
         "5\tf\xfcnf\x03",
         true, "5", QStringLiteral("fünf")}, // control characters and code page 1252
    };
    QTemporaryDir ordner;
    for (const Fall &f : faelle) {
        TSchluesselliste l;
        // Starts with old text, so the check below proves that a successful load clears it.
        QString fehler = QStringLiteral("alt");
        // behind a comment, so that a line of blanks is no empty file
        ASSERT_TRUE(l.Laden_aus_Textdatei(Schreibe(ordner, QStringLiteral("t.txt"), "#Liste\r\n" + f.zeile + "\r\n"),
                                          QLatin1Char('\t'), QStringLiteral("#"), fehler))
            << f.zeile.constData();
        EXPECT_TRUE(fehler.isEmpty());
        if (!f.paar) {
            EXPECT_EQ(l.Anzahl(), 0) << f.zeile.constData();
            continue;
        }
        // GetElement(0) needs an element, so a wrong count has to end the test here.
        ASSERT_EQ(l.Anzahl(), 1) << f.zeile.constData();
        EXPECT_EQ(l.GetElement(0).Schluessel, f.schluessel) << f.zeile.constData();
        EXPECT_EQ(l.GetElement(0).Wert, f.wert) << f.zeile.constData();
    }
}

TEST(Schluesselliste, LineEndsOfEveryKindAndEmptyLinesAnywhere)
{
    QTemporaryDir ordner;
    TSchluesselliste l;
    QString fehler;
    // Mixes CR LF, an empty line, a lone CR and a lone LF, and the last line has no end at all.
    // Four pairs must still come out.
    ASSERT_TRUE(l.Laden_aus_Textdatei(Schreibe(ordner, QStringLiteral("t.txt"), "a\t1\r\n\nb\t2\rc\t3\nd\t4"),
                                      QLatin1Char('\t'), QStringLiteral("#"), fehler));
    Gleich(l, {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}});
}

TEST(Schluesselliste, LookupTrimsTheKeyComparesExactlyAndTakesTheFirstMatch)
{
    TSchluesselliste l;
    l.Hinzufuegen(QStringLiteral("12"), QStringLiteral("erster"));
    l.Hinzufuegen(QStringLiteral("ABC"), QStringLiteral("gross"));
    // Stored with blanks around it, yet it has to count as the key "12" once the first entry is
    // deleted.
    l.Hinzufuegen(QStringLiteral(" 12 "), QStringLiteral("zweiter"));
    struct Fall {
        QString schluessel;
        bool gefunden;
        QString wert;
    };
    for (const Fall &f : std::vector<Fall> {{" 12 ", true, "erster"},
                                            {"12", true, "erster"},
                                            {"ABC", true, "gross"},
                                            {"abc", false, ""},
                                            {"1", false, ""}}) {
        // Both results start with the opposite or with old text, so a search that leaves them
        // untouched fails. A key that isn't found must give an empty value.
        bool gefunden = !f.gefunden;
        QString wert = QStringLiteral("alt");
        l.Wert_Suchen(f.schluessel, gefunden, wert);
        EXPECT_EQ(gefunden, f.gefunden) << f.schluessel.toStdString();
        EXPECT_EQ(wert, f.wert) << f.schluessel.toStdString();
    }
    EXPECT_EQ(l.IndexVonSchluessel(QStringLiteral("12")), 0);
    // An index of -1 must change nothing. Then deleting index 0 moves "ABC" to 0 and the second
    // "12" from 2 to 1, which the last check expects.
    l.Loeschen(-1);
    l.Loeschen(0);
    EXPECT_EQ(l.IndexVonSchluessel(QStringLiteral("12")), 1);
}

TEST(Schluesselliste, AMissingTextFileLeavesTheFilledListAsItWas)
{
    TSchluesselliste l;
    l.Hinzufuegen(QStringLiteral("1"), QStringLiteral("bleibt"));
    QString fehler;
    EXPECT_FALSE(
        l.Laden_aus_Textdatei(QStringLiteral("/gibt/es/nicht.txt"), QLatin1Char('\t'), QStringLiteral("#"), fehler));
    // The text between the parentheses is left unchecked; just the fixed beginning and end are
    // compared.
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Datei kann nicht geladen werden ("))) << fehler.toStdString();
    EXPECT_TRUE(fehler.endsWith(QStringLiteral(")."))) << fehler.toStdString();
    Gleich(l, {{"1", "bleibt"}});
}

TEST(Schluesselliste, XmlPairsBelowTheBaseNode)
{
    QTemporaryDir ordner;
    // Five elements named "gemarkung" give five pairs in file order; "anderes" is passed over. The
    // key " 4711 " is trimmed, a missing "ausgabe" gives an empty value, and neither an empty key
    // nor a repeated one drops the pair.
    const QString datei = Schreibe(ordner, QStringLiteral("g.xml"), R"(<?xml version="1.0" encoding="UTF-8"?>
<gemarkungen>
  <!-- ein Kommentar -->
  <gemarkung><quendra> 4711 </quendra><ausgabe>Großdorf</ausgabe></gemarkung>
  <anderes><quendra>9</quendra><ausgabe>nein</ausgabe></anderes>
  <gemarkung><quendra></quendra><ausgabe>ohne Schluessel</ausgabe></gemarkung>
  <gemarkung><quendra>12</quendra></gemarkung>
  <gemarkung><quendra><![CDATA[13]]></quendra><ausgabe><!-- k -->x</ausgabe></gemarkung>
  <gemarkung><quendra>4711</quendra><ausgabe>zweiter</ausgabe></gemarkung>
</gemarkungen>
)");
    TSchluesselliste l;
    QString fehler = QStringLiteral("alt");
    ASSERT_TRUE(l.Laden_aus_XML(datei, QStringLiteral("gemarkungen"), QStringLiteral("gemarkung"),
                                QStringLiteral("quendra"), QStringLiteral("ausgabe"), fehler))
        << fehler.toStdString();
    EXPECT_TRUE(fehler.isEmpty());
    // CDATA and text behind a comment are not read
    Gleich(l,
           {{"4711", QStringLiteral("Großdorf")}, {"", "ohne Schluessel"}, {"12", ""}, {"", ""}, {"4711", "zweiter"}});
    bool gefunden = false;
    QString wert;
    // The key 4711 occurs twice, at positions 0 and 4, and the lookup has to return the earlier
    // value.
    l.Wert_Suchen(QStringLiteral("4711"), gefunden, wert);
    EXPECT_EQ(wert, QStringLiteral("Großdorf"));
}

TEST(Schluesselliste, XmlFailuresLeaveAnEmptyListWithTheirText)
{
    QTemporaryDir ordner;
    struct Fall {
        QByteArray inhalt;
        QString fehler; // the beginning of the error text
    };
    // Three ways to fail: another root element, a "gemarkung" that is never closed, and a document
    // type declaration. The second has no fixed text here, so just its form is checked below.
    const std::vector<Fall> faelle = {
        {"<andere><gemarkung/></andere>", "Basisknoten \"gemarkungen\" konnte nicht gefunden werden."},
        {"<gemarkungen><gemarkung></gemarkungen>", ""},
        // refused before it is read: its entities could make any size
        {"<?xml version=\"1.0\"?><!DOCTYPE g [<!ENTITY e \"x\">]><gemarkungen>&e;</gemarkungen>", "Die Datei"},
    };
    for (const Fall &f : faelle) {
        TSchluesselliste l;
        // The entry put in beforehand shows that a failed load empties the list and doesn't keep
        // the old pairs.
        l.Hinzufuegen(QStringLiteral("1"), QStringLiteral("weg"));
        QString fehler;
        EXPECT_FALSE(l.Laden_aus_XML(Schreibe(ordner, QStringLiteral("f.xml"), f.inhalt), QStringLiteral("gemarkungen"),
                                     QStringLiteral("gemarkung"), QStringLiteral("quendra"), QStringLiteral("ausgabe"),
                                     fehler));
        EXPECT_EQ(l.Anzahl(), 0) << f.inhalt.constData();
        EXPECT_FALSE(fehler.isEmpty()) << f.inhalt.constData();
        EXPECT_TRUE(fehler.startsWith(f.fehler)) << fehler.toStdString();
        if (f.fehler.isEmpty()) {
            // For the malformed document the message must contain an opening bracket and end with
            // a closing one.
            EXPECT_TRUE(fehler.contains(QLatin1Char('[')) && fehler.endsWith(QLatin1Char(']')));
        }
    }
    TSchluesselliste l;
    l.Hinzufuegen(QStringLiteral("1"), QStringLiteral("weg"));
    QString fehler;
    // A missing XML file empties the list too, unlike a missing text file, so a caller can't count
    // on the old pairs.
    EXPECT_FALSE(l.Laden_aus_XML(QStringLiteral("/gibt/es/nicht.xml"), QStringLiteral("g"), QStringLiteral("e"),
                                 QStringLiteral("quendra"), QStringLiteral("ausgabe"), fehler));
    EXPECT_EQ(l.Anzahl(), 0);
}

TEST(Schluesselliste, DatabaseColumnsInServerOrderAndAClosedConnection)
{
    qz::test::TestDatabase db;
    // Clears the table first, so the row inserted next is the whole expected result.
    qz::test::TestDatabase::execute(db.path(), QStringLiteral("DELETE FROM N_GUTACHTERAUSSCHUSSKENNUNG"));
    qz::test::TestDatabase::execute(
        db.path(), QStringLiteral("INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ) VALUES (3, ' Nord ')"));
    auto verbindung = db.attach();
    TSchluesselliste l;
    QString fehler;
    ASSERT_TRUE(l.Laden_aus_Datenbank(*verbindung, QStringLiteral("N_GUTACHTERAUSSCHUSSKENNUNG"), QStringLiteral("ID"),
                                      QStringLiteral("BEZ"), fehler))
        << fehler.toStdString();
    // The number 3 arrives as text and " Nord " without its blanks, so database values are trimmed
    // like those of a text file.
    Gleich(l, {{"3", "Nord"}});

    EXPECT_FALSE(l.Laden_aus_Datenbank(*verbindung, QStringLiteral("GIBTESNICHT"), QStringLiteral("ID"),
                                       QStringLiteral("BEZ"), fehler));
    EXPECT_FALSE(fehler.isEmpty());
    // A string that isn't a single table name must also give false; its error text isn't checked.
    EXPECT_FALSE(l.Laden_aus_Datenbank(*verbindung, QStringLiteral("N_X; DROP"), QStringLiteral("ID"),
                                       QStringLiteral("BEZ"), fehler));

    // This connection was never opened. The load returns false, empties the list and leaves no
    // error text, so a caller has to test the return value and not just fehler.
    qz::fb::Database zu;
    l.Hinzufuegen(QStringLiteral("x"), QStringLiteral("y"));
    EXPECT_FALSE(l.Laden_aus_Datenbank(zu, QStringLiteral("N_GUTACHTERAUSSCHUSSKENNUNG"), QStringLiteral("ID"),
                                       QStringLiteral("BEZ"), fehler));
    EXPECT_TRUE(fehler.isEmpty());
    EXPECT_EQ(l.Anzahl(), 0);
}

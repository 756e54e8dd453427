// The read-side copy of a contract for documents: its groups, sums and
// counts, unique file names, and the connection to the image archive.

#include "lookup/tdm_text.h"
#include "platform/odbc/odbcverbindung.h"
#include "tests/contract/texttest.h"

#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace qz;
using namespace qz::test;

namespace {

// A file held by another program: open with an exclusive lock.
class BelegteDatei
{
public:
    explicit BelegteDatei(const QString &name)
    {
        // Creates the file first, because the plain open() below has no O_CREAT and would fail on
        // a missing one. An existing file is emptied.
        QFile f(name);
        f.open(QIODevice::WriteOnly);
        f.close();
        // An flock lock belongs to this one opening of the file, so another open within the same
        // process meets it just as a foreign program would.
        m_fd = ::open(QFile::encodeName(name).constData(), O_RDWR);
        ::flock(m_fd, LOCK_EX);
    }
    // Closing the only descriptor also releases the lock, so the file counts as in use exactly as
    // long as the object lives.
    ~BelegteDatei() { ::close(m_fd); }

private:
    int m_fd;
};

void anlegen(const QString &name)
{
    // Leaves an empty, unlocked file: QFile closes it when f goes out of scope, and the check for
    // a file not in use relies on that.
    QFile f(name);
    f.open(QIODevice::WriteOnly);
}

} // namespace

TEST(Dateiname, UniqueNameOnlyForFilesInUse)
{
    QTemporaryDir dir;
    const QString brief = dir.filePath(QStringLiteral("Brief.rtf"));
    QString name;
    TDM_Text::Eindeutiger_Dateiname(brief, name);
    EXPECT_EQ(name, brief); // not there
    anlegen(brief);
    EXPECT_FALSE(TDM_Text::Datei_In_Benutzung(brief));
    TDM_Text::Eindeutiger_Dateiname(brief, name);
    EXPECT_EQ(name, brief); // there, not in use: overwritten
    {
        // Both locks last until the end of this block. With Brief.rtf and Brief(1).rtf taken, the
        // search has to go on to Brief(2).rtf.
        BelegteDatei erste(brief);
        BelegteDatei zweite(dir.filePath(QStringLiteral("Brief(1).rtf")));
        EXPECT_TRUE(TDM_Text::Datei_In_Benutzung(brief));
        TDM_Text::Eindeutiger_Dateiname(brief, name);
        EXPECT_EQ(name, dir.filePath(QStringLiteral("Brief(2).rtf")));
    }
    // a name without extension counts on the whole name
    const QString ohne = dir.filePath(QStringLiteral("Protokoll"));
    BelegteDatei belegt(ohne);
    TDM_Text::Eindeutiger_Dateiname(ohne, name);
    EXPECT_EQ(name, dir.filePath(QStringLiteral("Protokoll(1)")));
}

TEST_F(TextTest, ContractGroupsOpenAndClose)
{
    EXPECT_FALSE(text->Open_Vertragsdaten(-1));
    const int id = anlegen(1, 2, QStringLiteral("500"));
    // 12.125 is exact in binary and therefore a true tie: half to even gives 12.12 where rounding
    // half up would give 12.13. The row is changed before the contract is opened, so that the copy
    // reads the new values.
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET GEMEINBEDARF_FELD_1=3, GEMEINBEDARF_FLAG=1, BODENWERT_RELATIV=12.125 "
                        "WHERE ID=%1")
             .arg(id));
    ASSERT_TRUE(text->Open_Vertragsdaten(id));
    data::Query &v = text->IBQuery_Vertragsdaten();
    EXPECT_EQ(v.fieldByName(QStringLiteral("STR_OBJEKTART")).asString(),
              QStringLiteral("bleibende Gemeinbedarsfläche"));
    EXPECT_DOUBLE_EQ(v.fieldByName(QStringLiteral("BODENWERT_REL_RD")).asFloat(), 12.12); // half to even
    // no land register rows: open and empty
    EXPECT_TRUE(text->Query(QStringLiteral("IBQuery_Grundbuch"))->isActive());
    EXPECT_TRUE(text->Query(QStringLiteral("IBQuery_Grundbuch"))->isEmpty());
    EXPECT_TRUE(text->Query(QStringLiteral("IBQuery_Nutzungen"))->isActive());
    EXPECT_NE(text->Quelle(QStringLiteral("dS_Nutzungen")), nullptr);
    // This test writes no TEILEIGENTUM row, and opening the group must succeed all the same.
    EXPECT_TRUE(text->Open_Teileigentum());
    text->Close_Teileigentum();
    text->Close_Vertragsdaten();
    // The reference taken above is still used after closing, so the query object has to outlive
    // the open contract. Closing must also end the transaction.
    EXPECT_FALSE(v.isActive());
    EXPECT_FALSE(text->IBTransaction_Edit->isActive());
}

TEST_F(TextTest, FeaturesOfEveryKindInTheirOrder)
{
    const int id = anlegen(1, 2);
    // Both tables are filled in descending NUMMER order, so a list in order of insertion would
    // fail. Only the first element spells out the pair type, and the braced ones after it take
    // theirs from it.
    for (const auto &[tabelle, nummer] : {std::pair<const char *, int>("BESONDERHEITEN", 2),
                                          {"BESONDERHEITEN", 1},
                                          {"VERHAELTNISSE", 9},
                                          {"VERHAELTNISSE", 4}})
        exec(QStringLiteral("INSERT INTO %1 (ID, ID_VERTRAGSDATEN, NUMMER, BEZ) VALUES (GEN_ID(G_%1, 1), %2, %3, 'x')")
                 .arg(QString::fromLatin1(tabelle))
                 .arg(id)
                 .arg(nummer));
    ASSERT_TRUE(text->Open_Vertragsdaten(id));
    ASSERT_TRUE(text->Open_Besonderheiten());
    // Walks the named query from its first row to the end and collects NUMMER, so the comparison
    // covers the order as well as the content.
    auto nummern = [&](const char *name) {
        QList<int> l;
        data::Query &q = *text->Query(QString::fromLatin1(name));
        for (q.first(); !q.eof(); q.next())
            l << q.fieldByName(QStringLiteral("NUMMER")).asInteger();
        return l;
    };
    EXPECT_EQ(nummern("IBQuery_Besonderheiten"), (QList<int> {1, 2}));
    EXPECT_EQ(nummern("IBQuery_VERHAELTNISSE"), (QList<int> {4, 9}));
    EXPECT_EQ(text->Anzahl_Besonderheiten(), 2);
    // The total adds the two VERHAELTNISSE rows to the two counted above.
    EXPECT_EQ(text->Anzahl_Besonderheiten_Gesamt(), 4);
}

TEST_F(TextTest, SumsAreRoundedHalfToEven)
{
    const int id = anlegen(4, 14);
    ASSERT_TRUE(text->Open_Vertragsdaten(id));
    EXPECT_EQ(text->Summe_Besonderheiten(), 0);
    for (const char *w : {"2.5", "1.0"})
        exec(QStringLiteral("INSERT INTO BESONDERHEITEN (ID, ID_VERTRAGSDATEN, WERT) VALUES (GEN_ID(G_BESONDERHEITEN, "
                            "1), %1, %2)")
                 .arg(id)
                 .arg(QString::fromLatin1(w)));
    exec(QStringLiteral("INSERT INTO TEILEIGENTUM (ID_VERTRAGSDATEN, BESBAUT_WERT, BESEINR_WERT) VALUES (%1, 10.5, "
                        "0.25)")
             .arg(id));
    // The rows were written while the contract was open, so it is closed and opened again before
    // the sums are read.
    text->Close_Vertragsdaten();
    ASSERT_TRUE(text->Open_Vertragsdaten(id));
    EXPECT_EQ(text->Summe_Besonderheiten(), 4); // 3.5 -> 4
    // This is the value that tells the rounding rules apart: half up would give 11, whereas 3.5
    // becomes 4 under either rule.
    EXPECT_EQ(text->Teileigentum_Wert(1), 10); // 10.5 -> 10
    EXPECT_EQ(text->Teileigentum_Wert(2), 0);
    // The total keeps its fraction, 10.5 + 0.25. Adding up parts that were already rounded would
    // lose it.
    EXPECT_DOUBLE_EQ(text->Summe_Teileigentum_Werte(), 10.75);
    EXPECT_EQ(text->Summe_Sondernutzung(), 0);
}

TEST(Odbc, ValuesOfAConnectionTextAreQuotedWhenNeeded)
{
    EXPECT_EQ(odbc::Verbindungswert(QStringLiteral("/daten/archiv.mdb")), QStringLiteral("/daten/archiv.mdb"));
    // A bare semicolon would end the value and turn the rest into an attribute of its own, so the
    // whole value goes into braces.
    EXPECT_EQ(odbc::Verbindungswert(QStringLiteral("a;PWD=x")), QStringLiteral("{a;PWD=x}"));
    // Within braces a closing brace is doubled, otherwise it would end the value early.
    EXPECT_EQ(odbc::Verbindungswert(QStringLiteral("a}b c")), QStringLiteral("{a}}b c}"));
}

TEST_F(TextTest, ArchiveThroughOdbc)
{
    // the connection text names the archive on its server
    text->THP_DB = QStringLiteral("archiv\\bilder.mdb");
    text->THP_Servername = QStringLiteral("srv");
    // Without the C++ escapes the path reads \\srv\archiv\bilder.mdb: the server name goes in
    // front as a network path.
    EXPECT_EQ(text->THP_Verbindungstext(), QStringLiteral("DRIVER=MDBTools;DBQ=\\\\srv\\archiv\\bilder.mdb;"));
    // A server name of blanks counts as none and adds no prefix. It stays set for the rest of the
    // test, so the local paths below are used as they are.
    text->THP_Servername = QStringLiteral("  ");
    EXPECT_EQ(text->THP_Verbindungstext(), QStringLiteral("DRIVER=MDBTools;DBQ=archiv\\bilder.mdb;"));

    // an archive that is not there: the error box and false
    QTemporaryDir dir;
    text->THP_DB = dir.filePath(QStringLiteral("fehlt.mdb"));
    EXPECT_FALSE(text->Verbinde_THP());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(
        dialogs.messages.first().text.startsWith(QStringLiteral("Fehler beim Verbinden mit der Datenbank: \r\n ")));
    EXPECT_EQ(dialogs.messages.first().type, MessageType::Error);

    // an archive the machine's ODBC driver reads (an SQLite file stands in
    // for the Access file here)
    text->THP_Treiber = QStringLiteral("SQLite3");
    // The file attribute is exchanged along with the driver, because the SQLite driver takes its
    // file from Database and not from DBQ. The test needs an ODBC driver registered as SQLite3.
    text->THP_Dateiattribut = QStringLiteral("Database");
    text->THP_DB = dir.filePath(QStringLiteral("archiv.db"));
    // The file does not exist yet; SQLite creates it on connecting.
    ASSERT_TRUE(text->Verbinde_THP()) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
    odbc::Verbindung &v = text->ADOConnectionTHP();
    v.Abfrage(QStringLiteral("CREATE TABLE BILDER (NR INTEGER, PFAD TEXT)"));
    // The values are bound to the question marks, so the apostrophe in the path needs no escaping
    // and must come back unchanged.
    v.Abfrage(QStringLiteral("INSERT INTO BILDER VALUES (?, ?)"), {7, QStringLiteral("a'b.jpm")});
    const QList<QVariantList> zeilen = v.Abfrage(QStringLiteral("SELECT PFAD FROM BILDER WHERE NR=?"), {7});
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_EQ(zeilen.first().first().toString(), QStringLiteral("a'b.jpm"));
}

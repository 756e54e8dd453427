// The business registers: the captured contracts of a hit list and the
// purchase-price information issued in a period, on a test database; both
// open in a real LibreOffice.
#include "documents/geschaeftsbuch.h"
#include "documents/rtftext.h"
#include "documents/ttexterzeugung.h"
#include "documents/uno/tutilsword_libreoffice.h"
#include "tests/contract/texttest.h"
#include "tests/documents/dokumenttest.h"
#include "tests/documents/libreoffice_pruefung.h"
#include "tests/documents/testdateien.h"
#include "tests/support/recordingdialogs.h"

#include <QTemporaryDir>

using namespace qz;
using namespace qz::documents;
using namespace qz::test;

namespace {

// Checks the two business registers: one built from the ticked contracts of a hit list, the other
// from a database query over issued price information. The fixture prepares a generator with known
// staff codes and replaces the display of finished documents with a recorder. Small helpers seed
// contracts, parcels and information records, and two more run one register each and hand back the
// path written, which is empty when the run was aborted. The tests then read the RTF and compare
// its fragments, or open both files in LibreOffice.
class GeschaeftsbuchTest : public TextTest
{
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        Texteinstellungen e = Testeinstellungen(dir.path() + "/");
        // Codes and names are parallel lists matched by position, so "MUE" is printed as Anna
        // Müller. Both must stay in the same order and of the same length.
        e.Mitarbeiter_Kuerzel = {"MUE", "SCH"};
        e.Mitarbeiter_Namen = {"Anna M\u00fcller", "Bernd Schulz"};
        t.Vorbereiten(e);
        // Stands in for opening the document: it records the path and returns true, as if the
        // display had worked.
        t.Anzeigen = [this](const QString &pfad) {
            gezeigt << pfad;
            return true;
        };
    }
    // A captured contract; vollstaendig: "am|durch" ("" for null).
    int vertrag(int regnr, const char *notar, const char *am, const char *durch)
    {
        const int id = anlegen(1, 2);
        // An empty string becomes a bare NULL, anything else a quoted literal. The statement below
        // therefore has no quotes of its own around these three values.
        auto wert = [](const char *w) { return *w ? QStringLiteral("'%1'").arg(QString::fromUtf8(w)) : "NULL"; };
        // The entry date, contract date and deed number are the same for each contract; the
        // expected row in the parcel test depends on them.
        exec(QStringLiteral("UPDATE VERTRAGSDATEN SET REG_NR=%1, REG_JAHR=2024, EINGANGSDATUM='2024-02-01', "
                            "VERTRAGSDATUM='2024-01-15', URKUNDENNR='UR 12/24', NOTAR_AMTSGERICHT=%2, "
                            "VOLLSTAENDIG_AM=%3, VOLLSTAENDIG_DURCH=%4 WHERE ID=%5")
                 .arg(regnr)
                 .arg(wert(notar), wert(am), wert(durch))
                 .arg(id));
        return id;
    }
    void grundbuch(int vertrag, int id, std::initializer_list<std::pair<const char *, const char *>> flurstuecke)
    {
        exec(QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (%1, %2)").arg(id).arg(vertrag));
        int n = 0;
        // Parcel IDs derive from the register row: row 1 gets 11, 12, 13 and row 2 starts at 21.
        // They stay unique for up to ten parcels per row. A null second number is stored as NULL.
        for (const auto &[nr1, nr2] : flurstuecke)
            exec(QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNG, FLUR, FLURSTUCK_1, FLURSTUCK_2) "
                                "VALUES (%1, %2, 'Nordheim', '3', '%3', %4)")
                     .arg(id * 10 + ++n)
                     .arg(id)
                     .arg(QString::fromLatin1(nr1))
                     .arg(nr2 ? QStringLiteral("'%1'").arg(QString::fromLatin1(nr2)) : QStringLiteral("NULL")));
    }
    QString erfassung(const QString &name)
    {
        return Geschaeftsbuch::Erzeuge_RTF_Dokument_Stat_GB_Kaufpreiserfassung(t, treffer, *text, {},
                                                                               dir.path() + "/S/" + name);
    }
    // The register query of the central data module over a period.
    QString auskuenfte(const QDate &von, const QDate &bis)
    {
        data::Query &q = *dm->IBQuery_KP_Auskunft_Suche;
        q.close();
        // A transaction still active from before is ended first, so that start() below begins a
        // new one for this period.
        if (dm->IBTransaction_KP_Auskunft_Suche->isActive())
            dm->IBTransaction_KP_Auskunft_Suche->rollback();
        q.paramByName("Von").setValue(QDateTime(von, QTime(0, 0)));
        q.paramByName("Bis").setValue(QDateTime(bis, QTime(0, 0)));
        dm->IBTransaction_KP_Auskunft_Suche->start();
        q.open();
        // The generator reads its rows from the open query, so closing it and ending the
        // transaction must wait until the document is written.
        const QString pfad = Geschaeftsbuch::Erzeuge_RTF_Dokument_Stat_GB_Kaufpreisauskuenfte(
            t, q, von, bis, {}, dir.path() + "/S/Auskuenfte.rtf");
        q.close();
        dm->IBTransaction_KP_Auskunft_Suche->rollback();
        return pfad;
    }
    void auskunft(int id, const char *am, const char *von, int teilmarkt, int anzahl, const char *art)
    {
        // The last value goes in without quotes, which lets a caller pass "NULL" as well as a
        // number.
        exec(QStringLiteral("INSERT INTO KAUFPREISAUSKUNFT (ID, ERSTELLT_AM, ERSTELLT_VON, TEILMARKT, "
                            "ANZAHL_VERTRAEGE, ART) VALUES (%1, '%2', '%3', %4, %5, %6)")
                 .arg(id)
                 .arg(QString::fromLatin1(am), QString::fromLatin1(von))
                 .arg(teilmarkt)
                 .arg(anzahl)
                 .arg(QString::fromLatin1(art)));
    }
    void auskuenfte_anlegen()
    {
        // The five records within 2024 add up to 5 + 3 + 4 + 2 + 1 = 15 comparison prices. Three
        // have kind 2 and count as external; kind 1 and the null kind make two internal ones.
        auskunft(1, "2024-01-10", "MUE", 1, 5, "2");
        auskunft(2, "2024-02-10", "SCH", 2, 3, "2");
        auskunft(3, "2024-03-10", "XYZ", 5, 4, "2");
        auskunft(4, "2024-04-10", "MUE", 1, 2, "1");
        auskunft(5, "2024-05-10", "MUE", 1, 1, "NULL");
        // outside the period
        auskunft(6, "2025-01-10", "MUE", 1, 9, "2");
    }

    RecordingDialogs meldungen;
    QTemporaryDir dir;
    TTexterzeugung t;
    Trefferliste treffer;
    QStringList gezeigt;
};

TEST_F(GeschaeftsbuchTest, FlurstueckeJeGrundbuchzeile)
{
    const int id = vertrag(7, "Notar Dr. Kurz", "2024-03-01", "MUE");
    // Only the first parcel of each register row reaches the cell, so 13 and 14 are dropped and
    // the second row's 7 follows after "u.a.".
    grundbuch(id, 1, {{"12", "1"}, {"13", nullptr}, {"14", nullptr}});
    grundbuch(id, 2, {{"7", nullptr}});
    // a land-register row without parcels adds nothing
    grundbuch(id, 3, {});
    ASSERT_TRUE(text->Open_Vertragsdaten(id));
    EXPECT_EQ(Geschaeftsbuch::Flurstueckszelle(*text), "\\ql Nordheim, 3, 12/1,  u.a.Nordheim, 3, 7\\cell ");
    const QString zeile = Geschaeftsbuch::Zeile_Kaufpreiserfassung(*text);
    EXPECT_TRUE(zeile.contains("\\qc 7/2024\\cell \\qc 01.02.2024\\cell \\ql Notar Dr. Kurz\\cell \\qc "
                               "15.01.2024\\cell \\qc UR 12/24\\cell \\ql Nordheim"))
        << zeile.toStdString();
    EXPECT_TRUE(zeile.contains("\\qc ja\\cell "));
    // Registration, entry date, notary, contract date, deed number, parcels and completeness make
    // seven cells. A different number would no longer fit the columns of the table.
    EXPECT_EQ(zeile.count("\\cell "), 7);
    EXPECT_TRUE(RTF_Klammern_Ausgeglichen(zeile));
    text->Close_Vertragsdaten();
}

TEST_F(GeschaeftsbuchTest, RegisterDerErfasstenVertraege)
{
    // the list's order counts, not the numbers
    const int a = vertrag(9, "{Notar} @SEL_NAME@", "", "MUE");
    const int b = vertrag(3, "Amtsgericht S\u00fcdtal", "2024-03-01", "");
    const int c = vertrag(5, "nicht gew\u00e4hlt", "2024-03-01", "MUE");
    treffer.dazu(a, 1);
    // The third argument 0 leaves the contract unticked. It stands between the other two and must
    // appear neither in the rows nor in the count.
    treffer.dazu(c, 1, 0);
    treffer.dazu(b, 1);
    const QString pfad = erfassung("Register.rtf");
    ASSERT_EQ(pfad, dir.path() + "/S/Register.rtf") << meldungen.texts().join('\n').toStdString();
    EXPECT_EQ(gezeigt, QStringList {pfad});
    const QString rtf = Lese_Dokument(pfad);
    EXPECT_TRUE(RTF_Klammern_Ausgeglichen(rtf));
    EXPECT_FALSE(rtf.contains("@VON@"));
    // The range comes from the first and last ticked row, so it runs from 9 to 3 and is not
    // sorted.
    EXPECT_TRUE(rtf.contains("von:\\tab 9/2024\\par"));
    EXPECT_TRUE(rtf.contains("bis:\\tab 3/2024\\par"));
    EXPECT_TRUE(rtf.contains("Kaufvertr\\'e4ge:\\tab 2\\par"));
    // the data is escaped and never filled
    EXPECT_TRUE(rtf.contains("\\ql \\{Notar\\} \\'40SEL_NAME\\'40\\cell "));
    EXPECT_TRUE(rtf.contains("S\\u252?dtal"));
    EXPECT_FALSE(rtf.contains("nicht gew"));
    // complete only with both the day and the clerk
    EXPECT_EQ(rtf.count("\\qc nein\\cell "), 2);
    // One contract lacks the day and the other lacks the clerk, so neither may count as complete.
    EXPECT_EQ(rtf.count("\\qc ja\\cell "), 0);
}

TEST_F(GeschaeftsbuchTest, LeeresSuchergebnisUndAbbruch)
{
    // An empty hit list is not an error: the register is still written, with a count of 0 and no
    // numbers behind "von" and "bis".
    const QString rtf = Lese_Dokument(erfassung("Leer.rtf"));
    EXPECT_TRUE(rtf.contains("von:\\tab \\par"));
    EXPECT_TRUE(rtf.contains("Kaufvertr\\'e4ge:\\tab 0\\par"));

    treffer.dazu(vertrag(1, "", "", ""), 1);
    // The abort flag is set before the run starts, so the register must stop although there is a
    // contract to print, and leave no file behind.
    t.Abbruch = true;
    EXPECT_TRUE(erfassung("Abbruch.rtf").isEmpty());
    EXPECT_FALSE(QFile::exists(dir.path() + "/S/Abbruch.rtf"));
}

TEST_F(GeschaeftsbuchTest, RegisterDerAuskuenfteEinesZeitraums)
{
    auskuenfte_anlegen();
    const QString pfad = auskuenfte(QDate(2024, 1, 1), QDate(2024, 12, 31));
    ASSERT_FALSE(pfad.isEmpty()) << meldungen.texts().join('\n').toStdString();
    const QString rtf = Lese_Dokument(pfad);
    EXPECT_TRUE(RTF_Klammern_Ausgeglichen(rtf));
    EXPECT_TRUE(rtf.contains("vom: 01.01.2024   bis: 31.12.2024"));
    EXPECT_TRUE(rtf.contains("Ausk\\'fcnfte:\\tab 5\\par"));
    EXPECT_TRUE(rtf.contains("Vergleichspreise:\\tab 15\\par"));
    EXPECT_TRUE(rtf.contains("3 extern / \\line 2 intern"));
    // the staff member's name for the code; an unknown code as stored
    EXPECT_TRUE(rtf.contains("\\qc 10.01.2024\\cell \\qc Anna M\\u252?ller\\cell \\ql "));
    EXPECT_TRUE(rtf.contains("\\qc XYZ\\cell "));
    EXPECT_TRUE(rtf.contains("\\qc intern\\cell "));
    // The record without a kind leaves its last cell empty, although the totals above count it as
    // internal.
    EXPECT_TRUE(rtf.contains("\\qc \\cell } \\widctlpar"));
    EXPECT_FALSE(rtf.contains("10.01.2025"));
}

// Both registers open in a real LibreOffice.
TEST_F(GeschaeftsbuchTest, OeffnenSichInLibreOffice)
{
    if (!TUtilsWord_LibreOffice::Installiert())
        GTEST_SKIP() << "LibreOffice Writer ist nicht installiert";
    const int a = vertrag(1, "Notar {A}", "2024-03-01", "MUE");
    grundbuch(a, 1, {{"12", "1"}, {"13", nullptr}});
    treffer.dazu(a, 1);
    treffer.dazu(vertrag(2, "Notar B", "", ""), 1);
    auskuenfte_anlegen();
    // The trailing underscore is needed because "register" is a reserved word in C++; on the next
    // variable it avoids hiding the helper auskunft().
    const QString register_ = erfassung("Register.rtf");
    const QString auskunft_ = auskuenfte(QDate(2024, 1, 1), QDate(2024, 12, 31));
    ASSERT_FALSE(register_.isEmpty());
    ASSERT_FALSE(auskunft_.isEmpty());
    Pruefe_In_LibreOffice(register_, dir.path() + "/Register.pdf", meldungen);
    Pruefe_In_LibreOffice(auskunft_, dir.path() + "/Auskuenfte.pdf", meldungen);
}

} // namespace

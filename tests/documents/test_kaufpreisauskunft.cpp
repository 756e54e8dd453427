// The cells all purchase-price information tables share, on seeded land contracts.
#include "documents/einzelvertragsdaten.h"
#include "documents/kaufpreisauskunft_land.h"
#include "documents/kaufpreisauskunft_zellen.h"
#include "documents/nachschlagetexte.h"
#include "documents/rtftext.h"
#include "documents/ttexterzeugung.h"
#include "documents/uno/tutilsword_libreoffice.h"
#include "documents/vorlagenfueller.h"
#include "tests/contract/texttest.h"
#include "tests/documents/auskunfttest.h"
#include "tests/documents/libreoffice_pruefung.h"
#include "tests/documents/spaltenbreiten.h"
#include "tests/documents/testdateien.h"
#include "tests/support/recordingdialogs.h"

#include <QTemporaryDir>

using namespace qz;
using namespace qz::documents;
using namespace qz::test;

namespace {

using Z = Kaufpreisauskunft_Zellen;

// Checks the cells that make up the price information tables, and then the whole document for
// building land. For the cells, one seeded contract is opened together with its lookup tables, and
// each builder turns its fields into an RTF cell, while a running state collects sums and numbered
// notes. For the document, sales are added to a hit list, search criteria come from a callback,
// and the written file is searched for rows, averages and column borders. Seeding has to come
// before opening, and each opening is paired with a closing.
TEST(KaufpreisauskunftZellen, MonatDesVertrags)
{
    // The month loses its leading zero and the year keeps two digits, so 31.12.2000 becomes 12/00.
    // Empty or unreadable dates give an empty text instead of an error.
    const std::pair<const char *, const char *> faelle[] = {
        {"01.03.2007", "3/07"}, {"31.12.2000", "12/00"}, {"", ""}, {"kein Datum", ""}};
    for (const auto &[datum, monat] : faelle)
        EXPECT_EQ(Z::Monat(QString::fromLatin1(datum)), QString::fromLatin1(monat)) << datum;
}

class KaufpreisauskunftTest : public TextTest
{
protected:
    void oeffnen_mit_tabellen(int id)
    {
        // A failed ASSERT leaves only this helper, not the calling test, which would carry on with
        // an unopened contract.
        ASSERT_TRUE(text->Open_Vertragsdaten(id));
        // The temporary object ends with this statement but the tables stay open; schliessen()
        // closes them through another one.
        Nachschlagetexte(*text).Tabellen_oeffnen();
        text->Query(QStringLiteral("IBQuery_UnbebautesBaureifesLand"))->first();
    }
    void schliessen()
    {
        // Closes in reverse order of opening: the lookup tables first, then the contract.
        Nachschlagetexte(*text).Tabellen_schliessen();
        text->Close_Vertragsdaten();
    }
    Z::Bez bez() { return Einzelvertragsdaten::Bez_aus_Datenbank(*dm); }
};

TEST_F(KaufpreisauskunftTest, ZellenEinesBaugrundstuecks)
{
    // These designations are referred to by ID further down. The braces in the third one must come
    // out escaped in the land value cell.
    exec(QStringLiteral("INSERT INTO N_MASS_BAUL_NUTZUNG (ID, BEZ) VALUES (1, 'GFZ')"));
    exec(QStringLiteral("INSERT INTO N_MASS_BAUL_NUTZUNG (ID, BEZ) VALUES (2, 'Z')"));
    exec(QStringLiteral("INSERT INTO N_ART_BAUL_NUTZ (ID, BEZ) VALUES (1, 'W {allg.}')"));
    const int id = anlegen(1, 2, "640");
    // 125000 for 640 square metres is exactly 195.3125, the value stored as adjusted price below
    // and printed as 195,31.
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET REG_NR_STR='17', REG_JAHR=2007, KAUFPREIS=125000, "
                        "VERTRAGSDATUM='2007-03-01', GR_ORTSNAME='Nordheim', GR_STRASSE='Am Anger', "
                        "GR_HAUSNUMMER='2a' WHERE ID=%1")
             .arg(id));
    // The three measures cover the combinations: number 1 has designation and value, number 2 a
    // value alone, number 3 a designation alone. They give GFZ=0,8, then -=1,5, then Z=-.
    exec(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, KAUFPREIS_BEREINIGT_QM, ERSCHL_BEITRAG, MASS_1, "
                        "MASS_TATS_1, MASS_TATS_2, MASS_3, LAGE_RELATIV_TXT, LAGE_HIMMEL_TXT, BRW_WERT, BRW_ART, "
                        "BRW_MASS_TEXT, BRW_MASS_FAKT, BRW_TIEFE) VALUES (%1, 195.3125, 3, 1, 0.8, 1.5, 2, "
                        "'durchschnittlich', 'Süd', 250, 1, 2, 1, 35)")
             .arg(id));
    exec(QStringLiteral("INSERT INTO VERHAELTNISSE (ID, ID_VERTRAGSDATEN, NUMMER, BEZ) VALUES (1, %1, 1, "
                        "'Verwandtschaft')")
             .arg(id));
    oeffnen_mit_tabellen(id);
    QStringList liste;
    Z::Stand stand;
    // The state does not own the list, so the list is declared first and outlives it.
    stand.Liste_B = &liste;
    EXPECT_EQ(Z::Registrierung(*text), "\\qc 17/2007\\cell ");
    EXPECT_EQ(Z::Adresse(*text, true), "\\qc Nordheim\\line Am Anger 2a\\cell ");
    EXPECT_EQ(Z::Adresse(*text, false), "\\qc Nordheim\\line Am Anger\\cell ");
    EXPECT_EQ(Z::Preis(*text, stand, true, true), "\\qc 125.000\\line 195,31\\line 3/07\\cell ");
    // With the last argument false the square metre price prints as "--", yet its value is still
    // added to the sum.
    EXPECT_EQ(Z::Preis(*text, stand, true, false), "\\qc 125.000\\line --\\line 3/07\\cell ");
    EXPECT_EQ(Z::Flaeche(*text, stand), "\\qc 640\\cell ");
    // Building a cell also adds to the sums: two price cells give 2 * 125000, one area cell gives
    // 640. For correct averages each contract may therefore be formatted only once per state.
    EXPECT_DOUBLE_EQ(stand.Summe_Preis, 250000);
    EXPECT_DOUBLE_EQ(stand.Summe_Bereinigt_QM, 2 * 195.3125);
    EXPECT_DOUBLE_EQ(stand.Summe_Flaeche, 640);
    EXPECT_EQ(Z::Erschliessungsbeitrag(*text), "\\qc tlw.\\cell ");
    // a value without designation, a designation without value
    EXPECT_EQ(Z::Mass_Baul_Nutzung(*text, bez()), "\\qc GFZ=0,8\\line -=1,5\\line Z=-\\cell ");
    // The long word is split with hyphens over three lines of the narrow column.
    EXPECT_EQ(Z::Lage_Relativ(*text), "\\qc durch-\\line schnitt-\\line lich\\cell ");
    EXPECT_EQ(Z::Himmelsrichtung(*text), "\\qc S\\u252?d\\cell ");
    // The cell keeps seven lines whatever is known; a missing value is filled with "--" so the
    // lines below do not move up.
    EXPECT_EQ(
        Z::Bodenrichtwert(*text, bez()),
        "\\qc 250 \\u8364?/m\\u178?\\line W \\{allg.\\}\\line Z,0=1,0\\line --\\line 35 m\\line --\\line \\cell ");
    // Each call with a special feature takes the next number and appends one entry to the list, so
    // the same contract becomes (1) and then (2).
    EXPECT_EQ(Z::Besonderheiten(*text, stand, false), "\\qc (1)\\line --\\cell ");
    EXPECT_EQ(Z::Besonderheiten(*text, stand, true), "\\qc (2)\\cell ");
    // ASSERT, because the lines below index into the list.
    ASSERT_EQ(liste.size(), 2);
    EXPECT_EQ(liste[0], QStringLiteral("(1)") + Vorlagenfueller::kListentrenner + "Verwandtschaft");
    EXPECT_TRUE(liste[1].contains("Verwandtschaft"));
    schliessen();
}

TEST_F(KaufpreisauskunftTest, ZellenOhneAngaben)
{
    const int id = anlegen(1, 2);
    oeffnen_mit_tabellen(id);
    Z::Stand stand;
    EXPECT_EQ(Z::Preis(*text, stand, true, true), "\\qc --\\line --\\line \\cell ");
    // With the first flag false the square metre line is dropped altogether: two lines remain
    // instead of three.
    EXPECT_EQ(Z::Preis(*text, stand, false, false), "\\qc --\\line \\cell ");
    EXPECT_EQ(Z::Flaeche(*text, stand), "\\qc --\\cell ");
    EXPECT_EQ(Z::Erschliessungsbeitrag(*text), "\\cell ");
    EXPECT_EQ(Z::Mass_Baul_Nutzung(*text, bez()), "\\qc \\cell ");
    EXPECT_EQ(Z::Bodenrichtwert(*text, bez()), "\\qc --\\line --\\line --=--\\line --\\line --\\line --\\line \\cell ");
    EXPECT_EQ(Z::Besonderheiten(*text, stand, false), "\\qc keine\\cell ");
    // Without special features no number is used up and no list entry is made, which is why the
    // state needs no list here.
    EXPECT_EQ(stand.Nummer_B, 0);
    EXPECT_DOUBLE_EQ(stand.Summe_Preis, 0);
    schliessen();
}

class UBBLTest : public AuskunftTest
{
protected:
    void SetUp() override
    {
        AuskunftTest::SetUp();
        // Answers for two search fields and returns an empty text for the others. The doubled
        // backslash is a single one in the text, the NOT operator that the document prints as "/".
        q.Kriterium = [](const QString &feld) {
            return feld == "SE_Gemarkung" ? QStringLiteral("Nordheim \\ Südtal") : feld == "Edit18" ? "500" : "";
        };
    }
    // A sale of land with price, area and a special feature.
    int verkauf(const char *regnr, double preis, double flaeche, bool besonderheit)
    {
        const int id = anlegen(1, 2, QString::number(flaeche));
        exec(QStringLiteral("UPDATE VERTRAGSDATEN SET REG_NR_STR='%1', REG_JAHR=2024, KAUFPREIS=%2, "
                            "VERTRAGSDATUM='2024-05-02', GR_HAUSNUMMER='7' WHERE ID=%3")
                 .arg(QString::fromLatin1(regnr))
                 .arg(preis)
                 .arg(id));
        // The price per square metre is derived here, 100000 / 500 = 200, so the area must not be
        // 0.
        exec(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, KAUFPREIS_BEREINIGT, KAUFPREIS_BEREINIGT_QM) "
                            "VALUES (%1, %2, %3)")
                 .arg(id)
                 .arg(preis)
                 .arg(preis / flaeche));
        // The contract's ID also serves as the ID of the feature row, which is unique because each
        // sale gets at most one.
        if (besonderheit)
            exec(QStringLiteral("INSERT INTO VERHAELTNISSE (ID, ID_VERTRAGSDATEN, NUMMER, BEZ) VALUES (%1, %1, 1, "
                                "'Verwandte')")
                     .arg(id));
        return id;
    }
};

TEST_F(UBBLTest, InterneAuskunftNurMitBaulandDerAuswahl)
{
    // Four contracts, two of which may appear: the third is not ticked, the fourth belongs to
    // another submarket. The third's extreme price would also distort the averages if it slipped
    // in.
    dazu(verkauf("1", 100000, 500, true), 1);
    dazu(verkauf("2", 150000, 600, false), 1);
    dazu(verkauf("3", 999999, 100, true), 1, 0);
    dazu(anlegen(2, 6, "800"), 2);
    t.Dokumentvariante = 1;
    t.Variantentext = "intern";
    const QString pfad = Kaufpreisauskunft_Land::Erzeuge_RTF_Dokument_UBBL(t, q, false, dir.path() + "/A/UBBL.rtf");
    ASSERT_FALSE(pfad.isEmpty()) << meldungen.texts().join('\n').toStdString();
    EXPECT_EQ(gezeigt, QStringList {pfad});
    const QString rtf = lesen(pfad);
    EXPECT_TRUE(RTF_Klammern_Ausgeglichen(rtf));
    EXPECT_FALSE(rtf.contains('@')) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("Kaufvertr\\'e4ge: 2\\par"));
    EXPECT_FALSE(rtf.contains("\\qc 3/2024\\cell "));
    // the criteria: the NOT operator as "/", the unit only after a text
    EXPECT_TRUE(rtf.contains("Nordheim / S\\u252?dtal"));
    EXPECT_TRUE(rtf.contains("500 m\\u178?"));
    EXPECT_TRUE(rtf.contains("Operatoren"));
    EXPECT_FALSE(rtf.contains("Kriterien\\par"));
    // internal: the house number; the price lines with the month
    EXPECT_TRUE(rtf.contains("\\qc 1/2024\\cell \\qc \\line  7\\cell "));
    EXPECT_TRUE(rtf.contains("\\qc 100.000\\line 200,00\\line 5/24\\cell \\qc 500\\cell "));
    EXPECT_TRUE(rtf.contains("\\qc (1)\\line --\\cell "));
    EXPECT_TRUE(rtf.contains("\\qc keine\\cell "));
    EXPECT_TRUE(rtf.contains("Verwandte"));
    // the averages over both rows
    EXPECT_TRUE(rtf.contains("\\qc 125.000 \\u8364?\\line 225,00 \\u8364?/m\\u178?"));
    // (500 + 600) / 2 = 550. The 225,00 above is likewise the plain mean of 200,00 and 250,00, not
    // total price over total area, which would be about 227,27.
    EXPECT_TRUE(rtf.contains("\\qc 550 m\\u178?"));
}

TEST_F(UBBLTest, ZusammengefassteFreieSelektionUndLeereAuswahl)
{
    dazu(verkauf("1", 100000, 500, false), 1);
    t.Variantentext = "extern";
    const QString pfad = Kaufpreisauskunft_Land::Erzeuge_RTF_Dokument_UBBL(t, q, true, QString());
    // Without a target path the document goes to the temporary folder, its name built from the
    // clerk's code and the variant text, and it is not displayed.
    EXPECT_EQ(pfad, t.Pfad_Temp + "Temp_MUE_fr_Sel_KP-Auskunft_UBBL_extern.rtf");
    EXPECT_TRUE(gezeigt.isEmpty());
    const QString rtf = lesen(pfad);
    // In the combined run the criteria block stays empty although the callback could supply
    // values.
    EXPECT_TRUE(rtf.contains("Kriterien\\par \\par Operatoren"));
    EXPECT_FALSE(rtf.contains("Nordheim / "));
    // external: no house number
    EXPECT_TRUE(rtf.contains("\\qc 1/2024\\cell \\qc \\line \\cell "));

    // no sale of the type ticked: no document, no message
    treffer.first();
    treffer.edit();
    treffer.fieldByName("DRUCKFLAG").setValue(0);
    treffer.post();
    // Cleared so that the check below sees messages from this run alone.
    meldungen.messages.clear();
    EXPECT_TRUE(Kaufpreisauskunft_Land::Erzeuge_RTF_Dokument_UBBL(t, q, false, dir.path() + "/A/Leer.rtf").isEmpty());
    EXPECT_TRUE(meldungen.messages.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.path() + "/A/Leer.rtf"));

    // without the search form only the combined free selection writes
    treffer.first();
    treffer.edit();
    // Ticked again so that the removed criteria callback is the one remaining reason for writing
    // nothing.
    treffer.fieldByName("DRUCKFLAG").setValue(1);
    treffer.post();
    q.Kriterium = nullptr;
    EXPECT_TRUE(Kaufpreisauskunft_Land::Erzeuge_RTF_Dokument_UBBL(t, q, false, dir.path() + "/A/Ohne.rtf").isEmpty());
    EXPECT_FALSE(QFile::exists(dir.path() + "/A/Ohne.rtf"));
}

// The columns take a four-digit registration and every heading on one line
// (a registration "14/2023" and "Fläche" were split within themselves).
TEST_F(UBBLTest, SpaltenFassenKoepfeUndRegistrierungen)
{
    dazu(verkauf("1234", 100000, 500, true), 1);
    for (const int variante : {1, 2}) {
        t.Dokumentvariante = variante;
        t.Variantentext = variante == 1 ? "intern" : "extern";
        const QString pfad = Kaufpreisauskunft_Land::Erzeuge_RTF_Dokument_UBBL(
            t, q, false, dir.path() + QStringLiteral("/A/Spalten%1.rtf").arg(variante));
        ASSERT_FALSE(pfad.isEmpty()) << meldungen.texts().join('\n').toStdString();
        const QString rtf = lesen(pfad);
        Pruefe_Kopfzeile(rtf, 14);
        const QList<int> zeile = Raender_der_Zeile_mit(rtf, "\\qc 1234/2024\\cell ");
        EXPECT_EQ(zeile, Tabellenkopf(rtf).Raender) << "the rows below the heading share its columns";
        // Guards the access to column 0 below.
        ASSERT_FALSE(zeile.isEmpty());
        // The nine characters of the registration, measured in Arial, must fit the inner width of
        // the first column, or the cell would wrap.
        EXPECT_LE(Arialbreite("1234/2024", 16, false), Innenbreite(zeile, 0));
        // the average row's cells end on the columns they stand under
        const QList<int> schnitt = Raender_der_Zeile_mit(rtf, "Durchschnitt");
        // Without this check an average row that was not found would pass, because the loop below
        // would have nothing to compare.
        EXPECT_FALSE(schnitt.isEmpty());
        for (int rand : schnitt)
            EXPECT_TRUE(zeile.contains(rand)) << rand;
    }
}

// The information of a seeded search opens in a real LibreOffice.
TEST_F(UBBLTest, OeffnetSichInLibreOffice)
{
    if (!TUtilsWord_LibreOffice::Installiert())
        GTEST_SKIP() << "LibreOffice Writer ist nicht installiert";
    // Two sales with a special feature and one without, so the opened document contains numbered
    // notes as well as a "keine" cell.
    dazu(verkauf("1", 100000, 500, true), 1);
    dazu(verkauf("2", 150000, 600, true), 1);
    dazu(verkauf("3", 90000, 450, false), 1);
    t.Dokumentvariante = 1;
    t.Variantentext = "intern";
    const QString pfad = Kaufpreisauskunft_Land::Erzeuge_RTF_Dokument_UBBL(t, q, false, dir.path() + "/A/UBBL.rtf");
    ASSERT_FALSE(pfad.isEmpty());
    Pruefe_In_LibreOffice(pfad, dir.path() + "/UBBL.pdf", meldungen);
}

} // namespace

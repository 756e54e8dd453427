// The texts of a contract's itemised rows that the document generators
// write: names, names with values in two columns, special features and
// differing parts.
#include "documents/nachschlagetexte.h"
#include "tests/contract/texttest.h"

using namespace qz;
using namespace qz::test;

using NachschlagetexteTest = TextTest;

TEST_F(NachschlagetexteTest, EinrichtungenMitWertenInZweiSpalten)
{
    const int id = anlegen(2, 5);
    for (const auto &[bez, wert] : {std::pair<const char *, const char *>("Einbauküche", "1234.125"),
                                    {"Sauna mit Ruheraum und Dusche", "500"},
                                    {"Kamin {alt}", "0.5"}})
        exec(QStringLiteral("INSERT INTO BAUTEILEINRICHTUNG (ID, ID_VERTRAGSDATEN, BEZEICHNUNG, ART, WERT) VALUES "
                            "(GEN_ID(G_BAUTEILEINRICHTUNG, 1), %1, '%2', 2, %3)")
                 .arg(id)
                 .arg(QString::fromUtf8(bez))
                 .arg(QString::fromLatin1(wert)));
    ASSERT_TRUE(text->Open_Vertragsdaten(id));
    documents::Nachschlagetexte t(*text);
    // The plain list keeps the braces as they are, while the list with values below escapes them
    // for RTF.
    EXPECT_EQ(t.Lese_WTE_Einrichtungen(2), "Einbauküche, Sauna mit Ruheraum und Dusche, Kamin {alt}");
    EXPECT_EQ(t.Lese_WTE_Einrichtungen(1), "");
    EXPECT_EQ(t.Lese_WTE_Einrichtungen_Wert(2),
              "Einbauk\\u252?che\\line Sauna mit Ruheraum und Dusche\\line Kamin \\{alt\\}#"
              "1.234,12 \\u8364?\\line 500,00 \\u8364?\\line \\line 0,50 \\u8364?#");
    text->Close_Vertragsdaten();
}

TEST_F(NachschlagetexteTest, BesonderheitenUndTeilbereicheNachNummer)
{
    const int id = anlegen(1, 2);
    // Number 2 goes in before number 1, so a list in order of entry would read "Wegerecht,
    // Altlasten" and fail the check below.
    exec(QStringLiteral("INSERT INTO BESONDERHEITEN (ID, ID_VERTRAGSDATEN, NUMMER, BEZ) VALUES "
                        "(GEN_ID(G_BESONDERHEITEN, 1), %1, 2, 'Wegerecht')")
             .arg(id));
    exec(QStringLiteral("INSERT INTO BESONDERHEITEN (ID, ID_VERTRAGSDATEN, NUMMER, BEZ) VALUES "
                        "(GEN_ID(G_BESONDERHEITEN, 1), %1, 1, 'Altlasten')")
             .arg(id));
    exec(QStringLiteral("INSERT INTO ABW_TEILBEREICHE (ID, ID_VERTRAGSDATEN, NUMMER, BEZ, FLAECHE) VALUES "
                        "(GEN_ID(G_ABW_TEILBEREICHE, 1), %1, 1, 'Garten', 120.5)")
             .arg(id));
    ASSERT_TRUE(text->Open_Vertragsdaten(id));
    documents::Nachschlagetexte t(*text);
    EXPECT_EQ(t.Lese_Besonderheiten(), "Altlasten, Wegerecht");
    // Neither row was given a value, and the text with values is then empty instead of repeating
    // the bare names.
    EXPECT_EQ(t.Lese_Besonderheiten_Wert(), "");
    // The area stands in brackets with a decimal comma and no padded zeros: 120.5 becomes 120,5.
    EXPECT_EQ(t.Lese_BesonderheitenVTeilbereiche(), "Garten (120,5m²)");
    text->Close_Vertragsdaten();
}

TEST_F(NachschlagetexteTest, TabellenNachObjektart)
{
    // One kind of contract and the tables expected to be open for it. Market 3 with object 17
    // needs all three optional tables, market 1 with object 2 needs none.
    struct Fall {
        int teilmarkt, objektart;
        bool erbbau, gebaeude, teileigentum;
    };
    // object types 1, 5, 7 and 13
    for (const Fall &f : {Fall {1, 2, false, false, false}, Fall {4, 13, false, true, true},
                          Fall {3, 8, true, false, false}, Fall {3, 17, true, true, true}}) {
        const int id = anlegen(f.teilmarkt, f.objektart);
        ASSERT_TRUE(text->Open_Vertragsdaten(id));
        // The type is read back from the opened contract and goes into the failure messages, which
        // tells the four cases apart.
        const int art = text->IBQuery_Vertragsdaten().fieldByName("ART").asInteger();
        documents::Nachschlagetexte t(*text);
        t.Tabellen_oeffnen();
        // The land table is expected for all four cases; the three tables below depend on the
        // type.
        EXPECT_TRUE(text->Query("IBQuery_UnbebautesBaureifesLand")->isActive()) << art;
        EXPECT_EQ(text->Query("IBQuery_Erbbau")->isActive(), f.erbbau) << art;
        EXPECT_EQ(text->Query("IBQuery_Gebaeude")->isActive(), f.gebaeude) << art;
        EXPECT_EQ(text->Query("IBQuery_Teileigentum")->isActive(), f.teileigentum) << art;
        // The tables are closed before the contract itself, and the next pass opens another
        // contract on the same object, so nothing may stay active from this one.
        t.Tabellen_schliessen();
        EXPECT_FALSE(text->Query("IBQuery_UnbebautesBaureifesLand")->isActive());
        EXPECT_FALSE(text->Query("IBQuery_Teileigentum")->isActive());
        text->Close_Vertragsdaten();
    }
}

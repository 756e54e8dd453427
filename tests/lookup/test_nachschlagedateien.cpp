/*
 * Tests the text files behind the lookup tables, from single ini lines up to groups, sources and
 * individual tables, and beside them the check of typed numbers and the cross interpolation. The
 * tests on Dateien work in a folder: they write a file with schreibe() or let the tested functions
 * make it, then compare exact lines, raw bytes or the list of file names. A source is one file
 * named after its kind and a number, with a [Tabelle] section and one [Gruppe_...] section per
 * group, whose rows are numbered keys from 0 with cells parted by "|". Saved groups are read back
 * both by the editor's reader and by Ermittle_Tabellenwert, so the two must agree on this format.
 */
#include "core/qzexception.h"
#include "lookup/individualtabellen.h"
#include "lookup/kreuzinterpolation.h"
#include "lookup/nachschlagedateien.h"
#include "lookup/nachschlagetabellen.h"
#include "tests/lookup/tabellenordner.h"

namespace {

using Dateien = Tabellenordner;

TEST_F(Dateien, TheIniFileKeepsUnknownLinesAndKeyOrderAndWritesCodePage1252WithCrLf)
{
    schreibe(QStringLiteral("t"),
             {"; Kommentar", "[tabelle]", "UPDATE = 1", "fremd", "Quelle=A", "", "[Gruppe_X]", "Titelzeile=Höhe"});
    qz::IniDatei ini(pfad(QStringLiteral("t")));
    // Section and key are found whatever their case, and the blanks around "=" do not count as
    // part of the value. The line itself keeps them in the saved file.
    EXPECT_EQ(ini.Lese_Text(QStringLiteral("TABELLE"), QStringLiteral("update")), QStringLiteral("1"));
    EXPECT_EQ(ini.Lese_Text(QStringLiteral("gruppe_x"), QStringLiteral("titelzeile")), QStringLiteral("Höhe"));
    // Replaces the line "Quelle=A" where it stands, but with the key spelled as in this call,
    // hence "quelle=B" below.
    ini.Schreibe_Text(QStringLiteral("Tabelle"), QStringLiteral("quelle"), QStringLiteral("B"));
    // A new key goes after the section's last filled line and before the blank line, so the gap to
    // the next section stays.
    ini.Schreibe_Text(QStringLiteral("Tabelle"), QStringLiteral("Tabellenart"), QStringLiteral("Maß"));
    // The euro sign has a place in code page 1252, byte 80 hex; the snowman has none and becomes
    // "?".
    ini.Schreibe_Text(QStringLiteral("Neu"), QStringLiteral("K"), QStringLiteral("€ ☃"));
    ini.Speichern();
    EXPECT_EQ(bytes(QStringLiteral("t")),
              QByteArray("; Kommentar\r\n[tabelle]\r\nUPDATE = 1\r\nfremd\r\nquelle=B\r\nTabellenart=Ma\xdf\r\n\r\n"
                         "[Gruppe_X]\r\nTitelzeile=H\xf6he\r\n[Neu]\r\nK=\x80 ?\r\n"));
}

TEST_F(Dateien, ASavedGroupHasItsKeysInOrderAndKeepsRowsBeyondItsCount)
{
    const QString datei = pfad(QStringLiteral("Mietspiegel_1"));
    TNachschlagegruppe g;
    g.Titelzeile = QStringLiteral("Nettokaltmiete");
    g.Dimensionieren(3, 5);
    g.FixedSpalten = 1;
    g.FixedZeilen = 1;
    const char *const zellen[5][3] = {
        {"", "bis 1950", "ab 1950"}, {"einfach", "5,10", "6"}, {"mittel", "6,2", ""}, {"gut", "7", "8"}, {"", "", ""}};
    // The array is ordered by row and then column, while Setze_Zelle() takes the column first.
    for (int r = 0; r < 5; ++r)
        for (int s = 0; s < 3; ++s)
            g.Setze_Zelle(s, r, QString::fromUtf8(zellen[r][s]));
    g.Erlaeuterungen = QStringList {"Stand 2020", "ohne Möblierung"};
    Gruppe_Speichern(datei, QStringLiteral("Mietspiegel"), QStringLiteral("Stadt"), false, QStringLiteral("Wohnungen"),
                     g);
    // Each row begins with "|" before its first cell, so the empty corner cell gives "||bis
    // 1950|ab 1950" and a row of three empty cells gives "|||". The notes have a "|" after each
    // entry, the last one included.
    EXPECT_EQ(zeilen(QStringLiteral("Mietspiegel_1")),
              (QStringList {"[Tabelle]", "Tabellenart=Mietspiegel", "Quelle=Stadt", "Update=0", "[Gruppe_Wohnungen]",
                            "Titelzeile=Nettokaltmiete", "DimSpalten=3", "DimZeilen=5", "DimFixedSpalten=1",
                            "DimFixedZeilen=1", "0=||bis 1950|ab 1950", "1=|einfach|5,10|6", "2=|mittel|6,2|",
                            "3=|gut|7|8", "4=|||", "Erläuterungen=Stand 2020|ohne Möblierung|"}));
    // The literal is split after \xf6 because the "b" that follows is a hex digit too and would be
    // read as part of the escape.
    EXPECT_TRUE(bytes(QStringLiteral("Mietspiegel_1"))
                    .endsWith("Erl\xe4uterungen=Stand 2020|ohne M\xf6"
                              "blierung|\r\n"));

    // two rows fewer: their keys stay, DimZeilen says 3
    g.Dimensionieren(3, 3);
    Gruppe_Speichern(datei, QStringLiteral("Mietspiegel"), QStringLiteral("Stadt"), false, QStringLiteral("Wohnungen"),
                     g);
    // Saving overwrites the keys it has rows for and removes none, so the rows counted by
    // DimZeilen are the valid ones and a key such as 4 may be a leftover.
    const qz::IniDatei ini(datei);
    EXPECT_EQ(ini.Lese_Text(QStringLiteral("Gruppe_Wohnungen"), QStringLiteral("DimZeilen")), QStringLiteral("3"));
    EXPECT_EQ(ini.Lese_Text(QStringLiteral("Gruppe_Wohnungen"), QStringLiteral("4")), QStringLiteral("|||"));

    // the readers read what the editor wrote
    EXPECT_DOUBLE_EQ(
        Ermittle_Tabellenwert(ordner(), "Mietspiegel", "Stadt", "Wohnungen", 0, "mittel", 0, "bis 1950", false), 6.2);
    // Starts as true, so the false below must have come from "Update=0" in the file.
    bool standard = true;
    const TNachschlagegruppe zurueck = Gruppe_Einlesen(datei, QStringLiteral("Wohnungen"), &standard);
    EXPECT_FALSE(standard);
    EXPECT_EQ(zurueck.Zeilen(), 3);
    EXPECT_EQ(zurueck.Zelle(1, 1), QStringLiteral("5,10"));
    EXPECT_EQ(zurueck.Erlaeuterungen, g.Erlaeuterungen);
}

TEST_F(Dateien, TheEditorReadsRowsFromTheirSecondCharacterWithItsDefaults)
{
    // Row 0 has too few cells, row 1 has none and row 2 has one too many for three columns. The
    // title and the fixed counts are left out on purpose to bring out the defaults.
    schreibe(QStringLiteral("K_1"), {"[Tabelle]", "Update=1", "[Gruppe_G]", "DimSpalten=3", "DimZeilen=3", "0=|1|2",
                                     "1=|", "2=|a|b|c|d", "Erläuterungen=eins|zwei"});
    bool standard = false;
    const TNachschlagegruppe g = Gruppe_Einlesen(pfad(QStringLiteral("K_1")), QStringLiteral("G"), &standard);
    EXPECT_TRUE(standard);
    EXPECT_EQ(g.Titelzeile, QStringLiteral("Titel leer"));
    EXPECT_EQ(g.FixedSpalten, 1);
    EXPECT_EQ(g.FixedZeilen, 1);
    // The leading "|" is dropped before splitting: "|1|2" gives 1 and 2 and the third cell stays
    // empty, while of "|a|b|c|d" the d is cut off.
    const QStringList erwartet[] = {{"1", "2", ""}, {"", "", ""}, {"a", "b", "c"}};
    for (int r = 0; r < 3; ++r)
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(g.Zelle(s, r), erwartet[r][s]) << r << "," << s;
    // Without the closing "|" that the editor writes, the notes still read as the same two
    // entries.
    EXPECT_EQ(g.Erlaeuterungen, (QStringList {"eins", "zwei"}));
    // A group that is not in the file gives an empty grid of ten by ten instead of an error.
    const TNachschlagegruppe fehlt = Gruppe_Einlesen(pfad(QStringLiteral("K_1")), QStringLiteral("X"));
    EXPECT_EQ(fehlt.Spalten(), 10);
    EXPECT_EQ(fehlt.Zeilen(), 10);
}

// A file that declares more cells than the readers take is refused before
// anything is allocated, by the editor and by the value reader alike; within
// the bound it is read.
TEST_F(Dateien, DimensionsBeyondTheBoundAreRefusedWithTheMessage)
{
    struct Fall {
        const char *spalten, *zeilen;
        bool gelesen;
    } const faelle[] = {{"100000", "100000", false}, {"2147483647", "2147483647", false}, {"10000001", "1", false},
                        {"-5", "2147483647", false}, {"1000", "1000", true},
                        {"0", "1000", true}};
    // 100000 by 100000 is ten thousand million cells, more than a 32-bit product can hold. -5 by
    // 2147483647 has a negative product, which a mere comparison with an upper bound would let
    // pass. 1000 by 1000, a million cells, and a table without columns are read.
    for (const Fall &f : faelle) {
        schreibe(QStringLiteral("Gross_1"),
                 {"[Tabelle]", "Tabellenart=Gross", "Quelle=Q", "[Gruppe_G]",
                  QStringLiteral("DimSpalten=%1").arg(QLatin1String(f.spalten)),
                  QStringLiteral("DimZeilen=%1").arg(QLatin1String(f.zeilen)), "0=|a"});
        const QString datei = pfad(QStringLiteral("Gross_1"));
        if (f.gelesen) {
            EXPECT_NO_THROW(Gruppe_Einlesen(datei, QStringLiteral("G"))) << f.spalten << "x" << f.zeilen;
            continue;
        }
        const QString meldung = QStringLiteral("Die Gruppe 'G' der Tabelle '%1' ist zu groß.").arg(datei);
        try {
            Gruppe_Einlesen(datei, QStringLiteral("G"));
            // Reached only if the call did not throw; without it a missing refusal would go
            // unnoticed.
            ADD_FAILURE() << "read " << f.spalten << "x" << f.zeilen;
        } catch (const EIndexErmittlung &e) {
            EXPECT_EQ(e.message(), meldung);
        }
        try {
            Ermittle_Tabellenwert(ordner(), "Gross", "Q", "G", 0, "a", 0, "a", false);
            ADD_FAILURE() << "value read " << f.spalten << "x" << f.zeilen;
        } catch (const EIndexErmittlung &e) {
            EXPECT_EQ(e.message(), meldung);
        }
    }
}

TEST_F(Dateien, ANewSourceTakesTheNextFreeNumberAndCopiesTheLabelStructure)
{
    schreibe(QStringLiteral("Lagefaktoren_1"),
             {"[Tabelle]", "Tabellenart=Lagefaktoren", "Quelle=Vorlage", "Update=1", "", "[Gruppe_Stadt]",
              "Titelzeile=Faktoren", "DimSpalten=3", "DimZeilen=4", "DimFixedSpalten=1", "DimFixedZeilen=2",
              "0=||Wohnen|Gewerbe", "1=||alt|neu", "2=|Zentrum|1,2|1,3", "3=|Rand|0,9|", "4=|übrig|9|9",
              "Erläuterungen=Quelle: Amt|", "fremd"});
    // Leaves a gap at number 2, which the first new source fills; the next one then has to take 4.
    schreibe(QStringLiteral("Lagefaktoren_3"), {"[Tabelle]", "Quelle=Drei"});
    // With one fixed column and two fixed rows, rows 0 and 1 are copied whole and
    // "2=|Zentrum|1,2|1,3" becomes "2=|Zentrum||". Key 4 lies beyond DimZeilen=4, which covers
    // keys 0 to 3, and is left out like the line "fremd". Update goes from 1 to 0, so the copy is
    // no standard table.
    const QString neu = Neue_Quelle_Anlegen(ordner(), QStringLiteral("Lagefaktoren"), QStringLiteral("Kopie"),
                                            pfad(QStringLiteral("Lagefaktoren_1")));
    EXPECT_EQ(neu, pfad(QStringLiteral("Lagefaktoren_2")));
    EXPECT_EQ(
        zeilen(QStringLiteral("Lagefaktoren_2")),
        (QStringList {"[Tabelle]", "Tabellenart=Lagefaktoren", "Quelle=Kopie", "Update=0", "", "[Gruppe_Stadt]",
                      "Titelzeile=Faktoren", "DimSpalten=3", "DimZeilen=4", "DimFixedSpalten=1", "DimFixedZeilen=2",
                      "0=||Wohnen|Gewerbe", "1=||alt|neu", "2=|Zentrum||", "3=|Rand||", "Erläuterungen=Quelle: Amt|"}));
    EXPECT_FALSE(Ist_Standardtabelle(neu));
    // Without a file to copy from, only the [Tabelle] section is written.
    EXPECT_EQ(Neue_Quelle_Anlegen(ordner(), QStringLiteral("Lagefaktoren"), QStringLiteral("Leer")),
              pfad(QStringLiteral("Lagefaktoren_4")));
    EXPECT_EQ(zeilen(QStringLiteral("Lagefaktoren_4")),
              (QStringList {"[Tabelle]", "Tabellenart=Lagefaktoren", "Quelle=Leer", "Update=0"}));

    // the first source of a fresh installation makes the folder
    const QString frisch = ordner() + QStringLiteral("Nachschlagetabellen/");
    EXPECT_EQ(Neue_Quelle_Anlegen(frisch, QStringLiteral("Lagefaktoren"), QStringLiteral("Erste")),
              frisch + QStringLiteral("Lagefaktoren_1"));
    EXPECT_EQ(qz::IniDatei::Lese_Zeilen(frisch + QStringLiteral("Lagefaktoren_1")),
              (QStringList {"[Tabelle]", "Tabellenart=Lagefaktoren", "Quelle=Erste", "Update=0"}));

    // a group's structure for a new group: labels kept, data emptied
    const TNachschlagegruppe s = Gruppenstruktur(pfad(QStringLiteral("Lagefaktoren_1")), QStringLiteral("Stadt"));
    EXPECT_EQ(s.Zelle(1, 1), QStringLiteral("alt"));
    EXPECT_EQ(s.Zelle(0, 3), QStringLiteral("Rand"));
    // Column 1, row 2 held "1,2" and is the first cell outside the fixed rows and column.
    EXPECT_EQ(s.Zelle(1, 2), QString());
    // Unlike the copy of a whole source, the structure for a new group comes without the notes.
    EXPECT_TRUE(s.Erlaeuterungen.isEmpty());
}

TEST_F(Dateien, DeletingTheLastGroupDeletesTheSourceAndRenamingKeepsTheFile)
{
    schreibe(QStringLiteral("Sonstige_1"), {"[Tabelle]", "Quelle=A", "[Gruppe_X]", "DimZeilen=1", "[Gruppe_Y]"});
    // Only the Quelle entry changes; the file keeps its number, so its path stays valid for the
    // calls below.
    Quelle_Umbenennen(pfad(QStringLiteral("Sonstige_1")), QStringLiteral("B"));
    EXPECT_EQ(Quelle_der_Datei(pfad(QStringLiteral("Sonstige_1"))), QStringLiteral("B"));
    // The result is the number of groups left. At 0 the file itself is gone, and its path must not
    // be used any more.
    EXPECT_EQ(Gruppe_Loeschen(pfad(QStringLiteral("Sonstige_1")), QStringLiteral("X")), 1);
    EXPECT_EQ(zeilen(QStringLiteral("Sonstige_1")), (QStringList {"[Tabelle]", "Quelle=B", "[Gruppe_Y]"}));
    EXPECT_EQ(Gruppe_Loeschen(pfad(QStringLiteral("Sonstige_1")), QStringLiteral("Y")), 0);
    EXPECT_FALSE(QFile::exists(pfad(QStringLiteral("Sonstige_1"))));
}

TEST_F(Dateien, TheMarkerIsWrittenOnlyWithKindSourceAndGroup)
{
    Schreibe_Merker(ordner(), QStringLiteral("Sonstige"), QStringLiteral("A"), QString());
    // An empty group is enough to keep the marker file from being made at all.
    EXPECT_TRUE(dateien().isEmpty());
    Schreibe_Merker(ordner(), QStringLiteral("Sonstige"), QStringLiteral("A"), QStringLiteral("G"));
    EXPECT_EQ(zeilen(QStringLiteral("Merker_Sonstige")), (QStringList {"[Zuletzt_geöffnet]", "Quelle=A", "Gruppe=G"}));
    QString q, g;
    Lese_Merker(ordner(), QStringLiteral("Sonstige"), q, g);
    EXPECT_EQ(q + g, QStringLiteral("AG"));
}

TEST(Zahlenpruefung, TypedCellsAreCheckedAsGermanNumbers)
{
    // A single point is taken as the decimal sign, so "12.5" becomes "12,5", but point and comma
    // together are refused. Text after the number is cut off, as in "12a". Eight digits pass and
    // nine do not, and a sign is accepted only as a leading minus.
    struct Fall {
        const char *eingabe;
        const char *geprueft; // null: invalid
    } const faelle[] = {
        {"12.5", "12,5"},       {"0,50", "0,50"}, {"1.234,5", nullptr},     {"-3", "-3"},       {"+3", nullptr},
        {"123456789", nullptr}, {"12a", "12"},    {"99999999", "99999999"}, {"", nullptr},      {"abc", nullptr},
        {"-", nullptr},         {",", nullptr},   {"3-", nullptr},          {"1,005", "1,005"}, {"7 €", "7"},
    };
    for (const Fall &f : faelle) {
        // Starts with a text so that the check below sees invalid input clear it instead of
        // leaving it untouched.
        QString geprueft = QStringLiteral("alt");
        bool fehler = false;
        const bool gueltig = Zelleninhalt_Formatieren(QString::fromUtf8(f.eingabe), geprueft, fehler);
        EXPECT_EQ(gueltig, f.geprueft != nullptr) << f.eingabe;
        EXPECT_EQ(fehler, !gueltig) << f.eingabe;
        EXPECT_EQ(geprueft, f.geprueft ? QString::fromUtf8(f.geprueft) : QString()) << f.eingabe;
    }
}

TEST(Kreuzinterpolation, RundeStellenRoundsUpFromAlmostAHalfAndNegativesTowardsZero)
{
    struct Fall {
        qint8 n;
        double x, erwartet;
    } const faelle[] = {{1, 2.45, 2.5},   {1, -2.45, -2.4}, {0, 2.4999995, 3}, {0, 2.4999, 2},
                        {2, 1.005, 1.01}, {-1, 2.45, 2.5},  {3, 0.1234, 0.123}};
    // 1.005 is stored slightly below the half and still gives 1.01; likewise 2.4999995 counts as a
    // half and gives 3, but 2.4999 gives 2. A negative half goes towards zero, -2.45 to -2.4, and
    // a count of -1 rounds 2.45 just as 1 does.
    for (const Fall &f : faelle)
        EXPECT_DOUBLE_EQ(Runde_Stellen(f.n, f.x), f.erwartet) << int(f.n) << " " << f.x;
}

TEST(Kreuzinterpolation, ResultsFollowTheirInputsAndADivisionByZeroKeepsThem)
{
    TKreuzinterpolation k;
    k.S1 = "10";
    k.S2 = "20";
    k.Si = "15";
    k.T11 = "1";
    k.T12 = "3";
    k.Berechnen();
    // Si lies halfway between S1 and S2, so T1i is 1 + (3 - 1) * 0.5 = 2, shown with two decimals
    // as Nachkommastellen was not set.
    EXPECT_EQ(k.T1i, QStringLiteral("2,00"));
    // The other results need Z1, Z2, Zi or the second row of T values and stay empty until those
    // are given.
    EXPECT_EQ(k.T2i + k.Ti1 + k.Ti2 + k.Tii, QString());

    k.Z1 = "100";
    k.Z2 = "200";
    k.Zi = "125";
    k.T21 = "2001";
    k.T22 = "3001";
    k.Nachkommastellen = 1;
    k.Berechnen();
    EXPECT_EQ(k.T1i, QStringLiteral("2,0"));
    // Zi lies a quarter of the way from Z1 to Z2: Ti1 is 1 + 2000 * 0.25 = 501 and Ti2 is 3 + 2998
    // * 0.25 = 752.5. T2i is halfway from 2001 to 3001.
    EXPECT_EQ(k.T2i, QStringLiteral("2.501,0"));
    EXPECT_EQ(k.Ti1, QStringLiteral("501,0"));
    EXPECT_EQ(k.Ti2, QStringLiteral("752,5"));
    // from the shown T1i and T2i, thousands points included
    EXPECT_EQ(k.Tii, QStringLiteral("626,8"));

    // S1 = S2: nothing changes
    const TKreuzinterpolation vorher = k;
    // S2 - S1 is now 0, so T1i and T2i cannot be worked out anew, and the earlier results stay on
    // show.
    k.S2 = "10";
    k.Berechnen();
    EXPECT_EQ(k.T1i + k.T2i + k.Ti1 + k.Ti2 + k.Tii, vorher.T1i + vorher.T2i + vorher.Ti1 + vorher.Ti2 + vorher.Tii);
    k.Leeren();
    EXPECT_EQ(k.S1 + k.T11 + k.Tii, QString());
    // Clearing empties the texts but keeps the chosen number of decimals.
    EXPECT_EQ(k.Nachkommastellen, 1);
}

TEST_F(Dateien, IndividualTablesAreNamedListedAndDeletedExactly)
{
    // Blanks at both ends go and the slash, which would part folders in a path, becomes a dash.
    EXPECT_EQ(Individualtabellenname(QStringLiteral("  Lage/Zustand ")), QStringLiteral("Lage-Zustand"));
    for (const char *name : {"..", "a..b", "x\\y", "", "  "})
        EXPECT_FALSE(Individualtabellenname_Zulaessig(QString::fromLatin1(name))) << name;
    EXPECT_TRUE(Individualtabellenname_Zulaessig(QStringLiteral("Lage-Zustand")));

    schreibe(QStringLiteral("Bodenwerte_1"), {"[Tabelle]", "Tabellenart=Bodenwerte"});
    schreibe(QStringLiteral("Bodenwerte_2"), {"[Tabelle]", "Tabellenart=Bodenwerte"});
    schreibe(QStringLiteral("Mieten_1"), {"[Tabelle]", "Tabellenart=Mieten"});
    schreibe(QStringLiteral("Lage-Zustand_1"), {"[Tabelle]", "Tabellenart=Lage-Zustand"});
    schreibe(QStringLiteral("Lage-Zustand_2"), {"[Tabelle]", "Tabellenart=Lage-Zustand"});
    schreibe(QStringLiteral("Merker_Lage-Zustand"), {"[Zuletzt_geöffnet]"});
    // files of other tables whose names begin alike
    schreibe(QStringLiteral("Lage-Zustand_alt_1"), {"[Tabelle]", "Tabellenart=Lage-Zustand_alt"});
    schreibe(QStringLiteral("Merker_Lage-Zustand_alt"), {"[Zuletzt_geöffnet]"});
    // Each table is listed once however many sources it has, and marker files do not count as
    // tables.
    EXPECT_EQ(Lese_Individualtabellen(ordner()),
              (QStringList {"Bodenwerte", "Lage-Zustand", "Lage-Zustand_alt", "Mieten"}));
    EXPECT_TRUE(Individualtabelle_Existiert(ordner(), Individualtabellenname(QStringLiteral("Lage/Zustand"))));
    // The whole name has to match; "Lage" is only the beginning of one.
    EXPECT_FALSE(Individualtabelle_Existiert(ordner(), QStringLiteral("Lage")));

    // Takes the name as typed and turns it into the file name itself. The marker goes with the
    // sources, while the files of "Lage-Zustand_alt" stay although they begin alike.
    EXPECT_EQ(Individualtabelle_Loeschen(ordner(), QStringLiteral("Lage/Zustand")),
              (QStringList {"Lage-Zustand_1", "Lage-Zustand_2", "Merker_Lage-Zustand"}));
    EXPECT_EQ(dateien(), (QStringList {"Bodenwerte_1", "Bodenwerte_2", "Lage-Zustand_alt_1", "Merker_Lage-Zustand_alt",
                                       "Mieten_1"}));
    EXPECT_THROW(Individualtabelle_Loeschen(ordner(), QStringLiteral("..")), qz::Exception);
    // The folder holds files named Bodenwerte, so the refusal must come from the name and leave
    // all five files in place.
    EXPECT_THROW(Individualtabelle_Loeschen(ordner(), QStringLiteral("..\\Bodenwerte")), qz::Exception);
    EXPECT_EQ(dateien().size(), 5);
}

} // namespace

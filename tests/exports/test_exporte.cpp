// The comparison-price file of the valuation product: its lines in both
// layouts, the choices, the lists, the measures of use, the quoting a CSV
// reader reads back, the contracts left out and a failed write; and the
// lookup lists written to workbooks and read back.
#include "core/dienste.h"
#include "core/qzexception.h"
#include "exports/ttabellenexport.h"
#include "exports/ttalvoexport.h"
#include "lookup/arbeitsmappe.h"
#include "lookup/tdm_text.h"
#include "platform/data/query.h"
#include "tests/support/vertragsdatenbank.h"

#include <QFile>
#include <QTemporaryDir>

using namespace qz::test;

namespace {

// The fields of a CSV line whose values may stand between double quotes
// (a quote inside doubled), each ended by ";".
QStringList Felder(const QString &zeile)
{
    // One pass with a single state, zitiert: inside quotes a semicolon is text, outside it ends
    // the field. The line "a ""b""; c";8; gives the two fields a "b"; c and 8.
    QStringList f;
    QString feld;
    bool zitiert = false;
    for (int i = 0; i < zeile.size(); ++i) {
        const QChar c = zeile.at(i);
        if (zitiert) {
            // The pair has to be tested before the single quote, otherwise the first half of a
            // doubled quote would end the quoted part. The extra step of i skips the second half.
            if (c == QLatin1Char('"') && i + 1 < zeile.size() && zeile.at(i + 1) == QLatin1Char('"')) {
                feld += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                zitiert = false;
            } else {
                feld += c;
            }
        } else if (c == QLatin1Char('"')) {
            zitiert = true;
        } else if (c == QLatin1Char(';')) {
            f << feld;
            feld.clear();
        } else {
            feld += c;
        }
    }
    // Text after the last semicolon is not returned, so a line without its closing semicolon comes
    // out one field short.
    return f;
}

// Fixture with three contracts that differ in kind and completeness, plus an output list that also
// names a contract that does not exist.
class Exporte : public VertragsDatenbankTest
{
protected:
    void SetUp() override
    {
        // The ID 901 is used in three lookup tables at once, each with another text. A column that
        // resolved its ID in the wrong table would therefore show the wrong word in the fields 17,
        // 20 and 21.
        exec(QStringList {
            QStringLiteral("INSERT INTO N_ERSCHL_BEITRAG (ID, BEZ) VALUES (901, 'erschließungsbeitragsfrei')"),
            QStringLiteral("INSERT INTO N_TEILMARKT (ID, BEZ) VALUES (901, 'Erstverkauf')"),
            QStringLiteral("INSERT INTO N_VERMIETUNGSSITUATION (ID, BEZ) VALUES (901, 'vermietet')"),
            // a condominium: a street with a double quote and a semicolon,
            // two rental units, the second without a use
            QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR, VIEW_OBJEKTART, GR_POSTLEITZAHL, "
                           "GR_ORTSNAME, GR_STRASSE, GR_HAUSNUMMER, KAUFPREIS, VERTRAGSDATUM) VALUES (1, 7, 2024, 13, "
                           "34567, 'Weilingen', 'Weg \"Am Bach\"; Nord', '3a', 150000.5, '2024-02-29')"),
            QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, ERSCHL_BEITRAG, KAUFPREIS_BEREINIGT) VALUES "
                           "(1, 901, 140000)"),
            QStringLiteral(
                "INSERT INTO TEILEIGENTUM (ID_VERTRAGSDATEN, WOHNLAGE, RAUMANZAHL, STANDARD, "
                "VERMIETUNGSSITUATION, TEILMARKT, BODENWERTANTEIL, ANZAHL_WTE) VALUES (1, 'gut', 3, 'mittel', "
                "901, 901, 0.25, 8)"),
            QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, FLAECHE_MEH_P, GND, RND, "
                           "BAUJAHR) VALUES (1, 1, 1, 70.5, 80, 45, 1995)"),
            QStringLiteral("INSERT INTO MIETEINHEITEN (ID, ID_GEBAEUDE, ID_VERTRAGSDATEN, NUTZUNG, ETAGE, "
                           "NUTZUNG_PRIVAT) VALUES (1, 1, 1, 'Wohnen', 'EG', 1)"),
            QStringLiteral("INSERT INTO MIETEINHEITEN (ID, ID_GEBAEUDE, ID_VERTRAGSDATEN, ETAGE, NUTZUNG_PRIVAT) "
                           "VALUES (2, 1, 1, '1. OG', 1)"),
            // a building plot with two measures of use and two parcels
            QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR, VIEW_OBJEKTART, KAUFPREIS, "
                           "GR_GESAMTFLAECHE, VERTRAGSDATUM) VALUES (2, 8, 2024, 3, 90000, 600, '2024-05-02')"),
            QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, MASS_1, MASS_TATS_1, MASS_2, MASS_TATS_2, "
                           "BAUW_VOLLGESCHOSSE, GRUNDSTUECKSFLAECHE_BEREINIGT, KAUFPREIS_BEREINIGT) VALUES (2, 2, 0.4, "
                           "1, 1.2, 2, 550, 85000)"),
            QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (1, 2)"),
            QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, NUTZUNG, BODENSCHAETZUNG) VALUES (1, 1, "
                           "'Bauland', 'L3')"),
            QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH) VALUES (2, 1)"),
            // a third contract that is not chosen for output
            QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR, VIEW_OBJEKTART) VALUES (3, 9, 2024, 13)"),
        });
        dm = arbeitsplatz();
        text = std::make_unique<TDM_Text>(dm.get());
        // The list gives four rows in the order 1, 2, 3, 999. RDB$DATABASE holds exactly one row,
        // so the second SELECT adds one made-up entry, 99/2023, that is flagged for output but has
        // no contract behind it.
        ausgabe = dm->Dienste().Datenbank.Create_IBQuery();
        // the output list: contract 3 not chosen, 999 gone meanwhile
        ausgabe->sql() << QStringLiteral(
            "SELECT ID, CASE WHEN ID = 3 THEN 0 ELSE 1 END AS DRUCKFLAG, REG_NR, REG_JAHR FROM VERTRAGSDATEN UNION ALL "
            "SELECT 999, 1, 99, 2023 FROM RDB$DATABASE ORDER BY 1");
        ausgabe->open();
    }
    // Reads an export back as lines without their line ends. The checks are EXPECT because ASSERT
    // cannot be used in a function that returns a value. If the file cannot be opened the result
    // is an empty list, and the callers stop at their own size check.
    QStringList Zeilen(const QString &datei)
    {
        QFile f(datei);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray roh = f.readAll();
        // The final line end is required: it makes the last piece of the split empty, and
        // removeLast() below drops that piece. Without it a real line would be lost.
        EXPECT_TRUE(roh.endsWith("\r\n"));
        QString t;
        // Decodes byte by byte: 0x80 becomes the euro sign and any other byte the character of the
        // same number, so 0xFC becomes ü. The other characters that Windows-1252 has between 0x82
        // and 0x9F are not mapped.
        for (char c : roh)
            t += QChar(static_cast<unsigned char>(c) == 0x80 ? QChar(0x20AC) : QChar(static_cast<unsigned char>(c)));
        QStringList z = t.split(QStringLiteral("\r\n"));
        z.removeLast();
        return z;
    }
    // dm comes first because text and ausgabe are made from it and have to be destroyed before it.
    std::unique_ptr<TDM_Datenbanken> dm;
    std::unique_ptr<TDM_Text> text;
    std::unique_ptr<qz::data::Query> ausgabe;
    QTemporaryDir ordner;
};

TEST_F(Exporte, WohnungseigentumNachDenWahlen)
{
    // The 4 selects the layout whose lines start with WTE; the -1 in the next test gives UBW.
    TTalvoExport x(*text, dm->Dienste().Datenbank, 4);
    // A fixed day makes the date column predictable: 03.06.2024 in the line below.
    x.Heute = QDate(2024, 6, 3);
    int schritte = 0;
    x.Fortschritt_Schritt = [&] { ++schritte; };
    const QString datei = ordner.filePath(QStringLiteral("wte.csv"));
    const TTalvoExport::Ergebnis e = x.Exportieren(*ausgabe, datei);
    EXPECT_EQ(schritte, 4); // the bar counts every row
    // Contract 3 has the flag 0 and is passed over without a report. Row 999 is flagged but not
    // found, so it is listed in Ausgelassen, with the quotes as part of the text.
    EXPECT_EQ(e.Geschrieben, 2);
    EXPECT_EQ(e.Ausgelassen, QStringList {"\"99/2023\""});
    const QStringList z = Zeilen(datei);
    ASSERT_EQ(z.size(), 3); // header, contracts 1 and 2
    EXPECT_TRUE(z[0].startsWith("ExportArt;AuswahlKaufpreis;AusgabeGaragenStellplatzwerte;Postleitzahl;"));
    EXPECT_TRUE(z[0].contains(";KaufpreisVertrag;"));
    for (const QString &l : z)
        EXPECT_TRUE(l.endsWith(';')) << l.toStdString();
    const QStringList f = Felder(z[1]);
    // An ASSERT, since the checks below index up to field 30.
    ASSERT_EQ(f.size(), 31) << z[1].toStdString();
    EXPECT_TRUE(z[1].startsWith("WTE;\"Kaufpreis (gem. Vertrag)\";\"nein\";\"34567\";\"03.06.2024\";"));
    EXPECT_EQ(f[6], "Weg \"Am Bach\"; Nord"); // read back whole
    EXPECT_EQ(f[8], "150000,5");
    EXPECT_EQ(f[9], "29.02.2024");
    EXPECT_EQ(f[11], "70,5");
    // Lists in a cell have one place per rental unit. The second unit has no use and keeps a
    // blank, so that its place still matches "1. OG" in the next field.
    EXPECT_EQ(f[14], "|Wohnen| |");
    EXPECT_EQ(f[15], "|EG|1. OG|");
    EXPECT_EQ(f[17], "erschließungsbeitragsfrei");
    EXPECT_EQ(f[20], "vermietet");
    EXPECT_EQ(f[21], "Erstverkauf");
    EXPECT_EQ(f[22], "0,25");
    // no parking: "Art" an empty column; with "nein" "Wert" an empty pair of quotes
    EXPECT_TRUE(z[1].contains(";\"0,25\";;\"\";\"Baujahr\";\"1995\";\"Anz. Eigentume im Gebäude\";8;"))
        << z[1].toStdString();
    EXPECT_TRUE(f[30].endsWith("ein entsprechender Eintrag vorhanden."));

    // with "ja" the empty parking list stays an empty column, and the adjusted price
    x.Stellplatzwerte = true;
    x.Bereinigt = true;
    x.Exportieren(*ausgabe, datei);
    const QStringList j = Zeilen(datei);
    EXPECT_TRUE(j[0].contains(";KaufpreisBereinigt;"));
    EXPECT_TRUE(j[1].contains(";\"0,25\";;;\"Baujahr\";"));
    // The price now comes from KAUFPREIS_BEREINIGT, 140000, where the first run wrote the
    // contract's 150000,5.
    EXPECT_EQ(Felder(j[1])[8], "140000");
    EXPECT_TRUE(Felder(j[1])[30].endsWith("Schätzung der Geschäftsstelle sein."));
}

TEST_F(Exporte, BodenwertMitMassenUndFlurstuecken)
{
    TTalvoExport x(*text, dm->Dienste().Datenbank, -1);
    x.Bereinigt = true;
    const QString datei = ordner.filePath(QStringLiteral("ubw.csv"));
    x.Exportieren(*ausgabe, datei);
    const QStringList z = Zeilen(datei);
    ASSERT_EQ(z.size(), 3);
    EXPECT_TRUE(z[0].contains(";GesamtteilflaecheBereinigt;"));
    const QStringList f = Felder(z[2]);
    ASSERT_EQ(f.size(), 31);
    EXPECT_EQ(f[0], "UBW");
    EXPECT_EQ(f[10], "werdendes Bauland");
    EXPECT_EQ(f[13], "2");
    // Searched in the raw line because Felder removes the quotes. The area is the adjusted 550 and
    // not the contract's 600.
    EXPECT_TRUE(z[2].contains(";2;\"550\";")) << z[2].toStdString(); // Vollgeschosse unquoted
    // The values follow the kind and not the slot: slot 1 holds kind 2 with 0.4 and slot 2 holds
    // kind 1 with 1.2, so they come out in the opposite order. No slot holds the kind of the third
    // column, which stays empty.
    EXPECT_EQ(f[19], "1,2"); // GFZ: the slot of kind 1
    EXPECT_EQ(f[20], "0,4"); // GRZ
    EXPECT_EQ(f[21], ""); // BMZ
    EXPECT_EQ(f[23], "|Bauland| |");
    EXPECT_EQ(f[24], "| | |"); // one blank per parcel
    EXPECT_EQ(f[25], "|L3| |");
    EXPECT_TRUE(f[30].startsWith("Der Vergleichskaufpreis ist der bereinigte Kaufpreis."));
}

TEST_F(Exporte, MisslungenesSchreibenLaesstDieAlteDatei)
{
    TTalvoExport x(*text, dm->Dienste().Datenbank, 4);
    // The folder "fehlt" does not exist in the fresh directory, so the file cannot be created.
    // That has to surface as an exception and not as an Ergebnis with nothing written.
    EXPECT_THROW(x.Exportieren(*ausgabe, ordner.filePath(QStringLiteral("fehlt/wte.csv"))), qz::Exception);
}

TEST_F(Exporte, NachschlagelistenAlsArbeitsmappen)
{
    // Both tables are emptied first, so that the row counts below depend on the inserted rows
    // alone.
    exec(QStringList {
        QStringLiteral("DELETE FROM N_ORT_STRASSE"),
        QStringLiteral("INSERT INTO N_ORT_STRASSE (ID, ORTNAME, BEZ) VALUES (1, 'Weilingen', 'Zollweg')"),
        QStringLiteral("INSERT INTO N_ORT_STRASSE (ID, ORTNAME, BEZ) VALUES (2, 'Altdorf', 'Ringstraße')"),
        QStringLiteral("INSERT INTO N_ORT_STRASSE (ID, ORTNAME, BEZ) VALUES (3, 'Weilingen', 'Am Markt')"),
        QStringLiteral("DELETE FROM N_RWHWFLAECHE"),
        QStringLiteral("INSERT INTO N_RWHWFLAECHE (ID, GEMARKUNG, FLUR, FLURSTUECK_1, FLURSTUECK_2, FLAECHE, RW, HW) "
                       "VALUES (1, 'Altdorf', 3, '12', '1', 512.5, NULL, 5712345.1)"),
    });
    TTabellenexport x(dm->Dienste().Datenbank);
    const QString strassen = ordner.filePath(QStringLiteral("strassen.xlsx"));
    // The number is the count of columns to export, as the loop over Listen() below shows by
    // passing spalten.size().
    ASSERT_TRUE(x.Exportieren(QStringLiteral("N_ORT_STRASSE"), 2, strassen));
    EXPECT_EQ(qz::lookup::Arbeitsmappe_Blaetter(strassen), QStringList {"Strassenverzeichnis"});
    const QList<QVariantList> s = qz::lookup::Arbeitsmappe_Blatt(strassen, QStringLiteral("Strassenverzeichnis"));
    // One heading row and three streets, sorted by place and then by street: the IDs 1, 2, 3 come
    // back in the order 2, 3, 1.
    ASSERT_EQ(s.size(), 4);
    EXPECT_EQ(s[0], (QVariantList {"Ort/Gemeinde(teil)", "Straße"}));
    EXPECT_EQ(s[1], (QVariantList {"Altdorf", "Ringstraße"}));
    EXPECT_EQ(s[2], (QVariantList {"Weilingen", "Am Markt"}));
    EXPECT_EQ(s[3], (QVariantList {"Weilingen", "Zollweg"}));

    const QString flaechen = ordner.filePath(QStringLiteral("flaechen.xlsx"));
    ASSERT_TRUE(x.Exportieren(QStringLiteral("N_RWHWFLAECHE"), 7, flaechen));
    const QList<QVariantList> r = qz::lookup::Arbeitsmappe_Blatt(flaechen, QStringLiteral("Liste1"));
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].size(), 7);
    EXPECT_EQ(r[1][0].toString(), "Altdorf");
    EXPECT_EQ(r[1][1].toInt(), 3);
    // The sheet puts RW and HW before the area, unlike the INSERT. If the NULL were dropped,
    // 5712345.1 would move from place 5 to place 4 and the area from 6 to 5.
    EXPECT_FALSE(r[1][4].isValid()); // the NULL RW stays empty in its place
    EXPECT_DOUBLE_EQ(r[1][5].toDouble(), 5712345.1);
    EXPECT_DOUBLE_EQ(r[1][6].toDouble(), 512.5);

    // every list reads back with its headings on its sheet
    for (const TTabellenexport::Liste &l : TTabellenexport::Listen()) {
        // The files are named after their tables, so none of them meets strassen.xlsx or
        // flaechen.xlsx and no question about overwriting comes up.
        const QString datei = ordner.filePath(QString::fromLatin1(l.tabelle) + QStringLiteral(".xlsx"));
        ASSERT_TRUE(x.Exportieren(QString::fromLatin1(l.tabelle), int(l.spalten.size()), datei)) << l.tabelle;
        const QList<QVariantList> k = qz::lookup::Arbeitsmappe_Blatt(datei, QString::fromLatin1(l.blatt));
        ASSERT_FALSE(k.isEmpty()) << l.tabelle;
        EXPECT_EQ(k[0].first().toString(), l.spalten.first().kopf) << l.tabelle;
    }
    // an existing file is asked for: No keeps it
    dialogs.answers << qz::ModalResult::No;
    // Refusing gives false. The sheet name proves that the file was kept, since an overwrite would
    // have left "Strassenverzeichnis" in it.
    EXPECT_FALSE(x.Exportieren(QStringLiteral("N_ORT_STRASSE"), 2, flaechen));
    EXPECT_EQ(qz::lookup::Arbeitsmappe_Blaetter(flaechen), QStringList {"Liste1"});
    // A table that is not one of the lookup lists is an error and throws; it is not reported by
    // false as the refusal above is.
    EXPECT_THROW(x.Exportieren(QStringLiteral("VERTRAGSDATEN"), 2, strassen), qz::Exception);
}

} // namespace

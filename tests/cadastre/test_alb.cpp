// The ALB source over ODBC (an SQLite file through the SQLite ODBC driver):
// the stored statements and their settings, the connection test, the
// land-register and the parcel search with their lookups into the open
// contract.

#include "cadastre/talb_flurstueckssuche.h"
#include "cadastre/talb_grundbuchsuche.h"
#include "cadastre/talbuebernahme.h"
#include "cadastre/tdm_alb_odbc.h"
#include "cadastre/ui/anbindung.h"
#include "cadastre/ui/tform_alb_grundbuch.h"
#include "cadastre/ui/tform_alb_odbc_einstellungen.h"
#include "cadastre/ui/tform_alb_suche.h"
#include "contract/ui/tform_erfunb.h"
#include "core/dienste.h"
#include "core/einstellungswerte.h"
#include "core/mainf_anbindung.h"
#include "platform/data/field.h"
#include "platform/data/memorydataset.h"
#include "platform/data/query.h"
#include "platform/odbc/odbcverbindung.h"
#include "platform/registry/registry.h"
#include "tests/support/printers.h"
#include "tests/support/vertragsdatenbank.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qz::test;

namespace {

// Runs the land-register and parcel import from a small source file into an open contract. SetUp
// fills the source over ODBC, puts connection text, password and statements into the settings,
// opens the contract and builds the TDM_ALB_ODBC through which the searches work. A search
// previews or imports rows into a TALBUebernahme, which gathers log and flags, and flurstuecke
// reads back what reached the contract. The aliases f_ and parameters p_ tie the configured
// statements to the code. The module is built on the settings and the contract service, so it is
// released before the contract closes.
class ALB : public VertragsDatenbankTest
{
protected:
    void SetUp() override
    {
        datei = quelle.filePath(QStringLiteral("alb.db"));
        qz::odbc::Verbindung v;
        v.Verbinden(QStringLiteral("DRIVER=SQLite3;Database=") + qz::odbc::Verbindungswert(datei));
        // Sheet 17 has key 1 and parcels 10 and 11, sheet 18 has key 2 and parcel 12. Parcel
        // number 46 occurs under both sheets, so a lookup that ignored gbkey would show up in the
        // parcel lists.
        for (const char *sql :
             {"CREATE TABLE gb (key INTEGER, bezirk TEXT, band TEXT, blatt TEXT, nr TEXT)",
              "CREATE TABLE fs (key INTEGER, gbkey INTEGER, gemarkung TEXT, gemschl TEXT, flur TEXT, nr TEXT, "
              "flaeche REAL, lage TEXT)",
              "INSERT INTO gb VALUES (1, 'Großdorf', 'II', '17', '4')",
              "INSERT INTO gb VALUES (2, 'Großdorf', 'II', '18', '1')",
              "INSERT INTO fs VALUES (10, 1, 'Nordfeld', '051234', '7', '45/2', 500.5, 'Hauptstraße 5')",
              "INSERT INTO fs VALUES (11, 1, 'Nordfeld', '051234', '7', '46', 250, 'Hauptstraße 7')",
              "INSERT INTO fs VALUES (12, 2, 'Nordfeld', '051234', '7', '46', 250, 'Hauptstraße 7')"})
            v.Abfrage(QString::fromUtf8(sql));
        // The two places between @ signs are filled with user and password when the connection
        // text is built, so the stored string holds neither.
        window.settings.ALB_ConnectionString = QStringLiteral("DRIVER=SQLite3;Database=")
                                               + qz::odbc::Verbindungswert(datei)
                                               + QStringLiteral(";UID=@Benutzer@;PWD=@Passwort@");
        window.settings.ALB_Benutzer = QStringLiteral("alb");
        // A semicolon separates the entries of a connection string, so this password has to go in
        // as one quoted value.
        TDM_ALB_ODBC::Schreibe_Passwort(window.settings, QStringLiteral("ge;heim"));
        window.settings.ALB_ImportLageFeld = false;
        window.settings.ALB_ImportNutzungFeld = false;
        window.settings.ALB_Grundbuch = {
            QStringLiteral("SELECT key AS f_KEY, bezirk AS f_BEZIRK, band AS f_BAND, blatt AS f_BLATT, nr AS f_NR"),
            QStringLiteral("FROM gb WHERE bezirk = :p_BEZIRK AND blatt = :p_BLATT")};
        // p_KEY receives the f_KEY that ALB_Grundbuch returned, so both statements must mean the
        // same key.
        window.settings.ALB_FlurstueckKey = {
            QStringLiteral("SELECT key AS f_KEY, gemarkung AS f_GEMARKUNG, flur AS f_FLUR, nr AS f_FLURSTUECK, "
                           "flaeche AS f_FLAECHE FROM fs WHERE gbkey = :p_KEY")};
        // Both sides of the Flur comparison are cast to integers, so that a typed 007 finds the
        // stored 7. The location comes along as f_LAGE.
        window.settings.ALB_Flurstueck = {
            QStringLiteral("SELECT key AS f_KEY, flaeche AS f_FLAECHE, lage AS f_LAGE FROM fs"),
            QStringLiteral("WHERE gemarkung = :p_GEMARKUNG AND CAST(flur AS INTEGER) = CAST(:p_FLUR AS INTEGER)"),
            QStringLiteral("AND nr = :p_FLURSTUECK")};
        // Leads from a parcel back to its sheet: key 10 has gbkey 1, which is sheet 17, and the
        // parcel import files the parcel there.
        window.settings.ALB_GrundbuchKey = {QStringLiteral(
            "SELECT gb.bezirk AS f_BEZIRK, gb.blatt AS f_BLATT FROM gb JOIN fs ON fs.gbkey = gb.key WHERE fs.key = "
            ":p_KEY")};
        dm = arbeitsplatz();
        ASSERT_TRUE(dm->Open_Vertragsdaten(-1, false));
        modul = std::make_unique<TDM_ALB_ODBC>(window.settings, dm->Dienste().Vertrag);
    }
    void TearDown() override
    {
        modul.reset();
        // An exception from closing must not keep dm from being released below.
        try {
            dm->Close_Vertragsdaten();
        } catch (...) { }
        dm.reset();
    }
    // the parcels of the open contract as "district,Flur,numerator/denominator under sheet"
    QStringList flurstuecke()
    {
        std::unique_ptr<qz::fb::Statement> s = dm->Create_IBSQL();
        s->setSql(QStringLiteral("SELECT F.GEMARKUNG, F.FLUR, F.FLURSTUCK_1, F.FLURSTUCK_2, G.GRUNDBUCHBLATT, F.LAGE "
                                 "FROM FLURSTUECKE F JOIN GRUNDBUCH G ON G.ID = F.ID_GRUNDBUCH WHERE "
                                 "G.ID_VERTRAGSDATEN = %1 ORDER BY F.ID")
                      .arg(dm->Offene_Vertrags_ID()));
        QStringList z;
        // arg with several values fills the places in one pass, so a percent sign inside a value
        // is not taken for a place. trimmed removes the blank that an empty LAGE leaves at the
        // end, and a missing denominator shows as "46/".
        for (s->execute(); !s->eof(); s->next())
            z << QStringLiteral("%1,%2,%3/%4 in %5 %6")
                     .arg(s->asString(0), s->asString(1), s->asString(2), s->asString(3), s->asString(4),
                          s->asString(5))
                     .trimmed();
        s->close();
        return z;
    }

    QTemporaryDir quelle;
    QString datei;
    std::unique_ptr<TDM_Datenbanken> dm;
    std::unique_ptr<TDM_ALB_ODBC> modul;
};

TEST_F(ALB, ParcelNumbersSplitAtTheirDigits)
{
    // The denominator is what follows the slash and stays empty without one. In 12a the digits end
    // at the letter, which goes into neither part.
    const std::tuple<const char *, const char *, const char *> faelle[] = {
        {"123/4", "123", "4"}, {"123", "123", ""}, {"12a", "12", ""}, {"45/2", "45", "2"}};
    for (const auto &[text, zaehler, nenner] : faelle) {
        QString z, n;
        TDM_ALB_ODBC::Teile_Flurstuecksnummer(QString::fromLatin1(text), z, n);
        EXPECT_EQ(z, QString::fromLatin1(zaehler)) << text;
        EXPECT_EQ(n, QString::fromLatin1(nenner)) << text;
    }
}

TEST_F(ALB, LandRegisterImportTakesTheSheetsParcelsOnce)
{
    TALB_Grundbuchsuche suche(*modul);
    // Band and number stay empty, which is enough because the statement asks for district and
    // sheet. Sheet 99 is not in the source.
    const QList<TALB_Grundbuchsuche::Zeile> zeilen {{QStringLiteral("Großdorf"), QString(), QStringLiteral("17"), {}},
                                                    {QStringLiteral("Großdorf"), QString(), QStringLiteral("99"), {}}};
    TALBUebernahme lauf;
    suche.Vorschau(zeilen, lauf);
    // A row is logged as it was typed, with empty places between the commas for what was not
    // given.
    EXPECT_EQ(lauf.Protokoll.mid(0, 2), (QStringList {QStringLiteral("Großdorf,,17,: wurde gefunden"),
                                                      QStringLiteral("Großdorf,,99,: wurde nicht gefunden")}));
    suche.Importiere(zeilen, lauf);
    EXPECT_FALSE(lauf.Ergebnis_OK) << "a sheet not found keeps the dialog open";
    // This line shows the record of the source, with the band II and number 4 that the typed row
    // lacked.
    EXPECT_TRUE(lauf.Protokoll.contains(QStringLiteral("Grundbucheintrag: Großdorf,II,17,4 wird gesucht")));
    EXPECT_TRUE(lauf.Protokoll.contains(QStringLiteral("Flurstück übernommen: Nordfeld,7,45/2")));
    // Parcels 10 and 11 belong to sheet 17; the 46 of sheet 18 stays out. No location follows the
    // sheet, because ALB_ImportLageFeld is off.
    EXPECT_EQ(flurstuecke(),
              (QStringList {QStringLiteral("Nordfeld,7,45/2 in 17"), QStringLiteral("Nordfeld,7,46/ in 17")}));
    // a second run adds no parcel twice
    suche.Importiere(zeilen, lauf);
    EXPECT_EQ(flurstuecke().size(), 2);
    EXPECT_EQ(dm->Dienste().Vertrag.Grundbuch().recordCount() >= 1, true);
}

TEST_F(ALB, BrokenLookupIsLoggedAndTheImportGoesOn)
{
    window.settings.ALB_ImportLageFeld = true;
    // This statement could run, but with its fixed key it would give the location of parcel 10 to
    // the others as well. It is refused because p_KEY is not in it.
    window.settings.ALB_Lage = {QStringLiteral("SELECT lage AS f_LAGE FROM fs WHERE key = 10")};
    TALB_Grundbuchsuche suche(*modul);
    TALBUebernahme lauf;
    suche.Importiere({{QStringLiteral("Großdorf"), QString(), QStringLiteral("17"), {}}}, lauf);
    EXPECT_TRUE(
        lauf.Protokoll.contains(QStringLiteral("Lage:In der SQL-Anweisung für die Lage wurde der Parameter "
                                               "p_KEY nicht gefunden.Bitte überprüfen Sie die ALB-Einstellungen.")))
        << lauf.Protokoll.join(QLatin1Char('\n')).toStdString();
    // The failed lookup costs the run its success but not its parcels: both flags record that
    // something is missing while the import carries on.
    EXPECT_TRUE(lauf.Nicht_Alle_Daten);
    EXPECT_FALSE(lauf.Ergebnis_OK);
    EXPECT_EQ(flurstuecke().size(), 2) << "the parcels were taken all the same";
    // with the flag set the next pass only says so
    suche.Importiere({{QStringLiteral("Großdorf"), QString(), QStringLiteral("18"), {}}}, lauf);
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Nicht alle Daten konnten übernommen werden, überprüfen Sie "
                                                     "bitte Ihre SELECT-Anweisung in den Programmeinstellungen!"));
    EXPECT_EQ(flurstuecke().size(), 2);
}

TEST_F(ALB, ParcelImportStoresTheTypedNumbersOnce)
{
    window.settings.ALB_ImportLageFeld = true;
    TALB_Flurstueckssuche suche(*modul);
    // The log keeps the typed 007, the cast in the statement finds Flur 7, and the contract stores
    // 7.
    const QList<TALB_Flurstueckssuche::Zeile> zeilen {
        {QStringLiteral("Nordfeld"), QStringLiteral("007"), QStringLiteral("45/2")}};
    TALBUebernahme lauf;
    suche.Vorschau(zeilen, lauf);
    EXPECT_EQ(lauf.Protokoll.first(), QStringLiteral("Nordfeld,007,45/2: wurde gefunden"));
    suche.Importiere(zeilen, lauf);
    EXPECT_TRUE(lauf.Ergebnis_OK) << lauf.Protokoll.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(flurstuecke(), QStringList {QStringLiteral("Nordfeld,7,45/2 in 17 Hauptstraße 5")});
    suche.Importiere(zeilen, lauf);
    EXPECT_EQ(flurstuecke().size(), 1) << "a second pass adds nothing";

    // key mode: a statement without p_GEM_SCHL fails at the parameters
    window.settings.ALB_Gemarkungsschluessel = true;
    window.settings.ALB_StrFluGes = window.settings.ALB_Flurstueck;
    suche.Importiere(zeilen, lauf);
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Die Parameter lassen sich nicht zuweisen."));
}

TEST_F(ALB, ConnectionTestBindsTheTestValues)
{
    TALBAnweisung a;
    // The password reads like a second Database entry. Kept together as one value it changes
    // nothing, and the count of 2 further down comes from the two rows of gb.
    const QString text = TDM_ALB_ODBC::Verbindungstext(window.settings.ALB_ConnectionString, QStringLiteral("alb"),
                                                       QStringLiteral("x;Database=/nicht/da.db"));
    // The statement returns its own parameters, so the result shows what was bound: 12345, 1 and 2
    // in key mode, Bonn for the district otherwise. The flag after the statement chooses the mode,
    // and with it the required parameters and the wording of the message.
    EXPECT_EQ(TDM_ALB_ODBC::Verbindungstest(
                  text,
                  {QStringLiteral("SELECT :p_GEM_SCHL AS a, :p_FLUR AS b, :p_FLURSTUECK AS c, COUNT(*) AS n"),
                   QStringLiteral("FROM gb")},
                  true, a),
              QStringLiteral("Verbindung für die Flurstücke (Gemarkungsschlüssel) war erfolgreich!"));
    ASSERT_EQ(a.Anzahl(), 1);
    // Column names are found whatever their case: the alias is a and is asked for as A.
    EXPECT_EQ(a.Text(0, QStringLiteral("A")), QStringLiteral("12345"));
    EXPECT_EQ(a.Text(0, QStringLiteral("b")), QStringLiteral("1"));
    EXPECT_EQ(a.Text(0, QStringLiteral("c")), QStringLiteral("2"));
    EXPECT_EQ(a.Text(0, QStringLiteral("n")), QStringLiteral("2")) << "the password did not change the file";
    // p_GEMARKUNG belongs to the other mode, and p_FLUR and p_FLURSTUECK are absent, so the check
    // of the parameters refuses the statement.
    EXPECT_EQ(TDM_ALB_ODBC::Verbindungstest(text, {QStringLiteral("SELECT :p_GEMARKUNG AS a")}, true, a),
              QStringLiteral("Die notwendigen Parameter wurden nicht in der SQL-Anweisung für die Flurstücke "
                             "(Gemarkungsschlüssel) eingetragen."));
    EXPECT_EQ(TDM_ALB_ODBC::Verbindungstest(
                  text, {QStringLiteral("SELECT :p_GEMARKUNG AS a, :p_FLUR AS b, :p_FLURSTUECK AS c")}, false, a),
              QStringLiteral("Verbindung für die Flurstücke war erfolgreich!"));
    EXPECT_EQ(a.Text(0, QStringLiteral("a")), QStringLiteral("Bonn"));
}

TEST_F(ALB, SettingsDialogStoresStatementsWithoutEmptyLinesAndThePasswordApart)
{
    TForm_alb_odbc_einstellungen d(nullptr, window.settings);
    EXPECT_EQ(d.Edit_Passwort->text(), QStringLiteral("ge;heim"));
    // The blank line must go without leaving a gap in the numbering: two lines are counted and
    // stored as 001 and 002.
    d.Memos[3]->setPlainText(QStringLiteral("SELECT nutzung AS f_NUTZUNG\n\nFROM n WHERE key = :p_KEY"));
    d.Edit_Passwort->setText(QStringLiteral("neu;geheim"));
    d.CB_Gemarkungsschluessel->setChecked(true);
    // The button tries this statement before OK has stored it, so it works on what the dialog
    // shows. Selecting bare parameters needs no table in the source.
    d.Memos[9]->setPlainText(QStringLiteral("SELECT :p_GEM_SCHL AS a, :p_FLUR AS b, :p_FLURSTUECK AS c"));
    EXPECT_EQ(d.BitBtn1Click(), QStringLiteral("Verbindung für die Flurstücke (Gemarkungsschlüssel) war erfolgreich!"));
    d.Button_OKClick();
    qz::Registry reg;
    const QString k = qz::Einstellungsschluessel(window.settings.QZ_ModulRegKey, QStringLiteral("ALB"));
    EXPECT_EQ(reg.readString(k, QStringLiteral("Nutzung-Zeilen")), QStringLiteral("2"));
    EXPECT_EQ(reg.readString(k, QStringLiteral("Nutzung_001")), QStringLiteral("SELECT nutzung AS f_NUTZUNG"));
    EXPECT_EQ(reg.readString(k, QStringLiteral("Nutzung_002")), QStringLiteral("FROM n WHERE key = :p_KEY"));
    EXPECT_FALSE(reg.valueExists(k, QStringLiteral("Nutzung_003")));
    EXPECT_TRUE(reg.readString(k, QStringLiteral("Passwort")).isEmpty()) << "no password in the settings file";
    // The password is kept outside the entries of the statements and comes back with its semicolon
    // intact.
    EXPECT_EQ(TDM_ALB_ODBC::Lese_Passwort(window.settings), QStringLiteral("neu;geheim"));
    EXPECT_TRUE(window.settings.ALB_Gemarkungsschluessel);
}

TEST_F(ALB, TheEntryWindowsListRunsTheSearchAndTakesTheData)
{
    qz::mainf::TMainF_Anbindung anbindung;
    // Registers the dialogs by name and passes a function that is asked for the services, so it
    // relies on the dm of this fixture.
    qz::cadastre::Anbinden(anbindung, [this] { return &dm->Dienste(); });
    QStringList protokoll;
    int gezeigt = 0;
    // Takes the place of the modal display and plays the user. It runs nested: the click in the
    // list opens the search dialog, which comes through the same hook while the first call is
    // still at work, hence the count of 2.
    TForm_ALB_Liste::Dialog_Zeigen() = [&](QDialog &d) {
        ++gezeigt;
        if (auto *liste = dynamic_cast<TForm_ALB_Grundbuch *>(&d)) {
            EXPECT_EQ(liste->windowTitle(), QStringLiteral("ALB Grundbucheinträge übernehmen"));
            qz::data::MemoryDataSet &t = liste->Tabelle();
            t.append();
            t.fieldByName(QStringLiteral("Grundbuchbezirk")).setAsString(QStringLiteral("Großdorf"));
            t.fieldByName(QStringLiteral("Blatt")).setAsString(QStringLiteral("17"));
            t.post();
            // The row was posted first, so the search finds it in the table and not in an edit
            // buffer.
            liste->QZBitBtn1Click();
            return liste->result();
        }
        auto &suche = dynamic_cast<TForm_ALB_Suche &>(d);
        // The hook shows no window, so FormShow has to be called by hand before OK. The log is
        // copied because it is checked after both dialogs are done.
        suche.FormShow();
        suche.Button_OKClick();
        protokoll = suche.Uebernahme().Protokoll;
        return suche.result();
    };
    EXPECT_TRUE(qz::contract::Registrierten_Dialog_Zeigen(QStringLiteral("TForm_ALB_Grundbuch"), nullptr, 0));
    // The hook and the registered names outlast this test, while the functions behind them refer
    // to its locals and its fixture. They are put back before the checks.
    TForm_ALB_Liste::Dialog_Zeigen() = [](QDialog &d) { return d.exec(); };
    qz::contract::Dialog_Abmelden(QStringLiteral("TForm_ALB_Grundbuch"));
    qz::contract::Dialog_Abmelden(QStringLiteral("TForm_ALB_Flurstuecksliste"));
    qz::contract::Dialog_Abmelden(QStringLiteral("TForm_Alkis_Such_Dialog_1"));
    qz::contract::Dialog_Abmelden(QStringLiteral("TForm_Alkis_Such_Dialog_2"));
    EXPECT_EQ(gezeigt, 2);
    EXPECT_EQ(protokoll.first(), QStringLiteral("Großdorf,,17,: wurde gefunden"));
    EXPECT_EQ(flurstuecke().size(), 2) << protokoll.join(QLatin1Char('\n')).toStdString();
}

} // namespace

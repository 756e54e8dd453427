// The cadastre windows on an open contract: the search dialog with its
// grid, the import dialog with the fetch (retried on the secondary
// service), the found parcels and the address, and the settings dialogs.
// The client is our stand-in (alkistest.h).

#include "cadastre/ialkiseinstellungenmanager.h"
#include "cadastre/talkisrequest.h"
#include "cadastre/talkisschnittstellexml.h"
#include "cadastre/ui/talkiseinstellungendialog.h"
#include "cadastre/ui/tform_alkis_import_dialog.h"
#include "cadastre/ui/tform_alkis_profil_einstellungen.h"
#include "cadastre/ui/tform_alkis_such_dialog.h"
#include "core/dienste.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "platform/data/field.h"
#include "platform/data/memorydataset.h"
#include "platform/data/query.h"
#include "tests/cadastre/alkistest.h"
#include "tests/support/vertragsdatenbank.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace qz::test;

namespace {

// Builds the XML that the test client hands back: one register entry, district Großdorf, sheet 17,
// holding the same parcel twice (Flur 3, number 12), with the town and street on the first copy
// alone. The tests search for 12 or 17, so a changed number here changes what they find and the
// protocol lines they expect. The three-argument arg() fills both places of %1 in one pass, and a
// percent sign inside an argument is not expanded again.
QString antwort(const QString &gemarkung, const QString &ort, const QString &strasse)
{
    return QStringLiteral(
               "<AlkisResponses><AlkisResponse><Grundbucheintraege><Grundbucheintrag>"
               "<Grundbuchbezirk>Großdorf</Grundbuchbezirk><Blatt>17</Blatt><LaufendeNummer>1</LaufendeNummer>"
               "<Flurstuecke><Flurstueck><Gemarkung>%1</Gemarkung><Flur>3</Flur>"
               "<FlurstuecksZeahler>12</FlurstuecksZeahler><Flaeche>500</Flaeche><Rechtswert>1</Rechtswert>"
               "<Lageinformationen><Ort>%2</Ort><Strasse>%3</Strasse></Lageinformationen></Flurstueck>"
               "<Flurstueck><Gemarkung>%1</Gemarkung><Flur>3</Flur><FlurstuecksZeahler>12</FlurstuecksZeahler>"
               "<Flaeche>500</Flaeche><Rechtswert>1</Rechtswert></Flurstueck>"
               "</Flurstuecke></Grundbucheintrag></Grundbucheintraege></AlkisResponse></AlkisResponses>")
        .arg(gemarkung, ort, strasse);
}

// Runs the search and import dialogs against a contract database and a scripted client. A search
// test writes the script with dienste(), fills the grid with zeile() and replaces Dialog_Zeigen,
// so that code drives the import dialog inside Starte_Suche() and no modal window waits for a
// user. Results are then read from the dialogs, the recorded message texts and the contract's data
// sets.
class AlkisDialoge : public VertragsDatenbankTest
{
protected:
    // The folders and the secondary service are in place before arbeitsplatz() creates the data
    // module, and the contract is opened last. A failed ASSERT here makes the framework skip the
    // test body, but TearDown still runs.
    void SetUp() override
    {
        window.settings.Pfad_Temp = db.folder() + QStringLiteral("/Temp/");
        QDir().mkpath(window.settings.Pfad_Temp);
        TAlkisSchnittstelleXML::Standard_Programmordner() = java.programmordner();
        variante.e().SERVER_URL_SEKUNDAER = QStringLiteral("https://zwei.example");
        variante.e().SERVER_BENUTZER_SEKUNDAER = QStringLiteral("gaa2");
        variante.e().SERVER_PASSWORT_SEKUNDAER = QStringLiteral("geheim2");
        dm = arbeitsplatz();
        ASSERT_TRUE(dm->Open_Vertragsdaten(-1, false));
    }
    // Dialog_Zeigen and the program folder are static and outlive the test. The hook goes back to
    // exec() because a test's lambda may refer to locals that no longer exist by now. An error
    // while closing the contract is swallowed so that the data module is still released.
    void TearDown() override
    {
        TForm_Alkis_Such_Dialog::Dialog_Zeigen() = [](QDialog &d) { return d.exec(); };
        TAlkisSchnittstelleXML::Standard_Programmordner().clear();
        try {
            dm->Close_Vertragsdaten();
        } catch (...) { }
        dm.reset();
    }

    // the primary service answers with an error, the secondary (or both) with the answer
    void dienste(bool zweiterAntwortet, const QString &antwortText)
    {
        // The placeholder after "if" decides who answers. Left empty, a request file that mentions
        // zwei.example gets NO ERRORS and the answer, and another request gets the error status.
        // Filled with "false &&", the condition can never hold, so both services report the error
        // and the answer text goes unused. The quoted 'ENDE' keeps the shell from expanding
        // anything in the XML, which must not itself contain a line reading ENDE.
        java.client(
            QStringLiteral("if %1 grep -q zwei.example \"$anfrage\"; then\n"
                           "cat > \"$status\" <<'ENDE'\n<Ergebnis><Status status=\"NO ERRORS\"/></Ergebnis>\nENDE\n"
                           "cat > \"$ausgabe\" <<'ENDE'\n%2\nENDE\n"
                           "else\n"
                           "cat > \"$status\" <<'ENDE'\n<Ergebnis><Status status=\"ERROR\">Dienst nicht "
                           "erreichbar</Status></Ergebnis>\nENDE\n"
                           "fi\n")
                .arg(zweiterAntwortet ? QString() : QStringLiteral("false &&"), antwortText));
    }
    // Adds one row to the dialog's own grid data, which the search reads. Values go in by column
    // position: 0 is the district, 2 the Flur, and 3 the parcel number, or the sheet number in a
    // dialog of kind 2. Columns beyond the end of the list are not touched.
    static void zeile(TForm_Alkis_Such_Dialog &d, const QStringList &werte)
    {
        qz::data::MemoryDataSet &t = d.Tabelle();
        t.append();
        for (int i = 0; i < werte.size(); ++i)
            t.fieldAt(i).setAsString(werte[i]);
        t.post();
    }

    AlkisVariante variante;
    JavaAttrappe java;
    std::unique_ptr<TDM_Datenbanken> dm;
};

TEST_F(AlkisDialoge, SecondaryServiceAnswersAndTheNextSearchStartsThere)
{
    dienste(true, antwort(QStringLiteral("Großdorf-Nord"), QString(), QString()));
    TForm_Alkis_Such_Dialog such(nullptr, 1, dm->Dienste());
    EXPECT_EQ(such.windowTitle(), QStringLiteral("ALKIS Daten übernehmen"));
    EXPECT_EQ(such.Button_Suchen->text(), QStringLiteral("&Flurstückseinträge im ALKIS suchen"));
    EXPECT_EQ(such.Label_Ueberschrift->text(), QStringLiteral(" Zu importierende Flurstücke"));
    // The answer holds one usable parcel, 3/12 in Großdorf-Nord. The first row differs in case and
    // still takes it, the second asks for the same parcel and finds it used up, and the third asks
    // for 99, which the answer does not contain.
    zeile(such, {QStringLiteral("großdorf"), QString(), QStringLiteral("3"), QStringLiteral("12")});
    zeile(such, {QStringLiteral("Großdorf"), QString(), QStringLiteral("3"), QStringLiteral("12")});
    zeile(such, {QStringLiteral("Großdorf"), QString(), QStringLiteral("3"), QStringLiteral("99")});
    QStringList protokoll;
    // Starts as true so that the later EXPECT_FALSE can hold only if the hook really ran and read
    // the check box.
    bool adresseAngehakt = true;
    int gezeigt = 0;
    // Called from inside Starte_Suche() in place of exec(). The import dialog is looked at here,
    // and what the later checks need is copied into the captured locals. The cast to a reference
    // throws if some other dialog arrives, so a wrong window cannot pass unnoticed.
    TForm_Alkis_Such_Dialog::Dialog_Zeigen() = [&](QDialog &d) {
        auto &import = dynamic_cast<TForm_Alkis_Import_Dialog &>(d);
        ++gezeigt;
        EXPECT_EQ(import.windowTitle(), QStringLiteral("ALKIS Flurstückseinträge übernehmen"));
        protokoll = import.Memo_Protokoll->toPlainText().split(QLatin1Char('\n'));
        // the same parcel twice in one entry is shown once
        EXPECT_EQ(import.VST->topLevelItem(0)->childCount(), 1);
        adresseAngehakt = import.cbAdresse->isChecked();
        import.Button_OKClick();
        return import.result();
    };
    such.Starte_Suche();
    // Stops the test if the import dialog never appeared, since the copied values would then mean
    // nothing. The recorded messages are printed because a failed fetch reports its reason there.
    ASSERT_EQ(gezeigt, 1) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(such.result(), 1) << "the search dialog closes with OK";
    // a district inside a longer answer name matches, each answer parcel once
    EXPECT_EQ(
        protokoll.mid(0, 4),
        (QStringList {QStringLiteral("großdorf,,3,12: wurde gefunden."),
                      QStringLiteral("Großdorf,,3,12: konnte nicht gefunden werden."),
                      QStringLiteral("Großdorf,,3,99: konnte nicht gefunden werden."),
                      QStringLiteral("- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - "
                                     "- - - - - - - - - - - - - - - -")}));
    EXPECT_FALSE(adresseAngehakt) << "a parcel without town and street";
    // The primary service refused the first request, so the flag stays set in the dialog's request
    // object and steers the next search of the same dialog.
    EXPECT_TRUE(such.Anfrage().Sekundaer);
    EXPECT_EQ(dm->Dienste().Vertrag.Flurstuecke().recordCount(), 1);

    // the next search goes straight to the secondary service
    QFile::remove(java.anfragekopie());
    // The request copy of the first search was deleted just above, so the file opened below can
    // only have been written by this second search. The grid still holds its three rows.
    such.Starte_Suche();
    EXPECT_EQ(gezeigt, 2);
    QFile kopie(java.anfragekopie());
    ASSERT_TRUE(kopie.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kopie.readAll().contains("zwei.example"));
}

TEST_F(AlkisDialoge, BothServicesFailingKeepTheRows)
{
    dienste(false, QString());
    TForm_Alkis_Such_Dialog such(nullptr, 1, dm->Dienste());
    // Both services fail in this test, so reaching the import dialog at all is an error. The hook
    // reports that and returns 0 instead of opening a window that would block the run.
    TForm_Alkis_Such_Dialog::Dialog_Zeigen() = [](QDialog &) {
        ADD_FAILURE() << "no import dialog after a failed fetch";
        return 0;
    };
    such.Starte_Suche();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "an empty grid searches nothing";
    zeile(such, {QStringLiteral("Großdorf"), QString(), QStringLiteral("3"), QStringLiteral("12")});
    such.Starte_Suche();
    // The two failed attempts give a single message. The prefix appears twice because the error is
    // wrapped again on its way up, and the innermost text is the status text written by dienste().
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Fehler beim Abrufen der Daten: \r\nFehler beim Abrufen der "
                                                           "Daten: \r\nDienst nicht erreichbar")});
    // After a failure the clerk must be able to try again: the row is still in the grid, the
    // button is enabled again and the dialog has not closed with OK.
    EXPECT_EQ(such.Tabelle().recordCount(), 1);
    EXPECT_TRUE(such.Button_Suchen->isEnabled());
    EXPECT_NE(such.result(), 1);

    // a wrong row is refused before any fetch
    dialogs.messages.clear();
    // "/3" has nothing before the slash, so the numerator is empty. The services still fail in
    // this test, so an attempted fetch would have recorded the fetch error instead of this
    // message.
    zeile(such, {QStringLiteral("Großdorf"), QString(), QString(), QStringLiteral("/3")});
    such.Starte_Suche();
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Flurstück Zähler darf nicht leer sein!")});
}

TEST_F(AlkisDialoge, TreeTicksAndTheEmptyAddressQuestion)
{
    dienste(true, antwort(QStringLiteral("Großdorf"), QString(), QString()));
    TForm_Alkis_Such_Dialog such(nullptr, 2, dm->Dienste());
    EXPECT_EQ(such.Button_Suchen->text(), QStringLiteral("&Grundbucheinträge im ALKIS suchen"));
    // In a dialog of kind 2 the fourth column carries the sheet, here the 17 from antwort(), and
    // the protocol line shows it in the same place as a parcel number.
    zeile(such, {QStringLiteral("Großdorf"), QString(), QString(), QStringLiteral("17")});
    TForm_Alkis_Such_Dialog::Dialog_Zeigen() = [&](QDialog &d) {
        auto &import = dynamic_cast<TForm_Alkis_Import_Dialog &>(d);
        EXPECT_TRUE(import.Memo_Protokoll->toPlainText().startsWith(QStringLiteral("Großdorf,,,17: wurde gefunden")));
        EXPECT_EQ(import.VST->headerItem()->text(3), QStringLiteral("Bezirksschlüssel"));
        QTreeWidgetItem *eintrag = import.VST->topLevelItem(0);
        EXPECT_EQ(eintrag->checkState(0), Qt::Checked);
        import.VSTHeaderClick(0);
        // One click on the header column unticked the entry. OK with nothing ticked must then end
        // in an error message and take over nothing.
        EXPECT_EQ(eintrag->checkState(0), Qt::Unchecked);
        import.Button_OKClick();
        EXPECT_EQ(dialogs.texts().last(),
                  QStringLiteral("Fehler beim Übernehmen der Daten: \r\nKeine Grundbücher ausgewählt."));
        import.VSTHeaderClick(0);
        // The entry has to be ticked again, otherwise OK would stop at the missing selection and
        // never reach the question about the address.
        EXPECT_EQ(eintrag->checkState(0), Qt::Checked);
        // ticked by hand, the empty address asks; Cancel stops
        import.cbAdresse->setChecked(true);
        // The answer must be queued before the click, because the question is asked and answered
        // inside Button_OKClick().
        dialogs.answers = {qz::ModalResult::Cancel};
        import.Button_OKClick();
        EXPECT_EQ(dialogs.texts().last(),
                  QStringLiteral("Die ausgewählte Adresse ist leer, es wird keine Adresse übernommen. Fortfahren?"));
        EXPECT_NE(import.result(), 1);
        return 0;
    };
    such.Starte_Suche();
    EXPECT_EQ(dm->Dienste().Vertrag.Flurstuecke().recordCount(), 0) << "nothing taken over";
}

TEST_F(AlkisDialoge, PickListsFilterByBoundValues)
{
    // The doubled quote is SQL spelling for the town L'Isle. Such a name would end the string
    // early if the filter pasted it into its SQL text, so it shows that the value is bound. The
    // second district has no town at all.
    exec(QStringList {
        QStringLiteral(
            "INSERT INTO N_ORT_GRUNDBUCHBEZ (ID, BEZ, SORT_ORDER, ORTNAME) VALUES (1, 'Isle-GB', 1, 'L''Isle')"),
        QStringLiteral("INSERT INTO N_ORT_GRUNDBUCHBEZ (ID, BEZ, SORT_ORDER, ORTNAME) VALUES (2, 'Ohne-GB', 2, NULL)"),
        QStringLiteral(
            "INSERT INTO N_GRUBU_GEMARKUNG (ID, BEZ, SORT_ORDER, GRUNDBUCHBEZIRK) VALUES (1, 'Flur-Isle', 1, "
            "'Isle-GB')")});
    TForm_Alkis_Such_Dialog grundbuch(nullptr, 2, dm->Dienste());
    EXPECT_EQ(grundbuch.Auswahlliste(), QStringList {QStringLiteral("Ohne-GB")}) << "no town: the rows without";
    qz::data::Query &v = dm->Dienste().Vertrag.Vertragsdaten();
    v.edit();
    v.fieldByName(QStringLiteral("GR_ORTSNAME")).setAsString(QStringLiteral("L'Isle"));
    v.post();
    // The same dialog now gives another list, so the town is read from the contract at each call
    // and not kept from the construction.
    EXPECT_EQ(grundbuch.Auswahlliste(), QStringList {QStringLiteral("Isle-GB")});
    qz::data::Query &g = dm->Dienste().Vertrag.Grundbuch();
    // The contract may or may not have a land-register row already. Editing needs a current row,
    // so an empty data set gets a new one.
    if (g.isEmpty())
        g.append();
    else
        g.edit();
    g.fieldByName(QStringLiteral("GRUNDBUCHBEZIRK")).setAsString(QStringLiteral("Isle-GB"));
    g.post();
    // Kind 1 lists the entries of N_GRUBU_GEMARKUNG that belong to the district of the contract's
    // land-register row, while kind 2 above went by the town.
    TForm_Alkis_Such_Dialog flurstueck(nullptr, 1, dm->Dienste());
    EXPECT_EQ(flurstueck.Auswahlliste(), QStringList {QStringLiteral("Flur-Isle")});
}

// Tests the settings dialogs on a database with the variant AED and one stored address. The
// settings manager is shared by the whole process, so it is reset before and after each test, and
// the rows are inserted before it is initialised because it loads them at that moment.
class AlkisEinstellungsdialog : public VertragsDatenbankTest
{
protected:
    void SetUp() override
    {
        exec(QStringLiteral("INSERT INTO EINSTELLUNGEN (ID, GRUPPE, KUERZEL, WERT) VALUES (GEN_ID(G_EINSTELLUNGEN, 1), "
                            "'ALKIS', 'SCHNITTSTELLE', 'AED')"));
        exec(QStringLiteral("INSERT INTO EINSTELLUNGEN (ID, GRUPPE, KUERZEL, WERT) VALUES (GEN_ID(G_EINSTELLUNGEN, 1), "
                            "'AlkisEinstellungen', 'SERVER_URL', 'https://alt.example')"));
        GetAlkisEinstellungenManager()->Zuruecksetzen();
        dm = arbeitsplatz();
        GetAlkisEinstellungenManager()->Initialisiere(dm->Dienste().Datenbank);
    }
    void TearDown() override
    {
        GetAlkisEinstellungenManager()->Zuruecksetzen();
        TAlkisEinstellungenDialog::Dialog_Zeigen() = [](QDialog &d) { return d.exec(); };
    }
    // Reads the table through a connection and transaction of its own, so it sees committed rows
    // only. The fixed order makes two snapshots comparable, and a row looks like
    // "AlkisEinstellungen/AKTIV=1".
    QStringList zeilen()
    {
        QStringList z;
        qz::fb::Database other;
        other.setDatabaseName(path());
        other.open();
        qz::fb::Transaction t(&other);
        qz::fb::Statement s(&other, &t);
        s.setSql(QStringLiteral("SELECT GRUPPE, KUERZEL, WERT FROM EINSTELLUNGEN ORDER BY GRUPPE, KUERZEL"));
        for (s.execute(); !s.eof(); s.next())
            z << s.asString(0) + QLatin1Char('/') + s.asString(1) + QLatin1Char('=') + s.asString(2);
        return z;
    }
    std::unique_ptr<TDM_Datenbanken> dm;
};

TEST_F(AlkisEinstellungsdialog, CancelStoresNothingAndOkSwitchesTheInterfaceOn)
{
    const QStringList vorher = zeilen();
    {
        // The block ends the first dialog's life before the table and the shared object are
        // checked and a second dialog is opened.
        TAlkisEinstellungenDialog d(nullptr, 0, dm->Dienste().Einstellungen);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("3A Einstellungen"));
        EXPECT_EQ(d.Edit_URL->text(), QStringLiteral("https://alt.example"));
        EXPECT_EQ(d.cbNachkommastellen->currentText(), QStringLiteral("2"));
        d.Edit_URL->setText(QStringLiteral("https://neu.example"));
        d.Edit_Passwort->setText(QStringLiteral("x"));
        // the extended settings: a certificate switch needs a yes
        TAlkisEinstellungenDialog::Dialog_Zeigen() = [this](QDialog &p) {
            auto &profil = dynamic_cast<TForm_Alkis_Profil_Einstellungen &>(p);
            // isVisibleTo() tells whether the box would show together with its parent. Plain
            // isVisible() would be false here, as the dialog is never put on the screen.
            EXPECT_TRUE(profil.cbAEDVersion->isVisibleTo(&profil));
            // Setting the tick asks the question at once, so the No must be waiting beforehand.
            // The refused tick is taken back.
            dialogs.answers = {qz::ModalResult::No};
            profil.cbAlwaysTrustSSL->setChecked(true);
            EXPECT_FALSE(profil.cbAlwaysTrustSSL->isChecked());
            EXPECT_TRUE(dialogs.texts().last().contains(QStringLiteral("Zertifikate")));
            profil.Edit_Profilname->setText(QStringLiteral("P1"));
            profil.Button_OKClick();
            return profil.result();
        };
        d.Button2Click();
        // OK in the extended settings has already changed the shared object, although the outer
        // dialog is still undecided. Cancel therefore has to restore the object and not merely
        // skip the saving.
        EXPECT_EQ(GetAlkisEinstellungenManager()->Get_Einstellungen()->PROFILE_ID, QStringLiteral("P1"));
        d.Button_Abbrechen->click();
    }
    EXPECT_EQ(zeilen(), vorher);
    const TAlkisEinstellungen *e = GetAlkisEinstellungenManager()->Get_Einstellungen();
    EXPECT_EQ(e->SERVER_URL, QStringLiteral("https://alt.example")) << "the object is put back";
    EXPECT_TRUE(e->PROFILE_ID.isEmpty());
    EXPECT_FALSE(e->AKTIV);

    TAlkisEinstellungenDialog d(nullptr, 2, dm->Dienste().Einstellungen);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("IBR Einstellungen"));
    EXPECT_FALSE(d.GroupBox_Info->isVisibleTo(&d));
    d.Edit_URL->setText(QStringLiteral("https://neu.example"));
    d.cbNachkommastellen->setCurrentIndex(0);
    d.Button_OK->click();
    // AKTIV was not touched in the dialog, so it was OK that switched it on. The rows go to the
    // group AlkisEinstellungen although this dialog was opened with 2.
    EXPECT_TRUE(zeilen().contains(QStringLiteral("AlkisEinstellungen/AKTIV=1")));
    EXPECT_TRUE(zeilen().contains(QStringLiteral("AlkisEinstellungen/SERVER_URL=https://neu.example")));
    EXPECT_TRUE(zeilen().contains(QStringLiteral("AlkisEinstellungen/KOORD_RUNDUNG=0")));
}

// "Verbindung testen" with right inputs on a machine without the client
// program: the message names the missing program and where it belongs,
// and does not send the clerk back to the inputs.
TEST_F(AlkisEinstellungsdialog, TestWithoutTheClientNamesWhatIsMissing)
{
    // An empty folder serves as the program folder, so no client program can be found there. It is
    // deleted when the test ends.
    QTemporaryDir programm;
    TModulspezifische_Einstellungen &m = dm->Dienste().Einstellungen.Modulspezifische_Einstellungen();
    const QString tempVorher = m.Pfad_Temp;
    m.Pfad_Temp = programm.path() + QStringLiteral("/Temp/");
    TAlkisSchnittstelleXML::Standard_Programmordner() = programm.path();
    TAlkisEinstellungenDialog d(nullptr, 0, dm->Dienste().Einstellungen);
    const QString meldung = d.Teste_Verbindung(1, false);
    // Both settings are put back before the checks, so a failed check cannot leave the temporary
    // folder behind in them.
    TAlkisSchnittstelleXML::Standard_Programmordner().clear();
    m.Pfad_Temp = tempVorher;
    EXPECT_FALSE(meldung.contains(QStringLiteral("Bitte überprüfen Sie ihre Eingaben"))) << meldung.toStdString();
    EXPECT_TRUE(meldung.startsWith(
        QStringLiteral("Verbindung konnte nicht hergestellt werden.\r\nAlkis.jar konnte nicht gefunden werden.")));
    EXPECT_TRUE(meldung.contains(QStringLiteral("\"%1/alkis/ALKIS.jar\"").arg(programm.path())));
    EXPECT_TRUE(meldung.endsWith(QStringLiteral("es wird mit Java gestartet (Debian-Paket default-jre-headless).")))
        << meldung.toStdString();
}

} // namespace

// The general-profile dialog and its exchange file, offscreen on a fresh
// database: captions, standard profiles, folders, saving, export and
// import, and the user's standard written beside an open contract.

#include "platform/firebird/statement.h"
#include "search/profiles/profilaustausch_allgemein.h"
#include "search/profiles/tdm_profileallgemein.h"
#include "search/ui/profilbaum.h"
#include "search/ui/tform_profileallgemein.h"
#include "tests/search/suchprofildatenbank.h"
#include "tests/support/printers.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/vertragsdatenbank.h"

#include <QDomDocument>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

using namespace qz;

namespace {

// Each dialog owns a store of its own on db, while allgemein() offers a second store on the same
// database for seeding rows. What a test writes through that second store after a dialog was built
// reaches the dialog's tree only through Baum_Aufbauen.
class Allgemeindialog : public qz::test::ProfilDB
{
protected:
    // Shows the dialog without running it modally, so a test can call its methods directly and
    // look at the visibility of its controls. The kind counts from 0 and the ART column from 1:
    // kind 3 works on the rows that profil() writes with ART 4.
    std::unique_ptr<TForm_ProfileAllgemein> dialog(int profilart, int modus, bool standard = false)
    {
        auto st = std::make_unique<TDM_ProfileAllgemein>(db.get());
        // User 5 has no row in the database unless a test inserts one; the standard profile is
        // kept in that row.
        st->Benutzer_ID = [] { return 5; };
        auto d = std::make_unique<TForm_ProfileAllgemein>(nullptr, std::move(st));
        d->SetProfilart(profilart);
        d->SetModus(modus);
        d->Standardprofile_Behandeln = standard;
        // Records a protocol as title, bar and lines joined by semicolons, for example
        // "Exportprotokoll vom |Profil exportiert: Alpha;...". The lambda holds the fixture's
        // this, so a dialog must not outlive the test.
        d->Protokoll_Zeigen = [this](const QString &titel, const QStringList &zeilen) {
            protokolle << titel + u'|' + zeilen.join(u';');
        };
        // Accepts the selection form as it stands, so no modal window waits for input in an
        // offscreen run.
        d->Auswahl_Zeigen = [](TForm_Profile_Auswaehlen &) { return true; };
        d->show();
        return d;
    }
    TDM_ProfileAllgemein &allgemein()
    {
        if (!m_allgemein)
            m_allgemein = std::make_unique<TDM_ProfileAllgemein>(db.get());
        return *m_allgemein;
    }
    // Saves through the seeding store and returns the new key. The default folder -1 is the top
    // level. Columns get the field keys 10, 11, ... and the abbreviations S0, S1, ..., so spalten
    // = 3 yields S0 to S2, which the import test reads back.
    int profil(const QString &name, int art = 4, int ordner = -1, int spalten = 0, bool standard = false)
    {
        const int id = allgemein().Profil_Neu_Speichern(name, art, {}, false, ordner, 1);
        for (int i = 0; i < spalten; ++i)
            ausfuehren(QStringLiteral("INSERT INTO FELDAUSWAHL_SPALTEN (ID, ID_PROFILE, CALCULATED, "
                                      "ID_N_FELDAUSWAHL_FELD, SPALTENKUERZEL) VALUES (GEN_ID(G_FELDAUSWAHL_SPALTEN, "
                                      "1), ?, 0, ?, ?)"),
                       {id, 10 + i, QStringLiteral("S%1").arg(i)});
        // The flag is added by SQL after saving. QZ_STANDARD = 1 marks a maker's profile, which
        // the dialog will not delete, rename or overwrite.
        if (standard)
            ausfuehren(QStringLiteral("UPDATE PROFILE SET QZ_STANDARD = 1 WHERE ID = ?"), {id});
        return id;
    }
    qint64 zahl(const QString &sql, const QVariantList &p = {}) { return anzahl(sql, p); }
    // Folders are rows of PROFILE too, so this also answers for a folder's key.
    bool vorhanden(int id) { return zahl(QStringLiteral("SELECT COUNT(*) FROM PROFILE WHERE ID=?"), {id}) == 1; }
    // Ends the dialog through done() with the result of the OK button. The dialog can refuse at
    // this point and then stays visible, so callers check isVisible() where that matters.
    void ok(TForm_ProfileAllgemein &d) { d.done(static_cast<int>(ModalResult::Ok)); }

    // Collects the messages and hands out queued answers. An answer has to be queued before the
    // call that asks, because the question comes up inside that call.
    test::RecordingDialogs dialoge;
    QStringList protokolle;
    QTemporaryDir tmp;
    std::unique_ptr<TDM_ProfileAllgemein> m_allgemein;
};

TEST_F(Allgemeindialog, CaptionsLabelsAndButtonsFollowKindAndMode)
{
    struct Fall {
        int art, modus;
        const char *titel, *liste;
        bool austausch, standardknopf;
        int hilfe;
    };
    // Mode 0 expects the captions for saving, mode 1 those for opening. Export is expected for
    // kinds 0 and 3, and the standard button just in the row with kind 3 in mode 1.
    const Fall faelle[] = {
        {0, 0, "Profil speichern", "vorhandene Profile", true, false, 10591},
        {1, 1, "Datenzusammenstellung öffnen", "vorhandene Datenzusammenstellungen", false, false, 10456},
        {2, 0, "Statistische Auswertung speichern", "vorhandene statistische Auswertungen", false, false, 10461},
        {3, 0, "Feldauswahl speichern", "vorhandene Feldauswahlen", true, false, 10591},
        {3, 1, "Feldauswahl öffnen", "vorhandene Feldauswahlen", true, true, 10591},
    };
    for (const Fall &f : faelle) {
        auto d = dialog(f.art, f.modus);
        EXPECT_EQ(d->windowTitle(), QString::fromUtf8(f.titel));
        EXPECT_EQ(d->LabelListe->text(), QString::fromUtf8(f.liste));
        // A Qt child widget reports isVisible() only while its window is shown as well, so these
        // two checks depend on the show() in dialog().
        EXPECT_EQ(d->SpeedButton_Export->isVisible(), f.austausch) << f.titel;
        EXPECT_EQ(d->btnStandard->isVisible(), f.standardknopf) << f.titel;
        EXPECT_EQ(d->property("HelpContext").toInt(), f.hilfe) << f.titel;
        // the list is of the kind's ART
        EXPECT_EQ(d->Store().Listenart(), f.art + 1);
    }
    auto d = dialog(0, 0);
    // The table above ends at kind 3; the next number has to throw instead of selecting some list.
    EXPECT_THROW(d->SetProfilart(4), EUngueltigeProfilart);
}

TEST_F(Allgemeindialog, StandardProfilesAreProtectedAndTheUsersStandardIsSetOnce)
{
    // The row must carry the same key as Benutzer_ID in dialog(), since the chosen standard is
    // read back from it below.
    ausfuehren(QStringLiteral("INSERT INTO BENUTZERVERWALTUNG (ID, NAME) VALUES (5, 'Meier')"));
    const int standard = profil(QStringLiteral("Werk"), 4, -1, 0, true);
    const int eigen = profil(QStringLiteral("Eigen"));
    auto d = dialog(3, 1, true);
    // Both refusals are plain messages and not questions, so no answer is queued for them.
    d->Fokus_Setzen(d->Knoten(standard));
    d->Profil_Loeschen();
    d->Profil_Umbenennen();
    EXPECT_EQ(dialoge.texts(),
              (QStringList {QStringLiteral("Das von Ihnen ausgewählte Profil ist ein Standardprofil.\r\nDiese können "
                                           "nicht gelöscht werden."),
                            QStringLiteral("Das von Ihnen ausgewählte Profil ist ein Standardprofil.\r\nDiese können "
                                           "nicht umbenannt werden.")}));
    EXPECT_TRUE(vorhanden(standard));

    // Emptied so that the next check proves that setting a standard for the first time happens
    // without a message.
    dialoge.messages.clear();
    d->Fokus_Setzen(d->Knoten(eigen));
    d->Standardprofil_Setzen();
    EXPECT_TRUE(dialoge.messages.isEmpty());
    // The choice has to arrive in the user's row and in the dialog's own store; a difference
    // between the two would make the repeat check below compare against an old key.
    EXPECT_EQ(zahl(QStringLiteral("SELECT ID_SELEKTIONSPROFIL FROM BENUTZERVERWALTUNG WHERE ID=5")), eigen);
    EXPECT_EQ(d->Store().Standardprofil_ID(), eigen);
    d->Fokus_Setzen(d->Knoten(eigen));
    d->Standardprofil_Setzen();
    EXPECT_EQ(dialoge.texts(), QStringList {QStringLiteral("Das ausgewählte Profil ist bereits als Standardprofil "
                                                           "gesetzt!")});
    // a folder is no profile
    const int ordner = d->Store().Ordner_Anlegen(4, QStringLiteral("Ablage"), QVariant());
    // The folder was written to the database after the tree had been built, so Knoten() could not
    // find it without this rebuild.
    d->Baum_Aufbauen();
    d->Fokus_Setzen(d->Knoten(ordner));
    d->Standardprofil_Setzen();
    EXPECT_EQ(dialoge.texts().last(), QStringLiteral("Bitte wählen Sie ein Profil aus!"));
}

TEST_F(Allgemeindialog, AFolderIsDeletedWithEverythingBelowItAfterTheQuestion)
{
    // The tree is Alt with the folder Unter and the profile Flach, Unter with the profile Tief and
    // its two columns, and beside them Bleibt with Daneben. Deleting Alt must take a, b, p and q
    // and leave c and r.
    const int a = allgemein().Ordner_Anlegen(4, QStringLiteral("Alt"), QVariant());
    const int b = allgemein().Ordner_Anlegen(4, QStringLiteral("Unter"), a);
    const int c = allgemein().Ordner_Anlegen(4, QStringLiteral("Bleibt"), QVariant());
    const int p = profil(QStringLiteral("Tief"), 4, b, 2);
    const int q = profil(QStringLiteral("Flach"), 4, a);
    const int r = profil(QStringLiteral("Daneben"), 4, c);
    auto d = dialog(3, 1);
    d->Fokus_Setzen(d->Knoten(a));
    // The first round answers No, and both the folder and its deepest profile must survive it.
    dialoge.answers << ModalResult::No;
    d->Ordner_Loeschen();
    EXPECT_EQ(dialoge.texts(), QStringList {QStringLiteral("Soll der Ordner \"Alt\" mit seinen zugehörigen Profilen "
                                                           "gelöscht werden?")});
    EXPECT_TRUE(vorhanden(a) && vorhanden(p));
    d->Fokus_Setzen(d->Knoten(a));
    dialoge.answers << ModalResult::Yes;
    d->Ordner_Loeschen();
    for (int id : {a, b, p, q})
        EXPECT_FALSE(vorhanden(id)) << id;
    EXPECT_TRUE(vorhanden(c) && vorhanden(r));
    // Tief had two column rows that point to it by ID_PROFILE. Zero shows that deleting a folder
    // also clears the columns of profiles two levels down.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM FELDAUSWAHL_SPALTEN WHERE ID_PROFILE=?"), {p}), 0);
    // The test does not rebuild the tree here, so the dialog has to remove the node by itself.
    EXPECT_EQ(d->Knoten(a), nullptr);
    // deleting needs a folder
    d->Fokus_Setzen(d->Knoten(r));
    d->Ordner_Loeschen();
    EXPECT_EQ(dialoge.texts().last(), QStringLiteral("Bitte wählen Sie einen Ordner aus!"));
}

TEST_F(Allgemeindialog, SavingNamesAFolderAsksBeforeReplacingAndRefusesMakersProfiles)
{
    const int ordner = allgemein().Ordner_Anlegen(4, QStringLiteral("Ablage"), QVariant());
    const int anderer = allgemein().Ordner_Anlegen(4, QStringLiteral("Anderer"), QVariant());
    // It lies in a folder other than the one focused in the first block, so the replacing block
    // can tell which folder the new row takes over.
    const int alt = profil(QStringLiteral("Vorhanden"), 4, anderer);
    profil(QStringLiteral("Werk"), 4, -1, 0, true);
    {
        auto d = dialog(3, 0);
        // With this set, OK itself writes the profile, and Profil_ID holds the new key right
        // afterwards.
        d->SetSofortSpeichern(true);
        // The focused folder becomes the parent of the new row.
        d->Fokus_Setzen(d->Knoten(ordner));
        d->EditProfilname->setText(QStringLiteral("Neu"));
        ok(*d);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(zahl(QStringLiteral("SELECT ID_PARENT FROM PROFILE WHERE ID=?"), {d->Profil_ID}), ordner);
    }
    {
        auto d = dialog(3, 0);
        d->SetSofortSpeichern(true);
        d->EditProfilname->setText(QStringLiteral("Vorhanden"));
        // Queued before ok(), because the question about replacing is asked while done() runs.
        dialoge.answers << ModalResult::Yes;
        ok(*d);
        EXPECT_EQ(dialoge.texts().last(), QStringLiteral("Der eingegebene Profilname existiert bereits. Soll das "
                                                         "vorhandene Profil überschrieben werden?"));
        // a new row with a new key in the old profile's folder
        EXPECT_NE(d->Profil_ID, alt);
        EXPECT_FALSE(vorhanden(alt));
        // No folder was focused in this block, so the parent has to come from the replaced row.
        EXPECT_EQ(zahl(QStringLiteral("SELECT ID_PARENT FROM PROFILE WHERE ID=?"), {d->Profil_ID}), anderer);
    }
    {
        auto d = dialog(3, 0);
        d->EditProfilname->setText(QStringLiteral("Werk"));
        ok(*d);
        // A refused name leaves the dialog open, so the user can type another one. No question is
        // asked, unlike for the user's own profile above.
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(dialoge.texts().last(), QStringLiteral("Das augewählte Profil ist ein Tarnholt Profil und kann "
                                                         "nicht überschrieben werden!"));
    }
    {
        // In opening mode OK needs a profile; a focused folder is answered with a message.
        auto d = dialog(3, 1);
        d->Fokus_Setzen(d->Knoten(ordner));
        ok(*d);
        EXPECT_EQ(dialoge.texts().last(), QStringLiteral("Bitte wählen Sie ein Profil aus!"));
    }
}

TEST_F(Allgemeindialog, ExportAndImportSkipAProfilePresentWithItsKeyAndName)
{
    // Three cases for one file: an ordinary profile with two columns, a maker's profile with
    // three, and a profile without columns.
    const int alpha = profil(QStringLiteral("Alpha"), 4, -1, 2);
    const int beta = profil(QStringLiteral("Beta"), 4, -1, 3, true);
    const int leer = profil(QStringLiteral("Leer"));
    const QString pfad = tmp.filePath(QStringLiteral("profile"));
    auto d = dialog(3, 1);
    // The order of the keys is the order in the file and in the protocol, so index 1 below is Beta
    // and index 2 is Leer.
    ASSERT_TRUE(d->Profile_Exportieren({alpha, beta, leer}, pfad));
    QFile f(pfad); // written under exactly the name given
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(f.readAll()));
    EXPECT_EQ(doc.documentElement().tagName(), QStringLiteral("exportdaten_QUENDRA_DZS_Profil"));
    EXPECT_EQ(doc.documentElement().attribute(QStringLiteral("version")), QStringLiteral("11.0"));
    const QDomNodeList profile = doc.elementsByTagName(QStringLiteral("profil"));
    // Must be an ASSERT, because at(1) and at(2) below rely on three entries.
    ASSERT_EQ(profile.size(), 3);
    // There is one "felder" element for each column row: three for Beta, none for Leer.
    EXPECT_EQ(profile.at(1).toElement().elementsByTagName(QStringLiteral("felder")).size(), 3);
    EXPECT_EQ(profile.at(2).toElement().elementsByTagName(QStringLiteral("felder")).size(), 0);
    EXPECT_EQ(protokolle.last(), QStringLiteral("Exportprotokoll vom |Profil exportiert: Alpha;Profil exportiert: "
                                                "Beta;Profil exportiert: Leer"));

    // With Beta gone, the import finds one profile to write, while Alpha and Leer are still there
    // with key and name and are skipped.
    allgemein().Profile_Loeschen({beta});
    const int ordner = allgemein().Ordner_Anlegen(4, QStringLiteral("Import"), QVariant());
    // Beta's deletion and the new folder went through the seeding store, so the dialog's tree has
    // to be read again before the import uses that folder.
    d->Baum_Aufbauen();
    ASSERT_TRUE(d->Profile_Importieren(pfad, ordner));
    EXPECT_EQ(protokolle.last(), QStringLiteral("Importprotokoll vom |Profil nicht importiert(vorhanden): Alpha;Profil "
                                                "importiert: Beta;Profil nicht importiert(vorhanden): Leer"));
    // Searched by name, as the test makes no demand on the key that the imported row gets. Exactly
    // one hit also rules out a double import.
    const QList<QVariantList> neu =
        zeilen(QStringLiteral("SELECT ID, ID_PARENT, QZ_STANDARD FROM PROFILE WHERE BEZEICHNUNG='Beta'"));
    ASSERT_EQ(neu.size(), 1);
    EXPECT_EQ(neu[0][1].toInt(), ordner);
    EXPECT_EQ(neu[0][2].toInt(), 1); // a maker's profile stays one
    // Sorting by ID gives the order in which the rows were written, so this also checks that the
    // import keeps the column order of the file.
    QStringList kuerzel;
    for (const QVariantList &z :
         zeilen(QStringLiteral("SELECT SPALTENKUERZEL FROM FELDAUSWAHL_SPALTEN WHERE ID_PROFILE=? ORDER BY ID"),
                {neu[0][0]}))
        kuerzel << z[0].toString();
    EXPECT_EQ(kuerzel, (QStringList {"S0", "S1", "S2"}));

    // a file of another kind changes nothing
    const qint64 vorher = zahl(QStringLiteral("SELECT COUNT(*) FROM PROFILE"));
    // Kind 0 works on ART 1, while the file holds profiles of ART 4. The file is refused as a
    // whole, and the unchanged count proves that no row was added.
    auto andere = dialog(0, 1);
    EXPECT_FALSE(andere->Profile_Importieren(pfad, ordner));
    EXPECT_EQ(dialoge.texts().last(),
              QStringLiteral("Der Import wird abgebrochen, da es sich um einen anderen Profiltypen handelt."));
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM PROFILE")), vorher);
}

// A profile whose name or column abbreviation the database cannot hold
// refuses the file before anything is written, naming the profile, the
// field and the limit.
TEST_F(Allgemeindialog, TextsTheDatabaseCannotHoldRefuseTheFile)
{
    // Built in memory, since a profile with a name of 51 characters could not be stored first and
    // then exported. It breaks two rules at once: the name is one character too long, and Ω is not
    // part of WIN1252.
    search::Allgemeinprofil p;
    p.Werte = {{QStringLiteral("ID"), 9},
               {QStringLiteral("BEZEICHNUNG"), QString(51, QLatin1Char('L'))},
               {QStringLiteral("ART"), 4}};
    p.Felder = {{{QStringLiteral("ID_PROFILE"), 9}, {QStringLiteral("SPALTENKUERZEL"), QStringLiteral("Ω1")}}};
    const QString pfad = tmp.filePath(QStringLiteral("lang.qzx"));
    search::Profilaustausch_Allgemein::Datei_Schreiben(pfad, {p});
    const int ordner = allgemein().Ordner_Anlegen(4, QStringLiteral("Import"), QVariant());
    auto d = dialog(3, 1);
    const qint64 vorher = zahl(QStringLiteral("SELECT COUNT(*) FROM PROFILE"));
    EXPECT_FALSE(d->Profile_Importieren(pfad, ordner));
    // The message shortens the name to 40 characters and an ellipsis. The marker %1 stands in the
    // text twice, and one arg() call fills both places.
    const QString name = QString(40, QLatin1Char('L')) + QStringLiteral("…");
    // The count is of profiles and not of faults: one profile with two bad fields gives "1 Profil"
    // and two lines.
    EXPECT_EQ(dialoge.texts().last(),
              QStringLiteral("Die Datei \"lang.qzx\" wird nicht importiert, es wurde kein Profil übernommen: 1 Profil "
                             "kann die Datenbank nicht aufnehmen.\r\n\r\nProfil \"%1\", Bezeichnung: der Text ist 51 "
                             "Zeichen lang, das Feld fasst höchstens 50 Zeichen.\r\nProfil \"%1\", Spaltenkürzel: das "
                             "Zeichen \"Ω\" (U+03A9) gehört nicht zum Zeichensatz WIN1252 der Datenbank.")
                  .arg(name));
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM PROFILE")), vorher);
}

TEST_F(Allgemeindialog, MakersProfilesCanBeHiddenAndKeepTheirFolder)
{
    const int ordner = allgemein().Ordner_Anlegen(4, QStringLiteral("Lieferung"), QVariant());
    const int werk = profil(QStringLiteral("Werk"), 4, ordner, 0, true);
    const int eigen = profil(QStringLiteral("Eigen"));
    // The third argument makes the dialog handle standard profiles, which the check box expected
    // next belongs to.
    auto d = dialog(3, 0, true);
    EXPECT_TRUE(d->cbStandardprofile->isVisible());
    // The first click hides the maker's profiles and the second brings them back. The node is
    // asked for by key each time, as a pointer taken before a click may no longer be valid.
    d->cbStandardprofile->click();
    EXPECT_EQ(d->Knoten(werk), nullptr);
    EXPECT_NE(d->Knoten(eigen), nullptr);
    d->cbStandardprofile->click();
    ASSERT_NE(d->Knoten(werk), nullptr);
    // a folder holding a maker's profile is not deleted with it
    d->Fokus_Setzen(d->Knoten(ordner));
    // The test flags only the profile and not the folder, so the protection has to come from the
    // content. The refusal comes before any question, hence no queued answer.
    d->Ordner_Loeschen();
    EXPECT_EQ(dialoge.texts(), QStringList {QStringLiteral("Der von Ihnen ausgewählte Ordner ist ein Standardordner."
                                                           "\r\nDiese können nicht gelöscht werden.")});
    EXPECT_TRUE(vorhanden(ordner) && vorhanden(werk));
}

TEST_F(Allgemeindialog, ImportNeedsAFocusedFolder)
{
    const int p = profil(QStringLiteral("Ohne"));
    auto d = dialog(3, 1);
    bool gefragt = false;
    // Takes the place of the file chooser and notes whether it was reached. The check for a folder
    // must come first, so that nobody picks a file in vain.
    d->Datei_Waehlen = [&gefragt](bool) {
        gefragt = true;
        return QString();
    };
    d->Fokus_Setzen(d->Knoten(p));
    d->Import_Klick();
    EXPECT_FALSE(gefragt);
    EXPECT_EQ(dialoge.texts(), QStringList {QStringLiteral("Bitte wählen Sie einen Ordner aus, in den die Profile "
                                                           "importiert werden sollen!")});
}

TEST_F(Allgemeindialog, MovingAndFolderStatesAreWritten)
{
    const int a = allgemein().Ordner_Anlegen(4, QStringLiteral("A"), QVariant());
    const int zu = allgemein().Ordner_Anlegen(4, QStringLiteral("A1"), a);
    const int auf = allgemein().Ordner_Anlegen(4, QStringLiteral("A2"), a);
    // A and A2 are stored as open while A1 is left alone, so the tree must show both states when
    // it loads.
    ausfuehren(QStringLiteral("UPDATE PROFILE SET EXPANDED=1 WHERE ID IN (?, ?)"), {a, auf});
    const int p = profil(QStringLiteral("Wandert"), 4, zu);
    auto d = dialog(3, 1);
    EXPECT_TRUE(d->Knoten(auf)->isExpanded());
    EXPECT_FALSE(d->Knoten(zu)->isExpanded());
    // A null target means the top level, which is stored as ID_PARENT -1.
    ASSERT_TRUE(d->Verschieben(d->Knoten(p), nullptr));
    EXPECT_EQ(zahl(QStringLiteral("SELECT ID_PARENT FROM PROFILE WHERE ID=?"), {p}), -1);
    EXPECT_FALSE(d->Verschieben(d->Knoten(a), nullptr)); // folders are not dragged
    d->Knoten(a)->setExpanded(false);
    // The sum starts at 1 + 1 = 2. Only A is collapsed in the tree, yet 0 is expected, so closing
    // a folder also has to write the open folder A2 below it as closed.
    EXPECT_EQ(zahl(QStringLiteral("SELECT SUM(EXPANDED) FROM PROFILE WHERE ID IN (?, ?)"), {a, auf}), 0);
}

// The user's standard beside an open contract: the contract's edit
// transaction is neither committed nor ended by it.
class AllgemeinStandard : public test::VertragsDatenbankTest
{ };

TEST_F(AllgemeinStandard, SettingTheStandardProfileRunsInATransactionOfItsOwn)
{
    exec(QStringLiteral("INSERT INTO BENUTZERVERWALTUNG (ID, NAME) VALUES (77, 'Meier')"));
    auto dm = arbeitsplatz();
    // This store is built on the whole workstation and not on a bare database, so it shares the
    // connection on which the edit transaction is open.
    TDM_ProfileAllgemein store(*dm);
    store.Benutzer_ID = [] { return 77; };
    const int id = store.Profil_Neu_Speichern(QStringLiteral("Sicht"), 4, {}, false, -1, 1);
    // Started only if it is not running yet, since a transaction that is already active must not
    // be started again.
    if (!dm->IBTransaction_Edit->inTransaction())
        dm->IBTransaction_Edit->start();
    {
        // Row 9999 plays the unsaved work of the contract. The braces end the statement before the
        // transaction is rolled back below.
        fb::Statement s(dm->IBDatabase_Quendra, dm->IBTransaction_Edit.get());
        s.setSql(QStringLiteral("INSERT INTO PROFILE (ID, ART, BEZEICHNUNG, QZ_STANDARD) VALUES (9999, 4, "
                                "'Entwurf', 0)"));
        s.execute();
    }
    store.Standardprofil_Setzen(id);
    // scalar() reads outside the edit transaction, so it finds the new key only once the store has
    // committed its own one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_SELEKTIONSPROFIL FROM BENUTZERVERWALTUNG WHERE ID=77")).toInt(), id);
    EXPECT_EQ(dm->ID_Selektionsprofil, id);
    // the contract's work is still open and unseen by others
    EXPECT_TRUE(dm->IBTransaction_Edit->inTransaction());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PROFILE WHERE ID=9999")).toInt(), 0);
    dm->IBTransaction_Edit->rollback();
    // Zero before the rollback shows that the draft was not committed along the way; zero after it
    // shows that it could still be undone.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PROFILE WHERE ID=9999")).toInt(), 0);
}

} // namespace

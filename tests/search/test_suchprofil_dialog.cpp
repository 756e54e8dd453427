// The search profile dialog and the exchange file, offscreen on a real
// database: folders, saving and opening, export and import.

#include "platform/data/dataset.h"
#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "search/profiles/profilaustausch_allgemein.h"
#include "search/profiles/suchprofilaustausch.h"
#include "search/profiles/tdm_suchprofilesql.h"
#include "search/ui/profilbaum.h"
#include "search/ui/tform_profile_auswaehlen.h"
#include "search/ui/tform_suchprofile.h"
#include "search/ui/tform_suchprofilesql.h"
#include "tests/search/suchprofildatenbank.h"
#include "tests/support/recordingdialogs.h"
#include "widgets/controls/ui/tcheckdbgrid.h"

#include <QDomDocument>
#include <QFile>
#include <QPlainTextEdit>
#include <QSet>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace qz;
using qz::search::Austauschprofil;
using qz::test::Testsuchformular;

namespace {

// Each test drives a real TForm_Suchprofile against the store and checks the result twice where it
// matters, in the dialog and by SQL. Everything that would open a modal window is replaced:
// message boxes are recorded by dialoge, and the dialog's own questions go through function
// members such as Auswahl_Zeigen, Datei_Waehlen or Umbenennen_Erfragen, which a test sets before
// it triggers the action.
class Profildialog : public qz::test::ProfilDB
{
protected:
    // The tests that save a profile pass modus 0, those that open or manage profiles pass 1. The
    // log hook captures this fixture, so the dialog must not outlive it; the tests keep it in a
    // local unique_ptr.
    std::unique_ptr<TForm_Suchprofile> dialog(int art, int modus)
    {
        auto d = std::make_unique<TForm_Suchprofile>(nullptr, *store, art, modus);
        d->Protokoll_Zeigen = [this](const QString &titel, const QStringList &zeilen) {
            // Title and lines are flattened into one string, title|line;line, so that a single
            // comparison covers the title, the number of lines and their order.
            protokolle << titel + u'|' + zeilen.join(u';');
        };
        d->show();
        return d;
    }
    // Saves a profile the way a search form does, with wert typed into its first edit, and returns
    // the new ID. The default ordner of -1 stands for the root of the tree. Call it before
    // dialog() if the tree is to show the profile on opening.
    int profil(const QString &name, int art, int ordner = -1, const QString &wert = QStringLiteral("Wert"))
    {
        Testsuchformular f;
        f.editA->setText(wert);
        return store->Suchprofil_Neu_Speichern(name, art, {}, &f.form, true, ordner, 1);
    }
    // The directory belongs to the fixture and is deleted with it, so files of one test are never
    // seen by another.
    QString datei(const QString &name) const { return tmp.filePath(name); }
    // Adds the rows of both tables, so an import that wrote only the profiles or only their field
    // values changes the sum as well. The refusal tests compare it before and after.
    qint64 zeilenzahl()
    {
        return anzahl(QStringLiteral("SELECT COUNT(*) FROM SUCHPROFILE"))
               + anzahl(QStringLiteral("SELECT COUNT(*) FROM SUCHFELDER"));
    }

    // Messages pile up over a whole test. A test that compares the complete list or its size
    // therefore either expects the earlier ones too or clears messages first; answers has to be
    // filled before the call that asks.
    test::RecordingDialogs dialoge;
    QStringList protokolle;
    QTemporaryDir tmp;
};

// Deleting works on the focused node. The full folder must be refused with one message and keep
// its row; the empty one must vanish from the table and the tree without any further message.
TEST_F(Profildialog, AFolderWithContentsIsNotDeletedAnEmptyOneWithoutQuestion)
{
    const int voll = store->Ordner_Anlegen(1, QStringLiteral("Voll"), QVariant());
    const int leer = store->Ordner_Anlegen(1, QStringLiteral("Leer"), QVariant());
    profil(QStringLiteral("Drin"), 1, voll);
    auto d = dialog(1, 1);
    d->Fokus_Setzen(d->Knoten(voll));
    d->Ordner_Loeschen();
    // The whole list is compared, not just the last text, so an additional question before or
    // after the refusal would fail here.
    EXPECT_EQ(dialoge.texts(), QStringList {QStringLiteral("Der von Ihnen ausgewählte Ordner beinhaltet "
                                                           "Profile/Ordner.\r\nDer ausgewählte Ordner muss vorher "
                                                           "geleert werden.")});
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM SUCHPROFILE WHERE ID=?"), {voll}), 1);
    d->Fokus_Setzen(d->Knoten(leer));
    d->Ordner_Loeschen();
    // Still the one message from the full folder: deleting the empty folder added neither a
    // question nor a notice.
    EXPECT_EQ(dialoge.messages.size(), 1);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM SUCHPROFILE WHERE ID=?"), {leer}), 0);
    EXPECT_EQ(d->Knoten(leer), nullptr);
}

// Three rounds with a fresh dialog each: a new name goes to the focused folder, an existing name
// is confirmed and overwritten, and an empty name is refused. The existing profile lies in a
// different folder from the focused one, so that the two possible sources of Ordner_ID can be told
// apart.
TEST_F(Profildialog, SavingIntoAFocusedFolderAndOverAnExistingName)
{
    const int ordner = store->Ordner_Anlegen(1, QStringLiteral("Ablage"), QVariant());
    const int anderer = store->Ordner_Anlegen(1, QStringLiteral("Anderer"), QVariant());
    const int alt = profil(QStringLiteral("Vorhanden"), 1, anderer);
    {
        auto d = dialog(1, 0);
        d->Fokus_Setzen(d->Knoten(ordner));
        d->EditProfilname->setText(QStringLiteral("Neu"));
        // done() is where the input is checked. On a refusal the dialog stays visible and the
        // results are not taken, which is why the later rounds look at isVisible().
        d->done(static_cast<int>(ModalResult::Ok));
        EXPECT_EQ(d->Ordner_ID, ordner);
        EXPECT_EQ(d->Profiltyp, 1);
    }
    {
        auto d = dialog(1, 0);
        d->Fokus_Setzen(d->Knoten(ordner));
        d->EditProfilname->setText(QStringLiteral("Vorhanden"));
        // The answer is queued before done() because the question is asked and answered inside
        // that call. No keeps the dialog open with the name still in it, so the same dialog can be
        // confirmed again with Yes.
        dialoge.answers << ModalResult::No;
        d->done(static_cast<int>(ModalResult::Ok));
        EXPECT_TRUE(d->isVisible());
        dialoge.answers << ModalResult::Yes;
        d->done(static_cast<int>(ModalResult::Ok));
        EXPECT_FALSE(d->isVisible());
        // Overwriting hands back the ID of the existing profile, so the caller replaces that row
        // instead of adding a second one of the same name.
        EXPECT_EQ(d->Profil_ID, alt);
        EXPECT_EQ(d->Ordner_ID, anderer); // the old profile's folder, whatever was focused
    }
    {
        auto d = dialog(1, 0);
        d->done(static_cast<int>(ModalResult::Ok));
        // Only the last text is compared, since the overwrite questions of the round before are
        // still in the list.
        EXPECT_EQ(dialoge.texts().last(), QStringLiteral("Bitte geben Sie einen Profilnamen ein!"));
        EXPECT_TRUE(d->isVisible());
    }
}

// A name longer than the 50 characters a profile's name holds, or with a
// character outside WIN1252, is refused with the reason, as a profile's
// name on saving, as a new name and as a folder's name; nothing is cut.
TEST_F(Profildialog, NamesTheDatabaseCannotHoldAreRefusedNotCut)
{
    // Ten characters over the limit of 50, all of them inside WIN1252, so only the length can be
    // the reason for the refusal.
    const QString lang(60, QLatin1Char('n'));
    // The %1 stays open here and is filled with the field's label at each use, because the message
    // names the field as the user sees it.
    const QString zuLang =
        QStringLiteral("Das Feld \"%1\" kann den Wert nicht aufnehmen: der Text ist 60 Zeichen lang, das Feld fasst "
                       "höchstens 50 Zeichen.");
    {
        auto d = dialog(1, 0);
        d->EditProfilname->setText(lang);
        // The edit must keep all 60 characters. If it limited its own length, the name would be
        // cut while typing and the check in done() would never see the excess.
        EXPECT_EQ(d->EditProfilname->text(), lang);
        d->done(static_cast<int>(ModalResult::Ok));
        EXPECT_EQ(dialoge.texts().last(), zuLang.arg(QStringLiteral("Profilname")));
        EXPECT_TRUE(d->isVisible());
    }
    const int p = profil(QStringLiteral("Alt"), 1);
    auto d = dialog(1, 1);
    QString neu = lang;
    // Takes the place of the prompt for a new name: the last parameter carries the name out, and
    // returning true means the prompt was confirmed.
    d->Umbenennen_Erfragen = [&neu](const QString &, const QString &, QString &n) {
        n = neu;
        return true;
    };
    // The opposite case to the long name: eight characters fit easily, but Ω has no place in
    // WIN1252, so only the character can be the reason.
    d->Name_Erfragen = [](const QString &, const QString &, QString &n) {
        n = QStringLiteral("Ω-Ordner");
        return true;
    };
    d->Fokus_Setzen(d->Knoten(p));
    d->Profil_Umbenennen();
    EXPECT_EQ(dialoge.texts().last(), zuLang.arg(QStringLiteral("Profilname")));
    d->Ordner_Anlegen();
    EXPECT_EQ(dialoge.texts().last(),
              QStringLiteral("Das Feld \"Ordner\" kann den Wert nicht aufnehmen: das Zeichen \"Ω\" (U+03A9) gehört "
                             "nicht zum Zeichensatz WIN1252 der Datenbank."));
    // One row called Alt and one row in all prove three things together: the refused save added
    // nothing, the rename left the old name, and no folder was created.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM SUCHPROFILE WHERE BEZEICHNUNG='Alt'")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM SUCHPROFILE")), 1);
}

// Confirming with a folder focused must be refused, and the same dialog must then still accept a
// profile. The nesting in the tree is checked in between, since the profile has to be found below
// its folder.
TEST_F(Profildialog, OpeningNeedsAProfile)
{
    const int ordner = store->Ordner_Anlegen(1, QStringLiteral("Ablage"), QVariant());
    const int p = profil(QStringLiteral("Drin"), 1, ordner);
    auto d = dialog(1, 1);
    d->Fokus_Setzen(d->Knoten(ordner));
    d->done(static_cast<int>(ModalResult::Ok));
    EXPECT_EQ(dialoge.texts(), QStringList {QStringLiteral("Bitte wählen Sie ein Profil aus!")});
    ASSERT_NE(d->Knoten(p), nullptr);
    EXPECT_EQ(d->Knoten(p)->parent(), d->Knoten(ordner));
    d->Fokus_Setzen(d->Knoten(p));
    d->done(static_cast<int>(ModalResult::Ok));
    // After an accepted done() the caller reads the choice from Profil_ID and GetProfilname();
    // both come from the node focused at that moment.
    EXPECT_EQ(d->Profil_ID, p);
    EXPECT_EQ(d->GetProfilname(), QStringLiteral("Drin"));
}

// Verschieben returns whether the move was allowed. The two refused moves run first, so the final
// check on the parent also shows that they left nothing behind that hinders the allowed one.
TEST_F(Profildialog, MovingAProfileWritesItsNewFolder)
{
    const int ordner = store->Ordner_Anlegen(1, QStringLiteral("Ziel"), QVariant());
    const int p = profil(QStringLiteral("Wandert"), 1);
    // Inserted by SQL because the test needs a fixed negative ID, which is how standard profiles
    // appear in these tests. SUCHPROFILTYP 1 marks a profile, 0 a folder.
    ausfuehren(
        QStringLiteral("INSERT INTO SUCHPROFILE (ID, ART, BEZEICHNUNG, SUCHPROFILTYP) VALUES (-3, 1, 'Std', 1)"));
    auto d = dialog(1, 1);
    EXPECT_FALSE(d->Verschieben(d->Knoten(-3), d->Knoten(ordner))); // standard profiles stay
    EXPECT_FALSE(d->Verschieben(d->Knoten(p), d->Knoten(-3))); // never onto a profile
    EXPECT_TRUE(d->Verschieben(d->Knoten(p), d->Knoten(ordner)));
    // Table and tree are checked separately: a move that changed only the tree would be lost on
    // the next opening, and one that changed only the table would not show until then.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT ID_PARENT FROM SUCHPROFILE WHERE ID=?"), {p}), ordner);
    EXPECT_EQ(d->Knoten(p)->parent(), d->Knoten(ordner));
}

// Reads the written file with QDomDocument instead of the program's own reader, so that an error
// made alike in writing and reading cannot hide.
TEST_F(Profildialog, ExportWritesTheRootAndVersionAndOneElementPerProfile)
{
    const int ordner = store->Ordner_Anlegen(1, QStringLiteral("Ordner"), QVariant());
    const int a = profil(QStringLiteral("Straße"), 1, ordner, QStringLiteral("Köln"));
    const int b = profil(QStringLiteral("Zweites"), 1);
    auto d = dialog(1, 1);
    // The target already exists with other content. If the export appended to it, the text in
    // front of the root element would make setContent fail.
    const QString ziel = datei(QStringLiteral("profile.qzx"));
    QFile alt(ziel);
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("alt");
    alt.close();
    // The IDs are passed against their order of creation, b before a, so the checks below show
    // that the file follows the order of the list and not that of the IDs.
    ASSERT_TRUE(d->Profile_Exportieren({b, a}, ziel));
    QFile f(ziel);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(&f));
    const QDomElement wurzel = doc.documentElement();
    // The root name is what tells this exchange file from the general one; an import refuses a
    // file with a different root, so it must not change.
    EXPECT_EQ(wurzel.tagName(), QStringLiteral("exportdaten_QUENDRA_Suchprofil"));
    EXPECT_EQ(wurzel.attribute(QStringLiteral("version")), QStringLiteral("11.0"));
    const QDomNodeList profile = wurzel.elementsByTagName(QStringLiteral("profil"));
    ASSERT_EQ(profile.size(), 2);
    EXPECT_EQ(profile.at(0).firstChildElement(QStringLiteral("bezeichnung")).text(), QStringLiteral("Zweites"));
    EXPECT_EQ(profile.at(1).firstChildElement(QStringLiteral("bezeichnung")).text(), QStringLiteral("Straße"));
    // Both ß in the name and ö in the value have to survive, which fails if the encoding written
    // and the one declared in the file differ.
    EXPECT_EQ(
        profile.at(1).firstChildElement(QStringLiteral("felder")).firstChildElement(QStringLiteral("wert")).text(),
        QStringLiteral("Köln"));
    // One log for the whole export, with a line per profile in the order exported. The title ends
    // in a blank.
    EXPECT_EQ(protokolle, QStringList {QStringLiteral("Exportprotokoll vom |Profil exportiert: Zweites;Profil "
                                                      "exportiert: Straße")});

    // An empty selection is answered with a message and false, even though a usable target path is
    // given.
    EXPECT_FALSE(d->Profile_Exportieren({}, ziel));
    EXPECT_EQ(dialoge.texts(), QStringList {QStringLiteral("Es wurden keine Profile zum Exportieren ausgewählt.")});
}

// Three profiles go into the file, one is unmarked in the choice, and two must arrive. The values
// are looked up under the IDs the database gave, not under the 5 and 6 of the file.
TEST_F(Profildialog, ImportPutsTheMarkedProfilesIntoTheFolderWithTheirValues)
{
    Austauschprofil p1;
    p1.ID = 5;
    p1.Bezeichnung = QStringLiteral("Grüne Wiese");
    p1.Beschreibung = QStringLiteral("Zeile 1\nZeile 2");
    p1.Beschreibung_Null = false;
    p1.Art = 1;
    p1.Felder = {{QStringLiteral("Form_Testsuche"), QStringLiteral("Edit_Ort"), QStringLiteral("Düren")}};
    Austauschprofil p2 = p1;
    p2.ID = 6;
    p2.Bezeichnung = QStringLiteral("Ohne");
    // p2 still carries the description copied from p1, but the null flag is what counts: the
    // column must end up NULL and not hold the copied text.
    p2.Beschreibung_Null = true;
    Austauschprofil p3 = p1;
    p3.ID = 7;
    p3.Bezeichnung = QStringLiteral("Abgewählt");
    const QString pfad = datei(QStringLiteral("ein.qzx"));
    search::Suchprofilaustausch::Datei_Schreiben(pfad, {p1, p2, p3});

    const int ordner = store->Ordner_Anlegen(1, QStringLiteral("Import"), QVariant());
    auto d = dialog(1, 1);
    // Stands in for the modal choice of profiles; returning true means it was confirmed. The row
    // is found by name, and edit() and post() are both needed so that the cleared DRUCKFLAG is in
    // the dataset when the import reads the marks.
    d->Auswahl_Zeigen = [](TForm_Profile_Auswaehlen &a) {
        data::DataSet &liste = *a.CheckDBGrid1->dataSource()->dataSet();
        liste.locate(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Abgewählt"));
        liste.edit();
        liste.fieldByName(QStringLiteral("DRUCKFLAG")).setValue(0);
        liste.post();
        return true;
    };
    ASSERT_TRUE(d->Profile_Importieren(pfad, ordner));
    // SUCHPROFILTYP=1 leaves out the target folder, which is a row of the same table. Ordering by
    // ID gives the order of insertion, hence the first row is p1 and the second p2.
    const QList<QVariantList> neu = zeilen(QStringLiteral("SELECT ID, BEZEICHNUNG, BESCHREIBUNG, ID_PARENT, ART FROM "
                                                          "SUCHPROFILE WHERE SUCHPROFILTYP=1 ORDER BY ID"));
    ASSERT_EQ(neu.size(), 2);
    EXPECT_EQ(neu[0][1].toString(), QStringLiteral("Grüne Wiese"));
    EXPECT_EQ(neu[0][2].toString(), QStringLiteral("Zeile 1\nZeile 2"));
    EXPECT_EQ(neu[0][3].toInt(), ordner);
    EXPECT_TRUE(neu[1][2].isNull());
    // The value row must point to the new profile's ID. Form and component name come through
    // unchanged, since they are what ties the value to its control.
    EXPECT_EQ(werte(neu[0][0].toInt()), QStringList {QStringLiteral("Form_Testsuche/Edit_Ort=Düren")});
    // Importing only reads the exchange file; it must still be there afterwards.
    EXPECT_TRUE(QFile::exists(pfad));
}

// After an import of many profiles the tree holds one picture per kind of
// node, shared by all nodes: a picture of its own for each node kept tens
// of kilobytes a node (an exchange file of 20,000 profiles left 1.5 GB).
TEST_F(Profildialog, ImportedProfilesShareTheTreesPictures)
{
    // The IDs run from 1 to 300 without a duplicate, so every profile keeps its own field row when
    // the file is read back.
    QList<Austauschprofil> profile;
    for (int i = 1; i <= 300; ++i) {
        Austauschprofil p;
        p.ID = i;
        p.Bezeichnung = QStringLiteral("Suche %1").arg(i);
        p.Art = 1;
        p.Felder = {{QStringLiteral("Form_Testsuche"), QStringLiteral("Edit_Ort"), QStringLiteral("Wert")}};
        profile << p;
    }
    const QString pfad = datei(QStringLiteral("viele.qzx"));
    search::Suchprofilaustausch::Datei_Schreiben(pfad, profile);
    // Created before the dialog so that the tree also has a folder node; without it only the file
    // picture would appear and the set below would have one entry.
    store->Ordner_Anlegen(1, QStringLiteral("Ordner"), QVariant());
    auto d = dialog(1, 1);
    d->Auswahl_Zeigen = [](TForm_Profile_Auswaehlen &) { return true; };
    ASSERT_TRUE(d->Profile_Importieren(pfad, -1));
    QSet<qint64> bilder;
    int knoten = 0;
    // Copies of one QIcon share their cacheKey, while an icon built anew gets another. Collected
    // in a set, 301 nodes must therefore shrink to two keys; a picture per node would give
    // hundreds.
    for (QTreeWidgetItemIterator it(d->treeNeu); *it; ++it, ++knoten)
        bilder << (*it)->icon(0).cacheKey();
    // 300 profiles and one folder. The root has no node of its own.
    EXPECT_EQ(knoten, 301);
    EXPECT_EQ(bilder, (QSet<qint64> {d->treeNeu->Bild(QStyle::SP_FileIcon).cacheKey(),
                                     d->treeNeu->Bild(QStyle::SP_DirClosedIcon).cacheKey()}));
}

// Three files that fail for different reasons: a wrong kind, a wrong root and a truncated text.
// Each must give exactly one message, ask nothing, write nothing and leave the file where it is.
TEST_F(Profildialog, FilesOfAnotherKindOrFormatAreRefusedAndChangeNothing)
{
    profil(QStringLiteral("Bestand"), 1);
    Austauschprofil p;
    p.ID = 1;
    p.Bezeichnung = QStringLiteral("Fremd");
    // The dialog below is opened for kind 1, so a well-formed file with a profile of kind 2 is
    // refused for its kind alone.
    p.Art = 2;
    p.Felder = {{QStringLiteral("F"), QStringLiteral("K"), QStringLiteral("W")}};
    const QString andereArt = datei(QStringLiteral("art.qzx"));
    search::Suchprofilaustausch::Datei_Schreiben(andereArt, {p});
    const QString andereWurzel = datei(QStringLiteral("wurzel.qzx"));
    {
        QFile f(andereWurzel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Well-formed and of the right version, but with the root of the general profile exchange,
        // so only the root name can be the reason.
        f.write("<?xml version=\"1.0\"?><exportdaten_QUENDRA_DZS_Profil version=\"11.0\"/>");
    }
    // Set back to the dialog's kind only after the first file is written; the truncated file then
    // has nothing wrong but its missing end.
    p.Art = 1;
    const QByteArray ganz = search::Suchprofilaustausch::Schreiben({p, p});
    const QString abgeschnitten = datei(QStringLiteral("halb.qzx"));
    {
        QFile f(abgeschnitten);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Two thirds of the text leave out at least the closing tag of the root, so the XML cannot
        // be parsed to its end.
        f.write(ganz.left(ganz.size() * 2 / 3));
    }
    const struct {
        QString pfad;
        QString meldung;
    } faelle[] = {
        {andereArt, QStringLiteral("Der Import wird abgebrochen, da es sich um einen anderen Profiltypen handelt.")},
        {andereWurzel,
         QStringLiteral("Der Import wird abgebrochen, da es sich um keine kompatible QZX-Datei handelt.")},
        {abgeschnitten, {}},
    };
    auto d = dialog(1, 1);
    bool gefragt = false;
    // The assignment is also the return value: if the choice were ever shown it would be noted and
    // confirmed, and the import would go on to write rows, so the row count would catch it too.
    d->Auswahl_Zeigen = [&gefragt](TForm_Profile_Auswaehlen &) { return gefragt = true; };
    const qint64 vorher = zeilenzahl();
    for (const auto &fall : faelle) {
        // Cleared for each file, so that the size of 1 below counts only the message of this one.
        dialoge.messages.clear();
        EXPECT_FALSE(d->Profile_Importieren(fall.pfad, -1)) << fall.pfad.toStdString();
        ASSERT_EQ(dialoge.messages.size(), 1);
        if (!fall.meldung.isEmpty()) {
            EXPECT_EQ(dialoge.messages[0].text, fall.meldung);
        }
        EXPECT_EQ(zeilenzahl(), vorher);
        EXPECT_TRUE(QFile::exists(fall.pfad));
    }
    EXPECT_FALSE(gefragt);
    // The profile that was there before is still in the table and still has its node in the open
    // dialog, so a refused import does not empty the tree.
    EXPECT_EQ(d->Knoten(store->Profilliste().value(0).ID)->text(0), QStringLiteral("Bestand"));
}

// A file with a text the database cannot hold (a name longer than its 50
// characters, a character outside WIN1252, a value longer than its column)
// is refused before the choice, each such text named with its profile, its
// field and the limit; nothing is written.
TEST_F(Profildialog, TextsTheDatabaseCannotHoldRefuseTheFile)
{
    // A faultless profile that is copied for each case and also written first into every file. As
    // no row may be added, one bad profile holds back the good one in front of it.
    Austauschprofil gut;
    gut.ID = 1;
    gut.Bezeichnung = QStringLiteral("Gut");
    gut.Art = 1;
    gut.Felder = {{QStringLiteral("Form_Testsuche"), QStringLiteral("Edit_Ort"), QStringLiteral("Düren")}};
    // Each case changes one text of the copy and carries the line expected for it. The file is
    // named after the case, because the message quotes the file's name.
    const struct {
        const char *name;
        std::function<void(Austauschprofil &)> aendern;
        QString zeile;
    } faelle[] = {
        {"Name", [](Austauschprofil &p) { p.Bezeichnung = QString(60, QLatin1Char('N')); },
         QStringLiteral("Profil \"%1…\", Bezeichnung: der Text ist 60 Zeichen lang, das Feld fasst höchstens 50 "
                        "Zeichen.")
             .arg(QString(40, QLatin1Char('N')))},
        {"Zeichen", [](Austauschprofil &p) { p.Bezeichnung = QStringLiteral("Ω-Lage"); },
         QStringLiteral("Profil \"Ω-Lage\", Bezeichnung: das Zeichen \"Ω\" (U+03A9) gehört nicht zum Zeichensatz "
                        "WIN1252 der Datenbank.")},
        {"Beschreibung",
         [](Austauschprofil &p) {
             // € and ² belong to WIN1252 and only ≈ does not, so the message must name the third
             // special character and not simply the first one outside ASCII.
             p.Beschreibung = QStringLiteral("Preis in €/m² ≈ 100");
             p.Beschreibung_Null = false;
         },
         QStringLiteral("Profil \"Gut\", Beschreibung: das Zeichen \"≈\" (U+2248) gehört nicht zum Zeichensatz "
                        "WIN1252 der Datenbank.")},
    };
    auto d = dialog(1, 1);
    bool gefragt = false;
    d->Auswahl_Zeigen = [&gefragt](TForm_Profile_Auswaehlen &) { return gefragt = true; };
    const qint64 vorher = zeilenzahl();
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        Austauschprofil schlecht = gut;
        // A different ID from gut, since the reader gives the rows of an ID to its first profile;
        // with the same ID the second would lose its values.
        schlecht.ID = 2;
        fall.aendern(schlecht);
        const QString pfad = datei(QStringLiteral("%1.qzx").arg(QString::fromLatin1(fall.name)));
        search::Suchprofilaustausch::Datei_Schreiben(pfad, {gut, schlecht});
        dialoge.messages.clear();
        EXPECT_FALSE(d->Profile_Importieren(pfad, -1));
        ASSERT_EQ(dialoge.messages.size(), 1);
        EXPECT_EQ(dialoge.messages[0].text,
                  QStringLiteral("Die Datei \"%1.qzx\" wird nicht importiert, es wurde kein Profil übernommen: 1 "
                                 "Profil kann die Datenbank nicht aufnehmen.\r\n\r\n")
                          .arg(QString::fromLatin1(fall.name))
                      + fall.zeile);
        EXPECT_EQ(zeilenzahl(), vorher);
    }
    // Checked after the loop for all cases at once: the texts are tested before the user is asked
    // to choose.
    EXPECT_FALSE(gefragt);
}

// A standard profile may be neither renamed nor deleted, and a standard folder takes no new
// folder. The three refusals are compared as one list, so their order follows the calls.
TEST_F(Profildialog, StandardProfilesAreProtectedAndCanBeHidden)
{
    ausfuehren(
        QStringLiteral("INSERT INTO SUCHPROFILE (ID, ART, BEZEICHNUNG, SUCHPROFILTYP) VALUES (-3, 209, 'Std', 1)"));
    ausfuehren(
        QStringLiteral("INSERT INTO SUCHPROFILE (ID, ART, BEZEICHNUNG, SUCHPROFILTYP) VALUES (-4, 209, 'Ordner', 0)"));
    // Built without dialog() because that helper shows the window at once, and Standardprofile is
    // to be set before it is shown.
    auto d = std::make_unique<TForm_Suchprofile>(nullptr, *store, 209, 1);
    d->Standardprofile = true;
    // Being asked is itself the failure: the refusal has to come before the prompt, so the user
    // does not type a name that is then rejected.
    d->Umbenennen_Erfragen = [](const QString &, const QString &, QString &) {
        ADD_FAILURE() << "asked";
        return false;
    };
    d->show();
    EXPECT_TRUE(d->cbStandardprofile->isVisible());
    d->Fokus_Setzen(d->Knoten(-3));
    d->Profil_Umbenennen();
    d->Profil_Loeschen();
    d->Fokus_Setzen(d->Knoten(-4));
    d->Ordner_Anlegen();
    EXPECT_EQ(
        dialoge.texts(),
        (QStringList {QStringLiteral("Das von Ihnen ausgewählte Profil ist ein Standardprofil.\r\nDiese können "
                                     "nicht umbenannt werden."),
                      QStringLiteral("Das von Ihnen ausgewählte Profil ist ein Standardprofil.\r\nDiese können "
                                     "nicht gelöscht werden."),
                      QStringLiteral("Der von Ihnen ausgewählte Ordner ist ein Standardordner.\r\nIn diesem können "
                                     "keine Ordner angelegt werden.")}));
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM SUCHPROFILE")), 2);
    // Switching the box off removes the standard nodes from the tree, so Knoten finds nothing for
    // the ID; the rows themselves were counted just before.
    d->cbStandardprofile->click();
    EXPECT_EQ(d->Knoten(-3), nullptr);
}

// The state of a folder is kept in its EXPANDED column and written as soon as the node changes.
// The sum over the table thus counts the open folders: 2 with both open, 0 after the upper one is
// closed.
TEST_F(Profildialog, CollapsingAFolderCollapsesItsSubfoldersAndIsRemembered)
{
    const int oben = store->Ordner_Anlegen(1, QStringLiteral("Oben"), QVariant());
    const int unten = store->Ordner_Anlegen(1, QStringLiteral("Unten"), oben);
    profil(QStringLiteral("Tief"), 1, unten);
    {
        auto d = dialog(1, 1);
        d->Knoten(oben)->setExpanded(true);
        d->Knoten(unten)->setExpanded(true);
        EXPECT_EQ(anzahl(QStringLiteral("SELECT SUM(EXPANDED) FROM SUCHPROFILE")), 2);
        d->Knoten(oben)->setExpanded(false);
        EXPECT_FALSE(d->Knoten(unten)->isExpanded());
        EXPECT_EQ(anzahl(QStringLiteral("SELECT SUM(EXPANDED) FROM SUCHPROFILE")), 0);
        // Only the upper folder is opened again. Since closing it had closed the lower one as
        // well, the state stored is one open and one closed.
        d->Knoten(oben)->setExpanded(true);
    }
    // A new dialog after the first is destroyed, so what it shows can only come from the database.
    auto d = dialog(1, 1);
    EXPECT_TRUE(d->Knoten(oben)->isExpanded());
    EXPECT_FALSE(d->Knoten(unten)->isExpanded());
}

// Exports a profile and imports the file twice through the button's handler. The second import
// must not overwrite or skip by name: each run adds a profile with its own values.
TEST_F(Profildialog, ImportWithNothingFocusedGoesToTheRootAndTwiceMakesTwo)
{
    const int p = profil(QStringLiteral("Hin und zurück"), 1);
    const QString pfad = datei(QStringLiteral("rund.qzx"));
    auto d = dialog(1, 1);
    ASSERT_TRUE(d->Profile_Exportieren({p}, pfad));
    // Replaces the file dialog and returns the same path every time, so both clicks read the file
    // just exported.
    d->Datei_Waehlen = [&pfad](bool) { return pfad; };
    d->Auswahl_Zeigen = [](TForm_Profile_Auswaehlen &) { return true; };
    // Without a focused node the import goes to the root, which the table holds as ID_PARENT -1.
    d->Fokus_Setzen(nullptr);
    d->Import_Klick();
    d->Import_Klick();
    EXPECT_EQ(dialoge.texts().count(QStringLiteral("Die Profile wurden erfolgreich importiert!")), 2);
    const QList<QVariantList> neu =
        zeilen(QStringLiteral("SELECT ID, ID_PARENT FROM SUCHPROFILE WHERE BEZEICHNUNG=? AND ID<>? ORDER BY ID"),
               {QStringLiteral("Hin und zurück"), p});
    ASSERT_EQ(neu.size(), 2);
    EXPECT_EQ(neu[0][1].toInt(), -1);
    // The second copy is compared with the original, which shows that its values were written for
    // it and not added to the first copy.
    EXPECT_EQ(werte(neu[1][0].toInt()), werte(p));

    // a focused profile is no folder to import into
    dialoge.messages.clear();
    d->Fokus_Setzen(d->Knoten(p));
    d->Import_Klick();
    EXPECT_EQ(dialoge.texts(), QStringList {QStringLiteral("Bitte wählen Sie einen Ordner aus, in den die Profile "
                                                           "importiert werden sollen!")});
}

// The checks run inside the Auswahl_Zeigen hook, while the choice and its dataset exist. The lists
// are kept outside and compared at the end, so the test also fails if the hook was never called.
TEST_F(Profildialog, TitleClickInvertsEveryMarkAndKeepsTheRow)
{
    for (const char *n : {"A", "B", "C"})
        profil(QString::fromLatin1(n), 1);
    auto d = dialog(1, 1);
    QList<int> vorher, einmal;
    d->Auswahl_Zeigen = [&](TForm_Profile_Auswaehlen &a) {
        data::DataSet &l = *a.CheckDBGrid1->dataSource()->dataSet();
        // The first row is unmarked and the cursor then moved to the second. The marks are thus
        // mixed, and the current row is not the one a plain run through the dataset would start
        // from.
        l.first();
        l.edit();
        l.fieldByName(QStringLiteral("DRUCKFLAG")).setValue(0);
        l.post();
        l.next();
        const int aktuell = l.fieldByName(QStringLiteral("ID")).asInteger();
        // Reads the marks by row index and not by moving the cursor, because the position is what
        // is checked after the clicks.
        auto marken = [&l] {
            QList<int> m;
            for (int i = 0; i < l.recordCount(); ++i)
                m << l.valueAt(i, l.fieldByName(QStringLiteral("DRUCKFLAG"))).toInt();
            return m;
        };
        vorher = marken();
        // Column 0 is the one with the marks. One click turns 0,1,1 into 1,0,0 and the second
        // restores it; setting all marks alike would give equal numbers and fail.
        a.CheckDBGrid1TitleClick(0);
        einmal = marken();
        a.CheckDBGrid1TitleClick(0);
        EXPECT_EQ(marken(), vorher);
        EXPECT_EQ(l.fieldByName(QStringLiteral("ID")).asInteger(), aktuell);
        a.CheckDBGrid1TitleClick(1); // another title does nothing
        EXPECT_EQ(marken(), vorher);
        // The same as cancelling the choice, so Profile_Auswaehlen has to return false as well.
        return false;
    };
    EXPECT_FALSE(d->Profile_Auswaehlen(QStringLiteral("Exportieren")));
    // The profiles start out marked; only the first was cleared by the hook.
    EXPECT_EQ(vorher, (QList<int> {0, 1, 1}));
    EXPECT_EQ(einmal, (QList<int> {1, 0, 0}));
}

// The last constructor argument is the right to edit. Without it inserting and deleting are hidden
// and the fields are read-only, but moving between rows and choosing one still work.
TEST_F(Profildialog, SqlProfileDialogWithoutTheRightOnlyBrowses)
{
    ausfuehren(QStringLiteral("INSERT INTO SUCHPROFILE_SQL (ID, BEZEICHNUNG) VALUES (41, 'Eins')"));
    TDM_SuchprofileSQL modul(db.get());
    {
        TForm_SuchprofileSQL d(nullptr, modul, false);
        d.show();
        EXPECT_TRUE(d.DBNavigator2->button(data::DBNavigator::Insert)->isHidden());
        EXPECT_TRUE(d.DBNavigator2->button(data::DBNavigator::Delete)->isHidden());
        EXPECT_FALSE(d.DBNavigator2->button(data::DBNavigator::Next)->isHidden());
        EXPECT_TRUE(d.DBMemo1->isReadOnly());
        EXPECT_EQ(d.DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
        // Confirming takes the ID of the current row, here the only one.
        d.done(static_cast<int>(ModalResult::Ok));
        EXPECT_EQ(d.Profil_ID, 41);
    }
    // The first dialog is closed by its block before the table is emptied, so the second one opens
    // on no rows.
    ausfuehren(QStringLiteral("DELETE FROM SUCHPROFILE_SQL"));
    TForm_SuchprofileSQL d(nullptr, modul, true);
    d.show();
    EXPECT_FALSE(d.DBNavigator2->button(data::DBNavigator::Insert)->isHidden());
    EXPECT_FALSE(d.DBMemo2->isReadOnly());
    // With no row there is nothing to choose: the dialog says so, stays open for a new entry, and
    // Profil_ID keeps -1 for none.
    d.done(static_cast<int>(ModalResult::Ok));
    EXPECT_EQ(dialoge.texts(),
              QStringList {QStringLiteral("Es existiert kein Suchprofil!\r\nBitte legen Sie ein neues an.")});
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.Profil_ID, -1);
}

// Writes two profiles to bytes and reads them back, without database or dialog. The first has a
// name full of characters XML has to escape, the second neither description nor values.
TEST(Suchprofilaustausch, TextsTravelUnchangedAndValuesFindTheirProfile)
{
    Austauschprofil p;
    p.ID = 3;
    p.Bezeichnung = QStringLiteral("Ä<&>\"");
    p.Beschreibung = QStringLiteral("a\r\nb");
    p.Beschreibung_Null = false;
    p.Art = 9;
    p.Felder = {{QStringLiteral("F1"), QStringLiteral("K1"), QStringLiteral("x|y")},
                {QStringLiteral("F2"), QStringLiteral("K2"), QStringLiteral("ß")}};
    Austauschprofil q;
    q.ID = 4;
    q.Bezeichnung = QStringLiteral("Leer");
    q.Art = 9;
    // The second argument of Lesen is the kind expected; it has to match the 9 of both profiles,
    // or the whole text is refused.
    const QList<Austauschprofil> r =
        search::Suchprofilaustausch::Lesen(search::Suchprofilaustausch::Schreiben({p, q}), 9);
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].Bezeichnung, p.Bezeichnung);
    EXPECT_EQ(r[0].Felder.size(), 2);
    EXPECT_EQ(r[0].Felder[1].Wert, QStringLiteral("ß"));
    EXPECT_TRUE(r[1].Beschreibung_Null);
    EXPECT_TRUE(r[1].Felder.isEmpty());
    EXPECT_THROW(search::Suchprofilaustausch::Lesen("<exportdaten_QUENDRA_Suchprofil><profil><unbekannt>1</unbekannt>"
                                                    "</profil></exportdaten_QUENDRA_Suchprofil>",
                                                    9),
                 search::EAustauschdatei);
}

// The kind of a profile is read as every other element, in any letter case:
// another kind, an empty one or none refuses the file with the reader's
// message, in both exchange files.
TEST(Suchprofilaustausch, AProfileOfAnotherOrNoKindIsRefused)
{
    using search::EAustauschdatei;
    // Puts the given element for the kind into an otherwise complete file, so the kind is the only
    // thing that differs between the cases. The lambda after it does the same with the other root.
    auto such = [](const char *art) {
        return QByteArray("<exportdaten_QUENDRA_Suchprofil version=\"11.0\"><profil><id>1</id>") + art
               + "<bezeichnung>P</bezeichnung></profil></exportdaten_QUENDRA_Suchprofil>";
    };
    auto allgemein = [](const char *art) {
        return QByteArray("<exportdaten_QUENDRA_DZS_Profil version=\"11.0\"><profil><id>1</id>") + art
               + "<bezeichnung>P</bezeichnung></profil></exportdaten_QUENDRA_DZS_Profil>";
    };
    // Upper, lower and mixed case and blanks around the number are accepted when the kind is 1. A
    // 5, an empty element, a letter and no element at all are refused, all with the same reason.
    const struct {
        const char *art;
        bool angenommen;
    } faelle[] = {
        {"<art>1</art>", true},  {"<ART>1</ART>", true}, {"<Art> 1 </Art>", true}, {"<ART>5</ART>", false},
        {"<art>5</art>", false}, {"<art></art>", false}, {"<art>x</art>", false},  {"", false},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.art);
        for (const bool allgemeinesProfil : {false, true}) {
            try {
                if (allgemeinesProfil) {
                    const QList<search::Allgemeinprofil> p =
                        search::Profilaustausch_Allgemein::Lesen(allgemein(fall.art), 1);
                    ASSERT_EQ(p.size(), 1);
                } else {
                    const QList<Austauschprofil> p = search::Suchprofilaustausch::Lesen(such(fall.art), 1);
                    ASSERT_EQ(p.size(), 1);
                    EXPECT_EQ(p[0].Art, 1);
                }
                // Reached only if reading did not throw, so a case that ought to be refused fails
                // here; the handler below covers the reverse.
                EXPECT_TRUE(fall.angenommen);
            } catch (const EAustauschdatei &e) {
                EXPECT_FALSE(fall.angenommen);
                // The reason is checked as a value besides the text, since callers can tell the
                // refusals apart by it.
                EXPECT_EQ(e.grund(), EAustauschdatei::Grund::Andere_Art);
                EXPECT_EQ(
                    e.message(),
                    QStringLiteral("Der Import wird abgebrochen, da es sich um einen anderen Profiltypen handelt."));
            }
        }
    }
    // what the program writes, it reads back
    Austauschprofil p;
    // Kind 5 is read back when 5 is asked for and refused when 1 is, so writer and reader agree on
    // the element. value(0) gives an empty profile instead of reading past the end if nothing came
    // back.
    p.ID = 2;
    p.Bezeichnung = QStringLiteral("Eigen");
    p.Art = 5;
    EXPECT_EQ(search::Suchprofilaustausch::Lesen(search::Suchprofilaustausch::Schreiben({p}), 5).value(0).Art, 5);
    EXPECT_THROW(search::Suchprofilaustausch::Lesen(search::Suchprofilaustausch::Schreiben({p}), 1), EAustauschdatei);
}

// Rows find the first profile of their ID wherever they stand in the file;
// a second profile of the same ID gets none, a row of no profile is dropped.
TEST(Profilaustausch, RowsGoToTheFirstProfileOfTheirIdWhereverTheyStand)
{
    // b1 stands in the profile of ID 1 but names 2, which comes later in the file; x names 9,
    // which does not exist; a2 stands in the second profile of ID 1. So rows can only be assigned
    // once all profiles are known.
    const QByteArray allgemein =
        "<exportdaten_QUENDRA_DZS_Profil version=\"11.0\">"
        "<profil><id>1</id><art>2</art><felder><id_profile>2</id_profile><spaltenkuerzel>b1</spaltenkuerzel></felder>"
        "<felder><id_profile>1</id_profile><spaltenkuerzel>a1</spaltenkuerzel></felder></profil>"
        "<profil><id>2</id><art>2</art><felder><id_profile>9</id_profile><spaltenkuerzel>x</spaltenkuerzel></felder>"
        "</profil><profil><id>1</id><art>2</art><felder><id_profile>1</id_profile><spaltenkuerzel>a2</spaltenkuerzel>"
        "</felder></profil></exportdaten_QUENDRA_DZS_Profil>";
    const QList<search::Allgemeinprofil> a = search::Profilaustausch_Allgemein::Lesen(allgemein, 2);
    ASSERT_EQ(a.size(), 3);
    // The field map uses upper-case names as keys although the elements in the file are
    // lower-case.
    auto kuerzel = [](const search::Allgemeinprofil &p) {
        QStringList k;
        for (const QVariantMap &f : p.Felder)
            k << f.value(QStringLiteral("SPALTENKUERZEL")).toString();
        return k;
    };
    // a1 and a2 both name ID 1 and go to its first profile in the order of the file, although a2
    // was written inside the third.
    EXPECT_EQ(kuerzel(a[0]), (QStringList {QStringLiteral("a1"), QStringLiteral("a2")}));
    EXPECT_EQ(kuerzel(a[1]), QStringList {QStringLiteral("b1")});
    EXPECT_TRUE(a[2].Felder.isEmpty());

    // The same for the search profiles: 5 and 6 each contain the other's row, one reference
    // forward and one back. The row for 7 has no profile and is dropped, and the second profile of
    // ID 5 stays empty.
    const QByteArray such = "<exportdaten_QUENDRA_Suchprofil version=\"11.0\">"
                            "<profil><id>5</id><art>2</art><felder><id_suchprofile>6</id_suchprofile><wert>b</wert>"
                            "</felder></profil><profil><id>6</id><art>2</art><felder><id_suchprofile>5</id_suchprofile>"
                            "<wert>a</wert></felder><felder><id_suchprofile>7</id_suchprofile><wert>x</wert></felder>"
                            "</profil><profil><id>5</id><art>2</art></profil></exportdaten_QUENDRA_Suchprofil>";
    const QList<Austauschprofil> s = search::Suchprofilaustausch::Lesen(such, 2);
    ASSERT_EQ(s.size(), 3);
    ASSERT_EQ(s[0].Felder.size(), 1);
    EXPECT_EQ(s[0].Felder[0].Wert, QStringLiteral("a"));
    ASSERT_EQ(s[1].Felder.size(), 1);
    EXPECT_EQ(s[1].Felder[0].Wert, QStringLiteral("b"));
    EXPECT_TRUE(s[2].Felder.isEmpty());
}

} // namespace

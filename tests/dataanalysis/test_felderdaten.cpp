// The dialog of the buyer's and seller's free types on the open contract,
// and the export dialog.

#include "dataanalysis/ui/tform_datenanalyse.h"
#include "dataanalysis/ui/tform_felderdaten.h"
#include "schema/startlisten.h"
#include "tests/core/feldlogiktest.h"
#include "widgets/controls/ui/tqz_dblookupcombobox.h"
#include "widgets/controls/ui/tqzbitbtn.h"
#include "widgets/controls/ui/tqzibcomboedit.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace qz;
using namespace qz::test;

namespace {

// The dialogs are closed through done() instead of a button click, so the result code alone
// decides whether the edited values are kept.
class FelderdatenTest : public FeldlogikTest
{
protected:
    static void ok(QDialog &d) { d.done(QDialog::Accepted); }
    static void abbrechen(QDialog &d) { d.done(QDialog::Rejected); }
    QVariant spalte(const char *feld) { return v().fieldByName(QString::fromLatin1(feld)).value(); }
};

} // namespace

// The two cases share one open contract and run in this order: the confirmed case starts from the
// values that the cancelled one must have put back.
TEST_F(FelderdatenTest, CancelRestoresTheFreeTypesOkPostsThem)
{
    const int id = anlegen(1, 2);
    // Written before the contract is opened, so the buyer's type starts with a text while the
    // seller's starts as null; cancelling has to restore both kinds.
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET KAEUFER_TYP_ERG='Bund' WHERE ID=%1").arg(id));
    oeffnen(id);
    struct Fall {
        bool bestaetigt;
        QVariant verkaeufer, kaeufer; // afterwards
    } faelle[] = {
        {false, QVariant(), QStringLiteral("Bund")},
        {true, QStringLiteral("Land"), QStringLiteral("Kreis")},
    };
    for (const Fall &f : faelle) {
        TForm_Felderdaten d(dm->Dienste());
        // Must come before the edits below. Remembering after them would keep "Land" and "Kreis",
        // and cancelling could not bring back null and "Bund".
        d.Werte_Merken();
        d.show();
        EXPECT_FALSE(d.ComboEdit_Verkaeufer_Erg->ReadOnly());
        EXPECT_FALSE(d.DBLookupComboBox_Kaeufer->isEnabled());
        setze(v(), "VERKAEUFER_TYP_ERG", QStringLiteral("Land"));
        setze(v(), "KAEUFER_TYP_ERG", QStringLiteral("Kreis"));
        f.bestaetigt ? ok(d) : abbrechen(d);
        // Null is compared separately because toString() of a null value is also empty; an empty
        // text written back in place of null would pass the next check.
        EXPECT_EQ(spalte("VERKAEUFER_TYP_ERG").isNull(), f.verkaeufer.isNull());
        EXPECT_EQ(spalte("VERKAEUFER_TYP_ERG").toString(), f.verkaeufer.toString());
        EXPECT_EQ(spalte("KAEUFER_TYP_ERG").toString(), f.kaeufer.toString());
        // Only OK ends the edit. After cancelling, the record stays in edit mode with the old
        // values in it.
        EXPECT_EQ(v().isEditing(), !f.bestaetigt);
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(FelderdatenTest, ReadOnlyContractIsNotTouched)
{
    const int id = anlegen(2, 6);
    oeffnen(id, true);
    ASSERT_TRUE(dm->Get_Read_Only());
    // Closing with OK comes first, as that is the way that would post; neither way may put the
    // record into edit mode.
    for (bool bestaetigt : {true, false}) {
        TForm_Felderdaten d(dm->Dienste());
        d.Werte_Merken();
        d.show();
        bestaetigt ? ok(d) : abbrechen(d);
        EXPECT_FALSE(v().isEditing());
        EXPECT_TRUE(spalte("VERKAEUFER_TYP_ERG").isNull());
    }
}

TEST_F(FelderdatenTest, FieldRightsFromTheFieldCatalogue)
{
    oeffnen(anlegen(1, 2));
    // Both entries are removed first, so that the seller's field has exactly the one row inserted
    // below and the buyer's field has none, which must give right 0.
    exec(QStringLiteral("DELETE FROM N_FELDAUSWAHL_FELD WHERE FELDNAME IN ('VERKAEUFER_TYP_ERG', 'KAEUFER_TYP_ERG')"));
    exec(QStringLiteral("INSERT INTO N_FELDAUSWAHL_FELD (ID, BEZEICHNUNG, FELDNAME) VALUES (9901, 'Verkäufer Typ "
                        "erweitert', 'VERKAEUFER_TYP_ERG')"));
    TForm_Felderdaten d(dm->Dienste());
    d.show();
    EXPECT_EQ(d.ComboEdit_Verkaeufer_Erg->QZIDErweiterteRechte, 9901);
    EXPECT_EQ(d.ComboEdit_Kaeufer_Erg->QZIDErweiterteRechte, 0);
    abbrechen(d);
}

// The export dialog in profile mode on the open database: text files of the
// marked contracts, and a profile name that is gone.
TEST_F(FelderdatenTest, ExportDialogWritesTextFilesAndReportsUnknownProfile)
{
    qz::schema::Startlisten_Einspielen(*dm->IBDatabase_Quendra, qz::schema::DatabaseKind::Main);
    const int id = anlegen(1, 2);
    QTemporaryDir dir;
    {
        // A block of its own destroys this dialog before the second one opens on the same
        // database.
        TForm_Datenanalyse d(dm->IBDatabase_Quendra);
        d.IDs = {id};
        d.show();
        ASSERT_GE(d.ListBoxProfile->count(), 1);
        EXPECT_EQ(d.ListBoxProfile->currentItem()->text(), QStringLiteral("Standard"));
        d.rbText->setChecked(true);
        EXPECT_TRUE(d.EditFileNameTxt->isVisible());
        // The given name is only the base: the class infix goes in front of the extension, so
        // export.txt becomes export.UnbBaurLand.txt.
        d.EditFileNameTxt->setText(dir.filePath(QStringLiteral("export.txt")));
        d.Button_OK->click();
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("export.UnbBaurLand.txt"))))
            << dialogs.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(d.result(), int(QDialog::Accepted));
    }
    TForm_Datenanalyse d(dm->IBDatabase_Quendra);
    d.IDs = {id};
    d.show();
    // The name is added to the list box only, not to the database, so the search for the profile
    // on OK comes back empty.
    d.ListBoxProfile->addItem(QStringLiteral("gelöscht"));
    d.ListBoxProfile->setCurrentRow(d.ListBoxProfile->count() - 1);
    d.rbText->setChecked(true);
    d.EditFileNameTxt->setText(dir.filePath(QStringLiteral("weg.txt")));
    d.Button_OK->click();
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Das angegebene Profil konnte nicht gefunden werden."));
    // Checked under the name with the infix, since a file called weg.txt would not be written even
    // by a successful export.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("weg.UnbBaurLand.txt"))));
}

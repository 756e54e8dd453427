// The settings dialogs of the export profiles on a fresh database with the
// delivered groups, standard profile and catalogue.

#include "dataanalysis/ui/tform_datenanalyse.h"
#include "dataanalysis/ui/tform_datenanalyse_einstellungen.h"
#include "dataanalysis/ui/tform_datenanalyse_felder.h"
#include "dataanalysis/ui/tform_datenanalyse_profile.h"
#include "platform/firebird/database.h"
#include "schema/startlisten.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/testdatabase.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

using namespace qz::dataanalysis;

namespace {

// The members are destroyed in reverse order, so the connection db is gone before the database
// file it was attached to. Each test gets its own fixture and with it a fresh database.
struct EinstellungenTest : ::testing::Test {
    qz::test::TestDatabase datei;
    std::unique_ptr<qz::fb::Database> db = datei.attach();
    qz::test::RecordingDialogs dialogs;

    void SetUp() override { qz::schema::Startlisten_Einspielen(*db, qz::schema::DatabaseKind::Main); }

    // The next modal dialog of the type is handled by f and closed with OK.
    template <class D>
    static void beim_naechsten(std::function<void(D &)> f)
    {
        // Must be called before the click that opens the dialog: the modal dialog runs its own
        // event loop, and the timer fires inside it. Armed afterwards, it would come too late,
        // since the click returns only when the dialog is closed. The ASSERT leaves just the
        // lambda, not the test.
        QTimer::singleShot(0, [f] {
            auto *d = qobject_cast<D *>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            f(*d);
            d->done(QDialog::Accepted);
        });
    }

    // Compares the whole text of column 0 and gives -1 if no row has it. Each row up to the match
    // needs an item in that column.
    static int zeile_von(QTableWidget *t, const QString &text)
    {
        for (int i = 0; i < t->rowCount(); ++i)
            if (t->item(i, 0)->text() == text)
                return i;
        return -1;
    }
};

} // namespace

// The output of the current selection has no memo line separator: its
// field goes with its label.
TEST_F(EinstellungenTest, SelectionOutputHidesTheLineSeparatorWithItsLabel)
{
    // The mode is set before FormShow, and the window is shown before the checks: isVisible() is
    // false for a child of a window that is not shown, whatever its own state. The second dialog,
    // without the mode, proves that it is the mode that hides the pair.
    TForm_Datenanalyse d(db.get());
    d.Selektionsmodus = true;
    d.show();
    d.FormShow();
    EXPECT_FALSE(d.EditZeilentrenner->isVisible());
    EXPECT_FALSE(d.LabelZeilentrenner->isVisible());
    d.close();
    TForm_Datenanalyse normal(db.get());
    normal.show();
    normal.FormShow();
    EXPECT_TRUE(normal.EditZeilentrenner->isVisible());
    EXPECT_TRUE(normal.LabelZeilentrenner->isVisible());
}

// The same edits run twice, first cancelled and then confirmed. The second pass again expects a
// single profile at its start, which holds only if the cancelled pass stored nothing.
TEST_F(EinstellungenTest, CopyAddAndCancelStoresNothingOkStores)
{
    for (bool bestaetigt : {false, true}) {
        TForm_Datenanalyse_Einstellungen d(nullptr, db.get());
        d.show();
        ASSERT_EQ(d.DBGrid_Profile->rowCount(), 1);
        EXPECT_EQ(d.DBGrid_Gruppen->rowCount(), 52);
        EXPECT_FALSE(d.BitBtn1->isEnabled()); // the standard profile
        EXPECT_TRUE(d.BitBtn_Create_Profile->isEnabled());
        EXPECT_EQ(d.DBGrid_Felder->rowCount(), 3);
        // The handler is armed before the click below, which blocks until the profile dialog is
        // closed.
        beim_naechsten<TForm_Datenanalyse_Profile>([](TForm_Datenanalyse_Profile &p) {
            EXPECT_EQ(p.DBEdit_Bezeichnung->text(), QStringLiteral("Kopie von Standard"));
            EXPECT_FALSE(p.Panel_Hinweis->isHidden());
        });
        d.BitBtn_Create_ProfileClick();
        ASSERT_EQ(d.DBGrid_Profile->rowCount(), 2);
        // The copy has a positive number, unlike the delivered standard profile.
        EXPECT_GT(d.Aktuelles_Profil(), 0);
        EXPECT_TRUE(d.BitBtn1->isEnabled());
        EXPECT_EQ(d.DBGrid_Felder->rowCount(), 3); // all groups copied, the first shown
        d.DBGrid_Gruppen->setCurrentCell(zeile_von(d.DBGrid_Gruppen, QStringLiteral("Flurstücke")), 0);
        EXPECT_EQ(d.DBGrid_Felder->rowCount(), 4);
        // three chosen catalogue rows go to the end in the order chosen
        d.DBGrid_Gruppen->setCurrentCell(0, 0);
        beim_naechsten<TForm_Datenanalyse_Felder>([](TForm_Datenanalyse_Felder &f) {
            ASSERT_GE(f.DBGrid_Felder->rowCount(), 3);
            for (int z : {2, 0, 1})
                f.DBGrid_Felder->selectRow(z);
        });
        d.BitBtn_Add_ColsClick();
        // The three rows shown before plus the three chosen ones.
        EXPECT_EQ(d.DBGrid_Felder->rowCount(), 6);
        d.Button2Click();
        const int alle = d.DBGrid_Felder->rowCount();
        EXPECT_GT(alle, 6);
        // No handler is armed here: with nothing to offer, the click ends in a message and opens
        // no field dialog.
        d.BitBtn_Add_ColsClick(); // nothing left to add
        EXPECT_EQ(dialogs.texts().last(),
                  QStringLiteral("Es sind bereits alle zur aktuellen Gruppe gehörenden Spalten vorhanden."));
        d.DBGrid_Felder->setCurrentCell(0, 0);
        d.BitBtn_Delete_ColClick();
        EXPECT_EQ(d.DBGrid_Felder->rowCount(), alle - 1);
        d.done(bestaetigt ? QDialog::Accepted : QDialog::Rejected);
        // Reads through an object of its own, so the check sees what reached the database and not
        // what the dialog still holds.
        TDM_Excel dm(db.get());
        const int id = dm.Get_Profil_ID(QStringLiteral("Kopie von Standard"));
        EXPECT_EQ(id > 0, bestaetigt);
        if (bestaetigt) {
            // The count covers the added columns less the one deleted, so both kinds of edit were
            // stored with the copy.
            EXPECT_EQ(dm.Get_Spaltenanzahl(id, QStringLiteral("VERTRAGSDATEN_1")), alle - 1);
        }
    }
    // the stored copy can be removed with its fields
    TForm_Datenanalyse_Einstellungen d(nullptr, db.get());
    d.show();
    d.DBGrid_Profile->setCurrentCell(zeile_von(d.DBGrid_Profile, QStringLiteral("Kopie von Standard")), 0);
    ASSERT_GT(d.Aktuelles_Profil(), 0);
    ASSERT_EQ(d.Aktuelle_Gruppe(), QStringLiteral("VERTRAGSDATEN_1"));
    // One answer for each question in the order asked: first for removing the columns of the
    // group, then for deleting the profile.
    dialogs.answers = {qz::ModalResult::Yes, qz::ModalResult::Yes};
    d.Button1Click();
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Sollen alle Spalten der aktuellen Gruppe entfernt werden?"));
    EXPECT_EQ(d.DBGrid_Felder->rowCount(), 0);
    d.BitBtn_Delete_ProfileClick();
    EXPECT_EQ(d.DBGrid_Profile->rowCount(), 1);
    d.done(QDialog::Accepted);
    // Deleting took effect only with OK, so the names are read again after done().
    EXPECT_EQ(TDM_Excel(db.get()).Lese_Profilnamen(), QStringList {QStringLiteral("Standard")});
}

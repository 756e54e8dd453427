/*
 * Edits name and profession rows through a dialog bound to an in-memory dataset; only the
 * professions test needs a real database. A test adds its rows first, then opens the dialog, which
 * takes the data source before it is shown. From there, typing and navigator clicks act on the
 * same dataset the test holds, so results are checked both in the widgets and in the dataset.
 * Questions and errors land in a recorder that also supplies the prepared answers.
 */
#include "platform/data/datasource.h"
#include "platform/data/memorydataset.h"
#include "platform/data/ui/dbnavigator.h"
#include "shell/settings/ui/tform_ini_gaa_zusammensetzung.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/testdatabase.h"
#include "widgets/controls/ui/tqz_dbedit.h"
#include "widgets/controls/ui/tqzibcomboedit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolButton>

using namespace qz;
using Nav = data::DBNavigator;

namespace {

// A member table of one committee area as the settings dialog keeps it.
class Zusammensetzung : public ::testing::Test
{
protected:
    // Leaves the dataset open but empty, the starting point for the test of the first row.
    Zusammensetzung()
    {
        mitglieder.addFieldDef(QStringLiteral("NAME"), data::FieldType::String, 255);
        mitglieder.addFieldDef(QStringLiteral("BERUF"), data::FieldType::String, 255);
        mitglieder.open();
    }
    // Posts at once, so that no half-entered row is pending when the dialog opens.
    void Mitglied(const QString &name, const QString &beruf)
    {
        mitglieder.append();
        mitglieder.fieldByName(QStringLiteral("NAME")).setAsString(name);
        mitglieder.fieldByName(QStringLiteral("BERUF")).setAsString(beruf);
        mitglieder.post();
    }
    // Reads the current row, so the result follows the cursor the dialog moves.
    QString Name() const { return mitglieder.fieldByName(QStringLiteral("NAME")).asString(); }
    // The source must be set before show(): showing without one reports an error and closes the
    // dialog. The window is made active because setFocus() takes effect only in an active window.
    void Oeffnen()
    {
        dialog.setWindowTitle(QStringLiteral("Vorsitz"));
        dialog.Setze_Datenquelle(&quelle);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    // Declaration order matters: quelle takes the address of mitglieder, and dialog, declared
    // last, is destroyed first, while its source and rows still exist.
    test::RecordingDialogs dialoge;
    data::MemoryDataSet mitglieder;
    data::DataSource quelle {&mitglieder};
    TForm_INI_Gaa_Zusammensetzung dialog {nullptr};
};

} // namespace

TEST_F(Zusammensetzung, AnEmptyAreaGetsItsFirstRowWhichOkPosts)
{
    Oeffnen();
    // Showing the dialog on an empty dataset has already started a new row.
    EXPECT_EQ(mitglieder.state(), data::DataSetState::Insert);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Vorsitz"));
    dialog.DBEdit_Name->setFocus();
    QTest::keyClicks(dialog.DBEdit_Name, QStringLiteral("Dr. Erika Muster"));
    QTest::keyClicks(dialog.DBComboEdit_Beruf, QStringLiteral("Architektin"));
    // click() does not move the focus, so the profession must reach the row without its field
    // being left.
    dialog.Button_OK->click();

    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), static_cast<int>(ModalResult::Ok));
    EXPECT_EQ(mitglieder.state(), data::DataSetState::Browse);
    ASSERT_EQ(mitglieder.recordCount(), 1);
    EXPECT_EQ(Name(), QStringLiteral("Dr. Erika Muster"));
    EXPECT_EQ(mitglieder.fieldByName(QStringLiteral("BERUF")).asString(), QStringLiteral("Architektin"));
    EXPECT_TRUE(dialoge.messages.isEmpty());
}

TEST_F(Zusammensetzung, ShowsTheCallersRowAndNavigatesAllMembers)
{
    Mitglied(QStringLiteral("A"), QStringLiteral("Architekt"));
    Mitglied(QStringLiteral("B"), QStringLiteral("Bankkauffrau"));
    Mitglied(QStringLiteral("C"), QStringLiteral("Notar"));
    // Record numbers count from 1, so 2 is row B; opening must not move the cursor back to A.
    mitglieder.setRecNo(2);
    Oeffnen();
    // A new row is started only for an empty dataset, so three stay three.
    EXPECT_EQ(mitglieder.recordCount(), 3);
    EXPECT_EQ(dialog.DBEdit_Name->text(), QStringLiteral("B"));
    EXPECT_EQ(dialog.DBComboEdit_Beruf->text(), QStringLiteral("Bankkauffrau"));
    dialog.DBNavigator1->click(Nav::Next);
    EXPECT_EQ(dialog.DBEdit_Name->text(), QStringLiteral("C"));
    EXPECT_FALSE(dialog.DBNavigator1->button(Nav::Last)->isEnabled());
    dialog.DBNavigator1->click(Nav::First);
    EXPECT_EQ(dialog.DBEdit_Name->text(), QStringLiteral("A"));
    EXPECT_FALSE(dialog.DBNavigator1->button(Nav::Prior)->isEnabled());
    EXPECT_FALSE(dialog.DBNavigator1->button(Nav::Post)->isEnabled());
}

TEST_F(Zusammensetzung, CancelLeavesARowBeingEditedAsItIs)
{
    Mitglied(QStringLiteral("A"), QString());
    Oeffnen();
    dialog.DBEdit_Name->setFocus();
    QTest::keyClicks(dialog.DBEdit_Name, QStringLiteral("x"));
    // One typed character is enough to switch the dataset from browsing to editing.
    EXPECT_EQ(mitglieder.state(), data::DataSetState::Edit);
    EXPECT_TRUE(dialog.DBNavigator1->button(Nav::Post)->isEnabled());
    dialog.Button_Cancel->click();
    EXPECT_FALSE(dialog.isVisible());
    // Cancel neither posts nor discards the change; the pending edit is left to the caller.
    EXPECT_EQ(mitglieder.state(), data::DataSetState::Edit);
    EXPECT_EQ(dialog.result(), static_cast<int>(ModalResult::Cancel));
}

TEST_F(Zusammensetzung, NavigatorDeletesOnlyAfterTheQuestion)
{
    Mitglied(QStringLiteral("A"), QString());
    Mitglied(QStringLiteral("B"), QString());
    Oeffnen();
    // Each click needs its answer prepared beforehand: No keeps both rows, Yes leaves one.
    dialoge.answers = {ModalResult::No};
    dialog.DBNavigator1->click(Nav::Delete);
    EXPECT_EQ(mitglieder.recordCount(), 2);
    dialoge.answers = {ModalResult::Yes};
    dialog.DBNavigator1->click(Nav::Delete);
    EXPECT_EQ(mitglieder.recordCount(), 1);
    EXPECT_EQ(dialoge.texts().value(0), QStringLiteral("Datensatz löschen?"));
}

TEST_F(Zusammensetzung, WithoutADataSourceTheUserIsToldAndTheDialogCloses)
{
    // Shown directly instead of through Oeffnen, so no source has been set.
    dialog.show();
    EXPECT_EQ(dialoge.texts(), QStringList {QStringLiteral("Dataset wurde nicht zugewiesen.")});
    EXPECT_EQ(dialoge.messages.value(0).type, MessageType::Error);
    // The message is there as soon as show() returns, but the close is checked only after pending
    // events have run.
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.Datenquelle_Zugewiesen());
}

TEST_F(Zusammensetzung, ProfessionsComeFromTheirTableInOrder)
{
    test::TestDatabase tdb;
    auto db = tdb.attach();
    // The sort order differs from the IDs: by ID Notar would come first, by SORT_ORDER Architekt
    // does.
    for (const char *sql : {"INSERT INTO N_INI_GAA_BERUF (ID, BEZ, SORT_ORDER) VALUES (1, 'Notar', 2)",
                            "INSERT INTO N_INI_GAA_BERUF (ID, BEZ, SORT_ORDER) VALUES (2, 'Architekt', 1)",
                            "INSERT INTO N_INI_GAA_BERUF (ID, BEZ, SORT_ORDER) VALUES (3, 'Vermessungsingenieur', 3)"})
        db->executeImmediate(QString::fromLatin1(sql));
    dialog.DBComboEdit_Beruf->SetIB_Database(db.get());
    Oeffnen();
    dialog.DBComboEdit_Beruf->Liste_Laden();
    QStringList berufe;
    dialog.DBComboEdit_Beruf->Liste().In_Strings(berufe);
    EXPECT_EQ(berufe, (QStringList {QStringLiteral("Architekt"), QStringLiteral("Notar"),
                                    QStringLiteral("Vermessungsingenieur")}));
    // The dialog belongs to the fixture and outlives the local db, so the combo's query is ended
    // while the database still exists.
    dialog.DBComboEdit_Beruf->Abfrage_Beenden();
}

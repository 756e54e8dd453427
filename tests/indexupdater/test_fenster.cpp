/*
 * Drives the two updater windows through their widgets, looked up by object name, and checks what
 * a user would see: the grid of the table viewer, the path check before a run, the controls of
 * developer mode and the notice for an outdated database. Each test builds its own windows, and
 * the tests of the main window set or delete the stored folder key before creating it. Message
 * boxes end up in RecordingDialogs, but the outdated notice is a real modal widget that a timer
 * has to read and close.
 */
#include "indexupdater/ui/tform_baupreisindextabelle.h"
#include "indexupdater/ui/tfrm_mainindexnachtrag.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/registry/registry.h"
#include "schema/baupreisindex_daten.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

using namespace qz;
using namespace qz::indexupdater;

TEST(IndexnachtragFensterTest, ViewerOpensReadOnlyOnTheNewestRow)
{
    test::TestDatabase db;
    schema::Baupreisindex_Einspielen(*db.attach());
    const auto &std = schema::Baupreisindex_Lieferung(schema::Baupreisindexreihe::Wohngebaeude);
    // The shipped rows have keys from 1 on, so the size of the series is the key of its last row.
    // 4458.6 has four digits before the point, so a thousands separator would show as 4.458,6.
    test::TestDatabase::execute(db.path(), QStringLiteral("UPDATE N_BAUPREISINDEX_STD SET B1913 = ? WHERE ID = ?"),
                                {4458.6, static_cast<int>(std.size())});
    Tdm_Main dm;
    ASSERT_TRUE(dm.DB_Open(db.path(), QString()));
    TForm_Baupreisindextabelle viewer(dm);
    viewer.show();
    auto *grid = viewer.findChild<QTableWidget *>(QStringLiteral("DBGrid1"));
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Baupreisindextabelle: Deutschland insgesamt (Neubau Wohngebäude)"));
    ASSERT_EQ(grid->rowCount(), static_cast<int>(std.size()));
    EXPECT_EQ(grid->currentRow(), grid->rowCount() - 1);
    EXPECT_EQ(grid->item(grid->currentRow(), 0)->text(), QString::number(std.back().jahr));
    // "#.##": German decimals, no thousands separator
    EXPECT_EQ(grid->item(grid->currentRow(), 2)->text(), QStringLiteral("4458,6"));

    // an empty table opens empty
    test::TestDatabase::execute(db.path(), QStringLiteral("DELETE FROM N_BAUPREISINDEX_GEWERBE"));
    // The delete ran outside dm. The commit ends the transaction dm has been reading in, so the
    // next query starts a new one that can see it.
    dm.transaction().commit();
    // Index 2 is the commercial series. Changing it reloads the same grid, so the pointer found
    // above stays valid.
    viewer.findChild<QComboBox *>(QStringLiteral("ComboBox1"))->setCurrentIndex(2);
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Baupreisindextabelle: Gewerbliche Betriebsgebäude"));
    EXPECT_EQ(grid->rowCount(), 0);
}

TEST(IndexnachtragFensterTest, UnixBoxFollowsTheFormOfTheEntry)
{
    test::RecordingDialogs dialoge;
    Registry().deleteKey(QStringLiteral("SOFTWARE\\QZSoftware\\Quendra\\Dateiablage"));
    Tfrm_MainIndexnachtrag fenster;
    fenster.show();
    EXPECT_TRUE(dialoge.texts().isEmpty());
    EXPECT_EQ(fenster.windowTitle(), TIndexnachtrag::Titel());
    auto *eingabe = fenster.findChild<QLineEdit *>(QStringLiteral("Edit_Quendra_GDB_Pfad"));
    auto *unix_ = fenster.findChild<QCheckBox *>(QStringLiteral("CheckBox_Unix_Server"));
    // setText() is enough to move the check box: slashes tick it, a drive letter with backslashes
    // clears it.
    eingabe->setText(QStringLiteral("/opt/firebird/data"));
    EXPECT_TRUE(unix_->isChecked());
    eingabe->setText(QStringLiteral("C:\\Daten"));
    EXPECT_FALSE(unix_->isChecked());
    // Ticking the box while a Windows path stands there empties the entry, which also sets up the
    // missing path for the click below.
    unix_->setChecked(true);
    EXPECT_TRUE(eingabe->text().isEmpty());
    fenster.btn_UpdateStartClick();
    EXPECT_EQ(dialoge.texts(), QStringList {QStringLiteral("Sie haben keinen Datenbankpfad angegeben.")});

    // another program, over the network: still the missing path first
    dialoge.messages.clear();
    // The labels are compared exactly, including the blank at the end of the first. A changed
    // label would click nothing; for the program choice the ProArt() check notices that.
    for (QRadioButton *rb : fenster.findChildren<QRadioButton *>())
        if (rb->text() == QStringLiteral("Talvo/Vossik ") || rb->text() == QStringLiteral("TCP/IP Netzwerk"))
            rb->click();
    EXPECT_EQ(fenster.logik().ProArt(), Programm::Talvo);
    fenster.findChild<QPushButton *>(QStringLiteral("btn_UpdateStart"))->click();
    EXPECT_EQ(dialoge.texts(), QStringList {QStringLiteral("Sie haben keinen Datenbankpfad angegeben.")});
}

TEST(IndexnachtragFensterTest, WorkbookControlsOnlyInDeveloperMode)
{
    test::RecordingDialogs dialoge;
    Registry().deleteKey(QStringLiteral("SOFTWARE\\QZSoftware\\Quendra\\Dateiablage"));
    for (bool entwickler : {false, true}) {
        Tfrm_MainIndexnachtrag fenster;
        fenster.setEntwicklermodus(entwickler);
        // isVisible() is true only for children of a shown window, so show() has to come before
        // the checks, and each mode gets a fresh window.
        fenster.show();
        EXPECT_EQ(fenster.findChild<QLineEdit *>(QStringLiteral("edt_ExcelDatei"))->isVisible(), entwickler);
        EXPECT_EQ(fenster.findChild<QPushButton *>(QStringLiteral("btn_ExcelEinlesen"))->isVisible(), entwickler);
        EXPECT_EQ(fenster.findChild<QPushButton *>(QStringLiteral("btn_UpdateStart"))->isVisible(), !entwickler);
        if (entwickler) {
            // without a database entry nothing is read
            fenster.btn_ExcelEinlesenClick();
            EXPECT_EQ(dialoge.texts(), QStringList {QStringLiteral("Sie haben keinen Datenbankpfad angegeben.")});
        }
    }
}

TEST(IndexnachtragFensterTest, OutdatedDatabaseShowsTheDialogAndChangesNothing)
{
    test::RecordingDialogs dialoge;
    test::TestDatabase db;
    schema::Baupreisindex_Einspielen(*db.attach());
    // The registry holds only a folder and the program adds quendra.gdb to it, so the file has to
    // carry that name.
    const QString datei = db.folder() + QStringLiteral("/quendra.gdb");
    ASSERT_TRUE(QFile::rename(db.path(), datei));
    // One row left of the series: a run that wrote anything here would raise the count checked at
    // the end.
    test::TestDatabase::execute(datei, QStringLiteral("DELETE FROM N_BAUPREISINDEX_STD WHERE ID > 1"));
    // Firebird refuses to drop a column that an index still uses, so the index goes first.
    test::TestDatabase::execute(datei, QStringLiteral("DROP INDEX IX_BAUPREISINDEX_GEWERBE_DATUM"));
    test::TestDatabase::execute(datei, QStringLiteral("ALTER TABLE N_BAUPREISINDEX_GEWERBE DROP DATUM"));
    Registry().writeString(QStringLiteral("SOFTWARE\\QZSoftware\\Quendra\\Dateiablage"), QStringLiteral("Datenbank"),
                           db.folder());
    Tfrm_MainIndexnachtrag fenster;
    fenster.show();
    QString gezeigt;
    // Has to be armed before the click, which blocks in the dialog's own event loop; the timer
    // fires inside that loop and closes the dialog. Without a dialog gezeigt stays empty and the
    // check below fails.
    QTimer::singleShot(0, [&] {
        if (QWidget *dlg = QApplication::activeModalWidget()) {
            gezeigt =
                dlg->windowTitle() + QLatin1Char('|') + dlg->findChild<QLabel *>(QStringLiteral("lb_Info"))->text();
            dlg->close();
        }
    });
    fenster.btn_UpdateStartClick();
    EXPECT_TRUE(gezeigt.startsWith(QStringLiteral("Information|Die Datenbank ist nicht auf dem aktuellsten Stand.")))
        << gezeigt.toStdString();
    EXPECT_TRUE(dialoge.texts().isEmpty());
    fenster.close();
    // the residential table kept its one row
    auto verbindung = std::make_unique<fb::Database>();
    // A separate connection counts the rows, so the result is what was committed to the file and
    // not what the window's own transaction saw.
    verbindung->setDatabaseName(datei);
    verbindung->open();
    fb::Transaction t(verbindung.get());
    t.start();
    fb::Statement s(verbindung.get(), &t);
    s.setSql(QStringLiteral("SELECT COUNT(*) FROM N_BAUPREISINDEX_STD"));
    s.execute();
    EXPECT_EQ(s.asInteger(0), 1);
    s.close();
    t.commit();
}

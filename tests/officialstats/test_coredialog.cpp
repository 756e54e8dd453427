// The dialog "eSTATISTIK.core" over the delivery rows, with the stand-in
// connector library.
#include "core/dienste.h"
#include "officialstats/common/tdmdbxstatistischelandesaemter.h"
#include "officialstats/ui/tform_core.h"
#include "platform/data/ui/dbtableview.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QToolTip>

namespace {

// Drives the dialog from registered delivery rows to a sent one, against a connector steered by
// environment variables. The fixture creates message files in a temporary folder and registers
// each as a row, and the same folder goes to the dialog as its statistics folder. The test then
// checks the selection, the file column's display and tooltip, and the buttons before and after
// sending. At the end it reads the row back from the database, where the stamp set in the
// constructor must appear.
class CoreDialog : public qz::test::VertragsDatenbankTest
{
protected:
    CoreDialog()
        : dm(arbeitsplatz())
    {
        // These variables are process-wide and outlive the test. The members are already built
        // when this body runs, so the folder path is valid here.
        qputenv("JAVA_HOME", ordner.path().toUtf8());
        // Clears a value that an earlier test in the same process may have left behind.
        qunsetenv("QZ_CONNECT_FEHLER");
        qputenv("QZ_CONNECT_ANTWORT", "STEMPEL-42");
    }

    int Zeile(const QString &name)
    {
        const QString datei = QDir(ordner.path()).filePath(name);
        QFile f(datei);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<nachricht/>\n");
        // Closing flushes the content to disk before the path is registered.
        f.close();
        TdmDBXStatistischeLandesaemter modul(dm->Dienste().Datenbank);
        // The returned number is the row's ID, which the test uses for preselection and in its
        // final query.
        return modul.Registriere_Core(2024, 1, datei, {});
    }

    TCoreSenden::Umgebung Umgebung()
    {
        TCoreSenden::Umgebung u;
        u.Programmordner = QStringLiteral(QZ_CORE_PROGRAMM);
        u.Statistikordner = ordner.path();
        u.Benutzer = QStringLiteral("melder");
        u.Passwort = QStringLiteral("geheim");
        return u;
    }

    std::unique_ptr<TDM_Datenbanken> dm;
    QTemporaryDir ordner;
};

// Reaches a delegate's style option as the list fills it for a cell.
struct Zugang : QStyledItemDelegate {
    using QStyledItemDelegate::initStyleOption;
};

} // namespace

TEST_F(CoreDialog, ShowsTheRowsSelectsTheNewOneAndSendsIt)
{
    // The ID is dropped on purpose: this row only gives the dialog a wrong candidate to select.
    Zeile(QStringLiteral("erste.xml"));
    const int neu = Zeile(QStringLiteral("zweite.xml"));
    TForm_Core f(nullptr, dm->Dienste().Datenbank, neu, Umgebung());
    f.show();
    // Lets pending show and layout events run before column widths and cell rectangles are read.
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("eSTATISTIK.core"));
    EXPECT_TRUE(f.Button_Cancel->isHidden());
    EXPECT_EQ(f.Button_OK->text(), QStringLiteral("&Schließen"));
    TFrame_CoreSenden *r = f.Frame_CoreSenden;
    QStringList titel;
    for (int i = 0; i < r->DBGrid1->gridColumnCount(); ++i)
        titel << r->DBGrid1->titleAt(i);
    EXPECT_EQ(titel,
              QStringList({"Jahr", "Quartal", "Meldezeitpunkt", "Datei", "Eingangsstempel", "Gesendet", "Protokoll"}));
    EXPECT_EQ(r->txt_Pfad->text(), QDir(ordner.path()).filePath(QStringLiteral("zweite.xml")));
    // the column "Datei" tells the rows apart by their file names, the
    // whole path is the cell's tooltip
    const int datei = int(titel.indexOf(QStringLiteral("Datei")));
    // Takes the current row, so the checks below rest on the dialog having selected the new
    // delivery.
    const QModelIndex zelle = r->DBGrid1->model()->index(r->DBGrid1->currentIndex().row(), datei);
    auto *anzeige = qobject_cast<QStyledItemDelegate *>(r->DBGrid1->itemDelegateForIndex(zelle));
    ASSERT_NE(anzeige, nullptr);
    EXPECT_EQ(anzeige->displayText(zelle.data(), QLocale()), QStringLiteral("zweite.xml"));
    {
        // too long for the column, a name keeps its end in sight
        QStyleOptionViewItem option;
        (anzeige->*(&Zugang::initStyleOption))(&option, zelle);
        EXPECT_EQ(option.text, QStringLiteral("zweite.xml"));
        EXPECT_EQ(option.textElideMode, Qt::ElideLeft);
        const QString lang = QStringLiteral("HPI_BebWTEMehr_Q2V_16122026_180120.xml");
        EXPECT_TRUE(QFontMetrics(option.font)
                        .elidedText(lang, option.textElideMode, r->DBGrid1->columnWidth(datei) - 8)
                        .contains(QStringLiteral("Q2V_16122026_180120.xml")));
    }
    {
        // visualRect is in viewport coordinates, hence the mapping through the viewport for the
        // global position.
        const QPoint stelle = r->DBGrid1->visualRect(zelle).center();
        QHelpEvent tipp(QEvent::ToolTip, stelle, r->DBGrid1->viewport()->mapToGlobal(stelle));
        QStyleOptionViewItem option;
        EXPECT_TRUE(anzeige->helpEvent(&tipp, r->DBGrid1, option, zelle));
        EXPECT_EQ(QToolTip::text(), QDir::toNativeSeparators(r->txt_Pfad->text()));
        QToolTip::hideText();
    }
    EXPECT_FALSE(r->btn_Speichern->isEnabled());
    EXPECT_FALSE(r->btn_Anzeigen->isEnabled());
    EXPECT_TRUE(r->btn_Senden->isEnabled());

    r->btn_Senden->click();
    // No events are processed in between, so the click itself must finish the sending. On failure
    // the collected dialog texts are printed.
    EXPECT_TRUE(r->btn_Speichern->isEnabled()) << dialogs.texts().join('\n').toStdString();
    EXPECT_FALSE(r->btn_Anzeigen->isEnabled());
    f.Button_OK->click();
    // The GESENDET condition checks the state along with the stamp, as a row in another state
    // would not be found.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT EINGANGSSTEMPEL FROM CORE WHERE ID=%1 AND GESENDET='P'").arg(neu)).toString(),
        QStringLiteral("STEMPEL-42"));
}

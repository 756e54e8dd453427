// What every dialog of the base forms does the same way: the keyboard (Enter
// confirms, Escape cancels), a cell still being edited when OK is pressed,
// the German standard buttons, exact titles and the missing help file.

#include "core/ui/qtuebersetzung.h"
#include "tests/support/recordingdialogs.h"
#include "widgets/forms/ui/tform_stddlg.h"
#include "widgets/forms/ui/tform_suchprofilumbenennen.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// A dialog with two edit fields above the button panel.
struct Dialog : TForm_StdDlg {
    QLineEdit *Feld1 = new QLineEdit(this);
    QLineEdit *Feld2 = new QLineEdit(this);
    QTableWidget *Tabelle = new QTableWidget(2, 2, this);

    Dialog()
    {
        // The two spaces inside the title are deliberate: the title test expects them to arrive
        // unchanged at the native window.
        setWindowTitle(QStringLiteral("Tarnholt-Quendra  Benutzeranmeldung"));
        // Positions 0 to 2 push down what the base class has already put into the layout, so the
        // button panel stays at the bottom.
        Hauptlayout->insertWidget(0, Feld1);
        Hauptlayout->insertWidget(1, Feld2);
        Hauptlayout->insertWidget(2, Tabelle);
        setTabOrder(Feld1, Feld2);
        // Makes Feld2 the last field before OK. The Enter cases depend on this: Enter in Feld1
        // moves on to Feld2, Enter in Feld2 confirms.
        setTabOrder(Feld2, Button_OK);
        Tabelle->setFocusPolicy(Qt::ClickFocus); // not in the Tab chain of the fields
    }
};

TEST(StandardDialog, EnterConfirmsFromTheLastFieldAndOnButtonsEscapeCancels)
{
    enum Ergebnis { Offen, Ok, Abgebrochen };
    // The values serve as indexes into the array in the element lambda, so both must keep the same
    // order.
    enum Element { Feld1, Feld2, OK, Abbrechen };
    struct Fall {
        const char *name;
        Element start; // the control with the focus
        Qt::Key taste;
        Ergebnis ergebnis;
        // Read only when ergebnis is Offen; rows that close the dialog leave it at its default.
        Element fokus_danach = Feld1; // while the dialog stays open
        Qt::KeyboardModifiers umschalt = Qt::NoModifier;
    };
    const auto element = [](Dialog &d, Element e) -> QWidget * {
        const std::array<QWidget *, 4> alle {d.Feld1, d.Feld2, d.Button_OK, d.Button_Cancel};
        return alle[e];
    };
    // Enter on Abbrechen must press that button and not the default OK, and Shift+Enter must go
    // back a field instead of confirming, although the focus is in the last field.
    const Fall faelle[] = {
        {"Enter im ersten Feld geht weiter", Feld1, Qt::Key_Return, Offen, Feld2},
        {"Enter im letzten Feld bestätigt", Feld2, Qt::Key_Return, Ok},
        {"Enter der Zehnertastatur im letzten Feld", Feld2, Qt::Key_Enter, Ok},
        {"Enter auf OK", OK, Qt::Key_Return, Ok},
        {"Shift+Enter im letzten Feld geht zurück", Feld2, Qt::Key_Return, Offen, Feld1, Qt::ShiftModifier},
        {"Enter auf Abbrechen drückt Abbrechen", Abbrechen, Qt::Key_Return, Abgebrochen},
        {"Escape im Feld", Feld1, Qt::Key_Escape, Abgebrochen},
        {"Escape auf OK", OK, Qt::Key_Escape, Abgebrochen},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // A new dialog for each row, since the focus, the visibility and the result of the
        // previous key would otherwise carry over.
        Dialog d;
        d.show();
        // focusWidget() is null as long as no window of the application is active, so the dialog
        // is activated before the focus is set and checked.
        QApplication::setActiveWindow(&d);
        QWidget *start = element(d, f.start);
        start->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), start);
        QTest::keyClick(start, f.taste, f.umschalt);
        switch (f.ergebnis) {
        case Offen:
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(QApplication::focusWidget(), element(d, f.fokus_danach));
            break;
        case Ok:
            EXPECT_FALSE(d.isVisible());
            EXPECT_EQ(d.result(), int(qz::ModalResult::Ok));
            break;
        case Abgebrochen:
            EXPECT_FALSE(d.isVisible());
            // Any result other than Ok counts as cancelled, whether it came from Escape or from
            // the button.
            EXPECT_NE(d.result(), int(qz::ModalResult::Ok));
            break;
        }
    }
}

TEST(StandardDialog, WithoutADefaultButtonEnterOnlyMovesOntoTheButton)
{
    TForm_Std form; // a window, no dialog: no default button
    auto *layout = new QVBoxLayout(&form);
    auto *feld = new QLineEdit(&form);
    auto *knopf = new QPushButton(QStringLiteral("Löschen"), &form);
    knopf->setAutoDefault(true); // becomes the default while it has the focus
    layout->addWidget(feld);
    layout->addWidget(knopf);
    int geklickt = 0;
    QObject::connect(knopf, &QPushButton::clicked, [&] { ++geklickt; });
    form.show();
    QApplication::setActiveWindow(&form);
    feld->setFocus();
    // A single key press moves the focus to knopf, which thereby becomes the default button. The
    // same press must not go on to click it, hence the count of 0; a second Enter would be needed
    // for that.
    QTest::keyClick(feld, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), knopf);
    EXPECT_EQ(geklickt, 0);
    EXPECT_TRUE(form.isVisible());
}

// The new text is so far only in the editor, not in the model. click() does not move the focus, so
// no loss of focus commits the cell; the base class has to do it when OK is clicked. Slots run in
// the order they were connected, so the handler added here reads the model after the base's
// handler has run.
TEST(StandardDialog, OkTakesTheTextOfACellStillBeingEdited)
{
    Dialog d;
    d.show();
    QApplication::setActiveWindow(&d);
    const QModelIndex zelle = d.Tabelle->model()->index(1, 1);
    d.Tabelle->setCurrentIndex(zelle);
    d.Tabelle->edit(zelle);
    // indexWidget() also returns the open editor of a cell, which is how the test gets hold of the
    // line edit.
    auto *editor = qobject_cast<QLineEdit *>(d.Tabelle->indexWidget(zelle));
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Gerd Hahn"));
    QString gelesen;
    // what OK's own handler (connected after the base's) reads
    QObject::connect(d.Button_OK, &QPushButton::clicked, &d,
                     [&] { gelesen = d.Tabelle->model()->data(zelle).toString(); });
    d.Button_OK->click();
    EXPECT_EQ(gelesen, QStringLiteral("Gerd Hahn"));
    EXPECT_EQ(d.result(), int(qz::ModalResult::Ok));
}

// applicationDisplayName() falls back to the application name when none was set, so their equality
// below means that no display name exists. The native window is there only after show(), so its
// title cannot be compared earlier.
TEST(StandardDialog, TitleAsGivenWithoutMinimiseOrMaximise)
{
    Dialog d;
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Tarnholt-Quendra  Benutzeranmeldung"));
    ASSERT_NE(d.windowHandle(), nullptr);
    EXPECT_EQ(d.windowHandle()->title(), d.windowTitle());
    // the programs set no display name, which Qt would append to every title
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    const Qt::WindowFlags f = d.windowFlags();
    EXPECT_FALSE(f.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(f.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(f.testFlag(Qt::WindowCloseButtonHint));
}

TEST(StandardDialog, StandardButtonsSpeakGermanAfterTheTranslationIsLoaded)
{
    const QString katalog = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm");
    if (!QFileInfo::exists(katalog))
        GTEST_SKIP() << "qt6-translations-l10n is not installed";
    // Loading reports failure through its return value, as the last check shows with "xx". The
    // test therefore leaves before this point when Qt's own catalogue is not installed. The button
    // box is built after the load so that its texts come from the translation.
    ASSERT_TRUE(qz::Qt_Uebersetzung_Laden());
    QDialogButtonBox leiste(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(leiste.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(leiste.button(QDialogButtonBox::Save)->text(), QStringLiteral("Speichern"));
    EXPECT_FALSE(qz::Qt_Uebersetzung_Laden(QStringLiteral("xx"))); // no such catalogue
}

TEST(StandardDialog, AMissingHelpFileIsNamedInAMessage)
{
    QTemporaryDir ordner;
    // The services are shared by all forms, so the path set here also applies to the dialog
    // created below. The closing slash is added because QTemporaryDir::path() does not end in one.
    TForm_Std::Dienste().Programmpfad = ordner.path() + QLatin1Char('/');
    int geoeffnet = 0;
    TForm_Std::Dienste().Hilfe_Oeffnen = [&](const QString &, int) { ++geoeffnet; };
    // The recorder is not handed to the dialog; it collects the messages just by existing while
    // the dialog runs.
    qz::test::RecordingDialogs meldungen;
    Dialog d;
    d.show();
    struct Fall {
        const char *name;
        std::function<void()> ausloesen;
        const char *datei;
    };
    const Fall faelle[] = {
        {"Hilfe-Knopf", [&] { d.BitBtn_Std_Help->click(); }, "Quendra_Bedienhinweise.chm"},
        {"F1", [&] { QTest::keyClick(d.Feld1, Qt::Key_F1); }, "Quendra_Bedienhinweise.chm"},
        {"fachbezogene Hilfe", [&] { d.Button_FHelp->click(); }, "Quendra_Fachbezogene_Hinweise.chm"},
    };
    QApplication::setActiveWindow(&d);
    d.Feld1->setFocus();
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Emptied for each row, so that the count of 1 refers to this trigger alone.
        meldungen.messages.clear();
        f.ausloesen();
        ASSERT_EQ(meldungen.messages.size(), 1);
        EXPECT_EQ(meldungen.messages[0].text,
                  QStringLiteral("Die Hilfedatei \"%1\" wurde nicht gefunden.").arg(QString::fromLatin1(f.datei)));
    }
    EXPECT_EQ(geoeffnet, 0);

    // present: opened, no message
    QFile datei(ordner.filePath(QStringLiteral("Quendra_Bedienhinweise.chm")));
    // An empty file is enough, since only its presence decides between opening the help and the
    // message.
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();
    meldungen.messages.clear();
    d.BitBtn_Std_Help->click();
    EXPECT_TRUE(meldungen.messages.isEmpty());
    EXPECT_EQ(geoeffnet, 1);
    // Hilfe_Oeffnen refers to the local counter, so it must not stay in the shared services after
    // this test.
    TForm_Std::Dienste() = TForm_Std::Basisdienste();
}

// A dialog whose content is taller than the screen, with a button a
// descendant put on the panel by hand.
struct Hoher_Dialog : TForm_StdDlg {
    // A child of the panel that is in no layout; its place comes only from the setGeometry() call
    // below.
    QPushButton *Extra = new QPushButton(QStringLiteral("Zurücksetzen"), Panel_X);
    Hoher_Dialog()
    {
        setWindowTitle(QStringLiteral(" Hoher Dialog "));
        auto *inhalt = new QLabel(QStringLiteral("Inhalt"), this);
        const QSize bildschirm = QGuiApplication::primaryScreen()->availableGeometry().size();
        // Twice the available screen height, so the content cannot fit on whatever screen the test
        // runs on.
        inhalt->setMinimumSize(300, bildschirm.height() * 2);
        Hauptlayout->insertWidget(0, inhalt, 1);
        Extra->setGeometry(10, 4, 93, 31); // left of where OK stood
    }
};

TEST(StandardDialog, ATallDialogScrollsItsContentAndKeepsItsButtonsInRow)
{
    Hoher_Dialog d;
    d.show();
    QApplication::processEvents();
    const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_NE(d.findChild<QScrollArea *>(QStringLiteral("Rollbereich")), nullptr);
    EXPECT_TRUE(frei.contains(d.geometry())) << d.geometry().height();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Hoher Dialog")); // trimmed
    // the buttons lie in the panel, side by side, the added one left of OK
    QRect vorher;
    // The list is in the expected order from left to right. An empty QRect has right() == -1, so
    // the first button passes with any x from 0. If Extra keeps x 10 and width 93, its right() is
    // 102 and OK has to start at 103 or beyond.
    for (QWidget *b : std::initializer_list<QWidget *> {d.Extra, d.Button_OK, d.Button_Cancel, d.BitBtn_Std_Help}) {
        EXPECT_TRUE(d.Panel_X->rect().contains(b->geometry())) << b->objectName().toStdString();
        EXPECT_TRUE(frei.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()))) << b->objectName().toStdString();
        EXPECT_GT(b->x(), vorher.right()) << b->objectName().toStdString();
        vorher = b->geometry();
    }
}

TEST(StandardDialog, FixedContentGetsNoEmptyBand)
{
    Dialog d;
    // The table is the part that would take up extra height. Without it only the two single-line
    // fields and the buttons remain, so the dialog must shrink from the requested 500 to below 200
    // instead of leaving a gap.
    d.Tabelle->hide();
    d.resize(587, 500);
    d.show();
    QApplication::processEvents();
    EXPECT_LT(d.height(), 200);
}

TEST(StandardDialog, TheRenameDialogShowsTheOldNameLegibly)
{
    TForm_SuchprofilUmbenennen d;
    d.SetAlteBezeichnung(QStringLiteral("MMMMMMMM"));
    d.show();
    QApplication::processEvents();
    // the darkest pixel of the greyed old name stands out from its grey ground
    const QImage bild = d.edtAlteBezeichnung->grab().toImage();
    // Starts at white and keeps the lowest grey value found, 0 being black. A pale text whose
    // darkest pixel is 150, for example, would fail the limit of 90.
    int dunkelst = 255;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width() / 2; ++x)
            dunkelst = std::min(dunkelst, qGray(bild.pixel(x, y)));
    EXPECT_LT(dunkelst, 90);
}

} // namespace

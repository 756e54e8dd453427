// Every lookup table of the main window's "Tabelle" menu walked in its
// window as a clerk does: "Modus › bearbeiten", a click into a value cell,
// the value typed and taken with Enter, "Speichern", "Schließen"; the value
// is in the table's file and shows again when the window opens anew.

#include "lookup/individualtabellen.h"
#include "lookup/inidatei.h"
#include "lookup/ui/tform_individualtabelle.h"
#include "lookup/ui/tnachschlagetabellenf.h"
#include "lookup/ui/tquelle_neuf.h"
#include "tests/derivations/fensterbild.h"
#include "tests/lookup/tabellenordner.h"
#include "tests/support/recordingdialogs.h"
#include "widgets/controls/ui/tqz_colorstringgrid.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The tables as the menu opens them: the caption without its accelerator,
// "/" as "-", or the name the entry gives.
const char *const kTabellen[] = {
    "Bodenpreis-Indizes",
    "GFZ-Umrechnungskoeffizienten",
    "GRZ-Umrechnungskoeffizienten",
    "BMZ-Umrechnungskoeffizienten",
    "Grundstücksflächen-Umrechnung",
    "Art der baul Nutzung Umrechnung",
    "Bauweise Umrechnung",
    "Tiefe-Umrechnungskoeffizienten",
    "Breite-Umrechnungskoeffizienten",
    "Vollgeschosse-Umrechnungskoeffizienten",
    "Überwiegende Nutzungsart Umrechnung",
    "Erwerbszweck Umrechnung",
    "Ackerzahl Umrechnung",
    "Grünlandzahl Umrechnung",
    "Wartezeit Umrechnung",
    "Vergleichswerte alphanummerisch",
    "Vergleichswerte nummerisch",
    "Ausstattungsfaktoren",
    "Bodenpreisindizes",
    "Erbbauzinssätze",
    "Erschließungsbeiträge u.a.",
    "Grundstücksbreiten-Umrechnungskoeffizienten",
    "Grundstücksflächen-Umrechnungskoeffizienten",
    "Grundstückstiefen-Umrechnungskoeffizienten",
    "Lagefaktoren",
    "Himmelsrichtung",
    "BRW-Zone",
    "Erschließungssystem",
    "Sonstige",
    "Modernisierungsgrad WTE",
    "Restnutzungsdauern",
    "Mietspiegel",
    "Stellplatzpreise",
    "NHK für Außenanlagen",
    "NHK für besondere Bauteile",
    "NHK für besondere Einrichtungen",
    "Baupreisindizes für Wohngebäude",
    "Baupreisindizes für Außenanlagen",
    "Nutz- bzw. Wohnflächenfaktoren",
    "Kubikmeteraufwand",
};

// Types text key by key where the focus is (keyClicks knows no umlauts).
void tasten(const QString &text)
{
    // The focus widget is asked for again at every character. If the first key opens a cell's
    // editor, the following ones go into that editor. A window must be active, or there is no
    // focus widget to type into.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Serves the tests run once per table name as well as a plain one. GetParam has a value only in
// the former, so the plain test must pass its table name to fenster itself.
class EditorFenster : public Tabellenordner, public ::testing::WithParamInterface<const char *>
{
protected:
    QString art() const { return QString::fromUtf8(GetParam()); }

    // Only for the tests with a parameter, since art reads GetParam.
    std::unique_ptr<TNachschlagetabellenF> fenster() { return fenster(art()); }
    std::unique_ptr<TNachschlagetabellenF> fenster(const QString &tabellenart)
    {
        // No replacement for dialogs or input boxes is set here, so the editor shows its own.
        // Source and group stay unset too, which leaves the choice to the editor.
        auto e = std::make_unique<TNachschlagetabellenF>();
        e->Recht_Aendern = true;
        e->Ordner = ordner();
        e->Tabellenart = tabellenart;
        e->Aktivieren();
        e->show();
        e->activateWindow();
        // Key events go to the focus widget, which exists only in an active window, so nothing may
        // be typed before this wait ends.
        EXPECT_TRUE(QTest::qWaitForWindowActive(e.get()));
        return e;
    }

    // A click into the cell (column, row) of the grid.
    static void klick(TNachschlagetabellenF &e, int spalte, int zeile)
    {
        // visualRect answers in viewport coordinates, so the click has to go to the viewport and
        // not to the grid, whose headers and frame would shift it. The model's index takes the row
        // first, unlike this helper.
        QTableWidget *g = e.StringGrid;
        const QRect r = g->visualRect(g->model()->index(zeile, spalte));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }

    qz::test::RecordingDialogs dialoge;
};

// GoogleTest allows only ASCII letters, digits and underscores in these names, and they must be
// unique. "Erbbauzinssätze" becomes "Erbbauzinss_tze". Two tables that differ only in replaced
// characters would clash.
std::string tabellenname(const ::testing::TestParamInfo<const char *> &info)
{
    std::string n;
    for (const QChar c : QString::fromUtf8(info.param))
        n += c.isLetterOrNumber() && c.unicode() < 128 ? char(c.unicode()) : '_';
    return n;
}

} // namespace

// The first window lives in an inner block and is destroyed before the second opens, so the value
// seen at the end can only have come through the file.
TEST_P(EditorFenster, TypedValueIsSavedAndShownAgain)
{
    const QString datei = art() + QStringLiteral("_1");
    schreibe(datei, {"[Tabelle]", "Tabellenart=" + art(), "Quelle=Gutachterausschuss", "Update=0", "[Gruppe_1]",
                     "Titelzeile=Stand 2024", "DimSpalten=3", "DimZeilen=3", "DimFixedSpalten=1", "DimFixedZeilen=1",
                     "0=||Wohnen|Gewerbe", "1=|Zentrum|1,10|1,20", "2=|Rand|0,90|"});
    {
        auto e = fenster();
        // item takes row then column: row Rand, column Wohnen.
        EXPECT_EQ(e->StringGrid->item(2, 1)->text(), QStringLiteral("0,90"));
        e->Aktion(QStringLiteral("Modus_Bearbeiten"))->trigger();
        ASSERT_TRUE(e->Bearbeiten);
        // The empty cell at the end of the row Rand, below Gewerbe.
        klick(*e, 2, 2);
        tasten(QStringLiteral("0,85"));
        // Enter closes the cell's editor and hands the text to the grid before saving starts.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Uses the name of the running test for the picture; the index 0 is a filler, as
        // tabellenname reads only the parameter.
        qz::test::Fensterbild(*e, QStringLiteral("Tabelle_") + QString::fromStdString(tabellenname({GetParam(), 0})));
        QTest::mouseClick(e->Button_Speichern, Qt::LeftButton);
        EXPECT_FALSE(e->Bearbeiten);
        QTest::mouseClick(e->Button_Schliessen, Qt::LeftButton);
        EXPECT_FALSE(e->isVisible());
    }
    // Neither saving nor closing may bring up a message, as no change is left unsaved.
    EXPECT_TRUE(dialoge.texts().isEmpty()) << dialoge.texts().join(QLatin1Char('\n')).toStdString();
    // The neighbour 0,90 keeps its trailing zero, so cells are stored as text and not as numbers.
    EXPECT_EQ(qz::IniDatei(pfad(datei)).Lese_Text("Gruppe_1", "2"), QStringLiteral("|Rand|0,90|0,85"));
    auto e = fenster();
    EXPECT_EQ(e->ComboBox_Quelle->currentText(), QStringLiteral("Gutachterausschuss"));
    // A QTableWidget returns null for a cell without an item; stopping here avoids a crash on the
    // next line.
    ASSERT_NE(e->StringGrid->item(2, 2), nullptr);
    EXPECT_EQ(e->StringGrid->item(2, 2)->text(), QStringLiteral("0,85"));
}

// Each entry of the table list becomes a test of its own, so a new menu entry is covered by adding
// its name there.
INSTANTIATE_TEST_SUITE_P(Tabellenmenue, EditorFenster, ::testing::ValuesIn(kTabellen), tabellenname);

// "Individualtabelle anlegen": the name typed, OK; the window opens on the
// new table and asks for its first source and group, a label and a value
// are typed, "Speichern"; the table is listed and opens with them.
TEST_F(EditorFenster, ANewIndividualTableKeepsWhatIsTyped)
{
    // Kept outside the block because the dialog is gone when the name is needed.
    QString name;
    {
        TForm_Individualtabelle_Neu neu(ordner());
        neu.show();
        neu.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&neu));
        neu.Edit_Name->setFocus();
        tasten(QStringLiteral("Garagenpreise Süd"));
        QTest::mouseClick(neu.Button_OK, Qt::LeftButton);
        ASSERT_EQ(neu.result(), QDialog::Accepted);
        // Taken from the dialog and not from the typed text, since the dialog may alter a name, as
        // it does with a slash.
        name = neu.Tabellenname;
    }
    {
        // a table without a source asks for its first one when it opens,
        // then for the name of its first group
        auto benennen = [](const QString &name) {
            // An ASSERT leaves only this lambda, not the test. The dialog would then stay open and
            // keep the opening call waiting.
            QDialog *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            auto *edit = d->findChild<QLineEdit *>(QStringLiteral("Edit_Name"));
            ASSERT_NE(edit, nullptr);
            edit->setFocus();
            tasten(name);
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("Button_OK")), Qt::LeftButton);
        };
        QStringList gefragt;
        // Opening the window blocks in the modal dialogs, so no line after the call could answer
        // them. The timer still fires inside their event loops and does it from there.
        QTimer wache;
        QObject::connect(&wache, &QTimer::timeout, [&] {
            QWidget *w = QApplication::activeModalWidget();
            if (qobject_cast<TQuelle_neuF *>(w) && !gefragt.contains(QLatin1String("Quelle"))) {
                // Noted before the dialog is answered, so a later tick that still finds it open
                // does not type the name a second time.
                gefragt << QStringLiteral("Quelle");
                benennen(QStringLiteral("Gutachterausschuss"));
            } else if (qobject_cast<TGruppe_neuF *>(w) && !gefragt.contains(QLatin1String("Gruppe"))) {
                gefragt << QStringLiteral("Gruppe");
                benennen(QStringLiteral("Stand 2024"));
            }
        });
        // Has to run before fenster is called, because that call does not return until both
        // dialogs are closed.
        wache.start(50);
        auto e = fenster(name);
        wache.stop();
        // Checks the order as well: the source is asked for before its first group.
        EXPECT_EQ(gefragt, (QStringList {QStringLiteral("Quelle"), QStringLiteral("Gruppe")}));
        e->Aktion(QStringLiteral("Modus_Bearbeiten"))->trigger();
        ASSERT_TRUE(e->Bearbeiten);
        // The new group must offer at least one label cell and one value cell, or the clicks below
        // would hit nothing.
        ASSERT_GE(e->StringGrid->rowCount(), 2);
        ASSERT_GE(e->StringGrid->columnCount(), 2);
        // Column 0, row 1, the label of the first row below the column labels; the value goes
        // right beside it at column 1.
        klick(*e, 0, 1);
        tasten(QStringLiteral("Tiefgarage"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        klick(*e, 1, 1);
        tasten(QStringLiteral("15000"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        qz::test::Fensterbild(*e, QStringLiteral("Individualtabelle"));
        QTest::mouseClick(e->Button_Speichern, Qt::LeftButton);
        EXPECT_FALSE(e->Bearbeiten);
        QTest::mouseClick(e->Button_Schliessen, Qt::LeftButton);
    }
    // The list is read from the folder again, so the table has to be found by its files.
    EXPECT_TRUE(Lese_Individualtabellen(ordner()).contains(name))
        << Lese_Individualtabellen(ordner()).join(u'|').toStdString();
    // With no source or group given, the editor must find the ones named in the dialogs, and no
    // timer is left to answer a question.
    auto e = fenster(name);
    EXPECT_EQ(e->ComboBox_Quelle->currentText(), QStringLiteral("Gutachterausschuss"));
    EXPECT_EQ(e->ComboBox_Gruppe->currentText(), QStringLiteral("Stand 2024"));
    ASSERT_NE(e->StringGrid->item(1, 0), nullptr);
    EXPECT_EQ(e->StringGrid->item(1, 0)->text(), QStringLiteral("Tiefgarage"));
    ASSERT_NE(e->StringGrid->item(1, 1), nullptr);
    EXPECT_EQ(e->StringGrid->item(1, 1)->text(), QStringLiteral("15000"));
}

// The calculation window of the statistics module against a fresh main
// database: its commands (statistics, class assignment, calculation
// columns, saving as a profile), the three column dialogs, the output
// dialog with its three targets and the diagram with its series.

#include "core/tdm_datenbanken.h"
#include "lookup/fremdquellen.h"
#include "statistics/tstatistikmodulberechnungspalten.h"
#include "statistics/tstatistikmodulstatistikbaumklasse.h"
#include "statistics/ui/tberechnungsbaumansicht.h"
#include "statistics/ui/tform_statistikmodulausgabeexcel.h"
#include "statistics/ui/tform_statistikmodulberechnung.h"
#include "statistics/ui/tform_statistikmodulberechnungspalteumbenennen.h"
#include "statistics/ui/tform_statistikmodulberechnungsspalteneu.h"
#include "statistics/ui/tform_statistikmodulberechnungsspaltenloeschen.h"
#include "statistics/ui/tform_statistikmoduldatenzusammenstellung.h"
#include "statistics/ui/tform_statistikmoduldiagramm.h"
#include "statistics/ui/tform_statistikmodulklassenbildung.h"
#include "tests/statistics/statistikdatenbank.h"
#include "tests/support/recordingdialogs.h"

#include <QAbstractSeries>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLegend>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace qz;

namespace {

// Picks contracts by ID alone; the columns to read come from the fields chosen in the window.
const QString kBisDrei =
    QStringLiteral("SELECT DISTINCT VERTRAGSDATEN.ID FROM VERTRAGSDATEN WHERE VERTRAGSDATEN.ID <= 3");

// Runs f on the modal dialog of type D as soon as it shows.
template <class D, class F>
void beim_dialog(F f)
{
    // Must be called before the action that opens the dialog, because that action blocks until the
    // dialog closes and the timer fires inside its event loop. The callback is copied into the
    // lambda, as it runs after this function has returned, and it has to close the dialog itself.
    QTimer::singleShot(0, [f] {
        auto *d = qobject_cast<D *>(QApplication::activeModalWidget());
        if (!d) {
            // A modal window of another type is closed, so that the blocked action returns and the
            // test fails instead of hanging.
            if (QWidget *w = QApplication::activeModalWidget())
                w->close();
            ADD_FAILURE() << "no dialog";
            return;
        }
        f(*d);
    });
}

// Shared setup for the window tests: each builds on the test database of the base class, opens its
// own window and reads messages from the recorder instead of the screen.
class BerechnungTest : public test::StatistikDatenbankTest
{
protected:
    // The calculation window over the price and the land-register sheet of
    // contracts 1 to 3 (contract 2 in three rows).
    std::unique_ptr<TForm_StatistikmodulBerechnung> fenster()
    {
        auto f = std::make_unique<TForm_StatistikmodulBerechnung>(nullptr, *dm);
        // EXPECT is used because ASSERT cannot return from a function with a return value. Fields
        // come before the fetch, which otherwise ends with a message. The price becomes column 0
        // with abbreviation A in the calculation columns, the sheet column 1 with B; in the trees
        // they stand one further right, after the contract column.
        EXPECT_TRUE(f->Datenzusammenstellung->Feld_Hinzufuegen(10));
        EXPECT_TRUE(f->Datenzusammenstellung->Feld_Hinzufuegen(20));
        f->Setze_SQL(kBisDrei);
        f->ActionDatenAbrufen->trigger();
        f->resize(900, 600);
        return f;
    }
    static QString text(const TStatistikmodulStatistikBaumklasse &b, int gruppe, int zeile, int spalte)
    {
        // Groups are the top level of the tree and their statistics the children, so a cell needs
        // the group's index as its parent.
        return b.index(zeile, spalte, b.index(gruppe, 0)).data().toString();
    }
    // Takes the place of message boxes: texts and wait captions are collected, and answers are
    // queued before the action that asks.
    test::RecordingDialogs dialoge;
};

// "Daten abrufen" before any field was chosen reads nothing and says why.
TEST_F(BerechnungTest, FetchingWithoutAFieldSaysSo)
{
    // Built by hand because fenster() would choose fields. The query is set, so the missing field
    // is the one reason left for the message.
    auto f = std::make_unique<TForm_StatistikmodulBerechnung>(nullptr, *dm);
    f->Setze_SQL(kBisDrei);
    f->ActionDatenAbrufen->trigger();
    ASSERT_EQ(dialoge.messages.size(), 1);
    EXPECT_EQ(dialoge.messages[0].text,
              QStringLiteral("Es wurde noch kein Feld ausgewählt.\r\nBitte wählen Sie zuerst über die Feldauswahl "
                             "die Felder aus, deren Daten abgerufen werden sollen."));
}

TEST_F(BerechnungTest, StatisticsGiveTheGroupTotalAndOneGroupPerClass)
{
    auto f = fenster();
    f->show();
    f->ActionCalcStatistik->trigger();
    EXPECT_EQ(dialoge.waits.last(), QStringLiteral("Summen, Mittelwerte, etc. berechnen"));
    // A reference to the window's own tree, so it shows the new groups after the second
    // calculation without being fetched again.
    const TStatistikmodulStatistikBaumklasse &b = f->Statistikbaum();
    ASSERT_EQ(b.Gruppenanzahl(), 1);
    EXPECT_EQ(b.index(0, 0).data().toString(), QStringLiteral("Gesamt"));
    EXPECT_EQ(text(b, 0, 0, 0), QStringLiteral("= 3"));
    // Contract 2 is spread over three rows but its price counts once; counted per row the sum
    // would be 100 + 3*200 + 300 = 1000.
    EXPECT_EQ(text(b, 0, 1, 1), QStringLiteral("= 600")); // the sum of 100, 200, 300
    // the land-register sheets counted: contracts 1 and 3 without one
    EXPECT_EQ(text(b, 0, 0, 2), QStringLiteral("\"\" #= 2"));
    EXPECT_EQ(f->vtStatistik->model()->columnCount(), 3);
    // no statistic cut off: each column as wide as its statistics, above and below
    for (int c = 1; c < 3; ++c) {
        const int breite = f->Datenzusammenstellung->vtStatistikmodulBerechnung->header()->sectionSize(c);
        // The cast is needed because QTreeView makes sizeHintForColumn protected while its base
        // class keeps it public.
        EXPECT_GE(breite, static_cast<QAbstractItemView *>(f->vtStatistik)->sizeHintForColumn(c)) << c;
        EXPECT_EQ(f->vtStatistik->header()->sectionSize(c), breite) << c;
    }
    // classes by the class building: a group each, the rows assigned
    beim_dialog<TForm_StatistikmodulKlassenbildung>([](TForm_StatistikmodulKlassenbildung &k) {
        k.Button1->click();
        k.JvSpinEdit1->setValue(2);
        k.ButtonKlassenbildung->click();
        k.Button_OK->click();
    });
    f->ActionKlassenbildung->trigger();
    EXPECT_TRUE(dialoge.messages.isEmpty());
    // Assigning classes does not by itself give the groups checked here; the statistics are
    // calculated again first. Group 0 remains the total, and the counts 2 and 1 of the two classes
    // add up to its 3 contracts.
    f->ActionCalcStatistik->trigger();
    ASSERT_EQ(b.Gruppenanzahl(), 3);
    EXPECT_EQ(text(b, 1, 0, 0), QStringLiteral("= 2"));
    EXPECT_EQ(text(b, 2, 0, 0), QStringLiteral("= 1"));
}

TEST_F(BerechnungTest, RowsWithoutAValueInTheClassifiedColumnAreReportedOnce)
{
    auto f = fenster();
    TStatistikmodulBerechnungspalten &m = f->GetBerechnungspalten();
    // Takes the price away from the first contract directly in the data, behind the window's back,
    // which is why the view is refreshed on the next line.
    m.GetSpalte(0)->Setze_Wert(0, nullptr);
    f->Datenzusammenstellung->Aktualisieren();
    beim_dialog<TForm_StatistikmodulKlassenbildung>([](TForm_StatistikmodulKlassenbildung &k) {
        k.Button1->click();
        k.ButtonKlassenbildung->click();
        k.Button_OK->click();
    });
    f->ActionKlassenbildung->trigger();
    ASSERT_EQ(dialoge.messages.size(), 1);
    EXPECT_TRUE(dialoge.messages[0].text.startsWith(
        QStringLiteral("Mit dem gewählten Feld kann keine vollständige Klassifizierung")));
    // Class -1 marks a row that belongs to no class.
    EXPECT_EQ(m.Get_Zeile(0)->Klasse, -1);
}

TEST_F(BerechnungTest, NewColumnDialogTakesAbbreviationFormulaAndKeypad)
{
    auto f = fenster();
    // Shown with show() rather than run modally, so the test can work the dialog step by step and
    // look at it in between.
    TForm_StatistikmodulBerechnungsspalteNeu d(nullptr, f->GetBerechnungspalten());
    d.show();
    EXPECT_EQ(d.EditKuerzel->text(), QStringLiteral("C")); // the first free letter
    EXPECT_EQ(d.cbFeldauswahl->count(), 1); // the price only
    // Surrounding blanks are cut and the letter is raised to B. That is the sheet's abbreviation,
    // so leaving the field puts in C, the first letter not yet used.
    d.EditKuerzel->setText(QStringLiteral(" b "));
    d.EditFormel->setText(QStringLiteral("A"));
    // taken by another column: the next free letter
    d.Kuerzel_Verlassen();
    EXPECT_EQ(d.Get_Kuerzel(), QStringLiteral("C"));
    d.EditKuerzel->setText(QStringLiteral(" d "));
    // Reading the abbreviation tidies it as well, without the field having been left first.
    EXPECT_EQ(d.Get_Kuerzel(), QStringLiteral("D"));
    // SQRT around the selection; with none the caret between the parentheses
    d.EditFormel->selectAll();
    d.Taste(QStringLiteral("SQRT"));
    EXPECT_EQ(d.EditFormel->text(), QStringLiteral("SQRT(A)"));
    d.EditFormel->setText(QString());
    // The function key leaves the caret between its parentheses, so the 7 typed next lands inside
    // them. With the caret at the end the text would read LN()7.
    d.Taste(QStringLiteral("LN"));
    d.Taste(QStringLiteral("7"));
    EXPECT_EQ(d.EditFormel->text(), QStringLiteral("LN(7)"));
    // typed characters outside the formula's set are dropped
    d.EditFormel->setText(QString());
    // Real key events are needed here: setText bypasses a line edit's validator and would let the
    // semicolon and the exclamation mark through.
    QTest::keyClicks(d.EditFormel, QStringLiteral("A*2;!"));
    EXPECT_EQ(d.EditFormel->text(), QStringLiteral("A*2"));
    d.EditFormel->setText(QString());
    // An empty formula is refused with a message and the dialog stays open, so the same instance
    // can be corrected and accepted afterwards.
    d.Button_OK->click();
    EXPECT_EQ(dialoge.texts().last(),
              QStringLiteral("Sie haben keine Formel für die neu anzulegende Spalte angegeben."));
    EXPECT_TRUE(d.isVisible());
    d.EditFormel->setText(QStringLiteral("A*2"));
    d.Button_OK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(BerechnungTest, CalculationColumnIsComputedAtOnceRenamedAndDeleted)
{
    auto f = fenster();
    // The abbreviation is left as proposed, which makes the new column C; the rename further down
    // relies on that.
    beim_dialog<TForm_StatistikmodulBerechnungsspalteNeu>([](TForm_StatistikmodulBerechnungsspalteNeu &d) {
        d.EditFormel->setText(QStringLiteral("A/100"));
        d.seNKMStellen->setValue(0);
        d.Button_OK->click();
    });
    f->ActionAddBerechnungsspalte->trigger();
    TStatistikmodulBerechnungspalten &m = f->GetBerechnungspalten();
    ASSERT_EQ(m.Spaltenanzahl(), 3);
    // Row 0 is contract 1 with price 100, and 100/100 shown with no decimals is "1". Nothing is
    // triggered between adding the column and reading the value.
    EXPECT_EQ(m.GetWert(0, 2)->Anzeigetext(), QStringLiteral("1"));
    // rename: the preset column, a blank becomes "_", another's abbreviation refused
    TForm_StatistikmodulBerechnungSpalteUmbenennen r(nullptr, m);
    // Presetting a column locks the choice, so the rename cannot go to another column by mistake.
    r.Setze_Spalte(2);
    r.show();
    EXPECT_FALSE(r.cbSpalten->isEnabled());
    EXPECT_EQ(r.edtKuerzelAlt->text(), QStringLiteral("C"));
    // A belongs to the price column. The refusal puts the old abbreviation back into the field, so
    // a later OK would not save the rejected one.
    r.edtKuerzelNeu->setText(QStringLiteral("A"));
    r.Neu_Verlassen();
    EXPECT_EQ(r.edtKuerzelNeu->text(), QStringLiteral("C"));
    EXPECT_EQ(dialoge.texts().last(),
              QStringLiteral("Das von Ihnen eingegebene Kürzel wird bereits für eine andere Spalte verwendet!"));
    // The outer blanks are cut and the inner one turns into an underscore. Lower case is kept,
    // unlike in the dialog for new columns.
    r.edtKuerzelNeu->setText(QStringLiteral(" pro m "));
    r.Button_OK->click();
    EXPECT_EQ(m.GetSpalte(2)->Kuerzel(), QStringLiteral("pro_m"));
    // deleting: only calculation columns are offered
    beim_dialog<TForm_StatistikmodulBerechnungsspaltenLoeschen>([](TForm_StatistikmodulBerechnungsspaltenLoeschen &d) {
        EXPECT_EQ(d.cbSpalten->count(), 1);
        d.Button_OK->click();
    });
    f->ActionDeleteBerechnungsspalte->trigger();
    EXPECT_EQ(m.Spaltenanzahl(), 2);
    // with none left no dialog shows
    f->ActionDeleteBerechnungsspalte->trigger();
    EXPECT_EQ(m.Spaltenanzahl(), 2);
}

TEST_F(BerechnungTest, SavingAProfileIsAllOrNothingAndAFailureIsReported)
{
    auto f = fenster();
    int neu = 0;
    // Replaces the profile dialog: it writes the profile row itself, with ID 50 on the first call
    // and 51 on the second, and returns true as if confirmed. The marker %1 stands twice in the
    // statement and a single arg() fills both, giving 50 and 'P50'.
    f->Profildialog = [this, &neu](QWidget *, int art, int, int &profil) {
        profil = 50 + neu++;
        exec(QStringLiteral("INSERT INTO PROFILE (ID, ART, BEZEICHNUNG, QZ_STANDARD) VALUES (%1, %2, 'P%1', 0)")
                 .arg(profil)
                 .arg(art));
        return true;
    };
    int profil = -1;
    QString name;
    ASSERT_TRUE(f->Speichern(profil, name, true));
    EXPECT_EQ(profil, 50);
    // Two chosen fields give two column rows, and the data rows number three, one per contract,
    // although contract 2 covers three rows in the window.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FELDAUSWAHL_SPALTEN WHERE ID_PROFILE = 50")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STATISTIK_DATEN WHERE ID_PROFILE = 50")).toInt(), 3);
    // a contract that is not in the database: nothing of the profile stays
    f->GetBerechnungspalten().Zeile_Anhaengen_Ohne_Objektart(99999, QStringLiteral("X"), 1, 2020);
    EXPECT_FALSE(f->Speichern(profil, name, false));
    EXPECT_EQ(profil, -1);
    // The profile row was written by the dialog, before the contracts, and must vanish with the
    // rest. The caller's number is set back to -1 so that it does not point to a profile that is
    // gone.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PROFILE WHERE ID = 51")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FELDAUSWAHL_SPALTEN WHERE ID_PROFILE = 51")).toInt(), 0);
    EXPECT_EQ(dialoge.texts().last(), QStringLiteral("Die Datenzusammenstellung konnte nicht gespeichert werden."));
}

TEST_F(BerechnungTest, OutputWritesWorkbookDocumentAndTextFile)
{
    auto f = fenster();
    // The statistics have to exist before the output, since the workbook gets a sheet of its own
    // for them that is checked below.
    f->ActionCalcStatistik->trigger();
    QTemporaryDir ordner;
    // Set before the dialog is built, because the proposed file names and later the relative ones
    // refer to this folder.
    window.settings.SetDatenanalyse_TextPfad(ordner.filePath(QStringLiteral("Text")));
    TForm_StatistikmodulAusgabeExcel d(nullptr, f->GetBerechnungspalten(), f->Statistikbaum(), dm->Dienste().Anmeldung);
    QStringList geoeffnet;
    // Collects the file names instead of opening the files, so no outside program starts during
    // the test.
    d.Oeffnen = [&geoeffnet](const QString &datei, bool) { geoeffnet << datei; };
    // The dialog must be on screen for the panel checks: isVisible() is false for a child as long
    // as its window is hidden.
    d.show();
    EXPECT_TRUE(d.rbText->isChecked()); // the setting says no workbook
    EXPECT_TRUE(d.EditFileNameExcel->text().endsWith(QStringLiteral(".xlsx")));
    d.rbExcel->setChecked(true);
    EXPECT_TRUE(d.PanelExcel->isVisible());
    EXPECT_FALSE(d.PanelText->isVisible());
    d.cbVertrag->setChecked(true);
    d.cbCalc->setChecked(true);
    const QString mappe = ordner.filePath(QStringLiteral("aus.xlsx"));
    d.EditFileNameExcel->setText(mappe);
    ASSERT_TRUE(d.Ausgeben());
    EXPECT_EQ(geoeffnet, QStringList {mappe});
    const QList<QVariantList> blatt = qz::lookup::Lese_Tabellenblatt(mappe, QStringLiteral("Tarnholt-Quendra"));
    // Contract 2 takes one line here despite its three rows, so it is found at index 2, right
    // after the header and contract 1.
    ASSERT_EQ(blatt.size(), 4); // header and three contracts
    EXPECT_EQ(blatt[0].value(0).toString(), QStringLiteral("[Vertrag]"));
    EXPECT_EQ(blatt[2].value(0).toString(), QStringLiteral("2/2020"));
    EXPECT_FALSE(qz::lookup::Lese_Tabellenblatt(mappe, QStringLiteral("Statistiken")).isEmpty());
    // the document from the built-in template
    d.rbWord->setChecked(true);
    EXPECT_EQ(d.ComboBoxWord->currentText(), QStringLiteral("(Standardvorlage)"));
    const QString rtf = ordner.filePath(QStringLiteral("aus.rtf"));
    d.EditFileNameWord->setText(rtf);
    ASSERT_TRUE(d.Ausgeben());
    QFile r(rtf);
    ASSERT_TRUE(r.open(QIODevice::ReadOnly));
    const QByteArray inhalt = r.readAll();
    EXPECT_TRUE(inhalt.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    // RTF writes characters beyond ASCII as hexadecimal bytes of the code page; e4 is the small a
    // with umlaut in code page 1252.
    EXPECT_TRUE(inhalt.contains("Datens\\'e4tze"));
    EXPECT_TRUE(inhalt.contains("[Vertrag]"));
    // an existing file: the question, No keeps it
    dialoge.answers << ModalResult::No;
    EXPECT_FALSE(d.Ausgeben());
    EXPECT_TRUE(dialoge.texts().last().startsWith(QStringLiteral("Die von Ihnen angegebene Datei existiert bereits.")));
    // the text file
    d.rbText->setChecked(true);
    EXPECT_FALSE(d.cbVertrag->isVisible());
    const QString txt = ordner.filePath(QStringLiteral("aus.txt"));
    d.EditFileNameTxt->setText(txt);
    ASSERT_TRUE(d.Ausgeben());
    EXPECT_TRUE(QFile::exists(txt));
    // a relative name lies in the folder the name was proposed in, not in
    // the working folder
    QDir().mkpath(ordner.filePath(QStringLiteral("Text")));
    // Both names start from the folder Text: the first stays in it, the second goes up one level
    // into the temporary folder itself.
    for (const auto &[eingabe, datei] :
         {std::pair {"relN_test.txt", "Text/relN_test.txt"}, std::pair {"../relN_unten.txt", "relN_unten.txt"}}) {
        d.EditFileNameTxt->setText(QString::fromLatin1(eingabe));
        ASSERT_TRUE(d.Ausgeben()) << eingabe;
        EXPECT_TRUE(QFile::exists(ordner.filePath(QString::fromLatin1(datei)))) << eingabe;
        EXPECT_FALSE(QFile::exists(QDir::current().filePath(QFileInfo(QString::fromLatin1(eingabe)).fileName())));
    }
}

TEST_F(BerechnungTest, DiagramAddsHistogramAndPointSeries)
{
    auto f = fenster();
    TStatistikmodulBerechnungspalten &m = f->GetBerechnungspalten();
    // Builds three classes from column 0, the price, so that the histogram has classes to draw.
    m.Klassenliste().Automatisch_Bilden(m, 0, 3);
    TForm_StatistikmodulDiagramm d(nullptr, m);
    d.show();
    EXPECT_EQ(d.cbXAchse->count(), 2); // "(Keine Darstellung)" and the price
    EXPECT_EQ(d.cbXAchse->itemText(0), QStringLiteral("(Keine Darstellung)"));
    // Neither an X column nor the histogram is chosen yet, so the button adds no series and gives
    // the message instead.
    d.BtnDatenreihe->click();
    EXPECT_EQ(dialoge.texts().last(),
              QStringLiteral("Sie haben keine auf der X-Achse darzustellenden Werte ausgewählt."));
    // The histogram needs no choice on the X axis: the combo box still stands at its first entry
    // and the series is added all the same.
    d.rbHistogramm->setChecked(true);
    d.BtnDatenreihe->click();
    ASSERT_EQ(d.Diagramm()->series().size(), 1);
    EXPECT_EQ(d.Diagramm()->series()[0]->name(), QStringLiteral("Histogramm"));
    // With a single series the legend stays hidden; it appears below once a second one is added.
    EXPECT_FALSE(d.Diagramm()->legend()->isVisible());
    d.rbDaten->setChecked(true);
    d.cbXAchse->setCurrentIndex(1);
    d.cbYAchse->setCurrentIndex(1);
    d.BtnDatenreihe->click();
    ASSERT_EQ(d.Diagramm()->series().size(), 2);
    EXPECT_EQ(d.Diagramm()->series()[1]->name(), QStringLiteral("Kaufpreis"));
    EXPECT_TRUE(d.Diagramm()->legend()->isVisible());
    QTemporaryDir ordner;
    ASSERT_TRUE(d.Speichern_Unter(ordner.filePath(QStringLiteral("chart.bmp")), 1));
    EXPECT_TRUE(QFile::exists(ordner.filePath(QStringLiteral("chart.bmp"))));
    // A name without an ending gets the one that goes with the chosen format, here .png for format
    // 0, while the earlier name already carried .bmp.
    ASSERT_TRUE(d.Speichern_Unter(ordner.filePath(QStringLiteral("chart")), 0));
    EXPECT_TRUE(QFile::exists(ordner.filePath(QStringLiteral("chart.png"))));
}

} // namespace

namespace {

TEST_F(BerechnungTest, RemovingAClassAsksFirstAndKeepsTwoAtLeast)
{
    auto f = fenster();
    TForm_StatistikmodulKlassenbildung k(nullptr, f->GetBerechnungspalten());
    k.show();
    k.Button1->click();
    // Prices from 100 to 300 in three classes give a width of about 66.667, so the inner class
    // runs from 166.667 to 233.333.
    k.JvSpinEdit1->setValue(3);
    k.ButtonKlassenbildung->click();
    ASSERT_EQ(k.Arbeitskopie().Anzahl(), 3);
    // The current item decides which class is deleted; index 1 is the inner one, whose range has
    // to be shared out between both neighbours.
    k.vtKlassenbildung->setCurrentItem(k.vtKlassenbildung->topLevelItem(1), 1);
    // First No, then Yes on the same class: a refusal must leave both the class and the selection
    // in place, since nothing is selected again before the second try.
    dialoge.answers << ModalResult::No;
    k.ActionDelete->trigger();
    EXPECT_EQ(dialoge.texts().last(), QStringLiteral("Ausgewählte Klasse löschen?"));
    EXPECT_EQ(k.Arbeitskopie().Anzahl(), 3);
    dialoge.answers << ModalResult::Yes;
    k.ActionDelete->trigger();
    // The checks read the dialog's working copy, as OK is not pressed in this test. The inner
    // class is split at (166.667 + 233.333) / 2 = 200, shown with a decimal comma and three
    // places.
    ASSERT_EQ(k.Arbeitskopie().Anzahl(), 2);
    // the inner class's middle became the shared edge
    EXPECT_EQ(k.Arbeitskopie().Get_Klasse(0)->Bezeichnung(), QStringLiteral("Wert <= 200,000"));
    // With two classes left, deleting does nothing and asks nothing. The message count is kept to
    // prove the silence, as the class count alone would not show a question that was turned down.
    const int gefragt = int(dialoge.messages.size());
    k.ActionDelete->trigger();
    EXPECT_EQ(int(dialoge.messages.size()), gefragt);
    EXPECT_EQ(k.Arbeitskopie().Anzahl(), 2);
}

} // namespace

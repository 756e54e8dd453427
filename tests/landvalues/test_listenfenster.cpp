// The lists of standard land values, reference values and large-scale
// location walked through their windows as a clerk does: "+" on the
// navigator, the fields typed key by key, "Speichern" where the window has
// it, OK; the row is in the table, shows again under readable headings when
// the window opens anew, and "… exportieren" writes it into a workbook
// whose proposed name names the list.

#include "buildings/ui/tform_baupreisindextabelle.h"
#include "contract/ui/tform_einstellungauswahlgrossraumlage.h"
#include "core/mainf_anbindung.h"
#include "landvalues/ui/richtwert_anbindung.h"
#include "landvalues/ui/tform_bodenrichtwerte.h"
#include "landvalues/ui/tform_immobilienrichtwerte.h"
#include "landvalues/ui/tform_richtwerte_exportieren.h"
#include "lookup/arbeitsmappe.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "tests/core/feldlogiktest.h"
#include "tests/derivations/fensterbild.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace qz;
using namespace qz::test;

namespace {

// Types text key by key where the focus is (keyClicks knows no umlauts):
// a grid opens its cell editor on the first key, the rest goes there.
void tasten(const QString &text)
{
    // The focus widget is asked for anew with each character, so once the first key has opened a
    // cell editor, the following ones reach that editor and not the grid.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A field entered with Tab (its text selected, as Tab selects it), typed
// over and left with Tab.
void tippen(QWidget *w, const QString &text)
{
    // A name that findChild doesn't know arrives here as null. The assertion leaves only this
    // helper; the calling lambda goes on with the next field and the test is marked as failed.
    ASSERT_NE(w, nullptr);
    w->setFocus(Qt::TabFocusReason);
    tasten(text);
    // Tab goes to the widget that holds the focus after typing, which need not be w itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

// Declared ahead because Fall's functions take the fixture, while the fixture in turn names Fall
// as its parameter type.
class ListenFenster;

// One list: how its window opens, how a row is typed, where it is stored,
// how the grid shows it and under which name it is exported.
struct Fall {
    // Also the suffix of the test's name and the start of the picture names, so it must be unique
    // and made of ASCII letters, digits or underscores.
    const char *name;
    // Called twice in a test, once for typing and once for looking again, so it has to build a new
    // window each time.
    std::function<std::unique_ptr<TForm_StdDlg>(ListenFenster &)> oeffnen;
    std::function<void(ListenFenster &, TForm_StdDlg &)> eintippen;
    const char *tabelle;
    // Put unchanged behind WHERE. A condition with " OR " in it is expected to find two rows, any
    // other exactly one.
    const char *pruefung; // the condition that finds the typed row
    std::function<qz::data::DBTableView *(TForm_StdDlg &)> grid;
    // Runs parallel to zeile, entry by entry. It may leave out columns of the grid, and the order
    // is free because each heading is looked up.
    QStringList koepfe; // headings the grid shows for the typed row
    // The first value also serves to find the row, so no earlier row may show it in any column,
    // hidden ones included.
    QStringList zeile; // the typed row in the grid, under these headings
    // The trailing underscore is needed because export is a C++ keyword.
    const char *export_; // the list's name in the export's file; null: no export
    std::function<void(TForm_StdDlg &)> exportieren;
    // Looked for anywhere in the row, without regard to the column. The text can differ from the
    // grid's: 215 here, 215,00 there.
    QStringList exportwerte; // in the row of the workbook
};

// Fixture that runs once for each entry of kFaelle: it fills the lookup tables, opens the entry's
// window, counts stored rows and drives the export dialog.
class ListenFenster : public FeldlogikTest, public ::testing::WithParamInterface<Fall>
{
protected:
    void SetUp() override
    {
        // Has to come first, since the lines below already use dm.
        FeldlogikTest::SetUp();
        dm->Recht_Change_Nachschlag = true;
        window.benutzer = 1; // logged in
        // Keys 1 and 2 are relied on later: typing "Wo" must store key 2, and a newly typed kind
        // must get a key above 2 while these two stay as they are.
        exec(QStringLiteral("INSERT INTO N_IRW_IMMOBILIENART (ID, BEZ, SORT_ORDER, VERGLEICHSGROESSE) VALUES (1, "
                            "'Reihenhaus', 1, 10)"));
        exec(QStringLiteral("INSERT INTO N_IRW_IMMOBILIENART (ID, BEZ, SORT_ORDER, VERGLEICHSGROESSE) VALUES (2, "
                            "'Wohnungseigentum', 2, 10)"));
        // A main entry that is there beforehand, so the typed sub-entry has a wrong parent it
        // could end up under.
        exec(QStringLiteral("INSERT INTO N_DOPPELAUSWAHL (ID, ID_N_DOPPELAUSWAHL, BEZ, ART) VALUES (101, NULL, "
                            "'Innenstadt', 2)"));
        // A fourth quarter, so that the proposal for the next one has to carry into the new year:
        // 2023/4 becomes 2024/1.
        exec(QStringLiteral("INSERT INTO N_BAUPREISINDEX_STD (ID, JAHR, QUARTAL, B2010) VALUES (41, 2023, 4, 151)"));
        // The proposed file name is expected to begin with this folder, so the workbook lands in
        // the temporary directory.
        window.settings.SetDatenanalyse_ExcelPfad(dir.path() + QLatin1Char('/'));
        window.settings.SetDatenanalyse_Excel(true);
        // The lambda fetches dm when it is called and captures the fixture, so the binding must
        // not outlive this test; TearDown undoes it.
        brw::Richtwerte_Anbinden(anbindung, [this] { return dm.get(); });
        // This is a static member and would keep a value from elsewhere. It is emptied because
        // exportieren() waits for the real dialog.
        TForm_Richtwerte_Exportieren::Oeffnen = {};
    }
    void TearDown() override
    {
        // Undone before the base class tears down, because the bound lambda still reaches for dm.
        brw::Richtwerte_Abbinden();
        FeldlogikTest::TearDown();
    }

    int anzahl()
    {
        // The condition holds umlauts and is therefore read as UTF-8. Both texts go into one arg()
        // call, so a percent sign in the condition can't be taken for a placeholder.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                          .arg(QString::fromLatin1(GetParam().tabelle), QString::fromUtf8(GetParam().pruefung)))
            .toInt();
    }

    std::unique_ptr<TForm_StdDlg> fenster()
    {
        auto f = GetParam().oeffnen(*this);
        f->show();
        f->activateWindow();
        // Without an active window there is no focus widget, and the keys sent by tasten() would
        // have no receiver. EXPECT is used because ASSERT can't stand in a function that returns a
        // value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        return f;
    }

    // The export button, the dialog's proposed file, OK; the file's sheet.
    QList<QVariantList> exportieren(TForm_StdDlg &f, QString &datei)
    {
        // The timer is set before the click because the dialog is modal: the click doesn't return
        // while it is open, and the lambda runs inside the dialog's own event loop. Set
        // afterwards, nobody would press OK. The captured references stay valid, as the function
        // is still waiting.
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<TForm_Richtwerte_Exportieren *>(QApplication::activeModalWidget());
            // Leaves the lambda only. datei then stays empty and the function returns an empty
            // sheet.
            ASSERT_NE(d, nullptr);
            EXPECT_TRUE(d->rbExcel->isChecked());
            // no empty box without a label: the progress shows while it runs
            EXPECT_FALSE(d->ProgressBar1->isVisible());
            // Read before OK, while the dialog still exists.
            datei = d->EditFileNameExcel->text();
            Fensterbild(*d, QStringLiteral("%1_export").arg(QString::fromLatin1(GetParam().name)));
            QTest::mouseClick(d->Button_OK, Qt::LeftButton);
        });
        GetParam().exportieren(f);
        if (!QFile::exists(datei))
            return {};
        // Only the first sheet is read. A missing file or a workbook without sheets gives an empty
        // list, which the test's row count then reports.
        const QStringList blaetter = lookup::Arbeitsmappe_Blaetter(datei);
        return blaetter.isEmpty() ? QList<QVariantList> {} : lookup::Arbeitsmappe_Blatt(datei, blaetter.first());
    }

public:
    // Each test has its own fixture object and so its own empty directory, which is deleted with
    // it after TearDown.
    QTemporaryDir dir;
    mainf::TMainF_Anbindung anbindung;
    // The lambdas in kFaelle are no members of the fixture, so they get the data modules through
    // this function and the next.
    TDM_Nachschlagelisten_ubbl &listen() { return *ubbl; }
    TDM_Datenbanken *datenbanken() { return dm.get(); }
};

// A click on the tab of a page.
void reiter(QTabWidget &seiten, QWidget *seite)
{
    // The tab is found through its page, so the order of the tabs may change without touching the
    // tests.
    QTest::mouseClick(seiten.tabBar(), Qt::LeftButton, {}, seiten.tabBar()->tabRect(seiten.indexOf(seite)).center());
}

// Finds the button by its object name; the result is null if the navigator has no such child.
QToolButton *einfuegen(data::DBNavigator *n)
{
    return n->findChild<QToolButton *>(QStringLiteral("Einfuegen"));
}

// clang-format off
const Fall kFaelle[] = {
    {"Bodenrichtwertliste",
     [](ListenFenster &t) -> std::unique_ptr<TForm_StdDlg> { return std::make_unique<TForm_Bodenrichtwerte>(t.datenbanken()->Dienste(), t.listen()); },
     [](ListenFenster &, TForm_StdDlg &w) {
         // The cast isn't checked: oeffnen of the same entry must have built this very class. The
         // same holds for the other entries.
         auto &f = static_cast<TForm_Bodenrichtwerte &>(w);
         QTest::mouseClick(einfuegen(f.DBNavigator_Liste), Qt::LeftButton);
         // The fields typed below are on the single view, so inserting must have switched to that
         // page.
         ASSERT_EQ(f.PageControl->currentWidget(), f.TS_Einzelansicht);
         tippen(f.findChild<QWidget *>(QStringLiteral("F_ZONE")), QStringLiteral("Ö7"));
         // Stored as a day number: 31.12.2008 is day 39813, and 16 years with 4 leap days add
         // 5844, which gives the 45657 in the condition.
         tippen(f.CB_Stichtag->lineEdit(), QStringLiteral("31.12.2024"));
         tippen(f.findChild<QWidget *>(QStringLiteral("F_WERT")), QStringLiteral("215"));
         tippen(f.findChild<QWidget *>(QStringLiteral("F_SONSTIGE")), QStringLiteral("Südhang"));
         Fensterbild(f, QStringLiteral("Bodenrichtwertliste_eingabe"));
         // Saved first, and only then back to the list, so OK later meets a window with nothing
         // left to store.
         QTest::mouseClick(f.BitBtn_Speichern, Qt::LeftButton);
         reiter(*f.PageControl, f.TS_Liste);
     },
     "N_BODENRICHTWERTE", "ZONE = 'Ö7' AND STICHTAG = 45657 AND WERT = 215 AND SONSTIGE = 'Südhang'",
     [](TForm_StdDlg &w) { return static_cast<TForm_Bodenrichtwerte &>(w).DBGrid_BRW; },
     {"BRW-Nr.", "Stichtag", "Wert [€/m²]", "Sonstige"}, {"Ö7", "31.12.2024", "215,00", "Südhang"},
     "Bodenrichtwerte",
     [](TForm_StdDlg &w) { QTest::mouseClick(static_cast<TForm_Bodenrichtwerte &>(w).BitBtn_Exportieren, Qt::LeftButton); },
     {"Ö7", "215", "Südhang"}},
    {"Immobilienrichtwertliste",
     [](ListenFenster &t) -> std::unique_ptr<TForm_StdDlg> { return std::make_unique<TForm_Immobilienrichtwerte>(t.datenbanken()->Dienste(), t.listen()); },
     [](ListenFenster &, TForm_StdDlg &w) {
         auto &f = static_cast<TForm_Immobilienrichtwerte &>(w);
         QTest::mouseClick(einfuegen(f.DBNavigator1), Qt::LeftButton);
         ASSERT_EQ(f.PageControl1->currentWidget(), f.TS_Einzelansicht);
         tippen(f.findChild<QWidget *>(QStringLiteral("F_ZONE")), QStringLiteral("Ä3"));
         tippen(f.ComboBox1->lineEdit(), QStringLiteral("31.12.2024"));
         f.ComboBox23->setFocus();
         // Two letters are enough to choose, since of the two kinds in the table just
         // "Wohnungseigentum" begins with them. The field is left when the next one takes the
         // focus.
         QTest::keyClicks(f.ComboBox23, QStringLiteral("Wo"));
         tippen(f.findChild<QWidget *>(QStringLiteral("F_WERT")), QStringLiteral("3150"));
         Fensterbild(f, QStringLiteral("Immobilienrichtwertliste_eingabe"));
         QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
         reiter(*f.PageControl1, f.TS_Uebersicht);
     },
     "N_IMMOBILIENRICHTWERTE", "ZONE = 'Ä3' AND STICHTAG = 45657 AND WERT = 3150 AND IRW_ART = 2",
     [](TForm_StdDlg &w) { return static_cast<TForm_Immobilienrichtwerte &>(w).DBGrid1; },
     {"IRW-Nr.", "Stichtag", "Immobilienart", "IRW"}, {"Ä3", "31.12.2024", "Wohnungseigentum", "3150"},
     "Immobilienrichtwerte",
     [](TForm_StdDlg &w) { QTest::mouseClick(static_cast<TForm_Immobilienrichtwerte &>(w).btnBRWExport, Qt::LeftButton); },
     {"Ä3", "Wohnungseigentum"}},
    {"Immobilienarten",
     [](ListenFenster &t) -> std::unique_ptr<TForm_StdDlg> { return std::make_unique<TForm_Immobilienrichtwerte>(t.datenbanken()->Dienste(), t.listen()); },
     [](ListenFenster &, TForm_StdDlg &w) {
         auto &f = static_cast<TForm_Immobilienrichtwerte &>(w);
         reiter(*f.PageControl1, f.TS_Definitionen);
         QTest::mouseClick(f.DBNavigator3->button(data::DBNavigator::Insert), Qt::LeftButton);
         // The click on the navigator isn't relied on to leave the focus in the grid; without it
         // the keys would go elsewhere.
         f.DBGrid_Arten->setFocus();
         tasten(QStringLiteral("Doppelhaushälfte"));
         // Return ends the cell editor, so the text is in the row before Post is clicked.
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         QTest::mouseClick(f.DBNavigator3->button(data::DBNavigator::Post), Qt::LeftButton);
         Fensterbild(f, QStringLiteral("Immobilienarten_eingabe"));
     },
     // the kinds already there keep their keys and names
     "N_IRW_IMMOBILIENART", "BEZ = 'Doppelhaushälfte' AND ID > 2 AND (SELECT LIST(BEZ, '|') FROM "
                            "(SELECT BEZ FROM N_IRW_IMMOBILIENART WHERE ID <= 2 ORDER BY ID)) = 'Reihenhaus|Wohnungseigentum'",
     [](TForm_StdDlg &w) { return static_cast<TForm_Immobilienrichtwerte &>(w).DBGrid_Arten; },
     {"Immobilienart"}, {"Doppelhaushälfte"},
     nullptr, {}, {}},
    {"GrossraeumigeLage",
     [](ListenFenster &t) -> std::unique_ptr<TForm_StdDlg> { return std::make_unique<TForm_EinstellungAuswahlGrossraumLage>(&t.listen()); },
     [](ListenFenster &, TForm_StdDlg &w) {
         auto &f = static_cast<TForm_EinstellungAuswahlGrossraumLage &>(w);
         QTest::mouseClick(f.DBNavigator1->button(data::DBNavigator::Insert), Qt::LeftButton);
         f.DBGrid1->setFocus();
         tasten(QStringLiteral("Südstadt"));
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         // The main entry is posted before the sub-entry is begun, because the sub-entry has to
         // store the main entry's key as its parent.
         QTest::mouseClick(f.DBNavigator1->button(data::DBNavigator::Post), Qt::LeftButton);
         QTest::mouseClick(f.DBNavigator2->button(data::DBNavigator::Insert), Qt::LeftButton);
         f.DBGrid2->setFocus();
         tasten(QStringLiteral("Bahnhofsviertel"));
         // There is no Post for the second grid: the row is still open here, and OK must store it.
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         Fensterbild(f, QStringLiteral("GrossraeumigeLage_eingabe"));
     },
     "N_DOPPELAUSWAHL", "ART = 2 AND ((BEZ = 'Südstadt' AND ID_N_DOPPELAUSWAHL IS NULL) OR (BEZ = 'Bahnhofsviertel' "
                        "AND ID_N_DOPPELAUSWAHL = (SELECT ID FROM N_DOPPELAUSWAHL WHERE BEZ = 'Südstadt')))",
     [](TForm_StdDlg &w) { return static_cast<TForm_EinstellungAuswahlGrossraumLage &>(w).DBGrid1; },
     {"Bezeichnung"}, {"Südstadt"},
     nullptr, {}, {}},
    {"Baupreisindextabelle",
     [](ListenFenster &t) -> std::unique_ptr<TForm_StdDlg> { return std::make_unique<TForm_Baupreisindextabelle>(t.datenbanken()->Dienste().Datenbank); },
     [](ListenFenster &, TForm_StdDlg &w) {
         auto &f = static_cast<TForm_Baupreisindextabelle &>(w);
         // the next quarter is proposed in the single view
         QTest::mouseClick(f.Button_Ergaenzen, Qt::LeftButton);
         // Page 1 is the single view, where the proposed year and quarter are read and the index
         // value is typed.
         ASSERT_EQ(f.PageControl1->currentIndex(), 1);
         EXPECT_EQ(f.Edit_Jahr->text(), QStringLiteral("2024"));
         EXPECT_EQ(f.Edit_Quartal->text(), QStringLiteral("1"));
         // The decimal comma must be stored as 152.5. Nothing is saved here and no date is typed:
         // OK has to store the row, and its date is expected as 15.02.2024.
         tippen(f.findChild<QWidget *>(QStringLiteral("DBEdit_B2010")), QStringLiteral("152,5"));
         Fensterbild(f, QStringLiteral("Baupreisindextabelle_eingabe"));
     },
     "N_BAUPREISINDEX_STD", "JAHR = 2024 AND QUARTAL = 1 AND B2010 = 152.5 AND ID > 41 AND DATUM = '2024-02-15'",
     [](TForm_StdDlg &w) { return static_cast<TForm_Baupreisindextabelle &>(w).DBGrid1; },
     {"Jahr", "Quartal", "2010", "Datum"}, {"2024", "1", "152,5", "15.02.2024"},
     nullptr, {}, {}},
};
// clang-format on

void PrintTo(const Fall &f, std::ostream *os)
{
    *os << f.name;
}

// Gives each test the name of its entry in place of a running number.
std::string fallname(const ::testing::TestParamInfo<Fall> &info)
{
    return info.param.name;
}

} // namespace

// Types a row in one window, closes it with OK, checks the table, then looks at the row in a
// second window and exports it from there.
TEST_P(ListenFenster, TypedRowIsStoredShownAgainAndExported)
{
    const Fall &fall = GetParam();
    // The entry with " OR " types two rows, a main entry and its sub-entry; the others type one.
    const int erwartet = QString::fromUtf8(fall.pruefung).contains(QLatin1String(" OR ")) ? 2 : 1;
    {
        // The block destroys the first window before the second is opened, so what the second
        // shows can't come from the first.
        auto f = fenster();
        fall.eintippen(*this, *f);
        QApplication::processEvents();
        QTest::mouseClick(f->Button_OK, Qt::LeftButton);
        QApplication::processEvents();
        // A window that refused the input would still be open after OK.
        EXPECT_FALSE(f->isVisible());
    }
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(anzahl(), erwartet);

    // opened anew, the grid shows the row under readable headings
    auto g = fenster();
    data::DBTableView *grid = fall.grid(*g);
    QAbstractItemModel *m = grid->model();
    QStringList koepfe;
    // Only visible columns are collected, so a position in koepfe isn't a column number of the
    // model.
    for (int c = 0; c < m->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            koepfe << m->headerData(c, Qt::Horizontal).toString();
    // no raw column names: no "_", no single capitals-only word longer than an abbreviation
    for (const QString &k : koepfe)
        EXPECT_FALSE(k.contains(QLatin1Char('_'))
                     || (k.size() > 3 && k == k.toUpper() && k != k.toLower() && !k.contains(QLatin1Char(' '))))
            << k.toStdString();
    // Takes the first row in which any cell, hidden or not, shows the entry's first value.
    int zeile = -1;
    for (int r = 0; r < m->rowCount() && zeile < 0; ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->index(r, c).data().toString() == fall.zeile.first())
                zeile = r;
    // Stops here, since without a row the comparisons below would say nothing.
    ASSERT_GE(zeile, 0) << koepfe.join(QLatin1Char('|')).toStdString();
    for (qsizetype i = 0; i < fall.koepfe.size(); ++i) {
        const qsizetype s = koepfe.indexOf(fall.koepfe[i]);
        ASSERT_GE(s, 0) << fall.koepfe[i].toStdString() << " in " << koepfe.join(QLatin1Char('|')).toStdString();
        int spalte = -1;
        // Turns the position among the visible headings into a model column. Hidden columns don't
        // raise sichtbar: with column 0 hidden, position 0 leads to column 1.
        for (int c = 0, sichtbar = -1; c < m->columnCount(); ++c)
            if (!grid->isColumnHidden(c) && ++sichtbar == s)
                spalte = c;
        EXPECT_EQ(m->index(zeile, spalte).data().toString(), fall.zeile[i]) << fall.koepfe[i].toStdString();
    }
    Fensterbild(*g, QStringLiteral("%1_wieder").arg(QString::fromLatin1(fall.name)));
    if (fall.export_) {
        QString datei;
        const QList<QVariantList> blatt = exportieren(*g, datei);
        // The name must go on with a blank after the list's name; what follows the blank isn't
        // checked.
        EXPECT_TRUE(
            datei.startsWith(dir.path() + QLatin1Char('/') + QString::fromUtf8(fall.export_) + QLatin1Char(' ')))
            << datei.toStdString();
        // One row of headings and the typed row. The check also guards the access to blatt[1]
        // below.
        ASSERT_EQ(blatt.size(), 2) << datei.toStdString();
        for (const QString &w : fall.exportwerte)
            EXPECT_TRUE(blatt[1].contains(QVariant(w))) << w.toStdString();
    }
    // Closed without OK. The messages are checked once more, which now covers reopening and
    // exporting too.
    g->reject();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Listen, ListenFenster, ::testing::ValuesIn(kFaelle), fallname);

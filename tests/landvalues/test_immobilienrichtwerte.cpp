// The window of reference values: presets, the copy to a new zone and key
// date, sorting by characteristic, the pick without changes, the update
// counter and the kind definitions.

#include "landvalues/irw_liste.h"
#include "landvalues/tirwfelder.h"
#include "landvalues/ui/tform_immobilienrichtwert_kopieren.h"
#include "landvalues/ui/tform_immobilienrichtwerte.h"
#include "landvalues/ui/tform_irw_faktor.h"
#include "platform/data/clientdataset.h"
#include "platform/data/ui/dbnavigator.h"
#include "search/ui/tform_suchergebnis_sortierung.h"
#include "tests/landvalues/richtwertfenstertest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

using namespace qz;
using namespace qz::test;

namespace {

// A grid column that shows a looked-up or calculated text is sorted by the stored field behind it:
// the prefix LU_ or CALC_ is dropped, and other names pass unchanged. M12 checks that a two-digit
// number survives.
TEST(IrwListe, SortColumnOfAGridColumn)
{
    Sortierspalten_Pruefen(IRW_Sortierspalte, {{"LU_M3", "M3"},
                                               {"LU_M12", "M12"},
                                               {"LU_VERGLEICHSGROESSE", "VERGLEICHSGROESSE"},
                                               {"CALC_STICHTAG", "STICHTAG"},
                                               {"BEZ", "BEZ"},
                                               {"W3", "W3"}});
}

// Key dates are stored as day numbers counted from 30.12.1899. The SQL texts below repeat these
// numbers as literals, so both must change together.
constexpr int k2019 = 43830; // 31.12.2019
constexpr int k2020 = 44196; // 31.12.2020

// Runs the window against a small database. Each test gets two kinds, three catalogue entries and
// three reference values, opens the window through fenster() and then checks the data sets, the
// recorded messages or the table itself.
class ImmobilienrichtwerteTest : public RichtwertfensterTest<TForm_Immobilienrichtwerte>
{
protected:
    ImmobilienrichtwerteTest()
        : RichtwertfensterTest(QStringLiteral("N_IMMOBILIENRICHTWERTE"))
    { }
    void SetUp() override
    {
        // The two kinds use the same catalogue entries in swapped places: M1 is 20 for kind 1 and
        // 30 for kind 2, M3 the reverse. W1 and W3 follow, so '120' in row 101 and '80' in row 102
        // are both a Wohnfläche. Rows 101 and 102 share zone A1 and differ in kind and key date,
        // so the zone alone does not identify a row. Several tests rely on 101 being the first
        // row.
        Einrichten({
            // catalogue names sort the other way round than their IDs
            QStringLiteral(
                "INSERT INTO N_FELDAUSWAHL_FELD (ID, BEZEICHNUNG, SORT_ORDER, ART, FELDNAME) VALUES (30, 'Baujahr', "
                "1, 1, 'BAUJAHR')"),
            QStringLiteral("INSERT INTO N_FELDAUSWAHL_FELD (ID, BEZEICHNUNG, SORT_ORDER, ART, FELDNAME) VALUES (20, "
                           "'Wohnfläche', "
                           "2, 1, 'WOHNFLAECHE')"),
            QStringLiteral(
                "INSERT INTO N_FELDAUSWAHL_FELD (ID, BEZEICHNUNG, SORT_ORDER, ART, FELDNAME) VALUES (10, 'Kaufpreis "
                "pro m²', 3, 1, 'KP_QM')"),
            QStringLiteral(
                "INSERT INTO N_IRW_IMMOBILIENART (ID, BEZ, SORT_ORDER, VERGLEICHSGROESSE, M1, M3) VALUES (1, "
                "'Reihenhaus', 1, 10, 20, 30)"),
            QStringLiteral(
                "INSERT INTO N_IRW_IMMOBILIENART (ID, BEZ, SORT_ORDER, VERGLEICHSGROESSE, M1, M3) VALUES (2, "
                "'Wohnungseigentum', 2, 10, 30, 20)"),
            QStringLiteral(
                "INSERT INTO N_IMMOBILIENRICHTWERTE (ID, IRW_ART, STICHTAG, ZONE, WERT, W1, W3) VALUES (101, 1, "
                "43830, 'A1', 2100, '120', '1975')"),
            QStringLiteral(
                "INSERT INTO N_IMMOBILIENRICHTWERTE (ID, IRW_ART, STICHTAG, ZONE, WERT, W1, W3) VALUES (102, 2, "
                "44196, 'A1', 3100, '1990', '80')"),
            QStringLiteral(
                "INSERT INTO N_IMMOBILIENRICHTWERTE (ID, IRW_ART, STICHTAG, ZONE, WERT) VALUES (103, 1, 44196, "
                "'B2', 1900)"),
        });
    }

    // liste() holds the rows that are edited, keyed by ID; alle() is the list for display, keyed
    // by IDIRW, with the names of kind and characteristics joined in. Both return the data sets
    // the window itself works on, so moving the row here also moves the window.
    data::ClientDataSet &liste() { return *ubbl->cdsIRWListe; }
    data::ClientDataSet &alle() { return *ubbl->cdsIRWListe_Alle; }
    QString feld(data::DataSet &ds, const char *name) { return ds.fieldByName(QString::fromLatin1(name)).asString(); }
};

TEST_F(ImmobilienrichtwerteTest, PresetsNeedZoneKindAndKeyDate)
{
    struct Fall {
        const char *zone;
        const char *art;
        int stichtag;
        int erwartet; // ID of the row shown
    };
    // All three presets must match one row, otherwise the window stays on the first row, 101. The
    // zone is compared with its case: "a1" misses row 102.
    const Fall faelle[] = {{"A1", "Wohnungseigentum", k2020, 102},
                           {"A1", "Reihenhaus", k2019, 101},
                           {"A1", "Reihenhaus", k2020, 101}, // kind differs: the first row
                           {"a1", "Wohnungseigentum", k2020, 101},
                           {"B2", "Reihenhaus", k2020, 103}};
    for (const Fall &c : faelle) {
        auto f = fenster();
        f->Vorgabe_Zone = QString::fromLatin1(c.zone);
        f->Vorgabe_Immobilienart = QString::fromLatin1(c.art);
        f->Vorgabe_Stichtag = c.stichtag;
        f->show();
        EXPECT_EQ(liste().fieldByName(QStringLiteral("ID")).asInteger(), c.erwartet) << c.zone << c.art;
        // The display list has to stand on the same row as the edited list, or the user would edit
        // a different row from the one marked.
        EXPECT_EQ(alle().fieldByName(QStringLiteral("IDIRW")).asInteger(), c.erwartet);
        f->reject();
        // Cancelling closes the data set, so the next case starts from freshly loaded rows.
        EXPECT_FALSE(liste().isActive());
    }
}

TEST_F(ImmobilienrichtwerteTest, ListShowsKindAndCatalogueNames)
{
    auto f = fenster();
    f->show();
    ASSERT_TRUE(alle().locate(QStringLiteral("IDIRW"), 102));
    EXPECT_EQ(feld(alle(), "BEZ"), QStringLiteral("Wohnungseigentum"));
    EXPECT_EQ(feld(alle(), "LU_VERGLEICHSGROESSE"), QStringLiteral("Kaufpreis pro m²"));
    EXPECT_EQ(feld(alle(), "LU_M1"), QStringLiteral("Baujahr"));
    EXPECT_EQ(feld(alle(), "LU_M3"), QStringLiteral("Wohnfläche"));
    // Kind 2 has no M2, and an unset characteristic gives an empty text.
    EXPECT_EQ(feld(alle(), "LU_M2"), QString());
    // the single view shows the row's kind and its characteristics
    f->PageControl1->setCurrentWidget(f->TS_Einzelansicht);
    EXPECT_EQ(liste().fieldByName(QStringLiteral("ID")).asInteger(), 102);
    EXPECT_EQ(f->ComboBox23->currentText(), QStringLiteral("Wohnungseigentum"));
    EXPECT_EQ(f->ComboBox1->currentText(), QStringLiteral("31.12.2020"));
    // Label_Merkmal starts with characteristic 1 at index 0. Edit_Definition below keeps index 0
    // for the comparison value, so there characteristic 1 sits at index 1.
    EXPECT_EQ(f->Label_Merkmal[0]->text(), QStringLiteral("Baujahr"));
    EXPECT_EQ(f->Label_Merkmal[2]->text(), QStringLiteral("Wohnfläche"));
    // the definitions of the current kind
    ubbl->cdsIRWArt->locate(QStringLiteral("ID"), 1);
    EXPECT_EQ(f->Edit_Definition[0]->text(), QStringLiteral("Kaufpreis pro m²"));
    EXPECT_EQ(f->Edit_Definition[1]->text(), QStringLiteral("Wohnfläche"));
    EXPECT_EQ(f->Edit_Definition[3]->text(), QStringLiteral("Baujahr"));
    f->reject();
}

TEST_F(ImmobilienrichtwerteTest, CopyToATrimmedUpperCasedZoneAppliedAtOnce)
{
    auto f = fenster();
    f->Vorgabe_Zone = QStringLiteral("A1");
    f->Vorgabe_Immobilienart = QStringLiteral("Reihenhaus");
    f->Vorgabe_Stichtag = k2019;
    f->show();
    const QList<std::pair<QString, QString>> eingaben = {
        // A1 exists at 31.12.2020 under another kind: the kind is not compared
        {QStringLiteral("a1"), QStringLiteral("31.12.2020")},
        {QStringLiteral("C3"), QStringLiteral("31.13.2020")},
        {QStringLiteral("  b7 "), QStringLiteral("31.12.2020")}};
    int gezeigt = 0;
    QStringList alt;
    // Stands in for the modal dialog: true means OK, false means cancel. Kopieren asks again after
    // each refused input, so the three inputs are used up in one call: "a1" becomes A1 and already
    // exists at that key date, month 13 is no date, and "  b7 " is accepted as B7.
    f->Kopierdialog_Ausfuehren = [&](TForm_Immobilienrichtwert_Kopieren &d) {
        // Taken only on the first showing, before the test types anything: the new zone and key
        // date are prefilled with the old ones.
        if (gezeigt == 0)
            alt = {d.Edit_Zone_Alt->text(), d.Edit_Stichtag_Alt->text(), d.Edit_Zone_Neu->text(),
                   d.CB_Stichtag_Neu->currentText()};
        // Cancels once the inputs are used up, so an unexpected further question ends the loop and
        // does not read past the list.
        if (gezeigt >= eingaben.size())
            return false;
        d.Edit_Zone_Neu->setText(eingaben[gezeigt].first);
        d.CB_Stichtag_Neu->setEditText(eingaben[gezeigt].second);
        ++gezeigt;
        return true;
    };
    dialogs.messages.clear();
    f->Kopieren();
    EXPECT_EQ(gezeigt, 3);
    EXPECT_EQ(alt, (QStringList {QStringLiteral("A1"), QStringLiteral("31.12.2019"), QStringLiteral("A1"),
                                 QStringLiteral("31.12.2019")}));
    EXPECT_EQ(dialogs.texts(),
              (QStringList {QStringLiteral("Zu der neuen Zone und dem neuen Stichtag exisitiert bereits ein "
                                           "Immobilienrichtwert!"),
                            QStringLiteral("Ungültige Angabe für den neuen Stichtag.")}));
    // in the database at once, even when the window is then cancelled
    f->reject();
    // The copy takes over kind, value and characteristics of row 101 and gets an ID of its own.
    EXPECT_EQ(zeilen(QStringLiteral("ZONE='B7' AND STICHTAG=44196 AND IRW_ART=1 AND WERT=2100 AND W1='120' AND "
                                    "W3='1975' AND ID<>101")),
              1);
    // Three initial rows plus one copy: the two refused attempts left nothing behind.
    EXPECT_EQ(zeilen(QStringLiteral("1=1")), 4);
}

TEST_F(ImmobilienrichtwerteTest, CharacteristicsSortByCatalogueId)
{
    auto f = fenster();
    f->show();
    EXPECT_EQ(f->Sortierspalten(), (QSet<QString> {QStringLiteral("ZONE"), QStringLiteral("CALC_STICHTAG")}));
    // Ticks "Merkmal 3" alone and clears the default columns, so the order below depends on this
    // field only.
    f->Sortierdialog_Ausfuehren = [&](TForm_Suchergebnis_Sortierung &d) {
        for (int i = 0; i < d.clbFelder->count(); ++i) {
            QListWidgetItem *e = d.clbFelder->item(i);
            e->setCheckState(e->text() == QLatin1String("Merkmal 3") ? Qt::Checked : Qt::Unchecked);
        }
        return true;
    };
    f->Sortierung_Aendern();
    ASSERT_FALSE(alle().indexDefs().isEmpty());
    // The index uses the stored field M3, while Sortierspalten() still reports the grid column
    // LU_M3. The two names must not be mixed up.
    EXPECT_EQ(alle().indexDefs().last().fields, QStringLiteral("M3"));
    EXPECT_EQ(f->Sortierspalten(), QSet<QString> {QStringLiteral("LU_M3")});
    // by ID: 20 (Wohnfläche) before 30 (Baujahr), although B < W
    QList<int> ids;
    for (alle().first(); !alle().eof(); alle().next())
        ids << alle().fieldByName(QStringLiteral("IDIRW")).asInteger();
    // Row 102 has M3 = 20, the other two have 30 through kind 1. Sorting by the displayed name
    // would put 102 last.
    EXPECT_EQ(ids, (QList<int> {102, 101, 103}));
    f->reject();
}

TEST_F(ImmobilienrichtwerteTest, APickEditsNothingAndNeedsNoRight)
{
    dm->Recht_Change_Nachschlag = false;
    auto f = fenster();
    // Set before the window is shown, and with the right to change withdrawn, so that picking is
    // shown to work for a user who may only read.
    f->Setze_Auswahlmodus();
    f->show();
    EXPECT_FALSE(f->PageControl1->isTabVisible(f->PageControl1->indexOf(f->TS_Einzelansicht)));
    EXPECT_FALSE(f->PageControl1->isTabVisible(f->PageControl1->indexOf(f->TS_Definitionen)));
    for (TQZBitBtn *b : {f->btnBRWImport, f->BitBtn28, f->btnBRWExport})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // isVisible() is also false for a button in a window not yet shown, so this check means
    // something only after show().
    EXPECT_FALSE(f->DBNavigator1->button(data::DBNavigator::Delete)->isVisible());
    ASSERT_TRUE(alle().locate(QStringLiteral("IDIRW"), 102));
    dialogs.messages.clear();
    f->accept();
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    // The picked row is handed over through IrwFelder(). Zone A1 also fits row 101; the kind is
    // what proves that 102 was taken.
    EXPECT_EQ(f->IrwFelder().IrwFeldByArt(IrwZone).GetAsString(), QStringLiteral("A1"));
    EXPECT_EQ(f->IrwFelder().IrwFeldByArt(IrwBez).GetAsString(), QStringLiteral("Wohnungseigentum"));
    // The update counter is empty in all initial rows, so any value here would mean that the pick
    // had written something.
    EXPECT_EQ(zeilen(QStringLiteral("AKTUALISIEREN IS NOT NULL")), 0);
}

TEST_F(ImmobilienrichtwerteTest, OkCountsARealChangeAndStoresIt)
{
    auto f = fenster();
    f->show();
    f->PageControl1->setCurrentWidget(f->TS_Einzelansicht);
    ASSERT_TRUE(liste().locate(QStringLiteral("ID"), 103));
    // The edit is deliberately left open: accept() itself has to post it, raise the counter and
    // write it to the database.
    liste().edit();
    liste().fieldByName(QStringLiteral("WERT")).setAsFloat(1950);
    f->accept();
    EXPECT_EQ(zeilen(QStringLiteral("ID=103 AND WERT=1950 AND AKTUALISIEREN=1")), 1);
    // Only the changed row is counted; rows that were merely loaded keep an empty counter.
    EXPECT_EQ(zeilen(QStringLiteral("AKTUALISIEREN IS NOT NULL")), 1);
}

TEST_F(ImmobilienrichtwerteTest, SaveNeedsZoneKeyDateAndKind)
{
    auto f = fenster();
    f->show();
    // Inserting through the navigator also has to bring the single view to the front, where the
    // new row is filled in.
    f->DBNavigator1->findChild<QToolButton *>(QStringLiteral("Einfuegen"))->click();
    EXPECT_EQ(f->PageControl1->currentWidget(), f->TS_Einzelansicht);
    EXPECT_TRUE(f->BitBtn1->isEnabled());
    liste().fieldByName(QStringLiteral("ZONE")).setAsString(QStringLiteral("D4"));
    dialogs.messages.clear();
    f->Speichern();
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral(
                                   "Die Felder \"Zone\", \"Stichtag\" und \"Immobilienart\" dürfen nicht leer sein.")});
    // A refused save keeps the record open with its zone, so the missing fields can be added and
    // the save repeated.
    EXPECT_TRUE(liste().isEditing());
    f->ComboBox23->setCurrentIndex(f->ComboBox23->findText(QStringLiteral("Wohnungseigentum")));
    // The controls are set by code, without a user choosing an entry or leaving the field, so the
    // test calls both handlers itself. They carry the kind and the key date into the record.
    f->Immobilienart_Geaendert();
    EXPECT_EQ(liste().fieldByName(QStringLiteral("IRW_ART")).asInteger(), 2);
    f->ComboBox1->setEditText(QStringLiteral("31.12.2019"));
    f->Stichtag_Verlassen();
    f->Speichern();
    EXPECT_FALSE(liste().isEditing());
    EXPECT_EQ(zeilen(QStringLiteral("ZONE='D4'")), 0); // applied only by OK
    // After the save the display list already contains the new row with its kind name, although
    // the table does not. Cancelling at this point would lose it, unlike a copy, which is written
    // at once.
    ASSERT_TRUE(alle().locate(QStringLiteral("ZONE"), QStringLiteral("D4")));
    EXPECT_EQ(feld(alle(), "BEZ"), QStringLiteral("Wohnungseigentum"));
    f->accept();
    EXPECT_EQ(zeilen(QStringLiteral("ZONE='D4' AND IRW_ART=2 AND STICHTAG=43830")), 1);
}

TEST_F(ImmobilienrichtwerteTest, FactorDialogLoadsAndStoresTheDefinition)
{
    // Must run before the window loads the kinds. M3 gets a date flag together with M3_NSL=2, a
    // combination the dialog has to correct, while M1 stays without any definition.
    exec(QStringLiteral("UPDATE N_IRW_IMMOBILIENART SET M3_NSL=2, M3_DATUMSWERT=1, M3_FORMEL='MV/MB', "
                        "M3_CBRUNDEN=1, M3_STELLENRUNDEN=2 WHERE ID=1"));
    auto f = fenster();
    f->show();
    ASSERT_TRUE(ubbl->cdsIRWArt->locate(QStringLiteral("ID"), 1));
    struct Fall {
        int merkmal;
        bool tabelle;
        bool num;
        bool datum;
        const char *formel;
    };
    const Fall faelle[] = {{1, false, false, false, ""}, {3, false, false, false, "MV/MB"}};
    for (const Fall &c : faelle) {
        bool gezeigt = false;
        f->Faktordialog_Ausfuehren = [&](TForm_IRW_Faktor &d) {
            // The panel check below needs a visible dialog; in a hidden one isVisible() is false
            // for every child.
            d.show();
            gezeigt = true;
            // an empty kind opens as "individuell"; alphanumeric never
            // has a date value
            EXPECT_EQ(d.RadioButton5->isChecked(), c.tabelle);
            EXPECT_EQ(d.RBNum->isChecked(), c.num);
            EXPECT_EQ(d.CB_Datumswert->isChecked(), c.datum);
            EXPECT_EQ(d.Edit_Formel->text(), QString::fromLatin1(c.formel));
            EXPECT_FALSE(d.Panel_Tabelle->isVisible());
            d.accept();
            return true;
        };
        f->Oeffne_Faktor(c.merkmal);
        // The expectations sit inside the callback and would pass unnoticed if it were never
        // called.
        EXPECT_TRUE(gezeigt);
    }
    f->accept();
    // Confirming an empty definition writes explicit defaults. Comparing with = '' does not match
    // NULL, so this also proves that empty texts were stored.
    const QString m1 = QStringLiteral("ID=1 AND M1_ART=2 AND M1_NSL=2 AND M1_DATUMSWERT=0 AND M1_QUELLE='' AND "
                                      "M1_GRUPPE='' AND M1_FORMEL=''");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM N_IRW_IMMOBILIENART WHERE ") + m1).toInt(), 1);
    // The date flag has gone from 1 to 0, while formula and rounding come back unchanged.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM N_IRW_IMMOBILIENART WHERE ID=1 AND M3_ART=2 AND "
                                    "M3_DATUMSWERT=0 AND M3_FORMEL='MV/MB' AND M3_CBRUNDEN=1 AND M3_STELLENRUNDEN=2"))
                  .toInt(),
              1);
}

} // namespace

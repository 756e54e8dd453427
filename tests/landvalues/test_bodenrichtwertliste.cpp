// The window of standard land values: presets, the record handed over and
// taken back, the copy to a new zone and key date, sorting, rights, the
// single view, and the search with its statement.

#include "landvalues/brw_liste.h"
#include "landvalues/brw_suche.h"
#include "landvalues/ui/tform_bodenrichtwert_kopieren.h"
#include "landvalues/ui/tform_bodenrichtwerte.h"
#include "landvalues/ui/tform_suche_bodenrichtwert.h"
#include "platform/data/clientdataset.h"
#include "platform/data/ui/dbnavigator.h"
#include "search/criteria/suchkriterien.h"
#include "search/ui/tform_suchergebnis_sortierung.h"
#include "tests/landvalues/richtwertfenstertest.h"
#include "widgets/controls/ui/tqz_searchedit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QToolButton>

using namespace qz;
using namespace qz::test;

namespace {

// --- the statement of the search --------------------------------------------------------------

// The criteria texts by column.
QStringList texte(std::initializer_list<std::pair<const char *, const char *>> werte)
{
    // The result holds one text per entry of BRW_Kriterien(), in that order, because the search
    // reads the texts by position. Columns not named in werte stay empty, and a name that matches
    // no criterion is dropped without a message, so a misspelt column would test a search without
    // it.
    QStringList t;
    for (const BRW_Kriterium &k : BRW_Kriterien()) {
        QString text;
        for (const auto &[spalte, wert] : werte)
            if (qstrcmp(spalte, k.spalte) == 0)
                text = QString::fromUtf8(wert);
        t << text;
    }
    return t;
}

// Stands in for the lookup of code lists: whichever list is asked for, it answers with the names
// GFZ and GRZ and their keys 1 and 2.
const BRW_Namen_Schluessel &masse(BRW_Schluesselliste)
{
    // Static because the function returns a reference, which has to outlive the call.
    static const BRW_Namen_Schluessel l {{QStringLiteral("GFZ"), QStringLiteral("GRZ")},
                                         {QStringLiteral("1"), QStringLiteral("2")}};
    return l;
}

TEST(BrwSuche, StatementOfTheCriteria)
{
    struct Fall {
        // The list only points to its elements. They live as long as faelle because they are
        // written in its initialiser; a Fall filled by a later assignment would be left pointing
        // at destroyed ones.
        std::initializer_list<std::pair<const char *, const char *>> werte;
        QStringList bedingungen;
    };
    // Expected conditions come from the same helpers the search builds on. The date 31.12.2008
    // becomes the day number 39813. GRZ is the second name in masse, so its key is 2, while BMZ is
    // not there and becomes -1. The last case names WERT before ZONE but expects ZONE first: the
    // order follows the criteria, not the input.
    const Fall faelle[] = {
        {{}, {}},
        {{{"STICHTAG", "31.12.2008"}},
         {Suchtext_zu_SQL_Integer(QStringLiteral("N_BODENRICHTWERTE.STICHTAG"), QStringLiteral("39813"))}},
        {{{"MASS_TEXT", "BMZ"}},
         {Suchtext_zu_SQL_Schluessel(QStringLiteral("N_BODENRICHTWERTE.MASS_TEXT"), QStringLiteral("-1"), {}, {})}},
        {{{"MASS_TEXT_2", "GRZ"}},
         {Suchtext_zu_SQL_Schluessel(QStringLiteral("N_BODENRICHTWERTE.MASS_TEXT_2"), QStringLiteral("x"),
                                     {QStringLiteral("x")}, {QStringLiteral("2")})}},
        {{{"WERT", "100"}, {"ZONE", "12"}},
         {Suchtext_zu_SQL_String(QStringLiteral("N_BODENRICHTWERTE.ZONE"), QStringLiteral("12")),
          Suchtext_zu_SQL_Float(QStringLiteral("N_BODENRICHTWERTE.WERT"), QStringLiteral("100"))}},
    };
    for (const Fall &f : faelle) {
        const QStringList b = BRW_Suchbedingungen(texte(f.werte), masse, 1);
        EXPECT_EQ(b, f.bedingungen);
        // The statement is a list of lines: three for the head, then WHERE, the conditions with
        // AND between them, and ORDER BY. Two conditions give 5 + 2 * 2 - 1 = 8 lines, with WHERE
        // at 3, conditions at 4 and 6, and AND at 5.
        const QStringList sql = BRW_Suchanweisung(b);
        EXPECT_EQ(sql.at(2), QStringLiteral(" from N_BODENRICHTWERTE"));
        EXPECT_EQ(sql.last(), QStringLiteral(" ORDER BY ZONE, STICHTAG"));
        if (b.isEmpty()) {
            // Without conditions the WHERE line is left out as well, so ORDER BY follows the head
            // directly.
            EXPECT_EQ(sql.size(), 4);
        } else {
            EXPECT_EQ(sql.at(3), QStringLiteral(" WHERE "));
            EXPECT_EQ(sql.size(), 5 + 2 * b.size() - 1);
            for (int i = 1; i < b.size(); ++i)
                EXPECT_EQ(sql.at(3 + 2 * i), QStringLiteral("AND"));
        }
    }
    // An unknown name has to remain as a condition on the key -1. If it were dropped, the search
    // would widen to every row instead of finding none.
    EXPECT_TRUE(BRW_Suchbedingungen(texte({{"MASS_TEXT", "BMZ"}}), masse, 1).first().contains(QStringLiteral("=-1")));
    EXPECT_EQ(BRW_Kriterien().size(), 34u);
    // a key date that is no date stops the search before any statement
    EXPECT_THROW(BRW_Suchbedingungen(texte({{"STICHTAG", "2008"}}), masse, 1), EConvertError);
    // a quote stays inside the literal; text criteria compare without case
    // from server version 2
    const QString quote = BRW_Suchbedingungen(texte({{"ZONE", "12\"A"}}), masse, 3).first();
    EXPECT_TRUE(quote.contains(QStringLiteral("12\"\"A"))) << quote.toStdString();
    EXPECT_TRUE(quote.contains(QStringLiteral("PXW_INTL"))) << quote.toStdString();
}

// Columns shown through a lookup or a calculation have to map to the stored column behind them,
// while stored columns such as WERT and ZONE map to themselves.
TEST(BrwListe, SortColumnOfAGridColumn)
{
    Sortierspalten_Pruefen(BRW_Sortierspalte, {{"LU_BA_ZUSTAND_BEITRAEGE", "BA_ZUSTAND_BEITRAEGE"},
                                               {"LU_MASS", "MASS_TEXT"},
                                               {"LU_MASS_2", "MASS_TEXT_2"},
                                               {"CALC_STICHTAG", "STICHTAG"},
                                               {"LU_ART_ERG", "ART_ERG"},
                                               {"WERT", "WERT"},
                                               {"ZONE", "ZONE"}});
}

// --- the window ---------------------------------------------------------------------------------

constexpr int k2008 = 39813; // 31.12.2008
// 2009 is no leap year, so this is k2008 + 365.
constexpr int k2009 = 40178; // 31.12.2009

// Fixture for the window over N_BODENRICHTWERTE. Each test starts with three rows, and their
// number, order and values are relied on throughout the tests below.
class BodenrichtwertlisteTest : public RichtwertfensterTest<TForm_Bodenrichtwerte>
{
protected:
    BodenrichtwertlisteTest()
        : RichtwertfensterTest(QStringLiteral("N_BODENRICHTWERTE"))
    { }
    void SetUp() override
    {
        // By zone the rows run 05, 12, 12"A, but by BA_ZUSTAND_BEITRAEGE (3, 2, 1) they run the
        // other way, which lets the sort test tell the two orders apart. Only 05 has the 2009 key
        // date, 12"A brings a quote into the zone, and 12 carries the extra values that the copy
        // and pick tests look for.
        Einrichten({QStringLiteral("INSERT INTO N_BODENRICHTWERTE (ZONE, STICHTAG, WERT, GK_R, MASS_FAKT, SONSTIGE, "
                                   "BA_ZUSTAND_BEITRAEGE, GEMEINDE) VALUES ('12', %1, 180, 3512.125, 0.8, "
                                   "'Ortsmitte', 2, 'Ahlen')")
                        .arg(k2008),
                    QStringLiteral("INSERT INTO N_BODENRICHTWERTE (ZONE, STICHTAG, WERT, BA_ZUSTAND_BEITRAEGE) "
                                   "VALUES ('05', %1, 90, 3)")
                        .arg(k2009),
                    QStringLiteral("INSERT INTO N_BODENRICHTWERTE (ZONE, STICHTAG, WERT, BA_ZUSTAND_BEITRAEGE) "
                                   "VALUES ('12\"A', %1, 120, 1)")
                        .arg(k2008)});
    }

    // The data set belongs to ubbl and not to a window, so it can still be examined after a window
    // has closed.
    data::ClientDataSet &liste() { return *ubbl->cdsBRWListe; }
    QString zone() { return liste().fieldByName(QStringLiteral("ZONE")).asString(); }
    QStringList zonen()
    {
        // Walking the list moves its cursor and leaves it at the end, so call this only when the
        // current row no longer matters.
        QStringList l;
        for (liste().first(); !liste().eof(); liste().next())
            l << zone();
        return l;
    }
};

TEST_F(BodenrichtwertlisteTest, PresetZoneAndKeyDateElseTheFirstRow)
{
    struct Fall {
        const char *zone;
        int stichtag;
        const char *erwartet;
    };
    // Zone and key date must both match, and the zone with its letter case: 12 exists only for
    // 2008 and 12"a only as 12"A, so both of those presets fall back to 05, the first row by zone.
    const Fall faelle[] = {{"12", k2008, "12"}, {"12", k2009, "05"}, {"12\"a", k2008, "05"}, {"12\"A", k2008, "12\"A"}};
    for (const Fall &c : faelle) {
        auto f = fenster();
        f->Vorgabe_Zone = QString::fromUtf8(c.zone);
        f->Vorgabe_Stichtag = c.stichtag;
        f->show();
        EXPECT_EQ(zone(), QString::fromUtf8(c.erwartet)) << c.zone;
        // The box for the key date has to follow the row that was found, not the preset: after the
        // fallback to 05 it shows 2009 although 2008 may have been asked for.
        EXPECT_EQ(f->CB_Stichtag->currentText(),
                  zone() == QLatin1String("05") ? QStringLiteral("31.12.2009") : QStringLiteral("31.12.2008"));
        f->reject();
        // Closing the window also closes the shared data set, so the next round opens it afresh.
        EXPECT_FALSE(liste().isActive());
    }
}

TEST_F(BodenrichtwertlisteTest, RecordHandedOverIsAddedAndTakenBackOnOk)
{
    {
        // without a key date nothing is added
        auto f = fenster();
        f->BrwFelder().BrwFeldByArt(brwZone).SetAsString(QStringLiteral("77"));
        // A key date of 0 counts as none, even though the zone is filled.
        f->BrwFelder().BrwFeldByArt(brwStichtag).SetAsInteger(0);
        f->show();
        EXPECT_EQ(liste().recordCount(), 3);
        f->reject();
    }
    auto f = fenster();
    f->BrwFelder().BrwFeldByArt(brwZone).SetAsString(QStringLiteral("77"));
    f->BrwFelder().BrwFeldByArt(brwStichtag).SetAsInteger(k2008);
    f->BrwFelder().BrwFeldByArt(brwWert).SetAsFloat(55);
    f->show();
    EXPECT_EQ(liste().recordCount(), 4);
    EXPECT_EQ(zeilen(QStringLiteral("ZONE='77'")), 0); // applied only by OK
    f->accept();
    EXPECT_EQ(zeilen(QStringLiteral("ZONE='77' AND STICHTAG=39813 AND WERT=55")), 1);
    // The window writes the current row back into the same record on OK. The key date went in as a
    // number and can be read back as a date text.
    EXPECT_EQ(f->BrwFelder().BrwFeldByArt(brwZone).GetAsString(), QStringLiteral("77"));
    EXPECT_EQ(f->BrwFelder().BrwFeldByArt(brwStichtag).GetText(), QStringLiteral("31.12.2008"));
}

TEST_F(BodenrichtwertlisteTest, OkOnAnEmptyListGivesAnAllNullRecord)
{
    exec(QStringLiteral("DELETE FROM N_BODENRICHTWERTE"));
    auto f = fenster();
    // This value is given without a key date, so no row is added for it. It must not survive OK
    // either: with no current row, every field of the record is reset to null, including this one.
    f->BrwFelder().BrwFeldByArt(brwWert).SetAsFloat(1);
    f->show();
    f->accept();
    EXPECT_EQ(f->result(), QDialog::Accepted);
    ASSERT_EQ(f->BrwFelder().Count(), 32);
    for (int i = 0; i < f->BrwFelder().Count(); ++i)
        EXPECT_TRUE(f->BrwFelder().Feld_an(i)->GetIsNull()) << i;
}

TEST_F(BodenrichtwertlisteTest, CopyToATrimmedUpperCasedZoneWithEveryMappedColumn)
{
    auto f = fenster();
    f->Vorgabe_Zone = QStringLiteral("12");
    f->Vorgabe_Stichtag = k2008;
    f->show();
    QList<std::pair<QString, QString>> eingaben = {{QStringLiteral("  12a "), QStringLiteral("31.12.2009")},
                                                   // now there in another letter case
                                                   {QStringLiteral("12A"), QStringLiteral("31.12.2009")},
                                                   {QStringLiteral("12B"), QStringLiteral("31.13.2009")}};
    int gezeigt = 0;
    QStringList alt;
    // Replaces the modal dialog: true means OK, false means cancel. Each showing uses up one entry
    // of eingaben. The first Kopieren() takes entry 0; the second takes entries 1 and 2, is
    // refused both times, and ends at the next showing because the entries are used up.
    f->Kopierdialog_Ausfuehren = [&](TForm_Bodenrichtwert_Kopieren &d) {
        // Only the first showing is recorded, before anything is typed: the old and the new fields
        // both start with the values of the current row.
        if (gezeigt == 0)
            alt = {d.Edit_Zone_Alt->text(), d.Edit_Stichtag_Alt->text(), d.Edit_Zone_Neu->text(),
                   d.CB_Stichtag_Neu->currentText()};
        // Cancelling here is what ends the repeated showing after refused input; it also keeps the
        // index within eingaben.
        if (gezeigt >= eingaben.size())
            return false;
        d.Edit_Zone_Neu->setText(eingaben[gezeigt].first);
        d.CB_Stichtag_Neu->setEditText(eingaben[gezeigt].second);
        ++gezeigt;
        return true;
    };
    f->Kopieren(); // the first copy is made and stored at once
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(alt, (QStringList {QStringLiteral("12"), QStringLiteral("31.12.2008"), QStringLiteral("12"),
                                 QStringLiteral("31.12.2008")}));
    // The blanks around 12a are gone and the letter is upper case. GEMEINDE is Ahlen in the source
    // row but null in the copy, as it is not among the copied columns.
    EXPECT_EQ(zeilen(QStringLiteral("ZONE='12A' AND STICHTAG=40178 AND WERT=180 AND GK_R=3512.125 AND MASS_FAKT=0.8 "
                                    "AND SONSTIGE='Ortsmitte' AND BA_ZUSTAND_BEITRAEGE=2 AND GEMEINDE IS NULL")),
              1);
    dialogs.messages.clear();
    f->Kopieren(); // the duplicate and the bad date each show the dialog again
    EXPECT_EQ(gezeigt, 3);
    EXPECT_EQ(
        dialogs.texts(),
        (QStringList {QStringLiteral("Zu der neuen Zone und dem neuen Stichtag exisitiert bereits ein Bodenrichtwert!"),
                      QStringLiteral("Ungültige Angabe für den neuen Stichtag.")}));
    // These are 12, 12"A and the one copy 12A. Neither the duplicate nor 12B with its month 13 has
    // left a row behind.
    EXPECT_EQ(zeilen(QStringLiteral("ZONE STARTING WITH '12'")), 3);
    // A refused copy must not leave a half-filled record open in the list.
    EXPECT_FALSE(liste().isEditing());
    f->reject();
}

TEST_F(BodenrichtwertlisteTest, SortByTheCodeColumnOfALookedUpName)
{
    auto f = fenster();
    f->show();
    // The set names grid columns, hence CALC_STICHTAG here and not the stored STICHTAG.
    EXPECT_EQ(f->Sortierspalten(), (QSet<QString> {QStringLiteral("ZONE"), QStringLiteral("CALC_STICHTAG")}));
    struct Fall {
        const char *titel;
        // Needed because two entries can carry the same title; the count starts at 0.
        int nummer; // which entry of that title
        const char *index;
        const char *felder;
    };
    const Fall faelle[] = {{"damit ist br-Zustand", 0, "AUT_1", "BA_ZUSTAND_BEITRAEGE"},
                           {"Maß der baul. Nutzg.", 1, "AUT_2", "MASS_TEXT"}};
    for (const Fall &c : faelle) {
        f->Sortierdialog_Ausfuehren = [&](TForm_Suchergebnis_Sortierung &d) {
            int gesehen = 0;
            for (int i = 0; i < d.clbFelder->count(); ++i) {
                QListWidgetItem *e = d.clbFelder->item(i);
                // The counter moves on only when the title matches, since && stops before it
                // otherwise. For number 1 the first match compares 0 and stays unchecked, the
                // second compares 1 and is checked.
                const bool diese = e->text() == QString::fromUtf8(c.titel) && gesehen++ == c.nummer;
                e->setCheckState(diese ? Qt::Checked : Qt::Unchecked);
            }
            return true;
        };
        f->Sortierung_Aendern();
        // Each change of the sorting adds an index with the next number, so the expected names
        // depend on the order of the cases.
        EXPECT_EQ(liste().indexName(), QString::fromLatin1(c.index));
        ASSERT_FALSE(liste().indexDefs().isEmpty());
        EXPECT_EQ(liste().indexDefs().last().fields, QString::fromLatin1(c.felder));
        if (c.nummer == 0) {
            // The codes 1, 2, 3 belong to 12"A, 12 and 05. The second case checks no order because
            // none of the rows has a MASS_TEXT.
            EXPECT_EQ(zonen(), (QStringList {QStringLiteral("12\"A"), QStringLiteral("12"), QStringLiteral("05")}));
        }
    }
    f->reject();
}

TEST_F(BodenrichtwertlisteTest, WithoutTheRightEditsAreRefusedButAPickWorks)
{
    dm->Recht_Change_Nachschlag = false;
    auto f = fenster();
    f->show();
    f->DBNavigator_Liste->findChild<QToolButton *>(QStringLiteral("Einfuegen"))->click();
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Sie haben keine Berechtigung die Daten zu verändern.")});
    EXPECT_FALSE(liste().isEditing());
    EXPECT_EQ(liste().recordCount(), 3);
    // Emptied so that the next check sees only the message of Importieren() and not the one from
    // the insert button.
    dialogs.messages.clear();
    f->Importieren();
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Sie haben keine Berechtigung die Daten zu verändern.")});
    // By zone the last row is 12"A, so the pick below differs from the row the window opens on.
    liste().last();
    f->accept();
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(f->BrwFelder().BrwFeldByArt(brwZone).GetAsString(), QStringLiteral("12\"A"));
}

TEST_F(BodenrichtwertlisteTest, PickModeOffersNoChanges)
{
    auto f = fenster();
    // Set before show(), so the window already appears without its means of changing data.
    // Searching stays possible, since it only helps to find the row to pick.
    f->Setze_Auswahlmodus();
    f->show();
    EXPECT_FALSE(f->PageControl->isTabVisible(f->PageControl->indexOf(f->TS_Einzelansicht)));
    for (TQZBitBtn *b : {f->BitBtn_Importieren, f->BitBtn_Exportieren, f->BitBtn_Kopieren})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(f->BitBtn_Suchen->isEnabled());
    EXPECT_FALSE(f->DBNavigator_Liste->findChild<QToolButton *>(QStringLiteral("Einfuegen"))->isVisible());
    EXPECT_FALSE(f->DBNavigator_Liste->button(data::DBNavigator::Delete)->isVisible());
    // Moves to the row that has GK_R and SONSTIGE filled; it comes after show(), which chooses a
    // row itself.
    BRW_Positionieren(liste(), QStringLiteral("12"), k2008);
    f->accept();
    EXPECT_DOUBLE_EQ(f->BrwFelder().BrwFeldByArt(brwGK_R).GetAsFloat(), 3512.125);
    EXPECT_EQ(f->BrwFelder().BrwFeldByArt(brwSONSTIGE).GetAsString(), QStringLiteral("Ortsmitte"));
}

TEST_F(BodenrichtwertlisteTest, SingleViewEditsStayLocalUntilOk)
{
    auto f = fenster();
    f->show();
    // insert: the single view with a new row of the latest key date
    f->DBNavigator_Liste->findChild<QToolButton *>(QStringLiteral("Einfuegen"))->click();
    EXPECT_EQ(f->PageControl->currentWidget(), f->TS_Einzelansicht);
    EXPECT_TRUE(f->BitBtn_Speichern->isEnabled());
    dialogs.messages.clear();
    // The new row has no zone yet, so saving is refused. The record stays open for input, and the
    // lines below go on filling the same one.
    f->Speichern();
    EXPECT_EQ(dialogs.texts(),
              QStringList {QStringLiteral("Die Felder \"Zone\" und \"Stichtag\" dürfen nicht leer sein.")});
    liste().fieldByName(QStringLiteral("ZONE")).setAsString(QStringLiteral("N1"));
    // the key date as typed into its box
    dialogs.messages.clear();
    f->CB_Stichtag->setEditText(QStringLiteral("31.02.2009"));
    // Called directly in place of moving the focus out of the box. The impossible 31.02.2009 is
    // reported; the valid date then reaches the row as its day number.
    f->Stichtag_Verlassen();
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Sie haben kein gültiges Datum eingegeben.")});
    f->CB_Stichtag->setEditText(QStringLiteral("31.12.2009"));
    f->Stichtag_Verlassen();
    EXPECT_EQ(liste().fieldByName(QStringLiteral("STICHTAG")).asInteger(), k2009);
    // Saving posts the row to the list in memory only. The database still counts no N1 further
    // down, and would receive it only through accept().
    f->Speichern();
    EXPECT_FALSE(liste().isEditing());
    EXPECT_FALSE(f->BitBtn_Speichern->isEnabled());
    // cancel in the single view drops a changed value and goes back
    BRW_Positionieren(liste(), QStringLiteral("12"), k2008);
    f->PageControl->setCurrentWidget(f->TS_Einzelansicht);
    Edit_DataSet(liste());
    liste().fieldByName(QStringLiteral("WERT")).setAsFloat(999);
    f->DBNavigator_Einzel->button(data::DBNavigator::Cancel)->click();
    EXPECT_EQ(f->PageControl->currentWidget(), f->TS_Liste);
    EXPECT_DOUBLE_EQ(liste().fieldByName(QStringLiteral("WERT")).asFloat(), 180);
    EXPECT_EQ(zeilen(QStringLiteral("ZONE='N1'")), 0);
    f->reject(); // drops the new row
    EXPECT_EQ(zeilen(QStringLiteral("ZONE='N1'")), 0);
}

TEST_F(BodenrichtwertlisteTest, SearchReopensTheListRestrictedToTheCriteria)
{
    auto f = fenster();
    f->show();
    struct Fall {
        std::initializer_list<std::pair<const char *, const char *>> werte;
        QStringList zonen;
    };
    // The cases run one after the other in the same window, so they also show that each search
    // replaces the one before: the unknown name empties the list, and the empty criteria then
    // bring back all three rows. In the third case WERT 180 belongs to zone 12 alone.
    const Fall faelle[] = {
        {{{"STICHTAG", "31.12.2008"}}, {QStringLiteral("12"), QStringLiteral("12\"A")}},
        {{{"ZONE", "12\"A"}}, {QStringLiteral("12\"A")}},
        {{{"ZONE", "12"}, {"WERT", "180"}}, {QStringLiteral("12")}},
        {{{"MASS_TEXT", "gibt es nicht"}}, {}},
        {{}, {QStringLiteral("05"), QStringLiteral("12"), QStringLiteral("12\"A")}},
    };
    for (const Fall &c : faelle) {
        f->Suchdialog_Ausfuehren = [&](TForm_Suche_Bodenrichtwert &s) {
            const QStringList t = texte(c.werte);
            // Relies on the input fields standing in the same order as BRW_Kriterien(). Every
            // field is set, also with an empty text, so nothing from an earlier search can remain.
            for (size_t i = 0; i < s.Suchfelder().size(); ++i)
                s.Suchfelder()[i]->setText(t.at(static_cast<int>(i)));
            return true;
        };
        f->Suchen();
        EXPECT_EQ(zonen(), c.zonen);
    }
    // a text the criteria language refuses leaves the list as it was
    f->Suchdialog_Ausfuehren = [](TForm_Suche_Bodenrichtwert &s) {
        s.Suchfeld(QStringLiteral("STICHTAG"))->setText(QStringLiteral("kein Datum"));
        return true;
    };
    // The conversion fails before the list is reopened, so the three rows of the last successful
    // search are still there.
    EXPECT_THROW(f->Suchen(), EConvertError);
    EXPECT_EQ(liste().recordCount(), 3);
    f->reject();
    // the next opening shows every row again
    auto g = fenster();
    g->show();
    EXPECT_EQ(liste().recordCount(), 3);
    g->reject();
}

} // namespace

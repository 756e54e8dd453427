// The building dialogs opened from their windows and closed with Cancel:
// every figure stands as it stood before the dialog opened, also where the
// dialog had posted rows meanwhile (a unit, a series, a row of an itemised
// list); OK keeps them.

#include "buildings/gebaeudefelder.h"
#include "buildings/gebaeudeseite.h"
#include "buildings/ui/gebaeude_ui.h"
#include "buildings/ui/tform_bauteileinrichtung.h"
#include "buildings/ui/tform_bruttorauminhalt.h"
#include "buildings/ui/tform_gebaeudewert.h"
#include "buildings/ui/tform_herstellungswert2000.h"
#include "buildings/ui/tform_objektart_gebaeude.h"
#include "buildings/ui/tform_pauschprozeinzel.h"
#include "core/dienste.h"
#include "tests/buildings/gebaeudetest.h"
#include "tests/support/recordingdialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

using namespace qz;
using namespace qz::test;

namespace {

// Puts one valued building in place, opens a window on it and compares its figures before and
// after a dialog is opened and closed. A dialog's exec() blocks until it closes, so what happens
// inside it has to be arranged before the button is clicked: imDialog queues it on the event loop
// that the dialog itself runs. The parameterised test takes window, button, change and figures
// from kAbbruchfaelle; two plain tests cover OK and a cancel one window further up. The window
// hooks in buildings::Fenster() are shared by all tests, so the fixture saves and restores them
// around each one.
class DialogAbbruchTest : public GebaeudeTest
{
protected:
    void SetUp() override
    {
        GebaeudeTest::SetUp();
        // Fenster() hands out shared state, and this keeps a copy of it before the line below
        // replaces a hook.
        m_fenster = buildings::Fenster();
        // Runs the real dialog modally and passes on its result. The lambda holds this fixture's
        // pointer, so it must not stay installed after the test.
        buildings::Fenster().Herstellungswert2000 = [this](QWidget *owner) {
            TForm_Herstellungswert2000 d(dm->Dienste(), owner);
            return d.exec();
        };
    }
    void TearDown() override
    {
        // Restored before the base class tears down, because hooks set during a test refer to this
        // fixture or its services.
        buildings::Fenster() = m_fenster;
        GebaeudeTest::TearDown();
    }

    // A built-up plot with one building valued in the cost approach: NHK
    // 2010 on 150 m² at 1000 €/m², a remaining life of 60 of 80 years.
    void bewertung()
    {
        oeffnen();
        setze(*dm->IBQuery_Vertragsdaten,
              {{"VIEW_TEILMARKT", 2}, {"VIEW_OBJEKTART", 6}, {"ART", 2}, {"VERTRAGSDATUM", QDate(2012, 5, 20)}});
        // The figures fit together: GND 80 less GEB_ALTER 20 gives RND 60. FLAECHE times NHK_BASIS
        // is what the OK test builds on, where an area of 200 gives 200 × 1000 = 200000.
        neuesGebaeude({{"BEZEICHNUNG", QStringLiteral("Wohnhaus")},
                       {"HAUPTGEBAEUDE", 1},
                       {"NHK_BASISTABELLE", 3},
                       {"NHK_BASISJAHR", 2010},
                       {"NHK_BERART", 2},
                       {"FLAECHE", 150},
                       {"NHK_BASIS", 1000},
                       {"NHK_BAUPREISINDEX", 100},
                       {"NHK_BAUPREISINDEXB", 100},
                       {"NHK_ZUAB_ART", 2},
                       {"BBW_ART", 0},
                       {"BKFR", 1},
                       {"GND", 80},
                       {"GEB_ALTER", 20},
                       {"RND", 60},
                       {"AWM_ART", 1},
                       {"BERECHNUNGSART", 2}});
        buildings::Zeilen_Anlegen(false, gebaeude->IBQuery_Sachwert(), g());
        setze(gebaeude->IBQuery_Sachwert(), {{"AAN_ART", 2}});
        // Opened here because zeile() appends to the list it is given without opening it.
        gebaeude->IBQuery_Aussenanlagen().open();
    }

    // The first modal dialog of the given class, once the event loop runs.
    template <class Dialog>
    static void imDialog(std::function<void(Dialog &)> Handlung)
    {
        // A zero timer fires only once an event loop runs. The caller queues this first and then
        // clicks; the click blocks in exec(), and the dialog's own loop fires the timer. Queued
        // after the click, it would never run, as the click would not return.
        QTimer::singleShot(0, [Handlung] {
            // The cast gives null both when no modal dialog is open and when it is of another
            // class. ASSERT_NE then leaves this lambda only, not the test.
            auto *d = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            Handlung(*d);
            // Still visible means that Handlung did not close the dialog. reject() then ends
            // exec(), so the run reports a failure instead of hanging. The pointer is still good
            // after a close, since exec() cannot return before this callback has.
            if (d->isVisible()) {
                ADD_FAILURE() << "Der Dialog blieb offen";
                d->reject();
            }
        });
    }

    // A row of an itemised list, posted as the navigator posts it.
    static void zeile(data::DataSet &Liste, const char *Bezeichnungsfeld, double Wert)
    {
        // The description column differs from list to list, so the caller names it; the amount is
        // in WERT in each of them.
        Liste.append();
        F(Liste, Bezeichnungsfeld).setAsString(QStringLiteral("Zusatz"));
        F(Liste, "WERT").setAsFloat(Wert);
        Liste.post();
    }

    // What the windows show is what their rows hold.
    void festhalten()
    {
        // Posts what opening the window has changed in these rows and puts them back into edit
        // mode. Without it such a change would sit only in the row when the first snapshot reads
        // the table, and a later post would look like a difference. Rows not being edited are left
        // alone.
        for (data::DataSet *ds :
             {static_cast<data::DataSet *>(&g()), static_cast<data::DataSet *>(&gebaeude->IBQuery_Sachwert()),
              static_cast<data::DataSet *>(&dm->Dienste().Vertrag.Land())})
            if (ds->isEditing()) {
                Post_DataSet(*ds);
                Edit_DataSet(*ds);
            }
    }

    QVariant gebaeudewert(const char *Spalte)
    {
        // A column name cannot be bound as a parameter, so it is set into the text, while the ID
        // is bound. This reads the table, not the row being edited, and so shows what was posted.
        return wert(QStringLiteral("SELECT %1 FROM GEBAEUDE WHERE ID = :ID").arg(QLatin1String(Spalte)),
                    F(g(), "ID").value());
    }

    buildings::Gebaeudefenster m_fenster;
    RecordingDialogs dialoge;
};

// One dialog of a building window: the button that opens it, what the clerk
// changes there, and the figures that must stand as before a cancel.
struct Abbruchfall {
    // Also becomes part of the test's name, after blanks, hyphens and slashes are removed.
    const char *Name;
    enum Fensterart { Gebaeudewert, Normgebaeude, Gebaeudeseite } Fenster;
    // Looked up with findChild, so it must be the button's object name.
    const char *Knopf;
    std::function<void(DialogAbbruchTest &)> Oeffnen_Und_Aendern; // clicks Knopf's dialog into changes
    // stand() reads each of these twice, from the row and from the table.
    std::vector<const char *> Gebaeudefelder; // fields of the building row
    // Each query yields one value and takes the building's ID as :ID.
    std::vector<QString> Abfragen; // further figures read in the edit transaction
};

// GoogleTest finds this by the argument's type and prints the case's name instead of its raw
// bytes.
void PrintTo(const Abbruchfall &f, std::ostream *os)
{
    *os << f.Name;
}

// The table's lambdas are not members of the fixture and cannot reach its protected names, hence
// the using declarations below.
class DialogAbbruchFall : public DialogAbbruchTest, public ::testing::WithParamInterface<Abbruchfall>
{
public:
    // public for the table's actions
    using DialogAbbruchTest::g;
    using DialogAbbruchTest::gebaeude;
    using DialogAbbruchTest::imDialog;
    using DialogAbbruchTest::zeile;
    qz::Dienste &dienste() { return dm->Dienste(); }

protected:
    // Builds the list in a fixed order, so that two snapshots compare position by position. The
    // Normgebaeude case has three fields and no query: 3 × 2 + 0 + 2 = 8 values.
    QVariantList stand(const Abbruchfall &f)
    {
        QVariantList werte;
        for (const char *feld : f.Gebaeudefelder)
            werte << F(g(), feld).value() << gebaeudewert(feld);
        for (const QString &sql : f.Abfragen)
            werte << wert(sql, F(g(), "ID").value());
        // This and BODENWERT are read in every case. The last two cases list no fields and no
        // queries and rest on these two alone.
        werte << F(gebaeude->IBQuery_Sachwert(), "AAN_WERT").value();
        werte << F(dm->Dienste().Vertrag.Land(), "BODENWERT").value();
        return werte;
    }
};

// Opens the dialog D when its button is clicked, makes the change and
// closes it without OK: with its Cancel button, or with Esc where the page
// has none (the itemised lists).
enum class Schliessen { Abbrechen, Esc };
template <class D>
std::function<void(DialogAbbruchTest &)> aendern(std::function<void(D &)> Aenderung, Schliessen Wie)
{
    // Calling the result touches no dialog, it only queues the change. Both captures are by value
    // because the inner lambda runs after this one has returned.
    return [Aenderung, Wie](DialogAbbruchTest &) {
        DialogAbbruchFall::imDialog<D>([Aenderung, Wie](D &d) {
            Aenderung(d);
            // An ordinary if compiles both branches, so D needs a Button_Cancel member even where
            // Esc is asked for.
            if (Wie == Schliessen::Esc)
                d.reject();
            else
                d.Button_Cancel->click();
        });
    };
}

// A case proves something only if its change really moves the figures it lists; one that the
// change never touches would pass anyway.
const Abbruchfall kAbbruchfaelle[] = {
    {"Normgebaeude",
     Abbruchfall::Gebaeudewert,
     "Button_Normgebaeude",
     aendern<TForm_Herstellungswert2000>(
         [](TForm_Herstellungswert2000 &d) {
             data::DataSet &g = DM_Gebaeude->Gebaeude();
             // From 150 to 200. The calculation and the post that follow carry it into
             // HERSTELLUNGSWERT and the table, so dropping unposted edits would not be enough to
             // take it back.
             qz::buildings::F(g, "FLAECHE").setAsFloat(200);
             d.Calc_Herstk();
             // another unit chosen and back: the row is posted
             d.Bezugseinheit_Verlassen(false);
         },
         Schliessen::Abbrechen),
     {"FLAECHE", "HERSTELLUNGSWERT", "GEBAEUDEWERT"},
     {}},
    {"besondere Bauteile",
     Abbruchfall::Gebaeudewert,
     "Button_BBW",
     aendern<TForm_BauteilEinrichtung>(
         [](TForm_BauteilEinrichtung &) {
             // The new row is already posted when Esc comes. The count below notices a row left
             // behind even if the sums were put back.
             DialogAbbruchFall::zeile(DM_Gebaeude->IBQuery_BauteilEinrichtung(), "BEZEICHNUNG", 1200);
         },
         Schliessen::Esc),
     {"BBW_WERT", "GEBAEUDEWERT"},
     {QStringLiteral("SELECT COUNT(*) FROM BAUTEILEINRICHTUNG WHERE ID_GEBAEUDE = :ID")}},
    {"Alterswertminderung",
     Abbruchfall::Gebaeudewert,
     "Button_AWM",
     aendern<TForm_Alterswertminderung>(
         [](TForm_Alterswertminderung &d) {
             // From 60 to 10. The handler is called directly, because setting the field from code
             // moves no focus.
             qz::buildings::F(DM_Gebaeude->Gebaeude(), "RND").setAsFloat(10);
             d.RND_Verlassen();
         },
         Schliessen::Abbrechen),
     {"RND", "AWM_PROZ", "GEBAEUDEWERT"},
     {}},
    {"Baunebenkosten",
     Abbruchfall::Gebaeudewert,
     "Button_BNK",
     aendern<TForm_Baunebenkosten>(
         [](TForm_Baunebenkosten &d) {
             // bewertung() does not set this field, so the cancel has to bring back whatever it
             // held, be it null or a default.
             qz::buildings::F(DM_Gebaeude->Gebaeude(), "BNK_PROZ").setAsFloat(10);
             d.Berechne();
         },
         Schliessen::Abbrechen),
     {"BNK_PROZ", "BNK_WERT"},
     {}},
    {"BPI",
     Abbruchfall::Normgebaeude,
     "ButtonBPI",
     aendern<TForm_BPI_Kopie>([](TForm_BPI_Kopie &d) { d.dbcb_gebart->setCurrentIndex(d.dbcb_gebart->count() - 1); },
                              Schliessen::Abbrechen),
     {"BPI_TABELLE", "BPI_BASISJAHR", "NHK_BAUPREISINDEX"},
     {}},
    {"Zu-/Abschlaege",
     Abbruchfall::Normgebaeude,
     "Button6",
     aendern<TForm_NHK_ZuAbschlaege>(
         [](TForm_NHK_ZuAbschlaege &) {
             // A negative amount, a deduction. The sum is taken right after the post, so both the
             // list and the building row have changed before Esc.
             DialogAbbruchFall::zeile(DM_Gebaeude->IBQuery_NHK_ZUABSCHLAG(), "BEZ", -5000);
             DM_Gebaeude->Summiere_NHK_Zuabschlaege();
         },
         Schliessen::Esc),
     {"NHK_ZUABSCHL", "HERSTELLUNGSWERT"},
     {QStringLiteral("SELECT COUNT(*) FROM NHK_ZUABSCHLAG WHERE ID_GEBAEUDE = :ID")}},
    {"Aussenanlagen",
     Abbruchfall::Gebaeudeseite,
     "ButtonAussenanl",
     aendern<TForm_Aussenanlagen>(
         [](TForm_Aussenanlagen &) {
             DialogAbbruchFall::zeile(DM_Gebaeude->IBQuery_Aussenanlagen(), "BEZEICHUNG", 700);
         },
         Schliessen::Esc),
     {},
     {}},
    {"Bodenwert",
     Abbruchfall::Gebaeudeseite,
     "ButtonBodenwertSW",
     [](DialogAbbruchTest &t) {
         // the land-value window of its own subsystem: it posts the land
         // row as it computes and is left with Cancel
         qz::Dienste &dienste = static_cast<DialogAbbruchFall &>(t).dienste();
         // No dialog runs here: the hook itself plays the window, so nothing is queued. The
         // downcast above holds because the table's actions are called only from the TEST_P, with
         // a DialogAbbruchFall.
         qz::buildings::Fenster().Bodenwert = [&dienste](QWidget *) {
             data::Query &land = dienste.Vertrag.Land();
             Edit_DataSet(land);
             qz::buildings::F(land, "BODENWERT").setAsFloat(99999);
             Post_DataSet(land);
             return 2;
         };
     },
     {},
     {}},
};

} // namespace

TEST_P(DialogAbbruchFall, CancelLeavesEveryFigureAsBefore)
{
    const Abbruchfall &f = GetParam();
    bewertung();
    // One of the three is filled, depending on the case. They are declared outside the switch so
    // that the window lives until the test ends; fenster only points to it.
    std::unique_ptr<TForm_Gebaeudewert> gebaeudewert;
    std::unique_ptr<TForm_Herstellungswert2000> normgebaeude;
    std::unique_ptr<TForm_Objektart_Gebaeude> seite;
    QWidget *fenster = nullptr;
    switch (f.Fenster) {
    case Abbruchfall::Gebaeudewert:
        gebaeudewert = std::make_unique<TForm_Gebaeudewert>(dm->Dienste(), 0, 2);
        fenster = gebaeudewert.get();
        break;
    case Abbruchfall::Normgebaeude:
        normgebaeude = std::make_unique<TForm_Herstellungswert2000>(dm->Dienste());
        fenster = normgebaeude.get();
        break;
    case Abbruchfall::Gebaeudeseite:
        seite = std::make_unique<TForm_Objektart_Gebaeude>(dm->Dienste());
        fenster = seite.get();
        break;
    }
    fenster->show();
    // Comes after show() and before the first snapshot, so that changes made by opening the window
    // belong to the state before.
    festhalten();
    const QVariantList vorher = stand(f);
    f.Oeffnen_Und_Aendern(*this);
    auto *knopf = fenster->findChild<QPushButton *>(QString::fromLatin1(f.Knopf));
    ASSERT_NE(knopf, nullptr) << f.Knopf;
    // Returns only after the dialog has closed, so the next line already sees the outcome.
    knopf->click();
    EXPECT_EQ(stand(f), vorher) << f.Name;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    fenster->close();
}

INSTANTIATE_TEST_SUITE_P(Gebaeudedialoge, DialogAbbruchFall, ::testing::ValuesIn(kAbbruchfaelle),
                         [](const ::testing::TestParamInfo<Abbruchfall> &i) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique: "Zu-/Abschlaege" becomes "ZuAbschlaege". A name with
                             // another special character needs a further remove().
                             QString n = QString::fromLatin1(i.param.Name);
                             n.remove(QLatin1Char(' ')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
                             return n.toStdString();
                         });

TEST_F(DialogAbbruchTest, OkKeepsWhatTheStandardBuildingDialogPosted)
{
    bewertung();
    TForm_Gebaeudewert w(dm->Dienste(), 0, 2);
    w.show();
    imDialog<TForm_Herstellungswert2000>([](TForm_Herstellungswert2000 &d) {
        qz::buildings::F(DM_Gebaeude->Gebaeude(), "FLAECHE").setAsFloat(200);
        d.Calc_Herstk();
        d.Bezugseinheit_Verlassen(false);
        d.Button_OK->click();
    });
    w.Button_Normgebaeude->click();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Checked in the row after the inner OK, and below in the table once the outer window has been
    // closed with OK too.
    EXPECT_DOUBLE_EQ(F(g(), "HERSTELLUNGSWERT").asFloat(), 200000);
    w.Button_OK->click();
    EXPECT_DOUBLE_EQ(gebaeudewert("HERSTELLUNGSWERT").toDouble(), 200000);
    EXPECT_DOUBLE_EQ(gebaeudewert("FLAECHE").toDouble(), 200);
}

TEST_F(DialogAbbruchTest, CancelOfTheValueDialogTakesBackWhatItsDialogsKept)
{
    bewertung();
    const double vorher = F(g(), "FLAECHE").asFloat();
    {
        // The inner scope destroys the window before the final comparison, so that nothing it does
        // on closing is missed.
        TForm_Gebaeudewert w(dm->Dienste(), 0, 2);
        w.show();
        imDialog<TForm_Herstellungswert2000>([](TForm_Herstellungswert2000 &d) {
            qz::buildings::F(DM_Gebaeude->Gebaeude(), "FLAECHE").setAsFloat(200);
            d.Calc_Herstk();
            d.Button_OK->click();
        });
        w.Button_Normgebaeude->click();
        // Shows that the inner OK did take effect; otherwise the comparison with vorher, 150,
        // would pass without anything having been taken back.
        EXPECT_DOUBLE_EQ(F(g(), "FLAECHE").asFloat(), 200);
        // closed with Esc
        w.reject();
    }
    EXPECT_DOUBLE_EQ(F(g(), "FLAECHE").asFloat(), vorher);
    EXPECT_DOUBLE_EQ(gebaeudewert("FLAECHE").toDouble(), vorher);
}

// The lump-sum dialogs laid out: on every page the share ("0,00"), the
// captions, the inputs and the reference's name lie side by side, none on
// another, and each label shows its whole text.

#include "buildings/gebaeudeseite.h"
#include "buildings/ui/tform_herstellungswert2000.h"
#include "buildings/ui/tform_pauschprozeinzel.h"
#include "tests/buildings/gebaeudetest.h"
#include "tests/support/recordingdialogs.h"
#include "widgets/controls/ui/tqz_dbedit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

#include <functional>
#include <memory>

using namespace qz;
using namespace qz::test;

namespace {

// Checks that nothing overlaps or is cut off in the lump-sum dialogs, by measuring the laid-out
// widgets instead of comparing pictures. One parameterised test runs for each entry of the dialog
// table; an entry supplies the name, the field with the kind of surcharge and a function that
// builds the dialog. The test prepares a valuation, shows the dialog, turns to each page and
// compares the rectangles of its labels and inputs pairwise in the coordinates of the dialog. The
// dialog is built by a function because the table is created at program start, before widgets can
// exist.
struct Pauschaldialog {
    const char *Name;
    const char *Art_Feld;
    std::function<std::unique_ptr<TForm_Std_PauschProzEinzel>()> Machen;
};

// GoogleTest finds this by its name and uses it to print the parameter; without it, the output
// would show the raw bytes of the struct.
void PrintTo(const Pauschaldialog &d, std::ostream *os)
{
    *os << d.Name;
}

class PauschalLayoutTest : public GebaeudeTest, public ::testing::WithParamInterface<Pauschaldialog>
{
protected:
    // A building worth 100 000 € with NHK of 100 000 €, no surcharges and
    // no outdoor facilities: the share shows "0,00".
    void bewertung()
    {
        oeffnen();
        neuesGebaeude({{"NHK_WERT_O_ZUAB", 100000}, {"NHK_ZUABSCHL", 0}, {"NHK_ZUAB_ART", 0}});
        buildings::Zeilen_Anlegen(false, gebaeude->IBQuery_Sachwert(), g());
        setze(gebaeude->IBQuery_Sachwert(), {{"GEBAEUDEWERT", 100000}, {"AAN_WERT", 0}, {"AAN_ART", 0}});
        gebaeude->IBQuery_Aussenanlagen().open();
        gebaeude->Open_NHK_Zuabschlag();
    }

    // Where each visible label and input of the page lies, in the dialog.
    static std::vector<std::pair<QWidget *, QRect>> felder(QWidget *Dialog, QWidget *Seite)
    {
        std::vector<std::pair<QWidget *, QRect>> liste;
        for (QWidget *w : Seite->findChildren<QWidget *>()) {
            // isVisible() is true only if the parents are shown too, so the dialog must be open
            // and the page the current one, or the list stays empty.
            if (!w->isVisible())
                continue;
            auto *label = qobject_cast<QLabel *>(w);
            // Labels without text take up no readable space and may lie anywhere; containers are
            // skipped since they naturally lie under their contents.
            if (!(label && !label->text().isEmpty()) && !qobject_cast<QLineEdit *>(w))
                continue;
            // The position of a widget is relative to its parent, so rectangles from different
            // panels can be compared only after mapping them to the dialog.
            liste.emplace_back(w, QRect(w->mapTo(Dialog, QPoint(0, 0)), w->size()));
        }
        return liste;
    }

    static QString name(QWidget *w)
    {
        auto *label = qobject_cast<QLabel *>(w);
        return w->objectName() + (label ? QStringLiteral(" \"") + label->text() + QLatin1Char('"') : QString());
    }

    RecordingDialogs dialoge;
};

const Pauschaldialog kPauschaldialoge[] = {
    {"Aussenanlagen", "AAN_ART", [] { return std::make_unique<TForm_Aussenanlagen>(); }},
    {"NHK_ZuAbschlaege", "NHK_ZUAB_ART", [] { return std::make_unique<TForm_NHK_ZuAbschlaege>(); }},
};

} // namespace

TEST_P(PauschalLayoutTest, ShareCaptionsAndInputsLieSideBySide)
{
    bewertung();
    std::unique_ptr<TForm_Std_PauschProzEinzel> d = GetParam().Machen();
    d->Art_Feld = QString::fromLatin1(GetParam().Art_Feld);
    d->show();
    d->Calc_Proz();
    // The share must already show its text, because the widths measured below depend on it.
    ASSERT_EQ(d->Panel6->text(), QStringLiteral("0,00"));
    for (int seite = 0; seite < d->Seiten->count(); ++seite) {
        d->Seiten->setCurrentIndex(seite);
        // The layout of the page just turned to is worked out in the event loop; without this call
        // the old positions would be measured.
        QApplication::processEvents();
        const auto liste = felder(d.get(), d->Seiten->currentWidget());
        // With an empty list the loops below would check nothing and the test would pass.
        ASSERT_GE(liste.size(), 3U) << seite;
        for (size_t i = 0; i < liste.size(); ++i) {
            const auto &[w, r] = liste[i];
            // A label narrower than its size hint cuts off its text. Inputs are left out, since
            // they scroll their contents.
            if (auto *label = qobject_cast<QLabel *>(w))
                EXPECT_GE(r.width(), label->sizeHint().width())
                    << "abgeschnitten auf Seite " << seite << ": " << name(w).toStdString();
            // Starting at i + 1 compares each pair once and no widget with itself. Rectangles that
            // merely touch do not intersect.
            for (size_t j = i + 1; j < liste.size(); ++j)
                EXPECT_FALSE(r.intersects(liste[j].second)) << "Seite " << seite << ": " << name(w).toStdString()
                                                            << " liegt auf " << name(liste[j].first).toStdString();
        }
    }
    // the share stands before its caption, in the row of the reference
    d->Seiten->setCurrentIndex(0);
    QApplication::processEvents();
    const QRect anteil(d->Panel6->mapTo(d.get(), QPoint(0, 0)), d->Panel6->size());
    const QRect bezug(d->DBEdit_ProzVon1->mapTo(d.get(), QPoint(0, 0)), d->DBEdit_ProzVon1->size());
    EXPECT_LT(anteil.right(), bezug.left());
    // Two vertical ranges that overlap mean the same row, even if the heights or top edges differ
    // a little.
    EXPECT_TRUE(anteil.top() < bezug.bottom() && bezug.top() < anteil.bottom());
    d->done(2);
}

// The names become part of the test names, so an entry needs a unique one made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Gebaeudedialoge, PauschalLayoutTest, ::testing::ValuesIn(kPauschaldialoge),
                         [](const ::testing::TestParamInfo<Pauschaldialog> &i) { return std::string(i.param.Name); });

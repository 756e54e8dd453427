/*
 * Fills the main window's hook table with callbacks that open the statistics windows and dialogs
 * on demand. A callback asks for the central data module when it is called, so one registered
 * before the login starts to work as soon as the module exists. The two windows are found again
 * through their class's Instanz pointer and are built when it is null; the two dialogs live on the
 * stack for the length of exec. The module window gets its way to the profile dialog and to the
 * analyses window through the same table.
 */
#include "statistics/ui/statistik_anbindung.h"

#include "core/mainf_anbindung.h"
#include "core/tdm_datenbanken.h"
#include "statistics/ui/tform_statistikgmm.h"
#include "statistics/ui/tform_statistikmodul.h"
#include "statistics/ui/tform_statistikmodulformelassistent.h"
#include "statistics/ui/tform_statistikmodulformelauswahl.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace qz::statistics {

namespace {

// A window in the MDI area, as large as the area allows (on its own
// without one).
void zeigen(QWidget *fenster, const std::function<QMdiArea *()> &mdiBereich)
{
    // An empty function and a null area are treated alike: the window is then shown on its own.
    QMdiArea *bereich = mdiBereich ? mdiBereich() : nullptr;
    if (!bereich) {
        fenster->show();
        return;
    }
    QMdiSubWindow *sub = bereich->addSubWindow(fenster);
    sub->setGeometry(QRect(QPoint(0, 0), bereich->viewport()->size()));
    sub->show();
}

} // namespace

void Anbinden(qz::mainf::TMainF_Anbindung &anbindung, std::function<QMdiArea *()> mdiBereich,
              std::function<TDM_Datenbanken *()> zentrale,
              std::function<QString(const QStringList &bezeichnungen, const QStringList &kriterien)> kriterientext)
{
    // An empty zentrale gives null just as a missing login does, so the callbacks need a single
    // test.
    const auto dm = [zentrale] { return zentrale ? zentrale() : nullptr; };
    // The table is captured by reference and must outlive this callback and the window made in it;
    // the other captures are copies.
    anbindung.Statistikmodul = [&anbindung, mdiBereich, dm,
                                kriterientext](bool erzeugen) -> qz::mainf::Statistikfenster * {
        TDM_Datenbanken *zentral = dm();
        // With erzeugen false nothing is built and the caller merely learns whether a window
        // exists. Instanz is only read here; setting and clearing it is up to the window class.
        if (!TForm_Statistikmodul::Instanz && erzeugen && zentral) {
            auto *fenster = new TForm_Statistikmodul(nullptr, *zentral);
            fenster->Kriterientext = kriterientext;
            // The profile hook is looked up at each call, so it may be registered later; until
            // then the answer is false.
            fenster->Profildialog = [&anbindung](QWidget *besitzer, int art, int modus, int &profil) {
                return anbindung.ProfileAllgemein && anbindung.ProfileAllgemein(besitzer, art, modus, profil);
            };
            // StatistikGMM is assigned further down, yet this test runs when the window is
            // created, not while Anbinden does its registering.
            if (anbindung.StatistikGMM)
                fenster->Analysen = [&anbindung](bool erzeugen) { return anbindung.StatistikGMM(erzeugen); };
            zeigen(fenster, mdiBereich);
        }
        return TForm_Statistikmodul::Instanz.data();
    };
    // the analyses of a stored statistical evaluation
    anbindung.StatistikGMM = [mdiBereich, dm](bool erzeugen) -> qz::mainf::Statistikfenster * {
        TDM_Datenbanken *zentral = dm();
        if (!TForm_StatistikGMM::Instanz && erzeugen && zentral)
            zeigen(new TForm_StatistikGMM(nullptr, *zentral), mdiBereich);
        return TForm_StatistikGMM::Instanz.data();
    };
    // the formula assistant: true and the value when OK hands one back
    anbindung.Formelassistent = [dm](QWidget *besitzer, int formelart, double &wert) {
        TDM_Datenbanken *zentral = dm();
        if (!zentral)
            return false;
        TForm_StatistikmodulFormelassistent f(besitzer, *zentral);
        f.Formelart = formelart;
        // Cancelling and an OK without a result both give false and leave wert untouched.
        if (f.exec() != QDialog::Accepted || !f.Ergebnis)
            return false;
        wert = double(*f.Ergebnis);
        return true;
    };
    // the analyses the formula assistant offers (variant 0 regressions, 1 significance analyses)
    anbindung.Fenster[QStringLiteral("TForm_StatistikmodulFormelauswahl")] = [dm](QWidget *besitzer, int art) {
        TDM_Datenbanken *zentral = dm();
        // 0 equals QDialog::Rejected, so without a data module the caller sees the same as after a
        // cancel.
        if (!zentral)
            return 0;
        TForm_StatistikmodulFormelauswahl f(besitzer, *zentral);
        f.Setze_Art(art);
        return f.exec();
    };
}

} // namespace qz::statistics

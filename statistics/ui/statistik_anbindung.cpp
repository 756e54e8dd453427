#include "statistics/ui/statistik_anbindung.h"

#include "core/tdm_datenbanken.h"
#include "shell/mainf_anbindung.h"
#include "statistics/ui/tform_statistikmodul.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace qz::statistics {

void Anbinden(qz::mainf::TMainF_Anbindung &anbindung, std::function<QMdiArea *()> mdiBereich)
{
    anbindung.Statistikmodul = [&anbindung, mdiBereich](bool erzeugen) -> qz::mainf::Statistikfenster * {
        if (!TForm_Statistikmodul::Instanz && erzeugen && DM_Datenbanken) {
            auto *fenster = new TForm_Statistikmodul(nullptr, *DM_Datenbanken);
            fenster->Profildialog = [&anbindung](QWidget *besitzer, int art, int modus, int &profil) {
                return anbindung.ProfileAllgemein && anbindung.ProfileAllgemein(besitzer, art, modus, profil);
            };
            if (anbindung.StatistikGMM)
                fenster->Analysen = [&anbindung](bool erzeugen) { return anbindung.StatistikGMM(erzeugen); };
            QMdiArea *bereich = mdiBereich ? mdiBereich() : nullptr;
            if (bereich) {
                // as large as the MDI area allows
                QMdiSubWindow *sub = bereich->addSubWindow(fenster);
                sub->setGeometry(QRect(QPoint(0, 0), bereich->viewport()->size()));
                sub->show();
            } else
                fenster->show();
        }
        return TForm_Statistikmodul::Instanz.data();
    };
}

} // namespace qz::statistics

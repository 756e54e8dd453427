/*
 * Enters the contract data modules in the main window's link table, registers the result pages and
 * installs the function that finds or creates the entry window. Registration creates no window;
 * that happens on the first request with erzeugen set.
 */
#include "contract/anbindung.h"

#include "contract/tdm_besonderheiten.h"
#include "contract/tdm_nachschlagelisten_ubbl.h"
#include "contract/tdm_wohnungsteileigentum.h"
#include "contract/ui/tform_erfunb.h"
#include "contract/ui/tform_ergebnisuebersicht.h"
#include "core/tdm_datenbanken.h"
#include "landindex/tdm_bodenpreisindex.h"
#include "lookup/tdm_nachschlagelisten.h"
#include "shell/mainf_anbindung.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace qz::contract {

void Anbinden(qz::mainf::TMainF_Anbindung &anbindung, std::function<QMdiArea *()> mdiBereich)
{
    using qz::mainf::Datenmodul_Eintragen;
    Datenmodul_Eintragen<TDM_Nachschlagelisten_ubbl>(anbindung, QStringLiteral("TDM_Nachschlagelisten_ubbl"));
    Datenmodul_Eintragen<TDM_Besonderheiten>(anbindung, QStringLiteral("TDM_Besonderheiten"));
    Datenmodul_Eintragen<TDM_WohnungsTeileigentum>(anbindung, QStringLiteral("TDM_WohnungsTeileigentum"));
    Datenmodul_Eintragen<TDM_Bodenpreisindex>(anbindung, QStringLiteral("TDM_Bodenpreisindex"));
    Ergebnisseiten_Registrieren();

    // the entry window: at most one; created on request into the MDI area
    qz::mainf::TMainF_Anbindung *tabelle = &anbindung;
    // An existing window is returned whatever erzeugen says. Without one the result is null unless
    // creation is asked for and DM_Datenbanken is set.
    anbindung.Erfassung = [tabelle, mdiBereich](bool erzeugen) -> qz::mainf::Erfassungsfenster * {
        if (!Form_erfunb && erzeugen && DM_Datenbanken) {
            auto *fenster = new TForm_erfunb(DM_Datenbanken, DM_Nachschlagelisten);
            fenster->GAA_Kennung_Waehlen = [tabelle, fenster](int &kennung) {
                // Looked up at the time of the call, so the table's callback may be set after the
                // window was made. While it is unset, the answer is true and kennung stays
                // unchanged.
                if (!tabelle->GAA_Kennung_Waehlen)
                    return true;
                return tabelle->GAA_Kennung_Waehlen(fenster, QString(), kennung);
            };
            // The area is asked for only now, when the window is created. Without one the window
            // is shown on its own.
            if (QMdiArea *bereich = mdiBereich ? mdiBereich() : nullptr)
                bereich->addSubWindow(fenster)->show();
            else
                fenster->show();
        }
        return Form_erfunb.data();
    };
}

} // namespace qz::contract

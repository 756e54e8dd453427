/*
 * Fills two hooks of the main window: one shows the start dialog and returns its choice, the other
 * opens the wizard on a given profile.
 */
#include "landvalues/ui/brwableitung_anbindung.h"

#include "core/mainf_anbindung.h"
#include "core/tdm_datenbanken.h"
#include "core/tdm_defaultvalues.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "landvalues/ui/tform_brwableitung.h"
#include "landvalues/ui/tform_brwableitung_hauptformular.h"

namespace qz::brw {

void BRWAbleitung_Anbinden(qz::mainf::TMainF_Anbindung &Anbindung, std::function<TDM_Datenbanken *()> Zentrale)
{
    Anbindung.Fenster[QStringLiteral("TForm_BRWAbleitung")] = [](QWidget *besitzer, int) {
        TForm_BRWAbleitung dialog(besitzer);
        dialog.exec();
        return dialog.Auswahl;
    };
    // Zentrale is captured by value and asked on each call, so a login after the registration is
    // still noticed.
    Anbindung.Bodenrichtwertableitung = [Zentrale](QWidget *besitzer, int profil) {
        TDM_Datenbanken *zentral = Zentrale ? Zentrale() : nullptr;
        // Without a central module or with a profile of 0 or less, no window opens.
        if (!zentral || profil <= 0)
            return;
        TDM_Datenbanken &dm = *zentral;
        // the remembered choices of the steps' dialogs, read and written
        // while the wizard is open
        TDM_DefaultValues vorgaben(dm.SQLConnectionQuendra);
        vorgaben.Oeffnen();
        try {
            TDM_Bodenrichtwertableitung modul(dm);
            TForm_BRWAbleitung_Hauptformular fenster(modul, dm, vorgaben, besitzer);
            fenster.Oeffne_Ableitung(profil);
            fenster.exec();
        } catch (...) {
            // Closes the remembered choices on an exception too, then passes it on to the caller.
            vorgaben.Schliessen();
            throw;
        }
        vorgaben.Schliessen();
    };
}

} // namespace qz::brw

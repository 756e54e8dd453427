#include "gis/ui/anbindung.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "gis/ui/tformkoordinatenmain.h"
#include "shell/mainf_anbindung.h"

namespace qz::gis {

void Koordinaten_Anbinden(mainf::TMainF_Anbindung &anbindung, std::function<qz::Dienste *()> dienste)
{
    // the main window's action checks the right KOORDINATEN before
    anbindung.Fenster[QStringLiteral("TFormKoordinatenMain")] = [dienste](QWidget *besitzer, int) {
        qz::Dienste *d = dienste ? dienste() : nullptr;
        if (!d) {
            Funktion_Nicht_Verfuegbar();
            return 0;
        }
        TFormKoordinatenMain dialog(besitzer, *d);
        return dialog.exec();
    };
}

} // namespace qz::gis

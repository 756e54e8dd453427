#include "dataanalysis/ui/anbindung.h"

#include "contract/ui/tform_erfunb.h"
#include "dataanalysis/ui/tform_datenanalyse_einstellungen.h"
#include "dataanalysis/ui/tform_felderdaten.h"
#include "shell/mainf_anbindung.h"

namespace qz::dataanalysis {

void Anbinden(qz::mainf::TMainF_Anbindung &anbindung)
{
    anbindung.Fenster[QStringLiteral("TForm_Datenanalyse_Einstellungen")] = [](QWidget *besitzer, int) {
        TForm_Datenanalyse_Einstellungen d(besitzer);
        return d.exec();
    };
    qz::contract::Dialog_Registrieren(QStringLiteral("TForm_Felderdaten"), &TForm_Felderdaten::Zeigen);
}

} // namespace qz::dataanalysis

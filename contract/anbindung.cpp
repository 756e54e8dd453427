#include "contract/anbindung.h"

#include "contract/tdm_besonderheiten.h"
#include "contract/tdm_nachschlagelisten_ubbl.h"
#include "contract/tdm_wohnungsteileigentum.h"
#include "shell/mainf_anbindung.h"

namespace qz::contract {

void Anbinden(qz::mainf::TMainF_Anbindung &anbindung)
{
    using qz::mainf::Datenmodul_Eintragen;
    Datenmodul_Eintragen<TDM_Nachschlagelisten_ubbl>(anbindung, QStringLiteral("TDM_Nachschlagelisten_ubbl"));
    Datenmodul_Eintragen<TDM_Besonderheiten>(anbindung, QStringLiteral("TDM_Besonderheiten"));
    Datenmodul_Eintragen<TDM_WohnungsTeileigentum>(anbindung, QStringLiteral("TDM_WohnungsTeileigentum"));
}

} // namespace qz::contract

#include "nhk/anbindung.h"

#include "core/mainf_anbindung.h"
#include "nhk/tdm_nachschlagelisten_nhk_2000.h"
#include "nhk/tdm_nhk2000.h"
#include "nhk/tdm_nhk_text.h"

namespace qz::nhk {

void Anbinden(qz::mainf::TMainF_Anbindung &anbindung)
{
    using qz::mainf::Datenmodul_Eintragen;
    Datenmodul_Eintragen<TDM_Nachschlagelisten_NHK_2000>(anbindung, QStringLiteral("TDM_Nachschlagelisten_NHK_2000"));
    Datenmodul_Eintragen<TDM_NHK2000>(anbindung, QStringLiteral("TDM_NHK2000"));
    Datenmodul_Eintragen<TDM_NHK2000_Text>(anbindung, QStringLiteral("TDM_NHK2000_Text"));
    Datenmodul_Eintragen<TDM_NHK2010_Text>(anbindung, QStringLiteral("TDM_NHK2010_Text"));
}

} // namespace qz::nhk

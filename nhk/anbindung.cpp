#include "nhk/anbindung.h"

#include "core/dienste.h"
#include "core/mainf_anbindung.h"
#include "nhk/einzelinstanz.h"
#include "nhk/tdm_nachschlagelisten_nhk_2000.h"
#include "nhk/tdm_nhk2000.h"
#include "nhk/tdm_nhk_text.h"

namespace qz::nhk {

namespace {

// A data module the link table makes from the services of the run. Where the
// link table names no services of its own, the NHK 2010 modules made on
// first use take the services these modules were made with.
template <class Modul>
void Eintragen(qz::mainf::TMainF_Anbindung &anbindung, const QString &name)
{
    qz::mainf::Datenmodul_Aus_Diensten(anbindung, name,
                                       [tabelle = static_cast<bool>(anbindung.Dienste)](qz::Dienste &dienste) {
                                           if (!tabelle)
                                               Dienstquelle() = [&dienste] { return &dienste; };
                                           return std::make_unique<Modul>(dienste);
                                       });
}

} // namespace

void Anbinden(qz::mainf::TMainF_Anbindung &anbindung)
{
    // the NHK 2010 modules are made on first use from the run's services
    if (anbindung.Dienste)
        Dienstquelle() = anbindung.Dienste;
    Eintragen<TDM_Nachschlagelisten_NHK_2000>(anbindung, QStringLiteral("TDM_Nachschlagelisten_NHK_2000"));
    Eintragen<TDM_NHK2000>(anbindung, QStringLiteral("TDM_NHK2000"));
    Eintragen<TDM_NHK2000_Text>(anbindung, QStringLiteral("TDM_NHK2000_Text"));
    Eintragen<TDM_NHK2010_Text>(anbindung, QStringLiteral("TDM_NHK2010_Text"));
}

} // namespace qz::nhk

#include "lookup/anbindung.h"

#include "core/tdm_datenbanken.h"
#include "lookup/tdm_aufraeumen.h"
#include "lookup/tdm_nachschlag_allgemein.h"
#include "lookup/tdm_nachschlagelisten.h"
#include "lookup/tdm_text.h"
#include "lookup/tdmdbxnachschlagerweiterbareauswahlfelder.h"
#include "shell/mainf_anbindung.h"

namespace qz::lookup {

void Anbinden(qz::mainf::TMainF_Anbindung &anbindung)
{
    // the selection lists serve the central data module's fields for as
    // long as they exist
    const QString auswahlfelder = QStringLiteral("TdmDBXNachschlagErweiterbareAuswahlfelder");
    anbindung.Datenmodule[auswahlfelder] = [](TDM_Datenbanken *dm) -> std::unique_ptr<QObject> {
        auto l = std::make_unique<TdmDBXNachschlagErweiterbareAuswahlfelder>(dm->IBDatabase_Quendra);
        dm->Set_Auswahllisten(l.get());
        return l;
    };
    anbindung.Datenmodule_Abmelden[auswahlfelder] = [](TDM_Datenbanken &dm) { dm.Set_Auswahllisten(nullptr); };
    qz::mainf::Datenmodul_Eintragen<TDM_Nachschlag_Allgemein>(anbindung, QStringLiteral("TDM_Nachschlag_Allgemein"));
    qz::mainf::Datenmodul_Eintragen<TDM_Nachschlagelisten>(anbindung, QStringLiteral("TDM_Nachschlagelisten"));
    qz::mainf::Datenmodul_Eintragen<TDM_Aufraeumen>(anbindung, QStringLiteral("TDM_Aufraeumen"));
    qz::mainf::Datenmodul_Eintragen<TDM_Text>(anbindung, QStringLiteral("TDM_Text"));
}

} // namespace qz::lookup

/*
 * Fills the main window's link table with factories for the lookup data modules and with hooks
 * that act on them later. No module is created here; each comes into being when its factory is
 * called, and the caller then owns it. Hooks that need a module reach it through a slot shared
 * with its factory.
 */
#include "lookup/anbindung.h"

#include "core/mainf_anbindung.h"
#include "core/tdm_datenbanken.h"
#include "lookup/individualtabellen.h"
#include "lookup/tdm_aufraeumen.h"
#include "lookup/tdm_nachschlag_allgemein.h"
#include "lookup/tdm_nachschlagelisten.h"
#include "lookup/tdm_text.h"
#include "lookup/tdmdbxnachschlagerweiterbareauswahlfelder.h"

#include <QPointer>

#include <memory>

namespace qz::lookup {

void Anbinden(qz::mainf::TMainF_Anbindung &anbindung)
{
    // the selection lists serve the central data module's fields for as
    // long as they exist
    const QString auswahlfelder = QStringLiteral("TdmDBXNachschlagErweiterbareAuswahlfelder");
    anbindung.Datenmodule[auswahlfelder] = [](TDM_Datenbanken *dm) -> std::unique_ptr<QObject> {
        auto l = std::make_unique<TdmDBXNachschlagErweiterbareAuswahlfelder>(dm->IBDatabase_Quendra);
        // The data module gets a plain pointer while ownership goes to the caller, so the entry in
        // Datenmodule_Abmelden has to clear it before the lists are destroyed.
        dm->Set_Auswahllisten(l.get());
        return l;
    };
    anbindung.Datenmodule_Abmelden[auswahlfelder] = [](TDM_Datenbanken &dm) { dm.Set_Auswahllisten(nullptr); };
    // the general lookup database: closed and connected again by runs that
    // reconnect both databases
    auto nachschlag = std::make_shared<QPointer<TDM_Nachschlag_Allgemein>>();
    anbindung.Datenmodule[QStringLiteral("TDM_Nachschlag_Allgemein")] =
        [nachschlag](TDM_Datenbanken *dm) -> std::unique_ptr<QObject> {
        auto modul = std::make_unique<TDM_Nachschlag_Allgemein>(dm);
        *nachschlag = modul.get();
        return modul;
    };
    anbindung.Nachschlag_Schliessen = [nachschlag] {
        if (*nachschlag)
            (*nachschlag)->Close_Nachschlag();
    };
    // Gives false when the module does not exist as well as when opening fails.
    anbindung.Nachschlag_Wieder_Oeffnen = [nachschlag] { return *nachschlag && (*nachschlag)->Open_Nachschlag(); };
    qz::mainf::Datenmodul_Eintragen<TDM_Nachschlagelisten>(anbindung, QStringLiteral("TDM_Nachschlagelisten"));
    qz::mainf::Datenmodul_Eintragen<TDM_Aufraeumen>(anbindung, QStringLiteral("TDM_Aufraeumen"));
    auto text = std::make_shared<QPointer<TDM_Text>>();
    anbindung.Datenmodule[QStringLiteral("TDM_Text")] = [text](TDM_Datenbanken *dm) -> std::unique_ptr<QObject> {
        auto modul = std::make_unique<TDM_Text>(dm);
        *text = modul.get();
        return modul;
    };
    anbindung.Individualtabellen = &Lese_Individualtabellen;
    // Has no effect while no TDM_Text exists; the values are not kept for a module created later.
    anbindung.THP_Archiv_Setzen = [text](const QString &datei, const QString &server) {
        if (*text) {
            (*text)->THP_DB = datei;
            (*text)->THP_Servername = server;
        }
    };
}

} // namespace qz::lookup

/*
 * Connects the Oracle bridge to the main program: Anbinden installs the callback that starts a
 * synchronisation run, and Bruecke_Zeigen opens the bridge window. The services are fetched
 * through a function at each call, so the callback can be installed before they exist.
 */
#include "orabruecke/ui/anbindung.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/mainf_anbindung.h"
#include "core/qzdbbenutzer.h"
#include "orabruecke/oracleabgleich.h"
#include "orabruecke/torathread.h"
#include "orabruecke/ui/tform_ora_bridge.h"

#include <QCoreApplication>

namespace qz::orabruecke {

void Anbinden(mainf::TMainF_Anbindung &anbindung, std::function<qz::Dienste *()> dienste,
              std::function<bool()> koordinatenGeaendert)
{
    // a run still going when the program ends is waited for
    if (QCoreApplication *app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, [] { TOraThread::Warte_Auf_Laeufe(); });
    anbindung.Starte_Oracle_Abgleich = [dienste, koordinatenGeaendert](bool nurBeiAenderung) {
        // Without services nothing is started. koordinatenGeaendert is asked only when
        // nurBeiAenderung is set, and if that function is empty such a call does nothing.
        qz::Dienste *d = dienste ? dienste() : nullptr;
        // only once a parcel coordinate was edited in this program run
        if (!d || (nurBeiAenderung && !(koordinatenGeaendert && koordinatenGeaendert())))
            return;
        Starte_Oracle_Abgleich(d->Datenbank, Datenbankbenutzer::kQZDBUser,
                               [](const QString &text) { ShowMessage(text); });
    };
}

void Bruecke_Zeigen(QWidget *besitzer, qz::Dienste *dienste)
{
    if (!dienste) {
        Funktion_Nicht_Verfuegbar();
        return;
    }
    TForm_Ora_Bridge fenster(dienste->Datenbank, Datenbankbenutzer::kQZDBUser, besitzer);
    fenster.Lege_Verbindungstabelle_an();
    TForm_Ora_Bridge::Zeigen()(fenster);
}

} // namespace qz::orabruecke

#include "orabruecke/ui/anbindung.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/mainf_anbindung.h"
#include "core/tdm_datenbanken.h"
#include "orabruecke/oracleabgleich.h"
#include "orabruecke/torathread.h"
#include "orabruecke/ui/tform_ora_bridge.h"

#include <QCoreApplication>

namespace qz::orabruecke {

void Anbinden(mainf::TMainF_Anbindung &anbindung, std::function<TDM_Datenbanken *()> datenbanken)
{
    // a run still going when the program ends is waited for
    if (QCoreApplication *app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, [] { TOraThread::Warte_Auf_Laeufe(); });
    anbindung.Starte_Oracle_Abgleich = [datenbanken](bool nurBeiAenderung) {
        TDM_Datenbanken *dm = datenbanken ? datenbanken() : nullptr;
        // only once a parcel coordinate was edited in this program run
        if (!dm || (nurBeiAenderung && !dm->Koordinaten_Geaendert))
            return;
        Starte_Oracle_Abgleich(dm->Dienste().Datenbank, TDM_Datenbanken::Programm_Benutzer(),
                               [](const QString &text) { ShowMessage(text); });
    };
}

void Bruecke_Zeigen(QWidget *besitzer, TDM_Datenbanken *dm)
{
    if (!dm) {
        Funktion_Nicht_Verfuegbar();
        return;
    }
    TForm_Ora_Bridge fenster(dm->Dienste().Datenbank, TDM_Datenbanken::Programm_Benutzer(), besitzer);
    fenster.Lege_Verbindungstabelle_an();
    TForm_Ora_Bridge::Zeigen()(fenster);
}

} // namespace qz::orabruecke

#include "gis/ui/anbindung.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "gis/gis_eingang.h"
#include "gis/postgis/tdm_scgis.h"
#include "gis/postgis/tscgiseinstellungen.h"
#include "gis/ui/tpostgissync.h"
#include "lookup/tdm_aufraeumen.h"
#include "shell/mainf_anbindung.h"

#include <QPointer>

#include <exception>
#include <memory>

namespace qz::gis {

namespace {

// The services of the run, known once the central data module exists.
struct Zustand {
    QPointer<TDM_Datenbanken> dm;
    Programmumgebung umgebung;
};

std::unique_ptr<TSCGISEinstellungen> einstellungen(qz::Dienste &d)
{
    try {
        return std::make_unique<TSCGISEinstellungen>(&d.Datenbank.Hauptdatenbank());
    } catch (const std::exception &e) {
        qz::MessageDlg(qz::Meldung_Von(e), qz::MessageType::Error, qz::DialogButton::Ok);
        return nullptr;
    }
}

// One run of the mirror for a contract, in its protocol window.
void PostGIS_Lauf(const Zustand &z, int vertragId, bool loeschen)
{
    if (!z.dm)
        return;
    qz::Dienste &d = z.dm->Dienste();
    std::unique_ptr<TSCGISEinstellungen> e = einstellungen(d);
    if (!e)
        return;
    TPostGISSync fenster(z.umgebung.Besitzer ? z.umgebung.Besitzer() : nullptr, d.Datenbank, d.Anmeldung, vertragId,
                         *e);
    if (loeschen)
        fenster.Loesche_Vertrag();
    else
        fenster.Synchronisiere_Vertrag();
}

} // namespace

void Anbinden(qz::mainf::TMainF_Anbindung &anbindung, Programmumgebung umgebung)
{
    auto zustand = std::make_shared<Zustand>();
    zustand->umgebung = std::move(umgebung);

    // the clean-up runs the mirror after a save and after a deletion
    const QString aufraeumen = QStringLiteral("TDM_Aufraeumen");
    auto bisher = anbindung.Datenmodule[aufraeumen];
    anbindung.Datenmodule[aufraeumen] = [bisher, zustand](TDM_Datenbanken *dm) -> std::unique_ptr<QObject> {
        zustand->dm = dm;
        std::unique_ptr<QObject> modul = bisher ? bisher(dm) : std::make_unique<TDM_Aufraeumen>(dm);
        if (auto *a = qobject_cast<TDM_Aufraeumen *>(modul.get())) {
            a->SCGIS_Aktiv = [zustand] { return zustand->umgebung.SCGIS_Aktiv && zustand->umgebung.SCGIS_Aktiv(); };
            a->PostGIS_Synchronisieren = [zustand](int id) { PostGIS_Lauf(*zustand, id, false); };
            a->PostGIS_Loeschen = [zustand](int id) { PostGIS_Lauf(*zustand, id, true); };
        }
        return modul;
    };

    auto hooksBisher = anbindung.GIS_Hooks;
    anbindung.GIS_Hooks = [hooksBisher, zustand](qz::GisEingangHooks &h) {
        if (hooksBisher)
            hooksBisher(h);
        h.Lese_SCGIS_Selektion = [zustand](const QStringList &) -> QStringList {
            if (!zustand->dm)
                return {};
            std::unique_ptr<TSCGISEinstellungen> e = einstellungen(zustand->dm->Dienste());
            if (!e)
                return {};
            try {
                TDM_SCGIS scgis(*e);
                return scgis.Lese_Selektierte_Vertraege();
            } catch (const std::exception &ex) {
                qz::MessageDlg(qz::Meldung_Von(ex), qz::MessageType::Warning, qz::DialogButton::Ok);
                return {};
            }
        };
    };
}

} // namespace qz::gis

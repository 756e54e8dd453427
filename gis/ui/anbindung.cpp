#include "gis/ui/anbindung.h"

#include "contract/flurstueck_gis.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "gis/gis_eingang.h"
#include "gis/gis_einstellungsgruppen.h"
#include "gis/links/taedgis.h"
#include "gis/links/tkmgis.h"
#include "gis/links/tkmlgis.h"
#include "gis/links/tmsgis.h"
#include "gis/links/tpygis.h"
#include "gis/postgis/tdm_scgis.h"
#include "gis/postgis/tscgiseinstellungen.h"
#include "gis/tcp/tcso_gis.h"
#include "gis/ui/tmsgisdatenabrufdlg.h"
#include "gis/ui/tpostgissync.h"
#include "lookup/tdm_aufraeumen.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "shell/mainf_anbindung.h"

#include <QPointer>
#include <QProgressDialog>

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

// The wait windows of a coordinate fetch.
struct Wartefenster final : TMSGIS::Wartefenster {
    explicit Wartefenster(QWidget *besitzer, const QString &meldung, bool abbrechbar)
        : dialog(meldung, abbrechbar ? QStringLiteral("Abbrechen") : QString(), 0, 0, besitzer)
    {
        dialog.setWindowTitle(QStringLiteral("Bitte warten!"));
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.setMinimumDuration(0);
        dialog.show();
    }
    bool Abgebrochen() override { return dialog.wasCanceled(); }
    QProgressDialog dialog;
};

// The link object of a settings group, told apart by the group.
std::unique_ptr<TGISBasis> Link_Erzeugen(const std::shared_ptr<Zustand> &zustand, std::unique_ptr<TGISEinstellungen> e)
{
    if (!zustand->dm)
        return nullptr;
    qz::Dienste &d = zustand->dm->Dienste();
    const QString gruppe = e->Gruppe;
    std::unique_ptr<TGISBasis> link;
    if (gruppe == QLatin1String("KML_GIS")) {
        link = std::make_unique<TKMLGIS>(std::move(e), &d.Datenbank);
    } else if (gruppe == QLatin1String("KVWMAP_GIS")) {
        link = std::make_unique<TKMGIS>(std::move(e), &d.Datenbank);
    } else if (gruppe == QLatin1String("POLY_GIS")) {
        link = std::make_unique<TPYGIS>(std::move(e), &d.Datenbank);
    } else if (gruppe == QLatin1String("AED_GIS")) {
        link = std::make_unique<TAEDGIS>(std::move(e), &d.Datenbank);
    } else if (gruppe == QLatin1String("MAPSOLUTION-GIS")) {
        auto ms = std::make_unique<TMSGIS>(std::move(e), &d.Datenbank, &d.Vertrag);
        QPointer<TDM_Datenbanken> dm = zustand->dm;
        ms->Flurstueck_Datensatz = [dm]() -> qz::data::Query * { return dm ? dm->IBQuery_Flurstueck.get() : nullptr; };
        TMSGIS *roh = ms.get();
        ms->Abruf_Waehlen = [zustand, roh, dm](TMSGIS::Abrufwahl &wahl) {
            TMSGISDatenAbrufDlg dialog(zustand->umgebung.Besitzer ? zustand->umgebung.Besitzer() : nullptr,
                                       dynamic_cast<const TMSGISEinstellungen &>(roh->Einstellungen()));
            dialog.Vertragsadresse = [dm]() -> QStringList {
                if (!dm || !dm->IBQuery_Vertragsdaten->isActive())
                    return {};
                QStringList a;
                for (const char *f : {"GR_POSTLEITZAHL", "GR_ORTSNAME", "GR_STRASSE", "GR_HAUSNUMMER"}) {
                    const qz::data::Field *feld = dm->IBQuery_Vertragsdaten->findField(QString::fromLatin1(f));
                    a << (feld ? feld->asString().trimmed() : QString());
                }
                return a;
            };
            if (dialog.exec() != QDialog::Accepted)
                return false;
            wahl.Art = dialog.Ist_Manuell()   ? TMSGIS::Abrufart::Manuell
                       : dialog.Ist_Adresse() ? TMSGIS::Abrufart::Adresse
                                              : TMSGIS::Abrufart::Flurstueck;
            wahl.PLZ = dialog.Get_PLZ();
            wahl.Ort = dialog.Get_Ort();
            wahl.Strasse = dialog.Get_Strasse();
            wahl.HsNr = dialog.Get_HsNr();
            return true;
        };
        ms->Warten = [zustand](const QString &meldung, bool abbrechbar) -> std::unique_ptr<TMSGIS::Wartefenster> {
            return std::make_unique<Wartefenster>(zustand->umgebung.Besitzer ? zustand->umgebung.Besitzer() : nullptr,
                                                  meldung, abbrechbar);
        };
        link = std::move(ms);
    }
    if (link)
        link->Browserpfad = zustand->umgebung.Browserpfad;
    return link;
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
        h.linkErzeugen = [zustand](std::unique_ptr<TGISEinstellungen> e) {
            return Link_Erzeugen(zustand, std::move(e));
        };
        h.csoErzeugen = [zustand](std::unique_ptr<TCSOGISEinstellungen> e) -> std::unique_ptr<gis::CSO_Verbindung> {
            if (!zustand->dm)
                return nullptr;
            auto cso = std::make_unique<TCSO_GIS>(std::move(e), &zustand->dm->Dienste().Datenbank);
            cso->Browserpfad = zustand->umgebung.Browserpfad;
            cso->Benutzerkennung = [] {
                const QString n = qEnvironmentVariable("USER");
                return n.isEmpty() ? qEnvironmentVariable("USERNAME") : n;
            };
            return cso;
        };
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

    // the entry window's buttons: the open contract in the linked GIS
    auto zeigenBisher = anbindung.GIS_Vertraege_Zeigen;
    anbindung.GIS_Vertraege_Zeigen = [zeigenBisher, zustand](QWidget *besitzer, const QString &ids, int knopf) {
        TGISBasis *link = zustand->umgebung.GIS_Link ? zustand->umgebung.GIS_Link() : nullptr;
        if (!link) {
            if (zeigenBisher)
                zeigenBisher(besitzer, ids, knopf);
            else
                qz::Funktion_Nicht_Verfuegbar();
            return;
        }
        if (knopf == 0)
            link->Zeige_Vertraege(ids);
        else
            link->Starte_Button_Aktion(ids, knopf - 1);
    };
    // the parcel forms' "GIS-Datenabruf" of a link that fetches coordinates
    qz::contract::Flurstueck_GIS_Zusatz_Moeglich([zustand] {
        TGISBasis *link = zustand->umgebung.GIS_Link ? zustand->umgebung.GIS_Link() : nullptr;
        return link && link->Koordinatenabruf;
    });
    qz::contract::Flurstueck_GIS_Registrieren(0, [zustand](const QString &vertrag, const QString &flurstueck) {
        TGISBasis *link = zustand->umgebung.GIS_Link ? zustand->umgebung.GIS_Link() : nullptr;
        if (!link)
            return;
        try {
            link->Hole_Koordinaten(vertrag, flurstueck);
        } catch (const std::exception &e) {
            qz::MessageDlg(qz::Meldung_Von(e), qz::MessageType::Error, qz::DialogButton::Ok);
        }
    });
}

} // namespace qz::gis

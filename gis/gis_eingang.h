#pragma once

// The GIS entry of the main window: outside GIS programs hand the parcels
// or contracts a clerk selected on the map to the running program, which
// then shows the matching contracts in its search result window.
//
// At start-up the main window offers one topic on the GIS entry server
// (GisDdeServer), chosen by the configured GIS kind and the start switches
// (Waehle_Thema), and creates the link objects of the GIS links the
// installation uses (Starte_GIS_Anbindungen). Every macro that arrives runs
// one handler on the user-interface thread; the handlers first ask whether
// an open contract, register of price information or search result is to
// be closed or the command ignored, then check the macro, search the
// contracts and hand them to the search result window through the hook
// suchergebnisZeigen, or call the readers of the purchase-price map.
//
// Exchange files named by a macro are read only from the configured
// exchange folder (Grafikanbindung\ArcImsVexaLink\Pfad). At close the entry
// is unhooked and the connector program this run started is ended.

#include "core/giseingangshooks.h"
#include "core/mainf_anbindung.h"
#include "gis/gis_eingang_server.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

class QProcess;
class TDM_Datenbanken;
class TGISBasis;
class TGISEinstellungen;
class TCSOGISEinstellungen;
class TModulspezifische_Einstellungen;

namespace qz::gis {
class CSO_Verbindung;
}

namespace qz {

// The start switches of the command line that choose a GIS entry.
struct GisStartschalter {
    bool Ingrada_Start = false; // \INGRADA_START
    bool Vertis_Start = false; // \VERTIS_START or \VERTIS_BS_START
};

class GisEingang : public QObject, public mainf::GIS_Eingangslauf
{
    Q_OBJECT
public:
    // The macro handlers of the topics.
    enum class Makro {
        Keins,
        Flurstuecke_Selektieren, // DDE_Flurstuecke_Selektieren
        Austauschdatei, // DDE_Austauschdatei_Makro
        BTGIS, // DDE_BTGIS_Selektion
        WebGIS, // DDE_WebGIS_Selektion
        Ingrada, // DDE_Ingrada_Selektion
        GMViewer, // DDE_GMViewer_Selektion
        IngGIS, // DDE_IngGIS_Selektion
        Cismet, // DDE_Cismet_Selektion
        GIS_Makro, // DDE_GIS_Makro
    };

    // The topic of a run; an empty name offers none.
    struct Thema {
        QString Name;
        Makro Handler = Makro::Keins;
        int Neue_Art = -1; // the GIS kind to record, -1: none
        bool Ingrada_Starten = false; // start "IngradaConnector.exe"
    };

    // The first row of the topic table that applies to the GIS kind
    // (Grafikanbindung\ArtGrafikanbindung), the Vexa settings
    // DDEServerAktiv and DDEServerThema, and the start switches.
    static Thema Waehle_Thema(int art, bool ddeServerAktiv, const QString &vexaThema, const GisStartschalter &schalter);

    // What the entry asks of the main window and of the windows of other
    // subsystems (GisEingangHooks).
    using Hooks = GisEingangHooks;

    // einstellungen: the main window's module settings; datenmodul: the
    // central data module (null: no database, nothing is searched).
    GisEingang(TModulspezifische_Einstellungen &einstellungen, TDM_Datenbanken *datenmodul, Hooks hooks,
               QObject *parent = nullptr);
    ~GisEingang() override;

    // Start-up, step one: chooses the topic, records the GIS kind the topic
    // table asks for, starts the Ingrada connector from programmpfad when
    // the table says so, and offers the topic under the service name.
    // Returns whether a topic is offered.
    bool Starte_DDE_Thema(const GisStartschalter &schalter, const QString &programmpfad,
                          const QString &dienst = GisDdeServer::Dienstname());
    // Start-up, step two: looks at the nine GIS links in their order and
    // sets up those the installation uses (a later one overwrites the GIS
    // kind and the link object of an earlier one). Read errors of the
    // settings pass to the caller as qz::Exception.
    void Starte_GIS_Anbindungen();
    // At close: unhooks the topic and ends the connector program this run
    // started; errors are ignored.
    void Beenden() override;

    // The main window's side (mainf::GIS_Eingangslauf): both start-up steps,
    // the links they set up, and the link object's part (GIS_Basis).
    void Starten(bool Ingrada_Start, bool Vertis_Start, const QString &Programmpfad,
                 const QString &Dienstname) override;
    Stand Anbindungen() const override;
    std::optional<std::pair<QString, QString>> Infozeile() const override;
    bool Koordinatenabruf() const override;
    QList<Knopf> Zwei_Knoepfe() const override;
    void Vertrag_Geschlossen(bool neuerVertrag, const QString &vertragsId) override;

    // One macro of the offered topic. A refused request (wrong parameters,
    // an exchange file that cannot be read, a failed search) opens no
    // message box: it is logged and raised as qz::Exception, which the
    // entry answers on the socket ("FEHLER <text>"); the next request is
    // served at once.
    void Makro_Ausfuehren(const QStringList &zeilen);
    // The text of the last refused request, which is forgotten with it;
    // empty when none was refused since.
    QString Abweisung_Nehmen() { return std::exchange(m_abweisung, QString()); }

    // The handlers of the topics.
    void DDE_Flurstuecke_Selektieren(const QStringList &zeilen);
    void DDE_Austauschdatei_Makro(const QStringList &zeilen);
    void DDE_BTGIS_Selektion(const QStringList &zeilen);
    void DDE_WebGIS_Selektion(const QStringList &zeilen);
    void DDE_Ingrada_Selektion(const QStringList &zeilen);
    void DDE_GMViewer_Selektion(const QStringList &zeilen);
    void DDE_IngGIS_Selektion(const QStringList &zeilen);
    void DDE_Cismet_Selektion(const QStringList &zeilen);
    void DDE_GIS_Makro(const QStringList &zeilen);
    // The selection command of the GIS links (also from TimerProSek with
    // no lines).
    void GIS_Selektion_Uebernehmen(const QStringList &zeilen);
    // The tick of TimerProSek: a request of the CSO link is taken over.
    void TimerProSekTimer() override;

    // The close-or-ignore check: false when the clerk chose "Ignorieren".
    bool Fenster_Schliessen_Oder_Ignorieren(bool bestimmterVertrag = false);

    const Thema &Aktuelles_Thema() const { return m_thema; }
    GisDdeServer &Server() { return m_server; }

    // The GIS links in use.
    bool RBGIS_Aktiv = false;
    bool SCGIS_Aktiv = false;
    bool UVGIS_Aktiv = false;
    bool GIS_Basis_Aktiv = false;
    bool CSOGIS_Aktiv = false;
    std::unique_ptr<TGISBasis> GIS_Basis;
    std::unique_ptr<gis::CSO_Verbindung> CSO_GIS;
    // The connector program started by this run, or null.
    QProcess *Ingrada_Prozess = nullptr;

private:
    // Refuses the request: logged and kept for the answer.
    void Abweisen(const QString &text);
    bool verbunden() const;
    void suchen(const QStringList &zeilen, int suchart);
    void zeigen(const QStringList &ids, int suchart);
    void lesen(std::function<void()> leser, const char *name);
    void Lese_CSO_Selektion();
    void Lese_GISBasis_Selektion(const QStringList &befehle);
    void starteIngrada(const QString &programmpfad);

    TModulspezifische_Einstellungen &m_einstellungen;
    TDM_Datenbanken *m_datenmodul;
    Hooks m_hooks;
    Thema m_thema;
    GisDdeServer m_server;
    QString m_abweisung;
};

} // namespace qz

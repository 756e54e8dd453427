#pragma once

// The purchase-price map: the one entry through which contracts are shown in
// the GIS of the workstation's GIS kind (module setting
// Grafikanbindung\ArtGrafikanbindung). Windowless: a caller assigns the
// contract IDs and calls one show operation, which dispatches by kind; the
// CSO link and a GIS link object are served after the kind, whatever it is.
// Kinds 0, 1, 10, 12 and unknown kinds show nothing themselves.
//
// Kinds: 0 none, 1 graphics system over TCP (not here), 2 ArcIMS, 3 ArcMap,
// 4 MapReader, 5 Riwa-GIS, 6 BTGIS, 7 Cismet, 8 HD GIS, 9 UVGIS, 10 SC GIS,
// 11 RBGIS, 12 a GIS link object, 13 GeoMedia WebMap, 14 GeoMedia viewer,
// 15 Ingrada, 16 VertiGIS WebOffice.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class TGISBasis;
class TCSO_GIS;
class TModulspezifische_Einstellungen;

namespace qz {
class Datenbankdienst;
class WaitWindow;
namespace data {
class Query;
}
} // namespace qz

class TForm_GISKaufpreiskarte
{
public:
    // What the map needs of the main window.
    struct Umgebung {
        std::function<int()> GIS_Art;
        std::function<bool()> SCGIS_Aktiv;
        std::function<bool()> RBGIS_Aktiv;
        std::function<TGISBasis *()> GIS_Link;
        std::function<TCSO_GIS *()> CSO_GIS;
        std::function<QString()> Browserpfad;
        qz::Datenbankdienst *Datenbank = nullptr;
        // The shared wait window with its message while the returned object lives.
        std::function<std::unique_ptr<qz::WaitWindow>(const QString &meldung)> Warten;
        // The per-user settings (files of Riwa-GIS, Cismet, HD GIS).
        TModulspezifische_Einstellungen *Modul = nullptr;
        // Opens the search result on the lines with the search kind.
        std::function<void(int suchart, const QStringList &zeilen)> Suchergebnis;
        // The open contract's ID (-1: none) and its current parcel row.
        std::function<int()> Offener_Vertrag;
        std::function<qz::data::Query *()> Flurstueck;
        // The wait dialog of a coordinate fetch: true when the file appeared,
        // false when the clerk gave up.
        std::function<bool(const QString &datei)> Warten_Auf_Datei;
        // Land code and sequence of the parcel keys (settings group "GIS").
        std::function<QString()> GIS_Land;
        std::function<QString()> GIS_Folge;
        // Sends a command to a connector on its local socket (service,
        // topic, lines); true when the connector took it.
        std::function<bool(const QString &dienst, const QString &thema, const QStringList &zeilen)> Connector;
        // A VertiGIS start switch is set (parcel keys without the sequence
        // part), and its second-office variant.
        std::function<bool()> WebOffice_Schalter;
        std::function<bool()> WebOffice_Zweitbuero;
        // The program folder (the connectors lie there).
        std::function<QString()> Programmordner;
        // Starts an outside program with its arguments and hands it the text
        // on standard input (passwords travel there, never as arguments);
        // true when it started. Not waited for.
        std::function<bool(const QString &programm, const QStringList &argumente, const QByteArray &eingabe)>
            Starte_Mit_Eingabe;
    };
    explicit TForm_GISKaufpreiskarte(Umgebung umgebung);

    void Vertraege_Zuweisen(const QString &vertragsIds);
    // Raise qz::Exception "Es wurden noch keine Verträge zugewiesen." on an
    // unassigned map.
    void Zeige_im_GIS();
    void Zeige_Liste_im_GIS(const QString &liste);
    void Zeige_im_GIS_Grafik1();
    void Zeige_im_GIS_Grafik2();

    void Zeige_im_UVGIS();
    void Zeige_im_RBGIS();
    void Zeige_im_SCGIS();
    void Zeige_im_GISBasis();
    void Zeige_im_GISZweiButtons(int modus);
    void Sende_an_CSO_GIS();

    // Kinds 5, 7 and 8: the Riwa-GIS file (and client), Cismet in the
    // browser, the HD GIS file and client.
    void Schreibe_RiwaGIS_Datei();
    void Starte_Cismet();
    void Schreibe_HDGIS_Datei();
    // The read-backs of Cismet (search kind 222) and HD GIS (223).
    static void Lese_Cismet_Datei(const Umgebung &u);
    static void Lese_HDGIS_Datei(const Umgebung &u);

    // Kinds 13 and 14: the GeoMedia request files ("XMLAutomateImport") and
    // their answers in the export folder.
    void StartGeomedia_Intergraph_ID();
    void StartGeomedia_Intergraph_Vertraege(const QStringList *ids = nullptr);
    static void StartGeomedia_Intergraph_Flur(const Umgebung &u, const QString &flurstueckId);
    static void Lese_Geomedia_Koordinaten(const Umgebung &u);
    static void Lese_Geomedia_IDs(const Umgebung &u);
    static void Lese_Geomedia_Vertraege(const Umgebung &u);

    // Kind 15: the Ingrada exchange ("V_INGOUT.xml" and the connector's
    // command; "V_IN.xml" back). An empty list means the open contract.
    void Starte_Ingrada(const QString &liste);
    static void Lese_GIS_Selektion(const Umgebung &u);
    // Kinds 2, 3 and 4: the Vexa link component. Kind 2 sends the parcels
    // of the assigned contracts as one command to the component's
    // conversation (settings "Grafikanbindung\ArcImsVexaLink"); kinds 3
    // (ArcMap) and 4 (MapReader) write the info-text and coordinate files and
    // start the component, an outside program of the program folder named
    // "VexaLink_ArcMap.IConnect" or "MapReader.clsMapReader", with the
    // interface name and the info-text file's path.
    void Sende_Flurstuecke_DDE();
    static QString Vexa_DDE_Befehl(const Umgebung &u, const QString &vertragsIds);
    void Starte_VexaLink_ArcMap(int art);

    // Kind 6: the BTGIS exchange with its client GISeye (files of the
    // settings "Grafikanbindung\BT_GIS"): the request file of the assigned
    // contracts' parcels; the picked parcels back (search kind 221); the
    // coordinate fetch of a parcel through the client and the wait dialog.
    void Schreibe_BTGIS_Datei();
    static void Lese_BTGIS_Selektion(const Umgebung &u);
    static void Starte_BTGIS_Koordinatenabruf(const Umgebung &u, const QString &flurstueckId);
    static void Lese_BTGIS_Koordinaten(const Umgebung &u);

    // Kind 16: the VertiGIS WebOffice link. The site values of the
    // installation (settings section "VertisGis"; the two service passwords
    // are secrets); `zweit` selects the second office's.
    struct WebOffice_Werte {
        QString Server, Projekt, Host_Alt, Host_Neu, Abfrageebene, Editierebene, Benutzer, Passwort;
    };
    static WebOffice_Werte Lese_WebOffice_Werte(const TModulspezifische_Einstellungen &m, bool zweit);
    // The connector's command line of the mode (1 show "akte#...", 0 edit
    // "edit#..."); an empty list means the open contract. Empty when there
    // is no contract.
    static QString WebOffice_Befehl(const Umgebung &u, const WebOffice_Werte &w, int modus, const QString &liste);
    // Builds the command line and starts `VertisGISConnector.exe` of the
    // program folder with it on standard input; with an empty server address
    // its information and nothing started. Called without a window for the
    // entry window's edit mode.
    static void Starte_VertiGIS_WebOffice(const Umgebung &u, int modus, const QString &liste);
    // The URL encoding of the connector's command: scheme, host and the
    // separators kept, path and query percent-encoded (UTF-8) where a
    // character is outside "!".."~" or one of "*#%<> []" ("+" too in the path).
    static QString URL_Kodieren(const QString &url);

    // The parcel key of 20 characters (18 without the sequence): land code
    // 2 ("00"), district key 4 ("0000"), Flur 3 ("___"), numerator 5
    // ("00000"), denominator 4 ("____"), sequence 2 ("__"); zeros in front,
    // a longer part taken whole.
    static QString Erzeuge_Flurstueckskennzeichen(const QString &land, const QString &gemarkung, const QString &flur,
                                                  const QString &zaehler, const QString &nenner, const QString &folge,
                                                  bool mitFolge = true);
    // The parts of a parcel key as the map reads it back: the form written
    // above (the fixed parts counted from the end, so that a longer
    // district key keeps its place; the sequence only with mitFolge) or the
    // GIS's form with separators ("051234-012-00045/0001", ".01" the
    // sequence). Flur and denominator filled with "_" are empty, all zeros
    // "0". Empty optional when a part is no number.
    struct Flurstueckskennzeichen {
        QString gemarkung, flur, zaehler, nenner;
    };
    static std::optional<Flurstueckskennzeichen> Zerlege_Flurstueckskennzeichen(const QString &kennzeichen,
                                                                                bool mitFolge = true);

private:
    void pruefen() const;
    void zeigen(const QString &liste);
    std::unique_ptr<qz::WaitWindow> warten(const QString &meldung) const;

    Umgebung m_u;
    QString m_ids;
    bool m_zugewiesen = false;
};

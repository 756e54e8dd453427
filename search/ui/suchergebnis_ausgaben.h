#pragma once

// The outputs and hand-overs of the result list: its menus "Aus&gabe",
// "Aus&wertung" and "&Löschen" with their actions, the choice of hits, the
// documents with their register entry, the data outputs, the statistics
// module, the diagram and the derivations, the purchase-price map, the
// exports, the recalculation, the deletion of contracts and the saving of
// the search and of the field selection as profiles. The work itself is done
// by the subsystems that registered it in the main window's link table; an
// output nobody registered says that it is not available.

#include "core/mainf_anbindung.h"

#include <QObject>

#include <functional>

class QAction;
class QMenu;
class TDM_Datenbanken;
class TForm_Suchergebnis;
class TSelektion_Hilfsklasse;
namespace qz::data {
class DataSet;
}

class Suchergebnis_Ausgaben : public QObject
{
    Q_OBJECT
public:
    Suchergebnis_Ausgaben(TForm_Suchergebnis &Fenster, TDM_Datenbanken *dm);

    // The link table whose hooks the outputs call (null: none registered).
    static const qz::mainf::TMainF_Anbindung *&Anbindung();
    // What the main window tells of its start.
    struct Programmstart {
        bool GMViewer_Start = false; // \GMVIEWER_START
        bool IDListe_Start = false; // \INGRADA_START, \VERTIS_START, \VERTIS_BS_START
        bool Server_GIS = false; // a server GIS link was started
    };
    static std::function<Programmstart()> &Start();
    // The main window's selection object of the grid (null: the window's own).
    static std::function<qz::mainf::Selektionsobjekt *()> &Selektion();
    // The main window's questionnaire actions: while a result list is
    // active they go to its hits ("verschiedene") instead of one object type.
    static std::function<void(bool Ergebnisliste)> &Fragebogenaktionen();
    // The check-log window of the recalculation (the lines of its
    // protocol); without it a plain text window shows them.
    static std::function<void(QWidget *, const QStringList &)> &Protokollfenster();

    // --- menus ------------------------------------------------------------------------
    QMenu *Menue_Ausgabe;
    QMenu *Menue_Datenausgabe;
    QMenu *Menue_Textdokument;
    QMenu *Menue_Talvo;
    QMenu *Menue_Auswertung;
    QMenu *Menue_Loeschen;
    QAction *ActionDatenausgabeObermenue;
    QAction *ActionDatenausgabeSelektion;
    QAction *ActionDatenausgabeDatenanalyse;
    QAction *Action_Liste_Textdokument;
    QAction *Trenner_Textdokument;
    QAction *Action_intern_Textdokument;
    QAction *Action_extern_Textdokument;
    QAction *Trenner_Karte;
    QAction *ActionAusgabeWTETalvo;
    QAction *ActionAusgabeBodenwertTalvo;
    QAction *ActionKaufpreiskarte;
    QAction *Grafikanbindung1;
    QAction *ActionDiagramm;
    QAction *ActionLiegenschaftszinssatz;
    QAction *ActionBodenpreisindex;
    QAction *ActionAnpassungBRW;
    QAction *ActionMarktanpassungsfaktor;
    QAction *ActionDatenzusammenstellung;
    QAction *ActionLoeschenEinVertrag;
    QAction *ActionLoeschenMehrereVertraege;

    // The actions as a search of the kind starts.
    void Suchstart_Anpassen(int Suchart);
    // The document actions and the actions that need hits (activation).
    void Aktivierung();
    // "Grafiksystem" follows the switch of the start.
    void Anzeigen();

    // --- choice of hits ---------------------------------------------------------------------
    // Fills the selection list and shows the choice; true on OK.
    bool Auswahlliste_Erstellen(qz::mainf::Vertragswahl Art, bool Foto, bool &Fotos, const QString &Titel);

    // --- outputs ---------------------------------------------------------------------------------
    void Textdokument(int Dokumentart);
    void Datenausgabe_Starten(int Modus);
    void Datenzusammenstellung();
    void Diagramm();
    void Bodenpreisindex();
    // The conversion of the hits of undeveloped building land to their
    // standard land value.
    void Anpassung_an_BRW();
    void Sachwertfaktor();
    void Liegenschaftszinssatz();
    void Kaufpreiskarte();
    void Grafiksystem();
    void Export_Talvo(int Exportart);
    void Neuberechnung();
    void Loeschen_Klick();
    void Vertrag_Loeschen();
    void Vertraege_Loeschen();
    void Suchprofil_Speichern();
    void Feldauswahl();
    void Feldauswahl_Speichern();

    // Whether every hit has an object type of the list; else the hit list
    // stays on the first that has not.
    bool Objektarten_Pruefen(const std::function<bool(int Art)> &Erlaubt);

private:
    bool Vorhanden(bool Haken) const;
    // The output list: all hits, or (with "Druckauswahldialog aufrufen")
    // the clerk's choice; false when the choice was cancelled.
    bool Ausgabe_Waehlen(qz::mainf::Vertragswahl Art, const QString &Titel);
    qz::data::DataSet &Ausgabeliste() const;
    int Trefferzahl() const;
    // The derivation window of a type once every hit passed the check of
    // its object type (else the message).
    void Ableitung_Zeigen(int Typ, const std::function<bool(int Art)> &Erlaubt, const QString &Meldung);
    TSelektion_Hilfsklasse *Hilfsklasse() const;
    void Suche_Erneut();

    TForm_Suchergebnis &m_fenster;
    TDM_Datenbanken *m_dm;
};

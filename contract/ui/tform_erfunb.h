#pragma once

#include "contract/erfassungsseiten.h"
#include "core/dienste.h"
#include "core/mainf_anbindung.h"
#include "widgets/forms/ui/tform_stdmdichild.h"

#include <QList>
#include <QPointer>

#include <array>
#include <functional>
#include <map>
#include <memory>

class QLabel;
class QTabWidget;
class QPushButton;
class QCheckBox;
class QComboBox;
class TDM_Datenbanken;
class TDM_Nachschlagelisten;
class TQZ_DBEdit;
class TQZ_DBLookupComboBox;
class TQZIBComboEdit;
class TQZBitBtn;
class TForm_GAAKennung;
class QDialog;
class QMenu;
class TTabSheetKnoepfe;
struct TColumn;
namespace qz::data {
class DataSource;
class DBTableView;
class DBNavigator;
} // namespace qz::data

namespace qz::contract {

// A page that docks into a tab of the entry window (the object-type and
// result pages): created into the tab's panel on every entry into the tab
// and released when the tab is left, handed the services of the entry
// window. The variant tells a page class that serves two rows of the
// docking table which one it is.
using Seitenfabrik = std::function<QWidget *(qz::Dienste &Dienste, QWidget *Panel, int Variante)>;
// Registers the page class under its name (the key of the docking table).
void Seite_Registrieren(const QString &Klasse, Seitenfabrik Fabrik);
void Seite_Abmelden(const QString &Klasse);

// A modal dialog of the first page that another module owns (the parties,
// the attached objects, the land features, the rounding-off areas): shown
// as a child of the entry window with the help context of its button. A
// button whose dialog no module registered says that the function is not
// available.
using Dialogfabrik = std::function<void(QWidget *Besitzer, int Hilfekontext)>;
void Dialog_Registrieren(const QString &Klasse, Dialogfabrik Fabrik);
void Dialog_Abmelden(const QString &Klasse);
// Shows the registered dialog of a class; false, after the message that
// the function is not available, when no module registered one.
bool Registrierten_Dialog_Zeigen(const QString &Klasse, QWidget *Besitzer, int Hilfekontext);

} // namespace qz::contract

// The contract entry window: one MDI child in which a clerk captures, edits
// or views one contract at a time. All data belong to the open contract of
// the central data module; the window binds to its data sources. The
// object-type pages dock into the value tabs by ART (the docking table of
// erfassungsseiten.h) while their tab is active.
class TForm_erfunb : public TForm_StdMDIChild, public qz::mainf::Erfassungsfenster
{
    Q_OBJECT
public:
    // The services are those of the central data module Datenbanken; the
    // window hands them to its pages and dialogs.
    TForm_erfunb(qz::Dienste &Dienste, TDM_Datenbanken *Datenbanken, TDM_Nachschlagelisten *Listen,
                 QWidget *owner = nullptr);
    ~TForm_erfunb() override;

    // The services and the central data module the window was handed, for
    // its commands.
    qz::Dienste &Dienste() const { return m_dienste; }
    TDM_Datenbanken &Datenbanken() const { return *m_dm; }

    // --- the main window's interface -------------------------------------------
    bool Sichtbar() const override;
    bool Schliesst() const override { return Geschlossen; }
    bool Rechnerfeld_Aktiv() const override;
    void Rechner_Ausfuehren() override;
    bool Vertrag_Bearbeiten(int id) override;
    void Vertrag_Anzeigen(int id, bool nurLesen) override;
    void Vertrag_Oeffnen(int id, bool nurLesen, bool abschlussZuruecksetzen) override;
    bool Pruefe_RegNr(int meldung) override;
    void Button_CloseClick() override;
    void Vermerke_Fragebogen() override;

    // --- life cycle ------------------------------------------------------------
    // false when the contract could not be opened (the window then closes)
    bool Vertrag_Laden(int ID, bool Read_Only, bool Sperre_Zuruecksetzen);
    void Oeffne_Vertrag(int ID);
    void Button_Cancel1Click();
    void BtnNaechsterVertragClick();
    void BtnVorigerVertragClick();
    void ButtonAbgeschlossenClick();
    void Pruefe_Mussfelder();
    void Pruefe_Datumsangaben();
    void Oeffne_Objektarten();
    void Setze_Objektart();
    void Setze_Vorgaben_Freie_Felder(int Teilmarkt, int Objektart);
    void Setze_Kaufpreis_Pflicht();
    void Setze_Hilfekontexte();
    void Setze_Sperrknopf();
    void Zeige_Letzte_RegNr();
    // the exit handlers of the sub-market and the object kind
    void Teilmarkt_Betreten();
    void Teilmarkt_Verlassen();
    void Objektart_Betreten();
    void Objektart_Verlassen();
    void RegJahr_Geaendert(const QString &Text);

    // --- dialog buttons of the first page ----------------------------------------
    // Moves the focus off the sub-market and object-kind combos so that their
    // exit handlers run before a dialog opens.
    void Verlasse_Auswahlfeld();
    // Opens the dialog of a button (its object name) and refreshes afterwards.
    void Dialog_Oeffnen(const QString &Knopf);
    // The marks of the dialog buttons: filled when the dialog holds data.
    void Markiere_Knoepfe();
    void Markiere_Adressen();
    void Markiere_Fotos();
    void Markiere_Arrondierung();
    void Markiere_Bemerkungen();
    void Markiere_GIS_Bemerkungen();
    void Markiere_Gemeinbedarf();
    void Markiere_Besonderheiten();
    TQZBitBtn *Dialogknopf(const QString &Name) const;
    // The form letters of the main window under the button "Formbriefe".
    TQZBitBtn *QZBtnFormbriefe = nullptr;
    QMenu *PopupMenuFormbriefe = nullptr;
    void Formbriefe_Aufbauen();
    // The remarks dialog on the contract remarks or the GIS remarks; after
    // OK on an editable contract the flag of the remarks follows the text.
    void Bemerkungen_Oeffnen(bool Gis);
    // Whether the VA-DIR or the RBGIS link is active (null: neither).
    std::function<bool()> GIS_Bemerkungslink_Aktiv;
    // Shows a modal dialog of the window and gives its result (exec by
    // default; tests answer in its place).
    std::function<int(QDialog &)> Dialog_Zeigen;

    // --- pages -----------------------------------------------------------------
    void Setze_Seiten();
    // the tab change of the user (refused when the first page may not be left)
    bool PageControlChanging(int Neu);
    void PageControlChange();
    void Weiter(qz::contract::Seite Von);
    void Zurueck(qz::contract::Seite Von);
    void Gehe_Zu(qz::contract::Seite Ziel);
    void Schliesse_Seite(qz::contract::Seite Tab);
    void Sperre_Knoepfe();
    void Gebe_Knoepfe_Frei();
    qz::contract::Seite Aktive_Seite() const;
    bool Seite_Sichtbar(qz::contract::Seite s) const;
    QWidget *Tab(qz::contract::Seite s) const { return m_tabs[static_cast<int>(s)]; }
    // the pages docked into a tab's panel now
    QList<QWidget *> Angedockt(qz::contract::Seite Tab) const;
    qz::contract::Seitenlage Lage() const;

    // --- state --------------------------------------------------------------------
    int Teilmarkt_Alt = 0;
    int Objektart_Alt = 0;
    bool Sperre_Aufheben = false;
    int Verwerfen_ID = -1;
    bool Geschlossen = false;
    // The contract was opened as a new capture: the free fields get their
    // defaults until the clerk types into one.
    bool Neuerfassung = false;
    // The committee-code dialog of a new contract (null: none asked).
    std::function<bool(int &Kennung)> GAA_Kennung_Waehlen;
    // NHK_BERART of the current building (null: none).
    std::function<int()> NHK_Berechnungsart;
    // The cost value of the buildings module, computed after "Gebäude/Erträge"
    // docked while the standard land value of the contract changed (null: none).
    std::function<void()> Sachwert_Berechnen;
    // The buildings module on a change of the object kind: the rental area
    // of the other use emptied for the condominium types (ART 5, 6, 13,
    // 14), and the rental units dropped when residential and part ownership
    // swap (null: no buildings module).
    std::function<void(int Art)> Mietflaechen_Leeren;
    std::function<void()> Wohnungs_Teileigentum_Wechseln;

    // --- controls -------------------------------------------------------------------
    QTabWidget *PageControl = nullptr;
    TQZ_DBEdit *VD_RegNr = nullptr;
    TQZ_DBEdit *DBEdit2 = nullptr;
    QLabel *Panel_Letzte_RegNr = nullptr;
    TQZIBComboEdit *edtNotar = nullptr;
    TQZ_DBEdit *VD_Ed_Urkundennr = nullptr;
    TQZ_DBEdit *BmDbDateEditVertragsdatum = nullptr;
    TQZ_DBEdit *BmDbDateEditEingangsdatum = nullptr;
    TQZ_DBLookupComboBox *DBLookupComboBox2 = nullptr;
    TQZ_DBLookupComboBox *DBLookupComboBox3 = nullptr;
    TQZ_DBLookupComboBox *DBLookupComboBox4 = nullptr;
    TQZ_DBEdit *VD_Ed_Gesamtkaufpreis = nullptr;
    TQZ_DBEdit *VD_Ed_PLZ = nullptr;
    TQZ_DBLookupComboBox *DBLC_Teilmarkt = nullptr;
    TQZ_DBLookupComboBox *DBLC_Objektart = nullptr;
    TQZ_DBLookupComboBox *DBLookupComboBox1 = nullptr;
    QWidget *Panel_Rel_Bodenwert = nullptr;
    QWidget *Panel_FLuF_Bonitaet = nullptr;
    // free input fields: the eight text and number fields with their labels
    std::array<TQZIBComboEdit *, 8> Freie_Texte; // QZIBComboEdit6 .. QZIBComboEdit13
    std::array<TQZ_DBEdit *, 8> Freie_Text_Labels;
    std::array<TQZ_DBEdit *, 8> Freie_Zahlen;
    std::array<TQZ_DBEdit *, 8> Freie_Zahl_Labels;
    std::array<TQZ_DBEdit *, 8> Freie_Zahl_Einheiten;
    // "Bearbeitung"
    std::array<QCheckBox *, 4> DBCheckBox; // A .. D
    QPushButton *ButtonAbgeschlossen = nullptr;
    QPushButton *BtnPlausi = nullptr;
    QPushButton *BitBtnNeuberechnung1 = nullptr;
    QWidget *pnlGAAKennung = nullptr;
    // the five "durch" lists of the staff
    std::array<QComboBox *, 5> Mitarbeiterlisten {};
    // the creator and changer names with their "durch" labels
    QList<QWidget *> Erfasser_Felder;
    // the extendable selection fields of "Bearbeitung"
    QList<TQZIBComboEdit *> Auswahlfelder_Bearbeitung;
    QLabel *Label_GAAKennung = nullptr;
    // Shows the designation of the contract's committee code.
    void Zeige_GAA_Kennung();
    // "GAA-Kennung ändern": the committee-code dialog, then the contract
    // takes the chosen code and, when its number is taken under that code,
    // the next free one.
    void btnGAAKennungClick();
    // The staff names of the display settings into the five lists.
    void Fuelle_Mitarbeiterlisten();
    // A stored name that is not in its list is added and selected.
    void Setze_Mitarbeiterlisten();

    // The buttons of a page ("&Zurück" ... "Vertrag kopieren"; null where the page has none).
    struct Knoepfe {
        QPushButton *Zurueck = nullptr;
        QPushButton *Schliessen = nullptr;
        QPushButton *Weiter = nullptr;
        QPushButton *Hilfe = nullptr;
        QPushButton *Abbrechen = nullptr;
        QPushButton *Naechster = nullptr;
        QPushButton *Voriger = nullptr;
        QPushButton *Kopieren = nullptr;
    };
    const Knoepfe &Knoepfe_von(qz::contract::Seite s) const { return m_knoepfe[static_cast<int>(s)]; }

    // --- plot data ("Grundstücksdaten"): address, land register, parcels -----------
    TQZ_DBEdit *GD_Ed_PLZ = nullptr;
    TQZ_DBEdit *GD_Ed_Ort_Gemeinde = nullptr;
    TQZIBComboEdit *QZ_DBComboBox_Strasse = nullptr;
    TQZ_DBEdit *GD_Ed_Hausnummer = nullptr;
    qz::data::DBTableView *GD_Grid_Grundbuch = nullptr;
    qz::data::DBTableView *GD_Grid_Kataster = nullptr;
    qz::data::DBNavigator *GD_Nav_Grundbuch = nullptr;
    qz::data::DBNavigator *GD_Nav_Kataster = nullptr;
    TQZ_DBEdit *GD_Gesamtteilflaeche = nullptr;
    TQZ_DBEdit *GD_Gesamtflaeche = nullptr;
    TQZBitBtn *sbGrundbuch = nullptr;
    TQZBitBtn *SB_Katasterangaben = nullptr;
    QPushButton *btnALB_Grundbuch = nullptr;
    QPushButton *btnALB_Kataster = nullptr;
    QPushButton *btnAAA_Grundbuch = nullptr;
    QPushButton *btnAAA_Kataster = nullptr;
    // Current ALKIS interface settings that are active (null: none).
    std::function<bool()> ALKIS_Aktiv;
    void Oeffne_Flurstuecke_Grundbuch();
    void Pruefe_Ort_Grundbuchbezirk();
    void Pruefe_Grundbuchbezirk_Gemarkung();
    void Setze_Ort_aus_Strasse();
    bool Ist_Ort_Nur_Liste() const;
    bool Ist_Grundbuchbezirk_Nur_Liste() const;
    void Setze_Kataster_Spaltenfarben();
    // the field rights 33 (place list-only) and 34 (street list-only)
    void Setze_Rechte_Ort_Strasse(bool Ort_Nur_Liste, bool Strasse_Nur_Liste);
    void PLZ_Betreten();
    void PLZ_Verlassen();
    void Ort_Betreten();
    void Ort_Verlassen();
    void Strasse_Betreten();
    void Strasse_Verlassen();
    void Grundbuch_Betreten();
    void Grundbuch_Verlassen();
    void Kataster_Betreten();
    void Kataster_Verlassen();
    void Kataster_Eingabetaste();
    void sbGrundbuchClick();
    void SB_KatasterangabenClick();
    void ALB_Click(bool Kataster);
    void AAA_Click(bool Kataster);
    void Markiere_Grundbuchknoepfe();
    void Erweiterte_Rechte_Initialisieren() override;
    void Erweiterte_Rechte_Freigeben() override;

    // --- GIS buttons and the outside systems told when a contract closes ---------
    QPushButton *btnGrafiksystem = nullptr;
    QPushButton *btnGrafik1 = nullptr;
    QPushButton *btnGrafik2 = nullptr;
    void btnGrafiksystemClick();
    void btnGrafikKnopfClick(int Knopf);
    // Shows contracts in the configured GIS (Knopf 0: "Grafiksystem", 1 and
    // 2: the two buttons of a two-button link); the XML graphics system; the
    // WebOffice edit mode with the open contract; the sold unit in Korvel;
    // the synchronisation into the Oracle database. Null: not part of this
    // installation.
    std::function<void(QWidget *Besitzer, const QString &Vertrag_IDs, int Knopf)> GIS_Vertraege_Zeigen;
    std::function<void(QWidget *Besitzer)> XML_Grafiksystem;
    std::function<void(QWidget *Besitzer)> WebOffice_Vertrag_Schreiben;
    std::function<void(const QString &Einheit)> Korvel_Aktualisiere_Einheit;
    std::function<void(bool Nur_Wenn_Eingeschaltet)> Starte_Oracle_Abgleich;
    // The steps after a contract was stored by "&Schließen".
    void Schliessen_Nachbereiten(bool Aus_Korvel);

    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    // Escape does what "Abbrechen" of the page shown does
    void keyPressEvent(QKeyEvent *e) override;

private:
    void Erzeuge_Seiten();
    void Erzeuge_Kaufvertrag(QWidget *Seite);
    void Erzeuge_Freie_Felder(QWidget *Seite);
    void Erzeuge_Historie(QWidget *Seite);
    void Erzeuge_Dialogknoepfe(QWidget *Seite);
    void Erzeuge_Grundstuecksdaten(QWidget *Seite);
    void Erzeuge_GIS_Knoepfe(QWidget *Seite);
    // An extendable selection field on a field of the contract's data with
    // its list table and field-rights ID.
    TQZIBComboEdit *Auswahlfeld(QWidget *Eltern, const QString &Name, qz::data::DataSource *Quelle, const QString &Feld,
                                const QString &Tabelle, int Rechte);
    void Setze_GIS_Knoepfe();
    void Erzeuge_Knoepfe(qz::contract::Seite s);
    void Setze_Pruefkaestchen();
    void Setze_Sichtbarkeiten();
    bool FormCloseQuery();
    // the contract row's value as integer (0 when empty or closed)
    int Wert(const char *Feld) const;
    bool Nur_Lesen() const;
    void Neuer_Vertrag_Ende(bool Naechster);
    void Knoepfe_Sperren(bool Gesperrt);
    template <class F>
    void Mit_Gesperrten_Knoepfen(F &&Tun);

    qz::Dienste &m_dienste;
    TDM_Datenbanken *m_dm = nullptr;
    QPointer<TDM_Nachschlagelisten> m_listen;
    std::array<QWidget *, qz::contract::kSeitenanzahl> m_tabs {};
    std::array<QWidget *, qz::contract::kSeitenanzahl> m_panels {};
    std::array<Knoepfe, qz::contract::kSeitenanzahl> m_knoepfe {};
    std::map<int, QList<QPointer<QWidget>>> m_angedockt;
    std::map<QString, TQZBitBtn *> m_dialogknoepfe;
    int m_letzteSeite = 0;
    bool m_seitenwechsel = false;
    bool m_knopfwechsel = false;
    QString m_schliessModus; // "", "Schliessen", "Abbrechen"
    // the enter handlers of the first page's fields
    std::map<QWidget *, std::function<void()>> m_betreten;
    // the first grid columns under field rights (IDs 7 and 11)
    std::unique_ptr<TColumn> m_spalteGrundbuchbezirk;
    std::unique_ptr<TColumn> m_spalteGemarkung;
};

// The one entry window (null when none).
extern QPointer<TForm_erfunb> Form_erfunb;

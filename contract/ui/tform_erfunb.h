#pragma once

#include "contract/erfassungsseiten.h"
#include "shell/forms/ui/tform_stdmdichild.h"
#include "shell/mainf_anbindung.h"

#include <QList>
#include <QPointer>

#include <array>
#include <functional>
#include <map>

class QLabel;
class QTabWidget;
class QPushButton;
class QCheckBox;
class TDM_Datenbanken;
class TDM_Nachschlagelisten;
class TQZ_DBEdit;
class TQZ_DBLookupComboBox;
class TQZIBComboEdit;
class TTabSheetKnoepfe;

namespace qz::contract {

// A page that docks into a tab of the entry window (the object-type and
// result pages): created into the tab's panel on every entry into the tab
// and released when the tab is left. The variant tells a page class that
// serves two rows of the docking table which one it is.
using Seitenfabrik = std::function<QWidget *(QWidget *Panel, int Variante)>;
// Registers the page class under its name (the key of the docking table).
void Seite_Registrieren(const QString &Klasse, Seitenfabrik Fabrik);
void Seite_Abmelden(const QString &Klasse);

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
    explicit TForm_erfunb(TDM_Datenbanken *Datenbanken, TDM_Nachschlagelisten *Listen, QWidget *owner = nullptr);
    ~TForm_erfunb() override;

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

    // --- controls -------------------------------------------------------------------
    QTabWidget *PageControl;
    TQZ_DBEdit *VD_RegNr;
    TQZ_DBEdit *DBEdit2;
    QLabel *Panel_Letzte_RegNr;
    TQZIBComboEdit *edtNotar;
    TQZ_DBEdit *VD_Ed_Urkundennr;
    TQZ_DBEdit *BmDbDateEditVertragsdatum;
    TQZ_DBEdit *BmDbDateEditEingangsdatum;
    TQZ_DBLookupComboBox *DBLookupComboBox2;
    TQZ_DBLookupComboBox *DBLookupComboBox3;
    TQZ_DBLookupComboBox *DBLookupComboBox4;
    TQZ_DBEdit *VD_Ed_Gesamtkaufpreis;
    TQZ_DBEdit *VD_Ed_PLZ;
    TQZ_DBLookupComboBox *DBLC_Teilmarkt;
    TQZ_DBLookupComboBox *DBLC_Objektart;
    TQZ_DBLookupComboBox *DBLookupComboBox1;
    QWidget *Panel_Rel_Bodenwert;
    QWidget *Panel_FLuF_Bonitaet;
    // free input fields: the eight text and number fields with their labels
    std::array<TQZIBComboEdit *, 8> Freie_Texte; // QZIBComboEdit6 .. QZIBComboEdit13
    std::array<TQZ_DBEdit *, 8> Freie_Text_Labels;
    std::array<TQZ_DBEdit *, 8> Freie_Zahlen;
    std::array<TQZ_DBEdit *, 8> Freie_Zahl_Labels;
    std::array<TQZ_DBEdit *, 8> Freie_Zahl_Einheiten;
    // "Bearbeitung"
    std::array<QCheckBox *, 4> DBCheckBox; // A .. D
    QPushButton *ButtonAbgeschlossen;
    QPushButton *BtnPlausi;
    QPushButton *BitBtnNeuberechnung1;
    QWidget *pnlGAAKennung;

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

    void FormShow() override;
    void FormActivate() override;

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void Erzeuge_Seiten();
    void Erzeuge_Kaufvertrag(QWidget *Seite);
    void Erzeuge_Freie_Felder(QWidget *Seite);
    void Erzeuge_Historie(QWidget *Seite);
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

    TDM_Datenbanken *m_dm;
    QPointer<TDM_Nachschlagelisten> m_listen;
    std::array<QWidget *, qz::contract::kSeitenanzahl> m_tabs {};
    std::array<QWidget *, qz::contract::kSeitenanzahl> m_panels {};
    std::array<Knoepfe, qz::contract::kSeitenanzahl> m_knoepfe {};
    std::map<int, QList<QPointer<QWidget>>> m_angedockt;
    int m_letzteSeite = 0;
    bool m_seitenwechsel = false;
    bool m_knopfwechsel = false;
    QString m_schliessModus; // "", "Schliessen", "Abbrechen"
    // the exit and enter handlers of the first page's fields
    std::map<QWidget *, std::function<void()>> m_verlassen;
    std::map<QWidget *, std::function<void()>> m_betreten;
};

// The one entry window (null when none).
extern QPointer<TForm_erfunb> Form_erfunb;

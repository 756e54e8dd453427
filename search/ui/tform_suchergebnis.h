#pragma once

#include "core/mainf_anbindung.h"
#include "search/engine/suchanfrage.h"
#include "search/results/seitensteuerung.h"
#include "widgets/forms/ui/tform_stdmdiformular.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QStackedLayout;
class QTableWidget;
class QTimer;
class QToolButton;
class Selektionsanbindung;
class Selektionsraster;
class Suchergebnis_Ausgaben;
class TDM_Datenbanken;
class TQZRegistryGrid;
class TSucheAuswertung;
namespace qz::data {
class ClientDataSet;
class DBTableView;
class MemoryDataSet;
} // namespace qz::data

// The market-report entry form that started a selection of kind 128: when
// the list closes it recomputes its result (with a progress window) and
// shows its result page again.
class GMB_Eintragsformular
{
public:
    virtual ~GMB_Eintragsformular() = default;
    virtual void Ergebnis_Berechnen(bool Fortschritt) = 0;
    virtual void Ergebnis_Anzeigen() = 0;
};

// The list in which the hits of every search appear (one window at a
// time): the window runs its own search engine and holds the hit list the
// engine hands back with each request; it shows the hits page by page in the
// field-driven selection grid (over the data-bound hit grid, which it keeps
// on the same contract), gives them to the outputs (and names them to the
// search-list service of the central data module) and opens the current hit
// in the entry window for editing or viewing.
class TForm_Suchergebnis : public TForm_StdMDIFormular, public qz::mainf::Suchergebnisfenster
{
    Q_OBJECT
public:
    // What the window takes from the main window; set when the subsystem
    // is bound (tests set their own).
    struct Dienste {
        // TMainF::Selektion_Baum_Aktualisieren (grid, table list, the
        // statement of the search shown); without it the window keeps its
        // own selection object.
        std::function<void(QObject *raster, QObject *tabellenliste, const QStringList &anweisung)>
            Selektion_Aktualisieren;
        // TMainF::Selektion_Baum_Freigeben
        std::function<void()> Selektion_Freigeben;
        // The entry window (created when asked).
        std::function<qz::mainf::Erfassungsfenster *(bool erzeugen)> Erfassung;
        // The entry window as a normal form over the list while the list
        // runs modally (its pick mode).
        std::function<qz::mainf::Erfassungsfenster *(QWidget *besitzer)> Erfassung_Formular;
        // The usable size of the MDI area.
        std::function<QSize()> MDI_Groesse;
    };
    static Dienste &Dienste_();

    explicit TForm_Suchergebnis(TDM_Datenbanken *dm, QWidget *owner = nullptr);
    ~TForm_Suchergebnis() override;

    // --- the main window's interface ---------------------------------------------
    bool Sichtbar() const override { return isVisible(); }
    int Suchart() const override { return m_suchart; }
    bool Druckauswahldialog() const override;
    void Schliessen() override { close(); }
    void Starte_Suchart(int modus, int suchart) override { Suche_Ausfuehren(modus != 0, suchart); }
    void Suche_mit_IDListe(int modus, int suchart, const QStringList &zeilen) override;
    void Suche_mit_Profil(int modus, int suchart, int profil) override;
    void Auswertung_Starten(int modus, int suchart, int schritt, int profil) override;
    bool Auswahlliste_Erstellen(int modus, bool &auswahl, const QString &caption) override;
    QObject *Tabellenliste() override;
    QStringList Suche_SQL() const override { return m_anfrage.Anweisung; }

    // --- entry operations ------------------------------------------------------------
    // A kind run with the lines the request shown handed over.
    void Suche_Starten(bool Still, int Suchart, int Modus);
    // The same for a request that brings lines along (128, 220 to 224).
    void Suche_Starten(bool Still, const qz::search::Suchanfrage &Anfrage, int Modus);
    void Suche_Ausfuehren(bool Still, int Suchart) { Suche_Starten(Still, Suchart, 0); }
    void Suche_mit_SQL(bool Still, int Suchart, const QStringList &Anweisung);
    // A selection of the market report (kind 128): the entry form is kept
    // for the recomputation when the list closes.
    void GMB_Eintrag_Suchen(GMB_Eintragsformular *Eintrag, bool Still, const QStringList &Anweisung, int Suchart);
    GMB_Eintragsformular *GMB_Eintrag = nullptr;
    // The outputs and hand-overs of the hits (menus, documents, exports ...).
    Suchergebnis_Ausgaben *Ausgaben = nullptr;
    // The window's own selection object (null while the main window keeps it).
    Selektionsanbindung *Eigene_Selektion() const { return m_eigeneSelektion.get(); }
    void Seiten_Initialisieren();
    // Takes the request of a search that opened the list (its statement
    // feeds the selection grid) and shows its first page.
    void Ergebnis_Uebernehmen(const qz::search::Suchanfrage &Anfrage);
    // The request of the search shown (empty before the first one).
    const qz::search::Suchanfrage &Anfrage() const { return m_anfrage; }
    // The hit list of the request shown (null before a search ran) and
    // its rows (null while it is not open).
    qz::search::Trefferliste *Treffer() const { return m_anfrage.Treffer.get(); }
    qz::data::ClientDataSet *Treffer_Daten() const;
    int Trefferzahl() const;
    // The contract the grid shown highlights, with the hit list placed on
    // its row: every action of the list on one contract acts on it, never on
    // a row the clerk does not see. -1 when no row is highlighted.
    int Gewaehlter_Vertrag();
    // What an action on one contract says when no row is highlighted.
    static QString Kein_Vertrag_Gewaehlt();
    // The highlighted row (its contract and its place in the grid), and the
    // grid back on it once the list was read again: on the contract while it
    // is there, else on the row in its place.
    struct Hervorhebung {
        int Vertrag = -1;
        int Zeile = -1;
    };
    Hervorhebung Hervorgehoben();
    void Hervorheben(const Hervorhebung &h);
    // After a confirmed free selection (201 to 207): "Suchergebnis" and what
    // the criteria window's caption adds to "freie Selektion".
    void Titel_Freie_Selektion();

    // --- paging, tree and hits ------------------------------------------------------
    void Seitenknopf(qz::search::Seitensteuerung::Knopf Knopf);
    void Seitenfeld_Verlassen();
    void Seitenfeld_Taste_Losgelassen();
    void Seitenknoepfe_Setzen();
    // Reads the page into the selection grid.
    void Baum_Aktualisieren(int Seite);
    void Baum_Zeile_Gewechselt();
    // A grid filled anew highlights the hit list's contract (on another
    // page: the page's first row), so that a row is highlighted whenever the
    // list has one.
    void Zeile_Hervorheben();
    // A contract of the list was saved: the list and the page of the grid
    // are read again, the contract stays the current row.
    void Vertrag_Gespeichert(int ID);
    void Bb_BearbeitenClick();
    void Bb_BetrachtenClick();
    void Bb_ZuruecksetzenClick();
    void Button_DetailsClick();
    // "Sortierung &ändern": the dialog, then the order of the hit list.
    void Sortierung_Aendern();
    // Orders the hit list by the fields (in this order; none: the search's
    // order) and keeps them as the grid's sort columns.
    void Sortierung_Anwenden(const QStringList &Felder, const QString &Indexfelder, bool Aufsteigend);
    const QStringList &Sortierfelder() const { return m_sortierfelder; }

    int Seitenanzahl() const { return m_seiten.Seitenanzahl(); }
    TSucheAuswertung *Auswertung = nullptr;
    QString IDListe_Text;
    bool Schliessen_bei_Abbruch = false;
    // whether the list shows the open hits of its request
    bool Ergebnis_Offen() const;

    // --- controls ---------------------------------------------------------------------
    QGroupBox *GroupBox1 = nullptr;
    qz::data::DBTableView *DBGrid1 = nullptr;
    Selektionsraster *VirtualStringTree1 = nullptr;
    QLabel *Label69 = nullptr;
    QLabel *Label_Count = nullptr;
    QCheckBox *cbDruckauswahldialog = nullptr;
    QWidget *pnlPage = nullptr;
    QToolButton *btnFirstPage = nullptr;
    QToolButton *btnPriorPage = nullptr;
    QToolButton *btnNextPage = nullptr;
    QToolButton *btnLastPage = nullptr;
    QLineEdit *edtPage = nullptr; // read by the event filter before the page bar is built
    QLabel *lblPage = nullptr;
    QToolButton *DBNavigator1[4];
    TQZBitBtn *btnFeldauswahlSpeichern = nullptr;
    TQZBitBtn *BitBtn1 = nullptr;
    TQZBitBtn *btnNeuBerechnen = nullptr;
    TQZBitBtn *btnAuswertung = nullptr;
    TQZBitBtn *btnAusgabe = nullptr;
    TQZBitBtn *Button_Details = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QTableWidget *StringGrid1 = nullptr;
    TQZBitBtn *btnExceldokument = nullptr;
    TQZBitBtn *Bb_Zuruecksetzen = nullptr;
    TQZBitBtn *Bb_Bearbeiten = nullptr;
    TQZBitBtn *Bb_Betrachten = nullptr;
    TQZBitBtn *BitBtn_Loeschen = nullptr;
    TQZBitBtn *BitBtnSaveProfile = nullptr;
    QTimer *Timer_Close = nullptr;
    TQZRegistryGrid *QZRegistryGrid1 = nullptr;
    std::unique_ptr<qz::data::MemoryDataSet> mdTabellenliste;

    // The one window (null when none is open).
    static QPointer<TForm_Suchergebnis> Instanz;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void Knoepfe_Je_Suchart();
    // Takes a request the engine handed back and holds its hit list (the
    // grid, the count, the output list and the search-list service follow).
    void Anfrage_Setzen(const qz::search::Suchanfrage &Anfrage);
    void Treffer_Loesen();
    void Aktuellen_Treffer_Fokussieren();
    int Seitengroesse() const;
    bool Paging() const;

    TDM_Datenbanken *m_dm = nullptr;
    int m_suchart = 0;
    qz::search::Seitensteuerung m_seiten;
    std::unique_ptr<Selektionsanbindung> m_eigeneSelektion;
    bool m_eigeneProfilGeladen = false;
    qz::search::Suchanfrage m_anfrage;
    // the hit list the grid, the outputs and the services are wired to
    qz::search::Trefferliste *m_verbunden = nullptr;
    int m_detailsZustand = 0; // 0 hidden, 1 shown
    // the hit grid's sort columns (highlighted in the original layout)
    QStringList m_sortierfelder {QStringLiteral("REG_NR_STR"), QStringLiteral("REG_JAHR"),
                                 QStringLiteral("LU_GUTACHTERAUSSCHUSSKENNUNG")};
};

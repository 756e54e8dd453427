#pragma once

#include "widgets/controls/ui/qztypes.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPointer>

#include <functional>
#include <memory>
#include <utility>

class QAction;
class QKeyEvent;
class QMenu;
class QPushButton;
class QTableView;
struct TColumn;
class TColumnListe;
class TForm_Einstellung;
class TQZBitBtn;
class TStandardeinstellungen;
namespace qz {
struct Dienste;
}
namespace qz::data {
class DBTableView;
}

// Base form of every window of the main program. It gives all windows the
// same behaviour:
// - field rights: per user and field (table BENUTZERRECHTE) an extendable
//   selection field or a grid column accepts free input or only entries of
//   its list; descendants register those controls in the two hooks;
// - appearance: typed controls are coloured by their QZ_EditType from the
//   standard settings, yellow boxes become hint texts, the edit font of the
//   settings is applied;
// - keyboard: Enter in an edit field moves to the next control (Shift+Enter
//   back), in grids to the next column; in a dialog, from the last field
//   onto the buttons it presses OK (Standardknopf); on a button it is the
//   button's; the mouse wheel steps through lookup combo boxes;
// - help: F1 and the help buttons open the help file at the control's help
//   context (the int property "HelpContext" of a widget or action);
// - the calculator popup on numeric data-aware edits;
// - grid column layouts and list-only checks of grid columns.
//
// Life cycle: construction; creation is finished (FormCreate, then
// Erweiterte_Rechte_Initialisieren, both virtual) when the window is first
// shown, or earlier by Erstellung_Abschliessen; every show runs FormShow
// (Form_Einrichten); every activation, also of an MDI child inside the main
// window, runs FormActivate (Erweiterte_Rechte_Anwenden). A descendant that
// overrides Erweiterte_Rechte_Freigeben calls it from its own destructor:
// the base destructor runs when the derived part is gone already.
class TForm_Std : public QDialog
{
    Q_OBJECT
public:
    explicit TForm_Std(QWidget *owner = nullptr);
    ~TForm_Std() override;

    // What the base forms take from the main window. The main window fills
    // it at start-up; without it the defaults below answer.
    struct Basisdienste {
        TStandardeinstellungen *Standardeinstellungen = nullptr; // null: the defaults
        TForm_Einstellung *Fenstereinstellung = nullptr; // null: a shared default object
        qint32 Normal_Hintergrund; // clWindow
        qint32 Normal_Schriftfarbe; // clBlack
        QString Normal_Schrift; // empty: the form's font
        QString Programmpfad; // empty: the program's folder
        // Opens a help file at a context; null: the desktop's viewer.
        std::function<void(const QString &datei, int kontext)> Hilfe_Oeffnen;
        // Shows the calculator modally with the text in its result line;
        // true with the result when it was closed with OK.
        std::function<bool(QWidget *besitzer, const QString &text, QString &ergebnis)> Taschenrechner;
        // The services of the run: the user's field rights and whether the
        // open contract is read-only; null (or none answered): no rights
        // are applied and the contract counts as writable.
        std::function<qz::Dienste *()> Programmdienste;
        Basisdienste();
    };
    static Basisdienste &Dienste();
    static TStandardeinstellungen &Standardeinstellungen();
    static TForm_Einstellung &Fenstereinstellung();

    // --- components ----------------------------------------------------------
    QMenu *PopupMenu_Calc;
    QAction *Action_Calculator;
    QAction *EditCopy1;
    QAction *EditCut1;
    QAction *EditPaste1;

    // --- fields ----------------------------------------------------------------
    int Hilfe_Aufrufe = 0;
    TColumnListe *Spaltenliste; // owned
    QPointer<QMenu> Rechner_Popup_Ersatz;

    // --- creation and the two hooks of the field rights -------------------------
    // Runs FormCreate and Erweiterte_Rechte_Initialisieren once.
    void Erstellung_Abschliessen();
    virtual void Erweiterte_Rechte_Initialisieren();
    virtual void Erweiterte_Rechte_Freigeben();

    // --- field rights --------------------------------------------------------------
    void Erweiterte_Rechte_Anwenden();
    void Grid_Einhaengen(qz::data::DBTableView *grid);
    void Grid_Aushaengen(qz::data::DBTableView *grid);
    // True when the key is discarded.
    bool DBGridKeyPress(qz::data::DBTableView *grid, QKeyEvent *key);
    // The grid leaves the column (logical index; -1: the current one).
    void DBGridColExit(qz::data::DBTableView *grid, int spalte = -1);
    void Pruefe_Grid_Auswahllisten(qz::data::DBTableView *grid);
    void Pruefe_Spalte_Auswahlliste(qz::data::DBTableView *grid, TColumn *spalte, int index);

    // --- appearance and set-up ----------------------------------------------------
    virtual void FormCreate();
    virtual void FormShow();
    virtual void FormActivate();
    void Form_Einrichten();
    void Farben_Aktualisieren();
    void Setze_Typfarben(QWidget *control);
    void Setze_Hinweis_Auswahlfeld(QWidget *control);
    void Setze_Maximallaenge(QWidget *control);
    void Setze_Rechner_Popup(QWidget *control);
    void Setze_Hinweisfarben(QWidget *control);
    void Setze_Ergebnisfarben(QWidget *control);
    void Setze_Schriftart(QWidget *control);
    void Setze_Aenderungsrecht(QWidget *control);
    void Set_NewPopupMenu(QMenu *menu);
    void Setze_Assistent_Glyph(TQZBitBtn *button, bool haken);

    // --- keyboard, help, calculator, grid layouts -------------------------------------
    // Enter moves from an edit field to the next control (Shift+Enter
    // back); from the last field onto the buttons it presses the
    // Standardknopf; on a button it is the button's. True when the key is
    // discarded.
    virtual bool FormKeyPress(QKeyEvent *key);
    // The button Enter in the last field presses: null for a window, OK
    // for a dialog while it is visible and enabled.
    virtual QPushButton *Standardknopf() const;
    bool FormHelp();
    void Starte_Hilfe(QObject *sender);
    void Starte_Fachhilfe(QObject *sender);
    void Zeige_Hilfe(QObject *component, const QString &datei);
    // False, after a message naming the file, when the help file is not
    // there.
    static bool Hilfedatei_Vorhanden(const QString &datei);
    // Opens a help file at a context (Basisdienste::Hilfe_Oeffnen, else the
    // desktop's viewer); a missing file is reported.
    static void Hilfedatei_Oeffnen(const QString &datei, int kontext);
    void Action_CalculatorExecute();
    void DBGrid_Load(qz::data::DBTableView &grid);
    void DBGrid_Save(qz::data::DBTableView &grid);

    // The popup menu a control shows (the calculator menu or its
    // replacement); null when it has none of the form's.
    static QMenu *Popup_von(const QWidget *control);
    static void Setze_Popup(QWidget *control, QMenu *menu);
    // The control of this form that has or last had the focus.
    QWidget *Aktives_Steuerelement() const;
    // Finishes the input of the control with the focus, in this window or a
    // form docked into it, as if the clerk left it now: what was typed is
    // written to its field and the control's check (Beim_Verlassen) runs. A
    // save calls it first, so that the check of a box comes before the save
    // however the save is started (a shortcut leaves the focus where it is).
    void Eingabe_Abschliessen();
    // The controls of this form in creation order (those of a form docked
    // into it belong to that form).
    QList<QWidget *> Komponenten() const;
    // The nearest base form around an object.
    static TForm_Std *Formular_von(const QObject *object);

    // The list-only message for an input.
    static QString Nur_Auswahlliste_Meldung(const QString &eingabe);
    // The hint of extendable selection fields.
    static const QString kHinweisAuswahlfeld;

    // The size the window was given (its designed size), else the size
    // its layout asks for; a frame around it (an MDI child) takes it.
    QSize sizeHint() const override;

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    // The size the window had when it was put into a frame (an MDI child
    // window) before its creation was finished; invalid when none.
    QSize Entwurfsgroesse() const { return m_entwurfsgroesse; }
    // MDI windows: closing frees the window (and its frame in the MDI area).
    void Beim_Schliessen_Freigeben();
    // Runs an event handler; an error is shown like the application's
    // error handling shows it.
    void Fehler_Anzeigen(const std::function<void()> &handler);
    // Runs Tun (through Fehler_Anzeigen) whenever the clerk leaves the
    // control, not when a popup or another window takes the focus for a
    // while: once, after the control has written what was typed into its
    // field, so that the check sees the value just typed. Input the field
    // refuses is reported by the field as it leaves; Tun then waits for a
    // value the field takes.
    void Beim_Verlassen(QWidget *Control, std::function<void()> Tun);

private:
    struct Grid_Haken;
    bool Mausrad_Umleiten(QObject *Empfaenger, QEvent *e);
    bool Gehoert_zu_mir(const QWidget *w) const;
    void MDI_Aktivierung_Verbinden();
    bool Vertrag_Nur_Lesen() const;
    // The services the main window handed over; null without them.
    static qz::Dienste *Laufdienste();
    void Enter_In_Grid(QTableView *grid, bool zurueck, bool dbGrid);

    std::unique_ptr<TColumnListe> m_spaltenliste;
    QList<std::shared_ptr<Grid_Haken>> m_grids;
    QHash<const QObject *, std::pair<QPointer<QObject>, std::function<void()>>> m_beimVerlassen;
    bool m_erstellt = false;
    bool m_aktivierend = false;
    QPointer<QObject> m_mdiFenster;
    QSize m_entwurfsgroesse;
};

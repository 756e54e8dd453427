#pragma once

#include "lookup/kreuzinterpolation.h"
#include "lookup/nachschlagedateien.h"
#include "widgets/forms/ui/tform_std.h"

#include <functional>
#include <map>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class TQZ_ColorStringGrid;

// The lookup-table editor: one table kind at a time, its sources and the
// groups of the chosen source, the group's grid with its title and its
// explanations. In display mode a double-click on a number picks it for the
// opener; in edit mode the clerk changes cells, rows, columns, label rows
// and columns, title and explanations and saves the group into its file.
// The source and group commands and the cross-interpolation panel belong
// to the same window.
class TNachschlagetabellenF : public TForm_Std
{
    Q_OBJECT
public:
    explicit TNachschlagetabellenF(QWidget *owner = nullptr);
    ~TNachschlagetabellenF() override;

    // --- state (set by the opener before the window is shown) ----------------
    QString Ordner;
    QString Tabellenart;
    QString Quelle;
    QString Gruppe;
    bool Standard = false;
    bool Bearbeiten = false;
    bool Geaendert = false;
    int Beschriftungsspalten = 1;
    int Beschriftungszeilen = 1;
    QList<TQuelleneintrag> Quellenliste;
    QString Datei; // full path of the shown source's file
    QString Gewaehlter_Wert;
    // The right to change lookup tables (as Aenderungsrecht answers when
    // the editor is made).
    bool Recht_Aendern = false;
    // The logged-in user's right to change lookup tables, from the services
    // of the run (the link routine of the windows); empty: no right.
    static std::function<bool()> Aenderungsrecht;

    // Input boxes and the two dialogs; replaced by tests. Eingabe gives
    // false when cancelled; Dialog_Zeigen returns the dialog's result.
    std::function<bool(const QString &caption, const QString &prompt, QString &text)> Eingabe;
    std::function<int(QDialog &dialog)> Dialog_Zeigen;

    // --- controls -----------------------------------------------------------
    QMenuBar *MainMenu = nullptr;
    QAction *Modus_Anzeigen = nullptr;
    QAction *Modus_Bearbeiten = nullptr;
    QMenu *Menu_Tabelle = nullptr;
    QComboBox *ComboBox_Quelle = nullptr;
    QComboBox *ComboBox_Gruppe = nullptr;
    QLabel *Panel_Beschriftung = nullptr;
    QPushButton *Panel_Titel = nullptr;
    QLineEdit *Edit_Titel = nullptr;
    TQZ_ColorStringGrid *StringGrid = nullptr;
    QPlainTextEdit *Memo_Erlaeuterungen = nullptr;
    QGroupBox *GroupBox_Kreuz = nullptr;
    QSpinBox *SpinEdit_Nachkommastellen = nullptr;
    QPushButton *Button_Kreuz = nullptr;
    QPushButton *Button_Erlaeuterungen = nullptr;
    QPushButton *Button_Speichern = nullptr;
    QPushButton *Button_Schliessen = nullptr;
    QPushButton *Button_Hilfe = nullptr;
    QPushButton *Button_Kreuz_Schliessen = nullptr;
    QPushButton *Button_Kreuz_Loeschen = nullptr;
    // The edits of the cross interpolation by name (S1 ... T22, T1i ... Tii).
    std::map<QString, QLineEdit *> Kreuzfelder;
    QAction *Aktion(const QString &name) const;

    // --- operations -----------------------------------------------------------
    // Activation: folder, display mode, the kind shown.
    void Aktivieren();
    void Wechsel_Tabellenart();
    void Gruppe_einlesen();
    // False when the clerk cancelled the name question.
    bool Datei_speichern();
    void ModusWechseln();
    bool Modus_Bearbeiten_einschalten();
    // By "&Speichern" (speichern) or "Ab&brechen"/the mode command; false
    // when the clerk chose to stay in edit mode.
    bool Modus_Bearbeiten_ausschalten(bool speichern);
    void Quelle_Gewaehlt(const QString &quelle);
    void Gruppe_Gewaehlt(const QString &gruppe);

    void Q_NeuClick();
    void Q_UmbenennenClick();
    void Q_LoeschenClick();
    void G_NeuClick();
    void G_UmbenennenClick();
    void G_LoeschenClick();

    // The grid commands: a row or column inserted at the current one (or
    // appended), deleted (after a question when it has text; false when it
    // was kept), and the same for label rows and columns, whose count grows
    // when the new one stands within or right below the labels and drops
    // when one is deleted.
    void Einfuegen(TRasterachse achse, bool amEnde);
    bool Loeschen(TRasterachse achse);
    void Beschriftung_Einfuegen(TRasterachse achse);
    void Beschriftung_Loeschen(TRasterachse achse);
    void Optimale_Spaltenbreite();
    // The width of the current column typed into an input box; a text that
    // is no whole number is refused with the conversion message.
    void Eingabe_Spaltenbreite();

    // Double-click on a cell in display mode: a valid number is picked and
    // the window closes. True when picked.
    bool Zelle_Doppelklick(int spalte, int zeile);
    // A click on a cell while the cross-interpolation panel shows.
    void Zelle_Klick(int spalte, int zeile);
    bool Kreuz_Offen() const { return m_kreuzOffen; }
    void Kreuz_Oeffnen();
    void Kreuz_Schliessen();
    void Kreuz_Leeren();
    void Kreuz_Berechnen();
    // Leaving an input edit of the panel: false (after the message) for an
    // invalid number.
    bool Kreuzfeld_Pruefen(const QString &name);
    QString Kreuzziel() const { return m_kreuzziel; }
    void Setze_Kreuzziel(const QString &name);
    // Double-click on a result edit.
    bool Kreuzergebnis_Waehlen(const QString &name);

    // The pointer over a cell: a double-click pointer over a number of a
    // data cell, a click pointer over any number while the
    // cross-interpolation panel shows, else the arrow; always the arrow in
    // edit mode.
    Qt::CursorShape Mauszeiger(int spalte, int zeile) const;
    void Meldung_Standardtabellen();
    void Erlaeuterungen_Umschalten();
    void Titel_Bearbeiten();
    void Titel_Uebernehmen();

    // The grid as group and back.
    TNachschlagegruppe Inhalt() const;
    void Zeige_Inhalt(const TNachschlagegruppe &gruppe);
    QString Zelle(int spalte, int zeile) const;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void Aenderung();
    void Caption_Setzen();
    void Liste_Quellen_Aufbauen();
    void Liste_Gruppen_Aufbauen(const QString &vorzug);
    bool Aenderungen_Abfragen();
    void Bearbeitungsaktionen_Setzen();
    void Menue_Aufbauen();
    QWidget *Kreuzpanel_Aufbauen();
    void Farben_Lesen();
    bool Frage_Name(const QString &caption, const QString &prompt, QString &name);
    // The source and group commands: refused with the standard-table
    // message on a standard table; they need a file (and a group).
    bool Befehl_Erlaubt(bool gruppe);
    // A delete command allowed and confirmed by the user (Frage); the
    // editing mode ends without saving.
    bool Loeschen_Bestaetigt(bool gruppe, const QString &Frage);
    int Aktuell(TRasterachse achse) const;
    int &Beschriftungen(TRasterachse achse);

    bool m_aktiviert = false;
    bool m_laden = false;
    bool m_kreuzOffen = false;
    QString m_kreuzziel;
    TKreuzinterpolation m_kreuz;
    std::map<QString, QAction *> m_aktionen;
};

// Opens the editor modally on the folder, kind, source and group; when a
// value was picked it goes into aWert and the result is true (otherwise
// aWert keeps its content).
bool Wert_aus_Nachschlagetabelle_Waehlen(QWidget *besitzer, const QString &aPfad, const QString &aTabellenart,
                                         const QString &aQuelle, QString &aWert, const QString &aGruppe);

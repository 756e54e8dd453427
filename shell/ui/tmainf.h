#pragma once

#include "core/giseingangshooks.h"
#include "core/mainf_anbindung.h"
#include "core/mainwindowlink.h"
#include "shell/kommandozeile.h"

#include <QCursor>
#include <QDateTime>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;
class TDM_Datenbanken;
class TForm_Einstellung;
class TStandardeinstellungen;
class TModulspezifische_Einstellungen;
struct TEinstellungskontext;
namespace qz::data {
class Field;
}
namespace qz::mainf {
class Datenmodule;
class XmlLog;
}
namespace qz {
class Wartung;
}

// The version block of the program: the ten texts of its string table.
// This system's program files carry no version resource; the texts are the
// build's own.
struct TVersionData {
    int Groesse = 0;
    QString CompanyName;
    QString FileDescription;
    QString FileVersion;
    QString InternalName;
    QString LegalCopyright;
    QString LegalTradeMarks;
    QString OriginalFilename;
    QString ProductName;
    QString ProductVersion;
    QString Comments;

    // The block of this program.
    static TVersionData Programm();
};

// The main window of Quendra: an MDI frame from which every subsystem is
// reached. It performs the start-up at its first show (shared data modules,
// command line, login, lookup database, menus, GIS links, log, import modes,
// update check) and the orderly close, keeps the user's login results and
// the settings objects of the run, and offers the services other windows
// call. Its actions and menus are one table (tmainf_aktionen.cpp).
//
// What the main window needs of the other subsystems goes through
// Anbindung (core/mainf_anbindung.h); what it offers the core is
// qz::MainWindowLink.
class TMainF : public QMainWindow, public qz::MainWindowLink
{
    Q_OBJECT
public:
    explicit TMainF(QWidget *parent = nullptr);
    ~TMainF() override;

    QMdiArea *mdiArea() const { return m_mdiArea; }

    // --- what the other subsystems plug in -------------------------------------------
    qz::mainf::TMainF_Anbindung Anbindung;
    // The dialogs of this subsystem, set by the constructor (tests replace
    // them): the login dialog (TAnmeldungF: true on OK with user and
    // password, false on cancel), the settings dialog (TQZ_EinstellungenF,
    // opened on the page of the calling action, empty: none; the context is
    // filled by the main window) and the about box (TInfoScreenF).
    std::function<bool(QWidget *besitzer, QString &benutzer, QString &passwort)> Anmeldedialog;
    // The password of the unattended import when no password file is
    // named: the first line of standard input.
    std::function<QString()> Passwort_Eingabe;
    std::function<void(QWidget *besitzer, TEinstellungskontext &kontext, const QString &aktion)> Einstellungsdialog;
    std::function<void(QWidget *besitzer)> Infofenster;
    // The update check of the start-up (set by the constructor; tests replace it).
    std::function<void()> Updatepruefung_Starten;
    // The clock of the maintenance countdown (empty: the system clock).
    std::function<QDateTime()> Uhr;
    // The service name under which the GIS entry offers its topic (default:
    // the program file's name).
    QString GIS_Dienstname;
    // Where the exception log and the maintenance protocol are written
    // (default: "Quendra.error.log" in the user's state folder,
    // ~/.local/state/QZSoftware/Quendra/).
    QString Fehlerprotokoll_Datei;
    // Folders searched for the outside libraries (default: the program folder).
    QStringList Bibliotheksordner;
    // The file dialogs of the exports and imports (empty: the standard dialog);
    // the chosen file, empty when cancelled.
    std::function<QString(bool speichern, const QString &endung, const QString &filter, const QString &ordner)>
        Dateiauswahl;
    // Starts an outside program (empty: without waiting, no shell involved).
    std::function<bool(const QString &programm, const QStringList &argumente)> Programm_Starten;

    // --- state other windows read --------------------------------------------------------
    QString Programmpfad; // with a trailing separator
    TVersionData Versionsdaten;
    std::unique_ptr<TStandardeinstellungen> Standardeinstellungen;
    std::unique_ptr<TForm_Einstellung> Fenstereinstellung;
    QString Normal_Schrift;
    qint32 Normal_Hintergrund;
    qint32 Normal_Schriftfarbe;
    // The switches of the command line (Unix_Pfade, SQL_Anzeigen, THP_..., ...).
    TKommandozeile Schalter;
    bool Schnellimport_Aktiv = false;
    bool SCGIS_Aktiv = false;
    bool RBGIS_Aktiv = false;
    bool UVGIS_Aktiv = false;
    bool CSOGIS_Aktiv = false;
    bool GIS_Basis_Aktiv = false;
    int Feldauswahl_ID = -1;
    std::optional<int> Feldauswahl_Angewendet;
    std::unique_ptr<qz::mainf::Selektionsobjekt> Selektion_Hilfsklasse;
    // The moment the maintenance notice came (invalid before one).
    QDateTime Wartung_Start() const;
    bool Wartung_Beenden = false;
    int Benutzer_ID = 0;
    bool Benutzer_ID_Gesetzt = false;
    bool Rechteverwaltung = false;
    bool Rechteverwaltung_Bekannt = false;
    // Results of the outside shop library.
    int Datenkiosk_Ergebnis1 = 0;
    int Datenkiosk_Ergebnis2 = 0;

    // The central data module of the run (created at the first show).
    TDM_Datenbanken *Datenbanken() const;

    // --- start-up and end -------------------------------------------------------------------
    // The whole start-up of the first show; runs once. The first show calls
    // it (queued after the window is on the screen); tests call it directly.
    void Erster_Start();
    // Whether the start-up ended the program (a refused login, the import
    // mode, a start-up error); the window then closes.
    bool Beendet() const { return m_beendet; }
    // The parameters of the command line (default: the application's
    // arguments without the program).
    QStringList Parameter;
    void Lese_Einstellungen();
    // The central data module alone (start-up, before the login), and all
    // data modules (once the login is given).
    void Erzeuge_Zentrales_Datenmodul();
    void Erzeuge_Datenmodule();
    void Freigeben_Datenmodule();
    void Starte_Vollbild_Timer();
    // A window that lies beyond the screen's work area is maximised; one
    // that fits keeps its place.
    void Setze_Arbeitsbereich();
    // Shows the window where it was closed last time, maximised on the
    // first start.
    void Fenster_Zeigen();
    // The DDE topic and the GIS links (start-up, step 14).
    void Starte_GIS_Anbindungen();
    void Starte_XML_Log();
    // Appends "<date time> : <message>" to the exception log and shows the
    // message.
    void Ausnahme_Behandeln(const std::exception &fehler);
    void Ausnahme_Protokollieren(const QString &meldung);

    // --- services other windows call ----------------------------------------------------------
    int Get_MDI_Breite() const;
    int Get_MDI_Hoehe() const;
    int Get_Leistenhoehe() const;
    void Zeige_Aufgabe(const QString &text);
    void Get_Aufgabe(QString &text) const;
    void Starte_Suche(int suchart);
    // The settings dialog on the page of the action (empty: no page chosen).
    void Dialog_Einstellungen(const QString &aktion);
    void Notiz_Button_Aktualisieren(qz::data::Field &feld, QAbstractButton &button);
    void Oeffne_Datenzusammenstellung(const QString &name);
    void Oeffne_Datenanalyse(int profil);
    // code 1 with the assistant's value on OK, else 2 with the value kept
    void Formelassistent_Wert(double &wert, int &code);
    // The market-data shop for the open contract.
    struct Datenkiosk_Werte {
        QString *Wert1 = nullptr;
        QString *Wert2 = nullptr;
        QString *Wert3 = nullptr;
        QString *Wert4 = nullptr;
        QString *Wert5 = nullptr;
        QString *Wert6 = nullptr;
    };
    void Starte_Datenkiosk(bool flag1, bool flag2, bool flag3, const Datenkiosk_Werte &werte, const QString &objektart);
    // The grid of the result list over the statement of the search it shows.
    void Selektion_Baum_Aktualisieren(QObject *baum, QObject *tabellenliste, const QStringList &Suche_SQL);
    void Selektion_Zuruecksetzen();
    void Starte_Infodaten(const QString &plz, const QString &ort);

    // --- menus -------------------------------------------------------------------------------------
    QAction *Aktion(const QString &name) const;
    QList<QAction *> Aktionen() const { return m_aktionenListe; }
    QMenu *Individualtabellen_Menue() const { return m_individualMenue; }
    QToolBar *Werkzeugleiste() const { return m_werkzeugleiste; }
    void Erzeuge_Individualtabellen_Menue();
    void Entferne_Individualtabellen_Menue();
    void Setze_GIS_Menue();
    void Setze_ALKIS_Aktionen();
    void Setze_Eigene_Hilfe();
    void Setze_Rechte_Aktionen();
    // The menu bar and the tool bar (after the login).
    void Erzeuge_Menues();

    // The message of an action whose subsystem is not part of this installation.
    static QString Nicht_Verfuegbar_Text(const QString &funktion);

    // --- maintenance, timers and the GIS entry ------------------------------------------------
    // The reaction to the maintenance events with the timers of the window
    // (Timer_Wartung_Close, TimerFullscreen, TimerProSek).
    qz::Wartung &Wartungsreaktion() const { return *m_wartung; }
    // The GIS entry with its topic and link objects (the GIS links make it);
    // null before the start-up reached it or without GIS links.
    qz::mainf::GIS_Eingangslauf *GIS_Eingang() const { return m_gis.get(); }
    // The program's screen cursors by their numbers (10001 "KLICK", 10002
    // "DOPPELKLICK", 10011 "WARTEN_VORGANG", 10012 "WARTEN_DRUCKEN", 10013
    // "WARTEN_SORTIEREN", 10014 "WARTEN_SCHREIBEN"), drawn by the desktop's
    // cursor shapes; the arrow for any other number.
    static QCursor Bildschirmcursor(int nummer);

    // --- qz::MainWindowLink ------------------------------------------------------------------------
    void Wartung_Ankuendigen() override;
    void Information_Anzeigen() override;
    void Set_Statuszeile(const QString &text) override;
    void Set_Benutzer_ID(int id) override;
    void Set_Rechteverwaltung(bool on) override;
    bool Stiller_Import() const override { return Schalter.Stiller_Import; }
    TModulspezifische_Einstellungen *Modulspezifische_Einstellungen() override { return m_modul.get(); }
    TStandardeinstellungen *Anzeigeeinstellungen() override { return Standardeinstellungen.get(); }
    void Vertrag_Geschlossen_Melden(bool neu, int id) override;
    Erfassungsumgebung Erfassung_Umgebung() const override;
    bool Get_Change_Auswahl() const override;
    int Get_Benutzer_ID() const override;
    bool Show_SQL_Aktiv() const override { return Schalter.SQL_Anzeigen; }
    void Zeige_SQL(const QString &text) override;
    void Zeige_Plausi_Protokoll(const TPlausiProtokoll &protokoll) override;
    void Zeige_Pfadeinstellungen() override;

    // The row of the action table behind an action.
    struct Aktionsdef;
    // The window classes the actions open through the link table.
    static QStringList Fensterklassen();
    // The open-window checks of the actions.
    enum class Pruefung { NeuerVertrag, BRWAbleitung, Marktbericht, Aktualisierung, Export, Import, Korvel };
    bool Fenster_Pruefen(Pruefung pruefung);

    // Centred place of the background picture in the usable area below the bars.
    static QPoint Hintergrund_Position(const QSize &flaeche, const QSize &bild, int leistenhoehe);

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    friend struct Aktionsdef;
    using Handler = void (TMainF::*)(const Aktionsdef &);
    // The icon of a name of the icon theme, with our own picture where the
    // theme has none; null for an unknown name without a theme icon. Ikone
    // gives it at once and makes its pictures (Ikone_Laden) at their first use.
    static QIcon Ikone(const char *name);
    static QIcon Ikone_Laden(const char *name);
    static const std::vector<Aktionsdef> &Aktionstabelle();

    void FormCreate();
    void FormClose();
    void Start_Schritte();
    void Programm_Beenden();
    void Anmelden();
    void Importmodus();
    void Korvel_Import_Start();
    void Nachschlag_Oeffnen();
    void Zeige_Updatehinweis(const QString &meldung);
    void Erzeuge_Aktionen();
    void Aktion_Ausfuehren(const Aktionsdef &def);
    bool Recht_Pruefen(const Aktionsdef &def);
    void Nicht_Verfuegbar(const QString &funktion);
    void Nicht_Verfuegbar(const Aktionsdef &def);
    int Fenster_Zeigen(const QString &klasse, const QString &funktion, int variante = 0);
    bool Fenster_Vorhanden(const QString &klasse) const;
    bool Verbindung();
    qz::mainf::Erfassungsfenster *Erfassung(bool erzeugen = false) const;
    qz::mainf::Suchergebnisfenster *Suchergebnis(bool erzeugen = false) const;
    qz::mainf::KP_Auskunftfenster *KP_Auskunft(bool erzeugen = false) const;
    qz::mainf::Statistikfenster *Statistikmodul(bool erzeugen = false) const;
    qz::mainf::Statistikfenster *StatistikGMM(bool erzeugen = false) const;
    bool Statistikfenster_Offen() const;
    // Closes the search result, information, capture and statistics windows.
    void Schliesse_Arbeitsfenster();
    // Opens a window of the statistics module once no other statistics
    // window shows ("was" completes the refusal "Bevor Sie ... öffnen").
    void Oeffne_Statistikfenster(const QString &funktion, const QString &was,
                                 const std::function<void(qz::mainf::Statistikfenster &)> &oeffnen);
    void Zeige_Individualtabelle(QAction *eintrag);
    void Oeffne_Nachschlagetabelle(const QString &ordner, const QString &tabelle, const QString &funktion);
    QString Textvorlagenordner() const;
    void Oeffne_PDF(const QString &datei);
    void Oeffne_Hilfedatei(const QString &datei, int kontext);
    void Aktualisiere_Hintergrund();
    // The maintenance countdown's end: the program closes as the clerk's
    // close would, without a question or a box that waits (what they would
    // say goes to the protocol, with what became of the open contract),
    // and ends also when a window refuses to close.
    void Wartung_Programmende();
    void Wartung_Protokollieren(const QString &zeile);
    qz::GisEingangHooks GIS_Hooks();

    // action handlers (tmainf_aktionen.cpp)
    void Nichts(const Aktionsdef &def);
    void ActionKaufpreiserfassungExecute(const Aktionsdef &def);
    void Dialog_Einstellungen_Aktion(const Aktionsdef &def);
    void Suche_Aktion(const Aktionsdef &def);
    void ActionSQLSucheExecute(const Aktionsdef &def);
    void Action_Stat_GB_KaufpreisauskuenfteExecute(const Aktionsdef &def);
    void ActionDiagrammgruppeOeffnenExecute(const Aktionsdef &def);
    void Zeige_Nachschlagetabellen(const Aktionsdef &def);
    void Zeige_Fenster_Aktion(const Aktionsdef &def);
    void ActionIndividualtabellenNeuExecute(const Aktionsdef &def);
    void ActionIndividualtabellenDeleteExecute(const Aktionsdef &def);
    void ActionSchliessenExecute(const Aktionsdef &def);
    void ActionBeendenExecute(const Aktionsdef &def);
    void Action_Extras_TaschenrechnerExecute(const Aktionsdef &def);
    void Action_Extras_WebsiteExecute(const Aktionsdef &def);
    void Hilfe_Aktion(const Aktionsdef &def);
    void Action_Hilfe_InfoExecute(const Aktionsdef &def);
    void ActionHilfeGMBExecute(const Aktionsdef &def);
    void ActionStatKriterienBBRExecute(const Aktionsdef &def);
    void Action_Hilfe_EigeneExecute(const Aktionsdef &def);
    void ActionAdressdatenbankExecute(const Aktionsdef &def);
    void Ausgabe_Dokumente_Fragebogen(const Aktionsdef &def);
    void Action_Old_DB_ImportExecute(const Aktionsdef &def);
    // action handlers of the evaluations and exports (tmainf_auswertung.cpp, tmainf_export.cpp)
    void Ableitung_Aktion(const Aktionsdef &def);
    void Action_Ausw_BRWAbleitungExecute(const Aktionsdef &def);
    void ActionTagesBPIExecute(const Aktionsdef &def);
    void Action_Stat_GrundstuecksmarktExecute(const Aktionsdef &def);
    void Statistik_Aktion(const Aktionsdef &def);
    void ActionIrisNrwExecute(const Aktionsdef &def);
    void Action_Statistik_CoreExecute(const Aktionsdef &def);
    void ActionStatistikmodulExecute(const Aktionsdef &def);
    void ActionDatenzusammenstellungOeffnenExecute(const Aktionsdef &def);
    void ActionFormelassistentExecute(const Aktionsdef &def);
    void Action_Buero_Orts_InfodatenbankExecute(const Aktionsdef &def);
    void ActionDatenExportierenExecute(const Aktionsdef &def);
    void ActionDatenImportierenExecute(const Aktionsdef &def);
    void ActionDatenExportierenZKPSExecute(const Aktionsdef &def);
    void ActionAktualisierungExecute(const Aktionsdef &def);
    void Starte_Korvel(const Aktionsdef &def);
    // Collects the contract IDs of the search result for an output; false
    // when nothing is to be done (messages shown).
    bool Auswahl_Sammeln(const QString &caption, QStringList &ids, bool &auswahl);
    bool Schluesseltabelle_Vorhanden();
    // The key table of the web export that Schluesseltabelle_Vorhanden looks
    // for (empty without a key-table folder in the master data), and the
    // message when it is missing, naming where it was looked for.
    QString Schluesseltabelle_Datei();
    QString Meldung_Schluesseltabelle_Fehlt();
    QString Dateidialog(bool speichern, const QString &endung, const QString &filter);

    QMdiArea *m_mdiArea;
    std::unique_ptr<TModulspezifische_Einstellungen> m_modul;
    std::map<QString, QAction *> m_aktionen;
    QList<QAction *> m_aktionenListe;
    std::map<const QAction *, const Aktionsdef *> m_definitionen;
    QMenu *m_individualMenue = nullptr;
    QMenu *m_korvelMenue = nullptr;
    QToolBar *m_werkzeugleiste = nullptr;
    std::unique_ptr<qz::Wartung> m_wartung;
    std::unique_ptr<qz::mainf::GIS_Eingangslauf> m_gis;
    QLabel *m_updateAnker;
    std::unique_ptr<qz::mainf::XmlLog> m_xmlLog;
    // the shared data modules of the run
    std::unique_ptr<qz::mainf::Datenmodule> m_datenmodule;
    QPixmap m_hintergrund;
    bool m_gestartet = false;
    bool m_beendet = false;
    bool m_geschlossen = false;
};

// The one main window of the run; set by its constructor.
extern QPointer<TMainF> MainF;

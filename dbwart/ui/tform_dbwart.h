#pragma once

#include "dbwart/allgemein.h"

#include <QHash>
#include <QMainWindow>

#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace qz::dbwart {

class TDBWart_Ini;
class TDM_DBWart;
class TFrame_GIS_Einstellungen;
class TFrame_Programmeinstellungen;
class TGutachterausschusskennungen;
class TQZDBSecurity;
class TDBWart_Wartung;
class TWartungsseiten;
enum class StatistikDynArt;

// The administration tool's main window: the access password at the start,
// the logon to the database server as SYSDBA, the server users and the
// SYSDBA password ("Datenbankadministration"), and the two databases with
// their pages ("Programmadministration").
class TForm_DBWart : public QMainWindow
{
    Q_OBJECT
public:
    // The data module is the program's; the settings are read at once.
    explicit TForm_DBWart(TDM_DBWart &dm, QWidget *parent = nullptr);
    ~TForm_DBWart() override;

    // The access gate before the window is shown: at the first start the
    // access password is set, afterwards it is asked for. False when the
    // program is to end (cancelled, or a wrong password after
    // "Ungültiges Zuganspasswort.").
    bool Zugang_Pruefen();

    void Zeige_Einstellungen();
    void Zeige_Benutzerstatus();
    // The settings group of the "/GIS:" switch (empty without it).
    QString Get_GIS_Gruppe() const { return m_gisGruppe; }

    // One database tab with its strip and pages.
    struct Datenbank {
        QString datei;
        QWidget *tab = nullptr;
        QLineEdit *Edit_Pfad = nullptr;
        QPushButton *Button_Open = nullptr;
        QPushButton *Button_Close = nullptr;
        QTabWidget *PageControl = nullptr;
        QHash<QString, QWidget *> seiten;
    };

    // --- controls -------------------------------------------------------------
    QGroupBox *GroupBox_Connection;
    QRadioButton *RB_Lokal;
    QRadioButton *RB_Remote;
    QLabel *Label_Server;
    QLineEdit *Edit_Server_IP;
    QCheckBox *CheckBox_Unix_Server;
    QLabel *Label_SYSDBA;
    QLineEdit *Edit_SYSDBA_Pwd;
    QCheckBox *cbSYSDBA;
    QPushButton *Button2;
    QTabWidget *PageControl2;
    QWidget *TS_DBAdmin;
    QWidget *TS_ProgAdmin;
    QTabWidget *PageControl1;
    Datenbank Quendra;
    Datenbank Nachschlag;
    QPushButton *Btn_ChangeSysdbaPassword;
    QLabel *Image_Haken;
    QLabel *Image_Kreuz;
    QLabel *LabelQZUser;
    QPushButton *Button_Interbase_CheckQZUser;
    QPushButton *Button_Kennwoerter_Neu;
    QListWidget *ListBox_Benutzer;
    // the page of the register numbers held twice
    QPushButton *Button_RegNr_Suchen = nullptr;
    QListWidget *ListBox_RegNr = nullptr;
    QPushButton *Button_Benutzer_Neu;
    QPushButton *Button_Benutzer_Bearbeiten;
    QPushButton *Button1;
    QPushButton *BitBtn1;
    QPushButton *cxButtonHelp;

    // --- handlers ---------------------------------------------------------------
    void Button2Click();
    void RB_LokalClick();
    void PageControl1Change();
    void Button_Quendra_OpenClick();
    // lists the register numbers held twice on their page
    void Button_RegNr_SuchenClick();
    void Button_Quendra_CloseClick();
    void Button_Nachschlag_OpenClick();
    void Button_Nachschlag_CloseClick();
    void PageControl_QuendraChange();
    void Button_Interbase_CheckQZUserClick();
    // New passwords for the program users, after the question that names
    // what it means for the other workstations.
    void Button_Kennwoerter_NeuClick();
    void Btn_ChangeSysdbaPasswordClick();
    void Button1Click();
    void Benutzer_Bearbeiten(bool neu);

    TDBWart_Ini &Einstellungen() const { return *m_ini; }
    TQZDBSecurity *Anmeldung() const { return m_security.get(); }
    // The maintenance pages of the main and the lookup database.
    TWartungsseiten &Wartung_Quendra() const { return *m_wartungQuendra; }
    TWartungsseiten &Wartung_Nachschlag() const { return *m_wartungNachschlag; }

    // --- central and GIS settings pages (tform_dbwart_einstellungen.cpp) ---------
    TFrame_Programmeinstellungen *Einstellungsseiten = nullptr;
    TFrame_GIS_Einstellungen *GIS_Seite = nullptr;
    TGutachterausschusskennungen *Kennungen = nullptr;
    QPushButton *Button_Quendra_Benutzer_Loeschen = nullptr;
    void Button_Quendra_Benutzer_LoeschenClick();
    QPushButton *cxButton5 = nullptr; // "Benutzerrechte verwalten"
    void cxButton5Click();
    // "Anmeldesperre aufheben": lets the chosen user, kept waiting by failed
    // logins under his name (perhaps another's guesses), log in again at once.
    QPushButton *Button_Benutzer_Anmeldesperre = nullptr;
    void Benutzer_Anmeldesperre_Aufheben();
    QPushButton *cxButton1 = nullptr; // "Prüfungen bearbeiten"
    // The rule editor; its changes are committed after OK, else discarded.
    void cxButton1Click();
    QPushButton *cxButton3 = nullptr; // "Vorgabewerte &Neuberechnung"
    void cxButton3Click();
    // The two-level choice lists (two buttons of the defaults page).
    void cxButton4Click();
    // The dialog buttons of the settings pages, one row each in a table
    // (tform_dbwart_einstellungen.cpp); by object name.
    QPushButton *Einstellungsknopf(const QString &name) const;
    void btnHilfedateiClick();
    void cxButtonNHK2010_GNDClick();
    void cxButton10Click();
    void cxbt_STVorgabewerteClick();
    void cxButton7Click();
    // The exchange of the extendable selection lists, for the program user
    // of the user list, with the lookup database opened.
    void cxButton2Click();
    // The three market-report variants: the variant's dataset is open while
    // its dialog shows.
    void btnIMBDClick();
    void cxButton8Click();
    void cxButton9Click();
    void Marktbericht_Spalten(StatistikDynArt art);
    void baueEinstellungsseiten();
    void Einstellungen_Lesen();
    // Writes the settings and the GIS rows (before the database closes).
    void Einstellungen_Schreiben();
    void Einstellungsseite_Gewechselt();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    QWidget *baueVerbindung();
    QWidget *baueDatenbankadministration();
    void baueDatenbank(Datenbank &db, const QString &titel, bool quendra);
    QWidget *baueProgrammzugang();
    QWidget *baueRegNrPruefung();
    void zeigeTabs(bool an);
    bool remote() const;
    // Where the database lies by the window's entries (its folder field
    // may name a server of its own).
    Datenbankort ort(const Datenbank &db) const;
    // Fills an empty folder field: the lookup database lies beside the main
    // database of the main tab, else both in the main program's folder.
    void Pfad_Vorbelegen(Datenbank &db);
    // The database folder of the main program's settings on this
    // workstation (a folder here, or "host/port:pfad" on a server).
    static QString Quendra_Datenbankordner();
    // The main database through which the server keeps the copies of the
    // program users' passwords.
    QString Kopiendatenbank() const;
    void oeffnen(Datenbank &db, bool quendra);
    void schliessen(Datenbank &db, bool quendra);
    void zeigeBenutzer();
    // a program user's line in the list: the name, with where and since when
    // failed logins keep him waiting
    QString benutzerzeile(const QString &name);
    // Runs a handler; an error is shown as a message.
    void sicher(const std::function<void()> &handler);

    TDM_DBWart &m_dm;
    std::unique_ptr<TDBWart_Ini> m_ini;
    std::unique_ptr<TQZDBSecurity> m_security;
    QString m_gisGruppe;
    // maintenance pages
    void baueWartung();
    std::unique_ptr<TDBWart_Wartung> m_wartung;
    std::unique_ptr<TWartungsseiten> m_wartungQuendra, m_wartungNachschlag;
};

} // namespace qz::dbwart

#pragma once

#include "dbwart/tdbwart_wartung.h"

#include <QHash>
#include <QObject>

#include <functional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;
class QWidget;

namespace qz::dbwart {

// The maintenance pages of one database in the main window: "Verbindungen"
// (who is attached, the requests to the main programs, shutdown and
// restart), "Backup", "Restore", "Sweep" and "Shadow". The pages are the
// main window's; this fills them and runs their buttons.
class TWartungsseiten : public QObject
{
public:
    struct Anbindung {
        // the database's tab: its page control, its pages by name and the
        // open and close buttons of its strip
        QTabWidget *PageControl = nullptr;
        QHash<QString, QWidget *> seiten;
        QPushButton *Button_Open = nullptr;
        QPushButton *Button_Close = nullptr;
        // the window's entries for the services
        std::function<Dienstzugang()> zugang;
        // whether the GIS settings page is shown (main database)
        bool gis = false;
    };

    TWartungsseiten(TDBWart_Wartung &wartung, Wartungsdatenbank db, Anbindung anbindung, QObject *parent = nullptr);

    bool Heruntergefahren() const { return m_heruntergefahren; }
    // Local files get a file dialog; files on a remote server are named by hand.
    void Setze_Lokal(bool lokal);

    // The list of attachments; returns their number.
    int Zeige_Verbindungen();
    void Button_CheckConnectionsClick();
    void Button_UeberwachenClick();
    void Button_BenachrichtigenClick();
    void Button_ProgrammendeClick();
    void Button_ShutdownClick();
    void Button_RestartClick();
    void Button_BackupClick();
    void Button_RestoreClick();
    void Button_Sweep_ChangeClick();
    void Button_SweepClick();
    void Button_Shadow_ActivateClick();
    // The page now shown: default backup and restore files, the sweep
    // interval, the shadow state.
    void Seite_Gewechselt();
    void Zeige_Shadow();

    QListWidget *ListBox_Verbindungen;
    QPushButton *Button_CheckConnections, *Button_Ueberwachen, *Button_Benachrichtigen, *Button_Programmende,
        *Button_Shutdown, *Button_Restart;
    QCheckBox *CheckBox_Ueberwachen;
    QTimer *Timer_User;
    QLineEdit *Edit_Backup, *Edit_Restore, *Edit_Sweep, *Edit_Shadow;
    QPushButton *Button_Backup, *Button_Restore, *Button_Sweep_Change, *Button_Sweep, *Button_Shadow_Activate;
    QToolButton *SB_Backup, *SB_Restore, *SB_Shadow;
    QPlainTextEdit *Memo_Backup, *Memo_Restore, *Memo_Sweep, *Memo_Shadow;
    QCheckBox *CheckBox_Shadow;

private:
    bool quendra() const { return m_db == Wartungsdatenbank::Quendra; }
    void baueVerbindungen(QWidget *seite);
    QWidget *baueDienstseite(QWidget *seite, const QString &text, QLineEdit *&feld, QToolButton **dialog,
                             QPlainTextEdit *&memo);
    void zeige(const char *seite, bool an);
    void setzeVerbindungsknoepfe(bool an);
    void sicher(const std::function<void()> &handler);
    void dateiWaehlen(QLineEdit *feld, bool speichern, const QString &titel, const QString &filter,
                      const QString &endung);

    TDBWart_Wartung &m_w;
    Wartungsdatenbank m_db;
    Anbindung m_a;
    bool m_heruntergefahren = false;
};

} // namespace qz::dbwart

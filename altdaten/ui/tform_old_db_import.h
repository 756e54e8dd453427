#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

#include <QStringList>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QProgressBar;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class QTimer;
class QToolButton;
class TDM_Old_DB_Import;
class TModulspezifische_Einstellungen;

// "Import-Schnittstelle (Altdatenübernahme)": the clerk chooses the older
// database, may check it, opens it, picks contracts in the grid (or takes
// all), chooses how committee codes are treated and starts the import;
// every contract's protocol lines collect in the message box, which can be
// printed and saved. In batch mode the window opens the file itself,
// imports (within the key bounds), writes its log and closes; an error
// then goes to the log and waits on nobody.
class TForm_Old_DB_Import : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_Old_DB_Import(TDM_Old_DB_Import &Modul, TModulspezifische_Einstellungen &Einstellungen,
                        bool GAA_Kennung_Aktiv, QWidget *owner = nullptr);
    ~TForm_Old_DB_Import() override;

    // --- batch mode, set by the caller before showing ---------------------------
    bool Batchmodus = false;
    QString Batch_Datei;
    QString Batch_Log;
    // without window: the run shows only its position
    bool Unsichtbar = false;
    void Set_Start_ID(int ID);
    void Set_Ende_ID(int ID);

    // Closes and opens again the main and the lookup database (every 200
    // imported contracts).
    std::function<void()> Neu_Verbinden;

    QLineEdit *Edit_Datei;
    QToolButton *SpeedButton1; // "..."
    TQZBitBtn *Button3; // "Datenbank überprüfen"
    TQZBitBtn *Button1; // "MDB-Öffnen"
    QWidget *DBNavigator1;
    QTableView *DBGrid1;
    QGroupBox *GroupBox_GAA;
    QRadioButton *RadioButton_Beibehalten;
    QRadioButton *RadioButton_Umstellen;
    QComboBox *ComboBox_GAA;
    TQZBitBtn *Button2; // "Import starten"
    QProgressBar *ProgressBar1;
    QLabel *Label_Position;
    QGroupBox *GroupBox_Meldungen;
    QPlainTextEdit *Memo1;
    QToolButton *sbPrint;
    QToolButton *SpeedButton2;
    QTimer *TimerImport;

    // "MDB-Öffnen"; false when the file could not be opened.
    bool Datenbank_Oeffnen();
    // "Import starten".
    void Import_Starten();
    bool Meldungen_Speichern(const QString &Datei) const;
    QStringList Meldungen() const;

    // The modal show (tests replace it).
    static std::function<int(TForm_Old_DB_Import &)> &Zeigen();
    // The file of "..." and of "Meldungen speichern" (file dialogs by
    // default; tests replace them).
    static std::function<QString(QWidget *, const QString &)> Datei_Waehlen;
    static std::function<QString(QWidget *)> Speicherdatei_Waehlen;
    // The print dialog of "Meldungen ausdrucken"; false when cancelled.
    static std::function<bool(QWidget *, QPrinter &)> Drucker_Waehlen;
    // "Datenbank überprüfen" on the file.
    static std::function<void(QWidget *, const QString &)> Datenbank_Pruefen;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void done(int r) override;

private:
    void Fuelle_Raster();
    void Schreibe_Log();
    void Kopiere(QStringList &Protokoll, int &Zaehler);

    TDM_Old_DB_Import &m_modul;
    TModulspezifische_Einstellungen &m_einstellungen;
    bool m_gaa = false;
    QStandardItemModel *m_modell;
    bool m_start_gesetzt = false;
    int m_start = 0;
    bool m_ende_gesetzt = false;
    int m_ende = 0;
    bool m_gezeigt = false;
    bool m_log_geschrieben = false;
};

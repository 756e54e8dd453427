#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

#include <QStringList>

#include <functional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class TModulspezifische_Einstellungen;

// "ALB-Zugriff Einstellungen": the ODBC connection of the ALB source, its
// user and password (kept in the user's secret store), the take-over
// options and the ten statements, each on a page of its own with the
// parameters it must hold and the columns it may deliver. OK stores them
// in the per-user settings; Cancel stores nothing.
class TForm_alb_odbc_einstellungen : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_alb_odbc_einstellungen(QWidget *owner, TModulspezifische_Einstellungen &Einstellungen);

    // One statement page.
    struct Seite {
        const char *Titel;
        QStringList TModulspezifische_Einstellungen::*Anweisung;
        const char *Parameter;
        const char *Felder;
        const char *Hinweis;
    };
    static const std::vector<Seite> &Seiten();

    void FormShow() override;
    void Button_OKClick();
    // The connection test with what is typed; the text it shows.
    QString BitBtn1Click();
    // Saves (true) or loads the statement of a page through a file.
    void Datei(int Seite, bool Speichern);

    // The file the save and load buttons use (a file dialog by default;
    // tests answer): empty when cancelled.
    static std::function<QString(QWidget *, bool speichern, const QString &ordner)> &Datei_Waehlen();

    QLineEdit *Edit_Connection_String;
    QLineEdit *Edit_Benutzer;
    QLineEdit *Edit_Passwort;
    QCheckBox *CheckBox_Lage_Feld;
    QCheckBox *CheckBox_Lage_Weitere;
    QCheckBox *CheckBox_Nutzung_Feld;
    QCheckBox *CheckBox_Nutzung_Weitere;
    QCheckBox *CB_Gemarkungsschluessel;
    QTabWidget *PageControl1;
    std::vector<QPlainTextEdit *> Memos;
    TQZBitBtn *BitBtn1;

private:
    TModulspezifische_Einstellungen &m_einstellungen;
};

#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

// "Textverarbeitung suchen": finds the word processor's program file in a
// folder tree when its path has not been set. The clerk names the file
// (default "soffice"), chooses a start folder or leaves the option on that
// searches only the program folders (/usr/lib and /opt), and starts the
// search. Every copy found is listed as "Version 7.4  #  /path/soffice";
// selecting one enables OK and sets Programmpfad. Cancel stops a running
// search (the entries found so far stay) and otherwise closes the dialog.
//
// The version is that of the LibreOffice installation the file belongs to,
// read from the settings files beside the real program file (versionrc,
// bootstraprc); 0.0 when they name none.
class TWW_SuchenF : public QDialog
{
    Q_OBJECT
public:
    explicit TWW_SuchenF(QWidget *parent = nullptr);

    QLineEdit *Edit_Dateiname;
    QComboBox *ComboBox_Startordner; // editable: the folder searched without the option
    QPushButton *Bt_Ordner_Waehlen;
    QCheckBox *CheckBox_Programmordner;
    QLabel *Label_Programmordner;
    QListWidget *LB_Suchergebnis;
    QPushButton *Bt_Suche_starten;
    QProgressBar *Animation;
    QLabel *Label_Ordner; // the folder being searched
    QPushButton *Bt_OK;
    QPushButton *Bt_Abbrechen;

    // The chosen program file (full path); empty until an entry is selected.
    QString Programmpfad;

    bool Sucht() const { return m_sucht; }

    void Bt_Suche_startenClick();
    void LB_SuchergebnisClick();
    void Bt_AbbrechenClick();

    // The folders the option searches; tests replace them.
    static std::function<QStringList()> &Programmordner();
    // Major and minor version of the LibreOffice installation holding the
    // program file; false (and 0.0) when its settings files name none.
    static bool Lese_Version(const QString &programm, int &major, int &minor);
    // The entry of one program file as listed.
    static QString Eintrag(const QString &programm);
    // The program path of a listed entry (the text two characters after "#").
    static QString Pfad_von(const QString &eintrag);

private:
    void GetAllFiles(const QString &ordner, const QString &name);
    void Ordner_Zeigen(const QString &ordner);
    void reject() override;

    bool m_sucht = false;
    bool m_abbruch = false;
};

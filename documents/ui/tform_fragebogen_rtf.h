#pragma once

#include "documents/formbrieferzeugung.h"
#include "documents/ttexterzeugung.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class TDM_Datenbanken;
namespace qz {
class Vertragssitzung;
}

// "Fragebogen": the dialog of the form letters. The main window creates it
// for one of its form-letter actions (Aktionsname), shows it modally and
// frees it; the clerk chooses the parts, their templates and the file, and
// OK assembles the document in the word processor: blank forms without a
// contract, the letters of the contract in the entry window, or those of
// every chosen hit of the result list (each hit stamped with the dispatch).
class TForm_Fragebogen_RTF : public QDialog
{
    Q_OBJECT
public:
    using Quelle = qz::documents::Formbrieferzeugung::Quelle;

    // Zentrale: the run's central data module, whose contracts the letters
    // are written for (null: none).
    explicit TForm_Fragebogen_RTF(QWidget *owner, const QString &aktionsname, Quelle quelle, TDM_Datenbanken *Zentrale);
    ~TForm_Fragebogen_RTF() override;

    // Where the contracts come from: the result list when it is the active
    // window, else the contract open in the entry window, else none.
    static Quelle Quelle_Ermitteln(QWidget *hauptfenster, qz::Vertragssitzung *Vertrag);

    QString Aktionsname;
    Quelle Quelle_ = Quelle::Leer;
    qz::documents::TTexterzeugung Texterzeugung;

    // The settings the dialog reads when shown (default: the program's).
    std::function<qz::documents::Texteinstellungen()> Einstellungen_Lesen;
    std::function<qz::documents::Formbriefe::Briefkopfeinstellungen()> Briefkopf_Lesen;
    // The contracts, authorities, fonts and word processor of a run
    // (default: the program's central data module and office).
    std::function<qz::documents::Formbrieferzeugung::Quellen(TForm_Fragebogen_RTF &)> Quellen_Erzeugen;
    // The font option in the registry (default: the module settings).
    std::function<bool()> Schriftoption_Lesen;
    std::function<void(bool)> Schriftoption_Schreiben;

    QCheckBox *CB_Anschreiben;
    QCheckBox *CB_Fragebogen;
    QCheckBox *CB_Ausstattung;
    QCheckBox *CB_Auszug;
    QLabel *Image_Anschreiben;
    QLabel *Image_Fragebogen;
    QLabel *Image_Ausstattung;
    QLabel *Image_Auszug;
    QComboBox *CoB_Anschreiben;
    QComboBox *CoB_Fragebogen;
    QComboBox *CoB_Ausstattung;
    QComboBox *CoB_Auszug;
    QComboBox *CoB_Erklaerung;
    QLabel *Lb_Erklaerung;
    QCheckBox *CB_Alle;
    QCheckBox *CB_Schrift;
    QLabel *Lb_Dateiname;
    QLineEdit *Ed_DateiPfadName;
    QToolButton *SB_SaveDialog;
    QProgressBar *ProgressBar;
    QPushButton *Button_OK;
    QPushButton *Button_Cancel;
    QPushButton *BitBtn_Std_Help;

    void FormShow();
    void Button_OKClick();
    void Button_CancelClick();
    void SB_SaveDialogClick();
    // The template lists from the folders below "Formbriefe" of the template folder.
    void Fuelle_Vorlagenlisten();
    // The target file: the edit's text, ".rtf" appended when its extension is another.
    QString Zieldatei() const;
    // The clerk's choice with the templates' paths.
    qz::documents::Formbrieferzeugung::Auswahl Auswahl() const;
    // The path saved by the last run (empty when none).
    QString Ergebnis;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // stores the font option however the dialog closes
    void done(int ergebnis) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    const qz::documents::Formbriefe::Aktion *m_aktion = nullptr;
    bool m_Gezeigt = false;
    bool m_Laeuft = false;
    void Markierungen_Aktualisieren();
    void AusgabeSteuerung();
};

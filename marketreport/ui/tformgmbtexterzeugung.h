#pragma once

// "Texterzeugung Grundstücksmarktbericht": the clerk confirms the file name
// and the window writes the market report document (Ausgabeart 0) or, as
// "Texterzeugung Selektionsergebnisse", the workbook of the selection
// results (Ausgabeart 1). The caller creates it, sets the outline and the
// kind, shows it modally and frees it. During a run the progress stands in
// the window and "Abbrechen" asks whether to stop.

#include "marketreport/output/gmb_texterzeugung.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <QDateTime>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QToolButton;
class QWidget;

namespace qz {
class Anmeldedienst;
class Einstellungsdienst;
} // namespace qz

namespace qz::gmb {
struct Eintragsdienste;
}

class TFormGMBTexterzeugung : public TForm_StdDlg
{
    Q_OBJECT
public:
    TFormGMBTexterzeugung(QWidget *owner, qz::gmb::Eintragsdienste &Dienste, qz::Einstellungsdienst &Einstellungen,
                          qz::Anmeldedienst &Anmeldung);
    ~TFormGMBTexterzeugung() override;

    // 0 Word document, 1 workbook of the selection results
    int Ausgabeart = 0;
    TInhaltsverzeichnis *Inhaltsverzeichnis = nullptr;

    // What the run reads when the window is shown (default: the settings
    // of the program); tests hand in their own.
    std::function<GMB_Ausgabeeinstellungen()> Einstellungen_Lesen;
    // The word-processor session (default: the program's).
    std::function<std::unique_ptr<qz::documents::TUtilsWord>()> Word_Erzeugen;
    // Opens a written file for the clerk (default: the desktop's program
    // for it); false when that failed.
    std::function<bool(const QString &)> Dokument_Oeffnen;
    // Called when a run begins (the caller closes what shows the entries
    // the run computes); the window waits for OK without it.
    std::function<void()> Vor_Lauf;

    QLabel *Lb_Zeile1;
    QLabel *Label4;
    QLineEdit *Ed_DateiPfadName;
    QToolButton *SB_SaveDialog;
    TQZBitBtn *Button_OK_Neu;
    TQZBitBtn *Button_Cancel_Neu;
    TQZBitBtn *BitBtn_Std_Help_Neu;
    QWidget *Pn_Fortschritt;
    QProgressBar *ProgressBar;
    QLabel *LabelProzent;
    QLabel *LabelLaufzeit;
    QLabel *LabelRestzeit;
    QCheckBox *CB_Word_nicht_sichtbar;
    QCheckBox *CB_SchreibeTyp1;
    QCheckBox *CB_SchreibeTyp2;
    QCheckBox *CB_SchreibeTyp3;
    QCheckBox *CB_SchreibeTyp4;
    QCheckBox *CB_MemoAusgabe;
    QCheckBox *CB_Exceptions_ausgeben;
    QPlainTextEdit *Memo1;

    void FormShow() override;
    void SB_SaveDialogClick();
    void CB_SchreibeTyp1234Click();
    void Text_erzeugen();
    void Button_Cancel_NeuClick();
    // The file filter of the save dialog in the window's mode.
    QString Dateifilter() const;
    bool Laeuft() const { return m_laeuft; }
    bool Abbruch() const { return m_abbruch; }

protected:
    QPushButton *Standardknopf() const override;
    void resizeEvent(QResizeEvent *e) override;
    void reject() override;

private:
    void Sichtbarkeit();
    bool Schritt();
    void Mappe_Erzeugen(GMB_Texterzeugung &Lauf);
    // Names the written file, opens it when asked (with the given program,
    // else the desktop's), and says in German why it could not.
    void Datei_Melden(const QString &Datei, bool Oeffnen, const QString &Programm);

    qz::gmb::Eintragsdienste &m_dienste;
    qz::Einstellungsdienst &m_einstellungen;
    qz::Anmeldedienst &m_anmeldung;
    GMB_Ausgabeeinstellungen m_e;
    bool m_laeuft = false;
    bool m_abbruch = false;
    bool m_dokumentOffen = false;
    QDateTime m_start, m_letzteAnzeige;
};

#pragma once

#include "core/dienste.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QRadioButton;
class TStatistikmodulBerechnungspalten;
class TStatistikmodulStatistikBaumklasse;

// "Datenausgabe": the value matrix with its captions, the contracts and the
// statistics to a workbook, an RTF document from a template of the folder
// "Datenanalyse", or a text file.
class TForm_StatistikmodulAusgabeExcel : public TForm_StdDlg
{
    Q_OBJECT
public:
    // Anmeldung: the logged-in user, whose name the document's placeholders show.
    TForm_StatistikmodulAusgabeExcel(QWidget *owner, const TStatistikmodulBerechnungspalten &matrix,
                                     const TStatistikmodulStatistikBaumklasse &statistik,
                                     const qz::Anmeldedienst &Anmeldung);

    QRadioButton *rbExcel;
    QRadioButton *rbWord;
    QRadioButton *rbText;
    QFrame *PanelExcel;
    QFrame *PanelText;
    QFrame *PanelWord;
    QLineEdit *EditFileNameExcel;
    QLineEdit *EditFileNameTxt;
    QComboBox *ComboBoxWord;
    QLineEdit *EditFileNameWord;
    QLineEdit *EditTrennzeichen;
    QLineEdit *EditZeichenkette;
    QCheckBox *cbFeldnamen;
    QLineEdit *EditZeilentrenner;
    QCheckBox *cbDoppelteWerte;
    QCheckBox *cbErsteZeile;
    QCheckBox *cbVertrag;
    QCheckBox *cbCalc;
    QCheckBox *cb1000Trennzeichen;

    // The criteria line of the search the data came from.
    QString Selektionskriterien;
    // Opens a written file when the database settings ask for it (excel:
    // the workbook, else the document); empty: nothing is opened.
    std::function<void(const QString &datei, bool excel)> Oeffnen;

    void FormShow() override;
    void done(int r) override;
    // The output to the chosen target; false when nothing was written
    // (refused, failed or answered No).
    bool Ausgeben();

private:
    void Ziel_Zeigen();
    QString Vorlagenordner() const;

    const TStatistikmodulBerechnungspalten &m_matrix;
    const TStatistikmodulStatistikBaumklasse &m_statistik;
    const qz::Anmeldedienst &m_anmeldung;
};

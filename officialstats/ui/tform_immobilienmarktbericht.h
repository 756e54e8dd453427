#pragma once

// "Immobilienmarktbericht Deutschland", "... Bundesländer", "... Marktsegmente":
// the figures for the national real-estate market report for a year (its
// half-years or quarters) or a range of contract dates, for one or all
// committees or per market segment, written as a CSV file or a workbook into
// the statistics folder; afterwards the protocol of the columns.

#include "officialstats/reports/timmobilienmarktbericht.h"
#include "widgets/forms/ui/tform_std.h"

#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TBmDateEdit;
class TForm_Plausi_Protokoll;

namespace qz {
struct Dienste;
}

class TForm_Immobilienmarktbericht : public TForm_Std
{
    Q_OBJECT
public:
    TForm_Immobilienmarktbericht(QWidget *owner, qz::Dienste &dienste, IMBD_Modus modus);
    ~TForm_Immobilienmarktbericht() override;

    bool Modus_Laender() const { return m_bericht->Modus_Laender(); }
    bool Modus_Marktsegmente() const { return m_bericht->Modus_Marktsegmente(); }
    TImmobilienmarktbericht &Bericht() { return *m_bericht; }

    QRadioButton *rbRegNrJahr;
    QGroupBox *pnlRegJahr;
    QLineEdit *Edit1;
    QLabel *lblZyklus;
    QComboBox *cbZyklus;
    QRadioButton *rbVertragsdatum;
    QGroupBox *pnlVertragsdatum;
    TBmDateEdit *edVertragsdatumVon;
    TBmDateEdit *edVertragsdatumBis;
    QWidget *pnlGAA;
    QComboBox *ComboBox1;
    QWidget *Panel2;
    QLineEdit *txtPLZ;
    QRadioButton *cbCSV;
    QRadioButton *cbXLS;
    QPushButton *Button1;
    QPushButton *btnOK;

    void FormShow() override;
    // The inputs after a click on a period or file-type button.
    void Aktualisiere_Eingaben(QObject *geklickt);
    // "Bericht erzeugen": checks the inputs and runs the report.
    void Button1Click();
    void Erzeuge_Bericht(const TImmobilienmarktbericht::Auftrag &a);

    // The run's inputs as the controls hold them.
    TImmobilienmarktbericht::Auftrag Auftrag() const;
    // The file written by the last run (empty: none).
    QString Letzte_Datei;

    // Shows the written file (the spreadsheet program of the desktop) and
    // the protocol window modally; tests replace them.
    static std::function<void(const QString &datei)> &Datei_Zeigen();
    static std::function<void(TForm_Plausi_Protokoll &)> &Protokoll_Zeigen();

private:
    std::unique_ptr<TImmobilienmarktbericht> m_bericht;
    qz::Dienste &m_dienste;
};

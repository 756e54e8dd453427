#pragma once

// The frame of the dialogs that deliver the purchase-value statistics to
// the state statistics offices of Saxony, Mecklenburg-Vorpommern,
// Thuringia, Bavaria and Saarland: report year and quarter (Bavaria: the
// delivery), record kind, committee, the office's additional fields, the run
// with its progress and protocol, and the printed protocol. "S&chließen"
// stores the office's settings; closing otherwise stores nothing.

#include "officialstats/stateoffices/tlandesamtexport.h"
#include "search/ui/tform_stdsuchform.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QProgressBar;
class QPushButton;
class QToolButton;
class TdmDBXStatistischeLandesaemter;

namespace qz {
struct Dienste;
}

class TForm_Statistik_SLA : public TForm_StdSuchForm
{
    Q_OBJECT
public:
    using Land = TLandesamtExport::Land;

    TForm_Statistik_SLA(QWidget *owner, qz::Dienste &dienste, TdmDBXStatistischeLandesaemter &modul, Land land);

    QLineEdit *edtJahr;
    QComboBox *cbQuartal = nullptr;
    QComboBox *cbDatenlieferung = nullptr; // Bavaria: deliveries 1 to 5
    QComboBox *ComboBox_Satzart;
    QWidget *pnlGAAKennung;
    QComboBox *cbGAAKennung;
    QLineEdit *Ed_OFD = nullptr;
    QLineEdit *Ed_FA = nullptr;
    QLineEdit *Ed_Grunderwerb_Liste = nullptr;
    QLineEdit *Ed_GAAKuerzel = nullptr;
    QCheckBox *cbGesperrteVertraege = nullptr;
    QCheckBox *cbDifferenzdatenabgabe = nullptr;
    QLineEdit *edtGAASchluessel = nullptr; // Bavaria
    QLineEdit *edtKreisSchluessel = nullptr; // Bavaria
    QPushButton *Button2;
    QProgressBar *ProgressBar1;
    QPlainTextEdit *Memo_Protokoll;
    QToolButton *SpeedButton1;

    Land Bundesland() const { return m_land; }
    // Fills the committee list; false (after its message) when the dialog
    // cannot open.
    virtual bool Vorbereiten();
    void FormShow() override;
    // Runs the export of the chosen record kind.
    void Button2Click();
    // Prints the protocol: to the printer given, or through the print
    // dialog.
    void Drucke_Protokoll(QPrinter *ziel = nullptr);
    // Stores the settings (Saxony, Mecklenburg-Vorpommern).
    void Button_OKClick();
    // Opens a written workbook (the tests replace it).
    std::function<void(const QString &datei)> Mappe_Oeffnen;
    // The day of a run (the tests set it); today when unset.
    std::optional<QDate> Heute;

protected:
    void done(int r) override;
    qz::Dienste &m_dienste;
    bool m_kennungenAktiv = false;
    bool m_vorbereitet = false;

private:
    TdmDBXStatistischeLandesaemter &m_modul;
    Land m_land;
};

#pragma once

// "Anpassung an BRW": the conversion of several contracts to their standard
// land value with one set of settings. The run starts by itself shortly
// after the window shows; a progress bar follows it, Cancel asks before it
// stops (the contracts converted so far stay stored), a contract that is
// open elsewhere is skipped and named in the protocol and at its end. The
// protocol can be printed; OK closes the window after the run.

#include "widgets/forms/ui/tform_stddlg.h"

#include <QPointer>
#include <QStringList>

class QGroupBox;
class QPlainTextEdit;
class QProgressBar;
class QTimer;
class TDM_Bodenpreisindex;
namespace qz {
struct Dienste;
}
namespace qz::data {
class DataSet;
}

class TForm_Bodenpreisindex_AnpAnBRWCalc : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Bodenpreisindex_AnpAnBRWCalc(qz::Dienste &Dienste, QWidget *owner = nullptr);

    // The contract IDs as decimal texts, in the order of the run.
    QStringList Vertragsliste;
    // The settings (one row with the land columns); not owned.
    QPointer<qz::data::DataSet> Vorgabedaten;
    // The user asked to stop.
    bool Abbruch = false;
    // The land price index module of the run; null: the program's (or one
    // of the window's own).
    TDM_Bodenpreisindex *Modul = nullptr;

    QProgressBar *ProgressBar1;
    QGroupBox *GroupBox_Protokoll;
    QPlainTextEdit *Memo1;
    TQZBitBtn *SpeedButton_Drucken;
    QTimer *TimerStart;

    // The run (the timer's first event); it runs once.
    void Lauf();
    bool Laeuft() const { return m_laeuft; }
    // Contracts stored, and the ones skipped because they were held.
    int Angepasst() const { return m_angepasst; }
    const QStringList &Gesperrte() const { return m_gesperrte; }
    QStringList Protokoll() const;

protected:
    void FormShow() override;
    void done(int r) override;

private:
    bool Abbrechen();
    void Zeile(const QString &Text);
    qz::Dienste &m_dienste;
    bool m_laeuft = false;
    bool m_gelaufen = false;
    int m_angepasst = 0;
    QStringList m_gesperrte;
};

#pragma once

// "BRW-Ableitung angepasste Kaufpreise": step 3 of the derivation for a
// group. Shortly after it shows, the dialog adjusts every zone's sales and
// previous standard land values (each zone stored in one transaction),
// fills the wizard's two step-3 trees zone by zone, shows the progress of
// the zones and of the current zone's entries, and writes a protocol that
// can be printed. "Schließen" closes it with 1 only after the run reached
// its end; after a failed run it closes with 0, so step 3 is not marked
// done.

#include "landvalues/ableitung/brwanpassungsfaktoren.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <functional>

class QGroupBox;
class QPlainTextEdit;
class QPrinter;
class QProgressBar;
class QTimer;
class TDM_Datenbanken;

namespace qz::brw {
class BRWAbleitungsbaum;
class TDM_Bodenrichtwertableitung;
} // namespace qz::brw

class TForm_BRWAbleitungAnpassungenBerechnen : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_BRWAbleitungAnpassungenBerechnen(qz::brw::TDM_Bodenrichtwertableitung &Ableitung,
                                           TDM_Datenbanken &Datenbanken, QWidget *owner = nullptr);
    ~TForm_BRWAbleitungAnpassungenBerechnen() override;

    // --- what the wizard sets before showing the dialog ----------------------------
    bool Kaufpreise_bereinigt = true;
    int Gruppen_ID = 0;
    quint16 Rueckschau_BRW = 4;
    qz::brw::BRWAbleitungsbaum *Baum_Vertraege = nullptr;
    qz::brw::BRWAbleitungsbaum *Baum_Bodenrichtwerte = nullptr;

    QFrame *Bevel1;
    QProgressBar *ProgressBar1; // the zones of the group
    QProgressBar *ProgressBar2; // the sales, then the previous values of the zone
    QGroupBox *GroupBox_Protokoll;
    QPlainTextEdit *Memo1;
    TQZBitBtn *SpeedButton1;
    QTimer *Timer1;

    // The run; true when it reached its end.
    bool Berechne_Anpassungen();
    bool Lauf_beendet() const { return m_beendet; }
    bool Laeuft() const { return m_laeuft; }
    // Prints the protocol written so far.
    void Drucke_Protokoll();

    // How the printer is chosen (the print dialog by default; false:
    // cancelled). Tests set up a PDF printer instead.
    std::function<bool(QPrinter &)> Drucker_Waehlen;
    // The lookup data of a run (by default the lookup tables of the
    // settings' folder and the index series of the database).
    std::function<qz::brw::TAnpassungsnachschlag()> Nachschlag;

    // 1 only after a run that reached its end; a close asked for while the
    // run works takes effect when it stops.
    void done(int r) override;

protected:
    void FormShow() override;

private:
    qz::brw::TDM_Bodenrichtwertableitung &m_ableitung;
    TDM_Datenbanken &m_dm;
    bool m_laeuft = false;
    bool m_beendet = false;
    int m_schliessen = -1; // a close asked for while the run works
};

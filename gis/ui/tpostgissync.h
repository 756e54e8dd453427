#pragma once

// The protocol window of a PostGIS synchronisation run ("PostGIS Historie"):
// shown modally by the run's caller, it starts the run once when it is first
// shown, lists its protocol lines and closes itself two seconds after a run
// without warnings; after a run with warnings it keeps the lines and offers
// OK. The lines can be printed.

#include "gis/postgis/tpostgisabgleich.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <QTimer>

#include <memory>

class QPlainTextEdit;
class QProgressBar;
class QToolButton;

class TPostGISSync : public TForm_StdDlg, public TPostGISAbgleich::Anzeige
{
    Q_OBJECT
public:
    TPostGISSync(QWidget *owner, qz::Datenbankdienst &datenbank, qz::Anmeldedienst &anmeldung, int vertragId,
                 TSCGISEinstellungen &einstellungen);
    ~TPostGISSync() override;

    QPlainTextEdit *meProtokoll;
    QProgressBar *ProgressBarSyncStatus;
    QToolButton *SpeedButtonPrintProtokoll;
    QTimer TimerCloseHistorie;

    // Show the window modally and run the synchronisation, respectively the
    // removal of the contract from the mirror.
    void Synchronisiere_Vertrag();
    void Loesche_Vertrag();

    void Drucke_Protokoll();

    TPostGISAbgleich &Abgleich() { return *m_abgleich; }

protected:
    void showEvent(QShowEvent *e) override;

    // what the run shows
    void Zeile(const QString &zeile) override;
    void Fortschritt(int position) override;

private:
    enum class Modus { Synchronisieren, Loeschen };
    void starten();

    std::unique_ptr<TPostGISAbgleich> m_abgleich;
    Modus m_modus = Modus::Synchronisieren;
    bool m_gestartet = false;
};

#pragma once

#include <QDateTime>
#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class TQZBitBtn;

// The progress window: "Bitte warten!", a message, a real progress bar and
// the labels for percent done, elapsed and estimated remaining time. Its
// user creates it with itself as owner, sets the number of steps, calls
// Starten, Schritt once per item (SetMeldung to change the text) and
// Beenden, and frees it. The window has no thread: it keeps the program
// responsive by processing pending events once per refresh.
class TForm_Progress2 : public QDialog
{
    Q_OBJECT
public:
    // clock: where the current time comes from (the system clock when
    // empty); tests pass their own.
    explicit TForm_Progress2(QWidget *owner = nullptr, std::function<QDateTime()> clock = {});

    // Move the window down by its own height whenever it is shown.
    bool Verschieben = true;

    void Starten(const QString &meldung);
    void Schritt();
    void SetMax(int maximum);
    int GetMax() const;
    // The bar to its maximum, the labels as they are.
    void Fertig();
    void SetMeldung(const QString &meldung);
    void Beenden();

    // Position of the bar; unlike the bar itself it may pass the maximum,
    // which the percent label then reports.
    int Position() const { return m_position; }
    bool Laeuft() const { return m_running; }

    // Shows the button "&Abbrechen" below the bar; after a click on it
    // Abgebrochen is true (the user of the window ends its work then).
    void Abbrechen_Erlauben();
    bool Abgebrochen() const { return m_abgebrochen; }

    QLabel *Label1;
    QProgressBar *ProgressBar1;
    QLabel *LabelProzent;
    QLabel *LabelLaufzeit;
    QLabel *LabelRestzeit;
    TQZBitBtn *Button_Abbrechen;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Anzeige_Aktualisieren();
    void setPosition(int position);
    QDateTime now() const;

    std::function<QDateTime()> m_clock;
    bool m_running = false;
    bool m_abgebrochen = false;
    int m_position = 0;
    int m_maximum = 0;
    QDateTime m_start;
    QDateTime m_lastRefresh;
};

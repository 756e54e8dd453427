#pragma once

// The main window's reaction to the maintenance notifications of the
// administration tool, and the timers the main window runs.
//
// The administration tool posts the database events QZ_Wartung (the
// programs are to end) and QZ_Information (a request only); the central
// data module hands them to the main window, which forwards them to
// Wartung_Ankuendigen and Information_Anzeigen here.
//
// QZ_Wartung: with the administrator's request the main actions are
// switched off and Timer_Wartung_Close ticks every 30 seconds, whether or
// not anybody confirms the request; the notice names the end, five minutes
// on, by the clock, and that an open contract is stored. In the first half
// of every further minute a reminder "Tarnholt-Quendra wird in N min.
// automatisch beendet (um ... Uhr)." appears while no box of the countdown
// is open (an unattended screen keeps the notice alone), and the tick at
// the announced end sets Wartung_Beenden and closes the program. The boxes
// are modal while the timer keeps running: a reminder shows from the event
// loop after its tick returned (a timer whose tick waits in a box does not
// tick again), later ticks run inside the open box, and the close happens
// regardless of open boxes, so the hook that closes the program must end it
// even while message boxes are open.
//
// The main window owns one instance, gives it its hooks and connects the
// database events; messages go through qz::Dialogs.

#include "core/dialogs.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace qz {

class Wartung : public QObject
{
    Q_OBJECT
public:
    // What the component asks of the main window.
    struct Hooks {
        // Switches the actions with these names on (true) or off (false).
        std::function<void(const QStringList &aktionen, bool aktiv)> aktionenSchalten;
        // Closes the main window and so ends the program (every open
        // contract is closed without its closing question while
        // Wartung_Beenden is set).
        std::function<void()> programmBeenden;
        // Sets the main window to the work area of the desktop.
        std::function<void()> arbeitsbereichSetzen;
        // The once-a-second work of the main window (the request report of
        // the CSO link).
        std::function<void()> proSekunde;
        // The clock; empty: QDateTime::currentDateTime.
        std::function<QDateTime()> jetzt;
    };

    explicit Wartung(Hooks hooks, QObject *parent = nullptr);
    ~Wartung() override;

    // The actions switched off by the maintenance notice, in this order.
    static const QStringList &Gesperrte_Aktionen();
    // "Der Datenbankadministrator fordert Sie auf, ..." (ends with a blank).
    static QString Aufforderung();
    // The reminder of the countdown for the whole minutes elapsed, with the
    // end by the clock.
    static QString Erinnerung(int vergangeneMinuten, const QDateTime &ende);
    // The request with the sentence on the automatic end at `ende`.
    static QString Ankuendigung(const QDateTime &ende);

    // QZ_Wartung: the main actions go off and the countdown starts, then the
    // request with the sentence on the automatic end is shown (a second
    // notice restarts the countdown from its own time).
    void Wartung_Ankuendigen();
    // When the countdown ends the program (invalid before a notice).
    QDateTime Wartung_Ende() const;
    // QZ_Information: the request alone; returns the dialog's result.
    ModalResult Information_Anzeigen();

    // One tick of each timer (the timers call these; tests call them with
    // their own clock).
    void Timer_Wartung_CloseTimer();
    void TimerFullscreenTimer();
    void TimerProSekTimer();

    // The moment the maintenance notice came.
    QDateTime Wartung_Start;
    // Set when the countdown closes the program; the contract entry window
    // then closes an open contract without asking.
    bool Wartung_Beenden = false;

    // 30 s, off until a maintenance notice; its last tick comes at the end.
    QTimer Timer_Wartung_Close;
    // 250 ms, on at creation; the start-up starts it once more at its end.
    QTimer TimerFullscreen;
    // 1 s, off; started when the CSO link is in use.
    QTimer TimerProSek;

private:
    QDateTime jetzt() const;
    // Shows a box of the countdown (the notice, a reminder), counted while
    // it is open.
    void Hinweis_Zeigen(const MessageRequest &r);

    Hooks m_hooks;
    // Boxes of the countdown shown or waiting to show.
    int m_offeneHinweise = 0;
    // The tick of the countdown (Timer_Wartung_Close's interval at the
    // notice).
    int m_takt = 0;
};

} // namespace qz

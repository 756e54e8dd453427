#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// The routines of a window the program shows once at a time (the global
// wait windows): the pointer holds the open one or none.

// Closes and frees the open window; the pointer is empty before the window
// closes, so that whoever asks during the close finds none.
template <class Fenster>
void Einzelfenster_Schliessen(QPointer<Fenster> &fenster)
{
    if (!fenster)
        return;
    Fenster *w = fenster;
    fenster = nullptr;
    if (w->isVisible())
        w->close();
    w->deleteLater();
}

// Closes the open window and creates the new one of the owner with the
// message; the caller places and shows it.
template <class Fenster>
Fenster *Einzelfenster_Erzeugen(QPointer<Fenster> &fenster, QWidget *owner, const QString &meldung)
{
    Einzelfenster_Schliessen(fenster);
    fenster = new Fenster(owner);
    fenster->Meldung = meldung;
    return fenster;
}

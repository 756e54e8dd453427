#pragma once

// General routines that need the desktop: opening documents and addresses,
// finding a window of the program by its title.

#include <QString>

class QWidget;

// Opens a file, folder or web address with the desktop's default program;
// false when the desktop refuses.
bool Oeffne_Datei(const QString &dateiOderAdresse);

// Shows a file the program wrote (a document, workbook or help file) in the
// desktop's program for its kind; when none opens it, the clerk is told
// where the file is, and the result is false.
bool Zeige_Dokument(const QString &datei);

// The first top-level window of the program whose title (up to 255
// characters) contains the text, regardless of case; null when none.
QWidget *Finde_Fenster_mit_Titel(const QString &text);

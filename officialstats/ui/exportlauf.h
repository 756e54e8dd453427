#pragma once

// What the export dialogs of the DatML-RAW-D messages share: running an
// export with the busy cursor and its protocol in the memo, offering the
// written file for the delivery, and opening a help PDF.

#include <QString>
#include <QStringList>

#include <functional>

class QPlainTextEdit;
class QPrinter;
class QWidget;

namespace qz::officialstats {

// Runs the export; its protocol then stands in the memo, and an error that
// ended it is shown. The new CORE row, -1 when none was written.
int Export_Ausfuehren(QPlainTextEdit *memo, const QStringList &protokoll, const std::function<int()> &lauf);
// The lines of the protocol the memo shows (none when it is empty): a run
// that stops at its key tables leaves them as they were.
QStringList Bisheriges_Protokoll(const QPlainTextEdit *memo);
// Says that the file was written and opens the delivery dialog on its row.
void Lieferung_Anbieten(int coreId, const std::function<void(int)> &oeffnen);
// Opens a PDF of the template folder, or says that it is missing, who
// supplies it and where it belongs.
void PDF_Oeffnen(const QString &ordner, const QString &datei);

// Prints a protocol under "Protokoll: Tarnholt-Quendra Schnittstelle "
// + interface with the date: on the printer given, or on the one the print
// dialog chooses (nothing when it is cancelled). The lines in Arial of the
// size given.
void Protokoll_Drucken(QWidget *eltern, QPrinter *ziel, const QString &schnittstelle, const QStringList &zeilen,
                       int punkte = 10);

} // namespace qz::officialstats

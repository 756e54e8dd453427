#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "statistics/statistik_gmm_saetze.h"

class QHBoxLayout;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QWidget;

// The pieces the forms of the analyses share: their grids, number texts
// and the stored colours.
namespace qz::statistics::ui {

// The row with the buttons "Berechnung starten" and "Aktuelle Berechnung abbrechen".
QHBoxLayout *Startknoepfe(QWidget *seite, QPushButton *&start, QPushButton *&abbruch);
// A read-only protocol memo.
QPlainTextEdit *Protokollfeld(QWidget *eltern = nullptr);

// Lets the window's messages run, at most every 30 ms (a computation calls
// it at every step).
std::function<void()> Nachrichtenschleife();
// Shows the wait window with a text, closes it on an empty one.
std::function<void(const QString &)> Wartefenster();

// A read-only grid with the column titles.
QTableWidget *Analysentabelle(QWidget *eltern, const QStringList &titel, const char *name);
// Puts a text into a cell (editable or not).
void Zelle(QTableWidget *t, int zeile, int spalte, const QString &text, bool editierbar = false);
// A tick box cell.
void Hakenzelle(QTableWidget *t, int zeile, int spalte, std::optional<bool> wert, bool editierbar);
// The rows of the hypothesis grid: name, test value, critical value, significance.
void Hypothesen_Fuellen(QTableWidget *t, const std::vector<Hypothese_Satz> &hypothesen);
// A number in the user's format, empty for none.
QString Zahltext(std::optional<double> wert, int stellen = 10);
// A typed number in the user's format (comma or point), nothing for an empty text.
std::optional<double> Zahl_Aus_Text(const QString &text, bool &ok);
// A stored colour (red in the lowest byte) and back.
QColor Farbe(int farbwert);
int Farbwert(const QColor &farbe);

} // namespace qz::statistics::ui

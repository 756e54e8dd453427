#pragma once

// Small pieces the NHK 2000 dialogs share: bound edits in a form layout,
// the reaction to leaving a control, the information boxes and the yellow
// information window with lines of text.

#include <QString>
#include <QStringList>

#include <functional>

class QFormLayout;
class QLineEdit;
class QWidget;

namespace qz::data {
class DataSet;
class DataSource;
} // namespace qz::data

namespace qz::nhk2000 {

struct Listenzeile;
// The value-list row under the dataset's cursor (not found: closed or empty).
Listenzeile Lese_Listenzeile(const qz::data::DataSet &ds);

// Runs `handler` after the control lost the focus. Call it before the
// control is bound to a field: the binding then writes the field first.
void Beim_Verlassen(QWidget *control, std::function<void()> handler);
// A line edit bound to a field of the source, added to the form layout
// under the label (no label: no row is added).
QLineEdit *Feldedit(QWidget *parent, qz::data::DataSource *quelle, const QString &feld, bool nurLesen = false,
                    std::function<void()> beimVerlassen = {});
// The value of a number field of the dataset, an empty field (or a closed
// dataset) read as 0.
double Zahl(const qz::data::DataSet &ds, const QString &feld);
// Information box with OK.
void Info(const QString &text);
// Question with Yes/No; true for Yes.
bool Frage(const QString &text, bool warnung = true);
// A modal window with a yellow read-only memo holding the lines.
void Memo_Info(QWidget *owner, const QString &caption, const QStringList &zeilen);

} // namespace qz::nhk2000

#pragma once

// Small pieces the NHK 2000 dialogs share: bound edits in a form layout,
// the reaction to leaving a control, the information boxes and the yellow
// information window with lines of text.

#include <QString>
#include <QStringList>

#include <functional>

class QFormLayout;
class QLineEdit;
class QVBoxLayout;
class QWidget;
class TForm_Std;
class TQZIBComboEdit;
struct TColumn;

namespace qz {
class Datenbankdienst;
}

namespace qz::data {
class DataSet;
class DataSource;
class DBNavigator;
class DBTableView;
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

// An extendable selection field on a field of the source, listing BEZ of
// its lookup table by SORT_ORDER, under the field rights of `rechteId`.
TQZIBComboEdit *Auswahlfeld(QWidget *parent, qz::Datenbankdienst &datenbank, qz::data::DataSource *quelle,
                            const char *feld, int rechteId);

// The rows of other corrections: a navigator above a grid of the columns
// BEZ (titled `titel`, under the field rights 499 through `spalte`, which
// carries its pick list) and FAKTOR, added to the layout and hooked into
// the form's field rights.
struct Sonstige_Zeilen {
    qz::data::DBNavigator *Navigator;
    qz::data::DBTableView *Grid;
};
Sonstige_Zeilen Sonstige_Raster(TForm_Std &form, QVBoxLayout *layout, qz::data::DataSource *zeilen, TColumn &spalte,
                                const QString &titel);
// One row of other corrections: a navigator above the extendable selection
// field of BEZ (lookup table `tabelle`, captioned `titel`, field rights 499)
// and the edit of FAKTOR, added to the layout.
struct Sonstige_Einzelzeile {
    qz::data::DBNavigator *Navigator;
    TQZIBComboEdit *BEZ;
    QLineEdit *FAKTOR;
};
Sonstige_Einzelzeile Sonstige_Zeile(QVBoxLayout *layout, qz::Datenbankdienst &datenbank, qz::data::DataSource *zeilen,
                                    const QString &tabelle, const QString &titel);
// The BEZ of the catalogue's rows as the column's pick list.
void Auswahlliste_Fuellen(TColumn &spalte, qz::data::DataSet &katalog);

} // namespace qz::nhk2000

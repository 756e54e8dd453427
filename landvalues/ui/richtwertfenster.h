#pragma once

// What the windows of standard land values and reference values share: the
// list navigator whose insert opens the single view, the key date typed in
// the single view, and the sort dialog over the list's grid with the
// columns of the sort order drawn in the highlight colours.

#include <QDialog>
#include <QSet>
#include <QString>

#include <functional>

enum class BRW_Kopie;
class QStyledItemDelegate;
class TForm_Bodenrichtwert_Kopieren;
class QToolButton;
class TForm_Suchergebnis_Sortierung;
class QWidget;
namespace qz::data {
class ClientDataSet;
class DataSet;
class DBNavigator;
class DBTableView;
} // namespace qz::data

namespace qz::brw {

// Puts a button of its own (object name "Einfuegen") in the place of the
// navigator's insert button, which is hidden.
QToolButton *Eigenes_Einfuegen(qz::data::DBNavigator &Navigator);

// The key date of the current row in the short date format, empty for none.
QString Stichtag_Text(const qz::data::DataSet &Liste);
// A typed key date into STICHTAG of the current row (empty: null); a text
// that is no date is answered with a message and changes nothing, an
// unchanged text puts the row into no edit state.
void Stichtag_Uebernehmen(qz::data::DataSet &Liste, const QString &Text);

// The copy dialog preset with the current row's zone and key date, old
// and new.
void Kopie_Vorbelegen(TForm_Bodenrichtwert_Kopieren &Dialog, const qz::data::DataSet &Liste);

// Showing a dialog: by Ausfuehren (as it is now) when given, else modal;
// true on OK.
template <class Dialog>
std::function<bool()> Zeigen(Dialog &D, std::function<bool(Dialog &)> Ausfuehren)
{
    return
        [&D, Ausfuehren = std::move(Ausfuehren)] { return Ausfuehren ? Ausfuehren(D) : D.exec() == QDialog::Accepted; };
}

// Shows the copy dialog until Kopie, given the new zone and key date as
// entered, makes the copy or the dialog is cancelled. A key that exists
// (of a Richtwert, the kind of value named in the message) or a key date
// that is none is answered with a message, and the dialog shows again.
void Kopien_Anlegen(TForm_Bodenrichtwert_Kopieren &Dialog, const std::function<bool()> &Zeigen,
                    const QString &Richtwert,
                    const std::function<BRW_Kopie(const QString &Zone, const QString &Stichtag)> &Kopie);

// The columns of the grid drawn in the highlight colours, by field.
class Spaltenhervorhebung
{
public:
    Spaltenhervorhebung(qz::data::DBTableView &Grid, QStyledItemDelegate &Delegat);
    void Setzen(const QString &Feld, bool An);
    void Leeren() { m_felder.clear(); }
    const QSet<QString> &Felder() const { return m_felder; }
    // The sort dialog over the visible columns; on OK the chosen columns
    // are highlighted and the list sorted by their fields (Sortierfeld
    // maps a column's field to the field it sorts by).
    void Sortieren(QWidget *Besitzer, qz::data::ClientDataSet &Liste,
                   const std::function<bool(TForm_Suchergebnis_Sortierung &)> &Ausfuehren,
                   const std::function<QString(const QString &)> &Sortierfeld,
                   const std::function<void(const QString &Felder, bool Aufsteigend)> &Sortiere);

private:
    qz::data::DBTableView &m_grid;
    QStyledItemDelegate &m_delegat;
    QSet<QString> m_felder;
};

} // namespace qz::brw

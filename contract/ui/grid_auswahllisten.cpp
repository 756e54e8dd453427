/*
 * Keeps the pick lists of some grid columns up to date by watching the focus. The constructor
 * registers a column object per definition with the form and connects to the application-wide
 * focus signal, which leads to Betreten and Verlassen. Lists are read from the database again at
 * each entry, so changes to a lookup table show up the next time the grid is entered.
 */
#include "contract/ui/grid_auswahllisten.h"

#include "core/db_utils.h"
#include "core/tdm_datenbanken.h"
#include "platform/data/ui/dbtableview.h"
#include "widgets/controls/ui/tcolumnliste.h"
#include "widgets/forms/ui/tform_std.h"

#include <QApplication>

namespace qz::contract {

namespace {

// A null widget counts as outside. Cell editors are descendants of the grid and count as inside,
// so opening one is no leaving.
bool gaIn(const QWidget *w, const QWidget *grid)
{
    return w && (w == grid || grid->isAncestorOf(w));
}

} // namespace

Grid_Auswahllisten::Grid_Auswahllisten(qz::Dienste &Dienste, TForm_Std &Form, qz::data::DBTableView *Grid,
                                       const std::vector<Grid_Auswahlspalte> &Spalten, std::function<void()> Posten)
    : QObject(&Form)
    , m_dienste(Dienste)
    , m_form(Form)
    , m_grid(Grid)
    , m_posten(std::move(Posten))
{
    for (const Grid_Auswahlspalte &s : Spalten) {
        auto spalte = std::make_unique<TColumn>();
        spalte->Grid = Grid;
        spalte->FieldName = QString::fromLatin1(s.Feld);
        // The form's list gets a plain pointer; the object itself stays owned by m_spalten.
        // m_tabellen grows in step, so both share one index.
        Form.Spaltenliste->Spalte_Hinzufuegen(spalte.get(), s.Rechte, false);
        m_spalten.push_back(std::move(spalte));
        m_tabellen.push_back(QString::fromLatin1(s.Tabelle));
    }
    Form.Grid_Einhaengen(Grid);
    // Unlike a move within the grid, losing the focus to another application counts as leaving,
    // since neu is then null.
    connect(qApp, &QApplication::focusChanged, m_grid, [this](QWidget *alt, QWidget *neu) {
        if (!gaIn(alt, m_grid) && gaIn(neu, m_grid))
            Betreten();
        else if (gaIn(alt, m_grid) && !gaIn(neu, m_grid))
            Verlassen();
    });
}

// the form's column list is gone when the form frees its children
Grid_Auswahllisten::~Grid_Auswahllisten() = default;

void Grid_Auswahllisten::Betreten()
{
    for (size_t i = 0; i < m_spalten.size(); ++i) {
        QStringList liste;
        try {
            Fill_Liste_aus_Tabelle_Sort(m_dienste.Datenbank.Hauptdatenbank(), m_tabellen[i], liste, true);
        } catch (const std::exception &) {
            // an unreadable list offers nothing
        }
        // Assigned after a failed read too, so no list from an earlier entry lingers; the other
        // columns are still filled.
        m_spalten[i]->PickList = liste;
    }
}

void Grid_Auswahllisten::Verlassen()
{
    if (m_dienste.Vertrag.Get_Read_Only())
        return;
    // Checked before posting, while the row can still be corrected.
    m_form.Pruefe_Grid_Auswahllisten(m_grid);
    if (m_posten)
        m_posten();
}

} // namespace qz::contract

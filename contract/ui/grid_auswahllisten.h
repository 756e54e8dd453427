#pragma once

// The pick lists of the description columns of the land feature grids:
// each column is registered with its field-rights ID (so the list-only
// right applies); entering the grid fills each column's pick list with BEZ
// of its lookup table ordered by SORT_ORDER; leaving the grid checks the
// columns against their lists and posts the grid's dataset, both only
// while the contract is editable.

#include "core/dienste.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class TForm_Std;
struct TColumn;
namespace qz::data {
class DBTableView;
}

namespace qz::contract {

struct Grid_Auswahlspalte {
    const char *Feld;
    const char *Tabelle;
    int Rechte;
};

class Grid_Auswahllisten : public QObject
{
    Q_OBJECT
public:
    // Posten runs on leaving the grid (the form shows its errors).
    Grid_Auswahllisten(qz::Dienste &Dienste, TForm_Std &Form, qz::data::DBTableView *Grid,
                       const std::vector<Grid_Auswahlspalte> &Spalten, std::function<void()> Posten);
    ~Grid_Auswahllisten() override;

    void Betreten();
    void Verlassen();

private:
    qz::Dienste &m_dienste;
    TForm_Std &m_form;
    qz::data::DBTableView *m_grid;
    std::vector<std::unique_ptr<TColumn>> m_spalten;
    std::vector<QString> m_tabellen;
    std::function<void()> m_posten;
};

} // namespace qz::contract

#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace qz::data {
class DBTableView;
}

// One column of a data grid as the windows declare it for the field rights:
// the grid, the field the column shows and the entries of its pick list.
// The window that owns the grid keeps the object; the base form's grid
// editor offers the pick list in a drop-down.
struct TColumn {
    QPointer<qz::data::DBTableView> Grid;
    QString FieldName;
    QStringList PickList;
};

// One grid column under field rights.
class TColumnElement
{
public:
    TColumnElement(TColumn *spalte, bool nurAuswahlliste, int rechteId);

    bool Nur_Auswahlliste;
    int Rechte_ID; // ID of the field in the field catalogue (N_FELDAUSWAHL_FELD)
    TColumn *Spalte; // not owned

    bool Ist_Spalte(const TColumn *spalte) const { return Spalte == spalte; }
};

// The grid columns of a form under field rights, in registration order;
// owns its elements.
class TColumnListe
{
public:
    TColumnListe() = default;
    TColumnListe(const TColumnListe &) = delete;
    TColumnListe &operator=(const TColumnListe &) = delete;

    void Spalte_Hinzufuegen(TColumn *spalte, int rechteId, bool nurAuswahlliste);
    void Element_Hinzufuegen(std::unique_ptr<TColumnElement> element);
    void Leeren();
    // Frees and removes the element; nothing for an index outside the list.
    void Loeschen(int index);
    int Anzahl() const { return int(m_elemente.size()); }
    TColumnElement *Get_Element(int index) const;
    // First element of that very column object, -1 when none.
    int IndexOf_Spalte(const TColumn *spalte) const;
    // First element whose column shows the field in the grid (field names
    // without regard to case), -1 when none.
    int IndexOf_Feld(const qz::data::DBTableView *grid, const QString &feldname) const;

private:
    std::vector<std::unique_ptr<TColumnElement>> m_elemente;
};

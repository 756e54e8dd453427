/*
 * Keeps the grid columns that are under field rights, in the order they were added, and finds them
 * by column object or by grid and field name. The list owns its elements, while the TColumn
 * objects they point to belong to others.
 */
#include "widgets/controls/ui/tcolumnliste.h"

#include "core/elisterror.h"
#include "platform/data/ui/dbtableview.h"

TColumnElement::TColumnElement(TColumn *spalte, bool nurAuswahlliste, int rechteId)
    : Nur_Auswahlliste(nurAuswahlliste)
    , Rechte_ID(rechteId)
    , Spalte(spalte)
{ }

void TColumnListe::Spalte_Hinzufuegen(TColumn *spalte, int rechteId, bool nurAuswahlliste)
{
    Element_Hinzufuegen(std::make_unique<TColumnElement>(spalte, nurAuswahlliste, rechteId));
}

void TColumnListe::Element_Hinzufuegen(std::unique_ptr<TColumnElement> element)
{
    m_elemente.push_back(std::move(element));
}

void TColumnListe::Leeren()
{
    while (!m_elemente.empty())
        Loeschen(0);
}

void TColumnListe::Loeschen(int index)
{
    if (index < 0 || index >= Anzahl())
        return;
    // Destroys the element but not its TColumn. Later elements move up: after Loeschen(1) the
    // former index 2 is 1.
    m_elemente.erase(m_elemente.begin() + index);
}

TColumnElement *TColumnListe::Get_Element(int index) const
{
    // Unlike Loeschen, a wrong index throws here. The returned pointer is valid only until its
    // element is removed.
    if (index < 0 || index >= Anzahl())
        throw qz::EListError(index);
    return m_elemente[size_t(index)].get();
}

int TColumnListe::IndexOf_Spalte(const TColumn *spalte) const
{
    for (int i = 0; i < Anzahl(); ++i)
        if (m_elemente[size_t(i)]->Ist_Spalte(spalte))
            return i;
    return -1;
}

int TColumnListe::IndexOf_Feld(const qz::data::DBTableView *grid, const QString &feldname) const
{
    for (int i = 0; i < Anzahl(); ++i) {
        // Elements without a column are skipped.
        const TColumn *s = m_elemente[size_t(i)]->Spalte;
        if (s && s->Grid == grid && s->FieldName.compare(feldname, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

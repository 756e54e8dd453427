/*
 * Wraps an owned list of object-type numbers that is never null: adding a number checks its range
 * before the list is touched and then sorts, replacing the list sorts as well, and lookups pass
 * straight through.
 */
#include "core/tobjektarten.h"

#include "core/qzexception.h"
#include "core/tintegerliste.h"

TObjektarten::TObjektarten(int hoechsteObjektart)
    : m_liste(std::make_unique<TIntegerListe>())
    , m_hoechsteObjektart(hoechsteObjektart)
{ }

TObjektarten::~TObjektarten()
{
    Leeren();
}

void TObjektarten::Hinzufuegen(int objektart)
{
    // object types count from 0 ("none yet") up to the highest one given
    if (objektart < 0 || objektart > m_hoechsteObjektart)
        throw qz::Exception(QString::number(objektart) + QStringLiteral(" ist keine gültige Objektart."));
    m_liste->Hinzufuegen(objektart);
    Sortieren();
}

void TObjektarten::Sortieren()
{
    m_liste->Sortieren();
}

void TObjektarten::Leeren()
{
    m_liste->Leeren();
}

int TObjektarten::Anzahl() const
{
    return m_liste->Anzahl();
}

int TObjektarten::Objektart(int index) const
{
    return m_liste->Wert(index);
}

int TObjektarten::Index_von(int objektart) const
{
    return m_liste->Index_von(objektart);
}

void TObjektarten::Setze_Liste(TIntegerListe *liste)
{
    // Handing in the list already held would make reset delete it and keep a dangling pointer.
    if (liste == m_liste.get())
        return;
    m_liste.reset(liste ? liste : new TIntegerListe);
    Sortieren();
}

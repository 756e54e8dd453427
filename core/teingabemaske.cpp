/*
 * Passes the caption through kurzerText on construction and on renaming alike, so both ways store
 * the same form, and empties the object-type list on destruction.
 */
#include "core/teingabemaske.h"

TEingabemaske::TEingabemaske(const QString &bezeichnung, int id, int hoechsteObjektart)
    : m_bezeichnung(kurzerText(bezeichnung))
    , m_id(id)
    , m_objektarten(hoechsteObjektart)
{ }

TEingabemaske::~TEingabemaske()
{
    m_objektarten.Leeren();
}

void TEingabemaske::Get_Bezeichnung(QString &text) const
{
    text = m_bezeichnung;
}

int TEingabemaske::Get_Knotentyp() const
{
    return 0;
}

void TEingabemaske::Setze_Bezeichnung(const QString &bezeichnung)
{
    m_bezeichnung = kurzerText(bezeichnung);
}

/*
 * Builds a node's label once in the constructor and keeps two numbers, so that 19 counts as 4 yet
 * stays readable as 19.
 */
#include "core/tnodeobjektart.h"

TNodeObjektart::TNodeObjektart(const QString &bezeichnung, int objektart)
    : m_bezeichnung(kurzerText(bezeichnung))
    , m_objektart(objektart == 19 ? 4 : objektart) // other areas are counted with agricultural land
    , m_objektartAngelegt(objektart)
{ }

void TNodeObjektart::Get_Bezeichnung(QString &text) const
{
    text = m_bezeichnung;
}

int TNodeObjektart::Get_Knotentyp() const
{
    return 1;
}

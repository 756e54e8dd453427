/*
 * Passes the label through kurzerText once on construction, so that later reads only copy the
 * result.
 */
#include "core/tnodeteilmarkt.h"

TNodeTeilmarkt::TNodeTeilmarkt(const QString &bezeichnung, int teilmarkt)
    : m_bezeichnung(kurzerText(bezeichnung))
    , m_teilmarkt(teilmarkt)
{ }

void TNodeTeilmarkt::Get_Bezeichnung(QString &text) const
{
    text = m_bezeichnung;
}

int TNodeTeilmarkt::Get_Knotentyp() const
{
    return 0;
}

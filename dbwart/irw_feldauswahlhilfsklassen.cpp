/*
 * Prepares the data of a field node, shortening its texts and keeping the lookup reference only
 * for kinds 5 and 7, and picks its image.
 */
#include "dbwart/irw_feldauswahlhilfsklassen.h"

namespace qz::dbwart::IRW_FeldauswahlHilfsklassen {

using FeldauswahlHilfsklassen::Gekuerzt;

TEingabefeld::TEingabefeld(const Feldzeile &zeile, int hoechste)
    : m_zeile(zeile)
    , m_arten(hoechste)
{
    for (QString *t : {&m_zeile.bezeichnung, &m_zeile.tablePrefix, &m_zeile.feldname, &m_zeile.maske,
                       &m_zeile.refTabelle, &m_zeile.refFeld, &m_zeile.refErgebnis})
        *t = Gekuerzt(*t);
    if (m_zeile.art != 5 && m_zeile.art != 7)
        m_zeile.refTabelle = m_zeile.refFeld = m_zeile.refErgebnis = QString();
}

// Kinds 0 to 6 give 1 to 7, kinds 7 and 8 share image 8, and another value gives -1.
int TEingabefeld::Bildindex() const
{
    if (m_zeile.art >= 0 && m_zeile.art <= 6)
        return m_zeile.art + 1;
    return m_zeile.art == 7 || m_zeile.art == 8 ? 8 : -1;
}

} // namespace qz::dbwart::IRW_FeldauswahlHilfsklassen

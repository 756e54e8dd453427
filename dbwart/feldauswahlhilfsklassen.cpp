#include "dbwart/feldauswahlhilfsklassen.h"

namespace qz::dbwart::FeldauswahlHilfsklassen {

QString Gekuerzt(const QString &text)
{
    return text.left(kTextlaenge);
}

bool Enthaelt_Alle(const TObjektarten &liste, const TObjektarten &auswahl)
{
    for (int i = 0; i < auswahl.Anzahl(); ++i)
        if (liste.Index_von(auswahl.Objektart(i)) < 0)
            return false;
    return true;
}

TEingabemaske::TEingabemaske(const QString &bezeichnung, int hoechste, int id)
    : m_bezeichnung(Gekuerzt(bezeichnung))
    , m_id(id)
    , m_arten(hoechste)
{ }

TEingabefeld::TEingabefeld(const Feldzeile &zeile, int hoechste)
    : m_zeile(zeile)
    , m_arten(hoechste)
{
    for (QString *t : {&m_zeile.bezeichnung, &m_zeile.tabelle, &m_zeile.feldname, &m_zeile.maske})
        *t = Gekuerzt(*t);
}

} // namespace qz::dbwart::FeldauswahlHilfsklassen

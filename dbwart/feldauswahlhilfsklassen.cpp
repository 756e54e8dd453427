#include "dbwart/feldauswahlhilfsklassen.h"

#include <algorithm>
#include <stdexcept>

namespace qz::dbwart::FeldauswahlHilfsklassen {

QString Gekuerzt(const QString &text)
{
    return text.left(kTextlaenge);
}

void TObjektarten::Hinzufuegen(int objektart)
{
    if (objektart > m_hoechste)
        throw std::runtime_error(QStringLiteral("%1 ist keine gültige Objektart.").arg(objektart).toStdString());
    m_arten.push_back(static_cast<qint16>(objektart));
    Sortieren();
}

void TObjektarten::Sortieren()
{
    std::stable_sort(m_arten.begin(), m_arten.end());
}

int TObjektarten::Index_von(int objektart) const
{
    for (int i = Anzahl() - 1; i >= 0; --i)
        if (m_arten[static_cast<size_t>(i)] == objektart)
            return i;
    return -1;
}

bool TObjektarten::Enthaelt_Alle(const TObjektarten &andere) const
{
    for (qint16 a : andere.m_arten)
        if (!std::binary_search(m_arten.begin(), m_arten.end(), a))
            return false;
    return true;
}

TEingabemaske::TEingabemaske(const QString &bezeichnung, int hoechste, int id)
    : m_bezeichnung(Gekuerzt(bezeichnung))
    , m_id(id)
    , m_arten(hoechste)
{
}

TEingabefeld::TEingabefeld(const Feldzeile &zeile, int hoechste)
    : m_zeile(zeile)
    , m_arten(hoechste)
{
    for (QString *t : {&m_zeile.bezeichnung, &m_zeile.tabelle, &m_zeile.feldname, &m_zeile.maske})
        *t = Gekuerzt(*t);
}

} // namespace qz::dbwart::FeldauswahlHilfsklassen

/*
 * Calls the counter once per criterion, in list order, and lays the counts out as text rows under
 * a header.
 */
#include "search/engine/einzeltreffer.h"

#include "search/engine/suchanfrage.h"

namespace qz::search {

QList<QStringList> Einzeltreffer_Zeilen(const Kriteriensammlung &Listen, const Zeilenzaehler &Zaehler,
                                        const std::function<void()> &Zwischendurch)
{
    if (Listen.Kriterium_Tabellen.isEmpty())
        return {};
    QList<QStringList> zeilen {{QStringLiteral("Suchfeld"), QStringLiteral("Wert"), QStringLiteral("# Treffer")}};
    // Kriterium_Tabellen sets the number of rows; the parallel lists are read with value(i), so a
    // shorter one gives an empty text, not an error.
    for (qsizetype i = 0; i < Listen.Kriterium_Tabellen.size(); ++i) {
        if (Zwischendurch)
            Zwischendurch();
        zeilen << QStringList {
            Listen.Kriterium_Beschriftungen.value(i), Listen.Kriterium_Texte.value(i),
            QString::number(Zaehler(Listen.Kriterium_Tabellen[i], Listen.Kriterium_Bedingungen.value(i),
                                    Listen.Kriterium_Zusatzbedingungen.value(i)))};
    }
    return zeilen;
}

} // namespace qz::search

#include "core/feldauswahltabellen.h"

#include "core/qzexception.h"

namespace qz {

Feldauswahl_Tabelle *Feldauswahl_Tabelle_Finden(Feldauswahl_Tabellen &tabellen, int id)
{
    for (Feldauswahl_Tabelle &t : tabellen)
        if (t.id == id)
            return &t;
    return nullptr;
}

const Feldauswahl_Tabelle *Feldauswahl_Tabelle_Finden(const Feldauswahl_Tabellen &tabellen, int id)
{
    return Feldauswahl_Tabelle_Finden(const_cast<Feldauswahl_Tabellen &>(tabellen), id);
}

void Feldauswahl_Eltern_Markieren(Feldauswahl_Tabellen &tabellen)
{
    for (bool geaendert = true; geaendert;) {
        geaendert = false;
        for (Feldauswahl_Tabelle &t : tabellen) {
            if (!t.gebraucht() || t.eltern <= 0)
                continue;
            Feldauswahl_Tabelle *eltern = Feldauswahl_Tabelle_Finden(tabellen, t.eltern);
            if (!eltern)
                throw qz::Exception(QStringLiteral("Übergeordnete Tabelle (") + QString::number(t.eltern)
                                    + QStringLiteral(") konnte nicht gefunden werden."));
            if (!eltern->auswahl) {
                eltern->auswahl = true;
                geaendert = true;
            }
        }
    }
}

void Feldauswahl_Tabellen_Durchlaufen(const Feldauswahl_Tabellen &tabellen, bool ohneRelationen,
                                      const std::function<void(const Feldauswahl_Tabelle &)> &besuch)
{
    std::function<void(const Feldauswahl_Tabelle &)> besuche = [&](const Feldauswahl_Tabelle &t) {
        if (ohneRelationen && t.relation)
            return;
        besuch(t);
        for (const Feldauswahl_Tabelle &kind : tabellen)
            if (kind.gebraucht() && kind.eltern > 0 && kind.eltern == t.id)
                besuche(kind);
    };
    for (const Feldauswahl_Tabelle &t : tabellen)
        if (t.gebraucht() && t.eltern <= 0)
            besuche(t);
}

QString Feldauswahl_ID_Spalte(const Feldauswahl_Tabelle &tabelle)
{
    return (tabelle.tabelleAs.trimmed() + QStringLiteral(".ID AS ") + tabelle.prefix.trimmed() + QStringLiteral("ID"))
        .toUpper();
}

} // namespace qz

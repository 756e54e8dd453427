/*
 * Writes the SELECT for one capture field from a flat list of tables that form a tree through
 * their parent IDs. Parents are marked first, then the walk collects ID columns, joins and order
 * items with a parent ahead of its children, and the statement is put together from these. The
 * steps share the auswahl marks in the caller's list; they stay set afterwards, so a list used
 * again brings the earlier tables into the next statement.
 */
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
    // The cast only lets both overloads share one search; the list is not changed and the result
    // is const again.
    return Feldauswahl_Tabelle_Finden(const_cast<Feldauswahl_Tabellen &>(tabellen), id);
}

void Feldauswahl_Eltern_Markieren(Feldauswahl_Tabellen &tabellen)
{
    // Marking a parent that stands earlier in the list calls for another pass to reach its own
    // parent. With 1 as root, 2 below 1, 3 below 2 and only 3 chosen, the first pass marks 2, the
    // second marks 1 and the third changes nothing. Each repeat has marked at least one more
    // table, so the loop ends.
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
    // Held in a std::function because the lambda calls itself.
    std::function<void(const Feldauswahl_Tabelle &)> besuche = [&](const Feldauswahl_Tabelle &t) {
        if (ohneRelationen && t.relation)
            return;
        besuch(t);
        for (const Feldauswahl_Tabelle &kind : tabellen)
            if (kind.gebraucht() && kind.eltern > 0 && kind.eltern == t.id)
                besuche(kind);
    };
    // Only roots start a walk, so a needed table below an unmarked parent is not reached; the
    // parents must be marked beforehand.
    for (const Feldauswahl_Tabelle &t : tabellen)
        if (t.gebraucht() && t.eltern <= 0)
            besuche(t);
}

QString Feldauswahl_ID_Spalte(const Feldauswahl_Tabelle &tabelle)
{
    // For tabelleAs "g" and prefix "g_" this gives "G.ID AS G_ID".
    return (tabelle.tabelleAs.trimmed() + QStringLiteral(".ID AS ") + tabelle.prefix.trimmed() + QStringLiteral("ID"))
        .toUpper();
}

QStringList Feldauswahl_Feld_SQL(Feldauswahl_Tabellen &tabellen, int Tabellen_ID, int Art, const QString &Alias,
                                 const QString &Ref_Ergebnis, const QString &Ref_Feld, const QString &Ref_Tabelle,
                                 const QString &Feldname, const QString &Bezeichnung)
{
    auto finde = [&](int id) { return Feldauswahl_Tabelle_Finden(tabellen, id); };

    // 1. every table needed brings its parents with it
    Feldauswahl_Eltern_Markieren(tabellen);

    // 2. the tables from each root down, depth first
    QStringList idSpalten, fromZeilen, orderZeilen;
    Feldauswahl_Tabellen_Durchlaufen(tabellen, false, [&](const Feldauswahl_Tabelle &t) {
        if (t.eigeneId)
            idSpalten << Feldauswahl_ID_Spalte(t);
        fromZeilen << t.join;
        if (!t.order.isEmpty())
            orderZeilen << t.order;
    });

    // 3. the columns
    const Feldauswahl_Tabelle *feldTabelle = finde(Tabellen_ID);
    // Checks only that the table is listed. If it were neither marked nor mandatory, its join
    // would be absent and its alias unknown to the statement.
    if (!feldTabelle)
        throw qz::Exception(QStringLiteral("Tabelle (") + QString::number(Tabellen_ID) + QStringLiteral(")zu Spalte \"")
                            + Bezeichnung + QStringLiteral("\" konnte nicht gefunden werden."));
    const bool referenz = Art == 5 || Art == 7;
    QString joinAlias;
    QStringList SQL {QStringLiteral("SELECT DISTINCT")};
    // Each ID column can end in a comma because the field's own column follows as the last one.
    for (const QString &s : idSpalten)
        SQL << s + QLatin1Char(',');
    // Ref_Tabelle "n_lage" with Alias "Lage1" gives the join alias "N_LAGELage10"; the cut at 28
    // keeps it to 29 characters with the digit.
    if (referenz) {
        // the statement holds this one reference join, so the first free
        // number behind the alias is 0
        joinAlias = (Ref_Tabelle.trimmed().toUpper() + Alias.trimmed()).left(28) + QLatin1Char('0');
        SQL << joinAlias + QLatin1Char('.') + Ref_Ergebnis.trimmed() + QStringLiteral(" AS ")
                   + Alias.trimmed().toUpper();
    } else {
        SQL << feldTabelle->tabelleAs + QLatin1Char('.') + Feldname.trimmed() + QStringLiteral(" AS ") + Alias;
    }

    // 4. the tables, the session's selection and the order
    SQL << QStringLiteral("FROM");
    SQL << fromZeilen;
    // Stands behind the collected joins because its condition uses the alias of the field's table.
    // The outer join keeps contracts whose reference value has no match.
    if (referenz)
        SQL << QStringLiteral(" LEFT OUTER JOIN ") + Ref_Tabelle.trimmed() + QLatin1Char(' ') + joinAlias
                   + QStringLiteral(" ON ") + joinAlias + QLatin1Char('.') + Ref_Feld.trimmed() + QLatin1Char('=')
                   + feldTabelle->tabelleAs + QLatin1Char('.') + Feldname.trimmed();
    // Refers to vertragsdaten by that name, so the collected joins must bring it in under it.
    SQL << QStringLiteral("  inner join STATISTIK_TEMP on STATISTIK_TEMP.id_vertragsdaten=vertragsdaten.id")
        << QStringLiteral("where STATISTIK_TEMP.id_session=:IDSession");
    // without an order of the chosen tables the statement ends here: an
    // empty "order by" would not run
    if (!orderZeilen.isEmpty())
        SQL << QStringLiteral("order by") << orderZeilen.join(QLatin1Char(','));
    return SQL;
}

} // namespace qz

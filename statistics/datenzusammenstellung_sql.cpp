/*
 * Writes the SELECT that fetches the contract data for a matrix's columns, as a list of text
 * lines. The tables of the field columns are marked in the caller's catalogue, then a walk over it
 * collects ID columns, joins and sort terms. A second loop over the columns adds their fields and
 * a join per lookup field, and the pieces are put together at the end. A field whose table is not
 * in the catalogue ends the work with an exception.
 */
#include "statistics/datenzusammenstellung_sql.h"

#include "core/qzexception.h"
#include "core/teingabefeld.h"
#include "statistics/tstatistikmodulberechnungspalten.h"

#include <QSet>

namespace qz::statistics {

namespace {

QString tabelleFehlt(int tabellenId, const QString &bezeichnung)
{
    return QStringLiteral("Tabelle (") + QString::number(tabellenId) + QStringLiteral(")zu Spalte \"") + bezeichnung
           + QStringLiteral("\" konnte nicht gefunden werden.");
}

// Appends the items, a comma at the end of every line but the last.
void anhaengen(QStringList &sql, const QStringList &items)
{
    for (int i = 0; i < items.size(); ++i)
        sql << (i + 1 < items.size() ? items[i] + QLatin1Char(',') : items[i]);
}

} // namespace

QString Datenzusammenstellung_ID_Spalte(const Feldauswahl_Tabellen &tabellen, int tabellenId,
                                        const QString &bezeichnung)
{
    const Feldauswahl_Tabelle *t = Feldauswahl_Tabelle_Finden(tabellen, tabellenId);
    if (!t)
        throw qz::Exception(tabelleFehlt(tabellenId, bezeichnung));
    // a cycle in the catalogue ends as a broken chain
    for (size_t schritte = 0; t && schritte <= tabellen.size(); ++schritte) {
        // Climbs from table to parent until one has its own ID; a prefix abc_ then gives ABC_ID.
        if (t->eigeneId)
            return (t->prefix.trimmed() + QStringLiteral("ID")).toUpper();
        if (t->eltern <= 0)
            break;
        t = Feldauswahl_Tabelle_Finden(tabellen, t->eltern);
    }
    // Reached when the chain ends without an own ID, through a parent of 0 or less, a parent not
    // found or a cycle; the contract's ID column then stands in.
    return kSpalte_Vertrag_ID;
}

QStringList Erzeuge_Datenzusammenstellung_SQL(Feldauswahl_Tabellen &tabellen,
                                              const TStatistikmodulBerechnungspalten &matrix)
{
    for (int j = 0; j < matrix.Spaltenanzahl(); ++j) {
        const TEingabefeld *f = matrix.GetSpalte(j)->Eingabefeld();
        if (!f)
            continue;
        Feldauswahl_Tabelle *t = Feldauswahl_Tabelle_Finden(tabellen, f->Tabellen_ID());
        if (!t)
            throw qz::Exception(QStringLiteral("Es wird auf eine nicht existierende Tabelle (")
                                + QString::number(f->Tabellen_ID()) + QStringLiteral(") verwiesen!"));
        t->auswahl = true;
    }
    // Follows the loop so that the tables of all field columns are marked before their parents
    // are.
    Feldauswahl_Eltern_Markieren(tabellen);

    QStringList items, joins, order;
    Feldauswahl_Tabellen_Durchlaufen(tabellen, false, [&](const Feldauswahl_Tabelle &t) {
        if (t.eigeneId)
            items << QStringLiteral("  ") + Feldauswahl_ID_Spalte(t);
        joins << QStringLiteral("  ") + t.join.trimmed().toUpper();
        if (!t.order.trimmed().isEmpty()) {
            // This term goes ahead of the table's own order, so greater HAUPTFLURSTUECK values
            // come first; a table without an order gets neither.
            if (t.tabelleAs.trimmed().toUpper() == QLatin1String("FLURSTUECKE"))
                order << QStringLiteral("  ") + t.tabelleAs.trimmed().toUpper()
                             + QStringLiteral(".HAUPTFLURSTUECK DESC");
            order << QStringLiteral("  ") + t.order.trimmed().toUpper();
        }
    });

    QStringList lookupJoins;
    QSet<QString> lookupAliase;
    for (int j = 0; j < matrix.Spaltenanzahl(); ++j) {
        const TStatistikmodulBerechnungspalte &s = *matrix.GetSpalte(j);
        const TEingabefeld *f = s.Eingabefeld();
        if (!f)
            continue;
        const Feldauswahl_Tabelle *t = Feldauswahl_Tabelle_Finden(tabellen, f->Tabellen_ID());
        if (!t)
            throw qz::Exception(tabelleFehlt(f->Tabellen_ID(), s.Get_Bezeichnung()));
        const QString spalte = t->tabelleAs.trimmed() + QLatin1Char('.') + f->Feldname();
        if (!f->Ist_Lookupfeld()) {
            items << QStringLiteral("  ") + spalte + QStringLiteral(" AS ") + f->Spaltenalias();
            continue;
        }
        const QString basis = f->Lookup_Tabellenalias();
        QString alias;
        // Each lookup field gets a join of its own, even on the same table: for a base X the first
        // is X0, the next X1.
        for (int n = 0;; ++n) {
            alias = basis + QString::number(n);
            if (!lookupAliase.contains(alias))
                break;
        }
        lookupAliase.insert(alias);
        items << QStringLiteral("  ") + alias + QLatin1Char('.') + f->Ref_Ergebnis() + QStringLiteral(" AS ")
                     + f->Lookup_Feldalias();
        // The outer join keeps contracts whose field matches no row of the referenced table; their
        // lookup value is null.
        lookupJoins << QStringLiteral(" LEFT OUTER JOIN ") + f->Ref_Tabelle() + QLatin1Char(' ') + alias
                           + QStringLiteral(" ON ") + alias + QLatin1Char('.') + f->Ref_Feld() + QLatin1Char('=')
                           + spalte;
    }

    QStringList sql {QStringLiteral("SELECT DISTINCT"),
                     QStringLiteral("  VERTRAGSDATEN.REG_NR_STR AS VERTRAG_REG_NR_STR, "),
                     QStringLiteral("  VERTRAGSDATEN.REG_NR AS VERTRAG_REG_NR, ")};
    // The year is the last item when nothing else was collected, so its line must then end without
    // a comma.
    if (items.isEmpty())
        sql << QStringLiteral("  VERTRAGSDATEN.REG_JAHR AS VERTRAG_REG_JAHR");
    else {
        sql << QStringLiteral("  VERTRAGSDATEN.REG_JAHR AS VERTRAG_REG_JAHR, ");
        anhaengen(sql, items);
    }
    sql << QStringLiteral("FROM");
    // Lookup joins refer to the aliases of the table joins and so have to come after them.
    sql << joins << lookupJoins;
    // Limits the result to contracts listed in STATISTIK_TEMP under the session; IDSession has to
    // be bound before the query runs.
    sql << QStringLiteral("  inner join STATISTIK_TEMP on STATISTIK_TEMP.id_vertragsdaten=vertragsdaten.id")
        << QStringLiteral("where STATISTIK_TEMP.id_session=:IDSession");
    // Without sort terms the clause is left out, as a bare order by is not valid SQL.
    if (!order.isEmpty()) {
        sql << QStringLiteral("order by");
        anhaengen(sql, order);
    }
    return sql;
}

} // namespace qz::statistics

/*
 * Writes the SELECT that fetches the chosen columns for the contracts a session has put into
 * STATISTIK_TEMP. Tables, joins and order items come from a walk over the table catalogue, and the
 * columns are then added from the list of calculation columns. In relation mode the aggregated
 * columns are held back and appended as subqueries or lookup joins; Erzeuge_Relation_Unterabfrage
 * writes text in the form such a subquery item needs. The alias functions name the result columns,
 * so readers of the result must use them as well.
 */
#include "search/fields/selektion_sql.h"

#include "core/dienste.h"
#include "core/qzexception.h"
#include "core/teingabefeld.h"
#include "core/tibquerytransaction.h"
#include "platform/data/field.h"
#include "platform/data/sqltext.h"
#include "platform/firebird/params.h"
#include "statistics/tstatistikmodulberechnungspalten.h"

#include <QSet>

namespace qz::search {

namespace {

// Written in upper case because the order items are converted to upper case before they are
// compared with it.
const QString kSelSqlGaaOrder = QStringLiteral("N_GUTACHTERAUSSCHUSSKENNUNG.BEZ");

// Ends the build with an error that names the column. Being noreturn, it lets the caller use the
// table pointer right after the check.
[[noreturn]] void selSqlSpaltentabelleFehlt(const TEingabefeld &feld)
{
    throw qz::Exception(QStringLiteral("Tabelle (") + QString::number(feld.Tabellen_ID())
                        + QStringLiteral(")zu Spalte \"") + feld.Bezeichnung()
                        + QStringLiteral("\" konnte nicht gefunden werden."));
}

} // namespace

QString Selektion_Spaltenalias(const TEingabefeld &feld)
{
    // Cut to 30 characters to stay within the 31 allowed for identifiers by older Firebird
    // servers. Prefix "VD_" and field "Preis" give VD_PREIS.
    return (feld.Tabellenpraefix() + feld.Feldname()).trimmed().toUpper().left(30);
}

QString Selektion_Lookup_Aliasbasis(const TEingabefeld &feld)
{
    // Two characters shorter than a column alias, leaving room for the number that lookupAlias
    // appends: table N_LAGE and column alias VD_LAGE give N_LAGEVD_LAGE, and the first use becomes
    // N_LAGEVD_LAGE0.
    return (feld.Ref_Tabelle().trimmed() + Selektion_Spaltenalias(feld)).left(28).toUpper();
}

QStringList Erzeuge_Selektion_SQL(Feldauswahl_Tabellen &tabellen, const TStatistikmodulBerechnungspalten &spalten,
                                  const Selektion_Optionen &o)
{
    // 1. needed tables
    Feldauswahl_Eltern_Markieren(tabellen);

    // 2. the walk from the roots
    QStringList idItems, joins, orders;
    Feldauswahl_Tabellen_Durchlaufen(tabellen, o.Relationsmodus, [&](const Feldauswahl_Tabelle &t) {
        if (t.eigeneId)
            idItems << QStringLiteral("  ") + Feldauswahl_ID_Spalte(t);
        // Trimmed and in upper case, the same form in which step 5 later looks for a join among
        // those already present.
        joins << t.join.trimmed().toUpper();
        if (!t.order.trimmed().isEmpty())
            orders << t.order.trimmed().toUpper();
    });

    // 3. select list
    QStringList items {QStringLiteral("  VERTRAGSDATEN.ID AS VD_ID"),
                       QStringLiteral("  VERTRAGSDATEN.REG_NR_STR AS VERTRAG_REG_NR_STR"),
                       QStringLiteral("  VERTRAGSDATEN.REG_NR AS VERTRAG_REG_NR"),
                       QStringLiteral("  VERTRAGSDATEN.REG_JAHR AS VERTRAG_REG_JAHR"),
                       QStringLiteral("  VERTRAGSDATEN.VIEW_OBJEKTART AS VERTRAG_OBJEKTART")};
    items << idItems;
    QSet<QString> lookupAliase;
    QStringList lookupJoins;
    // Counts up until the name is free, so two fields sharing a base get the endings 0 and 1.
    // Ordinary and aggregated lookups draw from the same set, since their joins end up in one FROM
    // clause.
    auto lookupAlias = [&](const TEingabefeld &f) {
        const QString basis = Selektion_Lookup_Aliasbasis(f);
        for (int n = 0;; ++n) {
            const QString alias = basis + QString::number(n);
            if (!lookupAliase.contains(alias)) {
                lookupAliase.insert(alias);
                return alias;
            }
        }
    };
    // An outer join, so that a row whose key is empty or has no match keeps its place with NULL as
    // the text.
    auto lookupJoin = [](const QString &alias, const TEingabefeld &f, const Feldauswahl_Tabelle &t) {
        return QStringLiteral(" LEFT OUTER JOIN ") + f.Ref_Tabelle().trimmed() + QLatin1Char(' ') + alias
               + QStringLiteral(" ON ") + alias + QLatin1Char('.') + f.Ref_Feld().trimmed() + QLatin1Char('=')
               + t.tabelleAs.trimmed() + QLatin1Char('.') + f.Feldname().trimmed();
    };
    // Aggregated columns are collected here and written after the ordinary ones, so the result
    // columns need not follow the order of spalten. Read them by alias rather than by position.
    std::vector<const TEingabefeld *> aggregiert;
    for (int i = 0; i < spalten.Spaltenanzahl(); ++i) {
        const TStatistikmodulBerechnungspalte *s = spalten.GetSpalte(i);
        const TEingabefeld *f = s->Eingabefeld();
        if (s->Berechnet() || !f)
            continue;
        // Decided before the table is looked up: a missing table raises the error for ordinary
        // columns only, while an aggregated lookup column without its table is left out in step 5.
        if (Selektion_Aggregiert(o.Relationsmodus, *f)) {
            aggregiert.push_back(f);
            continue;
        }
        const Feldauswahl_Tabelle *t = Feldauswahl_Tabelle_Finden(tabellen, f->Tabellen_ID());
        if (!t)
            selSqlSpaltentabelleFehlt(*f);
        if (f->Ist_Lookupfeld()) {
            // 4. its lookup join
            const QString alias = lookupAlias(*f);
            items << QStringLiteral("  ") + alias + QLatin1Char('.') + f->Ref_Ergebnis().trimmed()
                         + QStringLiteral(" AS ") + Selektion_Spaltenalias(*f);
            lookupJoins << lookupJoin(alias, *f, *t);
        } else {
            items << QStringLiteral("  ") + t->tabelleAs.trimmed() + QLatin1Char('.') + f->Feldname().trimmed()
                         + QStringLiteral(" AS ") + Selektion_Spaltenalias(*f);
        }
    }
    // 5. relation mode: the aggregated columns
    for (const TEingabefeld *f : aggregiert) {
        const Feldauswahl_Tabelle *t = Feldauswahl_Tabelle_Finden(tabellen, f->Tabellen_ID());
        if (!f->Ist_Lookupfeld()) {
            // Without a subquery writer the column is left out of the statement.
            if (o.Relation_Unterabfrage)
                items << QStringLiteral("  ") + o.Relation_Unterabfrage(*f);
            continue;
        }
        if (!t)
            continue;
        const QString alias = lookupAlias(*f);
        items << alias + QLatin1Char('.') + f->Ref_Ergebnis().trimmed() + QStringLiteral(" AS ")
                     + Selektion_Spaltenalias(*f);
        lookupJoins << lookupJoin(alias, *f, *t);
        // the table's join after those of its parents not joined yet (a
        // table below another 1:n table joins on its parent's row)
        QStringList kette;
        // Climbs from the table to its parents and stops at the first join already present. With A
        // joined, B below A and C below B, the chain for C becomes B, C, so each join follows the
        // one it depends on. The size limit ends the climb if the parents form a cycle.
        for (const Feldauswahl_Tabelle *k = t; k && kette.size() <= int(tabellen.size());
             k = k->eltern > 0 ? Feldauswahl_Tabelle_Finden(tabellen, k->eltern) : nullptr) {
            const QString join = k->join.trimmed().toUpper();
            if (joins.contains(join))
                break;
            kette.prepend(join);
        }
        joins << kette;
    }

    // 6. the rest
    QStringList sql {QStringLiteral("SELECT")};
    for (int i = 0; i < items.size(); ++i)
        sql << (i + 1 < items.size() ? items[i] + QLatin1Char(',') : items[i]);
    // The lookup joins follow the table joins because their conditions name the aliases of those
    // tables. The inner join restricts the result to the contracts stored for the session, whose
    // number the caller must supply as IDSession.
    sql << QStringLiteral("FROM") << joins << lookupJoins
        << QStringLiteral("  inner join STATISTIK_TEMP on STATISTIK_TEMP.id_vertragsdaten=vertragsdaten.id")
        << QStringLiteral("where STATISTIK_TEMP.id_session=:IDSession");
    // Compares whole entries, so only an order item consisting of exactly this column is removed.
    if (!o.GAA_Kennung_Aktiv)
        orders.removeAll(kSelSqlGaaOrder);
    // the contract key last: pages of equal order items stay apart
    if (!orders.contains(QStringLiteral("VERTRAGSDATEN.ID")))
        orders << QStringLiteral("VERTRAGSDATEN.ID");
    sql << QStringLiteral("ORDER BY") << orders.join(QLatin1Char(','));
    // A page size of 0 or less returns the whole result. ROWS counts from 1 and includes both
    // bounds.
    if (o.Seitengroesse > 0)
        sql << QStringLiteral("rows ") + QString::number(Selektion_Erste_Zeile(o.Seite, o.Seitengroesse))
                   + QStringLiteral(" to ") + QString::number(Selektion_Letzte_Zeile(o.Seite, o.Seitengroesse));
    return sql;
}

QString Erzeuge_Relation_Unterabfrage(qz::Datenbankdienst &datenbank, const TEingabefeld &feld)
{
    std::unique_ptr<TIBQueryTransaction> q = datenbank.Create_IBQueryTransaction();
    // Starts at the field's own table and climbs to its parents, stopping below VERTRAGSDATEN.
    // That table thus stays out of the subquery's FROM, and a condition naming it refers to the
    // contract row of the outer statement.
    q->GetSQL().setLines(
        {QStringLiteral(
             "WITH RECURSIVE test(id, ID_N_FELDAUSWAHL_TABELLEN, tabelle, where_anweisung, tabelle_as) as ("),
         QStringLiteral("select id, ID_N_FELDAUSWAHL_TABELLEN, tabelle, where_anweisung, tabelle_as"),
         QStringLiteral("from n_feldauswahl_tabellen"), QStringLiteral("where ID = :ID_TABELLE"),
         QStringLiteral("UNION ALL"),
         QStringLiteral("select t.id, t.ID_N_FELDAUSWAHL_TABELLEN, t.tabelle, t.where_anweisung, t.tabelle_as"),
         QStringLiteral("from n_feldauswahl_tabellen t"),
         QStringLiteral("join test tt on tt.ID_N_FELDAUSWAHL_TABELLEN = t.id "),
         QStringLiteral("where upper(t.tabelle) <> 'VERTRAGSDATEN'"), QStringLiteral(")"), QStringLiteral("select *"),
         QStringLiteral("from test")});
    q->ParamByName(QStringLiteral("ID_TABELLE")).setAsInteger(feld.Tabellen_ID());
    q->Open();
    QStringList from, where;
    while (!q->GetEof()) {
        // The rows arrive from the field's table upwards; prepending turns the table list round.
        // For D below C this gives "C, D", with the conditions joined in the order D, C.
        from.prepend(q->FieldByName(QStringLiteral("TABELLE")).asString().trimmed());
        where << q->FieldByName(QStringLiteral("WHERE_ANWEISUNG")).asString().trimmed();
        q->Next();
    }
    q->Rollback();
    const QString text =
        from.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // LIST gathers the values of the many rows into one comma-separated text, so the contract
    // keeps a single row. The three texts are inserted in one pass, so a percent sign with a digit
    // inside a condition is not taken for a placeholder.
    return QStringLiteral("(SELECT LIST(%1) FROM %2) as %3")
        .arg(feld.Feldname().trimmed(), text, Selektion_Spaltenalias(feld));
}

QString Selektion_Zeilen_ID_Spalte(const Feldauswahl_Tabellen &tabellen, int tabellenId)
{
    // Looks for the nearest table, from the given one upwards, that has an ID column of its own;
    // prefix "ob_" gives OB_ID. When none is found, or the table is unknown, the contract's VD_ID
    // is used, which Erzeuge_Selektion_SQL puts into each statement.
    const Feldauswahl_Tabelle *t = Feldauswahl_Tabelle_Finden(tabellen, tabellenId);
    // a cycle in the catalogue ends as a missing parent
    for (int schritte = 0; t && schritte <= int(tabellen.size()); ++schritte) {
        if (t->eigeneId)
            return (t->prefix.trimmed() + QStringLiteral("ID")).toUpper();
        if (t->eltern <= 0)
            break;
        t = Feldauswahl_Tabelle_Finden(tabellen, t->eltern);
    }
    return QStringLiteral("VD_ID");
}

} // namespace qz::search

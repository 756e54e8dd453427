/*
 * Supplies selection data for the diagram groups: a fixed mapping from one type number to another,
 * and two lists of ID and name read from the database. Both lists come through dgListe, which runs
 * a query in a transaction of its own and returns the rows in the query's order.
 */
#include "diagrams/diagrammgruppen.h"

#include <utility>

namespace qz::diagrams {

int Objekttyp_aus_Objektart(int Objektart)
{
    // A value not in the table gives 0: 6 maps to 2, but 5 has no entry.
    static const std::pair<int, int> kTabelle[] = {{2, 1},   {3, 3},   {4, 4},   {6, 2},   {8, 7},
                                                   {9, 8},   {10, 9},  {11, 10}, {13, 5},  {14, 6},
                                                   {15, 11}, {16, 12}, {17, 13}, {18, 14}, {19, 19}};
    for (const auto &[art, typ] : kTabelle)
        if (art == Objektart)
            return typ;
    return 0;
}

} // namespace qz::diagrams

#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "search/profiles/profilanweisung.h"

namespace qz::diagrams {

namespace {

QList<Listeneintrag> dgListe(qz::fb::Database *Datenbank, const QString &sql, const QVariantMap &parameter)
{
    QList<Listeneintrag> l;
    // Without a database the list is simply empty.
    if (!Datenbank)
        return l;
    qz::fb::Transaction t(Datenbank);
    t.start();
    {
        // The inner block ends the statement's life before its transaction is closed.
        auto s = qz::search::Profil_Anweisung(Datenbank, t, sql, parameter);
        for (; !s->eof(); s->next())
            l << Listeneintrag {int(s->asInteger(0)), s->asString(1)};
    }
    // The queries only read, so there is nothing to commit.
    t.rollback();
    return l;
}

} // namespace

QList<Listeneintrag> Teilmaerkte(qz::fb::Database *Datenbank)
{
    return dgListe(Datenbank, QStringLiteral("SELECT ID, BEZ FROM N_VERTRAG_TEILMARKT ORDER BY ID"), {});
}

QList<Listeneintrag> Objektarten(qz::fb::Database *Datenbank, int Teilmarkt)
{
    return dgListe(
        Datenbank,
        QStringLiteral("SELECT ID, BEZ FROM N_VERTRAG_OBJEKTART WHERE ID_N_VERTRAG_TEILMARKT = :ID ORDER BY ID"),
        {{QStringLiteral("ID"), Teilmarkt}});
}

} // namespace qz::diagrams

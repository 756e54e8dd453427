// The plans of the datasets that read the child rows of an open contract:
// each one reads only its parent's part of an index on (parent key, ID), so
// that opening a contract costs the same at any number of contracts.

#include "core/tdm_datenbanken.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

#include <QMap>

using namespace qz;

namespace {

struct KindDatenmenge {
    std::unique_ptr<data::Query> TDM_Datenbanken::*query;
    const char *table;
    const char *parent; // key column of the parent row
};

const KindDatenmenge kKindDatenmengen[] = {
    {&TDM_Datenbanken::IBQuery_Grundbuch, "GRUNDBUCH", "ID_VERTRAGSDATEN"},
    {&TDM_Datenbanken::IBQuery_Flurstueck, "FLURSTUECKE", "ID_GRUNDBUCH"},
    {&TDM_Datenbanken::IBQuery_Nutzungen, "NUTZUNGEN", "ID_FLURSTUECKE"},
    {&TDM_Datenbanken::IBQuery_ZUS_OBJEKTE, "ZUS_OBJEKTE", "ID_VERTRAGSDATEN"},
};

class VertragPlanTest : public test::VertragsDatenbankTest
{
protected:
    // The indexes of a table whose segments are exactly `columns`, in order.
    QStringList indexesOn(const QString &table, const QStringList &columns)
    {
        fb::Database other;
        other.setDatabaseName(path());
        other.open();
        fb::Transaction t(&other);
        fb::Statement s(&other, &t);
        s.setSql(QStringLiteral("SELECT I.RDB$INDEX_NAME, S.RDB$FIELD_NAME FROM RDB$INDICES I "
                                "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                                "WHERE I.RDB$RELATION_NAME = :T ORDER BY I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION"));
        s.param(QStringLiteral("T")).setValue(table);
        s.execute();
        QMap<QString, QStringList> segments;
        for (; !s.eof(); s.next())
            segments[s.asString(0).trimmed()] << s.asString(1).trimmed();
        t.commit();
        QStringList found;
        for (auto it = segments.cbegin(); it != segments.cend(); ++it)
            if (it.value() == columns)
                found << it.key();
        return found;
    }
};

} // namespace

TEST_F(VertragPlanTest, ChildRowsAreReadThroughTheirParentsPartOfAnIndex)
{
    auto dm = arbeitsplatz();
    for (const KindDatenmenge &k : kKindDatenmengen) {
        const QString table = QString::fromLatin1(k.table);
        SCOPED_TRACE(k.table);
        const QStringList indexes = indexesOn(table, {QString::fromLatin1(k.parent), QStringLiteral("ID")});
        ASSERT_EQ(indexes.size(), 1) << indexes.join(QLatin1Char(' ')).toStdString();
        data::Query &q = *((*dm).*k.query);
        const QString plan = q.plan();
        // ordered through the (parent, ID) index, the walk starts and ends
        // at the parent's key; ordered through the primary key, it walks the
        // keys of every row of the table
        EXPECT_TRUE(plan.contains(QStringLiteral("ORDER ") + indexes.first())) << plan.toStdString();
        EXPECT_FALSE(plan.contains(QStringLiteral("RDB$PRIMARY"))) << plan.toStdString();
        EXPECT_TRUE(q.sql().text().contains(QStringLiteral("FROM ") + table)) << q.sql().text().toStdString();
    }
}

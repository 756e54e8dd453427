// The pieces the SQL scanner finds in a text.

#include "platform/firebird/sqlscan.h"

#include <gtest/gtest.h>

using namespace qz::fb;

namespace {

// The pieces as "kind:text" joined by "|"; a named parameter shows its name
// in brackets.
QString render(const QString &sql, SqlSyntax syntax)
{
    static const char *const codes[] = {"t", "s", "d", "l", "b", "n", "p"};
    QStringList out;
    for (const SqlPiece &p : sqlPieces(sql, syntax)) {
        QString code = QString::fromLatin1(codes[static_cast<int>(p.kind)]);
        if (p.kind == SqlPieceKind::NamedParam)
            code += QLatin1Char('[') + p.name.toString() + QLatin1Char(']');
        out << code + QLatin1Char(':') + sql.mid(p.start, p.length());
    }
    return out.join(QLatin1Char('|'));
}

constexpr SqlSyntax kStandard {};
constexpr SqlSyntax kParams {.comments = true, .parameters = true};
constexpr SqlSyntax kQuotesOnly {.comments = false, .parameters = false};

} // namespace

TEST(SqlScan, PiecesOfTheText)
{
    const struct {
        const char *sql;
        SqlSyntax syntax;
        const char *pieces;
    } cases[] = {
        {"", kStandard, ""},
        {"SELECT 1", kStandard, "t:SELECT 1"},
        // a doubled quote stays inside, in both kinds of quotes
        {"A='it''s' B", kStandard, "t:A=|s:'it''s'|t: B"},
        {"\"say \"\"hi\"\"\"", kStandard, "d:\"say \"\"hi\"\"\""},
        {"''''", kStandard, "s:''''"},
        // the other quote is text inside a literal
        {"'a\"b' \"c'd\"", kStandard, "s:'a\"b'|t: |d:\"c'd\""},
        // quotes inside comments start no literal; the line break stays outside
        {"a -- it's\nb", kStandard, "t:a |l:-- it's|t:\nb"},
        {"/* don't */'x'", kStandard, "b:/* don't */|s:'x'"},
        {"/*/ x */y", kStandard, "b:/*/ x */|t:y"},
        {"a - b / c", kStandard, "t:a - b / c"},
        // comment marks inside a literal are text of the literal
        {"'--x' '/*'", kStandard, "s:'--x'|t: |s:'/*'"},
        // without an end a literal or comment runs to the end
        {"x 'abc", kStandard, "t:x |s:'abc"},
        {"\"ab", kStandard, "d:\"ab"},
        {"x /* open", kStandard, "t:x |b:/* open"},
        {"x -- last", kStandard, "t:x |l:-- last"},
        // parameters only where asked for, never inside literals or comments
        {"A=:V AND B<>':V' AND C=?", kParams, "t:A=|n[V]::V|t: AND B<>|s:':V'|t: AND C=|p:?"},
        {"A=:V -- :W\n/* ? */", kParams, "t:A=|n[V]::V|t: |l:-- :W|t:\n|b:/* ? */"},
        {"A=:V AND C=?", kStandard, "t:A=:V AND C=?"},
        {":A$1_b,:_x", kParams, "n[A$1_b]::A$1_b|t:,|n[_x]::_x"},
        {":\"Mein Name\"x", kParams, "n[Mein Name]::\"Mein Name\"|t:x"},
        {":\"offen", kParams, "n[offen]::\"offen"},
        // a colon before no name is text: "::" gives the second colon its name,
        // "a:b" is a name after a word, ":1" is none
        {"X::Y", kParams, "t:X:|n[Y]::Y"},
        {"a:b", kParams, "t:a|n[b]::b"},
        {":1 : x", kParams, "t::1 : x"},
        // schema texts: comment marks are plain text, quotes still count
        {"a -- 'x'", kQuotesOnly, "t:a -- |s:'x'"},
        {"/* ' */", kQuotesOnly, "t:/* |s:' */"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(render(QString::fromUtf8(c.sql), c.syntax), QString::fromUtf8(c.pieces)) << c.sql;
}

TEST(SqlScan, BlanksAndCommentsBeforeTheFirstWord)
{
    const struct {
        const char *sql;
        qsizetype from;
        qsizetype expected;
    } cases[] = {
        {"", 0, 0},
        {"SELECT", 0, 0},
        {"  -- a\n /* b */ SELECT", 0, 16},
        {"-- only a comment", 0, 17},
        {"/* open", 0, 7},
        {"'x' y", 0, 0},
        {"A /* b */ C", 1, 10},
    };
    for (const auto &c : cases)
        EXPECT_EQ(skipBlanksAndComments(QString::fromUtf8(c.sql), c.from), c.expected) << c.sql;
}

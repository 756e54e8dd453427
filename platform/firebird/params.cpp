/*
 * Turns SQL with named or positional markers into the "?" form and keeps the values that belong to
 * it. parseSqlParams yields the placeholder names in text order, setPlaceholders builds the
 * parameters and the position map from such a list, and assignValues can then carry over values
 * from an earlier set.
 */
#include "platform/firebird/params.h"

#include "platform/firebird/error.h"
#include "platform/firebird/sqlscan.h"

namespace qz::fb {

// The names "A", "", "a", "" give three parameters (A and two unnamed) and the map 0, 1, 0, 2. The
// first spelling of a name is the one kept.
void Params::setPlaceholders(const QStringList &placeholderNames)
{
    m_params.clear();
    m_map.clear();
    for (const QString &name : placeholderNames) {
        int index = -1;
        // Each "?" is a parameter of its own, so empty names are not looked up.
        if (!name.isEmpty()) {
            for (size_t i = 0; i < m_params.size(); ++i)
                if (m_params[i].name().compare(name, Qt::CaseInsensitive) == 0) {
                    index = static_cast<int>(i);
                    break;
                }
        }
        if (index < 0) {
            m_params.emplace_back(name);
            index = static_cast<int>(m_params.size()) - 1;
        }
        m_map.push_back(index);
    }
}

Param *Params::find(const QString &name)
{
    for (Param &p : m_params)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

const Param *Params::find(const QString &name) const
{
    return const_cast<Params *>(this)->find(name);
}

Param &Params::byName(const QString &name)
{
    if (Param *p = find(name))
        return *p;
    throw Error(QStringLiteral("Parameter %1 nicht gefunden.").arg(name));
}

QStringList Params::names() const
{
    QStringList n;
    for (const Param &p : m_params)
        n << p.name();
    return n;
}

void Params::clearValues()
{
    for (Param &p : m_params)
        p.clear();
}

void Params::assignValues(const Params &other)
{
    // Unnamed parameters have nothing to match by and keep their value, as do names that other
    // does not have.
    for (Param &p : m_params)
        if (!p.name().isEmpty())
            if (const Param *o = other.find(p.name()))
                p.setValue(o->value());
}

namespace {

// First one or two keywords of the statement, upper-cased, skipping blanks
// and comments.
QString leadingWords(const QString &sql)
{
    QString words;
    qsizetype i = 0;
    for (int found = 0; found < 2; ++found) {
        i = skipBlanksAndComments(sql, i);
        if (i >= sql.size() || !(sql[i].isLetter() || sql[i] == QLatin1Char('_')))
            break;
        const qsizetype start = i;
        while (i < sql.size()
               && (sql[i].isLetterOrNumber() || sql[i] == QLatin1Char('_') || sql[i] == QLatin1Char('$')))
            ++i;
        if (!words.isEmpty())
            words += QLatin1Char(' ');
        words += sql.mid(start, i - start).toUpper();
    }
    return words;
}

bool keepsVariables(const QString &sql)
{
    const QString w = leadingWords(sql);
    const QString first = w.section(QLatin1Char(' '), 0, 0);
    static const QStringList ddl {QStringLiteral("CREATE"), QStringLiteral("ALTER"),   QStringLiteral("RECREATE"),
                                  QStringLiteral("DROP"),   QStringLiteral("DECLARE"), QStringLiteral("GRANT"),
                                  QStringLiteral("REVOKE"), QStringLiteral("COMMENT")};
    // EXECUTE alone does not decide: EXECUTE PROCEDURE takes parameters, while a block uses the
    // colon for its own variables.
    return ddl.contains(first) || w == QLatin1String("EXECUTE BLOCK");
}

} // namespace

ParsedSql parseSqlParams(const QString &sql)
{
    ParsedSql out;
    if (keepsVariables(sql)) {
        out.sql = sql;
        return out;
    }
    out.sql.reserve(sql.size());
    // Literals and comments come as pieces of their own and are copied unchanged, so a "?" inside
    // them stays. "A = :X AND B = ?" becomes "A = ? AND B = ?" with the placeholders "X" and "".
    for (const SqlPiece &piece : sqlPieces(sql, {.comments = true, .parameters = true})) {
        if (piece.kind == SqlPieceKind::NamedParam || piece.kind == SqlPieceKind::PositionalParam) {
            out.placeholders << piece.name.toString();
            out.sql += QLatin1Char('?');
        } else {
            out.sql += QStringView(sql).sliced(piece.start, piece.length());
        }
    }
    return out;
}

} // namespace qz::fb

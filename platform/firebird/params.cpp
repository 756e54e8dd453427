#include "platform/firebird/params.h"

#include "platform/firebird/error.h"

namespace qz::fb {

void Params::setPlaceholders(const QStringList &placeholderNames)
{
    m_params.clear();
    m_map.clear();
    for (const QString &name : placeholderNames) {
        int index = -1;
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
    for (Param &p : m_params)
        if (!p.name().isEmpty())
            if (const Param *o = other.find(p.name()))
                p.setValue(o->value());
}

namespace {

bool isIdentStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// First one or two keywords of the statement, upper-cased, skipping blanks
// and comments.
QString leadingWords(const QString &sql)
{
    QString words;
    int found = 0;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n && found < 2) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (isIdentStart(c)) {
            const qsizetype start = i;
            while (i < n && isIdentChar(sql[i]))
                ++i;
            if (!words.isEmpty())
                words += QLatin1Char(' ');
            words += sql.mid(start, i - start).toUpper();
            ++found;
        } else {
            break;
        }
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
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Literal or quoted name; a doubled quote stays inside.
            const qsizetype start = i++;
            while (i < n) {
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            out.sql += QStringView(sql).mid(start, i - start);
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            const qsizetype start = i;
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
            out.sql += QStringView(sql).mid(start, i - start);
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            out.sql += QStringView(sql).mid(i, stop - i);
            i = stop;
        } else if (c == QLatin1Char('?')) {
            out.placeholders << QString();
            out.sql += c;
            ++i;
        } else if (c == QLatin1Char(':') && i + 1 < n && (isIdentStart(sql[i + 1]) || sql[i + 1] == QLatin1Char('"'))) {
            ++i;
            QString name;
            if (sql[i] == QLatin1Char('"')) {
                const qsizetype end = sql.indexOf(QLatin1Char('"'), i + 1);
                const qsizetype stop = end < 0 ? n : end;
                name = sql.mid(i + 1, stop - i - 1);
                i = stop < n ? stop + 1 : n;
            } else {
                const qsizetype start = i;
                while (i < n && isIdentChar(sql[i]))
                    ++i;
                name = sql.mid(start, i - start);
            }
            out.placeholders << name;
            out.sql += QLatin1Char('?');
        } else {
            out.sql += c;
            ++i;
        }
    }
    return out;
}

} // namespace qz::fb

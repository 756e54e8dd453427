#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace qz::fb {

// One input parameter of a statement or query: a name (empty for "?") and
// a value; a null QVariant is SQL NULL.
class Param
{
public:
    explicit Param(QString name = QString())
        : m_name(std::move(name))
    { }

    const QString &name() const { return m_name; }
    const QVariant &value() const { return m_value; }
    void setValue(const QVariant &v) { m_value = v; }
    bool isNull() const { return m_value.isNull(); }
    void clear() { m_value = QVariant(); }

    void setAsString(const QString &v) { m_value = v; }
    void setAsInteger(qint64 v) { m_value = v; }
    void setAsFloat(double v) { m_value = v; }
    void setAsBoolean(bool v) { m_value = v; }
    void setAsDate(const QDate &v) { m_value = v; }
    void setAsDateTime(const QDateTime &v) { m_value = v; }

    QString asString() const { return m_value.toString(); }
    qint64 asInteger() const { return m_value.toLongLong(); }
    double asFloat() const { return m_value.toDouble(); }

private:
    QString m_name;
    QVariant m_value;
};

// The parameters of one statement. A name that occurs several times in the
// SQL text is one parameter here; names compare case-insensitively.
class Params
{
public:
    // Builds the list from the names of the placeholders in text order
    // (empty names are positional "?").
    void setPlaceholders(const QStringList &placeholderNames);

    int count() const { return static_cast<int>(m_params.size()); }
    bool isEmpty() const { return m_params.empty(); }
    Param &operator[](int i) { return m_params.at(static_cast<size_t>(i)); }
    const Param &operator[](int i) const { return m_params.at(static_cast<size_t>(i)); }

    Param *find(const QString &name);
    const Param *find(const QString &name) const;
    // Raises Error "Parameter ... nicht gefunden." when there is none.
    Param &byName(const QString &name);
    QStringList names() const;

    void clearValues();
    // Copies the values of equally named parameters (kept when the SQL text
    // changes and the names stay).
    void assignValues(const Params &other);

    // Placeholder position -> parameter index.
    const std::vector<int> &placeholderMap() const { return m_map; }

private:
    std::vector<Param> m_params;
    std::vector<int> m_map;
};

// Splits an SQL text into the text Firebird prepares (":NAME" replaced by
// "?") and the names of its placeholders. Strings, quoted names and comments
// are left alone; statements with procedural bodies (CREATE, ALTER,
// RECREATE, EXECUTE BLOCK ...) keep their ":variables".
struct ParsedSql {
    QString sql;
    QStringList placeholders;
};
ParsedSql parseSqlParams(const QString &sql);

} // namespace qz::fb

#pragma once

// A connection to a side source through the ODBC driver manager (unixODBC):
// an Access file through mdbtools' driver, or any other data source the
// machine's ODBC configuration knows. Values are bound as parameters, never
// pasted into the statement text.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <stdexcept>

namespace qz::odbc {

// An error of the driver manager or the driver: the diagnostic records
// (state and text), one per line.
class OdbcError : public std::runtime_error
{
public:
    explicit OdbcError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    { }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// Quotes a value for a connection string ("{...}" with "}" doubled) when it
// holds a character that would end or split the attribute.
QString Verbindungswert(const QString &wert);

class Verbindung
{
public:
    Verbindung();
    ~Verbindung();
    Verbindung(const Verbindung &) = delete;
    Verbindung &operator=(const Verbindung &) = delete;

    // Connects with the connection string (without prompting); raises
    // OdbcError.
    void Verbinden(const QString &verbindungstext);
    void Trennen();
    bool Verbunden() const;

    // Runs a statement with its parameters (texts, integers, numbers) and
    // returns the rows of its result, each value as text (null as an
    // invalid QVariant).
    QList<QVariantList> Abfrage(const QString &sql, const QVariantList &parameter = {});
    // The column names of the last result.
    const QStringList &Spalten() const { return m_spalten; }

private:
    struct Handles;
    Handles *m_h;
    QStringList m_spalten;
};

} // namespace qz::odbc

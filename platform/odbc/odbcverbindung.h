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

// Whether the driver manager knows a driver of this name (the sections of
// /etc/odbcinst.ini), compared without case.
bool Treiber_Vorhanden(const QString &name);

// Kinds of the ODBC data types of Spaltentypen().
bool Ist_Wahrheitswert(int Typ); // SQL_BIT
bool Ist_Binaer(int Typ); // SQL_BINARY, SQL_VARBINARY, SQL_LONGVARBINARY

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

    // Transactions: without one every statement is committed by itself;
    // Beginnen switches that off (read committed where the source knows
    // it) until Commit or Rollback ends the transaction.
    void Beginnen();
    void Commit();
    void Rollback();
    bool In_Transaktion() const { return m_transaktion; }
    bool Zahlen_Binden = false;

    // Runs a statement with its parameters (texts, integers, numbers) and
    // returns the rows of its result, each value as text (null as an
    // invalid QVariant). Parameters travel as texts, or, with
    // Zahlen_Binden, integers and floating-point numbers as numbers (the
    // source then converts no text with its own decimal separator).
    QList<QVariantList> Abfrage(const QString &sql, const QVariantList &parameter = {});
    // The column names of the last result.
    const QStringList &Spalten() const { return m_spalten; }
    // The ODBC data types (SQL_BIT, SQL_VARCHAR ...) of its columns, in the
    // same order.
    const QList<int> &Spaltentypen() const { return m_typen; }
    // The names of the data source's tables (no system tables).
    QStringList Tabellen();

private:
    // ends the transaction (SQL_COMMIT or SQL_ROLLBACK)
    void Beenden(short Art);
    struct Handles;
    Handles *m_h;
    QStringList m_spalten;
    QList<int> m_typen;
    bool m_transaktion = false;
};

} // namespace qz::odbc

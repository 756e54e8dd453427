/*
 * Builds the ODBC connection string from driver, database text and login, and holds the one
 * connection shared by the program.
 */
#include "orabruecke/oracleverbindung.h"

namespace qz::orabruecke {

Oracleverbindung &Oracleverbindung::Gemeinsam()
{
    static Oracleverbindung v;
    return v;
}

QString Oracleverbindung::DataBase(const QString &Host, const QString &Port, const QString &Datenbank)
{
    return Host + QLatin1Char(':') + Port + QLatin1Char('/') + Datenbank;
}

void Oracleverbindung::Oeffnen(const QString &DataBase, const QString &Benutzer, const QString &Passwort)
{
    // While a connection is open, new values are ignored; to change them, call Schliessen first.
    if (Offen())
        return;
    // The arg call with several strings replaces all places in one pass, so a "%1" inside a value
    // is not expanded again.
    QString text = QStringLiteral("DRIVER=%1;%2=%3;UID=%4")
                       .arg(odbc::Verbindungswert(Treiber), Datenbankattribut, odbc::Verbindungswert(DataBase),
                            odbc::Verbindungswert(Benutzer));
    if (!Passwort.isEmpty())
        text += QStringLiteral(";PWD=") + odbc::Verbindungswert(Passwort);
    m_odbc.Zahlen_Binden = true;
    m_odbc.Verbinden(text);
    m_database = DataBase;
}

void Oracleverbindung::Schliessen()
{
    m_odbc.Trennen();
    m_database.clear();
}

} // namespace qz::orabruecke

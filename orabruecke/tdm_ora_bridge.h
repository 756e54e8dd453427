#pragma once

// What the Oracle bridge window does besides showing itself: the table
// VERBINDUNGSDATEN of the main database with the stored Oracle connection
// (row "ORA"; its password is kept in the secret store, not in the table),
// the test connect, the opening of the shared Oracle connection for a run
// with the creation of QZ_QUENDRA and the removal of duplicate rows, and
// the test area on the test table VERTRAGTEST. Most operations do not show
// their errors: they append them to the error text (Get_Fehlertext).

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

namespace qz {
class Datenbankdienst;
namespace fb {
class Database;
}
namespace orabruecke {
class Oracleverbindung;
}
} // namespace qz

class TDM_Ora_Bridge
{
public:
    // Programmbenutzer: the application's database user, who is granted
    // the connection table.
    TDM_Ora_Bridge(qz::Datenbankdienst &Datenbank, const QString &Programmbenutzer);
    ~TDM_Ora_Bridge();

    static const QString kTabelle_QZ_QUENDRA; // the DDL of QZ_QUENDRA

    QString Get_Fehlertext() const { return m_fehlertext; }
    void Fehler_Anfuegen(const QString &Text) { m_fehlertext += Text; }
    void Setze_Fehlertext(const QString &Text) { m_fehlertext = Text; }

    // --- the connection table ------------------------------------------------------
    bool Verbunden() const;
    bool FBTableExist(const QString &Tabelle);
    void Lege_Verbindungstabelle_an();
    // user, password, host, port, database of the row, or an empty list
    QStringList Lese_Verbindungsdaten(const QString &Art);
    QStringList Lese_DBMS_Liste();
    // Inserts the row of the kind or updates it; false (the old row kept)
    // when the statement failed.
    bool saveconnectiondata(const QString &Art, const QString &Benutzer, const QString &Passwort, const QString &Host,
                            const QString &Port, const QString &Datenbank);

    // --- the Oracle connection -------------------------------------------------------
    // Test connect with the values: closes the shared connection, opens it,
    // closes it again; the error text when it failed, else empty.
    static QString Teste_Oracle_Verbindung(qz::orabruecke::Oracleverbindung &Oracle, const QString &DataBase,
                                           const QString &Benutzer, const QString &Passwort);
    // Opens the shared connection unless it is open, creates QZ_QUENDRA
    // when missing and removes duplicate rows; true when it is open.
    // Errors are appended to Fehler.
    static bool Verbinde_Oracle(qz::orabruecke::Oracleverbindung &Oracle, const QString &DataBase,
                                const QString &Benutzer, const QString &Passwort, QString &Fehler);
    static void CreateTableIfNotExist(qz::orabruecke::Oracleverbindung &Oracle, const QString &Tabelle,
                                      const QString &DDL, QString &Fehler);

    // --- the test area on VERTRAGTEST (key, easting, northing, number, year) -------------
    bool IstInFirbirdVorhanden(const QStringList &Werte);
    bool istinoraclevorhanden(qz::orabruecke::Oracleverbindung &Oracle, const QStringList &Werte);
    bool InsertIntoVertragtest(const QStringList &Werte);
    bool DeleteFromVertragtest(const QStringList &Werte);
    bool UpdateVertragtest(const QStringList &Alt, const QStringList &Neu);
    bool UpdateInOracle(qz::orabruecke::Oracleverbindung &Oracle, const QStringList &Alt, const QStringList &Neu);
    void InsertFromVertragsdatenToVertragtest();
    // "Daten Übernehmen" and "Löschen" of the test pages (blank values
    // become "0"; a blank key does nothing).
    void Daten_Uebernehmen(qz::orabruecke::Oracleverbindung &Oracle, QStringList Werte);
    void Daten_Loeschen(qz::orabruecke::Oracleverbindung &Oracle, QStringList Werte);
    // The median test: the count of prices and their median (as text).
    void Median(QString &Anzahl, QString &Median);

private:
    bool Fuehre_Aus(const QString &Sql, const QVariantList &Parameter, const QString &Fehlertext);
    // A test page's work needs a key and both connections.
    bool Test_Beginnen(qz::orabruecke::Oracleverbindung &Oracle, const QStringList &Werte);
    // Compares both sides and applies one change list ("ADD" or "REMOVE")
    // when it is not empty and the condition holds, then removes duplicates.
    void Test_Abgleichen(qz::orabruecke::Oracleverbindung &Oracle, const QString &Art,
                         const std::function<bool()> &Bedingung);
    qz::Datenbankdienst &m_db;
    QString m_benutzer;
    QString m_fehlertext;
};

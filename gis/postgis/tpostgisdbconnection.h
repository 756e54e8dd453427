#pragma once

// One connection to a PostGIS database (PostgreSQL through Qt's driver
// "QPSQL", in a module loaded at the first connection: postgis_modul.h). Server, port, database, user and password are handed to the
// driver one by one, never joined into a connection text; the connection
// opens with the first statement. Values of a statement are bound ("?" in
// the text, one value each); table names from the settings pass through
// Tabelle(), which admits plain names (with an optional schema) only.
//
// A connection opened read-only refuses every change on the server's side
// (each transaction of the session is read-only). Starte_Transaktion,
// Bestaetigen and Zuruecknehmen make the statements between them one unit:
// an error in between leaves the database as it was.
//
// The server connections are kept for the run of the program: an object
// that goes hands its connection (with its prepared statements) to the next
// object of the same server, database, user and mode, so that a run of the
// synchronisation after every save does not log in anew. A connection
// that broke is opened again by the next statement.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include <map>
#include <memory>

class TPostGISDBConnection
{
public:
    // One row of a result: its values by column name (lower case).
    struct Zeile {
        QStringList spalten;
        QVariantList werte;
        QVariant wert(const QString &spalte) const;
        // The value as text ("" for NULL); numbers with "." as decimal
        // separator.
        QString text(const QString &spalte) const;
    };

    TPostGISDBConnection(const QString &server, const QString &port, const QString &datenbank, const QString &benutzer,
                         const QString &passwort, bool nurLesen);
    ~TPostGISDBConnection();
    TPostGISDBConnection(const TPostGISDBConnection &) = delete;
    TPostGISDBConnection &operator=(const TPostGISDBConnection &) = delete;

    // Opens the connection unless it is open; qz::Exception with the
    // server's reason when that fails.
    void Oeffnen();
    // A password for the next opening.
    void Setze_Passwort(const QString &passwort);

    // The rows of a query.
    QVector<Zeile> Abfrage(const QString &sql, const QVariantList &werte = {});
    // Runs a statement; the number of rows it changed.
    int Ausfuehren(const QString &sql, const QVariantList &werte = {});

    void Starte_Transaktion();
    void Bestaetigen();
    // Takes back the open transaction; errors are ignored (the connection
    // may be lost already).
    void Zuruecknehmen();
    bool Transaktion_Offen() const { return m_transaktion; }

    // Ends this object's use of the server connection: an open
    // transaction is taken back; the connection stays for the next object.
    void Schliessen();

    // A table name of the settings as an identifier for statement texts:
    // letters, digits and "_", not beginning with a digit, optionally
    // "schema.table". Raises qz::Exception for anything else.
    static QString Tabelle(const QString &name);

    // Whether Qt's PostgreSQL driver is installed.
    static bool Treiber_Vorhanden();

    // A server connection of the program (kept between the objects).
    struct Verbindung;

private:
    // Runs a statement (the rows to `spalten` and `zeilen` when given);
    // the rows it changed.
    int anweisung(const QString &sql, const QVariantList &werte, QStringList *spalten, QList<QVariantList> *zeilen);
    QString beschreibung() const;

    Verbindung *m_verbindung;
    QString m_server;
    QString m_datenbank;
    QString m_benutzer;
    bool m_nurLesen;
    bool m_transaktion = false;
};

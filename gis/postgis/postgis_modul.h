#pragma once

// The functions of the PostGIS module (modul/postgis_modul.cpp), which the
// programs load at the first connection to a PostGIS database: Qt Sql is
// not loaded at their start. A connection is Qt's named database
// connection; the module keeps its prepared statements by their text. Each
// answers 0 when it succeeded, else a code of its own and the server's or
// the driver's text in `fehler`.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

extern "C" {
// Whether Qt's PostgreSQL driver is installed (1) or not (0).
int qz_postgis_treiber();
// Makes the named connection (not opened yet); a port of 0 or less keeps
// the driver's.
void qz_postgis_anlegen(const QString *name, const QString *server, int port, const QString *datenbank,
                        const QString *benutzer, const QString *passwort);
// Closes the connection with its statements and takes the password for the
// next opening.
void qz_postgis_passwort(const QString *name, const QString *passwort);
// Closes the connection with its statements.
void qz_postgis_schliessen(const QString *name);
// Opens the connection unless it is open: 1 when it cannot be opened, 2 when
// it cannot be made read-only (then it is closed again).
int qz_postgis_oeffnen(const QString *name, int nurLesen, QString *fehler);
// Runs a statement with its values bound in turn: 1 when it failed, 2 when
// it failed and the connection broke (it is closed; the next statement
// opens it again). The rows of a query go to `spalten` (names in lower
// case) and `zeilen` when given; `anzahl` takes the rows it changed.
int qz_postgis_ausfuehren(const QString *name, const QString *sql, const QVariantList *werte, QStringList *spalten,
                          QList<QVariantList> *zeilen, int *anzahl, QString *fehler);
// 0 begins a transaction, 1 commits it, 2 takes it back (when the
// connection is open; errors ignored).
int qz_postgis_transaktion(const QString *name, int schritt, QString *fehler);
}

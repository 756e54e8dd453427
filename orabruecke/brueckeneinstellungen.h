#pragma once

// The bridge's own settings in the registry of the workstation, beside the
// connection row of the main database: the ODBC driver that reaches the
// Oracle database and the attribute that carries its database text, and
// the values of the Firebird panel of the test area (user, host, port,
// database). The passwords (Oracle and Firebird panel) are kept in the
// secret store, never in a settings file or table.

#include <QString>

namespace qz::orabruecke {

struct Brueckeneinstellungen {
    static const QString kSchluessel; // Software\QZSoftware\Quendra\Oracle-Bruecke
    static const QString kFirebirdSchluessel; // ...\FBConnection

    QString Treiber = QStringLiteral("Oracle");
    QString Datenbankattribut = QStringLiteral("DBQ");

    static Brueckeneinstellungen Lesen();

    // The Oracle password of the stored connection.
    static QString Oracle_Passwort();
    static void Setze_Oracle_Passwort(const QString &Passwort);

    // The Firebird panel's values; Vorhanden: they were stored once.
    struct Firebird {
        bool Vorhanden = false;
        QString Benutzer, Passwort, Host, Port, Datenbank;
    };
    static Firebird Lese_Firebird();
    // Stores the values unless some are stored already (stored values are
    // never rewritten); false when nothing was written.
    static bool Schreibe_Firebird(const Firebird &Werte);
};

} // namespace qz::orabruecke

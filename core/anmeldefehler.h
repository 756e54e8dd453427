#pragma once

// The failed logins under a name, kept in ANMELDEFEHLER: after repeated
// failures the name waits a growing time before its next try. The table
// holds a hash of the name, never the name (nor a password typed into the
// name's field by mistake), and the database's clock, which a clerk cannot
// set back.
//
// Every spelling that finds the same user counts under one key: the user
// table compares names without their trailing blanks, so the key is taken
// from the name without them (for a known user from the name as stored).
// An attempt is counted before its password is checked, in one transaction
// that holds the name's row: attempts at the same moment, from several
// programs or machines, each see the count of the ones before, and no more
// of them are checked than one after another would be.

#include <QDateTime>
#include <QString>

namespace qz {

namespace fb {
class Database;
}

class Anmeldefehler
{
public:
    // The key of a name.
    static QString Kennung(const QString &Name);
    // The pause before the next try after so many failures in a row: the
    // first two are free, then it doubles from 5 seconds up to a quarter
    // of an hour.
    static int Wartesekunden(int Fehlversuche);

    struct Versuch {
        // The name waits: the attempt was not counted and its password must
        // not be checked.
        bool Gesperrt = false;
        // Until when the name waits (after this attempt, when it fails),
        // by the database's clock; Wartesekunden 0: it need not wait.
        QDateTime Bis;
        QDateTime Jetzt;
        int Wartesekunden = 0;
    };
    // Counts an attempt under the key before its password is checked. A
    // database without the table (not yet updated) counts nothing and
    // keeps nobody waiting.
    static Versuch Zaehlen(fb::Database &Datenbank, const QString &Kennung);
    // A successful login, or the administrator letting the user in again:
    // the count starts afresh. Returns whether the name was counted.
    static bool Zuruecksetzen(fb::Database &Datenbank, const QString &Kennung);
};

} // namespace qz

#pragma once

// The failed logins under a name, kept in ANMELDEFEHLER: after repeated
// failures the name waits a growing time before its next try at the
// workstation they came from. The table holds a hash of the name, never
// the name (nor a password typed into the name's field by mistake), and the
// database's clock, which a clerk cannot set back.
//
// The count is per workstation (the account and machine the program runs
// in, with the address the server sees): guesses under a name at one
// workstation keep that workstation waiting, while the owner of the name
// still logs in at another. The administrator sees who waits where and
// since when (Sperren) and lifts the wait on every workstation (Aufheben).
//
// Every spelling that finds the same user counts under one key: the user
// table compares names without their trailing blanks, so the key is taken
// from the name without them (for a known user from the name as stored).
// An attempt is counted before its password is checked, in one transaction
// that holds the row of name and workstation: attempts at the same moment,
// from several programs, each see the count of the ones before, and no more
// of them are checked than one after another would be.

#include <QDateTime>
#include <QList>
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
    // This workstation as the program names it: "<account> an <machine>".
    static QString Arbeitsplatz();
    // The key of a row: the name's key at the workstation (as Zaehlen
    // completes it with the server's view of the address).
    static QString Zeilenkennung(const QString &Kennung, const QString &Arbeitsplatz);
    // The pause before the next try after so many failures in a row: the
    // first two are free, then it doubles from 5 seconds up to a quarter
    // of an hour.
    static int Wartesekunden(int Fehlversuche);

    struct Versuch {
        // The name waits at this workstation: the attempt was not counted
        // and its password must not be checked.
        bool Gesperrt = false;
        // Until when the name waits (after this attempt, when it fails),
        // by the database's clock; Wartesekunden 0: it need not wait.
        QDateTime Bis;
        QDateTime Jetzt;
        int Wartesekunden = 0;
    };
    // Counts an attempt under the key at the workstation before its
    // password is checked. A database without the table (not yet updated)
    // counts nothing and keeps nobody waiting.
    static Versuch Zaehlen(fb::Database &Datenbank, const QString &Kennung, const QString &Arbeitsplatz);
    // A successful login: the count of the name at this workstation starts
    // afresh (another workstation's stays). Returns whether it was counted.
    static bool Zuruecksetzen(fb::Database &Datenbank, const QString &Kennung, const QString &Arbeitsplatz);
    // The administrator letting the user in again: the counts of the name at
    // every workstation go. Returns whether the name was counted anywhere.
    static bool Aufheben(fb::Database &Datenbank, const QString &Kennung);

    // Where a name waits now: the workstation, since when and until when,
    // and the failures counted there.
    struct Sperre {
        QString Arbeitsplatz;
        QDateTime Seit;
        QDateTime Bis;
        int Fehlversuche = 0;
    };
    static QList<Sperre> Sperren(fb::Database &Datenbank, const QString &Kennung);
};

} // namespace qz

#pragma once

// The password of the login without dialog read from a file
// ("\WE_PASSWORTDATEI:<Datei>"), so that it never shows in a process list
// as "\WE_PASSWORT:" does. The file is the caller's and stays: a regular
// file of the user who starts the program, readable by nobody else (mode
// 0600 or stricter); its first line is the password.

#include <QString>

namespace qz {

struct Passwortdatei {
    QString Passwort;
    // empty when the password was read; else the message for the person
    QString Fehler;
};

Passwortdatei Lies_Passwortdatei(const QString &Dateiname);

} // namespace qz

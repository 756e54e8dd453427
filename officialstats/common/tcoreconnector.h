#pragma once

// The calls into the statistics connector library "connect" (see
// connect_abi.h). Each call loads the library by name from the folder "lib"
// below the program folder, resolves its entry (and the entry that frees
// the texts it returns), calls it, copies the returned text, hands it back
// to the library and releases the library again. Failures are shown as
// errors through the installed dialogs: "DLL konnte nicht geladen werden.",
// "Startfunktion konnte in DLL nicht gefunden werden.", the library's error
// text when its error flag is set, the error of finding the Java runtime.
// The password is handed to the library only; it is never shown or logged.

#include <QString>

class TCoreConnector
{
public:
    // `programmordner`: the folder of the program, holding "lib".
    explicit TCoreConnector(const QString &programmordner);

    QString Bibliotheksordner() const { return m_lib; }
    QString Eigenschaftsdatei() const;

    // The folder of the Java runtime: JAVA_HOME, else Debian's default
    // runtime; raises qz::Exception "Java RuntimeLib Verzeichnis kann nicht
    // ausgelesen werden." with the reason when it does not exist.
    static QString Lese_JavaHome();

    // What a call gave: whether it ran with the error flag 0, and its text.
    struct Antwort {
        bool Erfolg = false;
        QString Text;
    };

    // 1 for a valid message; -1 when the library, its entry or the Java
    // runtime is missing; otherwise what the library answered.
    int Pruefe_Nachricht(const QString &nachricht);
    // With the proxy setting on, through the properties file
    // "lib/connect.properties".
    Antwort Erzeuge_Verbindungsdaten(const QString &benutzer, const QString &passwort, bool proxy);
    Antwort Sende_Nachricht(const QString &nachricht, const QString &verbindung);
    Antwort Hole_Protokoll(const QString &eingangsstempel, const QString &verbindung);

private:
    QString m_lib;
};

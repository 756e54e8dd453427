#pragma once

// The calls into the statistics connector library "connect" (see
// connect_abi.h). Each call loads the library by name from the folder "lib"
// below the program folder, resolves its entry (and the entry that frees
// the texts it returns), calls it, copies the returned text, hands it back
// to the library and releases the library again. Failures are shown as
// errors through the installed dialogs: "DLL konnte nicht geladen werden."
// with the file looked for and the folder it belongs in,
// "Startfunktion konnte in DLL nicht gefunden werden.", the library's error
// text when its error flag is set, the error of finding the Java runtime.
// The password is handed to the library only; it is never shown or logged.

#include <QString>

#include <optional>

class TCoreConnector
{
public:
    // Where the Java runtime is looked for: the machine's places, or a
    // test's stand-ins.
    struct Javasuche {
        QString Java_Home; // the environment's JAVA_HOME
        QString Pfad; // the environment's PATH
        QString Alternative = QStringLiteral("/etc/alternatives/java");
        QString Jvm_Ordner = QStringLiteral("/usr/lib/jvm");
        static Javasuche Dieser_Rechner();
    };

    // `programmordner`: the folder of the program, holding "lib".
    explicit TCoreConnector(const QString &programmordner, Javasuche java = Javasuche::Dieser_Rechner());

    QString Bibliotheksordner() const { return m_lib; }
    QString Eigenschaftsdatei() const;

    // The folder of the Java runtime as Debian's tools find it: JAVA_HOME
    // when it is set (it must name a folder); else the runtime of the
    // command "java" on the PATH or of the alternatives link of "java",
    // each with its links resolved; else Debian's default runtime
    // "default-java" or the newest other runtime in the JVM folder. A
    // runtime is a folder with "bin/java". Raises qz::Exception "Java
    // RuntimeLib Verzeichnis kann nicht ausgelesen werden." with the reason:
    // the JAVA_HOME that names no folder, or the package to install.
    static QString Lese_JavaHome(const Javasuche &suche = Javasuche::Dieser_Rechner());
    // The runtime found, none when the machine has none (JAVA_HOME aside).
    static std::optional<QString> Finde_Laufzeit(const Javasuche &suche);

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
    Javasuche m_java;
};

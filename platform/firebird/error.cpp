/*
 * Carries a database failure with its codes and turns it into a German text for the user. The
 * is...() tests look for particular codes in the code list, and germanMessage() runs them first,
 * then looks at I/O errors and refused values, where it also reads details out of the message
 * text. What matches nothing keeps its original message. A separate check raises the same
 * exception for statement texts with an embedded NUL.
 */
#include "platform/firebird/error.h"

#include <QRegularExpression>

#include <algorithm>
#include <cerrno>

namespace qz::fb {

Error::Error(const QString &message, int sqlCode, long gdsCode, QList<long> gdsCodes, int osError)
    : DatabaseError(message)
    , m_sqlCode(sqlCode)
    , m_gdsCode(gdsCode)
    , m_gdsCodes(std::move(gdsCodes))
    , m_osError(osError)
{
    // hasCode() searches the list alone, so a primary code given without a list has to be entered
    // there, or none of the tests would see it.
    if (m_gdsCodes.isEmpty() && m_gdsCode != 0)
        m_gdsCodes.append(m_gdsCode);
}

bool Error::isLockConflict() const
{
    return hasCode(Deadlock) || hasCode(UpdateConflict) || hasCode(LockConflict) || hasCode(LockTimeout);
}

// Two codes count as the same case here, so callers need not tell a violated key constraint from a
// duplicate in a unique index.
bool Error::isUniqueViolation() const
{
    return hasCode(UniqueKeyViolation) || hasCode(NoDuplicates);
}

bool Error::isForeignKeyViolation() const
{
    return hasCode(ForeignKey);
}

bool Error::isLoginFailure() const
{
    return hasCode(LoginFailed);
}

bool Error::isConnectionLost() const
{
    return hasCode(NetworkError) || hasCode(NetworkReadError) || hasCode(NetworkWriteError)
           || hasCode(ConnectionShutdown) || hasCode(ConnectionLost);
}

bool Error::isDatabaseShutdown() const
{
    return hasCode(DatabaseShutdown);
}

QString Error::germanMessage() const
{
    // One table of the common cases; everything else keeps Firebird's text.
    struct Entry {
        // A pointer to a member function, so that each row names the test that decides whether its
        // text applies.
        bool (Error::*test)() const;
        const char *text;
    };
    static const Entry table[] = {
        {&Error::isLockConflict, "Der Datensatz wird zur Zeit an einem anderen Arbeitsplatz bearbeitet. "
                                 "Bitte versuchen Sie es später noch einmal."},
        {&Error::isUniqueViolation,
         "Der Datensatz kann nicht gespeichert werden, weil ein gleicher Eintrag bereits vorhanden ist."},
        {&Error::isForeignKeyViolation,
         "Der Datensatz kann nicht gespeichert oder gelöscht werden, weil abhängige Daten bestehen "
         "oder fehlen."},
        {&Error::isLoginFailure,
         "Die Anmeldung an der Datenbank ist fehlgeschlagen: Benutzername oder Passwort sind ungültig."},
        {&Error::isConnectionLost,
         "Die Verbindung zur Datenbank ist unterbrochen. Bitte starten Sie das Programm neu."},
        {&Error::isDatabaseShutdown,
         "Die Datenbank ist zur Wartung heruntergefahren. Bitte melden Sie sich wieder an, wenn der Administrator "
         "die Wartung beendet hat."},
    };
    // The first matching row wins. An error whose status vector holds both a lock conflict and a
    // unique violation is therefore reported as a lock conflict.
    for (const Entry &e : table)
        if ((this->*e.test)())
            return QString::fromUtf8(e.text);
    // an I/O error of the engine: the file it names ("I/O error during
    // "write" operation for file "..."") and what the system said
    if (hasCode(IoError)) {
        static const QRegularExpression dateiname(QStringLiteral("for file \"([^\"]+)\""));
        const QString datei = dateiname.match(message()).captured(1);
        // The last separator of either kind counts, because the file name is in the form of the
        // machine that holds the file. "/daten/q.gdb" has it at index 6, which gives the folder
        // "/daten"; a name without a separator stands for the folder itself.
        const qsizetype trenner = std::max(datei.lastIndexOf(QLatin1Char('/')), datei.lastIndexOf(QLatin1Char('\\')));
        const QString ordner = trenner > 0 ? datei.left(trenner) : datei;
        // Either sign is enough: the system's error number or its wording within the message. The
        // wording still decides when no number was passed and m_osError is 0.
        const auto ist = [this](int nummer, const char *text) {
            return m_osError == nummer || message().contains(QLatin1String(text));
        };
        if (ist(ENOSPC, "No space left on device"))
            return QStringLiteral("Auf dem Datenträger des Ordners \"%1\" ist kein Platz mehr frei: die Datenbank "
                                  "konnte nicht schreiben, was gespeichert werden sollte. Es wurde nichts gespeichert "
                                  "und nichts beschädigt. Bitte schaffen Sie dort Platz (oder lassen Sie ihn schaffen) "
                                  "und speichern Sie dann erneut.")
                .arg(ordner);
        if (ist(ENOENT, "No such file or directory"))
            return QStringLiteral(
                       "Die Datenbank \"%1\" gibt es nicht: im Ordner \"%2\" liegt keine solche Datei. Bitte "
                       "prüfen Sie den Pfad der Datenbank in den Einstellungen.")
                .arg(datei, ordner);
        if (ist(EACCES, "Permission denied"))
            return QStringLiteral(
                       "Die Datenbank \"%1\" darf nicht geöffnet werden: die Rechte des Ordners \"%2\" oder der "
                       "Datei lassen es nicht zu.")
                .arg(datei, ordner);
    }
    // the engine's refusals of a value its column cannot hold; the layer's
    // own refusal of an overlong text already speaks German
    if (hasCode(StringTruncation) || hasCode(TransliterationFailed) || hasCode(ArithExcept)) {
        // The engine names the limit first and the actual length second, the German text the other
        // way round, hence the swapped captures. "expected length 30, actual 42" becomes a text of
        // 42 characters in a field for at most 30.
        static const QRegularExpression laenge(QStringLiteral("expected length (\\d+), actual (\\d+)"));
        if (const auto m = laenge.match(message()); m.hasMatch())
            return QStringLiteral("Ein Text ist %1 Zeichen lang, das Feld der Datenbank fasst höchstens %2 Zeichen.")
                .arg(m.captured(2), m.captured(1));
        if (hasCode(TransliterationFailed))
            return QStringLiteral("Ein Text enthält ein Zeichen, das die Datenbank nicht speichern kann: sie hält nur "
                                  "Zeichen des Zeichensatzes WIN1252.");
        // ArithExcept covers other arithmetic failures too, so the wording has to confirm the
        // range error; the others fall through to the engine's text.
        if (message().contains(QLatin1String("numeric value is out of range")))
            return QStringLiteral("Eine Zahl liegt außerhalb des Bereichs, den das Feld der Datenbank fasst.");
    }
    return message();
}

// The Error thrown here has no codes, so germanMessage() hands back its text unchanged.
void Pruefe_Anweisungstext(const QString &sql)
{
    if (sql.contains(QChar(0)))
        throw Error(QStringLiteral("Die SQL-Anweisung enthält ein Nullzeichen und wird nicht ausgeführt."));
}

} // namespace qz::fb

#pragma once

#include <QList>
#include <QString>
#include <stdexcept>

namespace qz {

// Base of the database errors: Firebird's own (qz::fb::Error) and those of
// the dataset layer (a post in the wrong state, a missing field ...).
class DatabaseError : public std::runtime_error
{
public:
    explicit DatabaseError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    { }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace qz

namespace qz::fb {

// The one exception type of the database layer. It carries Firebird's SQL
// code, the primary GDS code, all GDS codes of the status vector and
// Firebird's full message text (which logs keep). germanMessage() gives the
// text a window shows for the common cases.
class Error : public DatabaseError
{
public:
    Error(const QString &message, int sqlCode = 0, long gdsCode = 0, QList<long> gdsCodes = {}, int osError = 0);

    int sqlCode() const { return m_sqlCode; }
    // The operating system's error number the engine reported with an I/O
    // error (errno of the machine that holds the file), 0 for none.
    int osError() const { return m_osError; }
    long gdsCode() const { return m_gdsCode; }
    const QList<long> &gdsCodes() const { return m_gdsCodes; }
    bool hasCode(long gds) const { return m_gdsCodes.contains(gds); }

    bool isLockConflict() const;
    bool isUniqueViolation() const;
    bool isForeignKeyViolation() const;
    bool isLoginFailure() const;
    bool isConnectionLost() const;
    // The database is shut down (for maintenance): only its administrator
    // is let in.
    bool isDatabaseShutdown() const;

    // A German text for windows: one of the known cases, else Firebird's text.
    // An I/O error of the engine names the folder or file it concerns: a
    // full disk, a file that is not there or may not be opened.
    QString germanMessage() const;

    // GDS codes the layer recognises.
    enum : long {
        Deadlock = 335544336L,
        UpdateConflict = 335544451L,
        LockConflict = 335544345L,
        LockTimeout = 335544510L,
        UniqueKeyViolation = 335544665L,
        NoDuplicates = 335544349L,
        ForeignKey = 335544466L,
        LoginFailed = 335544472L,
        NetworkError = 335544721L,
        NetworkReadError = 335544726L,
        NetworkWriteError = 335544727L,
        ConnectionShutdown = 335544856L,
        ConnectionLost = 335545045L,
        DatabaseShutdown = 335544528L,
        IoError = 335544344L,
        ConversionError = 335544334L,
        TransliterationFailed = 335544565L,
        StringTruncation = 335544914L,
        ArithExcept = 335544321L,
    };

private:
    int m_sqlCode;
    long m_gdsCode;
    QList<long> m_gdsCodes;
    int m_osError = 0;
};

// Raises Error for a statement text that holds a NUL: the server ends the
// statement there, also when it is given the text's length, and would run
// what stands before it as if it were all.
void Pruefe_Anweisungstext(const QString &sql);

} // namespace qz::fb

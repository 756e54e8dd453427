#pragma once

#include <QString>

#include <memory>

namespace qz {

// The desktop keyring (Secret Service or KWallet through QtKeychain) for
// secrets the programs must send on. Where no keyring runs, every call
// answers Unavailable and the caller keeps the secret in its own file that
// only the user may read. Once the keyring failed to answer, the process
// does not ask it again.
class Keyring
{
public:
    enum class Result { Ok, NotFound, Unavailable };

    // What stores the entries: QtKeychain, or a stand-in in tests.
    class Backend
    {
    public:
        virtual ~Backend() = default;
        virtual Result read(const QString &key, QString &value) = 0;
        virtual Result write(const QString &key, const QString &value) = 0;
        virtual Result remove(const QString &key) = 0;
    };

    static Result read(const QString &key, QString &value);
    static Result write(const QString &key, const QString &value);
    static Result remove(const QString &key);

    // Replaces the store (null: QtKeychain again) and forgets an earlier
    // failure.
    static void setBackend(std::unique_ptr<Backend> backend);
    // Off by QZ_KEYRING=0 (headless machines, the test runs).
    static bool enabled();
};

} // namespace qz

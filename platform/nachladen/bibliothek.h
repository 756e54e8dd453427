#pragma once

#include <QString>

#include <mutex>
#include <stdexcept>

namespace qz {

// A shared library that the program loads only when one of its functions is
// first called (dlopen), so that the start does not pay for libraries that
// the login does not need. A library that is missing at its first use
// raises Bibliothek::Fehler with a German message naming the library, its
// Debian package and what cannot be done without it.
class Bibliothek
{
public:
    // A library or one of its functions is missing; what() is the German
    // message in UTF-8.
    class Fehler : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };

    // `datei`: the library's file name (soname) or an absolute path;
    // `paket`: the package that brings it; `zweck`: what fails without it,
    // as the end of a sentence ("Arbeitsmappen können nicht geschrieben
    // werden").
    Bibliothek(const char *datei, const char *paket, const char *zweck);
    ~Bibliothek() = default;
    Bibliothek(const Bibliothek &) = delete;
    Bibliothek &operator=(const Bibliothek &) = delete;

    // The address of the function `name`; loads the library first.
    void *Symbol(const char *name);
    // Whether the library has been loaded (by a call or by Laden).
    bool Geladen() const;
    // Loads the library now; raises Fehler when it is missing.
    void Laden();

    // A module of the program itself: first beside the program, else where
    // the build put it (`gebaut`, an absolute path).
    static QString Modulpfad(const char *gebaut);

private:
    QString Meldung(const QString &grund) const;

    QByteArray m_datei;
    const char *m_paket;
    const char *m_zweck;
    mutable std::mutex m_sperre;
    void *m_handle = nullptr;
};

} // namespace qz

#pragma once

#include <QString>

namespace qz::fb {
class Database;
}

// Passwords of the program users (BENUTZERVERWALTUNG.PASSWORT). They are
// stored as salted slow hashes (Argon2id); the main program and the
// administration tool both write and check them through these routines.
// An entry written by an older installation is the password enciphered
// under the common key; it is accepted once and then replaced by a hash.
namespace qz::Benutzerpasswort {

// A new hash of the password (a text of at most 127 characters).
QString Hash(const QString &passwort);
// Whether the stored text is such a hash.
bool Ist_Hash(const QString &gespeichert);

// The answer of a check.
enum class Ergebnis {
    Falsch,
    Richtig,
    RichtigAlt, // an old enciphered entry: replace it by Hash()
};
// Checks a typed password against the stored text. An old entry is
// deciphered under the common key of the installation (a setting; without
// it old entries cannot be read); an empty old entry or an empty typed
// password never matches one.
Ergebnis Pruefen(const QString &gespeichert, const QString &passwort);

// A new installation's first program user with every right, when the
// user table is still empty; false when it holds a user already.
bool Ersten_Benutzer_Anlegen(qz::fb::Database &datenbank, const QString &name, const QString &passwort);

// The common key of the installation: the value Schluessel under
// Software\QZSoftware\Allgemein, the user's settings over the machine's.
QString Gemeinsamer_Schluessel();

} // namespace qz::Benutzerpasswort

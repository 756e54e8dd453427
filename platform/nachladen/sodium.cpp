// libsodium (the users' password hashes), loaded at its first use: the
// login dialog shows before a password is checked.
#include "platform/nachladen/stellvertreter.h"

#include <sodium.h>

QZ_BIBLIOTHEK(sodium, "libsodium.so.23", "libsodium23", "Passwörter können nicht geprüft oder gespeichert werden")

QZ_STELLVERTRETER(sodium(), int, sodium_init, (void), ())
QZ_STELLVERTRETER(sodium(), int, crypto_pwhash_str,
                  (char *o, const char *const p, unsigned long long l, unsigned long long ops, size_t mem),
                  (o, p, l, ops, mem))
QZ_STELLVERTRETER(sodium(), int, crypto_pwhash_str_verify, (const char *s, const char *const p, unsigned long long l),
                  (s, p, l))

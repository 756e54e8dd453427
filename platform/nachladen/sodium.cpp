// libsodium (the users' password hashes, the sealed copies of the database
// users' passwords), loaded at its first use: the login dialog shows before
// a password is checked.
#include "platform/nachladen/stellvertreter.h"

#include <sodium.h>

QZ_BIBLIOTHEK(sodium, "libsodium.so.23", "libsodium23", "Passwörter können nicht geprüft oder gespeichert werden")

QZ_STELLVERTRETER(sodium(), int, sodium_init, (void), ())
QZ_STELLVERTRETER(sodium(), int, crypto_pwhash_str,
                  (char *o, const char *const p, unsigned long long l, unsigned long long ops, size_t mem),
                  (o, p, l, ops, mem))
QZ_STELLVERTRETER(sodium(), int, crypto_pwhash_str_verify, (const char *s, const char *const p, unsigned long long l),
                  (s, p, l))
QZ_STELLVERTRETER(sodium(), int, crypto_pwhash,
                  (unsigned char *const o, unsigned long long ol, const char *const p, unsigned long long pl,
                   const unsigned char *const s, unsigned long long ops, size_t mem, int alg),
                  (o, ol, p, pl, s, ops, mem, alg))
QZ_STELLVERTRETER(sodium(), int, crypto_secretbox_easy,
                  (unsigned char *c, const unsigned char *m, unsigned long long ml, const unsigned char *n,
                   const unsigned char *k),
                  (c, m, ml, n, k))
QZ_STELLVERTRETER(sodium(), int, crypto_secretbox_open_easy,
                  (unsigned char *m, const unsigned char *c, unsigned long long cl, const unsigned char *n,
                   const unsigned char *k),
                  (m, c, cl, n, k))
QZ_STELLVERTRETER(sodium(), void, randombytes_buf, (void *const b, const size_t l), (b, l))

/*
 * Stores and checks user passwords and creates the first user. New entries are Argon2id strings
 * made by libsodium; older ones are decrypted with a shared key from the registry and compared.
 * Pruefen tells the two forms apart by their prefix and reports a match with an older entry as
 * RichtigAlt, so the caller can see which form is stored. Ersten_Benutzer_Anlegen stores its
 * password through Hash.
 */
#include "core/benutzerpasswort.h"

#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/registry/registry.h"

#include <sodium.h>

namespace qz::Benutzerpasswort {

namespace {

// sodium_init gives 0 at first, 1 when already set up and -1 on failure. The static keeps the
// first answer, so after a failure each later call throws as well.
void initialise()
{
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw Exception(QStringLiteral("Die Kennwortprüfung kann nicht eingerichtet werden."));
}

const QString kPrefix = QStringLiteral("$argon2id$");

} // namespace

QString Hash(const QString &passwort)
{
    initialise();
    const QByteArray utf8 = passwort.toUtf8();
    // The size includes the closing zero byte. The string carries a random salt and the cost
    // limits, so one password gives a different text each time and two hashes cannot be compared
    // directly.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw Exception(QStringLiteral("Das Kennwort kann nicht gespeichert werden (zu wenig Speicher)."));
    return QString::fromLatin1(out);
}

bool Ist_Hash(const QString &gespeichert)
{
    return gespeichert.startsWith(kPrefix);
}

Ergebnis Pruefen(const QString &gespeichert, const QString &passwort)
{
    if (Ist_Hash(gespeichert)) {
        initialise();
        const QByteArray hash = gespeichert.toLatin1();
        const QByteArray utf8 = passwort.toUtf8();
        // Salt and limits are read from the stored string, so entries made with other limits can
        // still be checked.
        return crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                        static_cast<unsigned long long>(utf8.size()))
                       == 0
                   ? Ergebnis::Richtig
                   : Ergebnis::Falsch;
    }
    // an empty entry is no password at all: it never matches, whatever the key
    const QString schluessel = Gemeinsamer_Schluessel();
    // Without a key, an older entry cannot be checked and counts as wrong.
    if (schluessel.isEmpty() || gespeichert.trimmed().isEmpty() || passwort.isEmpty())
        return Ergebnis::Falsch;
    return Text_Entschluesseln(gespeichert, schluessel) == passwort ? Ergebnis::RichtigAlt : Ergebnis::Falsch;
}

bool Ersten_Benutzer_Anlegen(fb::Database &datenbank, const QString &name, const QString &passwort)
{
    // Checked before the transaction starts, so a missing name or password leaves the database
    // untouched.
    if (name.trimmed().isEmpty() || passwort.isEmpty())
        throw Exception(QStringLiteral("Für den ersten Benutzer fehlen Name oder Passwort."));
    static const char *const rechte[] = {"ZUGANG_UNBEBAUT",     "ZUGANG_BEBAUT",
                                         "ZUGANG_ERBBAU",       "ZUGANG_WTE",
                                         "CHANGE_NACHSCHLAG",   "VERTRAGSPERREN",
                                         "VERTRAGLOESCHEN",     "CHANGE_AUSWAHL",
                                         "EXPORTIEREN",         "IMPORTIEREN",
                                         "AKTUALISIEREN",       "SUCHPROFILE_SQL",
                                         "SUCHPROFIL_SQL_EDIT", "RECHTEVERWALTUNG",
                                         "KOORDINATEN",         "PROGRAMMEINSTELLUNGEN",
                                         "VERTRAEGE_LOESCHEN",  "VERTRAEGE_NEUBERECHNEN",
                                         "VN_GESPERRT"};
    fb::Transaction t(&datenbank);
    t.start();
    fb::Statement count(&datenbank, &t);
    count.setSql(QStringLiteral("SELECT COUNT(*) FROM BENUTZERVERWALTUNG"));
    count.execute();
    // Any existing user ends the call with false, and nothing is changed.
    if (count.asInteger(0) > 0) {
        t.rollback();
        return false;
    }
    // Columns and values are matched by position, so whatever is added to one list must be added
    // to the other at the same place.
    QStringList columns {QStringLiteral("ID"), QStringLiteral("NAME"), QStringLiteral("PASSWORT")};
    QStringList values {QStringLiteral("GEN_ID(G_BENUTZERVERWALTUNG, 1)"), QStringLiteral(":NAME"),
                        QStringLiteral(":PASSWORT")};
    // The first user gets each listed right as 1; the names come from the fixed table above and
    // can therefore go into the statement's text.
    for (const char *r : rechte) {
        columns << QString::fromLatin1(r);
        values << QStringLiteral("1");
    }
    fb::Statement insert(&datenbank, &t);
    insert.setSql(QStringLiteral("INSERT INTO BENUTZERVERWALTUNG (%1) VALUES (%2)")
                      .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    // The name is stored without outer blanks, the password is hashed exactly as given.
    insert.param(QStringLiteral("NAME")).setValue(name.trimmed());
    insert.param(QStringLiteral("PASSWORT")).setValue(Hash(passwort));
    insert.execute();
    t.commit();
    return true;
}

// The user's own entry goes before the machine's; an empty one counts as not given.
QString Gemeinsamer_Schluessel()
{
    const QString key = QStringLiteral("Software\\QZSoftware\\Allgemein");
    const QString user = Registry(RegistryRoot::CurrentUser).readString(key, QStringLiteral("Schluessel"));
    if (!user.isEmpty())
        return user;
    return Registry(RegistryRoot::LocalMachine).readString(key, QStringLiteral("Schluessel"));
}

} // namespace qz::Benutzerpasswort

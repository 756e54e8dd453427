/*
 * Keeps the fixed database users in one static table and reads, stores, generates and seals their
 * passwords. Passwort, Fuer_Neues_Passwort and, through it, Passwort_Setzen begin with Finde, so a
 * name outside the table goes no further. The entry's value name then addresses both the secret
 * store and the registry. Siegel works apart from the table: it turns a password into Base64 text
 * and back, and both directions get their key from schluessel, which caches it by salt.
 */
#include "core/qzdbbenutzer.h"

#include "core/geheimablage.h"
#include "core/qzexception.h"
#include "platform/registry/registry.h"

#include <QRandomGenerator>

#include <sodium.h>

#include <algorithm>

namespace qz::Datenbankbenutzer {

const QList<Eintrag> &Tabelle()
{
    // Built on the first call and constant afterwards, so the pointers and references that Finde
    // and Fuer_Neues_Passwort hand out stay valid while the program runs; callers must not delete
    // them.
    static const QList<Eintrag> tabelle = {
        {kQZDBUser, 170, Rechte::Alle, QStringLiteral("Passwort_QZDBUser")},
        {kGisUserKunde1, 165, Rechte::Keine, QStringLiteral("Passwort_GIS_USER_KUNDE1")},
        {kGisUserKunde2, 180, Rechte::Keine, QStringLiteral("Passwort_GIS_USER_KUNDE2")},
        {kGisUser, 185, Rechte::Keine, QStringLiteral("Passwort_GIS_USER")},
        {kGisUserStandard, 190, Rechte::Keine, QStringLiteral("Passwort_GIS_USER_STANDARD")},
        {kSqlTester, 195, Rechte::NurLesen, QStringLiteral("Passwort_SQL_TESTER")},
    };
    return tabelle;
}

const Eintrag *Finde(const QString &name)
{
    const QString gesucht = name.trimmed();
    for (const Eintrag &e : Tabelle())
        if (e.name.compare(gesucht, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

QString Passwort(const QString &name)
{
    const Eintrag *e = Finde(name);
    if (!e)
        return QString();
    // An empty secret counts as none stored, and the search goes on in the registry.
    if (const QString geheim = Geheimablage::Lesen(Geheimablage::Name(kSchluessel, e->wertName)); !geheim.isEmpty())
        return geheim;
    for (RegistryRoot root : {RegistryRoot::CurrentUser, RegistryRoot::LocalMachine}) {
        const QString wert = Registry(root).readString(kSchluessel, e->wertName);
        // An empty value in the user's settings does not hide a machine-wide one.
        if (!wert.isEmpty())
            return wert;
    }
    return QString();
}

const Eintrag &Fuer_Neues_Passwort(const QString &name, const QString &passwort)
{
    const Eintrag *e = Finde(name);
    if (!e)
        throw Exception(QStringLiteral("\"%1\" ist kein Datenbankbenutzer der Programme.").arg(name.trimmed()));
    if (passwort.isEmpty())
        throw Exception(QStringLiteral("Das Kennwort des Datenbankbenutzers %1 darf nicht leer sein.").arg(e->name));
    return *e;
}

void Passwort_Setzen(const QString &name, const QString &passwort)
{
    // The check comes first, so a rejected name or password leaves both the secret store and the
    // registry untouched.
    const Eintrag &e = Fuer_Neues_Passwort(name, passwort);
    Geheimablage::Schreiben(Geheimablage::Name(kSchluessel, e.wertName), passwort);
    // a value in the user's settings no longer counts
    Registry nutzer(RegistryRoot::CurrentUser);
    if (nutzer.valueExists(kSchluessel, e.wertName))
        nutzer.deleteValue(kSchluessel, e.wertName);
}

QString Zufallspasswort()
{
    // I, O, l, 0 and 1 are left out because they are easily confused when read or typed. The
    // remaining 57 characters give 24 draws about 140 bits.
    static const QLatin1String zeichen("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
    QString p;
    for (int i = 0; i < 24; ++i)
        p += QLatin1Char(zeichen[QRandomGenerator::system()->bounded(int(zeichen.size()))]);
    return p;
}

namespace {

// version | salt | nonce | sealed password (with its tag)
constexpr unsigned char kSiegelVersion = 1;
constexpr qsizetype kSalz = crypto_pwhash_SALTBYTES;
constexpr qsizetype kNonce = crypto_secretbox_NONCEBYTES;
// With libsodium's 16-byte salt and 24-byte nonce the header takes 41 bytes, and the sealed part
// starts at offset 41.
constexpr qsizetype kKopf = 1 + kSalz + kNonce;

} // namespace

Siegel::Siegel(const QString &dbaPasswort)
    : m_dbaPasswort(dbaPasswort)
{ }

// The salt must hold exactly kSalz bytes, as crypto_pwhash reads that many without being told a
// length; both callers see to it. The cache changes without a lock, so threads must not share one
// object unguarded.
QByteArray Siegel::schluessel(const QByteArray &salz)
{
    if (const auto it = m_schluessel.constFind(salz); it != m_schluessel.cend())
        return *it;
    // Repeated calls are harmless: libsodium returns 1 when it is already set up, and a negative
    // result means failure.
    if (sodium_init() < 0)
        throw Exception(QStringLiteral("Die Verschlüsselung kann nicht eingerichtet werden."));
    QByteArray k(crypto_secretbox_KEYBYTES, '\0');
    const QByteArray pw = m_dbaPasswort.toUtf8();
    // The two cost limits are not stored in the sealed copy. Changing them or the algorithm yields
    // other keys, so copies sealed before would no longer open; such a change needs a new
    // kSiegelVersion and a branch for the old one.
    if (crypto_pwhash(reinterpret_cast<unsigned char *>(k.data()), static_cast<unsigned long long>(k.size()),
                      pw.constData(), static_cast<unsigned long long>(pw.size()),
                      reinterpret_cast<const unsigned char *>(salz.constData()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                      crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw Exception(QStringLiteral("Das Kennwort kann nicht verschlüsselt werden (zu wenig Speicher)."));
    m_schluessel.insert(salz, k);
    return k;
}

QString Siegel::Versiegeln(const QString &passwort)
{
    if (m_salz.isEmpty()) {
        m_salz = QByteArray(kSalz, '\0');
        randombytes_buf(m_salz.data(), static_cast<size_t>(m_salz.size()));
    }
    const QByteArray k = schluessel(m_salz);
    const QByteArray klar = passwort.toUtf8();
    // A password of 24 ASCII characters gives 41 + 16 + 24 = 81 bytes, which become 108 Base64
    // characters.
    QByteArray siegel(kKopf + crypto_secretbox_MACBYTES + klar.size(), '\0');
    auto *p = reinterpret_cast<unsigned char *>(siegel.data());
    p[0] = kSiegelVersion;
    std::copy(m_salz.cbegin(), m_salz.cend(), siegel.begin() + 1);
    // Copies from one object share salt and key, so each needs a fresh nonce; using one twice
    // under the same key would expose relations between the passwords.
    randombytes_buf(p + 1 + kSalz, kNonce);
    crypto_secretbox_easy(p + kKopf, reinterpret_cast<const unsigned char *>(klar.constData()),
                          static_cast<unsigned long long>(klar.size()), p + 1 + kSalz,
                          reinterpret_cast<const unsigned char *>(k.constData()));
    return QString::fromLatin1(siegel.toBase64());
}

QString Siegel::Entsiegeln(const QString &siegel)
{
    const auto dekodiert =
        QByteArray::fromBase64Encoding(siegel.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray &s = dekodiert.decoded;
    // The length is tested before the version byte and the salt are read. The minimum of 57 bytes
    // is a sealed empty password.
    if (!dekodiert || s.size() < kKopf + qsizetype(crypto_secretbox_MACBYTES) || quint8(s[0]) != kSiegelVersion)
        return QString();
    const auto *p = reinterpret_cast<const unsigned char *>(s.constData());
    const QByteArray k = schluessel(s.mid(1, kSalz));
    QByteArray klar(s.size() - kKopf - qsizetype(crypto_secretbox_MACBYTES), '\0');
    // The tag is checked before anything is decrypted, so a wrong key or altered bytes end in the
    // empty result and not in garbled text.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(klar.data()), p + kKopf,
                                   static_cast<unsigned long long>(s.size() - kKopf), p + 1 + kSalz,
                                   reinterpret_cast<const unsigned char *>(k.constData()))
        != 0)
        return QString();
    return QString::fromUtf8(klar);
}

// With the present table this gives QZDBUser and SQL_TESTER.
QStringList Programm_User()
{
    QStringList namen;
    for (const Eintrag &e : Tabelle())
        if (e.rechte != Rechte::Keine)
            namen << e.name;
    return namen;
}

} // namespace qz::Datenbankbenutzer

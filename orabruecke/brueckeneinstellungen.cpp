/*
 * Reads and writes the bridge's settings, split over two stores: plain values go to the registry,
 * passwords to Geheimablage under a name built from the registry key and the value name. Nothing
 * is cached, so each call sees the current state. The Firebird values are written once, and the
 * existence of their key is the mark for that.
 */
#include "orabruecke/brueckeneinstellungen.h"

#include "core/geheimablage.h"
#include "platform/registry/registry.h"

namespace qz::orabruecke {

const QString Brueckeneinstellungen::kSchluessel = QStringLiteral("Software\\QZSoftware\\Quendra\\Oracle-Bruecke");
const QString Brueckeneinstellungen::kFirebirdSchluessel =
    QStringLiteral("Software\\QZSoftware\\Quendra\\Oracle-Bruecke\\FBConnection");

Brueckeneinstellungen Brueckeneinstellungen::Lesen()
{
    Brueckeneinstellungen e;
    const Registry r;
    // The member initialisers of the fresh object serve as defaults, so a missing value leaves
    // "Oracle" and "DBQ" in place.
    e.Treiber = r.readString(kSchluessel, QStringLiteral("ODBC-Treiber"), e.Treiber);
    e.Datenbankattribut = r.readString(kSchluessel, QStringLiteral("Datenbankattribut"), e.Datenbankattribut);
    return e;
}

QString Brueckeneinstellungen::Oracle_Passwort()
{
    return Geheimablage::Lesen(Geheimablage::Name(kSchluessel, QStringLiteral("Oracle-Passwort")));
}

void Brueckeneinstellungen::Setze_Oracle_Passwort(const QString &Passwort)
{
    Geheimablage::Schreiben(Geheimablage::Name(kSchluessel, QStringLiteral("Oracle-Passwort")), Passwort);
}

Brueckeneinstellungen::Firebird Brueckeneinstellungen::Lese_Firebird()
{
    Firebird f;
    const Registry r;
    // The key alone decides: values stored as blanks still count as present.
    f.Vorhanden = r.keyExists(kFirebirdSchluessel);
    if (!f.Vorhanden)
        return f;
    f.Benutzer = r.readString(kFirebirdSchluessel, QStringLiteral("Benutzer"));
    f.Host = r.readString(kFirebirdSchluessel, QStringLiteral("Host"));
    f.Port = r.readString(kFirebirdSchluessel, QStringLiteral("Port"));
    f.Datenbank = r.readString(kFirebirdSchluessel, QStringLiteral("Datenbank"));
    f.Passwort = Geheimablage::Lesen(Geheimablage::Name(kFirebirdSchluessel, QStringLiteral("Passwort")));
    return f;
}

bool Brueckeneinstellungen::Schreibe_Firebird(const Firebird &Werte)
{
    Registry r;
    // The first write below creates the key, so a second call ends here and leaves the stored
    // values, the password included, untouched.
    if (r.keyExists(kFirebirdSchluessel))
        return false;
    r.writeString(kFirebirdSchluessel, QStringLiteral("Benutzer"), Werte.Benutzer.trimmed());
    r.writeString(kFirebirdSchluessel, QStringLiteral("Host"), Werte.Host.trimmed());
    r.writeString(kFirebirdSchluessel, QStringLiteral("Port"), Werte.Port.trimmed());
    r.writeString(kFirebirdSchluessel, QStringLiteral("Datenbank"), Werte.Datenbank.trimmed());
    Geheimablage::Schreiben(Geheimablage::Name(kFirebirdSchluessel, QStringLiteral("Passwort")),
                            Werte.Passwort.trimmed());
    return true;
}

} // namespace qz::orabruecke

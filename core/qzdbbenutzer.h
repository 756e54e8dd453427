#pragma once

// The fixed users under which the programs connect to the database server,
// in one table: name, the user ID the classic security database kept and
// the rights the user repair grants.
//
// No password is part of the program. A server installation gets random
// ones when its users are created (TQZDBSecurity::Erzeuge_User), and the
// administration tool sets them (TQZDBSecurity::Passwort_Aendern on the
// server, Passwort_Setzen on a workstation). They are kept as the programs
// keep secrets (core/geheimablage.h) under the value names of the table
// below kSchluessel. A value an administrator put into the settings under
//   Software\QZSoftware\Datenbankbenutzer
// (the user's settings before the machine-wide ones) is still read when no
// secret is stored. An embedded database checks no password.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace qz::Datenbankbenutzer {

// What the user repair grants the user on every table, view and procedure
// of the main database.
enum class Rechte {
    Keine, // nothing is granted here
    Alle, // GRANT ALL on tables and views, EXECUTE on procedures
    NurLesen, // GRANT SELECT on tables and views
};

struct Eintrag {
    QString name;
    // Firebird 3's user manager keeps no numeric IDs: the value is kept for
    // the record and never sent to the server.
    int userId;
    Rechte rechte;
    QString wertName; // value name under kSchluessel
};

inline const QString kSchluessel = QStringLiteral("Software\\QZSoftware\\Datenbankbenutzer");

inline const QString kQZDBUser = QStringLiteral("QZDBUser");
inline const QString kGisUserKunde1 = QStringLiteral("GIS_USER_KUNDE1");
inline const QString kGisUserKunde2 = QStringLiteral("GIS_USER_KUNDE2");
inline const QString kGisUser = QStringLiteral("GIS_USER");
inline const QString kGisUserStandard = QStringLiteral("GIS_USER_STANDARD");
inline const QString kSqlTester = QStringLiteral("SQL_TESTER");

// The program users in the order in which they are tested and created.
const QList<Eintrag> &Tabelle();

// The entry of a user (name compared trimmed and regardless of case);
// null for an unknown name.
const Eintrag *Finde(const QString &name);

// The password of a program user: the stored secret, else the settings;
// empty when neither holds one and for a name that is not in the table.
QString Passwort(const QString &name);
// The entry of a program user that is to get a new password; raises
// qz::Exception for a name that is not in the table or an empty password.
const Eintrag &Fuer_Neues_Passwort(const QString &name, const QString &passwort);
// Stores the password of a program user on this workstation (the server
// keeps its own: TQZDBSecurity::Passwort_Aendern changes both). Raises
// qz::Exception for a name that is not in the table or an empty password.
void Passwort_Setzen(const QString &name, const QString &passwort);
// A new random password: 24 letters and digits from the system's source of
// randomness.
QString Zufallspasswort();

// The users that receive rights (Rechte other than Keine), in table order.
QStringList Programm_User();

// The server keeps a copy of each program user's password for the
// workstations (TQZDBSecurity::Arbeitsplatz_Einrichten), sealed with a key
// drawn from the password of the server's administrator (SYSDBA): whoever
// knows that password opens the copy, nobody else. The key is drawn by
// Argon2id over a salt that each copy carries; one object draws it once for
// the copies it seals, and once per salt for those it opens. A sealed copy
// holds letters, digits, "+", "/" and "=" only.
class Siegel
{
public:
    explicit Siegel(const QString &dbaPasswort);
    QString Versiegeln(const QString &passwort);
    // The password of a sealed copy; empty when the copy does not open with
    // this administrator password (another one, or a damaged copy).
    QString Entsiegeln(const QString &siegel);

private:
    QByteArray schluessel(const QByteArray &salz);

    QString m_dbaPasswort;
    QByteArray m_salz;
    QHash<QByteArray, QByteArray> m_schluessel;
};

} // namespace qz::Datenbankbenutzer

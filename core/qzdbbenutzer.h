#pragma once

// The fixed users under which the programs connect to the database server,
// in one table: name, the user ID the classic security database kept, the
// rights the user repair grants, and the password.
//
// Passwords are settings: the value named in the table under
//   Software\QZSoftware\Datenbankbenutzer
// of the user's settings wins over the same value of the machine-wide
// settings, and without either the table's default applies. An empty
// value counts as missing. The administration tool and the user repair
// read the same values, so both agree on a changed password.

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
    QString standardPasswort; // when neither settings file holds a value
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

// The password of a program user from the settings, else its default;
// empty for a name that is not in the table.
QString Passwort(const QString &name);

// The users that receive rights (Rechte other than Keine), in table order.
QStringList Programm_User();

} // namespace qz::Datenbankbenutzer

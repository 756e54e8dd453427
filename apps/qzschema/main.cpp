// Creates the databases of an installation or brings them up to date.
//   qzschema einrichten [ordner]           databases in the configured folder (the
//                                          folder given is stored as that folder first)
//   qzschema anlegen <datei> [haupt|nachschlag] [ohne-referenzdaten]
//   qzschema aktualisieren <datei> [haupt|nachschlag]
//   qzschema beispiel <datei> [anzahl] [saat]  a main database with example
//                                              contracts (the same seed, the same rows)
//                                              and beside it, where there is none, a
//                                              lookup database with their places
//   qzschema beispieleinstellungen         the settings of the example installation
//                                              (committee name and members) where
//                                              the user's settings hold none
// A folder or file name with a host ("host/port:/pfad/datei") goes to a
// Firebird server; user and password come from ISC_USER and ISC_PASSWORD,
// the password of the server's administrator is asked for when none is set.
// On a server `einrichten` also makes the database users of the programs,
// grants them their rights and sets up this workstation: its user's store
// gets their passwords (core/tqzdbsecurity.h).

#include "core/beispieleinstellungen.h"
#include "core/benutzerpasswort.h"
#include "core/qzdbbenutzer.h"
#include "core/tqzdbsecurity.h"
#include "platform/firebird/database.h"
#include "platform/firebird/databasename.h"
#include "platform/firebird/error.h"
#include "platform/registry/registry.h"
#include "schema/beispielbestand.h"
#include "schema/schemaupdater.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTextStream>

#include <termios.h>
#include <unistd.h>

using namespace qz;

namespace {

// Contracts of an example database when no number is given.
constexpr int kBeispielAnzahl = 2000;

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

QString user()
{
    const QString u = qEnvironmentVariable("ISC_USER");
    return u.isEmpty() ? QStringLiteral("SYSDBA") : u;
}

// The password of ISC_PASSWORD, or the one typed for a server.
QString &passwordStore()
{
    static QString pw = qEnvironmentVariable("ISC_PASSWORD");
    return pw;
}

QString password()
{
    return passwordStore();
}

// A line from the terminal without echo, or from standard input when that
// is no terminal (a password handed over through a pipe).
QString readSecretLine()
{
    termios alt {};
    const bool terminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &alt) == 0;
    if (terminal) {
        termios ohneEcho = alt;
        ohneEcho.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &ohneEcho);
    }
    QTextStream in(stdin);
    const QString zeile = in.readLine();
    if (terminal)
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &alt);
    err() << Qt::endl;
    return zeile;
}

// The administrator's password for a database on a server: from
// ISC_PASSWORD, else asked for once.
void askServerPassword(const QString &name)
{
    const fb::DatabaseName d = fb::parseDatabaseName(name);
    if (!d.onServer() || !passwordStore().isEmpty())
        return;
    err() << "Kennwort des Datenbankadministrators (" << user() << ") auf " << d.server
          << " (leer: nichts ändern): " << Qt::flush;
    passwordStore() = readSecretLine();
}

// Whether the database exists: a file of this machine, or one the server
// opens for its administrator (a file it cannot find is missing, any other
// refusal passes on).
bool exists(const QString &name)
{
    if (!fb::parseDatabaseName(name).onServer())
        return QFileInfo::exists(name);
    fb::Database db;
    db.setDatabaseName(name);
    db.setUserName(user());
    db.setPassword(password());
    try {
        db.open();
    } catch (const fb::Error &e) {
        if (e.hasCode(fb::Error::IoError))
            return false;
        throw;
    }
    db.close();
    return true;
}

schema::DatabaseKind kindOf(const QString &arg)
{
    return arg.compare(QLatin1String("nachschlag"), Qt::CaseInsensitive) == 0 ? schema::DatabaseKind::Lookup
                                                                              : schema::DatabaseKind::Main;
}

void update(const QString &file, schema::DatabaseKind kind)
{
    fb::Database db;
    db.setDatabaseName(file);
    db.setUserName(user());
    db.setPassword(password());
    db.open();
    const QStringList changes = schema::SchemaUpdater(db, kind).apply();
    db.close();
    for (const QString &c : changes)
        out() << c << Qt::endl;
    if (changes.isEmpty())
        out() << file << ": auf dem aktuellen Stand" << Qt::endl;
}

// The database folder of the module settings, with its default; a folder
// given is stored there first.
QString databaseFolder(const QString &given)
{
    const QString key = QStringLiteral("Software\\QZSoftware\\Quendra\\Dateiablage");
    Registry reg;
    if (!given.trimmed().isEmpty()) {
        const fb::DatabaseName d = fb::parseDatabaseName(given);
        reg.writeString(key, QStringLiteral("Datenbank"),
                        d.onServer() ? fb::withFolderSeparator(given.trimmed())
                                     : fb::withFolderSeparator(QFileInfo(given.trimmed()).absoluteFilePath()));
    }
    QString folder = reg.readString(key, QStringLiteral("Datenbank"));
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                 + QStringLiteral("/QZSoftware/Quendra/Datenbanken/");
        reg.writeString(key, QStringLiteral("Datenbank"), folder);
    }
    return folder;
}

// A password of 14 letters and digits from the system's random source,
// without the ones that are easily confused (0/O, 1/l/I).
QString zufallspasswort()
{
    static const QLatin1String zeichen("abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    QString passwort;
    for (int i = 0; i < 14; ++i)
        passwort += QChar(zeichen[QRandomGenerator::system()->bounded(int(zeichen.size()))]);
    return passwort;
}

// The first program user of a main database that has none: `Verwalter`
// (QZ_ERSTER_BENUTZER gives another name) with every right. Without
// QZ_ERSTES_PASSWORT the user gets a random password, printed this once: no
// installation starts with a password that is known beforehand.
void ersterBenutzer(const QString &path)
{
    QString name = qEnvironmentVariable("QZ_ERSTER_BENUTZER").trimmed();
    if (name.isEmpty())
        name = QStringLiteral("Verwalter");
    QString passwort = qEnvironmentVariable("QZ_ERSTES_PASSWORT");
    const bool zufall = passwort.isEmpty();
    if (zufall)
        passwort = zufallspasswort();
    fb::Database db;
    db.setDatabaseName(path);
    db.setUserName(user());
    db.setPassword(password());
    db.open();
    if (Benutzerpasswort::Ersten_Benutzer_Anlegen(db, name, passwort)) {
        out() << "Programmbenutzer " << name << " angelegt" << Qt::endl;
        if (zufall)
            out() << "Passwort des Programmbenutzers " << name << ": " << passwort << Qt::endl
                  << "Das Passwort wird nur dieses eine Mal angezeigt; bitte notieren und nach der ersten Anmeldung "
                     "in DBWart ändern."
                  << Qt::endl;
    }
    db.close();
}

// On a server: the database users of the programs (made where missing),
// this workstation's store of their passwords, and their rights on both
// databases. False when the workstation could not be set up.
bool setUpServer(const fb::DatabaseName &main, const fb::DatabaseName &lookup)
{
    TQZDBSecurity security(nullptr, password(), main.server, true);
    security.setDatenbank(main.path);
    if (!security.Init_Verbindung()) {
        err() << "Der Datenbankserver " << main.server
              << " nimmt das Kennwort des Datenbankadministrators nicht an; die Datenbankbenutzer der Programme "
                 "sind nicht eingerichtet."
              << Qt::endl;
        return false;
    }
    if (!security.Alle_User_Vorhanden()) {
        security.Erzeuge_User();
        out() << "Datenbankbenutzer der Programme auf " << main.server << " angelegt" << Qt::endl;
    }
    const TQZDBSecurity::Einrichtung e = security.Arbeitsplatz_Einrichten();
    for (const fb::DatabaseName &d : {main, lookup})
        if (!security.Rechte_Vollstaendig(d.path))
            security.Vergebe_Rechte(d.path);
    if (!e.ohneKopie.isEmpty()) {
        err() << "Der Datenbankserver hält für die Datenbankbenutzer " << e.ohneKopie.join(QStringLiteral(", "))
              << " kein Kennwort bereit, das dieser Arbeitsplatz übernehmen kann (eine Einrichtung mit einer älteren "
                 "Version, oder das Kennwort des Datenbankadministrators wurde außerhalb von DBWart geändert). Neue "
                 "Kennwörter vergibt DBWart (Datenbankadministration, \"Kennwörter der Benutzerkennungen neu "
                 "vergeben\"); danach wird jeder Arbeitsplatz neu eingerichtet."
              << Qt::endl;
        return false;
    }
    out() << "Dieser Arbeitsplatz ist für den Datenbankserver " << main.server << " eingerichtet" << Qt::endl;
    return true;
}

int setUp(const QString &given)
{
    const QString folder = databaseFolder(given);
    const bool server = fb::parseDatabaseName(folder).onServer();
    if (!server && !QDir().mkpath(folder)) {
        err() << "Der Ordner " << folder << " kann nicht angelegt werden." << Qt::endl;
        return 1;
    }
    askServerPassword(folder);
    // without the administrator's password a server's databases are left
    // as they are (a clerk's start through run.sh)
    if (server && password().isEmpty()) {
        out() << "Ohne das Kennwort des Datenbankadministrators bleiben die Datenbanken in " << folder
              << " unverändert." << Qt::endl;
        return 0;
    }
    const struct {
        QString file;
        schema::DatabaseKind kind;
    } dbs[] = {{schema::kMainDatabaseFile, schema::DatabaseKind::Main},
               {schema::kLookupDatabaseFile, schema::DatabaseKind::Lookup}};
    for (const auto &d : dbs) {
        const QString path = fb::DatabaseName::inFolder(folder, d.file).toString();
        if (exists(path)) {
            update(path, d.kind);
        } else {
            schema::SchemaUpdater::createDatabase(path, d.kind, user(), password());
            out() << path << " angelegt" << Qt::endl;
        }
        if (d.kind == schema::DatabaseKind::Main)
            ersterBenutzer(path);
    }
    if (server
        && !setUpServer(fb::DatabaseName::inFolder(folder, schema::kMainDatabaseFile),
                        fb::DatabaseName::inFolder(folder, schema::kLookupDatabaseFile)))
        return 1;
    return 0;
}

// `qzschema beispiel <datei> [anzahl] [saat]`
int beispiel(const QStringList &args)
{
    const QString datei = args.value(1);
    bool ok = true;
    const int anzahl = args.size() > 2 ? args[2].toInt(&ok) : kBeispielAnzahl;
    if (!ok || anzahl < 0) {
        err() << "Die Anzahl der Verträge muss eine ganze Zahl ab 0 sein: " << args[2] << Qt::endl;
        return 2;
    }
    const quint32 saat = args.size() > 3 ? args[3].toUInt(&ok) : schema::kBeispielSaat;
    if (!ok) {
        err() << "Die Saat muss eine ganze Zahl ab 0 sein: " << args[3] << Qt::endl;
        return 2;
    }
    askServerPassword(datei);
    if (exists(datei)) {
        err() << "Die Datei " << datei << " gibt es schon; sie bleibt unverändert." << Qt::endl;
        return 1;
    }
    schema::Beispieldatenbank_Anlegen(datei, anzahl, saat, user(), password(),
                                      [](int n) { out() << n << " Verträge geschrieben\r" << Qt::flush; });
    out() << Qt::endl << datei << " angelegt: " << anzahl << " Beispielverträge (Saat " << saat << ")" << Qt::endl;
    // the lookup database beside it, here or on the server, holds the
    // places of the examples (the set-up then finds both)
    const fb::DatabaseName haupt = fb::parseDatabaseName(datei);
    const qsizetype trenner = qMax(haupt.path.lastIndexOf(QLatin1Char('/')), haupt.path.lastIndexOf(QLatin1Char('\\')));
    const QString nachschlag =
        haupt.onServer()
            ? fb::DatabaseName {haupt.server, haupt.path.left(trenner + 1) + schema::kLookupDatabaseFile}.toString()
            : QFileInfo(datei).dir().filePath(schema::kLookupDatabaseFile);
    if (!exists(nachschlag)) {
        schema::Beispiel_Nachschlagedatenbank_Anlegen(nachschlag, user(), password());
        out() << nachschlag << " angelegt: die Orte der Beispielverträge" << Qt::endl;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("QZSoftware"));
    const QStringList args = app.arguments().mid(1);
    try {
        if (args.value(0) == QLatin1String("einrichten"))
            return setUp(args.value(1));
        if (args.size() >= 2 && (args[0] == QLatin1String("anlegen") || args[0] == QLatin1String("aktualisieren")))
            askServerPassword(args[1]);
        if (args.size() >= 2 && args[0] == QLatin1String("anlegen")) {
            // without starter lists and reference figures: lists and a
            // catalogue that are seeded otherwise (the test templates)
            const bool referenzdaten = args.value(3) != QLatin1String("ohne-referenzdaten");
            schema::SchemaUpdater::createDatabase(args[1], kindOf(args.value(2)), user(), password(), referenzdaten);
            out() << args[1] << " angelegt" << Qt::endl;
            return 0;
        }
        if (args.size() >= 2 && args[0] == QLatin1String("beispiel"))
            return beispiel(args);
        if (args.value(0) == QLatin1String("beispieleinstellungen")) {
            Beispieleinstellungen_Eintragen();
            out() << "Einstellungen des Beispiels eingetragen" << Qt::endl;
            return 0;
        }
        if (args.size() >= 2 && args[0] == QLatin1String("aktualisieren")) {
            update(args[1], kindOf(args.value(2)));
            return 0;
        }
    } catch (const fb::Error &e) {
        err() << "Datenbankfehler: " << e.message() << Qt::endl;
        return 1;
    } catch (const std::exception &e) {
        err() << "Fehler: " << e.what() << Qt::endl;
        return 1;
    }
    err() << "Aufruf: qzschema einrichten [ordner] | anlegen <datei> [haupt|nachschlag] | aktualisieren <datei> "
             "[haupt|nachschlag] | beispiel <datei> [anzahl] [saat] | beispieleinstellungen"
          << Qt::endl;
    return 2;
}

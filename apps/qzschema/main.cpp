// Creates the databases of an installation or brings them up to date.
//   qzschema einrichten                    databases in the configured folder
//   qzschema anlegen <datei> [haupt|nachschlag] [ohne-referenzdaten]
//   qzschema aktualisieren <datei> [haupt|nachschlag]
//   qzschema beispiel <datei> [anzahl] [saat]  a main database with example
//                                              contracts (the same seed, the same rows)
//                                              and beside it, where there is none, a
//                                              lookup database with their places
//   qzschema beispieleinstellungen         the settings of the example installation
//                                              (committee name and members) where
//                                              the user's settings hold none
// A file name with a host ("host:/pfad/datei") goes to a Firebird server;
// user and password come from ISC_USER and ISC_PASSWORD.

#include "core/beispieleinstellungen.h"
#include "core/benutzerpasswort.h"
#include "platform/firebird/database.h"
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

QString password()
{
    return qEnvironmentVariable("ISC_PASSWORD");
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

// The database folder of the module settings, with its default.
QString databaseFolder()
{
    const QString key = QStringLiteral("Software\\QZSoftware\\Quendra\\Dateiablage");
    Registry reg;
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

// The first program user of a new installation, from QZ_ERSTER_BENUTZER and
// QZ_ERSTES_PASSWORT (run.sh sets the name). Without a password the user
// gets a random one, printed this once: no installation starts with a
// password that is known beforehand.
void ersterBenutzer(const QString &path)
{
    const QString name = qEnvironmentVariable("QZ_ERSTER_BENUTZER");
    if (name.isEmpty())
        return;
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

int setUp()
{
    const QString folder = databaseFolder();
    if (!QDir().mkpath(folder)) {
        err() << "Der Ordner " << folder << " kann nicht angelegt werden." << Qt::endl;
        return 1;
    }
    const struct {
        QString file;
        schema::DatabaseKind kind;
    } dbs[] = {{schema::kMainDatabaseFile, schema::DatabaseKind::Main},
               {schema::kLookupDatabaseFile, schema::DatabaseKind::Lookup}};
    for (const auto &d : dbs) {
        const QString path = QDir(folder).filePath(d.file);
        if (QFileInfo::exists(path)) {
            update(path, d.kind);
        } else {
            schema::SchemaUpdater::createDatabase(path, d.kind, user(), password());
            out() << path << " angelegt" << Qt::endl;
        }
        if (d.kind == schema::DatabaseKind::Main)
            ersterBenutzer(path);
    }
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
    if (!datei.contains(QLatin1Char(':')) && QFileInfo::exists(datei)) {
        err() << "Die Datei " << datei << " gibt es schon; sie bleibt unverändert." << Qt::endl;
        return 1;
    }
    schema::Beispieldatenbank_Anlegen(datei, anzahl, saat, user(), password(),
                                      [](int n) { out() << n << " Verträge geschrieben\r" << Qt::flush; });
    out() << Qt::endl << datei << " angelegt: " << anzahl << " Beispielverträge (Saat " << saat << ")" << Qt::endl;
    // the lookup database beside it holds the places of the examples (the
    // set-up then finds both)
    if (!datei.contains(QLatin1Char(':'))) {
        const QString nachschlag = QFileInfo(datei).dir().filePath(schema::kLookupDatabaseFile);
        if (!QFileInfo::exists(nachschlag)) {
            schema::Beispiel_Nachschlagedatenbank_Anlegen(nachschlag, user(), password());
            out() << nachschlag << " angelegt: die Orte der Beispielverträge" << Qt::endl;
        }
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
            return setUp();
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
    err()
        << "Aufruf: qzschema einrichten | anlegen <datei> [haupt|nachschlag] | aktualisieren <datei> [haupt|nachschlag]"
           " | beispiel <datei> [anzahl] [saat] | beispieleinstellungen"
        << Qt::endl;
    return 2;
}

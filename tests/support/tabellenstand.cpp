/*
 * Reads whole databases into maps and compares two such states, and hands out example databases
 * without making each one afresh. Lesen files every row under a text key, Vergleichen walks two
 * states by table and key, and Bericht groups the resulting deviations by their Ort, after
 * Ohne_Sperrvermerke has thinned them out where a caller wants that. For the examples, tsQuelle
 * first tries the file shared between processes through tsGemeinsam and falls back to one of its
 * own process; the two public functions then copy what it returns.
 */
#include "tests/support/tabellenstand.h"

#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "schema/beispielbestand.h"
#include "schema/startlisten.h"
#include "tests/support/testdatabase.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QMutex>
#include <QTemporaryDir>

#include <cmath>
#include <functional>

namespace qz::test {

namespace {

// Returns the first column of each row, trimmed because Firebird pads its catalogue names with
// blanks. Only a null parameter counts as none: an empty but non-null string is still bound.
QStringList tsSpalten(fb::Database &db, fb::Transaction &t, const QString &sql, const QString &parameter = {})
{
    fb::Statement s(&db, &t);
    s.setSql(sql);
    if (!parameter.isNull())
        s.param(0).setValue(parameter);
    QStringList l;
    for (s.execute(); !s.eof(); s.next())
        l << s.asString(0).trimmed();
    return l;
}

// Null gets a text of its own, so that in row keys and reports it differs from an empty string.
QString tsText(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("<leer>") : v.toString();
}

bool tsGleich(const QVariant &a, const QVariant &b)
{
    // Null equals only null; a change from null to 0 or to an empty text is a difference.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    const auto zahl = [](const QVariant &v) {
        const int t = v.typeId();
        return t == QMetaType::Double || t == QMetaType::Float || t == QMetaType::Int || t == QMetaType::LongLong
               || t == QMetaType::Short || t == QMetaType::UInt || t == QMetaType::ULongLong;
    };
    if (zahl(a) && zahl(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        // The tolerance is relative but never below 1e-9: at 2,000,000 a difference up to 0.002
        // passes, at 0.5 one up to 0.000000001. Without the floor of 1.0, a zero would match
        // nothing but an exact zero.
        return std::fabs(x - y) <= 1e-9 * std::max(1.0, std::max(std::fabs(x), std::fabs(y)));
    }
    return a == b;
}

} // namespace

Tabellenstand Tabellenstand::Lesen(const QString &datei)
{
    fb::Database db;
    db.setDatabaseName(datei);
    db.open();
    fb::Transaction t(&db);
    Tabellenstand stand;
    // Views are relations too; the test on RDB$VIEW_BLR leaves them out, so that no row is read a
    // second time through a view.
    const QStringList namen =
        tsSpalten(db, t,
                  QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 AND "
                                 "RDB$VIEW_BLR IS NULL ORDER BY 1"));
    for (const QString &name : namen) {
        const QStringList schluessel = tsSpalten(
            db, t,
            QStringLiteral("SELECT I.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS C JOIN RDB$INDEX_SEGMENTS I ON "
                           "I.RDB$INDEX_NAME = C.RDB$INDEX_NAME WHERE C.RDB$RELATION_NAME = ? AND "
                           "C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY I.RDB$FIELD_POSITION"),
            name);
        fb::Statement s(&db, &t);
        // the table names come from the engine's catalogue
        s.setSql(QStringLiteral("SELECT * FROM %1").arg(name));
        s.execute();
        // The entry is made before the first row is read, so an empty table is present too.
        // Otherwise Vergleichen would pass over it and miss rows added later.
        Tabelle &tabelle = stand.tabellen[name];
        for (int i = 0; i < s.columnCount(); ++i)
            tabelle.spalten << s.column(i).name;
        for (; !s.eof(); s.next()) {
            QVariantList werte;
            QStringList teile;
            for (int i = 0; i < s.columnCount(); ++i) {
                werte << (s.isNull(i) ? QVariant() : s.value(i));
                // The key parts follow the column order of SELECT *, not the order within the
                // primary key; both states are read alike, so the keys still match. Key columns
                // holding 7 and null give "7|<leer>". Without a primary key all columns form the
                // key, so a changed value there shows up as one row gone and one new.
                if (schluessel.isEmpty() || schluessel.contains(tabelle.spalten[i]))
                    teile << tsText(werte.last());
            }
            tabelle.zeilen[teile.join(u'|')] = werte;
        }
    }
    t.commit();
    return stand;
}

bool Sperrvermerk(const Abweichung &a)
{
    // A deleted VERTRAG_USER row has the Ort "VERTRAG_USER (gelöscht)", matches neither text and
    // so stays a deviation.
    return a.Ort() == QLatin1String("VERTRAG_USER.USER_GESPERRT") || a.Ort() == QLatin1String("VERTRAG_USER (neu)");
}

std::vector<Abweichung> Ohne_Sperrvermerke(const std::vector<Abweichung> &Abweichungen)
{
    std::vector<Abweichung> rest;
    for (const Abweichung &a : Abweichungen)
        if (!Sperrvermerk(a))
            rest.push_back(a);
    return rest;
}

QString Abweichung::Ort() const
{
    switch (art) {
    case Geloescht: return tabelle + QStringLiteral(" (gelöscht)");
    case Neu: return tabelle + QStringLiteral(" (neu)");
    default: return tabelle + u'.' + spalte;
    }
}

QString Abweichung::Text() const
{
    // Only a changed value has a column and two values to show, as in "T.S [7]: 1 -> 2"; a row
    // that came or went is named by its key alone.
    if (art != Geaendert)
        return Ort() + QStringLiteral(" ") + schluessel;
    return Ort() + QStringLiteral(" [") + schluessel + QStringLiteral("]: ") + tsText(vorher) + QStringLiteral(" -> ")
           + tsText(nachher);
}

// Goes by the tables of Vorher: one that only one of the states has is not reported. Within a
// table, deleted and changed rows come first in key order, then the new ones.
std::vector<Abweichung> Vergleichen(const Tabellenstand &Vorher, const Tabellenstand &Nachher)
{
    std::vector<Abweichung> l;
    for (const auto &[name, vorher] : Vorher.tabellen) {
        const auto it = Nachher.tabellen.find(name);
        if (it == Nachher.tabellen.end())
            continue;
        const Tabellenstand::Tabelle &nachher = it->second;
        for (const auto &[schluessel, werte] : vorher.zeilen) {
            const auto z = nachher.zeilen.find(schluessel);
            if (z == nachher.zeilen.end()) {
                // A lost row is one deviation, however many columns it had.
                l.push_back({Abweichung::Geloescht, name, schluessel, {}, {}, {}});
                continue;
            }
            for (int i = 0; i < vorher.spalten.size(); ++i)
                if (!tsGleich(werte[i], z->second.value(i)))
                    l.push_back({Abweichung::Geaendert, name, schluessel, vorher.spalten[i], werte[i], z->second[i]});
        }
        for (const auto &[schluessel, werte] : nachher.zeilen)
            if (!vorher.zeilen.count(schluessel))
                l.push_back({Abweichung::Neu, name, schluessel, {}, {}, {}});
    }
    return l;
}

QString Bericht(const std::vector<Abweichung> &Abweichungen)
{
    std::map<QString, std::pair<int, QString>> orte;
    for (const Abweichung &a : Abweichungen) {
        auto &[anzahl, beispiel] = orte[a.Ort()];
        // The map starts a new Ort at 0, so only its first deviation supplies the example; later
        // ones just raise the number.
        if (anzahl++ == 0)
            beispiel = a.Text();
    }
    QStringList zeilen;
    // ort and the example go in with a single arg call, so a "%3" inside a database value is not
    // taken for a placeholder.
    for (const auto &[ort, e] : orte)
        zeilen << QStringLiteral("%1 x %2, z. B. %3").arg(e.first).arg(ort, e.second);
    return zeilen.join(u'\n');
}

namespace {

// A database that the test programs of one CTest run share, named `name`:
// made by `anlegen` in the first that needs it, beside the run's templates
// (the fixture "Testvorlagen" empties their folder at the start of every
// run, so that nothing outlives the build it was made by), while the others
// wait for it at a lock file. It is only ever copied, never opened. Empty
// outside CTest (no templates folder named).
QString tsGemeinsam(const QString &name, const std::function<void(const QString &)> &anlegen)
{
    const QString vorlagen = qEnvironmentVariable("QZ_TEST_VORLAGEN");
    if (vorlagen.isEmpty() || !QDir(vorlagen).exists())
        return {};
    const QDir ordner(QDir(vorlagen).filePath(QStringLiteral("beispiele")));
    if (!QDir().mkpath(ordner.path()))
        return {};
    QLockFile sperre(ordner.filePath(name + QStringLiteral(".lock")));
    // held while a database is made, however long that takes
    sperre.setStaleLockTime(0);
    if (!sperre.lock())
        return {};
    const QString datei = ordner.filePath(name + QStringLiteral(".fdb"));
    // Checked only under the lock: a process that waited finds the finished file here and skips
    // the making. The lock is released when sperre goes out of scope.
    if (!QFile::exists(datei)) {
        // made under another name, so that no one copies a half-made file
        const QString neu = ordner.filePath(name + QStringLiteral(".neu"));
        // An aborted attempt may have left this file behind.
        QFile::remove(neu);
        anlegen(neu);
        if (!QFile::rename(neu, datei))
            return {};
    }
    return datei;
}

// The shared database `name`, else (outside CTest) one the process made
// itself once.
QString tsQuelle(const QString &name, const std::function<void(const QString &)> &anlegen)
{
    static QMutex mutex;
    static QTemporaryDir ordner;
    static std::map<QString, QString> eigene;
    // Held while anlegen runs, and QMutex is not recursive: anlegen must not call tsQuelle again.
    QMutexLocker lock(&mutex);
    if (const QString gemeinsam = tsGemeinsam(name, anlegen); !gemeinsam.isEmpty())
        return gemeinsam;
    QString &datei = eigene[name];
    if (datei.isEmpty()) {
        datei = QDir(ordner.path()).filePath(name + QStringLiteral(".fdb"));
        anlegen(datei);
    }
    return datei;
}

} // namespace

const QString &Beispieldatenbank(int Anzahl)
{
    static QMutex mutex;
    static QTemporaryDir ordner;
    // Callers keep references into this map; std::map leaves its entries in place when others are
    // added, so they stay valid until the program ends.
    static std::map<int, QString> dateien;
    QMutexLocker lock(&mutex);
    QString &datei = dateien[Anzahl];
    if (datei.isEmpty()) {
        // a copy of its own, which the process may open
        const QString pfad = QDir(ordner.path()).filePath(QStringLiteral("beispiel%1.fdb").arg(Anzahl));
        // Number and seed are part of the name, so a different set of examples never meets an
        // older file.
        const QString quelle = tsQuelle(QStringLiteral("beispiel%1_%2").arg(Anzahl).arg(schema::kBeispielSaat),
                                        [Anzahl](const QString &p) { schema::Beispieldatenbank_Anlegen(p, Anzahl); });
        if (!QFile::copy(quelle, pfad))
            schema::Beispieldatenbank_Anlegen(pfad, Anzahl);
        // Entered last: if the making throws, the entry stays empty and the next call starts over.
        datei = pfad;
    }
    return datei;
}

bool Beispielvertraege_Kopieren(const QString &Ziel, int Anzahl, bool Startlisten)
{
    // 50 contracts with starter lists end in "_listen", those without do not, so the two variants
    // are kept as separate files.
    const QString name =
        QStringLiteral("vertraege%1_%2%3").arg(Anzahl).arg(schema::kBeispielSaat).arg(Startlisten ? "_listen" : "");
    const QString quelle = tsQuelle(name, [Anzahl, Startlisten](const QString &p) {
        QFile::copy(templateDatabase(schema::DatabaseKind::Main), p);
        // QFile::copy takes the permissions of the template along; the copy must be writable
        // before it is opened.
        QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
        fb::Database d;
        d.setDatabaseName(p);
        d.open();
        if (Startlisten)
            schema::Startlisten_Einspielen(d, schema::DatabaseKind::Main);
        schema::Beispielvertraege_Anlegen(d, Anzahl);
    });
    // QFile::copy refuses to overwrite an existing file.
    QFile::remove(Ziel);
    return QFile::copy(quelle, Ziel)
           && QFile::setPermissions(Ziel, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
}

} // namespace qz::test

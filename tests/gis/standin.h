#pragma once

// Stand-in programs of the GIS tests: a shell script that records its
// arguments, one per line, in <program>.args; and small file helpers.

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

namespace qz::test {

inline QString standIn(const QTemporaryDir &ordner, const QString &name)
{
    const QString pfad = ordner.filePath(name);
    QFile f(pfad);
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\n: > \"$0.args.tmp\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$0.args.tmp\"; done\n"
            "mv \"$0.args.tmp\" \"$0.args\"\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return pfad;
}

// A stand-in that also records what it read on standard input in
// <program>.stdin (written before the arguments' record).
inline QString standInMitEingabe(const QTemporaryDir &ordner, const QString &name)
{
    const QString pfad = ordner.filePath(name);
    QFile f(pfad);
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\ncat > \"$0.stdin\"\n: > \"$0.args.tmp\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> "
            "\"$0.args.tmp\"; done\nmv \"$0.args.tmp\" \"$0.args\"\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return pfad;
}

// The arguments of the stand-in's last start ("(nicht gestartet)" when it
// did not run within the wait); the record is removed.
inline QStringList aufruf(const QString &programm, int warten = 20000)
{
    const QString datei = programm + QStringLiteral(".args");
    if (!QTest::qWaitFor([&] { return QFile::exists(datei); }, warten))
        return {QStringLiteral("(nicht gestartet)")};
    QFile f(datei);
    f.open(QIODevice::ReadOnly);
    QStringList z = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    f.close();
    QFile::remove(datei);
    return z;
}

inline QByteArray lesen(const QString &datei)
{
    QFile f(datei);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

inline void schreiben(const QString &datei, const QByteArray &inhalt)
{
    QFile f(datei);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(inhalt);
}

} // namespace qz::test

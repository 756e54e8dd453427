#pragma once

// `qzschema einrichten` as run.sh calls it: the main and the lookup database
// of a new installation in the database folder of the settings, with the
// first program user "Verwalter" the set-up makes by itself (password
// "quendra" unless the test asks for the set-up's random one).

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

namespace qz::test {

// What the run printed. Without a password (an empty one) the set-up makes
// one of its own and prints it.
inline QString Einrichten(const QString &qzschema, const QString &ordner,
                          const QString &passwort = QStringLiteral("quendra"))
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QZ_ERSTER_BENUTZER"));
    if (passwort.isEmpty())
        env.remove(QStringLiteral("QZ_ERSTES_PASSWORT"));
    else
        env.insert(QStringLiteral("QZ_ERSTES_PASSWORT"), passwort);
    p.setProcessEnvironment(env);
    p.start(qzschema, {QStringLiteral("einrichten")});
    const bool fertig = p.waitForFinished(180000);
    const QString ausgabe = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(fertig);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(QDir(ordner).exists(QStringLiteral("quendra.gdb")));
    EXPECT_TRUE(QDir(ordner).exists(QStringLiteral("nachschlag.gdb")));
    return ausgabe;
}

} // namespace qz::test

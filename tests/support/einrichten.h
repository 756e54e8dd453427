#pragma once

// `qzschema einrichten` as run.sh calls it: the main and the lookup database
// of a new installation in the database folder of the settings, with the
// first program user "Verwalter" / "quendra".

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

namespace qz::test {

inline void Einrichten(const QString &qzschema, const QString &ordner)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QZ_ERSTER_BENUTZER"), QStringLiteral("Verwalter"));
    env.insert(QStringLiteral("QZ_ERSTES_PASSWORT"), QStringLiteral("quendra"));
    p.setProcessEnvironment(env);
    p.start(qzschema, {QStringLiteral("einrichten")});
    ASSERT_TRUE(p.waitForFinished(180000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    ASSERT_TRUE(QDir(ordner).exists(QStringLiteral("quendra.gdb")));
    ASSERT_TRUE(QDir(ordner).exists(QStringLiteral("nachschlag.gdb")));
}

} // namespace qz::test

#pragma once

// Stand-ins of Java runtimes as Debian lays them out: a folder with an
// executable "bin/java" (a script that does nothing), and the links that
// point at it.

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qz::test {

// A runtime at `ordner` (made with its parents); its folder.
inline QString Java_Laufzeit(const QString &ordner)
{
    QDir().mkpath(QDir(ordner).filePath(QStringLiteral("bin")));
    const QString java = QDir(ordner).filePath(QStringLiteral("bin/java"));
    QFile f(java);
    if (f.open(QIODevice::WriteOnly))
        f.write("#!/bin/sh\nexit 0\n");
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther);
    return ordner;
}

// A link `link` to `ziel` (made with the link's folder).
inline void Java_Link(const QString &ziel, const QString &link)
{
    QDir().mkpath(QFileInfo(link).absolutePath());
    QFile::link(ziel, link);
}

} // namespace qz::test

#pragma once

// Pictures of the walk through the derivation windows, saved to the folder
// QZ_BILDER names (nothing without it).

#include <QDir>
#include <QString>
#include <QWidget>

namespace qz::test {

inline void Fensterbild(QWidget &w, const QString &name)
{
    const QString ordner = qEnvironmentVariable("QZ_BILDER");
    if (ordner.isEmpty())
        return;
    QDir().mkpath(ordner);
    w.grab().save(ordner + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace qz::test

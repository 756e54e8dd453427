/*
 * Tells whether an existing file lies beneath a folder by comparing their canonical paths as text.
 */
#include "core/ablageordner.h"

#include <QFileInfo>

namespace qz::Ablageordner {

bool Liegt_In(const QString &datei, const QString &ordner)
{
    const QFileInfo f(datei);
    if (ordner.trimmed().isEmpty() || !f.isFile())
        return false;
    const QString wurzel = QFileInfo(ordner).canonicalFilePath();
    const QString pfad = f.canonicalFilePath();
    // The added slash keeps /akten from matching /aktenalt/x.pdf; canonicalFilePath is empty for a
    // folder that does not exist.
    return !wurzel.isEmpty() && !pfad.isEmpty() && pfad.startsWith(wurzel + QLatin1Char('/'));
}

bool Liegt_In_Einem(const QString &datei, const QStringList &ordner)
{
    for (const QString &o : ordner)
        if (Liegt_In(datei, o))
            return true;
    return false;
}

} // namespace qz::Ablageordner

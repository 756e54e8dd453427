/*
 * Resolves picture names to paths, either on disk or in the Qt resources linked into the program.
 * Each public function registers those resources before it hands out or tests a ":/" path, as such
 * a path cannot be opened earlier.
 */
#include "nhk/nhk2010_bilder.h"

#include <QDir>
#include <QFileInfo>

// The resources of a static library are registered by hand.
static void nhkbild_Ressourcen()
{
    // The static initialiser runs the registration once, however often it is called.
    // Q_INIT_RESOURCE must stand outside a namespace, hence the global function.
    static const bool geladen = [] {
        Q_INIT_RESOURCE(nhk10_bilder);
        return true;
    }();
    Q_UNUSED(geladen);
}

namespace qz::nhk2010 {

QString Typbild_Datei(const QString &bild1, const QString &systemordner)
{
    // Drops any folder and only the last suffix, so "a.b.bmp" yields "a.b".
    const QString name = QFileInfo(bild1.trimmed()).completeBaseName();
    if (name.isEmpty())
        return {};
    if (!systemordner.isEmpty()) {
        const QDir ordner(QDir(systemordner).filePath(QStringLiteral("NHK10_Bilder")));
        // Both spellings are tried for case-sensitive file systems; SVG wins over PNG.
        for (const char *endung : {".svg", ".SVG", ".png", ".PNG"}) {
            const QString datei = ordner.filePath(name + QLatin1String(endung));
            if (QFileInfo::exists(datei))
                return datei;
        }
    }
    nhkbild_Ressourcen();
    // Resource paths are case-sensitive, so the name is lowered here.
    const QString eigen = QStringLiteral(":/nhk10_bilder/") + name.toLower() + QStringLiteral(".svg");
    return QFileInfo::exists(eigen) ? eigen : QString();
}

QString Katalogsymbol(bool eigen)
{
    nhkbild_Ressourcen();
    return eigen ? QStringLiteral(":/nhk10_bilder/katalog_eigen.svg")
                 : QStringLiteral(":/nhk10_bilder/katalog_richtlinie.svg");
}

QString Stufensymbol(bool eigen)
{
    nhkbild_Ressourcen();
    return eigen ? QStringLiteral(":/nhk10_bilder/stufe_eigen.svg") : QStringLiteral(":/nhk10_bilder/stufe_wert.svg");
}

} // namespace qz::nhk2010

/*
 * Lists the templates embedded in the program's resources and copies requested ones into a folder,
 * leaving existing files alone. Namen and the two-argument Bereitstellen register the resource
 * first; the three-argument form does not, so its caller must have registered the resource it
 * names.
 */
#include "documents/mitgelieferte_vorlagen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Q_INIT_RESOURCE must be used outside any namespace, hence this global function.
static void Ressourcen_Laden()
{
    Q_INIT_RESOURCE(textvorlagen);
}

namespace qz::documents {

namespace {

const QString kRessource = QStringLiteral(":/textvorlagen/");

void Sicherstellen()
{
    static const bool geladen = [] {
        Ressourcen_Laden();
        return true;
    }();
    (void)geladen;
}

} // namespace

QStringList Mitgelieferte_Vorlagen::Namen()
{
    Sicherstellen();
    return QDir(kRessource).entryList(QDir::Files, QDir::Name);
}

bool Mitgelieferte_Vorlagen::Bereitstellen(const QString &ordner, const QStringList &namen)
{
    Sicherstellen();
    return Bereitstellen(kRessource, ordner, namen);
}

bool Mitgelieferte_Vorlagen::Bereitstellen(const QString &ressourcen, const QString &ordner, const QStringList &namen)
{
    bool alle = true;
    for (const QString &name : namen) {
        const QString ziel = ordner + name;
        const QString quelle = ressourcen + name;
        // A name the resources lack is skipped without turning the result false.
        if (QFileInfo::exists(ziel) || !QFileInfo::exists(quelle))
            continue;
        QDir().mkpath(ordner);
        if (!QFile::copy(quelle, ziel)) {
            alle = false;
            continue;
        }
        // a copy from the resources is read-only; the office may edit its templates
        QFile::setPermissions(ziel, QFile::permissions(ziel) | QFile::WriteOwner | QFile::WriteUser);
    }
    return alle;
}

} // namespace qz::documents

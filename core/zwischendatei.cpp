/*
 * Uses m_pfad as the mark of ownership: Anlegen sets it once the temporary file exists,
 * Uebernehmen clears it after the rename, and the destructor deletes the file it still names. The
 * content is written to Pfad() in between.
 */
#include "core/zwischendatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace qz {

Zwischendatei::~Zwischendatei()
{
    if (!m_pfad.isEmpty())
        QFile::remove(m_pfad);
}

bool Zwischendatei::Anlegen(const QString &ziel, const QString &muster, QString &fehler)
{
    const QFileInfo info(ziel);
    if (!info.absoluteDir().exists()) {
        fehler =
            QStringLiteral("Der Ordner \"%1\" existiert nicht.").arg(QDir::toNativeSeparators(info.absolutePath()));
        return false;
    }
    QTemporaryFile datei(info.absolutePath() + QLatin1Char('/') + muster);
    // The QTemporaryFile object ends with this method, but its file has to stay for the writer
    // that follows.
    datei.setAutoRemove(false);
    if (!datei.open()) {
        fehler = datei.errorString();
        return false;
    }
    // readable by others as any file the program writes
    datei.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                         | QFileDevice::ReadOther);
    m_ziel = ziel;
    m_pfad = datei.fileName();
    return true;
}

bool Zwischendatei::Uebernehmen(QString &fehler)
{
    // QFile::rename does not replace an existing file, so the old target has to go first.
    if (QFile::exists(m_ziel) && !QFile::remove(m_ziel)) {
        fehler = QStringLiteral("Die vorhandene Datei kann nicht ersetzt werden.");
        return false;
    }
    if (!QFile::rename(m_pfad, m_ziel)) {
        fehler = QStringLiteral("Die Datei kann nicht unter diesem Namen gespeichert werden.");
        return false;
    }
    m_pfad.clear();
    return true;
}

} // namespace qz

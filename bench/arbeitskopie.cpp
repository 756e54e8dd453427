#include "bench/arbeitskopie.h"

#include "bench/vertragsbestand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace qz::bench {

Arbeitskopie::Arbeitskopie(const QString &vorlage)
    : m_datei(QDir(m_ordner.path()).filePath(QFileInfo(vorlage).fileName()))
{
    if (!m_ordner.isValid() || !QFile::copy(vorlage, m_datei))
        throw std::runtime_error("cannot copy the kept database " + vorlage.toStdString());
    // the copy is written to, whatever the kept file's permissions
    QFile::setPermissions(m_datei, QFile::permissions(m_datei) | QFileDevice::WriteOwner);
    // a file kept from an older build gets what the schema has added since
    Schema_Nachziehen(m_datei);
}

} // namespace qz::bench

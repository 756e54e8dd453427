#pragma once

// One part of a ZIP file (a workbook's "xl/styles.xml" ...) as bytes;
// empty when the file or the part is missing.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <minizip/unzip.h>

namespace qz::test {

inline QByteArray Zip_Teil(const QString &datei, const char *teil)
{
    unzFile z = unzOpen64(QFile::encodeName(datei).constData());
    if (!z)
        return {};
    QByteArray b;
    if (unzLocateFile(z, teil, 0) == UNZ_OK && unzOpenCurrentFile(z) == UNZ_OK) {
        char puffer[4096];
        int n;
        while ((n = unzReadCurrentFile(z, puffer, sizeof puffer)) > 0)
            b.append(puffer, n);
        unzCloseCurrentFile(z);
    }
    unzClose(z);
    return b;
}

} // namespace qz::test

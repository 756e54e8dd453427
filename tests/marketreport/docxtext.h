#pragma once

// The text of the body of a written .docx file, one line per paragraph, for
// the tests that let LibreOffice write the market report.

#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <minizip/unzip.h>

namespace qz::test {

inline QString docx_text(const QString &datei)
{
    QByteArray xml;
    unzFile zip = unzOpen64(QFile::encodeName(datei).constData());
    if (!zip)
        return {};
    if (unzLocateFile(zip, "word/document.xml", 0) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        char puffer[8192];
        int n = 0;
        while ((n = unzReadCurrentFile(zip, puffer, sizeof puffer)) > 0)
            xml.append(puffer, n);
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    QString t = QString::fromUtf8(xml);
    t.replace(QRegularExpression(QStringLiteral("</w:p>")), QStringLiteral("\n"));
    t.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    t.replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    return t.replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

} // namespace qz::test

#pragma once

// Opens a written document in a real LibreOffice and saves it as a PDF:
// the document must open without a message and give a PDF file.

#include "documents/uno/tutilsword_libreoffice.h"
#include "tests/support/recordingdialogs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace qz::test {

inline void Pruefe_In_LibreOffice(const QString &rtf, const QString &pdf, RecordingDialogs &meldungen)
{
    using documents::TUtilsWord_LibreOffice;
    {
        TUtilsWord_LibreOffice w;
        ASSERT_TRUE(w.Dokument_Oeffnen(rtf, false)) << meldungen.texts().join('\n').toStdString();
        w.Datei_Speichern_unter(pdf);
        w.Word_Beenden(false);
    }
    TUtilsWord_LibreOffice::Buero_Beenden();
    EXPECT_TRUE(meldungen.messages.isEmpty()) << meldungen.texts().join('\n').toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF-"));
}

// The text of a PDF as pdftotext lays it out (each line of the page as it
// prints, cells side by side); empty without pdftotext.
inline QString PDF_Text(const QString &pdf)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return QString();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace qz::test

// A workbook of the data analysis written under the clerks' locale, opened
// by a real LibreOffice Calc (headless, converted to CSV under de_DE): the
// numbers are those the program's reader gets back. A cell holding "295,3"
// would be read by Calc as 295.

#include "lookup/arbeitsmappe.h"
#include "platform/text/numberformat.h"
#include "tests/contract/zahlenmappe.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace qz::test {
namespace {

TEST(ArbeitsmappeOffice, CalcLiestDieZahlenDesLesers)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "kein LibreOffice (scripts/deps.sh installiert es)";
    QTemporaryDir dir;
    const QString mappe = dir.filePath(QStringLiteral("zahlen.xlsx"));
    Zahlenmappe_Schreiben(mappe);
    if (HasFatalFailure())
        return;
    const QList<QVariantList> leser = lookup::Arbeitsmappe_Blatt(mappe, QStringLiteral("Wohnungseigentum"));
    ASSERT_EQ(leser.size(), 4);

    // Calc as the clerk has it; the cells' values unformatted, ';' between them
    QProcess calc;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
    umgebung.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    calc.setProcessEnvironment(umgebung);
    calc.setProcessChannelMode(QProcess::MergedChannels);
    calc.start(soffice, {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                         QStringLiteral("-env:UserInstallation=")
                             + QUrl::fromLocalFile(dir.filePath(QStringLiteral("profil"))).toString(),
                         QStringLiteral("--convert-to"),
                         QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76,1,,0,false,true,false,false"),
                         QStringLiteral("--outdir"), dir.path(), mappe});
    ASSERT_TRUE(calc.waitForFinished(300000)) << calc.readAll().constData();
    QFile csv(dir.filePath(QStringLiteral("zahlen.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << calc.readAll().constData();
    QList<QStringList> zeilen;
    for (const QByteArray &z : csv.readAll().split('\n'))
        if (!z.trimmed().isEmpty())
            zeilen << QString::fromUtf8(z.trimmed()).split(QLatin1Char(';'));
    ASSERT_EQ(zeilen.size(), leser.size());

    // every number cell of the reader is the same number in Calc, in German
    int zahlen = 0;
    for (int z = 0; z < leser.size(); ++z)
        for (int s = 0; s < leser[z].size(); ++s) {
            const QVariant &w = leser[z][s];
            if (w.typeId() != QMetaType::Double && w.typeId() != QMetaType::Int && w.typeId() != QMetaType::LongLong)
                continue;
            double inCalc = 0;
            ASSERT_LT(s, zeilen[z].size());
            EXPECT_TRUE(text::strToFloat(zeilen[z][s], inCalc)) << zeilen[z][s].toStdString();
            EXPECT_DOUBLE_EQ(inCalc, w.toDouble()) << "Zeile " << z << ", Spalte " << s;
            ++zahlen;
        }
    EXPECT_GE(zahlen, 4); // the price and the three rents at least
    const int miete = int(leser[0].indexOf(QStringLiteral("Miete")));
    ASSERT_GE(miete, 0);
    EXPECT_EQ(zeilen[3][miete], QStringLiteral("295,3"));
}

} // namespace
} // namespace qz::test

// The workbook of the outputs: sheets added in front, names checked, cells
// and ranges written as .xlsx and read back, .xls through LibreOffice Calc,
// and a failing conversion that leaves the old file.

#include "platform/excel/arbeitsmappe.h"

#include "lookup/arbeitsmappe.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qz::excel;

namespace {

// The tests build small workbooks in memory, save them to a temporary folder and read them back
// through the separate reader in qz::lookup, so that writing is not checked by its own code. This
// helper runs an action and returns the text of the Mappenfehler it throws, or an empty string if
// it throws none. Exceptions of other types pass through and fail the test.
QString fehler(const std::function<void()> &f)
{
    try {
        f();
    } catch (const Mappenfehler &e) {
        return e.Text();
    }
    return QString();
}

Arbeitsmappe beispiel()
{
    // Each added sheet becomes number 1, so the finished order is SK_1, 1_Umsätze, Tabelle1, the
    // reverse of their creation.
    Arbeitsmappe m;
    m.Blatt(1).Setze(1, 1, QStringLiteral("zuerst angelegt"));
    Arbeitsblatt &b = m.Blatt_Hinzufuegen(QStringLiteral("1_Umsätze"));
    // The second list holds number formats by row and column. The heading row has none, and an
    // empty string leaves the label column unformatted. The empty QVariant makes a blank cell.
    b.Bereich(
        1, 1,
        {{QStringLiteral("Jahr"), 2022, 2023},
         {QStringLiteral("Anzahl"), 10, 12},
         {QStringLiteral("Fläche [ha]"), 1.5, QVariant()}},
        {{}, {QString(), QStringLiteral("#,##0"), QStringLiteral("#,##0")}, {QString(), QStringLiteral("#,##0.00")}});
    b.Spalten_Anpassen();
    m.Blatt_Hinzufuegen(QStringLiteral("SK_1")).Setze(2, 1, QStringLiteral("Operatoren"));
    return m;
}

TEST(Arbeitsmappe, SheetsComeInFrontAndNamesAreChecked)
{
    Arbeitsmappe m;
    EXPECT_EQ(m.Anzahl_Blaetter(), 1);
    EXPECT_EQ(m.Blatt(1).Name(), QStringLiteral("Tabelle1"));
    m.Blatt_Hinzufuegen(QStringLiteral("A"));
    m.Blatt_Hinzufuegen(QStringLiteral("B"));
    EXPECT_EQ(m.Blatt(1).Name(), QStringLiteral("B"));
    EXPECT_EQ(m.Blatt(3).Name(), QStringLiteral("Tabelle1"));
    // Names are compared without regard to case, so b collides with B.
    EXPECT_EQ(fehler([&] { m.Blatt_Hinzufuegen(QStringLiteral("b")); }),
              QStringLiteral("Ein Tabellenblatt \"b\" gibt es in der Arbeitsmappe schon."));
    // 31 characters is the limit: 32 are refused here and 31 are accepted below.
    EXPECT_EQ(fehler([&] { m.Blatt_Hinzufuegen(QString(32, u'x')); }),
              QStringLiteral("\"%1\" ist kein gültiger Name für ein Tabellenblatt.").arg(QString(32, u'x')));
    EXPECT_TRUE(fehler([&] { m.Blatt_Hinzufuegen(QString(31, u'x')); }).isEmpty());
    EXPECT_FALSE(fehler([&] { m.Blatt_Hinzufuegen(QStringLiteral("a/b")); }).isEmpty());
    // Refused names add no sheet, but the one of 31 characters did. The order is now that sheet,
    // B, A, Tabelle1, so number 3 is A.
    m.Umbenennen(3, QStringLiteral("Neu"));
    EXPECT_EQ(m.Blatt(3).Name(), QStringLiteral("Neu"));
    // a cell empties again
    Arbeitsblatt &b = m.Blatt(1);
    // The row count follows the last filled cell: 3 with this value, and 0 again once it is
    // emptied.
    b.Setze(3, 2, 7);
    EXPECT_EQ(b.Zeilen(), 3);
    b.Setze(3, 2, QVariant());
    EXPECT_EQ(b.Zeilen(), 0);
}

TEST(Arbeitsmappe, XlsxReadsBackInTheSheetsOrder)
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("Ergebnis.xlsx"));
    QFile alt(datei);
    // An existing file that is no workbook must be replaced by the save.
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("alt");
    alt.close();
    beispiel().Speichern_Unter(datei);
    EXPECT_EQ(qz::lookup::Arbeitsmappe_Blaetter(datei),
              (QStringList {QStringLiteral("SK_1"), QStringLiteral("1_Umsätze"), QStringLiteral("Tabelle1")}));
    const QList<QVariantList> z = qz::lookup::Arbeitsmappe_Blatt(datei, QStringLiteral("1_Umsätze"));
    ASSERT_EQ(z.size(), 3);
    EXPECT_EQ(z[0].value(0).toString(), QStringLiteral("Jahr"));
    // Cells are written counting from 1 but read back from 0: row 2, column 3 is z[1].value(2),
    // which holds 12.
    EXPECT_EQ(z[1].value(2).toInt(), 12);
    EXPECT_DOUBLE_EQ(z[2].value(1).toDouble(), 1.5);
    // The blank cell comes back as an invalid value, not as 0 or an empty text.
    EXPECT_FALSE(z[2].value(2).isValid());
    // nothing else is left in the folder
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).size(), 1);
}

TEST(Arbeitsmappe, XlsThroughLibreOfficeCalc)
{
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "LibreOffice fehlt (scripts/deps.sh)";
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("Ergebnis.xls"));
    beispiel().Speichern_Unter(datei);
    EXPECT_EQ(qz::lookup::Arbeitsmappe_Blaetter(datei).value(0), QStringLiteral("SK_1"));
    const QList<QVariantList> z = qz::lookup::Arbeitsmappe_Blatt(datei, QStringLiteral("1_Umsätze"));
    ASSERT_EQ(z.size(), 3);
    EXPECT_EQ(z[1].value(1).toInt(), 10);
}

TEST(Arbeitsmappe, FailingConversionLeavesTheOldFile)
{
    QTemporaryDir ordner;
    // a stand-in for LibreOffice that fails
    const QString skript = ordner.filePath(QStringLiteral("soffice"));
    QFile s(skript);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    // The script's error output has to reappear at the end of the error message.
    s.write("#!/bin/sh\necho kaputt >&2\nexit 3\n");
    s.close();
    s.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The variable puts the script in the place of LibreOffice, and the ending .xls below is what
    // calls for a conversion.
    qputenv("QZ_SOFFICE", skript.toLocal8Bit());
    const QString datei = ordner.filePath(QStringLiteral("Alt.xls"));
    QFile alt(datei);
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("alt");
    alt.close();
    const QString f = fehler([&] { beispiel().Speichern_Unter(datei); });
    // Removed before the first check, so that a failed assertion cannot leave the failing script
    // set for later tests.
    qunsetenv("QZ_SOFFICE");
    EXPECT_EQ(f, QStringLiteral("LibreOffice Calc konnte die Arbeitsmappe nicht umwandeln: kaputt"));
    QFile wieder(datei);
    ASSERT_TRUE(wieder.open(QIODevice::ReadOnly));
    EXPECT_EQ(wieder.readAll(), QByteArray("alt"));
    // A missing folder is reported by name and not created. An .xlsx file needs no conversion, so
    // this check does not depend on LibreOffice.
    EXPECT_EQ(fehler([&] { beispiel().Speichern_Unter(ordner.filePath(QStringLiteral("fehlt/x.xlsx"))); }),
              QStringLiteral("Den Ordner %1 gibt es nicht.").arg(ordner.filePath(QStringLiteral("fehlt"))));
}

} // namespace

#pragma once

#include "lookup/inidatei.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A temporary folder of lookup-table files for one test.
class Tabellenordner : public ::testing::Test
{
protected:
    QTemporaryDir tmp;
    QString ordner() const { return tmp.path() + QLatin1Char('/'); }
    QString pfad(const QString &datei) const { return ordner() + datei; }

    // Writes the lines (code page 1252, CR LF).
    void schreibe(const QString &datei, const QStringList &zeilen) const
    {
        qz::IniDatei::Schreibe_Zeilen(pfad(datei), zeilen);
    }
    // The same from one text, a line per line (leading blanks of a line do
    // not count, empty lines are left out).
    void schreibe(const QString &datei, const char *text) const
    {
        QStringList z;
        for (const QString &zeile : QString::fromUtf8(text).split(QLatin1Char('\n')))
            if (!zeile.trimmed().isEmpty())
                z << zeile.trimmed();
        schreibe(datei, z);
    }
    QByteArray bytes(const QString &datei) const
    {
        QFile f(pfad(datei));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList zeilen(const QString &datei) const { return qz::IniDatei::Lese_Zeilen(pfad(datei)); }
    QStringList dateien() const { return QDir(tmp.path()).entryList(QDir::Files, QDir::Name); }
};

#pragma once

// Files beyond the limits of outside files, for the tests of their readers:
// the messages the readers give and the two kinds of oversized input.

#include "core/lesegrenzen.h"

#include <QDir>
#include <QFile>
#include <QString>

namespace qz::test {

// "Die Datei "<pfad>"" as the messages name a file.
inline QString Dateiname_In_Meldung(const QString &pfad)
{
    return QStringLiteral("Die Datei \"%1\"").arg(QDir::toNativeSeparators(pfad));
}

inline QString Meldung_Zu_Gross(const QString &name)
{
    return QStringLiteral("%1 ist mit 200 MB zu groß (höchstens 64 MB) und wird nicht gelesen.").arg(name);
}

inline QString Meldung_Zu_Tief(const QString &name)
{
    return QStringLiteral("%1 ist zu tief verschachtelt (mehr als 256 Ebenen) und wird nicht gelesen.").arg(name);
}

// A file of another kind (an image, an archive) given to a reader of text:
// the first zero byte stands after `bytes` bytes.
inline QString Meldung_Keine_Textdatei(const QString &name, int bytes)
{
    return QStringLiteral("%1 ist keine Textdatei (sie enthält Steuerzeichen, wie sie in Bildern, Archiven und "
                          "Programmen stehen, das erste nach %2 Bytes) und wird nicht gelesen.")
        .arg(name)
        .arg(bytes);
}

inline QString Meldung_Zeile_Zu_Lang(const QString &name)
{
    return QStringLiteral("%1 enthält eine Zeile von mehr als 8 MB am Stück und wird nicht gelesen.").arg(name);
}

// A file of 200 MB that starts with anfang: sparse on disk, nothing of it
// in memory.
inline bool Schreibe_Riesige_Datei(const QString &pfad, const QByteArray &anfang)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(anfang) == anfang.size()
           && f.resize(200LL << 20);
}

// An XML document nested 200,000 levels deep (1.4 MB).
inline QByteArray Tief_Verschachtelt()
{
    return "<?xml version=\"1.0\"?>" + QByteArray("<e>").repeated(200000) + QByteArray("</e>").repeated(200000);
}

// A text file whose second line is longer than any real one.
inline bool Schreibe_Ueberlange_Zeile(const QString &pfad)
{
    QFile f(pfad);
    const QByteArray inhalt = "1\n" + QByteArray(Lesegrenzen::kMaxTextlaenge + 1, '2') + "\n";
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(inhalt) == inhalt.size();
}

// The two oversized inputs of a text reader, each with the message that
// refuses it (given the file's name in the message).
struct Uebergrosse_Textdatei {
    bool (*schreiben)(const QString &pfad);
    QString (*meldung)(const QString &name);
};
inline const Uebergrosse_Textdatei kUebergrosse_Textdateien[] = {
    {Schreibe_Ueberlange_Zeile, Meldung_Zeile_Zu_Lang},
    {[](const QString &pfad) { return Schreibe_Riesige_Datei(pfad, "1;1;1\r\n"); }, Meldung_Zu_Gross},
};

// Writes the bytes as the whole file; false when it cannot.
inline bool Schreibe_Bytes(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(inhalt) == inhalt.size();
}

// The bytes of an image (the start of a PNG and a run of bytes no text
// has), for the readers of a clerk's files given a file of the wrong kind.
inline QByteArray Bilddatei()
{
    return QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0\x1f\xf3\xff"
                      "a",
                      33)
           + QByteArray("\n\xfe\xff;\x07").repeated(40) + QByteArray(200, '\xfe');
}

} // namespace qz::test

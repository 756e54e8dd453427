#pragma once

// The body of a written .docx file for the tests that let LibreOffice write
// the market report: its text one line per paragraph, and its blocks in
// order (paragraphs and tables, each with its pictures).

#include <QFile>
#include <QImage>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <minizip/unzip.h>

namespace qz::test {

// One part of the file (e.g. "word/document.xml"); empty when it has none.
inline QByteArray docx_teil(const QString &datei, const char *teil)
{
    QByteArray xml;
    unzFile zip = unzOpen64(QFile::encodeName(datei).constData());
    if (!zip)
        return {};
    if (unzLocateFile(zip, teil, 0) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        char puffer[8192];
        int n = 0;
        while ((n = unzReadCurrentFile(zip, puffer, sizeof puffer)) > 0)
            xml.append(puffer, n);
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    return xml;
}

inline QString docx_text(const QString &datei)
{
    QString t = QString::fromUtf8(docx_teil(datei, "word/document.xml"));
    t.replace(QRegularExpression(QStringLiteral("</w:p>")), QStringLiteral("\n"));
    t.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    t.replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    return t.replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// A paragraph or a table of the body: its text (a table's rows of cells)
// and the pictures in it.
struct Docx_Block {
    bool Tabelle = false;
    QString Text;
    QList<QStringList> Zeilen;
    int Bilder = 0;
};

inline QList<Docx_Block> docx_bloecke(const QString &datei)
{
    QXmlStreamReader x(docx_teil(datei, "word/document.xml"));
    QList<Docx_Block> bloecke;
    int tiefe = 0; // tables within one another
    QString absatz;
    while (!x.atEnd()) {
        x.readNext();
        const QStringView n = x.qualifiedName();
        if (x.isStartElement()) {
            if (n == u"w:tbl") {
                if (tiefe++ == 0)
                    bloecke << Docx_Block {.Tabelle = true};
            } else if (n == u"w:tr" && tiefe == 1)
                bloecke.last().Zeilen << QStringList();
            else if (n == u"w:tc" && tiefe == 1)
                bloecke.last().Zeilen.last() << QString();
            else if (n == u"w:p" && tiefe == 0)
                absatz.clear();
            else if (n == u"w:drawing" || n == u"w:pict") {
                // in a paragraph of the body: counted when the paragraph ends
                if (tiefe > 0)
                    ++bloecke.last().Bilder;
                else
                    absatz += QChar(0xFFFC);
            } else if (n == u"w:t") {
                const QString t = x.readElementText();
                if (tiefe == 0)
                    absatz += t;
                else if (!bloecke.last().Zeilen.isEmpty() && !bloecke.last().Zeilen.last().isEmpty())
                    bloecke.last().Zeilen.last().last() += t;
            }
        } else if (x.isEndElement()) {
            if (n == u"w:tbl")
                --tiefe;
            else if (n == u"w:p" && tiefe == 0) {
                Docx_Block b;
                b.Bilder = int(absatz.count(QChar(0xFFFC)));
                b.Text = QString(absatz).remove(QChar(0xFFFC));
                bloecke << b;
            }
        }
    }
    return bloecke;
}

// The captions ("Abb.: ...") of the body that stand below no picture: the
// nearest block above a caption, empty paragraphs passed over, must hold one.
inline QStringList docx_abbildungen_ohne_bild(const QList<Docx_Block> &bloecke)
{
    QStringList ohne;
    for (qsizetype i = 0; i < bloecke.size(); ++i) {
        if (bloecke[i].Tabelle || !bloecke[i].Text.startsWith(QStringLiteral("Abb.:")))
            continue;
        qsizetype v = i - 1;
        while (v >= 0 && !bloecke[v].Tabelle && bloecke[v].Bilder == 0 && bloecke[v].Text.trimmed().isEmpty())
            --v;
        if (v < 0 || bloecke[v].Bilder == 0)
            ohne << bloecke[i].Text;
    }
    return ohne;
}

// The pictures of the file (word/media/), each with the texts its PNG
// carries.
inline QList<QImage> docx_bilder(const QString &datei)
{
    QList<QImage> bilder;
    unzFile zip = unzOpen64(QFile::encodeName(datei).constData());
    if (!zip)
        return {};
    for (int r = unzGoToFirstFile(zip); r == UNZ_OK; r = unzGoToNextFile(zip)) {
        char name[512];
        if (unzGetCurrentFileInfo64(zip, nullptr, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK
            || !QByteArray(name).startsWith("word/media/") || unzOpenCurrentFile(zip) != UNZ_OK)
            continue;
        QByteArray daten;
        char puffer[8192];
        int n = 0;
        while ((n = unzReadCurrentFile(zip, puffer, sizeof puffer)) > 0)
            daten.append(puffer, n);
        unzCloseCurrentFile(zip);
        bilder << QImage::fromData(daten);
    }
    unzClose(zip);
    return bilder;
}

// A cell of a table of the body: its text, its width and the largest font
// of its text, in points.
struct Docx_Zelle {
    QString Text;
    double Breite = 0, Punkte = 0;
};

inline QList<Docx_Zelle> docx_zellen(const QString &datei)
{
    const QByteArray xml = docx_teil(datei, "word/document.xml");
    // the cell margins left and right of the first table (the word
    // processor's default where it names none)
    double rand = 2 * 108 / 20.0;
    static const QRegularExpression marge(
        QStringLiteral("<w:tblCellMar>.*?<w:(?:left|start) w:w=\"(\\d+)\".*?<w:(?:right|end) w:w=\"(\\d+)\""));
    if (const QRegularExpressionMatch m = marge.match(QString::fromUtf8(xml)); m.hasMatch())
        rand = (m.captured(1).toDouble() + m.captured(2).toDouble()) / 20.0;
    QXmlStreamReader x(xml);
    QList<Docx_Zelle> zellen;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        const QStringView n = x.qualifiedName();
        if (n == u"w:tc")
            zellen << Docx_Zelle {};
        else if (zellen.isEmpty())
            continue;
        else if (n == u"w:tcW")
            zellen.last().Breite = x.attributes().value(QStringLiteral("w:w")).toDouble() / 20.0 - rand;
        else if (n == u"w:sz")
            zellen.last().Punkte =
                std::max(zellen.last().Punkte, x.attributes().value(QStringLiteral("w:val")).toDouble() / 2);
        else if (n == u"w:t")
            zellen.last().Text += x.readElementText();
    }
    return zellen;
}

} // namespace qz::test

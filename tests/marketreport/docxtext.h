#pragma once

// The body of a written .docx file for the tests that let LibreOffice write
// the market report: its text one line per paragraph, and its blocks in
// order (paragraphs and tables, each with its pictures); and the file as
// the word processor prints it, page by page.

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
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
    // what stands between cells (the paragraphs after a table) belongs to
    // none of them
    bool inZelle = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isEndElement() && x.qualifiedName() == u"w:tc")
            inZelle = false;
        if (!x.isStartElement())
            continue;
        const QStringView n = x.qualifiedName();
        if (n == u"w:tc") {
            zellen << Docx_Zelle {};
            inZelle = true;
        } else if (!inZelle)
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

// The document converted to PDF by the word processor (in a profile of its
// own beside the running one); none where it cannot.
inline QString pdf_von(const QString &docx, const QString &ordner)
{
    const QString pdf = ordner + u'/' + QFileInfo(docx).completeBaseName() + QStringLiteral(".pdf");
    if (QFileInfo::exists(pdf))
        return pdf;
    QProcess p;
    p.start(QStringLiteral("soffice"),
            {QStringLiteral("-env:UserInstallation=file://") + ordner + QStringLiteral("/pdfprofil"),
             QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
             QStringLiteral("--outdir"), ordner, docx});
    p.waitForFinished(300000);
    return QFileInfo::exists(pdf) ? pdf : QString();
}

// The texts of a PDF file's pages, laid out as printed.
inline QStringList pdf_texte(const QString &pdf)
{
    if (pdf.isEmpty())
        return {};
    QProcess t;
    t.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    t.waitForFinished(120000);
    QStringList seiten = QString::fromUtf8(t.readAllStandardOutput()).split(u'\f');
    if (!seiten.isEmpty() && seiten.last().trimmed().isEmpty())
        seiten.removeLast();
    return seiten;
}

inline QStringList pdf_seiten(const QString &docx, const QString &ordner)
{
    return pdf_texte(pdf_von(docx, ordner));
}

// The pages (from 1) that show a picture.
inline QSet<int> pdf_seiten_mit_bild(const QString &docx, const QString &ordner)
{
    QProcess t;
    t.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf_von(docx, ordner)});
    t.waitForFinished(120000);
    QSet<int> s;
    for (const QString &z : QString::fromUtf8(t.readAllStandardOutput()).split(u'\n').mid(2))
        if (const int seite = z.simplified().section(u' ', 0, 0).toInt(); seite > 0)
            s.insert(seite);
    return s;
}

// The pages (from 1) whose text holds no line "Seite" and their number.
inline QList<int> pdf_seiten_ohne_nummer(const QStringList &seiten)
{
    QList<int> ohne;
    for (qsizetype i = 0; i < seiten.size(); ++i)
        if (!seiten[i].contains(QRegularExpression(QStringLiteral("(^|\\n)\\s*Seite %1\\s*(\\n|$)").arg(i + 1))))
            ohne << int(i + 1);
    return ohne;
}

// The entries of the table of contents (number, heading and page: a line
// "4.1 Umsätze .... 7", a heading that breaks joined with its next line)
// whose page is not the page on which their numbered heading stands behind
// the contents; "4.1 Umsätze: 7, steht auf 8". The number of entries read
// goes to Eintraege.
inline QStringList pdf_inhalt_abweichungen(const QStringList &seiten, int *Eintraege = nullptr)
{
    static const QRegularExpression zeile(
        QStringLiteral("^\\s*(\\d+(?:\\.\\d+)*)\\s+(\\S.*?)\\s*\\.{3,}\\s*(\\d+)\\s*$"));
    static const QRegularExpression anfang(QStringLiteral("^\\s*(\\d+(?:\\.\\d+)*)\\s+\\S"));
    struct Eintrag {
        QString nummer, text;
        int seite;
    };
    QList<Eintrag> inhalt;
    qsizetype letzte = -1; // the last page of the contents
    for (qsizetype i = 0; i < seiten.size(); ++i) {
        const QStringList z = seiten[i].split(u'\n');
        bool hier = false;
        for (qsizetype k = 0; k < z.size(); ++k) {
            QString l = z[k];
            if (anfang.match(l).hasMatch() && !zeile.match(l).hasMatch() && k + 1 < z.size()
                && zeile.match(l + u' ' + z[k + 1].trimmed()).hasMatch())
                l += u' ' + z[++k].trimmed();
            if (const QRegularExpressionMatch m = zeile.match(l); m.hasMatch()) {
                inhalt << Eintrag {m.captured(1), m.captured(2).simplified(), m.captured(3).toInt()};
                hier = true;
            }
        }
        if (hier)
            letzte = i;
        else if (letzte >= 0)
            break;
    }
    if (Eintraege)
        *Eintraege = int(inhalt.size());
    QStringList ab;
    for (const Eintrag &e : std::as_const(inhalt)) {
        const QString kopf = e.text.left(20);
        int steht = 0;
        for (qsizetype i = letzte + 1; i < seiten.size() && !steht; ++i)
            for (const QString &l : seiten[i].split(u'\n')) {
                const QString t = l.simplified();
                if (t.startsWith(e.nummer + u' ') && t.mid(e.nummer.size() + 1).startsWith(kopf)) {
                    steht = int(i + 1);
                    break;
                }
            }
        if (steht != e.seite)
            ab << QStringLiteral("%1 %2: %3, steht auf %4").arg(e.nummer, e.text).arg(e.seite).arg(steht);
    }
    return ab;
}

} // namespace qz::test

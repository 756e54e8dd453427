/*
 * Saves a chart as an XML file and loads it again. Writing goes through a QSaveFile, so an
 * existing file is replaced only after the whole document has been written. Reading first looks at
 * the opening bytes, then parses, checks the root name and version, and fills a local structure
 * that is handed to the caller only at the end. The settings snapshot travels as one text element,
 * whose line ends are restored to CR LF on reading.
 */
#include "diagrams/diagrammdatei.h"

#include "core/lesegrenzen.h"
#include "core/qzexception.h"
#include "core/xmlbaum.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace qz::diagrams {

namespace {

// The reader refuses a file with a higher number, so raising this shuts out programs that still
// have the lower one.
constexpr int kVersion = 1;

QString Zahl(double w)
{
    // Seventeen significant digits bring every finite double back exactly; 0.1 is written as
    // 0.10000000000000001.
    return QString::number(w, 'g', 17);
}

} // namespace

bool Diagrammdatei_Schreiben(const QString &Pfad, const Diagrammdatei &Datei, QString &Fehler)
{
    QSaveFile f(Pfad);
    if (!f.open(QIODevice::WriteOnly)) {
        Fehler = QStringLiteral("Die Diagramm-Datei \"%1\" kann nicht geschrieben werden.")
                     .arg(QDir::toNativeSeparators(Pfad));
        return false;
    }
    QXmlStreamWriter w(&f);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("quendradiagramm"));
    w.writeAttribute(QStringLiteral("version"), QString::number(kVersion));
    w.writeStartElement(QStringLiteral("achsen"));
    w.writeAttribute(QStringLiteral("xdatum"), Datei.X_Datum ? QStringLiteral("1") : QStringLiteral("0"));
    w.writeTextElement(QStringLiteral("xtitel"), Datei.X_Titel);
    w.writeTextElement(QStringLiteral("ytitel"), Datei.Y_Titel);
    w.writeTextElement(QStringLiteral("xformat"), Datei.X_Format);
    w.writeTextElement(QStringLiteral("yformat"), Datei.Y_Format);
    w.writeEndElement();
    // The snapshot is itself XML but is stored as escaped text, so its tags do not become elements
    // of this document.
    w.writeTextElement(QStringLiteral("einstellungen"), Datei.Einstellungen);
    for (const Dateireihe &r : Datei.Reihen) {
        w.writeStartElement(QStringLiteral("reihe"));
        w.writeAttribute(QStringLiteral("titel"), r.Titel);
        w.writeAttribute(QStringLiteral("linie"), r.Linie ? QStringLiteral("1") : QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("farbe"), QString::number(r.Farbe));
        w.writeAttribute(QStringLiteral("symbol"), QString::number(r.Symbol));
        for (qsizetype i = 0; i < r.Punkte.size(); ++i) {
            w.writeStartElement(QStringLiteral("p"));
            w.writeAttribute(QStringLiteral("x"), Zahl(r.Punkte[i].x()));
            w.writeAttribute(QStringLiteral("y"), Zahl(r.Punkte[i].y()));
            // The label list may be shorter than the point list. A point without a label simply
            // gets no attribute, which reads back as an empty text.
            if (i < r.Beschriftungen.size() && !r.Beschriftungen[i].isEmpty())
                w.writeAttribute(QStringLiteral("text"), r.Beschriftungen[i]);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    // After a write error commit is not reached, and without a commit QSaveFile discards its
    // temporary file, so a file already at this path survives.
    if (w.hasError() || !f.commit()) {
        Fehler = QStringLiteral("Die Diagramm-Datei \"%1\" kann nicht geschrieben werden.")
                     .arg(QDir::toNativeSeparators(Pfad));
        return false;
    }
    return true;
}

bool Diagrammdatei_Lesen(const QString &Pfad, Diagrammdatei &Datei, QString &Fehler)
{
    const QString name = QDir::toNativeSeparators(Pfad);
    QFile f(Pfad);
    if (!f.open(QIODevice::ReadOnly)) {
        Fehler = QStringLiteral("Die Diagramm-Datei \"%1\" kann nicht gelesen werden.").arg(name);
        return false;
    }
    const QString keine = QStringLiteral("Die Datei \"%1\" ist keine Diagramm-Datei.").arg(name);
    // a chart of the older program (a binary stream) or any other file that
    // does not open with markup is named as no chart file
    QByteArray anfang = f.peek(64);
    // The peek leaves the read position at the start for the parser. The byte order mark has to go
    // first, as trimmed removes only white space and would stop at it.
    if (anfang.startsWith("\xef\xbb\xbf"))
        anfang.remove(0, 3);
    anfang = anfang.trimmed();
    // An empty beginning passes here and is left to the parser and the root check.
    if (!anfang.isEmpty() && !anfang.startsWith('<')) {
        Fehler = keine;
        return false;
    }
    qz::XmlBaum doc;
    try {
        // A false result is replaced by an empty tree, so the root check below reports the file as
        // no chart file; an exception brings its own message instead.
        if (!doc.datei_lesen(f))
            doc = qz::XmlBaum();
    } catch (const qz::Exception &e) {
        Fehler = e.message();
        return false;
    }
    const qz::XmlElement wurzel = doc.documentElement();
    if (wurzel.tagName() != QStringLiteral("quendradiagramm")) {
        Fehler = keine;
        return false;
    }
    // A missing or unreadable version converts to 0 and is accepted.
    if (wurzel.attribute(QStringLiteral("version")).toInt() > kVersion) {
        Fehler = QStringLiteral("Die Diagramm-Datei \"%1\" stammt aus einer neueren Programmversion.").arg(name);
        return false;
    }
    // Everything is collected in d, so a damaged point further down leaves the caller's Datei as
    // it was.
    Diagrammdatei d;
    const qz::XmlElement achsen = wurzel.firstChildElement(QStringLiteral("achsen"));
    d.X_Datum = achsen.attribute(QStringLiteral("xdatum")) == QStringLiteral("1");
    d.X_Titel = achsen.firstChildElement(QStringLiteral("xtitel")).text();
    d.Y_Titel = achsen.firstChildElement(QStringLiteral("ytitel")).text();
    d.X_Format = achsen.firstChildElement(QStringLiteral("xformat")).text();
    d.Y_Format = achsen.firstChildElement(QStringLiteral("yformat")).text();
    // XML reads every line end as LF; the snapshot joins its lines with CR LF
    d.Einstellungen = wurzel.firstChildElement(QStringLiteral("einstellungen"))
                          .text()
                          .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                          .replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    for (qz::XmlElement r = wurzel.firstChildElement(QStringLiteral("reihe")); !r.isNull();
         r = r.nextSiblingElement(QStringLiteral("reihe"))) {
        Dateireihe reihe;
        reihe.Titel = r.attribute(QStringLiteral("titel"));
        reihe.Linie = r.attribute(QStringLiteral("linie")) == QStringLiteral("1");
        reihe.Farbe = r.attribute(QStringLiteral("farbe")).toUInt();
        // The fallback "8" equals the default of Dateireihe::Symbol and applies when the attribute
        // is missing.
        reihe.Symbol = r.attribute(QStringLiteral("symbol"), QStringLiteral("8")).toInt();
        for (qz::XmlElement p = r.firstChildElement(QStringLiteral("p")); !p.isNull();
             p = p.nextSiblingElement(QStringLiteral("p"))) {
            bool okx = false, oky = false;
            const double x = p.attribute(QStringLiteral("x")).toDouble(&okx);
            const double y = p.attribute(QStringLiteral("y")).toDouble(&oky);
            // One missing or unreadable coordinate rejects the whole file, not just its point.
            if (!okx || !oky) {
                Fehler = QStringLiteral("Die Diagramm-Datei \"%1\" ist beschädigt.").arg(name);
                return false;
            }
            reihe.Punkte << QPointF(x, y);
            // Added for each point, even when empty, so that Beschriftungen[i] belongs to
            // Punkte[i].
            reihe.Beschriftungen << p.attribute(QStringLiteral("text"));
        }
        d.Reihen << reihe;
    }
    Datei = d;
    return true;
}

} // namespace qz::diagrams

#include "cadastre/alkisxml.h"

#include "core/lesegrenzen.h"
#include "core/qzexception.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QXmlStreamReader>

namespace qz::cadastre {

QDomDocument Lade_XML(const QString &Datei, const QString &Wurzel)
{
    QFile f(Datei);
    if (!f.open(QIODevice::ReadOnly))
        throw qz::Exception(QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2")
                                .arg(QDir::toNativeSeparators(Datei), f.errorString()));
    QByteArray inhalt = Lesegrenzen::Lies_XML(f);
    // Both passes read the bytes through a device: the stream reader then
    // decodes them piece by piece instead of into one text twice their size.
    QBuffer quelle(&inhalt);
    quelle.open(QIODevice::ReadOnly);
    // a document type declaration could pull in outside entities: the
    // client never writes one
    QXmlStreamReader pruefung(&quelle);
    while (!pruefung.atEnd()) {
        if (pruefung.readNext() == QXmlStreamReader::DTD)
            throw qz::Exception(QStringLiteral("Die Datei %1 enthält eine Dokumenttyp-Deklaration.")
                                    .arg(QDir::toNativeSeparators(Datei)));
    }
    QDomDocument d;
    QString fehler;
    int zeile = 0;
    int spalte = 0;
    const bool gueltig = !pruefung.hasError() && quelle.seek(0);
    if (!gueltig || !d.setContent(&quelle, &fehler, &zeile, &spalte)) {
        if (fehler.isEmpty()) {
            fehler = pruefung.errorString();
            zeile = static_cast<int>(pruefung.lineNumber());
        }
        throw qz::Exception(QStringLiteral("Die Datei %1 enthält ungültiges XML (Zeile %2): %3")
                                .arg(QDir::toNativeSeparators(Datei))
                                .arg(zeile)
                                .arg(fehler));
    }
    if (d.documentElement().tagName() != Wurzel)
        throw qz::Exception(QStringLiteral("Die Datei %1 hat nicht das Wurzelelement \"%2\".")
                                .arg(QDir::toNativeSeparators(Datei), Wurzel));
    return d;
}

QDomElement Kind(const QDomElement &Eltern, const char *Name)
{
    return Eltern.isNull() ? QDomElement() : Eltern.firstChildElement(QString::fromLatin1(Name));
}

QString Text(const QDomElement &Eltern, const char *Name)
{
    const QDomElement e = Kind(Eltern, Name);
    if (e.isNull())
        return {};
    QString text;
    for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isElement())
            throw qz::Exception(
                QStringLiteral("Das Element \"%1\" enthält Unterelemente statt eines Textes.").arg(e.tagName()));
        if (n.isText() || n.isCDATASection())
            text += n.toCharacterData().data();
    }
    return text;
}

namespace {

QLocale maschinenzahlen()
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    return c;
}

} // namespace

double Zahl(const QDomElement &Eltern, const char *Name)
{
    const QLocale c = maschinenzahlen();
    bool ok = false;
    const double v = c.toDouble(Text(Eltern, Name), &ok);
    return ok ? v : 0;
}

qint32 Ganzzahl(const QDomElement &Eltern, const char *Name)
{
    bool ok = false;
    const qint32 v = maschinenzahlen().toInt(Text(Eltern, Name), &ok);
    return ok ? v : 0;
}

QString Grossbuchstaben(const QString &Text)
{
    QString t = Text;
    for (QChar &c : t)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return t;
}

} // namespace qz::cadastre

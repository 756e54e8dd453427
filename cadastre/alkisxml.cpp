/*
 * Loads an XML file into a tree and reads single values from it by child name. Zahl and Ganzzahl
 * read through Text, which reads through Kind, so a null parent or a missing child runs down the
 * chain as a null element, an empty text and finally 0.
 */
#include "cadastre/alkisxml.h"

#include "core/lesegrenzen.h"
#include "core/qzexception.h"

#include <QDir>
#include <QFile>
#include <QLocale>

namespace qz::cadastre {

qz::XmlBaum Lade_XML(const QString &Datei, const QString &Wurzel)
{
    QFile f(Datei);
    if (!f.open(QIODevice::ReadOnly))
        throw qz::Exception(QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2")
                                .arg(QDir::toNativeSeparators(Datei), f.errorString()));
    // The limits are determined on the open file before parsing, and lesen is bound to them.
    const Lesegrenzen::Umfang umfang = Lesegrenzen::Pruefe_XML_Datei(f);
    qz::XmlBaum d;
    QString fehler;
    int zeile = 0;
    if (!d.lesen(f, umfang, &fehler, &zeile))
        throw qz::Exception(QStringLiteral("Die Datei %1 enthält ungültiges XML (Zeile %2): %3")
                                .arg(QDir::toNativeSeparators(Datei))
                                .arg(zeile)
                                .arg(fehler));
    // a document type declaration could pull in outside entities: the
    // client never writes one
    if (d.dtd())
        throw qz::Exception(
            QStringLiteral("Die Datei %1 enthält eine Dokumenttyp-Deklaration.").arg(QDir::toNativeSeparators(Datei)));
    if (d.documentElement().tagName() != Wurzel)
        throw qz::Exception(QStringLiteral("Die Datei %1 hat nicht das Wurzelelement \"%2\".")
                                .arg(QDir::toNativeSeparators(Datei), Wurzel));
    return d;
}

qz::XmlElement Kind(const qz::XmlElement &Eltern, const char *Name)
{
    return Eltern.isNull() ? qz::XmlElement() : Eltern.firstChildElement(QString::fromLatin1(Name));
}

QString Text(const qz::XmlElement &Eltern, const char *Name)
{
    const qz::XmlElement e = Kind(Eltern, Name);
    // This exception also passes through Zahl and Ganzzahl, which otherwise answer unreadable
    // content with 0.
    if (e.hasChildElements())
        throw qz::Exception(
            QStringLiteral("Das Element \"%1\" enthält Unterelemente statt eines Textes.").arg(e.tagName()));
    return e.text();
}

namespace {

QLocale maschinenzahlen()
{
    // The C locale keeps reading independent of the user's settings: "1234.5" is accepted, while
    // "1,234" is rejected and becomes 0 instead of 1234.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    return c;
}

} // namespace

double Zahl(const qz::XmlElement &Eltern, const char *Name)
{
    const QLocale c = maschinenzahlen();
    bool ok = false;
    const double v = c.toDouble(Text(Eltern, Name), &ok);
    return ok ? v : 0;
}

qint32 Ganzzahl(const qz::XmlElement &Eltern, const char *Name)
{
    bool ok = false;
    // A fraction such as "12.5" or a value beyond 32 bits fails as well and gives 0.
    const qint32 v = maschinenzahlen().toInt(Text(Eltern, Name), &ok);
    return ok ? v : 0;
}

// Umlauts and "ß" stay as they are, so the length never changes; QString::toUpper would turn "ß"
// into "SS".
QString Grossbuchstaben(const QString &Text)
{
    QString t = Text;
    for (QChar &c : t)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return t;
}

} // namespace qz::cadastre

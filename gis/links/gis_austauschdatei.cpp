/*
 * Writes and reads the files through which parcel data passes to and from a desktop GIS. Both
 * writers build the full byte content in memory and then replace the target through QSaveFile, so
 * a failed write leaves the previous file in place. The reader walks down a path of element names
 * and returns the matching children of the last one.
 */
#include "gis/links/gis_austauschdatei.h"

#include "core/dialogs.h"
#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "core/xmlbaum.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QVariant>
#include <QXmlStreamWriter>

namespace qz::gis {

void Schreibe_Austauschdatei(const QString &datei, bool latin1, const std::function<void(QXmlStreamWriter &)> &inhalt,
                             int einzug)
{
    // The writer fills a string, not a device, so the declaration and the encoding can be set by
    // hand afterwards.
    QString text;
    QXmlStreamWriter w(&text);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(einzug);
    inhalt(w);
    if (text.startsWith(QLatin1Char('\n')))
        text.remove(0, 1);
    text = (latin1 ? QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n")
                   : QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"))
           + text;
    if (!text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QByteArray bytes;
    if (latin1) {
        bytes.reserve(text.size());
        for (const QChar c : text) {
            // Latin-1 equals the first 256 Unicode code points, so the cast is exact; the euro
            // sign, U+20AC, becomes "&#8364;".
            if (c.unicode() <= 0xFF)
                bytes += char(c.unicode());
            else
                bytes += QStringLiteral("&#%1;").arg(c.unicode()).toLatin1();
        }
    } else {
        bytes = text.toUtf8();
    }
    QSaveFile f(datei);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw qz::Exception(
            QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(datei, f.errorString()));
}

void Schreibe_Textzeilen(const QString &datei, const QStringList &zeilen)
{
    QByteArray b;
    for (const QString &z : zeilen)
        b += qz::win1252Text(z) + "\r\n";
    QSaveFile f(datei);
    if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size() || !f.commit())
        throw qz::Exception(
            QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(datei, f.errorString()));
}

QList<qz::XmlElement> Lese_Importelemente(const QString &datei, const QStringList &pfad, const QString &element,
                                          bool leerErlaubt)
{
    qz::XmlBaum d;
    QFile f(datei);
    QString fehler;
    bool geladen = f.open(QIODevice::ReadOnly);
    try {
        geladen = geladen && d.datei_lesen(f, &fehler);
    } catch (const std::exception &ex) {
        geladen = false;
        fehler = QString::fromUtf8(ex.what());
    }
    qz::XmlElement e = d.documentElement();
    if (e.isNull() || e.tagName() != pfad.value(0))
        e = qz::XmlElement();
    for (qsizetype i = 1; i < pfad.size() && !e.isNull(); ++i) {
        // Looks ahead before the last step. The silent empty result needs a parent with content; a
        // parent without children leaves the loop and ends in the warning below.
        if (leerErlaubt && i == pfad.size() - 1) {
            if (!e.hasChildNodes())
                break;
            const qz::XmlElement letzte = e.firstChildElement(pfad.at(i));
            if (letzte.isNull() || !letzte.hasChildNodes())
                return {};
        }
        e = e.firstChildElement(pfad.at(i));
    }
    if (!geladen || e.isNull() || !e.hasChildNodes()) {
        qz::MessageDlg(
            QStringLiteral("Austauschdatei \" %1 \" konnte nicht geladen werden. Fehler: %2").arg(datei, fehler),
            qz::MessageType::Warning, qz::DialogButton::Ok);
        return {};
    }
    QList<qz::XmlElement> liste;
    for (qz::XmlElement k = e.firstChildElement(element); !k.isNull(); k = k.nextSiblingElement(element))
        liste << k;
    return liste;
}

QString Zahl_Text(const QVariant &wert)
{
    if (wert.isNull() || wert.toString().trimmed().isEmpty())
        return QString();
    bool ok = false;
    const double d = wert.toDouble(&ok);
    if (!ok)
        return wert.toString().trimmed();
    // Six fixed decimals put the stripped zeros behind the point: 5300.5 goes from "5300.500000"
    // to "5300.5", and 100 becomes "100." and then "100", not "1".
    QString t = QLocale::c().toString(d, 'f', 6);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t;
}

} // namespace qz::gis

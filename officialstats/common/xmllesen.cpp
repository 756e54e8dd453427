#include "officialstats/common/xmllesen.h"

#include <QDomDocument>
#include <QStringList>
#include <QXmlStreamReader>

namespace qz::officialstats {

namespace {

bool Ohne_DTD(const QByteArray &inhalt)
{
    QXmlStreamReader leser(inhalt);
    while (!leser.atEnd()) {
        const QXmlStreamReader::TokenType t = leser.readNext();
        if (t == QXmlStreamReader::DTD || t == QXmlStreamReader::EntityReference)
            return false;
        if (t == QXmlStreamReader::StartElement)
            return true; // a DTD stands before the root element
    }
    return true;
}

} // namespace

bool Xml_Lesen(const QByteArray &inhalt, QDomDocument &dokument, QString &fehler)
{
    fehler.clear();
    if (!Ohne_DTD(inhalt)) {
        fehler = QStringLiteral("Das Dokument enthält eine DTD oder Entitäten, die nicht gelesen werden.[]");
        return false;
    }
    QString grund;
    int zeile = 0;
    int spalte = 0;
    if (!dokument.setContent(inhalt, false, &grund, &zeile, &spalte)) {
        const QStringList zeilen = QString::fromUtf8(inhalt).split(QLatin1Char('\n'));
        const QString quelle = zeile >= 1 && zeile <= zeilen.size() ? zeilen.at(zeile - 1).trimmed() : QString();
        fehler = grund + QLatin1Char('[') + quelle + QLatin1Char(']');
        return false;
    }
    return true;
}

} // namespace qz::officialstats

#include "core/lesegrenzen.h"

#include "core/qzexception.h"

#include <QDir>
#include <QFile>
#include <QLocale>

namespace qz::Lesegrenzen {

namespace {

QString mb(qint64 bytes)
{
    return QString::number((bytes + (qint64(1) << 20) - 1) >> 20);
}

[[noreturn]] void zuLang(const QString &name, const char *was)
{
    throw Exception(QStringLiteral("%1 enthält %2 von mehr als %3 MB am Stück und wird nicht gelesen.")
                        .arg(name, QString::fromLatin1(was), mb(kMaxTextlaenge)));
}

// The position after the end mark, or -1 when it is missing.
qsizetype bisNach(const QByteArray &d, qsizetype ab, const char *ende)
{
    const qsizetype p = d.indexOf(ende, ab);
    return p < 0 ? -1 : p + qsizetype(qstrlen(ende));
}

[[noreturn]] void zuViele(const QString &name, const char *was)
{
    throw Exception(QStringLiteral("%1 enthält mehr als %2 %3 und wird nicht gelesen.")
                        .arg(name, QLocale(QLocale::German).toString(kMaxEintraege), QString::fromLatin1(was)));
}

QString dateiname(const QFile &f)
{
    return QStringLiteral("Die Datei \"%1\"").arg(QDir::toNativeSeparators(f.fileName()));
}

} // namespace

void Pruefe_Groesse(qint64 groesse, const QString &name, qint64 grenze)
{
    if (groesse > grenze)
        throw Exception(QStringLiteral("%1 ist mit %2 MB zu groß (höchstens %3 MB) und wird nicht gelesen.")
                            .arg(name, mb(groesse), mb(grenze)));
}

void Pruefe_XML(const QByteArray &inhalt, const QString &name)
{
    Pruefe_Groesse(inhalt.size(), name);
    // One pass over the bytes: the depth of the open elements, the length
    // of each text between tags and of each attribute value. Well-formedness
    // is the parser's matter afterwards.
    const qsizetype n = inhalt.size();
    const char *d = inhalt.constData();
    int tiefe = 0;
    qint64 elemente = 0;
    qsizetype textBeginn = 0;
    qsizetype i = 0;
    while (i < n) {
        if (d[i] != '<') {
            ++i;
            continue;
        }
        if (i - textBeginn > kMaxTextlaenge)
            zuLang(name, "einen Text");
        qsizetype ende = -1;
        if (i + 3 < n && d[i + 1] == '!' && d[i + 2] == '-' && d[i + 3] == '-') {
            ende = bisNach(inhalt, i + 4, "-->");
        } else if (i + 8 < n && qstrncmp(d + i, "<![CDATA[", 9) == 0) {
            ende = bisNach(inhalt, i + 9, "]]>");
            if (ende - i > kMaxTextlaenge)
                zuLang(name, "einen Text");
        } else if (i + 1 < n && (d[i + 1] == '?' || d[i + 1] == '!')) {
            ende = bisNach(inhalt, i + 2, ">");
        } else if (i + 1 < n && d[i + 1] == '/') {
            ende = bisNach(inhalt, i + 2, ">");
            --tiefe;
        } else {
            // a start tag: its attribute values may hold '>'
            qsizetype j = i + 1;
            char anfuehrung = 0;
            qsizetype wertBeginn = 0;
            for (; j < n; ++j) {
                const char c = d[j];
                if (anfuehrung) {
                    if (c == anfuehrung) {
                        if (j - wertBeginn > kMaxTextlaenge)
                            zuLang(name, "einen Attributwert");
                        anfuehrung = 0;
                    }
                } else if (c == '"' || c == '\'') {
                    anfuehrung = c;
                    wertBeginn = j;
                } else if (c == '>') {
                    break;
                }
            }
            if (anfuehrung && j - wertBeginn > kMaxTextlaenge)
                zuLang(name, "einen Attributwert");
            if (++elemente > kMaxEintraege)
                zuViele(name, "Elemente");
            if (j < n && d[j - 1] != '/' && ++tiefe > kMaxTiefe)
                throw Exception(QStringLiteral("%1 ist zu tief verschachtelt (mehr als %2 Ebenen) und wird nicht "
                                               "gelesen.")
                                    .arg(name)
                                    .arg(kMaxTiefe));
            ende = j < n ? j + 1 : -1;
        }
        if (ende < 0)
            return; // an unfinished document: the parser says what is wrong
        i = ende;
        textBeginn = i;
    }
    if (n - textBeginn > kMaxTextlaenge)
        zuLang(name, "einen Text");
}

void Pruefe_Text(const QByteArray &inhalt, const QString &name)
{
    Pruefe_Groesse(inhalt.size(), name);
    // a CR alone ends a line for some readers: it counts as a line end here
    const qsizetype n = inhalt.size();
    const char *d = inhalt.constData();
    qint64 zeilen = 0;
    qsizetype beginn = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (d[i] == '\n') {
            if (i - beginn > kMaxTextlaenge)
                zuLang(name, "eine Zeile");
            beginn = i + 1;
        } else if (d[i] != '\r' || (i + 1 < n && d[i + 1] == '\n')) {
            continue;
        }
        if (++zeilen > kMaxEintraege)
            zuViele(name, "Zeilen");
    }
    if (n - beginn > kMaxTextlaenge)
        zuLang(name, "eine Zeile");
}

QByteArray Lies_XML(QFile &datei)
{
    Pruefe_Groesse(datei.size(), dateiname(datei));
    const QByteArray inhalt = datei.readAll();
    Pruefe_XML(inhalt, dateiname(datei));
    return inhalt;
}

QByteArray Lies_Text(QFile &datei)
{
    Pruefe_Groesse(datei.size(), dateiname(datei));
    const QByteArray inhalt = datei.readAll();
    Pruefe_Text(inhalt, dateiname(datei));
    return inhalt;
}

} // namespace qz::Lesegrenzen

/*
 * Builds RTF as plain byte strings by concatenation; no state is kept between calls. Text does the
 * escaping and Zeile applies it to its cells, while Dokument and Ersetzen insert the bytes they
 * get unchanged, so their callers must pass finished RTF. Satzbreite reads a width from a template
 * that can serve as the width of Zeile.
 */
#include "statistics/rtftext.h"

#include "core/qz_allgemein.h"

#include <QRegularExpression>
#include <QStringList>

namespace qz::statistics {

QByteArray RtfText::Text(const QString &text)
{
    QByteArray b;
    b.reserve(text.size() + 8);
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            b.append('\\');
            b.append(char(u));
        } else if (u == '\r') {
            // Dropped so that CR LF yields one \line, not two.
            continue;
        } else if (u == '\n')
            b.append("\\line ");
        else if (u == '\t')
            b.append("\\tab ");
        else if (u >= 0x20 && u < 0x80)
            b.append(char(u));
        else if (const int z = qz::win1252Byte(c); z >= 0x80)
            b.append(QStringLiteral("\\'%1").arg(z, 2, 16, QLatin1Char('0')).toLatin1());
        else if (u >= 0x20)
            b.append("\\u" + QByteArray::number(qint16(u)) + '?');
    }
    return b;
}

QByteArray RtfText::Dokument(const QByteArray &rumpf)
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
           "\\paperw11906\\paperh16838\\margl1417\\margr1417\\margt1417\\margb1134\\f0\\fs20 "
           + rumpf + "\\par}";
}

// Keys are applied in ascending order, each on the result of the one before, so a value containing
// a later key is replaced again.
QByteArray RtfText::Ersetzen(QByteArray vorlage, const QMap<QByteArray, QByteArray> &werte)
{
    for (auto it = werte.begin(); it != werte.end(); ++it)
        vorlage.replace(it.key(), it.value());
    return vorlage;
}

int RtfText::Satzbreite(const QByteArray &vorlage)
{
    auto wert = [&](const char *wort, int vorgabe) {
        const QRegularExpression re(QStringLiteral("\\\\%1(\\d+)").arg(QLatin1String(wort)));
        const QRegularExpressionMatch m = re.match(QString::fromLatin1(vorlage));
        return m.hasMatch() ? m.captured(1).toInt() : vorgabe;
    };
    return std::max(1440, wert("paperw", 11906) - wert("margl", 1417) - wert("margr", 1417));
}

QByteArray RtfText::Zeile(const QStringList &zellen, int breite, bool kopf, bool linie)
{
    QByteArray r = "\\trowd\\trgaph70\\trleft0";
    if (kopf)
        r += "\\trhdr";
    const int n = std::max<int>(1, int(zellen.size()));
    for (int i = 0; i < n; ++i) {
        r += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
        r += linie ? "\\clbrdrb\\brdrs\\brdrw30" : "\\clbrdrb\\brdrs\\brdrw10";
        // Multiplying before dividing keeps the last edge exactly at breite: 9072 in 5 cells gives
        // 1814, 3628, 5443, 7257, 9072.
        r += "\\cellx" + QByteArray::number(breite * (i + 1) / n);
    }
    r += "\n\\pard\\intbl ";
    for (const QString &z : zellen)
        r += Text(z) + "\\cell ";
    r += "\\row\n";
    return r;
}

} // namespace qz::statistics

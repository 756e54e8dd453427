#pragma once

// Whether the words of a table fit their columns: the columns' right edges
// of an RTF row, the headings of a template's header row and the width of a
// text in Arial (the advance widths of its regular and bold faces, which
// LibreOffice's Liberation Sans shares), so that a word that would be split
// inside itself shows as too wide for its cell.

#include <gtest/gtest.h>

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <iterator>

namespace qz::test {

// The width of text in twips at the given size in half points.
inline int Arialbreite(const QString &text, int halbpunkte, bool fett)
{
    // advance widths per 1000 units of the em
    auto breite = [fett](QChar c) -> int {
        static const QString zeichen = QStringLiteral(" (),-./0123456789:[]ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                      "abcdefghijklmnopqrstuvwxyzäöüß²€");
        static const int normal[] = {278, 333, 333, 278, 333, 278, 278, 556, 556, 556, 556, 556, 556, 556, 556, 556,
                                     556, 278, 278, 278, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556,
                                     833, 722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 556, 556,
                                     500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556, 556, 556, 333,
                                     500, 278, 556, 500, 722, 500, 500, 500, 556, 556, 556, 611, 333, 556};
        static const int halbfett[] = {278, 333, 333, 278, 333, 278, 278, 556, 556, 556, 556, 556, 556, 556, 556, 556,
                                       556, 333, 333, 333, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611,
                                       833, 722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 556, 611,
                                       556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611, 611, 611, 389,
                                       556, 333, 611, 556, 778, 556, 556, 500, 556, 611, 611, 611, 333, 556};
        static_assert(std::size(normal) == 78 && std::size(halbfett) == 78);
        const qsizetype i = zeichen.indexOf(c);
        // an unknown character counts as wide as an "m"
        return i < 0 ? 889 : fett ? halbfett[i] : normal[i];
    };
    int summe = 0;
    for (QChar c : text)
        summe += breite(c);
    // 20 twips per point, a half point per unit of the size
    return (summe * halbpunkte * 10 + 999) / 1000;
}

// The right edges of the columns of the first row definition at or after
// position von.
inline QList<int> Spaltenraender(const QString &rtf, qsizetype von = 0)
{
    const qsizetype anfang = rtf.indexOf(QStringLiteral("\\trowd"), von);
    const qsizetype ende = rtf.indexOf(QStringLiteral("\\pard"), anfang);
    QList<int> r;
    if (anfang < 0 || ende < 0)
        return r;
    static const QRegularExpression cellx(QStringLiteral("\\\\cellx(\\d+)"));
    for (auto it = cellx.globalMatch(rtf.mid(anfang, ende - anfang)); it.hasNext();)
        r << it.next().captured(1).toInt();
    return r;
}

// The pieces a cell's text may not be split within: its words, cut after
// a hyphen and at a soft hyphen (which then shows as a hyphen).
inline QStringList Unteilbare_Stuecke(QString zelle)
{
    static const QRegularExpression hex(QStringLiteral("\\\\'([0-9a-fA-F]{2})"));
    for (auto m = hex.match(zelle); m.hasMatch(); m = hex.match(zelle))
        zelle.replace(m.capturedStart(), m.capturedLength(), QChar(char16_t(m.captured(1).toUShort(nullptr, 16))));
    // Latin-1 code page: the euro sign
    zelle.replace(QChar(0x80), QChar(0x20ac));
    zelle.replace(QStringLiteral("\\line "), QStringLiteral(" "));
    zelle.replace(QStringLiteral("\\-"), QStringLiteral("-\n"));
    zelle.replace(QStringLiteral("-"), QStringLiteral("-\n"));
    zelle.replace(QStringLiteral("-\n\n"), QStringLiteral("-\n"));
    static const QRegularExpression steuerwort(QStringLiteral("\\\\[a-z]+-?\\d* ?"));
    zelle.remove(steuerwort);
    zelle.remove(QLatin1Char('{'));
    zelle.remove(QLatin1Char('}'));
    static const QRegularExpression trenner(QStringLiteral("[ \n]+"));
    return zelle.split(trenner, Qt::SkipEmptyParts);
}

// A column's inner width: its edges less the gap on either side.
inline int Innenbreite(const QList<int> &raender, int spalte, int luecke = 57)
{
    return raender.at(spalte) - (spalte == 0 ? 0 : raender.at(spalte - 1)) - 2 * luecke;
}

// The header row of a template (the row marked \trhdr): its edges and the
// texts of its cells.
struct Kopfzeile {
    QList<int> Raender;
    QStringList Zellen;
};

inline Kopfzeile Tabellenkopf(const QString &rtf)
{
    Kopfzeile k;
    const qsizetype kopf = rtf.indexOf(QStringLiteral("\\trhdr"));
    if (kopf < 0)
        return k;
    const qsizetype anfang = rtf.lastIndexOf(QStringLiteral("\\trowd"), kopf);
    k.Raender = Spaltenraender(rtf, anfang);
    const qsizetype zellen = rtf.indexOf(QStringLiteral("\\intbl"), anfang);
    const qsizetype ende = rtf.indexOf(QStringLiteral("\\row"), zellen);
    k.Zellen = rtf.mid(zellen, ende - zellen).split(QStringLiteral("\\cell"));
    // what follows the last cell mark is no cell
    k.Zellen.removeLast();
    return k;
}

// The page's width between its margins.
inline int Satzbreite(const QString &rtf)
{
    auto wert = [&rtf](const char *wort) {
        const QRegularExpression r(QStringLiteral("\\\\%1(\\d+)").arg(QLatin1String(wort)));
        return r.match(rtf).captured(1).toInt();
    };
    return wert("paperw") - wert("margl") - wert("margr");
}

// Every heading of the header row fits its column on one line (bold, at
// the size in half points) and the table stays within the margins.
// Spielraum: the share of its width a word keeps free (the office's own
// padding of a cell, and fonts of other widths).
inline void Pruefe_Kopfzeile(const QString &rtf, int halbpunkte, double spielraum = 0)
{
    const Kopfzeile k = Tabellenkopf(rtf);
    ASSERT_FALSE(k.Raender.isEmpty());
    ASSERT_EQ(k.Raender.size(), k.Zellen.size());
    EXPECT_LE(k.Raender.last(), Satzbreite(rtf));
    for (int i = 0; i < k.Raender.size(); ++i)
        for (const QString &stueck : Unteilbare_Stuecke(k.Zellen.at(i)))
            EXPECT_LE(Arialbreite(stueck, halbpunkte, true) * (1 + spielraum), Innenbreite(k.Raender, i))
                << "column " << i << ": " << stueck.toStdString();
}

// The edges of the table row that holds text.
inline QList<int> Raender_der_Zeile_mit(const QString &rtf, const QString &text)
{
    const qsizetype p = rtf.indexOf(text);
    return p < 0 ? QList<int>() : Spaltenraender(rtf, rtf.lastIndexOf(QStringLiteral("\\trowd"), p));
}

} // namespace qz::test

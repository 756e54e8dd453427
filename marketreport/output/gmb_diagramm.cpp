/*
 * Turns a chart's data string into categories, number series and decimal places. Zellen splits the
 * string into rows at "#" and cells at ";", and the other methods start from its result on every
 * call, with nothing cached. Reihen_In 2 reads a series from each column after the first, any
 * other value from each row after the first.
 */
#include "marketreport/output/gmb_diagramm.h"

#include "platform/text/numberformat.h"

#include <cmath>
#include <limits>

namespace qz::gmb {

namespace {

// Drops grouping dots and spaces first, so "1.234,5" is parsed as "1234,5". Text that is no number
// becomes NaN, which marks a gap.
double Zahl(QString t)
{
    t.remove(u'.');
    t.remove(u' ');
    double v = 0;
    return text::strToFloat(t, v) ? v : std::numeric_limits<double>::quiet_NaN();
}

} // namespace

QList<QStringList> Diagramm::Zellen() const
{
    QList<QStringList> z;
    for (const QString &zeile : Daten.split(u'#', Qt::SkipEmptyParts)) {
        QStringList zellen = zeile.split(u';');
        // every cell is followed by ";": the part after the last is none
        zellen.removeLast();
        for (QString &c : zellen)
            while (c.startsWith(u' '))
                c.remove(0, 1);
        if (!zellen.isEmpty())
            z << zellen;
    }
    return z;
}

QStringList Diagramm::Kategorien() const
{
    const QList<QStringList> z = Zellen();
    if (z.isEmpty())
        return {};
    if (Reihen_In == 2) {
        QStringList k;
        for (const QStringList &r : z)
            k << r.value(0);
        return k;
    }
    // Line charts have the series names in the first column, so the first row's leading cell is no
    // category.
    return Typ == Linien_Punkte ? z.first().mid(1) : z.first();
}

QList<Diagramm::Reihe> Diagramm::Reihen() const
{
    const QList<QStringList> z = Zellen();
    QList<Reihe> reihen;
    if (Reihen_In == 2) {
        // The widest row sets the number of series; a shorter row yields an empty text for its
        // missing cells.
        qsizetype spalten = 0;
        for (const QStringList &r : z)
            spalten = std::max(spalten, r.size());
        for (qsizetype s = 1; s < spalten; ++s) {
            Reihe r;
            for (const QStringList &zeile : z)
                r.Werte << Zahl(zeile.value(s));
            reihen << r;
        }
        return reihen;
    }
    const bool benannt = Typ == Linien_Punkte;
    for (qsizetype i = 1; i < z.size(); ++i) {
        Reihe r;
        r.Name = benannt ? z[i].value(0) : QString();
        for (qsizetype s = benannt ? 1 : 0; s < z[i].size(); ++s)
            r.Werte << Zahl(z[i][s]);
        reihen << r;
    }
    return reihen;
}

QList<int> Diagramm::Nachkommastellen() const
{
    const auto stellen = [](const QString &zelle) {
        const QString t = zelle.trimmed();
        const qsizetype komma = t.indexOf(u',');
        // "12,50" has 5 characters with the comma at 2, so 5 - 2 - 1 = 2 places.
        return std::isnan(Zahl(t)) || komma < 0 ? 0 : int(t.size() - komma - 1);
    };
    const QList<QStringList> z = Zellen();
    QList<int> n;
    if (Reihen_In == 2) {
        // a series per column after the first
        for (const QStringList &zeile : z)
            for (qsizetype c = 1; c < zeile.size(); ++c) {
                // Column c belongs to series c - 1, so the list is filled with zeros up to c
                // entries first.
                while (n.size() < c)
                    n << 0;
                n[c - 1] = std::max(n[c - 1], stellen(zeile[c]));
            }
        return n;
    }
    // a series per row after the first; a line's row begins with its name
    for (qsizetype r = 1; r < z.size(); ++r) {
        int k = 0;
        for (qsizetype c = Typ == Linien_Punkte ? 1 : 0; c < z[r].size(); ++c)
            k = std::max(k, stellen(z[r][c]));
        n << k;
    }
    return n;
}

bool Diagramm::Hat_Werte() const
{
    for (const Reihe &r : Reihen())
        for (const double v : r.Werte)
            if (!std::isnan(v))
                return true;
    return false;
}

} // namespace qz::gmb

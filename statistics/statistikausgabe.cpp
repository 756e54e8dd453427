/*
 * Flattens the value matrix and its optional statistics into one table of typed cells and writes
 * that table as text. The constructor of Ausgabedaten fixes the table's size first, then fills the
 * caption row, the matrix rows and the statistics rows at fixed positions, leaving skipped rows
 * empty. Textdatei_Schreiben asks Kompaktiert for the occupied rows and turns data cells into text
 * with Zelltext and the column's entry in Formate. The format helpers translate between field
 * masks, the German notation held in Formate and the English one. Kriterien_Zerlegen stands apart
 * and splits a search line into pairs of caption and text.
 */
#include "statistics/statistikausgabe.h"

#include "core/calcrout.h"
#include "core/qz_allgemein.h"
#include "core/teingabefeld.h"
#include "platform/text/dateformat.h"
#include "platform/text/numberformat.h"
#include "statistics/tstatistikmodulberechnungspalten.h"

#include <QFile>
#include <QSaveFile>

namespace qz::statistics {

QString Format_Dezimal(const QString &maske)
{
    if (maske.isEmpty())
        return QStringLiteral("###.###.###,##########");
    QString f = maske;
    for (QChar &c : f)
        c = c == QLatin1Char(',') ? QLatin1Char('.') : c == QLatin1Char('.') ? QLatin1Char(',') : c;
    return f;
}

// Only lower-case mask letters are exchanged: dd.mm.yyyy becomes TT.MM.JJJJ.
QString Format_Datum(const QString &maske)
{
    if (maske.isEmpty())
        return QStringLiteral("TT.MM.JJJJ");
    QString f = maske;
    f.replace(QLatin1Char('y'), QLatin1Char('J')).replace(QLatin1Char('m'), QLatin1Char('M'));
    return f.replace(QLatin1Char('d'), QLatin1Char('T'));
}

// A T or J marks a date, so TT.MM.JJJJ becomes DD.MM.YYYY with its points intact, while #.##0,00
// becomes #,##0.00.
QString Format_Englisch(const QString &format)
{
    QString f = format;
    // a date keeps its separators
    if (f.contains(QLatin1Char('T')) || f.contains(QLatin1Char('J'))) {
        f.replace(QLatin1Char('T'), QLatin1Char('D'));
        return f.replace(QLatin1Char('J'), QLatin1Char('Y'));
    }
    for (QChar &c : f) {
        if (c == QLatin1Char(','))
            c = QLatin1Char('.');
        else if (c == QLatin1Char('.'))
            c = QLatin1Char(',');
    }
    return f;
}

namespace {

// The decimals a display mask has after its first ".", -1 for none.
int stellen(const QString &maske)
{
    // For "0.00" the point is at 1 and the size is 4, which gives 2; a mask ending in its point
    // counts as having no decimals.
    const int p = int(maske.indexOf(QLatin1Char('.')));
    return p < 0 || p + 1 >= maske.size() ? -1 : int(maske.size()) - p - 1;
}

// The variant type chosen here steers the writers later: numbers and dates stay typed, everything
// else becomes its display text.
QVariant zellwert(const TStatistikmodulBerechnungspalte &s, const TStatistikmodulBerechnungsWert &w)
{
    if (auto *g = dynamic_cast<const TStatistikmodulBerechnungsWertInt *>(&w))
        return g->GetWert();
    if (auto *d = dynamic_cast<const TStatistikmodulBerechnungsWertDatum *>(&w))
        return TStatistikmodulBerechnungsWertDatum::Zeitpunkt(d->Get_Datum());
    if (auto *f = dynamic_cast<const TStatistikmodulBerechnungsWertFloat *>(&w)) {
        // Only values of an input field are rounded to the decimals of its mask; calculated values
        // go out unrounded.
        const int n = s.Berechnet() || !s.Eingabefeld() ? -1 : stellen(s.Eingabefeld()->Maske());
        return n < 0 ? f->GetWert() : double(Runden(qint16(n), f->GetWert()));
    }
    return w.Anzeigetext();
}

QString format(const TStatistikmodulBerechnungspalte &s)
{
    // Two decimals give "###.###.###,00", none gives "0".
    if (s.Berechnet())
        return s.Nachkommastellen() > 0
                   ? QStringLiteral("###.###.###,") + QString(s.Nachkommastellen(), QLatin1Char('0'))
                   : QStringLiteral("0");
    const TEingabefeld *f = s.Eingabefeld();
    // A column with neither a calculation nor an input field counts as type 4 and so gets the text
    // format.
    switch (f ? f->Werttyp() : 4) {
    case 0: return QStringLiteral("#");
    case 1: return Format_Dezimal(f->Maske());
    case 2: return Format_Datum(f->Maske());
    default: return QStringLiteral("@");
    }
}

} // namespace

Ausgabedaten::Ausgabedaten(const TStatistikmodulBerechnungspalten &matrix,
                           const TStatistikmodulStatistikBaumklasse::Tabelle_ *statistik,
                           const Ausgabeoptionen &optionen)
{
    const int c = optionen.Mit_Vertrag ? 1 : 0;
    const int n = matrix.Zeilenanzahl();
    const int s = statistik ? statistik->Zeilen : 0;
    Spaltenanzahl = std::max(c + matrix.Spaltenanzahl(), statistik ? statistik->Spalten : 0);
    // Caption row, n matrix rows, one empty row, s statistics rows: with n = 10 and s = 5 the
    // matrix fills rows 2 to 11, row 12 is empty, the statistics start at 13 and the table ends at
    // 17.
    Zeilenanzahl = n + s + 2;
    Statistikzeilen = statistik ? s : 1;
    Statistikbeginn = n + 3;
    // The size must be set before the first Setze, which checks its position against both counts
    // and writes into this vector.
    m_zellen.resize(size_t(Spaltenanzahl * Zeilenanzahl));
    for (int k = 1; k <= Spaltenanzahl; ++k)
        Formate << QStringLiteral("@");
    if (c)
        Setze(1, 1, QStringLiteral("[Vertrag]"));
    for (int k = 0; k < matrix.Spaltenanzahl(); ++k) {
        const TStatistikmodulBerechnungspalte &sp = *matrix.GetSpalte(k);
        Setze(c + k + 1, 1,
              QLatin1Char('[') + sp.Kuerzel() + QStringLiteral("] ") + sp.Get_Bezeichnung() + QLatin1Char('\n'));
        // Formate counts from 0 and the cells from 1, hence c + k here and c + k + 1 above. The
        // contract column and surplus columns keep "@".
        Formate[c + k] = format(sp);
    }
    for (int i = 0; i < n; ++i) {
        // A skipped row keeps its place and stays empty, so row i of the matrix is at i + 2
        // whatever was left out; Kompaktiert drops the gaps.
        if (!matrix.IstAktiv(i) || (optionen.Nur_Erste_Zeile && matrix.IstDoppelt(i)))
            continue;
        if (c)
            Setze(1, i + 2, matrix.GetRegNrText(i) + QLatin1Char('/') + QString::number(matrix.GetRegJahr(i)));
        for (int k = 0; k < matrix.Spaltenanzahl(); ++k) {
            const TStatistikmodulBerechnungspalte &sp = *matrix.GetSpalte(k);
            const TStatistikmodulBerechnungsWert *w = sp.Get_Wert(i);
            if (w && (optionen.Doppelte_Werte || !w->Wiederholung))
                Setze(c + k + 1, i + 2, zellwert(sp, *w));
        }
    }
    if (!statistik)
        return;
    for (int r = 1; r <= s; ++r) {
        const int zeile = n + 2 + r;
        // "@NEU@" in the second column marks the start of a group, whose caption is in the first
        // column. It goes under the first matrix column, and the row number is kept for the
        // writers.
        if (statistik->Zelle(r, 2).toString() == QLatin1String("@NEU@")) {
            Setze(c + 1, zeile, statistik->Zelle(r, 1));
            Gruppenzeilen << zeile;
            continue;
        }
        // Column 1 of the statistics is dropped and column 2 lands on the first matrix column: at
        // 1 without the contract column, at 2 with it.
        for (int k = 2; k <= statistik->Spalten; ++k)
            Setze(c + k - 1, zeile, statistik->Zelle(r, k));
    }
}

QVariant Ausgabedaten::Zelle(int spalte, int zeile) const
{
    if (spalte < 1 || spalte > Spaltenanzahl || zeile < 1 || zeile > Zeilenanzahl)
        return {};
    // Cells lie row by row: with 4 columns, column 2 of row 3 is at index 2 * 4 + 1 = 9.
    return m_zellen[size_t((zeile - 1) * Spaltenanzahl + spalte - 1)];
}

void Ausgabedaten::Setze(int spalte, int zeile, const QVariant &wert)
{
    if (spalte >= 1 && spalte <= Spaltenanzahl && zeile >= 1 && zeile <= Zeilenanzahl)
        m_zellen[size_t((zeile - 1) * Spaltenanzahl + spalte - 1)] = wert;
}

bool Ausgabedaten::Zeile_Belegt(int zeile) const
{
    for (int k = 1; k <= Spaltenanzahl; ++k) {
        const QVariant v = Zelle(k, zeile);
        // An empty string counts as nothing, but a number 0 makes the row occupied.
        if (v.isValid() && !(v.typeId() == QMetaType::QString && v.toString().isEmpty()))
            return true;
    }
    return false;
}

QList<int> Ausgabedaten::Kompaktiert(int von, int bis) const
{
    QList<int> zeilen;
    // The bounds are clamped to the table, so a range starting beyond its end gives an empty list.
    for (int z = std::max(1, von); z <= std::min(bis, Zeilenanzahl); ++z)
        if (Zeile_Belegt(z))
            zeilen << z;
    return zeilen;
}

QString Zelltext(const QVariant &wert, const QString &format, bool tausender)
{
    if (wert.typeId() == QMetaType::QString && (format.isEmpty() || format == QLatin1String("@")))
        return wert.toString();
    if (format.contains(QLatin1Char('T'), Qt::CaseInsensitive)) {
        QString f = format.toLower();
        // TT.MM.JJJJ becomes dd.mm.yyyy, the form formatDateTime is given. Text that cannot be
        // read as a date is returned as it is.
        f.replace(QLatin1Char('j'), QLatin1Char('y')).replace(QLatin1Char('t'), QLatin1Char('d'));
        QDateTime d;
        if (wert.typeId() == QMetaType::QDateTime)
            d = wert.toDateTime();
        else if (!qz::text::strToDateTime(wert.toString(), d))
            return wert.toString();
        return qz::text::formatDateTime(f, d);
    }
    if (format.isEmpty() || format == QLatin1String("@"))
        return wert.typeId() == QMetaType::Double ? qz::text::floatToStr(wert.toDouble()) : wert.toString();
    QString f = format.toLower();
    // The semicolon holds the place of the thousands point while the comma becomes the decimal
    // point; otherwise the two could not be told apart. #.##0,00 ends as #,##0.00, or as ###0.00
    // without thousands separators.
    f.replace(QLatin1Char('.'), QLatin1Char(';')).replace(QLatin1Char(','), QLatin1Char('.'));
    f.replace(QLatin1Char(';'), tausender ? QStringLiteral(",") : QString());
    double x = 0;
    bool ok = false;
    if (wert.typeId() == QMetaType::Int || wert.typeId() == QMetaType::Double) {
        x = wert.toDouble();
        ok = true;
    } else
        ok = qz::text::strToFloat(wert.toString(), x);
    return ok ? qz::text::formatFloat(f, x) : wert.toString();
}

namespace {

QByteArray cp1252(const QString &text)
{
    QByteArray b;
    b.reserve(text.size());
    for (QChar c : text) {
        // A character without a byte in the code page becomes a question mark, so the output has
        // one byte per QChar.
        const int z = qz::win1252Byte(c);
        b.append(z < 0 ? '?' : char(z));
    }
    return b;
}

} // namespace

bool Textdatei_Schreiben(const Ausgabedaten &daten, const QString &datei, const QString &trenner,
                         const QString &begrenzer, bool kopfzeile, bool tausender, QString &fehler)
{
    // QSaveFile writes to a temporary file and replaces the target in commit(), so an early return
    // leaves an existing file untouched.
    QSaveFile f(datei.trimmed());
    if (!f.open(QIODevice::WriteOnly)) {
        fehler = f.errorString();
        return false;
    }
    // The list holds the table's own row numbers, so z == 1 below still means the caption row when
    // the header is left out.
    for (int z : daten.Kompaktiert(kopfzeile ? 1 : 2, daten.Zeilenanzahl)) {
        QStringList zellen;
        for (int k = 1; k <= daten.Spaltenanzahl; ++k) {
            const QVariant v = daten.Zelle(k, z);
            const bool leer = !v.isValid() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
            if (leer)
                zellen << QString();
            else if (z == 1)
                zellen << begrenzer + v.toString() + begrenzer;
            else {
                const QString fm = daten.Format(k);
                const QString t = Zelltext(v, fm, tausender);
                // Only cells of text columns are put between delimiters; formatted numbers and
                // dates stand bare, and empty cells get none.
                zellen << ((fm.isEmpty() || fm == QLatin1String("@")) ? begrenzer + t + begrenzer : t);
            }
        }
        f.write(cp1252(zellen.join(trenner) + QStringLiteral("\r\n")));
    }
    // Write errors need no test in the loop: QSaveFile remembers them and commit() then fails.
    if (!f.commit()) {
        fehler = f.errorString();
        return false;
    }
    return true;
}

QList<Kriterium> Kriterien_Zerlegen(const QString &zeile)
{
    QList<Kriterium> liste;
    const QString t = zeile.mid(2);
    int p = 0;
    for (;;) {
        const int mark = int(t.indexOf(QStringLiteral("\\b0"), p));
        if (mark < 0)
            break;
        Kriterium k;
        k.Bezeichnung = t.mid(p, mark - p).trimmed();
        // Skips the mark \b0 and the one character after it. In "\b Ort\b0  Kiel; \b Jahr\b0  7"
        // the first pass gives "Ort" and "Kiel;", as the semicolon stays in the text.
        const int start = mark + 4;
        int ende = int(t.indexOf(QStringLiteral("\\b"), start));
        if (ende < 0)
            ende = int(t.size());
        k.Text = t.mid(start, ende - start).trimmed();
        liste << k;
        if (ende >= t.size())
            break;
        // Continues behind the \b that opens the next caption; a rest without \b0 is dropped.
        p = ende + 2;
    }
    return liste;
}

} // namespace qz::statistics

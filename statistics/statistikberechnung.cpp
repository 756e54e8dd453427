/*
 * Fills the statistics tree from the value matrix, group by group. Statistiken_Berechnen empties
 * the tree, opens the overall group and then one group per class, and calls Gruppe_Berechnen after
 * each opening, because new entries go to the tree's current group. Gruppe_Berechnen writes the
 * row count and sends every column either to zahlenspalte, for numbers and dates, or to
 * textspalte, which counts equal texts. Both choose their rows through in_gruppe, so inactive rows
 * never enter a result.
 */
#include "statistics/statistikberechnung.h"

#include "core/calcrout.h"
#include "core/teingabefeld.h"
#include "core/textendedliste.h"
#include "platform/text/dateformat.h"
#include "platform/text/numberformat.h"
#include "statistics/tgruppierungsliste.h"
#include "statistics/tstatistikmodulberechnungspalten.h"
#include "statistics/tstatistikmodulstatistikbaumklasse.h"
#include "widgets/controls/tqzfarbverlauf.h"

#include <cmath>

namespace qz::statistics {

namespace {

using E = TStatistikBaumEintragEinzelWert;

QString zahl(const QString &muster, long double x)
{
    return muster.isEmpty() ? qz::text::floatToStr(double(x)) : qz::text::formatFloat(muster, double(x));
}

// The value is a day number that Zeitpunkt turns into a point in time; an empty pattern falls back
// to the short date format.
QString datum(const QString &muster, long double x)
{
    return qz::text::formatDateTime(muster.isEmpty() ? qz::text::kShortDateFormat : muster,
                                    TStatistikmodulBerechnungsWertDatum::Zeitpunkt(double(x)));
}

// The display pattern of a column: the mask of a calculation column's
// first value ("0.0" when it has none), a numeric field's mask.
QString muster(const TStatistikmodulBerechnungspalten &matrix, int spalte)
{
    const TStatistikmodulBerechnungspalte &s = *matrix.GetSpalte(spalte);
    if (!s.Berechnet())
        return s.Eingabefeld() ? s.Eingabefeld()->Maske() : QString();
    // The search covers all grid rows, not just those of the current group, so a column is shown
    // with the same pattern in each group.
    for (int i = 0; i < matrix.Anzahl_Gridzeilen(); ++i) {
        const TStatistikmodulBerechnungsWert *w = matrix.GetWert(i, spalte);
        if (auto *f = dynamic_cast<const TStatistikmodulBerechnungsWertFloat *>(w))
            return f->Maske;
        if (auto *g = dynamic_cast<const TStatistikmodulBerechnungsWertInt *>(w))
            return g->Maske;
    }
    return QStringLiteral("0.0");
}

bool in_gruppe(const TStatistikmodulBerechnungspalten &matrix, int zeile, int klasse)
{
    const TGridLine *l = matrix.Get_Zeile(zeile);
    // A negative class accepts every active row; otherwise the row's class must equal the index in
    // the class list. A row without a grid line belongs to no group.
    return l && matrix.IstAktiv(zeile) && (klasse < 0 || l->Klasse == klasse);
}

void zahlenspalte(TStatistikmodulStatistikBaumklasse &baum, const TStatistikmodulBerechnungspalten &matrix, int j,
                  int klasse, bool datumsspalte)
{
    TExtendedListe werte;
    for (int i = 0; i < matrix.Anzahl_Gridzeilen(); ++i) {
        const TStatistikmodulBerechnungsWert *w = matrix.GetWert(i, j);
        long double x;
        // The order of the tests matters: w is checked for null before it is used, and x is read
        // only after Zahlenwert has reported success. Values marked as repetitions are left out so
        // that they do not count twice.
        if (in_gruppe(matrix, i, klasse) && w && !w->Wiederholung && TStatistikmodulBerechnungsWert::Zahlenwert(w, x))
            werte.Hinzufuegen(x);
    }
    const int n = werte.Anzahl();
    // Without values the column gets no entries at all, not even a count of 0, and the division by
    // n below is never reached with 0.
    if (n == 0)
        return;
    const QString m = muster(matrix, j);
    const long double summe = werte.Summe();
    const long double mittel = summe / n;
    long double q = 0;
    for (int i = 0; i < n; ++i)
        q += (werte.Wert(i) - mittel) * (werte.Wert(i) - mittel);
    // With a single value n - 1 would be 0, so the division is avoided and the entry is left out
    // further down.
    const long double s = n > 1 ? std::sqrt(q / (n - 1)) / std::sqrt((long double)n) : 0;
    const long double min = werte.Minimum(), max = werte.Maximum(), median = werte.Median();
    baum.Eintrag_Hinzufuegen(j, E::Anzahl, QString::number(n));
    // Dates get no sum. Minimum, maximum, median and mean are day numbers and are shown as dates,
    // whereas the spread is a length of time and is shown in days with one decimal.
    if (datumsspalte) {
        baum.Eintrag_Hinzufuegen(j, E::Minimum, datum(m, min));
        baum.Eintrag_Hinzufuegen(j, E::Maximum, datum(m, max));
        baum.Eintrag_Hinzufuegen(j, E::Median, datum(m, median));
        baum.Eintrag_Hinzufuegen(j, E::Mittelwert, datum(m, mittel));
        if (n > 1)
            baum.Eintrag_Hinzufuegen(j, E::Standardabweichung,
                                     qz::text::formatFloat(QStringLiteral(".0"), double(Runden(1, s)))
                                         + QStringLiteral(" Tage"));
        return;
    }
    baum.Eintrag_Hinzufuegen(j, E::Summe, zahl(m, summe));
    baum.Eintrag_Hinzufuegen(j, E::Minimum, zahl(m, min));
    baum.Eintrag_Hinzufuegen(j, E::Maximum, zahl(m, max));
    baum.Eintrag_Hinzufuegen(j, E::Median, zahl(m, median));
    baum.Eintrag_Hinzufuegen(j, E::Mittelwert, zahl(m, mittel));
    if (n > 1)
        baum.Eintrag_Hinzufuegen(j, E::Standardabweichung, zahl(m, s));
}

// Every active row not repeating its contract counts once with its text.
void textspalte(TStatistikmodulStatistikBaumklasse &baum, const TStatistikmodulBerechnungspalten &matrix, int j,
                int klasse)
{
    TGruppierungsListe liste;
    for (int i = 0; i < matrix.Anzahl_Gridzeilen(); ++i) {
        if (!in_gruppe(matrix, i, klasse) || matrix.IstDoppelt(i))
            continue;
        const TStatistikmodulBerechnungsWert *w = matrix.GetWert(i, j);
        // A missing value is counted as an empty text, so the counts of a column add up to the
        // group's row count.
        liste.Hinzufuegen(w ? w->Anzeigetext() : QString());
    }
    // One entry per distinct text: a text Kiel found in three rows gives the value 3 with the
    // caption "Kiel" #.
    for (int k = 0; k < liste.Anzahl(); ++k)
        baum.Eintrag_Hinzufuegen(j, E::Freitext, QString::number(liste.Haeufigkeit(k)),
                                 QLatin1Char('"') + liste.Wert(k) + QStringLiteral("\" #"));
}

} // namespace

void Gruppe_Berechnen(TStatistikmodulStatistikBaumklasse &baum, const TStatistikmodulBerechnungspalten &matrix,
                      int klasse)
{
    int anzahl = 0;
    for (int i = 0; i < matrix.Anzahl_Gridzeilen(); ++i)
        if (in_gruppe(matrix, i, klasse) && !matrix.IstDoppelt(i))
            ++anzahl;
    // Column -1 stands for the group as a whole, not for a matrix column. Rows repeating a
    // contract are not counted.
    baum.Eintrag_Hinzufuegen(-1, E::Anzahl, QString::number(anzahl));
    for (int j = 0; j < matrix.Spaltenanzahl(); ++j) {
        const TStatistikmodulBerechnungspalte &s = *matrix.GetSpalte(j);
        // Calculated columns are treated as decimals (1) and columns without an input field as
        // text (4). Types 0 to 2 are evaluated as numbers, with 2 shown as dates.
        const int werttyp = s.Berechnet() ? 1 : s.Eingabefeld() ? s.Eingabefeld()->Werttyp() : 4;
        if (werttyp <= 2)
            zahlenspalte(baum, matrix, j, klasse, werttyp == 2);
        else
            textspalte(baum, matrix, j, klasse);
    }
}

void Statistiken_Berechnen(TStatistikmodulStatistikBaumklasse &baum, const TStatistikmodulBerechnungspalten &matrix,
                           qint32 startfarbe, qint32 endfarbe)
{
    baum.Leeren();
    // One column more than the matrix has.
    baum.Setze_Spaltenanzahl(matrix.Spaltenanzahl() + 1);
    baum.Neue_Gruppe(QStringLiteral("Gesamt"));
    Gruppe_Berechnen(baum, matrix, -1);
    const TStatistikmodulKlassenliste &klassen = matrix.Klassenliste();
    TQZFarbverlauf verlauf(startfarbe, endfarbe);
    // The gradient gets at least one step, even when there are no classes and the loop below does
    // not run.
    verlauf.SetStufen(quint16(std::max(1, klassen.Anzahl())));
    for (int i = 0; i < klassen.Anzahl(); ++i) {
        baum.Neue_Gruppe_Farbe(klassen.Get_Klasse(i)->Bezeichnung(), verlauf.GetFarbe(i));
        // The loop index doubles as the class number that in_gruppe compares with the class of
        // each row.
        Gruppe_Berechnen(baum, matrix, i);
    }
}

} // namespace qz::statistics

/*
 * Switches, sorts and stores the state of a matrix's rows directly on their grid lines, with
 * VertragsID tying the rows of one contract together. A change made on a first row is copied to
 * its repeats by Vertragszeilen_Angleichen. Outlier marks come in from records through
 * Ausreisser_Laden and go back through Ausreisser_Speichern. The matrix's Ausreisser_Geaendert
 * flag is set by a change of marks and cleared by loading, resetting and saving; while it is off,
 * saving writes nothing.
 */
#include "statistics/berechnungsbaum.h"

#include "statistics/tstatistikmodulberechnungspalten.h"

#include <QHash>

namespace qz::statistics {

namespace {

// The row's grid line; rows of a matrix whose grid is not built have none.
TGridLine *linie(const TStatistikmodulBerechnungspalten &matrix, int zeile)
{
    return matrix.Get_Zeile(zeile);
}

template <class T>
int vergleich(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int wertVergleich(const TStatistikmodulBerechnungsWert *a, const TStatistikmodulBerechnungsWert *b)
{
    // A missing value ranks below a present one and two missing ones are equal; Zeilen_Vergleichen
    // swaps the operands, which puts the missing ones last.
    if (!a || !b)
        return vergleich(a != nullptr, b != nullptr);
    if (a->Werttyp() != b->Werttyp() || a->Werttyp() > TStatistikmodulBerechnungsWert::Datum)
        return a->Anzeigetext().compare(b->Anzeigetext(), Qt::CaseInsensitive);
    long double x, y;
    TStatistikmodulBerechnungsWert::Zahlenwert(a, x);
    TStatistikmodulBerechnungsWert::Zahlenwert(b, y);
    return vergleich(x, y);
}

} // namespace

void Vertragszeilen_Angleichen(TStatistikmodulBerechnungspalten &matrix, int zeile, Baummodus modus)
{
    const TGridLine *erste = linie(matrix, zeile);
    if (!erste || erste->Doppelt)
        return;
    for (int i = 0; i < matrix.Anzahl_Gridzeilen(); ++i) {
        TGridLine *l = matrix.Get_Zeile(i);
        if (i == zeile || !l->Doppelt || l->VertragsID != erste->VertragsID)
            continue;
        if (modus == Baummodus::Ausreisser) {
            // Ausreisser_Auto is left alone here; Automatisch_Markieren sets it on the contract's
            // repeated rows itself.
            l->Automatik = erste->Automatik;
            l->Ausreisser_Manuell = erste->Ausreisser_Manuell;
        } else
            matrix.SetAktiv(i, matrix.IstAktiv(zeile));
    }
}

bool Zeile_Umschalten(TStatistikmodulBerechnungspalten &matrix, int zeile, Baummodus modus, bool bearbeitbar)
{
    TGridLine *l = linie(matrix, zeile);
    if (!l || l->Doppelt || !bearbeitbar || modus == Baummodus::Marker)
        return false;
    if (modus == Baummodus::Ausreisser) {
        l->Ausreisser_Umschalten();
        matrix.Ausreisser_Geaendert = true;
    } else
        matrix.SetAktiv(zeile, !matrix.IstAktiv(zeile));
    // Has to follow the switch, since it copies the state the first row has by then.
    Vertragszeilen_Angleichen(matrix, zeile, modus);
    return true;
}

int Zustandsbild(const TStatistikmodulBerechnungspalten &matrix, int zeile, Baummodus modus)
{
    const TGridLine *l = linie(matrix, zeile);
    if (!l || modus == Baummodus::Marker)
        return -1;
    const int basis = l->Doppelt ? 0 : 12;
    if (modus == Baummodus::Ausreisser)
        return basis + 2 * l->Bildindex();
    // A pressed, active first row gives 16 + 2 = 18; an inactive repeated row that is not pressed
    // gives 0.
    return (l->Doppelt ? (matrix.IstAktiv(zeile) ? 4 : 0) : (matrix.IstAktiv(zeile) ? 16 : 12))
           + (l->Gedrueckt ? 2 : 0);
}

int Zeilen_Vergleichen(const TGridLine &a, const TGridLine &b, int baumspalte)
{
    // compared from the second row to the first: ascending lists the
    // greatest key first
    int r;
    if (baumspalte <= 0) {
        // Years 2020 for a and 2019 for b are compared as 2019 with 2020, which gives -1 and puts
        // a first.
        r = vergleich(b.RegJahr, a.RegJahr);
        if (r == 0)
            r = vergleich(b.RegNr, a.RegNr);
        if (r == 0)
            r = b.RegNrText.compare(a.RegNrText, Qt::CaseInsensitive);
        if (r == 0)
            r = vergleich(!a.Doppelt, !b.Doppelt); // repeated rows first
        return r;
    }
    return wertVergleich(b.Get_Zelle(baumspalte - 1), a.Get_Zelle(baumspalte - 1));
}

void Ausreisser_Zuruecksetzen(TStatistikmodulBerechnungspalten &matrix)
{
    for (int i = 0; i < matrix.Anzahl_Gridzeilen(); ++i) {
        TGridLine *l = matrix.Get_Zeile(i);
        l->Automatik = true;
        l->Ausreisser_Auto = false;
        l->Ausreisser_Manuell = false;
    }
    matrix.Ausreisser_Geaendert = false;
}

void Ausreisser_Laden(TStatistikmodulBerechnungspalten &matrix, const std::vector<Ausreisser_Satz> &saetze)
{
    Ausreisser_Zuruecksetzen(matrix);
    QHash<int, const Ausreisser_Satz *> nachVertrag;
    // With two records for one contract the later one replaces the earlier, and
    // Ausreisser_Speichern likewise updates the later.
    for (const Ausreisser_Satz &s : saetze)
        nachVertrag.insert(s.Vertrag, &s);
    for (int i = 0; i < matrix.Anzahl_Gridzeilen(); ++i) {
        TGridLine *l = matrix.Get_Zeile(i);
        const Ausreisser_Satz *s = nachVertrag.value(l->VertragsID);
        if (!s)
            continue;
        l->Automatik = s->Automatik;
        l->Ausreisser_Auto = s->Auto;
        l->Ausreisser_Manuell = s->Manuell;
    }
    matrix.Ausreisser_Geaendert = false;
}

bool Ausreisser_Speichern(TStatistikmodulBerechnungspalten &matrix, std::vector<Ausreisser_Satz> &saetze)
{
    if (!matrix.Ausreisser_Geaendert)
        return false;
    // Holds positions instead of pointers, because appending to saetze may move its elements.
    QHash<int, size_t> nachVertrag;
    for (size_t k = 0; k < saetze.size(); ++k)
        nachVertrag.insert(saetze[k].Vertrag, k);
    for (int i = 0; i < matrix.Anzahl_Gridzeilen(); ++i) {
        const TGridLine *l = matrix.Get_Zeile(i);
        auto it = nachVertrag.find(l->VertragsID);
        if (it == nachVertrag.end()) {
            // The size before the append is the position the new record will get.
            it = nachVertrag.insert(l->VertragsID, saetze.size());
            saetze.push_back({l->VertragsID});
        }
        // Rows of one contract share this record, so the last of them decides; records of
        // contracts outside the matrix stay untouched.
        Ausreisser_Satz &s = saetze[*it];
        s.Automatik = l->Automatik;
        s.Auto = l->Ausreisser_Auto;
        s.Manuell = l->Ausreisser_Manuell;
    }
    matrix.Ausreisser_Geaendert = false;
    return true;
}

} // namespace qz::statistics

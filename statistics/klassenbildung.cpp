/*
 * Edits a list of adjoining value classes by splitting them, removing them and moving their
 * bounds, and sorts the grid rows into the result. Bound changes go through setze, which fits a
 * number to the value type of the class, and grenze reads the stored bound back, so that
 * neighbours can share one edge. Grenze_Setzen does not test its value, so Grenze_Pruefen has to
 * come before it. None of the edits touches the rows: Klassen_Zuordnen has to run again before
 * their class numbers match a changed list.
 */
#include "statistics/klassenbildung.h"

#include "core/teingabefeld.h"
#include "statistics/tstatistikmodulberechnungspalten.h"
#include "statistics/tstatistikmodulklassedatum.h"
#include "statistics/tstatistikmodulklassefloat.h"
#include "statistics/tstatistikmodulklasseint.h"
#include "statistics/tstatistikmodulklassenliste.h"

#include <cmath>

namespace qz::statistics {

namespace {

using Basis = TStatistikmodulKlasseBasis;

double grenze(const Basis &k, bool unten)
{
    return unten ? k.Untergrenze_Wert() : k.Obergrenze_Wert();
}

// The cast to the concrete type is needed because the bound is passed as qint32 for whole numbers
// and as double otherwise. In the default rounding mode halves go to the even neighbour, so 2.5 is
// stored as 2. A class of none of the three types makes the reference cast throw std::bad_cast.
void setze(Basis &k, bool unten, double v)
{
    auto mit = [&](auto &c, auto wert) { unten ? c.Setze_Untergrenze(wert) : c.Setze_Obergrenze(wert); };
    if (auto *i = dynamic_cast<TStatistikmodulKlasseInt *>(&k))
        mit(*i, qint32(std::nearbyint(v)));
    else if (auto *f = dynamic_cast<TStatistikmodulKlasseFloat *>(&k))
        mit(*f, v);
    else
        mit(dynamic_cast<TStatistikmodulKlasseDatum &>(k), v);
}

// The middle of a class as its type splits it: whole numbers rounded,
// dates cut to their day.
double mitte(const Basis &k)
{
    const double m = k.Klassenmitte();
    return k.Werttyp() == 0 ? std::nearbyint(m) : k.Werttyp() == 2 ? std::trunc(m) : m;
}

} // namespace

// A calculated column is judged by its decimals: 2 give the pattern 0.00 and type 1, none give the
// pattern 0 and type 0. Any other column passes on the Art of its input field if that is 0 to 2;
// otherwise the result is -1 and maske keeps what it held.
int Klassentyp(const TStatistikmodulBerechnungspalte &s, QString &maske)
{
    if (s.Berechnet()) {
        const int d = s.Nachkommastellen();
        maske = d > 0 ? QStringLiteral("0.") + QString(d, QLatin1Char('0')) : QStringLiteral("0");
        return d > 0 ? 1 : 0;
    }
    const int art = s.Eingabefeld() ? s.Eingabefeld()->Art() : -1;
    if (art < 0 || art > 2)
        return -1;
    maske = s.Eingabefeld()->Maske();
    return art;
}

// Every typ other than 0 and 1 ends as a date class, so a caller has to sort out the -1 of
// Klassentyp first.
std::unique_ptr<TStatistikmodulKlasseBasis> Neue_Klasse(int typ, quint8 art, double lo, double hi, const QString &maske)
{
    auto mit = [&](auto k) -> std::unique_ptr<TStatistikmodulKlasseBasis> {
        k->Setze_Maske(maske);
        return k;
    };
    if (typ == 0)
        return mit(
            std::make_unique<TStatistikmodulKlasseInt>(art, qint32(std::nearbyint(lo)), qint32(std::nearbyint(hi))));
    if (typ == 1)
        return mit(std::make_unique<TStatistikmodulKlasseFloat>(art, lo, hi));
    return mit(std::make_unique<TStatistikmodulKlasseDatum>(art, lo, hi));
}

void Klasse_Hinzufuegen(TStatistikmodulKlassenliste &liste, const TStatistikmodulBerechnungspalten &matrix, int index)
{
    if (liste.Anzahl() == 0) {
        TStatistikmodulBerechnungspalte *s = liste.Spalte();
        const int spalte = matrix.Spaltenindex(s);
        if (spalte < 0)
            return;
        QString maske;
        const int typ = Klassentyp(*s, maske);
        if (typ < 0)
            return;
        // dates split at whole days
        auto tag = [typ](double x) { return typ == 2 ? std::nearbyint(x) : x; };
        // A missing maximum or minimum counts as 0. Both new classes get the same m, rounded
        // alike, so they meet exactly: whole numbers from 1 to 4 give m = 2.5 and the classes 1 to
        // 2 and 2 to 4.
        const double max = double(matrix.Maximum(spalte).value_or(0));
        const double min = double(matrix.Minimum(spalte).value_or(0));
        const double m = (max + min) / 2;
        liste.Hinzufuegen(Neue_Klasse(typ, Basis::Erste, tag(min), tag(m), maske));
        liste.Hinzufuegen(Neue_Klasse(typ, Basis::Letzte, tag(m), tag(max), maske));
        return;
    }
    if (index < 0 || index >= liste.Anzahl())
        index = liste.Anzahl() - 1;
    Basis &r = *liste.Get_Klasse(index);
    // The copy must be taken before r shrinks, as it carries the old upper bound. Its lower bound
    // is then read back from r and so equals what r stored: 10 to 20 with the middle 15 becomes 10
    // to 15 and 15 to 20.
    std::unique_ptr<Basis> c = r.Kopie();
    setze(r, false, mitte(r));
    setze(*c, true, grenze(r, false));
    if (index == liste.Anzahl() - 1) {
        c->Art = Basis::Letzte;
        if (index > 0)
            r.Art = Basis::Innere;
        else
            r.Art = Basis::Erste;
        liste.Hinzufuegen(std::move(c));
    } else {
        // r keeps its Art here: a split first class stays the first, and only the new part is an
        // inner one.
        c->Art = Basis::Innere;
        liste.Einfuegen(index + 1, std::move(c));
    }
}

bool Klasse_Entfernbar(const TStatistikmodulKlassenliste &liste, int index)
{
    return index >= 0 && index < liste.Anzahl() && liste.Anzahl() != 2;
}

void Klasse_Entfernen(TStatistikmodulKlassenliste &liste, int index)
{
    if (!Klasse_Entfernbar(liste, index))
        return;
    // k refers into the list, so the class is deleted last, after its bounds and Art have been
    // read. Removing a first class 0 to 10 in front of 10 to 20 leaves a first class 0 to 20.
    const Basis &k = *liste.Get_Klasse(index);
    Basis *vorher = index > 0 ? liste.Get_Klasse(index - 1) : nullptr;
    Basis *nachher = index + 1 < liste.Anzahl() ? liste.Get_Klasse(index + 1) : nullptr;
    if (k.Art == Basis::Erste) {
        if (nachher) {
            setze(*nachher, true, grenze(k, true));
            nachher->Art = Basis::Erste;
        }
    } else if (k.Art == Basis::Letzte) {
        if (vorher) {
            setze(*vorher, false, grenze(k, false));
            vorher->Art = Basis::Letzte;
        }
    } else {
        const double m = k.Werttyp() == 0 ? std::nearbyint(k.Klassenmitte()) : k.Klassenmitte();
        if (nachher)
            setze(*nachher, true, k.Werttyp() == 2 ? std::trunc(m) : m);
        if (vorher)
            setze(*vorher, false, m);
    }
    liste.Loeschen(index);
}

bool Grenze_Bearbeitbar(const TStatistikmodulKlassenliste &liste, int index, bool untergrenze)
{
    if (index < 0 || index >= liste.Anzahl())
        return false;
    const quint8 art = liste.Get_Klasse(index)->Art;
    return untergrenze ? art != Basis::Erste : art != Basis::Letzte;
}

double Grenze(const TStatistikmodulKlassenliste &liste, int index, bool untergrenze)
{
    return grenze(*liste.Get_Klasse(index), untergrenze);
}

QString Grenze_Pruefen(const TStatistikmodulKlassenliste &liste, int index, bool untergrenze, double wert)
{
    const Basis &k = *liste.Get_Klasse(index);
    // Rounding comes first so that the value is compared as it would be stored: 20.4 passes as 20
    // against an upper bound of 20.
    if (k.Werttyp() == 0)
        wert = std::nearbyint(wert);
    if (k.Werttyp() == 2 && wert < 1)
        return QStringLiteral(" ");
    // The comparisons are strict, so a bound may coincide with its limit and leave a class without
    // width. For an inner class 10 to 20 behind one of 0 to 10, the lower bound may move from 0 to
    // 20.
    QString regel;
    if (untergrenze) {
        if (k.Art == Basis::Innere && wert > grenze(k, false))
            regel = QStringLiteral("Der neue Anfangswert darf nicht grösser als der Endwert der Klasse sein. ");
        else if (index > 0 && wert < Grenze(liste, index - 1, true))
            regel = QStringLiteral(
                "Der neue Anfangswert darf nicht kleiner als der Startwert der vorherigen Klasse sein. ");
    } else {
        if (k.Art == Basis::Innere && wert < grenze(k, true))
            regel = QStringLiteral("Der neue Endwert darf nicht kleiner als der Startwert der Klasse sein. ");
        else if (index + 1 < liste.Anzahl() && wert > Grenze(liste, index + 1, false))
            regel =
                QStringLiteral("Der neue Anfangswert darf nicht grösser als der Endwert der nächsten Klasse sein. ");
    }
    return regel.isEmpty() ? regel : QStringLiteral("Ungültige Eingabe:\r\n") + regel;
}

void Grenze_Setzen(TStatistikmodulKlassenliste &liste, int index, bool untergrenze, double wert)
{
    // The neighbour gets the bound as stored, not wert itself: 7.6 in a whole-number class becomes
    // 8 on both sides of the edge.
    setze(*liste.Get_Klasse(index), untergrenze, wert);
    const int nachbar = untergrenze ? index - 1 : index + 1;
    if (nachbar >= 0 && nachbar < liste.Anzahl())
        setze(*liste.Get_Klasse(nachbar), !untergrenze, Grenze(liste, index, untergrenze));
}

int Klassen_Zuordnen(TStatistikmodulBerechnungspalten &matrix)
{
    const TStatistikmodulKlassenliste &liste = matrix.Klassenliste();
    const int spalte = matrix.Spaltenindex(liste.Spalte());
    if (spalte < 0)
        return 0;
    int ohneWert = 0;
    for (int i = 0; i < matrix.Anzahl_Gridzeilen(); ++i) {
        TGridLine *l = matrix.Get_Zeile(i);
        const TStatistikmodulBerechnungsWert *w = l->Get_Zelle(spalte);
        quint16 k = TStatistikmodulKlassenliste::kKeineKlasse;
        // Only an empty cell is counted. A value that yields no number, or lies in no class, gives
        // the row -1 without raising the count.
        if (!w)
            ++ohneWert;
        if (w && w->Werttyp() == TStatistikmodulBerechnungsWert::Ganzzahl)
            k = liste.Klasse_von_Ganzzahl(static_cast<const TStatistikmodulBerechnungsWertInt *>(w)->GetWert());
        else if (long double x; w && w->Werttyp() <= TStatistikmodulBerechnungsWert::Datum
                                && TStatistikmodulBerechnungsWert::Zahlenwert(w, x))
            k = liste.Klasse_von_Wert(double(x));
        l->Setze_Klasse(k == TStatistikmodulKlassenliste::kKeineKlasse ? qint16(-1) : qint16(k));
    }
    return ohneWert;
}

} // namespace qz::statistics

#include "landvalues/ableitung/brwschritt3rechnung.h"

#include "core/calcrout.h"

#include <algorithm>

namespace qz::brw {

namespace {

double R2(long double x)
{
    return static_cast<double>(Runden(2, x));
}

} // namespace

std::optional<double> Faktorprodukt(const TFaktorspalten &Faktoren)
{
    std::optional<double> p;
    for (const double f : Faktoren) {
        const double r = R2(f);
        if (!Ist_Null(r))
            p = p.value_or(1.0) * r;
    }
    return p ? std::optional<double>(R2(*p)) : std::nullopt;
}

std::optional<double> Neuer_Kaufpreis(const TVertragswert &v)
{
    if (v.Kaufpreise_bereinigt) {
        const long double basis = static_cast<long double>(v.Kaufpreis_bereinigt_qm) + v.Beitrag;
        return R2(v.Faktor ? *v.Faktor * basis : basis);
    }
    if (v.Faktor_Wertverhaeltnisse && v.Kaufpreis_angepasst)
        return R2(static_cast<long double>(*v.Faktor_Wertverhaeltnisse) * *v.Kaufpreis_angepasst);
    return v.Kaufpreis_angepasst;
}

double Neuer_BRW(double Wert, std::optional<double> Faktor, double Beitrag)
{
    const long double basis = static_cast<long double>(Wert) + Beitrag;
    return R2(Faktor ? *Faktor * basis : basis);
}

TZeitraum Rueckschau_Zeitraum(const QDate &Stichtag, quint16 Jahre)
{
    const int jahr = Stichtag.year() - Jahre;
    const int tag = std::min(Stichtag.day(), QDate(jahr, Stichtag.month(), 1).daysInMonth());
    return {QDate(jahr, Stichtag.month(), tag), Stichtag};
}

} // namespace qz::brw

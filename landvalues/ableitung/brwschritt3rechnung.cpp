/*
 * Turns one row of a sale or of a previous standard land value into its adjusted row.
 * Passe_Vertrag_an and Passe_BRW_an follow the same path: they write a protocol line, have the
 * factors computed from the row's columns, condense them with Faktorprodukt and pass the product,
 * the old value and any chosen contribution to Neuer_Kaufpreis or Neuer_BRW. No state is kept
 * between calls; only the protocol passed in grows. Absent numbers travel as empty optionals, so a
 * missing factor or price stays distinct from a zero.
 */
#include "landvalues/ableitung/brwschritt3rechnung.h"

#include "core/calcrout.h"

#include <algorithm>

namespace qz::brw {

namespace {

double R2(long double x)
{
    return static_cast<double>(Runden(2, x));
}

// A column missing from the map and a NULL both give none, so callers decide themselves whether
// that counts as 0.
std::optional<double> Zahl(const QVariantMap &Spalten, const QString &Name)
{
    const QVariant v = Spalten.value(Name);
    return v.isNull() || !v.isValid() ? std::nullopt : std::optional<double>(v.toDouble());
}

} // namespace

std::optional<double> Faktorprodukt(const TFaktorspalten &Faktoren)
{
    std::optional<double> p;
    for (const double f : Faktoren) {
        // Rounding comes before the zero test, so a factor of 0.004 is left out like a 0 instead
        // of wiping out the product. Factors 1.1, 0 and 1.2 give 1.32.
        const double r = R2(f);
        if (!Ist_Null(r))
            p = p.value_or(1.0) * r;
    }
    return p ? std::optional<double>(R2(*p)) : std::nullopt;
}

std::optional<double> Neuer_Kaufpreis(const TVertragswert &v)
{
    if (v.Kaufpreise_bereinigt) {
        // The contribution is added before the factor applies: 100 plus 20 with a factor of 1.1
        // gives 132.00, not 130.00.
        const long double basis = static_cast<long double>(v.Kaufpreis_bereinigt_qm) + v.Beitrag;
        return R2(v.Faktor ? *v.Faktor * basis : basis);
    }
    if (v.Faktor_Wertverhaeltnisse && v.Kaufpreis_angepasst)
        return R2(static_cast<long double>(*v.Faktor_Wertverhaeltnisse) * *v.Kaufpreis_angepasst);
    // Without a date factor the converted price passes through as it is, and stays none when the
    // column was empty.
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
    // The month's length is taken from its first day, because that date exists in each year: 29
    // February 2024 less one year is capped to 28 February 2023.
    const int tag = std::min(Stichtag.day(), QDate(jahr, Stichtag.month(), 1).daysInMonth());
    return {QDate(jahr, Stichtag.month(), tag), Stichtag};
}

TAnpassungszeile Passe_Vertrag_an(const QList<TAnpassungseinstellung> &Einstellungen, const TBRWDefinition &Definition,
                                  const QDate &Stichtag, const TAnpassungsobjekt &Vertrag,
                                  const TAnpassungsnachschlag &Nachschlag, bool Kaufpreise_bereinigt,
                                  QStringList &Protokoll)
{
    const QVariantMap &s = Vertrag.Spalten;
    Protokoll << QStringLiteral("Vertrag: %1/%2 wird angepasst.")
                     .arg(s.value(QStringLiteral("REG_NR_STR")).toString())
                     .arg(s.value(QStringLiteral("REG_JAHR")).toInt());
    TAnpassungszeile z;
    z.ID_Vertragsdaten = s.value(QStringLiteral("ID")).toInt();
    z.Faktoren = Berechne_Anpassungsfaktoren(Einstellungen, Definition, Stichtag, Vertrag, Nachschlag, Protokoll);
    z.Faktor = Faktorprodukt(z.Faktoren);
    const std::optional<double> alt = Zahl(s, QStringLiteral("KAUFPREIS_BEREINIGT_QM"));
    z.Wert_Alt = alt;
    TVertragswert w;
    w.Kaufpreise_bereinigt = Kaufpreise_bereinigt;
    // A missing price is calculated as 0 here, while Wert_Alt keeps the none.
    w.Kaufpreis_bereinigt_qm = alt.value_or(0.0);
    w.Kaufpreis_angepasst = Zahl(s, QStringLiteral("KAUFPREIS_ANGEPASST"));
    w.Faktor = z.Faktor;
    const auto zeit = z.Faktoren.constFind(QStringLiteral("FAKTOR_WERTVERHAELTNISSE"));
    if (zeit != z.Faktoren.constEnd())
        w.Faktor_Wertverhaeltnisse = *zeit;
    const std::optional<double> beitrag = Zahl(s, QStringLiteral("ANP_ZUSCHLAEGE"));
    // The contribution enters only with cleaned prices; otherwise the row's contribution stays
    // empty and w.Beitrag keeps its 0.
    if (Kaufpreise_bereinigt && beitrag && Ist_Beitrag_Kaufpreis_gewaehlt(Einstellungen)) {
        z.Erschliessung_Beitrag = beitrag;
        w.Beitrag = *beitrag;
    }
    z.Wert_Neu = Neuer_Kaufpreis(w);
    return z;
}

TAnpassungszeile Passe_BRW_an(const QList<TAnpassungseinstellung> &Einstellungen, const TBRWDefinition &Definition,
                              const QDate &Stichtag, const TAnpassungsobjekt &Bodenrichtwert,
                              const TAnpassungsnachschlag &Nachschlag, QStringList &Protokoll)
{
    const QVariantMap &s = Bodenrichtwert.Spalten;
    TAnpassungszeile z;
    // This is the row's own date; the parameter Stichtag is the one handed on for the factors.
    z.Stichtag = Datum_der_Spalte(s.value(QStringLiteral("STICHTAG")));
    Protokoll << QStringLiteral("Bodenrichtwert zum Stichtag: %1 wird angepasst.")
                     .arg(z.Stichtag.toString(QStringLiteral("dd.MM.yyyy")));
    z.Faktoren =
        Berechne_Anpassungsfaktoren(Einstellungen, Definition, Stichtag, Bodenrichtwert, Nachschlag, Protokoll);
    z.Faktor = Faktorprodukt(z.Faktoren);
    z.Wert_Alt = Zahl(s, QStringLiteral("WERT"));
    const std::optional<double> beitrag = Zahl(s, QStringLiteral("BEITRAEGE"));
    double b = 0;
    if (beitrag && Ist_Beitrag_BRW_gewaehlt(Einstellungen)) {
        z.Erschliessung_Beitrag = beitrag;
        b = *beitrag;
    }
    z.Wert_Neu = Neuer_BRW(z.Wert_Alt.value_or(0.0), z.Faktor, b);
    return z;
}

} // namespace qz::brw

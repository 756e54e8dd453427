/*
 * Computes conversion factors between a property and its standard land value, reading both
 * characteristics from one data row and writing coefficients and factors back into it. For
 * floor-space index, site coverage and area, the method code stored in the row selects the
 * computation, so that code has to be set before Anwenden runs. Each path obtains two coefficients
 * or raw values, stores the coefficients where it has them, and lets Faktor_aus divide them in the
 * direction of the mode. Kind of use, construction method and date adjustment are free functions
 * on the same kind of row. The row is put into edit state before it is written, and posting is
 * left to the caller.
 */
#include "landindex/umrechnungsfaktoren.h"

#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/feldlogikhilfen.h"
#include "landindex/tdm_bodenpreisindex.h"
#include "lookup/nachschlagetabellen.h"
#include "platform/data/dataset.h"
#include "platform/text/numberformat.h"

#include <algorithm>
#include <cmath>

using qz::data::DataSet;
using qz::data::Field;

namespace qz::landindex {

namespace {

// A column that the row lacks counts as empty too, so callers can pass the result of findField
// unchecked.
bool ufLeer(const Field *f)
{
    return !f || f->isNull();
}

double ufZahl(const Field &f)
{
    return f.isNull() ? 0.0 : f.asFloat();
}

// The kind is parsed from the column's text. Missing, empty or non-numeric content gives 0, which
// ufPasst accepts for no characteristic.
int ufCode(const Field *f)
{
    if (ufLeer(f))
        return 0;
    bool ok = false;
    const int c = f->asString().trimmed().toInt(&ok);
    return ok ? c : 0;
}

// Keeps two cases apart that the methods treat differently: no column at all leaves Gebunden
// false, while an existing but empty column gives Gebunden true without a Wert.
Merkmalswert ufAus(const Field *wert)
{
    Merkmalswert m;
    m.Gebunden = wert != nullptr;
    if (wert && !wert->isNull())
        m.Wert = wert->asFloat();
    return m;
}

// Anything but GFZ is tested against kind 2, so callers must deal with the area before they ask.
bool ufPasst(Umrechnungsmerkmal m, int code)
{
    return m == Umrechnungsmerkmal::GFZ ? (code == 1 || code == 4) : code == 2;
}

double ufRunden2(long double x)
{
    return static_cast<double>(Runden(2, x));
}

QString ufZahlText(double x, int stellen)
{
    return qz::text::formatFixed(x, stellen);
}

// Text that does not parse as a number counts as 0.
double ufTextZahl(const QString &t)
{
    double w = 0;
    return qz::text::strToFloatGrouped(t, w) ? w : 0.0;
}

} // namespace

QString Praefix(int Modus)
{
    return Modus == 0 ? QStringLiteral("BW_") : Modus == 1 ? QStringLiteral("BP_") : QString();
}

QString Tabelle(Umrechnungsmerkmal m)
{
    switch (m) {
    case Umrechnungsmerkmal::GFZ: return QStringLiteral("GFZ-Umrechnungskoeffizienten");
    case Umrechnungsmerkmal::GRZ: return QStringLiteral("GRZ-Umrechnungskoeffizienten");
    case Umrechnungsmerkmal::Flaeche: break;
    }
    return QStringLiteral("Grundstücksflächen-Umrechnung");
}

Merkmalswert Merkmal_Objekt(const DataSet &Land, Umrechnungsmerkmal m)
{
    if (m == Umrechnungsmerkmal::Flaeche)
        return ufAus(Land.findField(QStringLiteral("GRUNDSTUECKSFLAECHE_BEREINIGT")));
    Merkmalswert w;
    // Counting down without a break lets the lowest-numbered match overwrite the others. With
    // kinds 2, 4 and 1 in MASS_1 to MASS_3, the GFZ comes from MASS_TATS_2. A match with an empty
    // value still wins, giving a bound result without a number.
    for (int i = 3; i >= 1; --i)
        if (ufPasst(m, ufCode(Land.findField(QStringLiteral("MASS_%1").arg(i)))))
            w = ufAus(Land.findField(QStringLiteral("MASS_TATS_%1").arg(i)));
    return w;
}

Merkmalswert Merkmal_BRW(const DataSet &Land, Umrechnungsmerkmal m, int Modus)
{
    const Field *basis = Land.findField(QStringLiteral("BP_ANP_BASIS_BRW_FLAG"));
    // The base value's columns replace the normal ones only in mode 1 and only with a non-zero
    // flag; a missing or null flag means BRW_.
    const bool mitBasis = Modus == 1 && !ufLeer(basis) && basis->asInteger() != 0;
    const QString p = mitBasis ? QStringLiteral("BP_ANP_BASIS_BRW_") : QStringLiteral("BRW_");
    if (m == Umrechnungsmerkmal::Flaeche)
        return ufAus(Land.findField(p + QStringLiteral("FLAECHE")));
    // The second measure is tried first and the first match returns, even if its MASS_FAKT is
    // empty; there is no fallback to the other measure then.
    for (const char *s : {"_2", ""}) {
        const QString suffix = QString::fromLatin1(s);
        // the standard land value states only the (W)GFZ as kind 1
        const int code = ufCode(Land.findField(p + QStringLiteral("MASS_TEXT") + suffix));
        if (ufPasst(m, code))
            return ufAus(Land.findField(p + QStringLiteral("MASS_FAKT") + suffix));
    }
    return {};
}

// With BWO 1.10 and VGO 0.95, mode 0 gives 1.1579, rounded to 1.16, and mode 1 gives 0.8636,
// rounded to 0.86. The zero test covers both values because either one can be the divisor,
// depending on the mode.
std::optional<double> Faktor_aus(double BWO, double VGO, int Modus)
{
    if (Ist_Null(BWO) || Ist_Null(VGO))
        return std::nullopt;
    if (Modus == 0)
        return ufRunden2(static_cast<long double>(BWO) / VGO);
    if (Modus == 1)
        return ufRunden2(static_cast<long double>(VGO) / BWO);
    return std::nullopt;
}

bool GFZ_Anpassung_Vorhanden(const Field *GFZ_Faktor)
{
    return !ufLeer(GFZ_Faktor) && std::fabs(GFZ_Faktor->asFloat() - 1.0) > 0.001;
}

QString GFZ_Anpassung_Hinweis()
{
    return QStringLiteral("Es wurde bereits eine GFZ-Anpassung durchgeführt!");
}

// --- one characteristic ---------------------------------------------------------------

Umrechnung::Umrechnung(DataSet &Land, Umrechnungsmerkmal Merkmal, int Modus, QString Pfad)
    : m_land(Land)
    , m_merkmal(Merkmal)
    , m_modus(Modus)
    , m_pfad(std::move(Pfad))
{ }

// For GRZ, mode 1 and "FAKT" the result is BP_ANP_GRZ_FAKT.
QString Umrechnungsspalte(Umrechnungsmerkmal m, int Modus, const char *Suffix)
{
    const char *name = m == Umrechnungsmerkmal::GFZ ? "GFZ" : m == Umrechnungsmerkmal::GRZ ? "GRZ" : "FLAECHE";
    return Praefix(Modus) + QStringLiteral("ANP_%1_%2").arg(QString::fromLatin1(name), QString::fromLatin1(Suffix));
}

QString Umrechnung::Feld(const char *Suffix) const
{
    return Umrechnungsspalte(m_merkmal, m_modus, Suffix);
}

// Returns the row's own field, so setting or clearing it changes the row at once; the row must be
// in edit state by then.
Field &Umrechnung::F(const char *Suffix) const
{
    return m_land.fieldByName(Feld(Suffix));
}

int Umrechnung::Methode() const
{
    const Field &f = F("ART2");
    return f.isNull() ? 0 : f.asInteger();
}

void Umrechnung::Setze_Methode(int Code)
{
    Edit_DataSet(m_land);
    F("ART2").setAsInteger(Code);
}

// A factor of 1.16 gives "16", and one below 1 gives a negative surcharge: 0.86 becomes "-14".
QString Umrechnung::Zuschlag(const Field &Faktor, int Stellen)
{
    if (Faktor.isNull())
        return {};
    return ufZahlText(Faktor.asFloat() * 100.0 - 100.0, Stellen);
}

// Clears the target when no factor can be formed, so a factor from earlier inputs does not
// survive. Callers that want to keep the old one must check for zero first.
void Umrechnung::Faktor_Setzen(const char *Suffix, double BWO, double VGO) const
{
    Field &f = F(Suffix);
    if (const std::optional<double> x = Faktor_aus(BWO, VGO, m_modus))
        f.setAsFloat(*x);
    else
        f.clear();
}

// The coefficient is rounded to 2 places before it enters a division, so the factor can be
// recomputed from the stored coefficients. Source and group are read from the row on each call.
double Umrechnung::Koeffizient(double x) const
{
    TLookupParm p;
    Setze_LookupParm(TLookupType::ltWert, p, x);
    return ufRunden2(Ermittle_Umrechnungskoeffizient(m_pfad, Tabelle(m_merkmal), F("QUELLE").asString(),
                                                     F("GRUPPE").asString(), p, 0, 1));
}

// A method that does not belong to the characteristic, like an unknown or empty code, leaves the
// row as it is.
void Umrechnung::Anwenden()
{
    Hinweis_GFZ = false;
    const int code = Methode();
    switch (code) {
    case Methode::Bundesdurchschnitt:
    case Methode::WertR:
        if (m_merkmal == Umrechnungsmerkmal::GFZ)
            Kurve_GFZ();
        break;
    case Methode::Oertlich: Oertlich(); break;
    case Methode::Individuell: Individuell_Verlassen(); break;
    case Methode::Linear:
        if (m_merkmal != Umrechnungsmerkmal::Flaeche)
            Linear();
        break;
    case Methode::GFZ_Bereinigt:
    case Methode::Nicht_GFZ_Bereinigt:
        if (m_merkmal == Umrechnungsmerkmal::Flaeche) {
            // The notice only informs the caller; the area curve is computed either way.
            if (code == Methode::Nicht_GFZ_Bereinigt)
                Hinweis_GFZ =
                    GFZ_Anpassung_Vorhanden(m_land.findField(Praefix(m_modus) + QStringLiteral("ANP_GFZ_FAKT")));
            Kurve_Flaeche();
        }
        break;
    case Methode::Grundstuecksgroessen:
        if (m_merkmal == Umrechnungsmerkmal::Flaeche && Regelgroessen_Faktor)
            Regelgroessen_Faktor(m_land, Feld("FAKT"));
        break;
    default: break;
    }
}

void Umrechnung::Kurve_GFZ()
{
    Edit_DataSet(m_land);
    // Both factors are emptied before the characteristics are checked, so the early return below
    // leaves none behind. The coefficients are not touched there.
    F("FAKT").clear();
    Field &fakt10 = m_land.fieldByName(Praefix(m_modus) + QStringLiteral("ANP_GFZ10_FAKT"));
    Field &norm = m_land.fieldByName(Praefix(m_modus) + QStringLiteral("ANP_GFZ10_NORM"));
    fakt10.clear();
    const Merkmalswert o = Merkmal_Objekt(m_land, m_merkmal);
    const Merkmalswert b = Merkmal_BRW(m_land, m_merkmal, m_modus);
    if (!o.Gebunden || !b.Gebunden)
        return;
    const int art = Methode();
    if (o.Wert && b.Wert) {
        F("BWO").setAsFloat(TDM_Bodenpreisindex::GFZ_Kurve(art, *o.Wert));
        F("VGO").setAsFloat(TDM_Bodenpreisindex::GFZ_Kurve(art, *b.Wert));
        norm.setAsFloat(TDM_Bodenpreisindex::GFZ_Kurve_Norm(art));
    }
    // The coefficients are read back from the row instead of being taken from the curve, so those
    // already stored still yield a factor when a characteristic is empty.
    const double bwo = ufZahl(F("BWO")), vgo = ufZahl(F("VGO")), n = ufZahl(norm);
    if (!Ist_Null(bwo) && !Ist_Null(vgo))
        Faktor_Setzen("FAKT", bwo, vgo);
    if (!Ist_Null(n) && !Ist_Null(bwo)) {
        // the sale normed to (W)GFZ 1.0: its coefficient against the norm
        if (const std::optional<double> x = Faktor_aus(bwo, n, m_modus))
            fakt10.setAsFloat(*x);
    }
}

void Umrechnung::Kurve_Flaeche()
{
    Edit_DataSet(m_land);
    try {
        const int art = Methode();
        const Merkmalswert o = Merkmal_Objekt(m_land, m_merkmal);
        const Merkmalswert b = Merkmal_BRW(m_land, m_merkmal, m_modus);
        // Object first, then standard land value. An error in the second curve therefore leaves
        // the new BWO beside the earlier VGO and FAKT.
        for (auto [wert, suffix] : {std::pair {o.Wert.value_or(0.0), "BWO"}, std::pair {b.Wert.value_or(0.0), "VGO"}}) {
            // An absent, empty, zero or negative area has no point on the curve. Its cleared
            // coefficient reads as 0 below, which clears the factor as well.
            if (Ist_Null(wert) || wert < 0)
                F(suffix).clear();
            else
                F(suffix).setAsFloat(TDM_Bodenpreisindex::Flaeche_Kurve(art, wert));
        }
        Faktor_Setzen("FAKT", ufZahl(F("BWO")), ufZahl(F("VGO")));
    } catch (const std::exception &) {
        // the area curves keep what they wrote before the error
    }
}

void Umrechnung::Oertlich()
{
    Edit_DataSet(m_land);
    const bool gfz = m_merkmal == Umrechnungsmerkmal::GFZ;
    Field *norm = gfz ? &m_land.fieldByName(Praefix(m_modus) + QStringLiteral("ANP_GFZ10_NORM")) : nullptr;
    Field *fakt10 = gfz ? &m_land.fieldByName(Praefix(m_modus) + QStringLiteral("ANP_GFZ10_FAKT")) : nullptr;
    // Without a source and a group there is no table to look in, so all results are emptied,
    // including the normalised pair of the GFZ.
    if (F("QUELLE").asString().isEmpty() || F("GRUPPE").asString().isEmpty()) {
        for (const char *s : {"BWO", "VGO", "FAKT"})
            F(s).clear();
        if (gfz) {
            norm->clear();
            fakt10->clear();
        }
        return;
    }
    const Merkmalswert o = Merkmal_Objekt(m_land, m_merkmal);
    const Merkmalswert b = Merkmal_BRW(m_land, m_merkmal, m_modus);
    // For the GRZ a missing characteristic ends the method with the stored values unchanged,
    // unlike the GFZ case below, which clears.
    if (m_merkmal == Umrechnungsmerkmal::GRZ && (!o.Gebunden || !b.Gebunden))
        return;
    const bool objektDa = o.Gebunden && o.Wert.has_value();
    // Without an object value neither GFZ factor can be formed. VGO and the norm do not depend on
    // the object and keep their values.
    if (gfz && !objektDa) {
        F("BWO").clear();
        F("FAKT").clear();
        fakt10->clear();
        return;
    }
    if (m_merkmal == Umrechnungsmerkmal::Flaeche) {
        const double flBRW = b.Wert.value_or(0.0);
        F("BWO").setAsFloat(Koeffizient(o.Wert.value_or(0.0)));
        // Only a positive standard area is looked up. Otherwise VGO becomes 0, not empty, and the
        // factor is cleared.
        F("VGO").setAsFloat(flBRW > 0 ? Koeffizient(flBRW) : 0.0);
        if (flBRW > 0)
            Faktor_Setzen("FAKT", ufZahl(F("BWO")), ufZahl(F("VGO")));
        else
            F("FAKT").clear();
        return;
    }
    // Only GFZ and GRZ get here. A bound but empty value is looked up as 0; an unbound standard
    // value clears VGO, and through it the factor.
    F("BWO").setAsFloat(Koeffizient(o.Wert.value_or(0.0)));
    if (b.Gebunden)
        F("VGO").setAsFloat(Koeffizient(b.Wert.value_or(0.0)));
    else
        F("VGO").clear();
    Faktor_Setzen("FAKT", ufZahl(F("BWO")), ufZahl(F("VGO")));
    if (gfz) {
        // The norm is the table's coefficient at a GFZ of 1.0. BWO 0.90 against a norm of 1.00
        // gives a normalised factor of 0.90 in mode 0 and 1.11 in mode 1.
        norm->setAsFloat(Koeffizient(1.0));
        F("BWO").setAsFloat(Koeffizient(*o.Wert));
        fakt10->clear();
        if (const std::optional<double> x = Faktor_aus(ufZahl(F("BWO")), ufZahl(*norm), m_modus))
            fakt10->setAsFloat(*x);
    }
}

void Umrechnung::Linear()
{
    Edit_DataSet(m_land);
    // The ratio uses the characteristics themselves, so coefficients left by another method are
    // removed.
    F("BWO").clear();
    F("VGO").clear();
    const bool gfz = m_merkmal == Umrechnungsmerkmal::GFZ;
    Field *fakt10 = gfz ? &m_land.fieldByName(Praefix(m_modus) + QStringLiteral("ANP_GFZ10_FAKT")) : nullptr;
    const Merkmalswert o = Merkmal_Objekt(m_land, m_merkmal);
    const Merkmalswert b = Merkmal_BRW(m_land, m_merkmal, m_modus);
    // a missing or zero characteristic leaves no factor (never a division by zero)
    const auto verhaeltnis = [this](const std::optional<double> &objekt, const std::optional<double> &brw,
                                    Field &ziel) {
        if (objekt && brw)
            if (const std::optional<double> x = Faktor_aus(*objekt, *brw, m_modus)) {
                ziel.setAsFloat(*x);
                return;
            }
        ziel.clear();
    };
    if (!o.Gebunden || !b.Gebunden) {
        F("FAKT").clear();
        if (fakt10)
            fakt10->clear();
        return;
    }
    // An object value of 0.8 against 1.2 gives 0.67 in mode 0 and 1.5 in mode 1.
    verhaeltnis(o.Wert, b.Wert, F("FAKT"));
    // The normalised factor replaces the standard value by 1.0: an object value of 0.8 gives 0.8
    // in mode 0 and 1.25 in mode 1.
    if (fakt10)
        verhaeltnis(o.Wert, 1.0, *fakt10);
}

void Umrechnung::Individuell_Verlassen()
{
    Edit_DataSet(m_land);
    const double bwo = ufZahl(F("BWO")), vgo = ufZahl(F("VGO"));
    // The check has to come first because Faktor_Setzen would clear the factor while one of the
    // two coefficients is still empty.
    if (!Ist_Null(bwo) && !Ist_Null(vgo))
        Faktor_Setzen("FAKT", bwo, vgo);
    if (m_merkmal == Umrechnungsmerkmal::GFZ) {
        const double n = ufZahl(m_land.fieldByName(Praefix(m_modus) + QStringLiteral("ANP_GFZ10_NORM")));
        if (const std::optional<double> x = Faktor_aus(bwo, n, m_modus))
            m_land.fieldByName(Praefix(m_modus) + QStringLiteral("ANP_GFZ10_FAKT")).setAsFloat(*x);
    }
}

// --- kind of use and construction method -----------------------------------------------------

QString Nutz_Spalte(int Art, int Modus, const char *Suffix)
{
    // Art 2 selects the construction method; any other value falls to the kind of use.
    return Praefix(Modus) + (Art == 2 ? QStringLiteral("ANP_BAUWEISE_") : QStringLiteral("ANP_BAULNUTZ_"))
           + QString::fromLatin1(Suffix);
}

bool Nutz_Faktor_Berechnen(DataSet &Land, int Art, int Modus, const QString &Pfad, const QString &Name_BRW,
                           const QString &Name_Objekt)
{
    const QString quelle = Land.fieldByName(Nutz_Spalte(Art, Modus, "QUELLE")).asString();
    const QString gruppe = Land.fieldByName(Nutz_Spalte(Art, Modus, "GRUPPE")).asString();
    if (quelle.isEmpty() || gruppe.isEmpty() || Name_BRW.isEmpty() || Name_Objekt.isEmpty())
        return false;
    double w = 0;
    try {
        // The standard land value's name comes before the object's; swapping them would read the
        // cell of the opposite conversion.
        w = Ermittle_Tabellenwert(Pfad, QString::fromLatin1(Art == 2 ? kTabelleBauweise : kTabelleBaulNutz), quelle,
                                  gruppe, 0, Name_BRW, 0, Name_Objekt, false);
    } catch (const ENachschlaglisteLeer &) {
        return false;
    }
    // Edit state begins only after the lookup succeeded, so a failed or empty lookup does not mark
    // the row as changed.
    Edit_DataSet(Land);
    Land.fieldByName(Nutz_Spalte(Art, Modus, "FAKT")).setAsFloat(ufRunden2(w));
    return true;
}

// --- date adjustment ----------------------------------------------------------------------------

std::optional<double> Bundesindex(QVector<Indexpunkt> Reihe, int Tag)
{
    // Sorts a private copy, since the series is passed by value. The sort is stable, so of several
    // rows on one day the first in the input supplies the index.
    std::stable_sort(Reihe.begin(), Reihe.end(),
                     [](const Indexpunkt &a, const Indexpunkt &b) { return a.Tag < b.Tag; });
    // This also protects the access to i - 1 below: a first row later than the day has already
    // been ruled out.
    if (Reihe.isEmpty() || Tag < Reihe.first().Tag)
        return std::nullopt;
    for (int i = 0; i < Reihe.size(); ++i) {
        const Indexpunkt &p = Reihe[i];
        if (p.Tag == Tag)
            return ufRunden2(p.Index);
        if (p.Tag > Tag) {
            const Indexpunkt &v = Reihe[i - 1];
            // Day 150 between index 200 on day 100 and 210 on day 200 gives 205. The divisor
            // cannot be zero, as the previous row lies before the day and this one after it.
            return ufRunden2(v.Index + static_cast<long double>(Tag - v.Tag) * (p.Index - v.Index) / (p.Tag - v.Tag));
        }
    }
    const Indexpunkt &n = Reihe.last();
    // Growth is linear, not compounded: from an index of 100 it reaches 106.62 after 365 days and
    // 113.24 after 730.
    return ufRunden2((6.62L / 100.0L / 365.0L * (Tag - n.Tag) + 1.0L) * n.Index);
}

Prozentanpassung Prozent_Anpassung(int Vertragstag, int Stichtag, double Dynamik)
{
    Prozentanpassung p;
    // Each step formats its result and parses it back, so the factor agrees with the texts shown.
    // 100 days at 5 percent give "0.28" years, then 1.40 percent and a factor of 1.014, where
    // unrounded years would give 1.01389. A contract before the key date gives negative years and,
    // with positive growth, a factor below 1.
    p.Jahre = ufZahlText((Vertragstag - Stichtag) / 360.0, 2);
    p.Prozent = ufZahlText(ufTextZahl(p.Jahre) * Dynamik, 2);
    p.Faktor = (ufTextZahl(p.Prozent) + 100.0) / 100.0;
    return p;
}

void Zeitfaktor_Berechnen(DataSet &Land)
{
    const Field &wert = Land.fieldByName(QStringLiteral("BW_ANP_ZEIT_WERT"));
    const Field &brw = Land.fieldByName(QStringLiteral("BW_ANP_ZEIT_BRW"));
    // With either index empty the method returns before edit state, and an existing factor stays.
    if (wert.isNull() || brw.isNull())
        return;
    Edit_DataSet(Land);
    Field &fakt = Land.fieldByName(QStringLiteral("BW_ANP_ZEIT_FAKT"));
    if (brw.asFloat() == 0.0)
        fakt.clear();
    else
        fakt.setAsFloat(ufRunden2(static_cast<long double>(wert.asFloat()) / brw.asFloat()));
}

void Zeit_Oertlich(DataSet &Land, const QString &Pfad, int Vertragstag, int Stichtag)
{
    Edit_DataSet(Land);
    const QString quelle = Land.fieldByName(QStringLiteral("BW_ANP_ZEIT_QUELLE")).asString();
    const QString gruppe = Land.fieldByName(QStringLiteral("BW_ANP_ZEIT_GRUPPE")).asString();
    if (quelle.isEmpty() || gruppe.isEmpty()) {
        for (const char *f : {"BW_ANP_ZEIT_WERT", "BW_ANP_ZEIT_BRW", "BW_ANP_ZEIT_FAKT"})
            Land.fieldByName(QString::fromLatin1(f)).clear();
        return;
    }
    // Looks up the index of a day, rounded to 2 places like the coefficients. Lookup errors are
    // not caught here and pass to the caller.
    const auto index = [&](int tag) {
        TLookupParm p;
        Setze_LookupParm(TLookupType::ltStichtag, p, tag);
        return ufRunden2(
            Ermittle_Index(Pfad, QString::fromLatin1(kTabelleBodenpreisIndizes), quelle, gruppe, p, 0, 1, 2, 0));
    };
    // Contract date first, then key date: if the second lookup fails, the new WERT stands beside
    // the old BRW and factor.
    Land.fieldByName(QStringLiteral("BW_ANP_ZEIT_WERT")).setAsFloat(index(Vertragstag));
    Land.fieldByName(QStringLiteral("BW_ANP_ZEIT_BRW")).setAsFloat(index(Stichtag));
    // Has to come last, because it reads both index values back from the row.
    Zeitfaktor_Berechnen(Land);
}

} // namespace qz::landindex

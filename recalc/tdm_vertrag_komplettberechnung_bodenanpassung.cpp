// The price per square metre of undeveloped building land converted to the
// characteristics of the standard land value it is compared with: up to
// seven factors (location, floor-space index, site coverage, plot area,
// kind of use, building style, plot shape) from the choices stored in the
// land row, their product, the adjusted price and its ratio to the standard
// land value. A coefficient factor is the reference's coefficient over the
// sale's.

#include "recalc/tdm_vertrag_komplettberechnung.h"

#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/ematherror.h"
#include "core/feldlogikhilfen.h"
#include "core/qzexception.h"
#include "core/tdbeinstellungen.h"
#include "core/tdm_datenbanken.h"
#include "landindex/tdm_bodenpreisindex.h"
#include "landindex/umrechnungsfaktoren.h"
#include "lookup/nachschlagetabellen.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "recalc/bodenumrechnung.h"

#include <cmath>

using qz::data::DataSet;
using qz::data::Field;
namespace bo = qz::recalc::boden;

namespace {

// The reference of the conversion: the base standard land value when its
// switch is set, else the contract's.
QString bpaRef(const DataSet &l)
{
    // Both strings end in an underscore because they are field-name prefixes. The GFZ and GRZ
    // factors hand them to Mass_Referenz; the area and table factors test the same switch but pick
    // complete field names.
    return bo::Gesetzt(l, "BP_ANP_BASIS_BRW_FLAG") ? QStringLiteral("BP_ANP_BASIS_BRW_") : QStringLiteral("BRW_");
}

// The coefficient fields of one factor.
struct BpaKoeff {
    // bwo takes the coefficient of the sale, vgo that of the reference. They are references into
    // the land row, so a write through them changes the row itself, which has to be in edit state
    // first.
    Field &bwo, &vgo, &fakt;
};
// Builds the three field names from one part: "GRZ" gives BP_ANP_GRZ_BWO, BP_ANP_GRZ_VGO and
// BP_ANP_GRZ_FAKT. A new coefficient factor needs fields that follow this pattern.
BpaKoeff bpaKoeff(const DataSet &l, const char *merkmal)
{
    const auto f = [&](const char *teil) -> Field & {
        return l.fieldByName(
            QStringLiteral("BP_ANP_%1_%2").arg(QString::fromLatin1(merkmal), QString::fromLatin1(teil)));
    };
    return {f("BWO"), f("VGO"), f("FAKT")};
}

// The common end of the coefficient factors: VGO / BWO when neither is
// zero; otherwise cleared, except that the individual kind keeps a factor
// the clerk entered.
void bpaEnde(const BpaKoeff &k, int art)
{
    // An empty coefficient is read as 0, so empty and zero take the same way and the division
    // below never meets a zero BWO. With VGO 1.10 and BWO 0.88 the factor becomes 1.25.
    const double bwo = k.bwo.isNull() ? 0.0 : k.bwo.asFloat();
    const double vgo = k.vgo.isNull() ? 0.0 : k.vgo.asFloat();
    if (!Ist_Null(bwo) && !Ist_Null(vgo))
        k.fakt.setAsFloat(bo::R(2, static_cast<long double>(vgo) / bwo));
    else if (art != qz::landindex::Methode::Individuell)
        k.fakt.clear();
}

// A coefficient of a local table into a field; false (the field cleared)
// when the lookup fails.
bool bpaNachschlagen(Field &ziel, const std::function<double()> &koeff)
{
    // The lookup runs inside this try, so a coefficient that cannot be found does not count as a
    // failed step. The callers return on false before they reach bpaEnde, and FAKT is then not
    // recomputed.
    try {
        ziel.setAsFloat(koeff());
        return true;
    } catch (const std::exception &) {
        ziel.clear();
        return false;
    }
}

int bpaArt(const DataSet &l, const char *feld)
{
    return static_cast<int>(bo::Wert(l, feld));
}

} // namespace

void TDM_Vertrag_Komplettberechnung::Calc_BPAnpassung()
{
    // Each factor method has its own try and reports under its own name, so an exception in one of
    // them is caught there and does not end the loop over the factors. This one catches what is
    // thrown outside them.
    try {
        qz::data::Query *land = Land();
        if (!land)
            return;
        DataSet &l = *land;
        // only adjustments an earlier calculation produced are refreshed
        if (!(std::fabs(bo::Wert(l, "BODENPREIS_AENDERUNG")) > 0))
            return;
        TDBEinstellungen e;
        e.setIBDatabase(m_dm.IBDatabase_Quendra);
        // Decides whether the second set of results, the one with the floor-space factor at index
        // 1.0, is written below. When it is off, BP_ANP_PRODUKT_10 and KAUFPREIS_ANGEPASST_10 keep
        // their stored values.
        const bool gfz10 = e.ReadBool(QStringLiteral("INFOANZEIGEN"), QStringLiteral("GFZ"), true);
        Edit_DataSet(l);
        const bool basis = bo::Gesetzt(l, "BP_ANP_BASIS_BRW_FLAG");
        const long double brw = bo::Wert(l, basis ? "BP_ANP_BASIS_BRW" : "BRW_WERT");
        const long double beitraege = bo::Wert(l, basis ? "BP_ANP_BASIS_BRW_BEITRAEGE" : "BRW_NICHTENTHBEITR");
        // The contributions are added only when their switch is set: 200 and 35 give 235 with it
        // and 200 without. The result is the divisor of the ratio at the end, so it must be
        // written before that.
        bo::F(l, "BP_ANP_BRW_BAFREI")
            .setAsFloat(bo::R(2, bo::Gesetzt(l, "BRW_NICHTENTHBEITR_FLAG") ? brw + beitraege : brw));
        Berechne_Ber_KP();
        // Edit state is requested again so that the writes below do not depend on the state in
        // which Berechne_Ber_KP leaves the row.
        Edit_DataSet(l);

        // The second switch counts only where the land row has that column; without it
        // BP_ANPASSUNG_FLAG decides alone.
        const Field *gewuenscht = l.findField(QStringLiteral("BODENPREISAENDERUNG_FLAG"));
        const bool ein =
            bo::Gesetzt(l, "BP_ANPASSUNG_FLAG") && (!gewuenscht || bo::Gesetzt(l, "BODENPREISAENDERUNG_FLAG"));
        Field &bafrei = bo::F(l, "BP_ANP_KAUFPREIS_BAFREI");
        Field &angepasst = bo::F(l, "KAUFPREIS_ANGEPASST");
        if (ein) {
            // One row per factor: its switch, the method that computes it and the field it leaves
            // the result in. feld10 names a different field for the second product; where it is
            // null, both products use the same factor.
            struct Faktor {
                const char *schalter;
                void (TDM_Vertrag_Komplettberechnung::*methode)(DataSet &);
                const char *feld;
                const char *feld10;
            };
            static const Faktor faktoren[] = {
                {"BP_ANP_LAGE_FLAG", &TDM_Vertrag_Komplettberechnung::CalcLageFaktor, "BP_ANP_LAGE_FAKT", nullptr},
                {"BP_ANP_GFZ_FLAG", &TDM_Vertrag_Komplettberechnung::CalcGFZFaktor, "BP_ANP_GFZ_FAKT",
                 "BP_ANP_GFZ10_FAKT"},
                {"BP_ANP_GRZ_FLAG", &TDM_Vertrag_Komplettberechnung::CalcGRZFaktor, "BP_ANP_GRZ_FAKT", nullptr},
                {"BP_ANP_FLAECHE_FLAG", &TDM_Vertrag_Komplettberechnung::CalcFlaecheFaktor, "BP_ANP_FLAECHE_FAKT",
                 nullptr},
                {"BP_ANP_BAULNUTZ_FLAG", &TDM_Vertrag_Komplettberechnung::CalcNutzFaktor, "BP_ANP_BAULNUTZ_FAKT",
                 nullptr},
                {"BP_ANP_BAUWEISE_FLAG", &TDM_Vertrag_Komplettberechnung::CalcBauweiseFaktor, "BP_ANP_BAUWEISE_FAKT",
                 nullptr},
                {"BP_ANP_GRDSTFORM_FLAG", &TDM_Vertrag_Komplettberechnung::CalcGrundstFormFaktor,
                 "BP_ANP_GRDSTFORM_FAKT", nullptr},
            };
            // The lists hold pointers to fields, not values, so the products read what the methods
            // have just written. With location and floor-space index switched on, the first list
            // is LAGE_FAKT and GFZ_FAKT, the second LAGE_FAKT and GFZ10_FAKT. A factor that is
            // switched off is neither recomputed nor multiplied.
            QList<Field *> liste, liste10;
            for (const Faktor &f : faktoren) {
                if (!bo::Gesetzt(l, f.schalter))
                    continue;
                (this->*f.methode)(l);
                liste << &bo::F(l, f.feld);
                liste10 << &bo::F(l, f.feld10 ? f.feld10 : f.feld);
            }
            // Both lists pass through this callback, so a zero factor they share turns up twice;
            // Nullfaktor_Hinweis tells the clerk once per run.
            const auto hinweis = [this](const QString &feld) { Nullfaktor_Hinweis(feld); };
            // An empty list leaves keinWert true, so the target is cleared instead of receiving
            // the placeholder 0, which would read as a real product.
            const auto produkt = [](Field &ziel, const QList<Field *> &felder) {
                bool keinWert = true;
                const long double p = felder.isEmpty() ? 0.0L : Berechne_Feldprodukt(felder, 2, 2, false, keinWert);
                if (keinWert)
                    ziel.clear();
                else
                    ziel.setAsFloat(static_cast<double>(p));
            };
            Field &p = bo::F(l, "BP_ANP_PRODUKT");
            // The product has to be stored before the price, which reads it back through p.
            // Factors 1.10 and 0.90 give 0.99, and a price of 200 becomes 198.
            produkt(p, bo::Ohne_Nullfaktoren(liste, hinweis));
            produkt(angepasst, {&bafrei, &p});
            if (gfz10) {
                Field &p10 = bo::F(l, "BP_ANP_PRODUKT_10");
                produkt(p10, bo::Ohne_Nullfaktoren(liste10, hinweis));
                produkt(bo::F(l, "KAUFPREIS_ANGEPASST_10"), {&bafrei, &p10});
            }
        } else {
            // Without an adjustment the price free of contributions is taken over as it is. The
            // stored factors and products are not touched here.
            angepasst.setValue(bafrei.value());
            if (gfz10)
                bo::F(l, "KAUFPREIS_ANGEPASST_10").setValue(bafrei.value());
        }
        // Both operands are read back from the fields written above: 198 over 220 gives 0.9. If
        // either is zero there is no ratio and the field is cleared. The price for index 1.0 gets
        // no ratio of its own.
        const double kp = bo::Wert(l, "KAUFPREIS_ANGEPASST");
        const double bezug = bo::Wert(l, "BP_ANP_BRW_BAFREI");
        Field &aenderung = bo::F(l, "BODENPREIS_AENDERUNG");
        if (!Ist_Null(kp) && !Ist_Null(bezug))
            aenderung.setAsFloat(bo::R(3, static_cast<long double>(kp) / bezug));
        else
            aenderung.clear();
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("Calc_BPAnpassung"), qz::Meldung_Von(e));
    }
}

void TDM_Vertrag_Komplettberechnung::CalcLageFaktor(DataSet &l)
{
    try {
        Field &fakt = bo::F(l, "BP_ANP_LAGE_FAKT");
        // Calc_BPAnpassung calls this method only with the switch set, so this branch matters for
        // a direct call.
        if (!bo::Gesetzt(l, "BP_ANP_LAGE_FLAG")) {
            Edit_DataSet(l);
            fakt.clear();
            return;
        }
        QList<Field *> felder;
        bool einer = false;
        // A missing column puts a null pointer into the list. The test below must come before the
        // product, which would otherwise be handed that pointer. einer records whether at least
        // one of the four factors is not zero.
        for (const char *n : {"LAGE_RELATIV_FAKT", "LAGE_HIMMEL_FAKT", "LAGE_ERSCHLIESS_FAKT", "LAGE_SONSTIGE_FAKT"}) {
            Field *f = l.findField(QString::fromLatin1(n));
            felder << f;
            einer = einer || (f && !Ist_Null(bo::Wert(l, n)));
        }
        Edit_DataSet(l);
        if (felder.contains(nullptr) || !einer) {
            fakt.clear();
            return;
        }
        // Zero factors are dropped before multiplying, so one of them cannot wipe the others.
        const double produkt = Produkt_der_Felder(
            bo::Ohne_Nullfaktoren(felder, [this](const QString &f) { Nullfaktor_Hinweis(f); }), 3, 3);
        // The reciprocal turns the sale's location into a correction of its price: a product of
        // 1.25 gives 0.8, so a better location lowers the converted price. A product of zero is
        // stored unchanged, since it has no reciprocal.
        if (Ist_Null(produkt))
            fakt.setAsFloat(produkt);
        else
            fakt.setAsFloat(bo::R(2, 1.0L / produkt));
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("CalcLageFaktor"), qz::Meldung_Von(e));
    }
}

void TDM_Vertrag_Komplettberechnung::CalcGFZFaktor(DataSet &l)
{
    try {
        namespace M = qz::landindex::Methode;
        const bo::Mass ref = bo::Mass_Referenz(l, bpaRef(l), {1});
        const bo::Mass obj = bo::Mass_Objekt(l, {1});
        Edit_DataSet(l);
        const BpaKoeff k = bpaKoeff(l, "GFZ");
        Field &norm = bo::F(l, "BP_ANP_GFZ10_NORM");
        Field &fakt10 = bo::F(l, "BP_ANP_GFZ10_FAKT");
        const int art = bpaArt(l, "BP_ANP_GFZ_ART2");
        // The norm and the sale's coefficient depend on the sale's index alone, so the second
        // block sets them even when the reference has no valid index. VGO is written only when
        // both are valid.
        if (art == M::Bundesdurchschnitt || art == M::WertR) {
            if (obj.Gueltig() && ref.Gueltig()) {
                k.bwo.setAsFloat(TDM_Bodenpreisindex::GFZ_Kurve(art, obj.Zahl()));
                k.vgo.setAsFloat(TDM_Bodenpreisindex::GFZ_Kurve(art, ref.Zahl()));
            }
            if (obj.Gueltig()) {
                norm.setAsFloat(TDM_Bodenpreisindex::GFZ_Kurve_Norm(art));
                k.bwo.setAsFloat(TDM_Bodenpreisindex::GFZ_Kurve(art, obj.Zahl()));
            }
        } else if (art == M::Oertlich) {
            const QString quelle = bo::F(l, "BP_ANP_GFZ_QUELLE").asString();
            const QString gruppe = bo::F(l, "BP_ANP_GFZ_GRUPPE").asString();
            // Source and group together select the local coefficients. Without either one nothing
            // can be looked up, so all five fields are emptied and the common end is skipped.
            if (quelle.isEmpty() || gruppe.isEmpty()) {
                for (Field *f : {&k.bwo, &k.vgo, &k.fakt, &norm, &fakt10})
                    f->clear();
                return;
            }
            const QString tabelle = qz::landindex::Tabelle(qz::landindex::Umrechnungsmerkmal::GFZ);
            // Returns the lookup instead of running it, so that its exception arises inside the
            // try of bpaNachschlagen. x is captured by value because the parameter is gone by the
            // time the inner function runs.
            const auto koeff = [&](double x) {
                return [&, x] { return bo::Koeffizient(Nachschlagepfad(), tabelle, quelle, gruppe, x); };
            };
            // Three cases: no measure found leaves BWO alone, a measure without a value clears it,
            // and a value is looked up.
            if (obj.Gefunden) {
                if (!obj.Wert)
                    k.bwo.clear();
                else if (!bpaNachschlagen(k.bwo, koeff(obj.Zahl())))
                    return;
            }
            if (!bpaNachschlagen(norm, koeff(1.0)))
                return;
            if (ref.Gefunden && !bpaNachschlagen(k.vgo, koeff(ref.Zahl())))
                return;
        } else if (art == M::Linear) {
            for (Field *f : {&norm, &k.bwo, &k.vgo})
                f->clear();
            // The linear kind needs no coefficients and divides the measures directly: reference
            // 0.6 and sale 1.2 give 0.5, and the twin 1 / 1.2 gives 0.83. It returns because
            // bpaEnde would find the coefficients empty and clear the factor again.
            bo::Setze(k.fakt, obj.Gueltig() && ref.Gueltig()
                                  ? std::optional<double>(bo::R(2, qz::feldlogik::Quotient(ref.Zahl(), obj.Zahl())))
                                  : std::nullopt);
            bo::Setze(fakt10, obj.Gueltig() ? std::optional<double>(bo::R(2, qz::feldlogik::Quotient(1.0L, obj.Zahl())))
                                            : std::nullopt);
            return;
        }
        // The individual kind matches none of the branches above, so the coefficients stored in
        // the row are divided here as they stand.
        bpaEnde(k, art);
        // the twin at floor-space index 1.0: the norm over the sale's coefficient
        const double n = bo::Wert(l, "BP_ANP_GFZ10_NORM");
        // The sale's coefficient is rounded before the division and the zero test uses the rounded
        // value: 0.004 becomes 0 and yields no twin. A norm of 1.00 over 1.25 gives 0.8.
        const double bwo2 = bo::R(2, bo::Wert(l, "BP_ANP_GFZ_BWO"));
        // VGO is not part of this quotient but must not be zero, so the twin is formed only beside
        // a reference coefficient.
        if (!Ist_Null(n) && !Ist_Null(bo::Wert(l, "BP_ANP_GFZ_VGO")) && bwo2 != 0.0)
            fakt10.setAsFloat(static_cast<double>(n / bwo2));
        else if (art != M::Individuell)
            fakt10.clear();
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("CalcGFZFaktor"), qz::Meldung_Von(e));
    }
}

void TDM_Vertrag_Komplettberechnung::CalcGRZFaktor(DataSet &l)
{
    try {
        namespace M = qz::landindex::Methode;
        const bo::Mass ref = bo::Mass_Referenz(l, bpaRef(l), {2});
        const bo::Mass obj = bo::Mass_Objekt(l, {2});
        Edit_DataSet(l);
        const BpaKoeff k = bpaKoeff(l, "GRZ");
        const int art = bpaArt(l, "BP_ANP_GRZ_ART2");
        if (art == M::Oertlich) {
            const QString quelle = bo::F(l, "BP_ANP_GRZ_QUELLE").asString();
            const QString gruppe = bo::F(l, "BP_ANP_GRZ_GRUPPE").asString();
            if (quelle.isEmpty() || gruppe.isEmpty()) {
                for (Field *f : {&k.bwo, &k.vgo, &k.fakt})
                    f->clear();
                return;
            }
            const QString tabelle = qz::landindex::Tabelle(qz::landindex::Umrechnungsmerkmal::GRZ);
            // The sale comes first; if its lookup fails, the reference is not looked up any more.
            // The measure is copied into x so that the lambda does not have to capture a
            // structured binding.
            for (auto [mass, ziel] : {std::pair {obj, &k.bwo}, std::pair {ref, &k.vgo}})
                if (mass.Gefunden && !bpaNachschlagen(*ziel, [&, x = mass.Zahl()] {
                        return bo::Koeffizient(Nachschlagepfad(), tabelle, quelle, gruppe, x);
                    }))
                    return;
        } else if (art == M::Linear) {
            k.bwo.clear();
            k.vgo.clear();
            // Reference 0.4 over sale 0.5 gives 0.8. As with the floor-space index, the method
            // returns before bpaEnde, which would clear this factor for want of coefficients.
            bo::Setze(k.fakt, obj.Gueltig() && ref.Gueltig()
                                  ? std::optional<double>(bo::R(2, qz::feldlogik::Quotient(ref.Zahl(), obj.Zahl())))
                                  : std::nullopt);
            return;
        }
        bpaEnde(k, art);
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("CalcGRZFaktor"), qz::Meldung_Von(e));
    }
}

void TDM_Vertrag_Komplettberechnung::CalcFlaecheFaktor(DataSet &l)
{
    try {
        namespace M = qz::landindex::Methode;
        const double as = bo::Wert(l, "GRUNDSTUECKSFLAECHE_BEREINIGT");
        const double ar =
            bo::Wert(l, bo::Gesetzt(l, "BP_ANP_BASIS_BRW_FLAG") ? "BP_ANP_BASIS_BRW_FLAECHE" : "BRW_FLAECHE");
        Edit_DataSet(l);
        const BpaKoeff k = bpaKoeff(l, "FLAECHE");
        const int art = bpaArt(l, "BP_ANP_FLAECHE_ART2");
        // A zero area is not put to the curve; Setze gets no value instead. The kind is captured,
        // so the two curve branches below differ in the curve they use and not in their calls.
        const auto kurve = [art](Field &ziel, double flaeche) {
            bo::Setze(ziel, Ist_Null(flaeche)
                                ? std::nullopt
                                : std::optional<double>(TDM_Bodenpreisindex::Flaeche_Kurve(art, flaeche)));
        };
        if (art == M::GFZ_Bereinigt) {
            kurve(k.vgo, ar);
            kurve(k.bwo, as);
        } else if (art == M::Nicht_GFZ_Bereinigt) {
            kurve(k.bwo, as);
            kurve(k.vgo, ar);
        } else if (art == M::Oertlich) {
            const QString quelle = bo::F(l, "BP_ANP_FLAECHE_QUELLE").asString();
            const QString gruppe = bo::F(l, "BP_ANP_FLAECHE_GRUPPE").asString();
            if (quelle.isEmpty() || gruppe.isEmpty()) {
                for (Field *f : {&k.vgo, &k.bwo, &k.fakt})
                    f->clear();
                return;
            }
            const QString tabelle = qz::landindex::Tabelle(qz::landindex::Umrechnungsmerkmal::Flaeche);
            for (auto [flaeche, ziel] : {std::pair {as, &k.bwo}, std::pair {ar, &k.vgo}})
                if (!bpaNachschlagen(*ziel, [&, x = flaeche] {
                        return bo::Koeffizient(Nachschlagepfad(), tabelle, quelle, gruppe, x);
                    }))
                    return;
        } else if (art == M::Linear) {
            return;
        }
        bpaEnde(k, art);
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("CalcFlaecheFaktor"), qz::Meldung_Von(e));
    }
}

namespace {

// Kind of use (1) or building style (2): the switch, the codes of the sale
// and of the reference, the list of their names and the factor.
struct BpaTabelle {
    // referenz and basis are alternatives for the reference's code, chosen by the switch of the
    // base standard land value. name is the step name under which a failure is reported.
    int art;
    const char *schalter, *objekt, *referenz, *basis, *liste, *fakt, *name;
};
constexpr BpaTabelle kBpaNutz {1,
                               "BP_ANP_BAULNUTZ_FLAG",
                               "BAUW_ART_NUTZUNG",
                               "BRW_ART",
                               "BP_ANP_BASIS_BRW_ART",
                               "N_ART_BAUL_NUTZ",
                               "BP_ANP_BAULNUTZ_FAKT",
                               "CalcNutzFaktor"};
constexpr BpaTabelle kBpaBauweise {2,
                                   "BP_ANP_BAUWEISE_FLAG",
                                   "BAUWEISE",
                                   "BRW_BAUWEISE",
                                   "BP_ANP_BASIS_BRW_BAUWEISE",
                                   "N_BAUWEISE",
                                   "BP_ANP_BAUWEISE_FAKT",
                                   "CalcBauweiseFaktor"};

} // namespace

namespace {

// Shared body of the kind of use and the building style, which differ only in their kBpa entry. It
// is a free function, so it reaches the run through the public members of m.
void bpaTabelle(TDM_Vertrag_Komplettberechnung &m, DataSet &l, const BpaTabelle &t)
{
    try {
        // A switch that is off clears the factor, so no outdated value stays in the row after a
        // direct call.
        if (!bo::Gesetzt(l, t.schalter)) {
            Edit_DataSet(l);
            bo::F(l, t.fakt).clear();
            return;
        }
        bo::Tabellenfaktor(m.Zentrale(), l, t.art, 1, m.Nachschlagepfad(), t.objekt,
                           bo::Gesetzt(l, "BP_ANP_BASIS_BRW_FLAG") ? t.basis : t.referenz, t.liste, t.fakt);
    } catch (const std::exception &e) {
        m.Schrittfehler(QString::fromLatin1(t.name), qz::Meldung_Von(e));
    }
}

} // namespace

void TDM_Vertrag_Komplettberechnung::CalcNutzFaktor(DataSet &l)
{
    bpaTabelle(*this, l, kBpaNutz);
}

void TDM_Vertrag_Komplettberechnung::CalcBauweiseFaktor(DataSet &l)
{
    bpaTabelle(*this, l, kBpaBauweise);
}

void TDM_Vertrag_Komplettberechnung::CalcGrundstFormFaktor(DataSet &l)
{
    try {
        Edit_DataSet(l);
        Field &fakt = bo::F(l, "BP_ANP_GRDSTFORM_FAKT");
        const double z = bo::Wert(l, "GRDST_ZUSCHNITT_FAKT");
        // The plot shape has a single factor, so its reciprocal is taken without a product: 1.25
        // gives 0.8. A switch that is off, a missing column or a zero all clear the result, which
        // also keeps the division from meeting a zero.
        if (bo::Gesetzt(l, "BP_ANP_GRDSTFORM_FLAG") && l.findField(QStringLiteral("GRDST_ZUSCHNITT_FAKT"))
            && !Ist_Null(z))
            fakt.setAsFloat(bo::R(2, 1.0L / z));
        else
            fakt.clear();
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("CalcGrundstFormFaktor"), qz::Meldung_Von(e));
    }
}

// The land value per square metre of a built-up plot: the standard land
// value free of contributions converted to the plot's characteristics by up
// to eight factors (date, location, floor-space index, site coverage, plot
// area, kind of use, building style, plot shape). A coefficient factor is
// the plot's coefficient over the reference's; the switches count as set
// only when they hold 1.

#include "recalc/tdm_vertrag_komplettberechnung.h"

#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/feldlogikhilfen.h"
#include "core/qzexception.h"
#include "landindex/tdm_bodenpreisindex.h"
#include "landindex/umrechnungsfaktoren.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"
#include "recalc/bodenumrechnung.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

using qz::data::DataSet;
using qz::data::Field;
using qz::recalc::Datensatz;
namespace bo = qz::recalc::boden;

namespace {

// BWO / VGO rounded, when neither is zero.
std::optional<double> bwFaktor(double bwo, double vgo)
{
    // A zero on either side gives no factor instead of a division by zero or a factor of 0.
    // Callers use the empty result in two ways: an if around it keeps the stored factor, while
    // bo::Setze is handed the empty value itself. Example: 1.10 / 0.95 = 1.1579, rounded to 1.16.
    if (Ist_Null(bwo) || Ist_Null(vgo))
        return std::nullopt;
    return bo::R(2, static_cast<long double>(bwo) / vgo);
}

// The whole days of a date field (0 when empty).
int bwTag(const Field *f)
{
    // findField may deliver no field at all, so a missing column counts like an empty date.
    if (!f || f->isNull())
        return 0;
    const QDate d = f->asDateTime().date();
    return d.isValid() ? qz::feldlogik::Tageszahl(d) : 0;
}

// Kept as UTF-8 bytes because of the umlauts, so each use has to go through QString::fromUtf8.
const char *const kBwKeinIndex = "Eine automatische Stichtagsanpassung ist nicht möglich, weil für den gewählten "
                                 "Stichtag kein Index zur Verfügung steht.";

} // namespace

// Order matters here: the contribution-free value and the location factor come first, then the
// date factor, then the interim value built from these three, then the remaining factors, and last
// the product. The Calc methods leave their results in fields of the same land dataset, and this
// method reads them back from there.
void TDM_Vertrag_Komplettberechnung::Calculate_Bodenwert_BebGS()
{
    try {
        qz::data::Query *land = Land();
        if (!land)
            return;
        DataSet &l = *land;
        // This exit comes before Edit_DataSet, so without a standard land value no field is
        // touched.
        if (Ist_Null(bo::Wert(l, "BRW_WERT"))) {
            // without the standard land value the captured land value stays
            if (!Ist_Null(bo::Wert(l, "BW_BA_ZUST_FREI")))
                Belassen(QStringLiteral("Der Bodenwert je m² wurde nicht neu berechnet, es fehlt der Bodenrichtwert; "
                                        "der erfasste Wert bleibt bestehen."));
            return;
        }
        Edit_DataSet(l);
        Field &bafrei = bo::F(l, "BRW_BAFREI");
        // Example: a standard value of 200.00 with 15.50 of contributions not contained in it
        // gives 215.50. This sum, not BRW_WERT, is the base of the final product.
        bafrei.setAsFloat(
            bo::R(2, static_cast<long double>(bo::Wert(l, "BRW_WERT")) + bo::Wert(l, "BRW_NICHTENTHBEITR")));
        const auto hinweis = [this](const QString &feld) { Nullfaktor_Hinweis(feld); };

        // the location: the product of the four partial factors, not inverted
        Field &lage = bo::F(l, "BW_ANP_LAGE_FAKT");
        // The location factor is worked out even when its switch is off; the switch further down
        // only decides whether it enters the value.
        QList<Field *> teile;
        bool einer = false;
        for (const char *n : {"LAGE_RELATIV_FAKT", "LAGE_HIMMEL_FAKT", "LAGE_ERSCHLIESS_FAKT", "LAGE_SONSTIGE_FAKT"}) {
            teile << &bo::F(l, n);
            einer = einer || !Ist_Null(bo::Wert(l, n));
        }
        // With all four partial factors at 0 the field is emptied, so no location factor is shown
        // that nobody entered. Example: 1.05, 0, 0.98 and 0 leave 1.05 * 0.98 = 1.029.
        if (einer)
            lage.setAsFloat(Produkt_der_Felder(bo::Ohne_Nullfaktoren(teile, hinweis), 3, 3));
        else
            lage.clear();

        QList<Field *> faktoren;
        // Runs unrounded beside the factor list and serves only the interim value; the final
        // result multiplies the fields again.
        long double w = bafrei.asFloat();
        // a factor that holds a value (not 0) carries the date- and location-adjusted value on
        const auto weiter = [&w](const Field &f) {
            // An empty or zero factor is skipped, as multiplying by it would wipe out the interim
            // value.
            if (!f.isNull() && !Ist_Null(f.asFloat()))
                w *= f.asFloat();
        };
        // The main switch: when it is off the factor list stays empty, the interim value is not
        // rewritten, and the result rests on the contribution-free value alone.
        if (bo::Eins(l, "BW_ANPASSUNG_FLAG")) {
            if (bo::Eins(l, "BW_ANP_ZEIT_FLAG")) {
                // Has to run before the factor field is read, because it hands its result over
                // through BW_ANP_ZEIT_FAKT.
                CalcZeitBWBebaut();
                faktoren << &bo::F(l, "BW_ANP_ZEIT_FAKT");
                weiter(bo::F(l, "BW_ANP_ZEIT_FAKT"));
            }
            if (bo::Eins(l, "BW_ANP_LAGE_FLAG")) {
                faktoren << &lage;
                weiter(lage);
            }
            Edit_DataSet(l);
            // Example: 215.50 with a date factor of 1.10 and a location factor of 1.029 gives
            // 243.92445, stored here without rounding.
            bo::F(l, "BW_ANP_LZK_WERT").setAsFloat(static_cast<double>(w));
            struct Faktor {
                const char *schalter;
                void (TDM_Vertrag_Komplettberechnung::*methode)(DataSet &);
                const char *feld;
            };
            // Each row ties a switch to the method that fills the factor and to the field it
            // fills. The field must be the one the method really writes, otherwise the product
            // picks up another value. The plot shape has no method, its factor is taken as it
            // stands in the field.
            static const Faktor folgende[] = {
                {"BW_ANP_GFZ_FLAG", &TDM_Vertrag_Komplettberechnung::CalcGFZBWBebaut, "BW_ANP_GFZ_FAKT"},
                {"BW_ANP_GRZ_FLAG", &TDM_Vertrag_Komplettberechnung::CalcGRFBWBebaut, "BW_ANP_GRZ_FAKT"},
                {"BW_ANP_FLAECHE_FLAG", &TDM_Vertrag_Komplettberechnung::CalcFlaecheBWBebaut, "BW_ANP_FLAECHE_FAKT"},
                {"BW_ANP_BAULNUTZ_FLAG", &TDM_Vertrag_Komplettberechnung::CalcNutzBWBebaut, "BW_ANP_BAULNUTZ_FAKT"},
                {"BW_ANP_BAUWEISE_FLAG", &TDM_Vertrag_Komplettberechnung::CalcBauweiseBWBebaut, "BW_ANP_BAUWEISE_FAKT"},
                {"BW_ANP_GRDSTFORM_FLAG", nullptr, "GRDST_ZUSCHNITT_FAKT"},
            };
            for (const Faktor &f : folgende) {
                // A switched-off factor is neither recalculated nor multiplied in, but its field
                // keeps the old content.
                if (!bo::Eins(l, f.schalter))
                    continue;
                if (f.methode)
                    (this->*f.methode)(l);
                faktoren << &bo::F(l, f.feld);
            }
        }
        // Continuing the example with a floor-space factor of 0.95: 215.50 * 1.10 * 1.029 * 0.95 =
        // 231.728, so 231.73. The factors are the stored, already rounded field values.
        Edit_DataSet(l);
        // the standard land value itself stays in the product, a 0 there gives 0
        bo::F(l, "BW_BA_ZUST_FREI")
            .setAsFloat(Produkt_der_Felder(QList<Field *> {&bafrei} + bo::Ohne_Nullfaktoren(faktoren, hinweis), 2, 2));
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("Calculate_Bodenwert_BebGS"), qz::Meldung_Von(e));
    }
}

// The factor compares the contract date with the reference date of the standard land value.
// BW_ANP_ZEIT_ART2 selects the method, and the result is left in the dataset for the caller.
void TDM_Vertrag_Komplettberechnung::CalcZeitBWBebaut()
{
    try {
        qz::data::Query *land = Land();
        if (!land)
            return;
        DataSet &l = *land;
        namespace M = qz::landindex::Methode;
        const qz::data::Query &v = Menge(Datensatz::Vertragsdaten);
        // The contract data may be closed or empty; the day is then 0, the same as for an empty
        // contract date.
        const int vertragstag = v.isActive() && !v.isEmpty() ? bwTag(v.findField(QStringLiteral("VERTRAGSDATUM"))) : 0;
        const int stichtag = bwTag(l.findField(QStringLiteral("BRW_STICHTAG")));
        Field &wert = bo::F(l, "BW_ANP_ZEIT_WERT");
        Field &brw = bo::F(l, "BW_ANP_ZEIT_BRW");
        Field &fakt = bo::F(l, "BW_ANP_ZEIT_FAKT");
        switch (static_cast<int>(bo::Wert(l, "BW_ANP_ZEIT_ART2"))) {
        case M::Bundesindex: {
            QVector<qz::landindex::Indexpunkt> reihe;
            // Ascending order is required, because the check below takes the first entry as the
            // start of the series. Rows without a factor stay in the series with 0.0.
            qz::fb::Statement &q = m_db.Anweisung(QStringLiteral(
                "SELECT STICHTAGDATUM, STICHTAGFAKTOR FROM N_BW_ANP_STICHTAG WHERE STICHTAGDATUM IS NOT NULL "
                "ORDER BY STICHTAGDATUM"));
            q.execute();
            while (!q.eof()) {
                reihe.append({qz::feldlogik::Tageszahl(q.value(0).toDate()), q.isNull(1) ? 0.0 : q.asDouble(1)});
                q.next();
            }
            q.close();
            Edit_DataSet(l);
            // Writes the index for one day into the given field. Only the reference date raises
            // the notice to the user.
            const auto index = [&](int tag, Field &ziel, bool stichtagDesBrw) {
                if (reihe.isEmpty() || tag < reihe.first().Tag) {
                    // no index before the first row: no adjustment
                    wert.setAsFloat(1.0);
                    brw.setAsFloat(1.0);
                    if (stichtagDesBrw)
                        Hinweis(QString::fromUtf8(kBwKeinIndex), QString::fromUtf8(kBwKeinIndex));
                    return;
                }
                bo::Setze(ziel, qz::landindex::Bundesindex(reihe, tag));
            };
            index(vertragstag, wert, false);
            // The reference date has to come second: if it lies before the series, both fields are
            // set to 1.0, which also replaces the contract index written just before, and the
            // quotient becomes 1.
            index(stichtag, brw, true);
            // Example: an index of 1.32 at the contract date over 1.20 at the reference date gives
            // 1.10.
            fakt.setAsFloat(bo::R(2, qz::feldlogik::Quotient(wert.asFloat(), brw.asFloat())));
            break;
        }
        case M::Prozent:
            Edit_DataSet(l);
            fakt.setAsFloat(
                qz::landindex::Prozent_Anpassung(vertragstag, stichtag, bo::Wert(l, "BW_ANP_ZEIT_DYNAMIK")).Faktor);
            break;
        case M::Oertlich: qz::landindex::Zeit_Oertlich(l, Nachschlagepfad(), vertragstag, stichtag); break;
        case M::Individuell: qz::landindex::Zeitfaktor_Berechnen(l); break;
        // With an unknown method number the stored factor stays, and the caller still multiplies
        // it in.
        default: break;
        }
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("CalcZeitBWBebaut"), qz::Meldung_Von(e));
    }
}

// Fills two factors: the plot against the reference plot (BW_ANP_GFZ_FAKT) and the plot against a
// floor-space index of 1.0 (BW_ANP_GFZ10_FAKT). Only the first enters the land value. An unknown
// method number changes nothing.
void TDM_Vertrag_Komplettberechnung::CalcGFZBWBebaut(DataSet &l)
{
    try {
        namespace M = qz::landindex::Methode;
        Field &bwo = bo::F(l, "BW_ANP_GFZ_BWO");
        Field &vgo = bo::F(l, "BW_ANP_GFZ_VGO");
        Field &norm = bo::F(l, "BW_ANP_GFZ10_NORM");
        Field &fakt = bo::F(l, "BW_ANP_GFZ_FAKT");
        Field &fakt10 = bo::F(l, "BW_ANP_GFZ10_FAKT");
        // Reads the coefficients back from the dataset, so it works for calculated and for entered
        // ones alike. When a coefficient is 0 the factor concerned is not written.
        const auto faktoren = [&] {
            if (const auto f = bwFaktor(bo::Wert(l, "BW_ANP_GFZ_BWO"), bo::Wert(l, "BW_ANP_GFZ_VGO")))
                fakt.setAsFloat(*f);
            if (const auto f = bwFaktor(bo::Wert(l, "BW_ANP_GFZ_BWO"), bo::Wert(l, "BW_ANP_GFZ10_NORM")))
                fakt10.setAsFloat(*f);
        };
        const int art = static_cast<int>(bo::Wert(l, "BW_ANP_GFZ_ART2"));
        if (art == M::Bundesdurchschnitt || art == M::WertR) {
            Edit_DataSet(l);
            // Emptied before the measures are looked up, so the early return below cannot leave an
            // outdated factor for the product.
            fakt.clear();
            const bo::Mass obj = bo::Mass_Objekt(l, {1});
            const bo::Mass ref = bo::Mass_Referenz(l, QStringLiteral("BRW_"), {1});
            if (!obj.Gefunden || !ref.Gefunden)
                return;
            // Found and filled are two separate conditions: a measure that was found but has no
            // value leaves the stored coefficients, and the factors are then formed from those.
            if (obj.Wert && ref.Wert) {
                bwo.setAsFloat(TDM_Bodenpreisindex::GFZ_Kurve(art, obj.Zahl()));
                vgo.setAsFloat(TDM_Bodenpreisindex::GFZ_Kurve(art, ref.Zahl()));
                norm.setAsFloat(TDM_Bodenpreisindex::GFZ_Kurve_Norm(art));
            }
            faktoren();
        } else if (art == M::Oertlich) {
            const QString quelle = bo::F(l, "BW_ANP_GFZ_QUELLE").asString();
            const QString gruppe = bo::F(l, "BW_ANP_GFZ_GRUPPE").asString();
            Edit_DataSet(l);
            // Source and group are both part of the lookup key. If one is missing, all five fields
            // are emptied so that no coefficient from an earlier choice remains.
            if (quelle.isEmpty() || gruppe.isEmpty()) {
                for (Field *f : {&bwo, &vgo, &fakt, &norm, &fakt10})
                    f->clear();
                return;
            }
            const QString tabelle = qz::landindex::Tabelle(qz::landindex::Umrechnungsmerkmal::GFZ);
            const auto koeff = [&](double x) { return bo::Koeffizient(Nachschlagepfad(), tabelle, quelle, gruppe, x); };
            const bo::Mass obj = bo::Mass_Objekt(l, {1, 4});
            const bo::Mass ref = bo::Mass_Referenz(l, QStringLiteral("BRW_"), {1, 4});
            if (!obj.Gueltig() || !ref.Gefunden) {
                bwo.clear();
                fakt.clear();
            } else {
                bwo.setAsFloat(koeff(obj.Zahl()));
                vgo.setAsFloat(koeff(ref.Zahl()));
                fakt.clear();
                if (const auto f = bwFaktor(bwo.asFloat(), vgo.asFloat()))
                    fakt.setAsFloat(*f);
            }
            // The factor against 1.0 needs no reference plot. The plot's coefficient is therefore
            // looked up again here, since the block above empties it when the reference is
            // missing.
            if (!obj.Gueltig()) {
                bwo.clear();
                fakt10.clear();
            } else {
                norm.setAsFloat(koeff(1.0));
                bwo.setAsFloat(koeff(obj.Zahl()));
                fakt10.clear();
                if (const auto f = bwFaktor(bwo.asFloat(), norm.asFloat()))
                    fakt10.setAsFloat(*f);
            }
        } else if (art == M::Individuell) {
            // The coefficients are entered by hand in this method, so only the quotients are
            // renewed.
            Edit_DataSet(l);
            faktoren();
        } else if (art == M::Linear) {
            // The linear method divides the measures directly and has no coefficients, hence both
            // fields are emptied.
            Edit_DataSet(l);
            bwo.clear();
            vgo.clear();
            const bo::Mass obj = bo::Mass_Objekt(l, {1});
            const bo::Mass ref = bo::Mass_Referenz(l, QStringLiteral("BRW_"), {1});
            if (obj.Gefunden && ref.Gefunden) {
                // Example: 1.2 on the plot against 0.8 for the reference gives 1.50. Against 1.0
                // the factor is the plot's own index, 1.20.
                fakt.setAsFloat(bo::R(2, qz::feldlogik::Quotient(obj.Zahl(), ref.Zahl())));
                fakt10.setAsFloat(bo::R(2, obj.Zahl()));
            } else {
                fakt.clear();
                fakt10.clear();
            }
        }
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("CalcGFZBWBebaut"), qz::Meldung_Von(e));
    }
}

// Same scheme as the floor-space index, but with a single factor. Where a branch finds no basis
// for a new value it may keep the old one, so the branches differ in what they leave behind.
void TDM_Vertrag_Komplettberechnung::CalcGRFBWBebaut(DataSet &l)
{
    try {
        namespace M = qz::landindex::Methode;
        Field &bwo = bo::F(l, "BW_ANP_GRZ_BWO");
        Field &vgo = bo::F(l, "BW_ANP_GRZ_VGO");
        Field &fakt = bo::F(l, "BW_ANP_GRZ_FAKT");
        const bo::Mass obj = bo::Mass_Objekt(l, {2});
        const bo::Mass ref = bo::Mass_Referenz(l, QStringLiteral("BRW_"), {2});
        const int art = static_cast<int>(bo::Wert(l, "BW_ANP_GRZ_ART2"));
        if (art == M::Oertlich) {
            const QString quelle = bo::F(l, "BW_ANP_GRZ_QUELLE").asString();
            const QString gruppe = bo::F(l, "BW_ANP_GRZ_GRUPPE").asString();
            if (quelle.isEmpty() || gruppe.isEmpty()) {
                Edit_DataSet(l);
                for (Field *f : {&bwo, &vgo, &fakt})
                    f->clear();
            } else if (obj.Gefunden && ref.Gefunden) {
                // Both coefficients are fetched before the dataset is edited, so a failing lookup
                // leaves all three fields as they were. If a measure is not found, nothing is
                // written either.
                const QString tabelle = qz::landindex::Tabelle(qz::landindex::Umrechnungsmerkmal::GRZ);
                const double b = bo::Koeffizient(Nachschlagepfad(), tabelle, quelle, gruppe, obj.Zahl());
                const double v = bo::Koeffizient(Nachschlagepfad(), tabelle, quelle, gruppe, ref.Zahl());
                Edit_DataSet(l);
                bwo.setAsFloat(b);
                vgo.setAsFloat(v);
                bo::Setze(fakt, bwFaktor(b, v));
            }
        } else if (art == M::Individuell) {
            // The dataset is put into edit mode only when there is a quotient to store.
            if (const auto f = bwFaktor(bo::Wert(l, "BW_ANP_GRZ_BWO"), bo::Wert(l, "BW_ANP_GRZ_VGO"))) {
                Edit_DataSet(l);
                fakt.setAsFloat(*f);
            }
        } else if (art == M::Linear) {
            Edit_DataSet(l);
            bwo.clear();
            vgo.clear();
            // Example: 0.4 on the plot against 0.3 for the reference gives 1.33. If either measure
            // is not found, bo::Setze gets the empty value.
            bo::Setze(fakt, obj.Gefunden && ref.Gefunden
                                ? std::optional<double>(bo::R(2, qz::feldlogik::Quotient(obj.Zahl(), ref.Zahl())))
                                : std::nullopt);
        }
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("CalcGRFBWBebaut"), qz::Meldung_Von(e));
    }
}

// Compares the adjusted plot area with the area the standard land value refers to, by curve, local
// table, entered coefficients or standard plot size.
void TDM_Vertrag_Komplettberechnung::CalcFlaecheBWBebaut(DataSet &l)
{
    try {
        namespace M = qz::landindex::Methode;
        Field &bwo = bo::F(l, "BW_ANP_FLAECHE_BWO");
        Field &vgo = bo::F(l, "BW_ANP_FLAECHE_VGO");
        Field &fakt = bo::F(l, "BW_ANP_FLAECHE_FAKT");
        const double ap = bo::Wert(l, "GRUNDSTUECKSFLAECHE_BEREINIGT");
        const double ar = bo::Wert(l, "BRW_FLAECHE");
        const int art = static_cast<int>(bo::Wert(l, "BW_ANP_FLAECHE_ART2"));
        if (art == M::GFZ_Bereinigt || art == M::Nicht_GFZ_Bereinigt) {
            Edit_DataSet(l);
            try {
                // An area of 0 never reaches the curve; the coefficient is then passed on as
                // empty.
                const auto kurve = [art](Field &ziel, double flaeche) {
                    bo::Setze(ziel, Ist_Null(flaeche)
                                        ? std::nullopt
                                        : std::optional<double>(TDM_Bodenpreisindex::Flaeche_Kurve(art, flaeche)));
                };
                // The order shows when a curve throws: whatever was written first stays. With
                // GFZ_Bereinigt that is the reference coefficient, with the other method the
                // plot's. The factor is not rewritten in that case.
                if (art == M::GFZ_Bereinigt) {
                    kurve(vgo, ar);
                    kurve(bwo, ap);
                } else {
                    kurve(bwo, ap);
                    kurve(vgo, ar);
                }
                bo::Setze(fakt, bwFaktor(bo::Wert(l, "BW_ANP_FLAECHE_BWO"), bo::Wert(l, "BW_ANP_FLAECHE_VGO")));
            } catch (const std::exception &) {
                // the area curves keep what they wrote before
            }
        } else if (art == M::Oertlich) {
            const QString quelle = bo::F(l, "BW_ANP_FLAECHE_QUELLE").asString();
            const QString gruppe = bo::F(l, "BW_ANP_FLAECHE_GRUPPE").asString();
            Edit_DataSet(l);
            if (quelle.isEmpty() || gruppe.isEmpty()) {
                for (Field *f : {&vgo, &bwo, &fakt})
                    f->clear();
                return;
            }
            const QString tabelle = qz::landindex::Tabelle(qz::landindex::Umrechnungsmerkmal::Flaeche);
            bwo.setAsFloat(bo::Koeffizient(Nachschlagepfad(), tabelle, quelle, gruppe, ap));
            vgo.setAsFloat(bo::Koeffizient(Nachschlagepfad(), tabelle, quelle, gruppe, ar));
            // Both coefficients are read back from the fields just written, and a 0 in either
            // means no factor.
            bo::Setze(fakt, bwFaktor(bwo.asFloat(), vgo.asFloat()));
        } else if (art == M::Individuell) {
            if (const auto f = bwFaktor(bo::Wert(l, "BW_ANP_FLAECHE_BWO"), bo::Wert(l, "BW_ANP_FLAECHE_VGO"))) {
                Edit_DataSet(l);
                fakt.setAsFloat(*f);
            }
        } else if (art == M::Grundstuecksgroessen) {
            // This method works with BRW_WERT itself, not with the contribution-free sum. It
            // cancels out of the factor apart from the rounding of the mean value.
            const double w = bo::Wert(l, "BRW_WERT");
            const Field &typ = bo::F(l, "BAUW_TYP");
            Edit_DataSet(l);
            // The plot area and the land value are divisors further down, and without a building
            // type there is no key to look up.
            if (typ.isNull() || typ.asString().isEmpty() || ap == 0.0 || w == 0.0) {
                fakt.clear();
                return;
            }
            // the standard plot size of the building type (a bound key, never SQL text)
            qz::fb::Statement &q = m_db.Anweisung(
                QStringLiteral("SELECT MAXFLAECHE, FAKTORUBERFLAECHE FROM N_GRDST_REGELGR WHERE ID_BAULNUTZ=?"));
            q.param(0).setValue(typ.asInteger());
            q.execute();
            // A missing row or an empty column counts as 0. The share is held in percent, so 30
            // becomes 0.30.
            const double m = q.eof() || q.isNull(0) ? 0.0 : q.asDouble(0);
            const double anteil = q.eof() || q.isNull(1) ? 0.0 : q.asDouble(1) / 100.0;
            q.close();
            if (ap > m) {
                // The area up to the standard size counts in full, the excess only with its share.
                // Example: 1000 m² with a standard size of 800, a value of 200 and a share of 0.30
                // gives (800 * 200 + 200 * 200 * 0.30) / 1000 = 172, and 172 / 200 = 0.86. The
                // mean is rounded to whole units before the division.
                const long double mittel = Runden(0, (static_cast<long double>(m) * w + w * (ap - m) * anteil) / ap);
                fakt.setAsFloat(bo::R(2, mittel / w));
            } else {
                // A plot no larger than the standard size gets the factor 1.00.
                fakt.setAsFloat(bo::R(2, static_cast<long double>(w) / w));
            }
        }
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("CalcFlaecheBWBebaut"), qz::Meldung_Von(e));
    }
}

namespace {

// Common path for the kind of use and the building style, which differ only in column names, list
// and number. As a free function it reaches the calculation only through members callable from
// outside the class.
void bwTabelle(TDM_Vertrag_Komplettberechnung &m, DataSet &l, int art, const char *objekt, const char *referenz,
               const char *basis, const char *liste, const char *fakt, const char *name)
{
    try {
        // The reference column depends on BP_ANP_BASIS_BRW_FLAG: if set, the plot is compared with
        // the basis column, otherwise with the characteristic of the standard land value.
        bo::Tabellenfaktor(m.Zentrale(), l, art, 0, m.Nachschlagepfad(), objekt,
                           bo::Gesetzt(l, "BP_ANP_BASIS_BRW_FLAG") ? basis : referenz, liste, fakt);
    } catch (const std::exception &e) {
        m.Schrittfehler(QString::fromLatin1(name), qz::Meldung_Von(e));
    }
}

} // namespace

// The arguments are plain strings told apart only by position, so a swapped pair would still
// compile. The factor column must match the entry in the table of Calculate_Bodenwert_BebGS, which
// reads it afterwards.
void TDM_Vertrag_Komplettberechnung::CalcNutzBWBebaut(DataSet &l)
{
    bwTabelle(*this, l, 1, "BAUW_ART_NUTZUNG", "BRW_ART", "BP_ANP_BASIS_BRW_ART", "N_ART_BAUL_NUTZ",
              "BW_ANP_BAULNUTZ_FAKT", "CalcNutzBWBebaut");
}

void TDM_Vertrag_Komplettberechnung::CalcBauweiseBWBebaut(DataSet &l)
{
    // The last string only names the step in an error report; it is decoded as Latin-1, which is
    // enough for a plain method name.
    bwTabelle(*this, l, 2, "BAUWEISE", "BRW_BAUWEISE", "BP_ANP_BASIS_BRW_BAUWEISE", "N_BAUWEISE",
              "BW_ANP_BAUWEISE_FAKT", "CalcBauweiseBWBebaut");
}

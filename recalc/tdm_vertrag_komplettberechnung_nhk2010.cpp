// The normal production cost of an NHK 2010 building from the value list:
// the equipment standard as a value, the NHK weighted by the shares of the
// building parts at the five levels, the ticked correction factors and the
// base value, once per building type (twice for a mix of two types, then
// combined by their shares), with the arithmetic of the NHK 2010 dialog.

#include "recalc/tdm_vertrag_komplettberechnung.h"

#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "nhk/nhk2010_berechnung.h"
#include "nhk/tdm_nachschlagelisten_nhk_2010.h"
#include "nhk/tdm_nhk2010.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"
#include "recalc/bodenumrechnung.h"

using qz::data::Field;
using qz::data::Query;
using qz::recalc::Datensatz;
namespace bo = qz::recalc::boden;
namespace n10 = qz::nhk2010;

namespace komplett_nhk2010 {

// The lookups of one building: usage group, building kind and the cells of
// its equipment-standard form.
struct NhkZusammenhang {
    // Both numbers stay at -1 until Berechne_Gewichteter_Standard has looked them up.
    int Gruppe = -1;
    int Art = -1;
    // Loaded by Berechne_Gewichteter_Standard and read again by berechne_nhk2010, so both work on
    // the same shares. The list is emptied before each load; otherwise the second pass of a mix
    // would count the cells twice.
    std::vector<n10::Zelle> Zellen;
};

} // namespace komplett_nhk2010

using komplett_nhk2010::NhkZusammenhang;

namespace {

QString nhkText(const Query &n, const char *feld)
{
    return bo::F(n, feld).asString();
}

// The correction factors of the first type or, for the second type of a mix
// (Modus 2), those whose digit is doubled.
std::vector<n10::Korrekturfaktor> nhkKorrekturen(const Query &n, int modus)
{
    QStringList namen;
    const bool zweiter = modus == 2;
    // QString::arg replaces every occurrence of %1, so one argument doubles the digit: i = 3 gives
    // KORR3 for the first type and KORR33 for the second.
    for (int i = 1; i <= 7; ++i)
        namen << (zweiter ? QStringLiteral("KORR%1%1").arg(i) : QStringLiteral("KORR%1").arg(i));
    namen << (zweiter ? QStringLiteral("OBJGROESSE2") : QStringLiteral("OBJGROESSE"));
    for (int i = 1; i <= 9; ++i)
        namen << (zweiter ? QStringLiteral("KORR%1%1_TH").arg(i) : QStringLiteral("KORR%1_TH").arg(i));
    namen << (zweiter ? QStringLiteral("SONST2") : QStringLiteral("SONST"));
    std::vector<n10::Korrekturfaktor> faktoren;
    for (const QString &name : std::as_const(namen)) {
        // Each name stands for a pair of fields, for example CHECK_KORR3 and FAKTOR_KORR3, and a
        // missing field of either kind would break the lookup for the whole record.
        const Field &haken = n.fieldByName(QStringLiteral("CHECK_") + name);
        const Field &faktor = n.fieldByName(QStringLiteral("FAKTOR_") + name);
        n10::Korrekturfaktor k;
        k.Haken = haken.isNull() ? 0 : haken.asInteger();
        // A null factor leaves the default value of Korrekturfaktor in place.
        if (!faktor.isNull())
            k.Faktor = faktor.asFloat();
        // Factors that are not ticked are passed on too, with Haken 0, so the list has the same 18
        // entries for both types.
        faktoren.push_back(k);
    }
    return faktoren;
}

} // namespace

// Holds the lookup modules and the intermediate results for one building. It lives on the stack of
// Calc_NHK2010_Gebaeude, and the other methods reach it through m_nhk2010, so they may only be
// called while that pointer is set.
struct TDM_Vertrag_Komplettberechnung::NHK2010_Listen {
    TDM_NHK2010 nhk;
    TDM_Nachschlagelisten_NHK_2010 listen;
    NhkZusammenhang z;
    explicit NHK2010_Listen(TDM_Datenbanken &dm)
        : nhk(dm.Dienste())
        , listen(dm.Dienste())
    { }
};

// Runs the NHK computation once or, for a mix, once per type, then the useful life, and finally
// writes the NHK 2010 record. NHK_Modus tells the called methods which type is meant: 0 for a
// single type, 1 and 2 for the types of a mix.
void TDM_Vertrag_Komplettberechnung::Calc_NHK2010_Gebaeude()
{
    Query &g = Menge(Datensatz::Gebaeude);
    Query &n = Menge(Datensatz::NHK_2010);
    try {
        // The building loop leaves this dataset closed when the building follows another model or
        // has no record.
        if (!n.isActive() || n.isEmpty())
            return;
        // a record without its type (one a save made empty) computes no NHK:
        // the captured values stay (the end of the run names them)
        if (Option_NHK && Darf_Berechnen("GEBAEUDE", "NHK_BASIS")) {
            if (bo::Wert(g, "NHK_BASISTABELLE") != 3 || bo::Wert(g, "NHK_BASISJAHR") != 2010)
                return;
            NHK2010_Listen l(m_dm);
            // The pointer refers to a local object, so it has to be reset on the normal way out as
            // well as in the handler below.
            m_nhk2010 = &l;
            // The first two passes fill NHK10_BASIS1 and NHK10_BASIS2, and Calc_NHK10_Anteilig
            // combines them, so it must come after both.
            if (bo::Wert(n, "FLAG_GEBAEUDEMIX") == 1) {
                NHK_Modus = 1;
                Calc_NHK2010();
                NHK_Modus = 2;
                Calc_NHK2010();
                Calc_NHK10_Anteilig();
            } else {
                NHK_Modus = 0;
                Calc_NHK2010();
            }
            m_nhk2010 = nullptr;
        } else if (!Option_GND) {
            // Nothing was asked for, so the record is not written either. With Option_GND set, the
            // useful life below is still determined from the captured values.
            return;
        }
        // m_nhk2010 is null again by now, so this step cannot reach the lists through it.
        Calc_NHK2010_GND();
        // the record is written here (also the weight the useful life set)
        Post_DataSet(n);
    } catch (const std::exception &e) {
        m_nhk2010 = nullptr;
        Schrittfehler(QStringLiteral("Calc_NHK2010_Gebaeude"), qz::Meldung_Von(e));
    }
}

// The standard comes first because it loads the cells and sets STANDARD_WERT, both of which
// berechne_nhk2010 reads. The returned value is not needed here; the results are in the fields.
void TDM_Vertrag_Komplettberechnung::Calc_NHK2010()
{
    try {
        Berechne_Gewichteter_Standard();
        berechne_nhk2010(true);
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("Calc_NHK2010"), qz::Meldung_Von(e));
    }
}

// Turns the shares of the building parts at the levels into a single STANDARD_WERT. Group 1 takes
// it from the factors of the levels; the other groups compute the weighted NHK first and find the
// level whose cost values match it.
void TDM_Vertrag_Komplettberechnung::Berechne_Gewichteter_Standard()
{
    Query &n = Menge(Datensatz::NHK_2010);
    try {
        NHK2010_Listen &l = *m_nhk2010;
        l.z.Gruppe = l.listen.Get_ID_Nutzungsgruppe(nhkText(n, "NUTZUNGSGRUPPE"));
        // The building kind is searched within the usage group, so the group has to be known
        // first.
        l.z.Art = l.listen.Suche_Gebaeudeart(l.z.Gruppe, nhkText(n, "GEBAEUDEART"));
        // the cells of the form (a cell without a share contributes nothing)
        l.z.Zellen.clear();
        // Cells without PROZ_WERT are not read at all, while a null ANTEIL is taken as 0.
        qz::fb::Statement &q = m_db.Anweisung(QStringLiteral(
            "SELECT AUSSTD_NR, ID_STANDARD, ANTEIL, PROZ_WERT FROM NHK_2010_AUSST_STD WHERE ID_GEBAEUDE=? "
            "AND ID_GEBAEUDEART=? AND PROZ_WERT IS NOT NULL ORDER BY ID"));
        q.param(0).setValue(bo::F(n, "ID_GEBAEUDE").asInteger());
        q.param(1).setValue(l.z.Art);
        q.execute();
        for (; !q.eof(); q.next())
            l.z.Zellen.push_back({static_cast<int>(q.asInteger(0)), static_cast<int>(q.asInteger(1)),
                                  q.isNull(2) ? 0.0 : q.asDouble(2), q.asDouble(3)});
        q.close();
        const n10::Stufenanteile a = n10::Anteile_der_Stufen(l.z.Zellen);
        // s collects the shares and t the shares times the factor of their level. Shares of 40 and
        // 60 with factors of 0.75 and 1 would give s = 100 and t = 90, a mean factor of 0.9.
        long double s = 0, t = 0;
        std::array<n10::Stufe, n10::kStufen> stufen;
        for (int i = 0; i < n10::kStufen; ++i) {
            // The lists count levels from 1 and the arrays from 0, hence i + 1.
            stufen[static_cast<size_t>(i)] = {l.listen.Get_Faktor_Standard(i + 1), l.listen.Get_BezNr_Standard(i + 1)};
            s += a.P[static_cast<size_t>(i)];
            t += a.P[static_cast<size_t>(i)] * stufen[static_cast<size_t>(i)].Faktor;
        }
        Edit_DataSet(n);
        // Without shares the captured STANDARD_WERT stays, and berechne_nhk2010 can fall back on
        // it.
        if (s == 0) {
            bo::F(n, "FLAG_GEWICHTETE_NHK").setAsInteger(0);
        } else if (l.z.Gruppe == 1) {
            bo::F(n, "FLAG_GEWICHTETE_NHK").setAsInteger(1);
            bo::F(n, "STANDARD_WERT").setAsFloat(n10::Standardwert_aus_Faktoren(s, t, stufen));
        } else {
            // the level read off the cost values of the type
            const double w = berechne_nhk2010(false);
            const Query &g = Menge(Datensatz::Gebaeude);
            const QString typ = nhkText(n, bo::Wert(n, "FLAG_GEBAEUDEMIX") == 1 ? "GEBAEUDETYP_MIX" : "GEBAEUDETYP");
            qz::fb::Statement &r =
                m_db.Anweisung(QStringLiteral("SELECT ID_STANDARD, NHK_WERT, NHK_WERT_TRH FROM N_NHK2010_LISTE WHERE "
                                              "ID_GEBAEUDETYP=? ORDER BY ID_STANDARD"));
            r.param(0).setValue(l.listen.Get_ID_Gebaeudetyp(typ, nhkText(n, "GEBAEUDEART")));
            r.execute();
            // The number is a column of the query above: an NHK_BERART of 2 takes NHK_WERT, any
            // other NHK_WERT_TRH.
            const int spalte = bo::Wert(g, "NHK_BERART") == 2 ? 1 : 2;
            std::vector<n10::Kostenstufe> reihen;
            // The rows arrive sorted by ID_STANDARD, so the series passes to the calculation in
            // ascending order of level. A null cost value becomes 0.
            for (; !r.eof(); r.next())
                reihen.push_back({static_cast<int>(r.asInteger(0)), r.isNull(spalte) ? 0.0 : r.asDouble(spalte)});
            r.close();
            Edit_DataSet(n);
            bo::F(n, "STANDARD_WERT").setAsFloat(n10::Standardwert_aus_Kostenwerten(w, reihen));
        }
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("Berechne_Gewichteter_Standard"), qz::Meldung_Von(e));
    }
}

// Finds the NHK of the type selected by NHK_Modus, applies the correction factors and writes the
// results to the building. Runden_Ein changes only the returned value: true gives the corrected
// and rounded one, false the NHK before correction. The fields are written either way.
double TDM_Vertrag_Komplettberechnung::berechne_nhk2010(bool Runden_Ein)
{
    Query &g = Menge(Datensatz::Gebaeude);
    Query &n = Menge(Datensatz::NHK_2010);
    try {
        NHK2010_Listen &l = *m_nhk2010;
        // Only the type differs between the halves of a mix; the building kind is the same for
        // both.
        const QString typName = nhkText(n, NHK_Modus == 2 ? "GEBAEUDETYP_MIX" : "GEBAEUDETYP");
        const int typ = l.listen.Get_ID_Gebaeudetyp(typName, nhkText(n, "GEBAEUDEART"));
        const int berart = static_cast<int>(bo::Wert(g, "NHK_BERART"));
        const auto wert = [&](int stufe) { return l.nhk.Get_NHK10Wert(typ, stufe, berart); };
        const n10::Stufenanteile a = n10::Anteile_der_Stufen(l.z.Zellen);
        Edit_DataSet(n);
        double nhk = 0;
        // Without shares a STANDARD from 1 to 5 names the level directly, so 3 takes the list
        // value of level 3. Any other number, such as 0, leaves the result to STANDARD_WERT.
        if (!a.Irgendeine) {
            const int standard = static_cast<int>(bo::Wert(n, "STANDARD"));
            nhk = standard >= 1 && standard <= 5 ? wert(standard)
                                                 : n10::NHK_aus_Standardwert(bo::Wert(n, "STANDARD_WERT"), wert);
            bo::F(n, "FLAG_GEWICHTETE_NHK").setAsInteger(0);
        } else {
            std::array<double, n10::kStufen> werte {};
            // The list is asked only for levels that count; the others keep 0.
            for (int i = 0; i < n10::kStufen; ++i)
                if (a.Gezaehlt[static_cast<size_t>(i)])
                    werte[static_cast<size_t>(i)] = wert(i + 1);
            const n10::Gewichtung gew = n10::Gewichtete_NHK(a, werte);
            nhk = gew.NHK;
            bo::F(n, "FLAG_GEWICHTETE_NHK").setAsInteger(1);
            for (int i = 0; i < n10::kStufen; ++i)
                for (int satz : NHK_Modus == 2 ? QList<int> {1, 2} : QList<int> {1}) {
                    // The field name is built from set and level: set 1 and level 3 give
                    // REL_GEBANTEIL13.
                    const QByteArray geb = QStringLiteral("REL_GEBANTEIL%1%2").arg(satz).arg(i + 1).toLatin1();
                    const QByteArray ant = QStringLiteral("REL_NHKANTEIL%1%2").arg(satz).arg(i + 1).toLatin1();
                    bo::F(n, geb.constData()).setAsFloat(gew.Gebaeudeanteil[static_cast<size_t>(i)]);
                    bo::F(n, ant.constData()).setAsFloat(gew.NHK_Anteil[static_cast<size_t>(i)]);
                }
        }
        Edit_DataSet(g);
        const n10::Korrigierte_NHK b =
            n10::Korrigiere_NHK(n10::Produkt_Korrekturfaktoren(nhkKorrekturen(n, NHK_Modus)), nhk);
        // A single type delivers NHK_BASIS directly. In a mix the pass only fills the fields of
        // its own type, and NHK_BASIS is left to Calc_NHK10_Anteilig.
        if (bo::Wert(n, "FLAG_GEBAEUDEMIX") != 1) {
            bo::F(g, "NHK10_BASIS_NRUND").setAsFloat(bo::R(2, b.Wert));
            bo::F(g, "NHK_BASIS").setAsFloat(b.Gerundet);
            bo::F(g, "NHK10_NHKGEW").setAsFloat(bo::R(2, nhk));
        } else {
            // Mode 1 therefore writes NHK10_NHKGEW1, NHK10_BASIS1 and NHK10_BASIS1_NRUND, and mode
            // 2 the same names with a 2.
            const QString teil = NHK_Modus == 2 ? QStringLiteral("2") : QStringLiteral("1");
            bo::F(g, QStringLiteral("NHK10_NHKGEW%1").arg(teil).toLatin1().constData()).setAsFloat(bo::R(2, nhk));
            bo::F(g, QStringLiteral("NHK10_BASIS%1").arg(teil).toLatin1().constData()).setAsFloat(b.Gerundet);
            bo::F(g, QStringLiteral("NHK10_BASIS%1_NRUND").arg(teil).toLatin1().constData())
                .setAsFloat(bo::R(2, b.Wert));
        }
        return Runden_Ein ? b.Gerundet : nhk;
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("berechne_nhk2010"), qz::Meldung_Von(e));
        return 0;
    }
}

// Combines the rounded base values of both types by their percentage shares. Shares of 60 and 40
// with bases of 905 and 1,012 give 543 and 404.8, rounded to 405, and so an NHK_BASIS of 948.
void TDM_Vertrag_Komplettberechnung::Calc_NHK10_Anteilig()
{
    Query &g = Menge(Datensatz::Gebaeude);
    const Query &n = Menge(Datensatz::NHK_2010);
    try {
        if (bo::Wert(n, "FLAG_GEBAEUDEMIX") != 1)
            return;
        Edit_DataSet(g);
        // Each part is rounded to a whole amount before the sum, so the two stored parts add up
        // exactly to NHK_BASIS.
        const double a1 = bo::R(0, static_cast<long double>(bo::Wert(n, "ANTEIL_GESAMTGEBAEUDE"))
                                       * bo::Wert(g, "NHK10_BASIS1") / 100);
        const double a2 = bo::R(0, static_cast<long double>(bo::Wert(n, "ANTEIL_GESAMTGEBAEUDE_MIX"))
                                       * bo::Wert(g, "NHK10_BASIS2") / 100);
        bo::F(g, "NHK10_ANTEILWERT1").setAsFloat(a1);
        bo::F(g, "NHK10_ANTEILWERT2").setAsFloat(a2);
        bo::F(g, "NHK_BASIS").setAsFloat(bo::R(0, static_cast<long double>(a1) + a2));
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("Calc_NHK10_Anteilig"), qz::Meldung_Von(e));
    }
}

/*
 * Keeps total, percentage and amount per m² of the operating costs in step on one row: the figure
 * just entered or summed sets BWK_WERT, and the others are derived from it through the ertrag
 * functions. BWK_Rechner holds the row by reference, so the dataset must outlive it, and
 * Summe_Mieteinheiten must be set before a total is taken from the units. BWK_Modell works on the
 * cost record instead and fills its choices through a settings reader; ART_FORM and ART_BERECHNUNG
 * then decide how Calc_Form_Einzel adds up.
 */
#include "buildings/bwk_rechner.h"

#include "buildings/ertrag.h"
#include "buildings/gebaeudefelder.h"
#include "core/calcrout.h"
#include "core/db_utils.h"

#include <algorithm>
#include <iterator>

namespace qz::buildings {

BWK_Rechner::BWK_Rechner(Ebene Ebene, data::DataSet &Zeile, bool Nur_Lesen)
    : m_ebene(Ebene)
    , m_zeile(Zeile)
    , m_nurLesen(Nur_Lesen)
{ }

double BWK_Rechner::Rohertrag() const
{
    return Zahl(m_zeile, "MIETE_ORT_JAHR");
}

double BWK_Rechner::Flaeche() const
{
    return Zahl(m_zeile, m_ebene == Ebene::Gebaeude ? "FLAECHE_MIETEINHEITEN" : "FLAECHE");
}

// Has no read-only check of its own; the calling methods test m_nurLesen before they come here.
void BWK_Rechner::Setze(const char *Spalte, double Wert)
{
    Edit_DataSet(m_zeile);
    F(m_zeile, Spalte).setAsFloat(Wert);
}

// A gross income of 0 yields no percentage, and BWK_PROZ then keeps its stored value. Otherwise
// 2500 of 12000 is stored as 20.833.
void BWK_Rechner::Calc_BWK_Proz()
{
    if (m_nurLesen)
        return;
    if (const auto p = ertrag::BWK_Prozent(Zahl(m_zeile, "BWK_WERT"), Rohertrag()))
        Setze("BWK_PROZ", *p);
}

void BWK_Rechner::Calc_BWK_Pausch_QM()
{
    if (m_nurLesen)
        return;
    if (const auto q = ertrag::BWK_je_QM(Zahl(m_zeile, "BWK_WERT"), Flaeche()))
        Setze("BWK_WERT_QM", *q);
}

// The percentage stays as typed and is not derived back from the amount. With a gross income of
// 12000 and 20 percent, BWK_WERT becomes 2400, and over 100 m² BWK_WERT_QM becomes 24. A unit with
// 0 percent gets the amount 0.
void BWK_Rechner::Prozent_Verlassen()
{
    if (m_nurLesen)
        return;
    const double prozent = Zahl(m_zeile, "BWK_PROZ");
    // the building keeps its amount for a zero percentage
    if (m_ebene == Ebene::Einheit || prozent != 0)
        Setze("BWK_WERT", Rohertrag() * prozent / 100);
    Calc_BWK_Pausch_QM();
}

void BWK_Rechner::Betrag_Verlassen()
{
    Calc_BWK_Pausch_QM();
    Calc_BWK_Proz();
}

void BWK_Rechner::QM_Verlassen()
{
    if (m_nurLesen)
        return;
    const double qm = Zahl(m_zeile, "BWK_WERT_QM");
    Setze("BWK_WERT", m_ebene == Ebene::Gebaeude ? static_cast<double>(Runde_Produkt(2, Flaeche(), qm))
                                                 : ertrag::Mietprodukt(qm, Flaeche()));
    // Must follow the write above, because it reads BWK_WERT back from the row.
    Calc_BWK_Proz();
}

void BWK_Rechner::Calc_Berech_Einzel()
{
    if (m_nurLesen)
        return;
    Setze("BWK_WERT", Summe_Mieteinheiten ? Summe_Mieteinheiten() : 0.0);
    Calc_BWK_Proz();
    Calc_BWK_Pausch_QM();
}

void BWK_Rechner::Calc_Form_Einzel(const data::DataSet &BWK)
{
    if (m_nurLesen || !BWK.isActive() || BWK.isEmpty())
        return;
    const bool gebaeude = m_ebene == Ebene::Gebaeude;
    if (gebaeude && F(BWK, "ART_FORM").asInteger() != 1)
        return;
    ertrag::Komponenten k;
    // The pointers stand in the order of the Anteil numbers, so that index a picks the same
    // component here and in ertrag::Spalten. Reordering one side alone would put amounts into the
    // wrong component.
    double *werte[ertrag::kAnteile] = {&k.Verwaltung, &k.Instandhaltung, &k.Schoenheit, &k.Mietausfall, &k.Betrieb};
    for (int a = 0; a < ertrag::kAnteile; ++a)
        *werte[a] = Zahl(BWK, ertrag::Spalten(a)->Betrag);
    k.Schoenheit_Inklusive = F(BWK, "FLAG_SCHOENHEIT").asInteger() == 1;
    // The units are summed only when ART_BERECHNUNG is 1; otherwise 0 is passed, which
    // Komponentensumme_Gebaeude then does not use.
    const double summe =
        gebaeude ? ertrag::Komponentensumme_Gebaeude(
            k, F(BWK, "ART_BERECHNUNG").asInteger() == 1,
            Summe_Mieteinheiten && F(BWK, "ART_BERECHNUNG").asInteger() == 1 ? Summe_Mieteinheiten() : 0.0)
                 : ertrag::Komponentensumme_Einheit(k);
    Setze("BWK_WERT", summe);
    Calc_BWK_Proz();
    Calc_BWK_Pausch_QM();
}

// --- models ----------------------------------------------------------------------------------------

namespace {
constexpr const char *kBwkModellGruppe = "BWK_ANTEILE";
// ART_BERECHNUNG, ART_FORM, ART_ANSATZ and the words of their keys
constexpr std::pair<const char *, const char *> kBwkModellWahl[] = {
    {"ART_BERECHNUNG", "ANSATZ"}, {"ART_FORM", "BERECHNUNG"}, {"ART_ANSATZ", "BERECHNUNGSANSATZ"}};
constexpr const char *kBwkModellArten[ertrag::kAnteile] = {"VERWALTUNG", "INSTANDHALTUNG", "SCHÖNHEIT",
                                                           "MIETAUSFALLWAGNIS", "BETRIEB"};
} // namespace

BWK_Modell::BWK_Modell(Lesen Lesen)
    : m_lesen(std::move(Lesen))
{ }

int BWK_Modell::Vorgabemodell() const
{
    return m_lesen("BWK_MODELl", QStringLiteral("BEWIRTSCHAFTUNG"), 0);
}

void BWK_Modell::Setze(data::DataSet &BWK, int Modell, bool Nur_Leere) const
{
    Edit_DataSet(BWK);
    for (const auto &[spalte, wort] : kBwkModellWahl) {
        data::Field &f = F(BWK, spalte);
        if (!Nur_Leere || f.isNull())
            f.setAsInteger(m_lesen(kBwkModellGruppe, ertrag::Modellschluessel(wort, Modell), 0));
    }
    data::Field &modell = F(BWK, "BWK_MODELL");
    if (!Nur_Leere || modell.isNull())
        modell.setAsInteger(Modell);
}

// A number outside 0 .. 4 gets kind 1 without asking the settings, the same value that is handed
// to the reader as default.
int BWK_Modell::Vorgabeart(int Anteil, int Modell) const
{
    if (Anteil < 0 || Anteil >= ertrag::kAnteile)
        return 1;
    return m_lesen(kBwkModellGruppe, ertrag::Modellschluessel(kBwkModellArten[Anteil], Modell), 1);
}

void BWK_Modell::Bei_Oeffnen(data::DataSet &BWK, const data::DataSet &Gebaeude, bool Nur_Lesen) const
{
    if (Nur_Lesen || !BWK.isActive() || BWK.isEmpty())
        return;
    // One empty choice is enough to go on. With a complete record the method returns before
    // Edit_DataSet, so opening the dialog does not put the row into edit state.
    const bool leer = F(BWK, "BWK_MODELL").isNull()
                      || std::any_of(std::begin(kBwkModellWahl), std::end(kBwkModellWahl),
                                     [&BWK](const auto &w) { return F(BWK, w.first).isNull(); });
    if (!leer)
        return; // the stored choices are the clerk's
    if (Ist_Null(Zahl(Gebaeude, "BWK_WERT"))) {
        // no costs yet: the default model fills the empty choices
        Setze(BWK, Vorgabemodell(), true);
        return;
    }
    // Costs captured without (all) choices: model 0 fills the empty ones, but
    // never with a choice under which the captured costs would be derived
    // anew from what was not captured: the components' sum only when
    // components are captured, the percentage or the amount per m² only when
    // it is captured; else the total as it stands, for all units together.
    Edit_DataSet(BWK);
    const auto vorgabe = [this](const char *wort) {
        return m_lesen(kBwkModellGruppe, ertrag::Modellschluessel(wort, 0), 0);
    };
    bool komponenten = false;
    for (int a = 0; a < ertrag::kAnteile; ++a)
        komponenten = komponenten || !Ist_Null(Zahl(BWK, ertrag::Spalten(a)->Betrag));
    const auto fuellen = [&BWK](const char *spalte, int wert) {
        data::Field &f = F(BWK, spalte);
        if (f.isNull())
            f.setAsInteger(wert);
    };
    fuellen("ART_BERECHNUNG", 0);
    fuellen("ART_FORM", komponenten ? vorgabe("BERECHNUNG") : 0);
    const int ansatz = vorgabe("BERECHNUNGSANSATZ");
    // A setting of 0 is kept when BWK_PROZ holds 20, for example; with BWK_PROZ empty the choice
    // becomes 1, the lump sum. A setting of 2 depends on BWK_WERT_QM in the same way.
    const bool eingabeErfasst = (ansatz == 0 && !Ist_Null(Zahl(Gebaeude, "BWK_PROZ")))
                                || (ansatz == 2 && !Ist_Null(Zahl(Gebaeude, "BWK_WERT_QM")));
    fuellen("ART_ANSATZ", eingabeErfasst ? ansatz : 1);
    fuellen("BWK_MODELL", 0);
}

} // namespace qz::buildings

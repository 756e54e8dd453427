#include "buildings/bwk_rechner.h"

#include "buildings/ertrag.h"
#include "buildings/gebaeudefelder.h"
#include "core/calcrout.h"
#include "core/db_utils.h"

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

void BWK_Rechner::Setze(const char *Spalte, double Wert)
{
    Edit_DataSet(m_zeile);
    F(m_zeile, Spalte).setAsFloat(Wert);
}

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
    double *werte[ertrag::kAnteile] = {&k.Verwaltung, &k.Instandhaltung, &k.Schoenheit, &k.Mietausfall, &k.Betrieb};
    for (int a = 0; a < ertrag::kAnteile; ++a)
        *werte[a] = Zahl(BWK, ertrag::Spalten(a)->Betrag);
    k.Schoenheit_Inklusive = F(BWK, "FLAG_SCHOENHEIT").asInteger() == 1;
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
    F(BWK, "BWK_MODELL").setAsInteger(Modell);
}

int BWK_Modell::Vorgabeart(int Anteil, int Modell) const
{
    if (Anteil < 0 || Anteil >= ertrag::kAnteile)
        return 1;
    return m_lesen(kBwkModellGruppe, ertrag::Modellschluessel(kBwkModellArten[Anteil], Modell), 1);
}

void BWK_Modell::Bei_Oeffnen(data::DataSet &BWK, double BWK_Wert, bool Nur_Lesen) const
{
    if (Nur_Lesen || !BWK.isActive() || BWK.isEmpty())
        return;
    if (Ist_Null(BWK_Wert))
        Setze(BWK, Vorgabemodell(), false);
    else if (F(BWK, "BWK_MODELL").isNull())
        Setze(BWK, 0, true);
}

} // namespace qz::buildings

#pragma once

// The computations of the operating-cost dialogs on the rows they edit: the
// total of a building (GEBAEUDE) or of one rental unit (MIETEINHEITEN) from
// its percentage, lump sum or amount per m², and from the components of its
// operating-cost record (BWK). Each puts the row it writes into edit state;
// nothing is written while the contract is read-only.

#include <functional>

namespace qz::data {
class DataSet;
}

namespace qz::buildings {

class BWK_Rechner
{
public:
    // The building: gross income MIETE_ORT_JAHR, rental area
    // FLAECHE_MIETEINHEITEN; amounts per m² rounded as a product of two
    // places. A rental unit: its calculated MIETE_ORT_JAHR and FLAECHE; sums
    // of components not rounded.
    enum class Ebene { Gebaeude, Einheit };
    BWK_Rechner(Ebene Ebene, data::DataSet &Zeile, bool Nur_Lesen);

    // The sum of BWK_WERT of the building's rental units (buildings module).
    std::function<double()> Summe_Mieteinheiten;

    void Calc_BWK_Proz();
    void Calc_BWK_Pausch_QM();
    void Prozent_Verlassen();
    void Betrag_Verlassen();
    void QM_Verlassen();
    // Building only: BWK_WERT := the sum of the units, then percentage and
    // amount per m².
    void Calc_Berech_Einzel();
    // The sum of the record's components (the building only when ART_FORM
    // is 1).
    void Calc_Form_Einzel(const data::DataSet &BWK);

    double Rohertrag() const;
    double Flaeche() const;

private:
    void Setze(const char *Spalte, double Wert);
    Ebene m_ebene;
    data::DataSet &m_zeile;
    bool m_nurLesen;
};

// The defaults of a cost model from the settings (group "BWK_ANTEILE"): the
// three choices of model n, and the initial kind of a component.
struct BWK_Modell {
    using Lesen = std::function<int(const char *Gruppe, const QString &Schluessel, int Vorgabe)>;
    explicit BWK_Modell(Lesen Lesen);
    // The default model ("BWK_MODELl"/"BEWIRTSCHAFTUNG").
    int Vorgabemodell() const;
    // Writes ART_BERECHNUNG, ART_FORM, ART_ANSATZ of model n, and
    // BWK_MODELL := n; with Nur_Leere only the empty choices.
    void Setze(data::DataSet &BWK, int Modell, bool Nur_Leere) const;
    // The initial kind of a component (0 .. 4) under model n.
    int Vorgabeart(int Anteil, int Modell) const;
    // The dialog's opening: a default fills only what was never captured,
    // and stored choices stay. A building without operating costs
    // (Gebaeude's BWK_WERT zero or empty) takes the default model's choices
    // where the record has none; a building with costs but without choices
    // takes those of model 0 that keep its costs as captured (see the
    // definition). Nothing when read-only.
    void Bei_Oeffnen(data::DataSet &BWK, const data::DataSet &Gebaeude, bool Nur_Lesen) const;

private:
    Lesen m_lesen;
};

} // namespace qz::buildings

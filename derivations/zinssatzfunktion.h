#pragma once

// The capitalisation-rate function derivation on the capitalisation-rate
// grouping (result rows shown): i = a * ln(x) + b fitted to each group's
// ticked sales, x the remaining useful life of the main building (formula
// 1) or the gross annual income (formula 0). The formula is chosen once per
// derivation and kept on its main row (LIZI_ABH).

#include "derivations/funktionsableitung.h"

#include <optional>

class TDM_Suchprofile;

namespace qz::derivations {

class Zinssatzfunktion_Ableitung : public Funktionsableitung
{
public:
    Zinssatzfunktion_Ableitung(qz::fb::Database *Datenbank, TDM_Suchprofile &Profile, int Formel);

    int Formel() const { return m_formel; }
    // The regressor's column and its title in grids and charts.
    static QString Regressor(int Formel);
    static QString Regressortitel(int Formel);
    // The caption of the estimation button.
    static QString Schaetzungstext(int Formel);

    // The formula stored on a derivation's main row: 1 when LIZI_ABH is 1,
    // else 0 (also when empty); empty when the row cannot be read.
    static std::optional<int> Formel_Lesen(qz::fb::Database *Datenbank, int ID);
    // Stores the formula on the main row, in a transaction of its own.
    static void Formel_Schreiben(qz::fb::Database *Datenbank, int ID, int Formel);

private:
    int m_formel;
};

} // namespace qz::derivations

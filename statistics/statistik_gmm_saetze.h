#pragma once

#include <QString>

#include <optional>
#include <vector>

// The records of a regression or significance analysis as the store reads
// and writes them (STATISTIK_GMM, STATISTIK_GMM_KOEFF, STATISTIK_GMM_HYPO).
// Colours are stored with red in the lowest byte.
namespace qz::statistics {

enum class Analyseart { Regression = 0, Signifikanz = 1 };

struct Analyse_Satz {
    int ID = 0;
    int Profil = 0;
    Analyseart Art = Analyseart::Regression;
    QString Variablenname; // the dependent column
    QString Formel;
    QString Beschreibung;
    QString Protokoll;
    std::optional<double> Korrelationskoeff;
    std::optional<double> QSumme;
    bool Calc_Success = false;
    int Signifikanzniveau = 5; // percent
    bool Diagramm = true; // the curves in the chart
    bool Punktwolke = false; // the data points in the chart (one analysis of a profile)
    int Farbe_Aktiv = 0xFF0000;
    int Farbe_Passiv = 0x000080;
    int Farbe_Kurve = 0;
    int Symbol_Aktiv = 5;
    int Symbol_Passiv = 5;
    bool Prozent_Aktiv = false;
    int Prozent_Wert = 30;
    int Prozent_Farbe = 0xA4A0A0;
    bool Sigma_Aktiv = false;
    int Sigma_Wert = 3;
    int Sigma_Farbe = 0xA4A0A0;
};

struct Koeffizient_Satz {
    int ID = 0;
    QString Variablenname;
    bool Konstante = false;
    QString Param; // significance: the column of the coefficient
    QString Ableitung; // regression: the derivative; significance: the category
    int Kovarianz_Art = 0; // 0 numeric column, 1 category of a text column
    bool Kovarianz_Aktiv = false;
    std::optional<double> Naeherungswert;
    std::optional<double> Schaetzwert;
    std::optional<double> Sigma;
};

struct Hypothese_Satz {
    int ID = 0;
    QString Variablenname;
    std::optional<double> Testwert;
    std::optional<double> Fraktilwert;
    // empty unless both values are there
    std::optional<bool> Signifikant() const
    {
        if (!Testwert || !Fraktilwert)
            return std::nullopt;
        return *Testwert > *Fraktilwert;
    }
};

// The coefficients in the order the store delivers them: the constant
// first, then by column, name and derivative or category.
void Koeffizienten_Ordnen(std::vector<Koeffizient_Satz> &koeffizienten);

} // namespace qz::statistics

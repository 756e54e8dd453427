#pragma once

// The working values of one contract of the purchase-values export: its
// row, its undeveloped-land row, the representative parcel, the
// municipality key, the usage sums of agricultural land and the codes the
// lookup tables gave. A missing number stays unset (std::nullopt).

#include <QDate>
#include <QString>

#include <optional>

struct Kaufwertvertrag {
    QString Empfaenger; // the trimmed recipient code of the run

    // VERTRAGSDATEN
    int ID = 0;
    QString REG_NR_STR, REG_JAHR;
    QDate VERTRAGSDATUM;
    QString GR_POSTLEITZAHL, GR_STRASSE, GR_HAUSNUMMER;
    QString VERKAEUFER_TYP, KAEUFER_TYP; // trimmed codes, empty when missing
    int VIEW_OBJEKTART = 0;
    int ART = 0;
    std::optional<double> KAUFPREIS;
    int GEEIGNET = 0;
    std::optional<double> GR_GESAMTFLAECHE;

    // UNBEBAURLAND
    std::optional<double> GRUNDSTUECKSFLAECHE_BEREINIGT;
    int BP_ANP_ZUSCHLAEGE_FLAG = 0;
    std::optional<double> BP_ANP_KAUFPREIS_BAFREI;
    int BAUWEISE = 0;
    int ERSCHL_BEITRAG = 0;
    int WBAUL_ENTWICKLUNGSSTUFE = 0;
    int BAUW_TYP = 0;
    int BAUW_ART_NUTZUNG = 0;
    std::optional<double> KAUFPREIS_BEREINIGT;
    std::optional<double> KAUFPREIS_BEREINIGT_QM;
    std::optional<double> BRW_WERT;
    int NUTZUNG_B = 0;

    // the representative parcel (empty when none)
    QString Gemarkungsschluessel, Gemarkung, Flur, Flurstueck_Zaehler, Flurstueck_Nenner;
    std::optional<double> GK_H, GK_R;
    QString Gemeindeschluessel;

    // usage sums of agricultural land
    int Flurstuecke = 0;
    double Ertragsmesszahl = 0;
    double Flaeche_Ackerland = 0;
    double Flaeche_Gruenland = 0;
    double Flaeche_Sonstige = 0;

    // codes of the lookup tables (unset: none)
    std::optional<QString> Art_Wohnbauflaeche; // table W
    QString Status_Veraeusserer, Status_Erwerber; // table S
    QString Umfang_Transaktion; // table U
    QString Landw_Nutzung; // table L
};

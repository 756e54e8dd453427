#pragma once

// The values of one sales record of the house price index: the selection
// row, the contract's land row, the chosen parcel, the codes of the key
// tables (empty: not found) and what the data module determined.

#include <QDate>
#include <QString>

#include <optional>

struct HPIVertrag {
    int Satzart = 0; // 0 houses, 1 condominiums, 2 multi-family houses
    int ID = 0;
    QString REG_NR_STR, REG_JAHR;
    QDate VERTRAGSDATUM;
    QString GR_STRASSE, GR_HAUSNUMMER, GR_POSTLEITZAHL;
    QString GEEIGNET; // as text, empty when missing
    QString RMOD; // as text, empty when missing
    QString BAUJAHR;
    std::optional<double> SFLAECHEP, SFLAECHEG;
    QString ANZAHL_WTE, ANZAHL_GESCHOSSE; // condominiums
    int TEILMARKT = 0;
    int VERMIETUNGSSITUATION = 0;
    QString ANZ_EINHEITEN_WOHNEN, ANZ_GESCHOSSE, ANZ_EINHEITEN_GEWERBE; // multi-family houses

    // the land row
    std::optional<double> KAUFPREIS_BEREINIGT, BRW_WERT, GRUNDSTUECKSFLAECHE_BEREINIGT;
    std::optional<int> BAUW_TYP;

    // the chosen parcel (trimmed; coordinates already formatted)
    QString Gemarkungsschluessel, Flur, Flurstueck_1, Flurstueck_2, X_Wert, Y_Wert;

    // codes of the key tables
    QString Gemeindeschluessel, Veraeusserer, Erwerber, Lagequalitaet, Stockwerk;

    // the settings of the coordinates
    QString Bezugssystem, Koordinatensystem, EPSG_Code;

    QString Stellplatz;
    std::optional<int> Fahrstuhl; // the lift count
};

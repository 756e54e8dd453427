#pragma once

// The working values of one contract of a state-office delivery: its row,
// its undeveloped-land row, the representative parcel with the usage sums
// of all parcels, its free definitions and circumstances, and the codes the
// key tables gave. A missing row or null reads as 0 or empty text.

#include <QDate>
#include <QString>

#include <optional>

struct Landesamtvertrag {
    // VERTRAGSDATEN
    int ID = 0;
    int ART = 0;
    qint64 REG_NR = 0;
    QString REG_NR_STR, REG_JAHR;
    QDate VERTRAGSDATUM;
    qint64 KAUFPREIS = 0; // the whole number of the field
    qint64 GR_GESAMTFLAECHE = 0;
    QString VERKAEUFER_TYP, KAEUFER_TYP;
    int GEMEINBEDARF_FELD_1 = 0;
    int GEMEINBEDARF_FELD_3 = 0;
    QString GR_ORTSNAME;
    QString GR_POSTLEITZAHL;

    // UNBEBAURLAND
    int WBAUL_ENTWICKLUNGSSTUFE = 0;
    int BAUW_TYP = 0;
    int BAUW_ART_NUTZUNG = 0;
    int BAUWEISE = 0;
    bool BAUW_TYP_leer = true;
    bool BAUW_ART_NUTZUNG_leer = true;
    bool BAUWEISE_leer = true;

    // the representative parcel (the first one)
    QString GEMARKUNG, FLUR, FLURSTUCK_1;
    std::optional<QString> FLURSTUCK_2;

    // FREIE_DEFINITION
    QString FREI_TEXT_1, FREI_TEXT_2;
    std::optional<QString> FREI_TEXT_3;

    bool Verwandtschaftsverkauf = false;
    // the rounded usage sums of agricultural land
    qint64 Flaeche = 0;
    qint64 Ertragsmesszahl = 0;

    // codes of the key tables and rules
    QString Gemarkung, Gemeindeschluessel;
    QString Veraeusserer, Erwerber;
    QString Grundstuecksart; // agricultural plot kind
    QString Art_Grundstueck, Art_Baugebiet;
};

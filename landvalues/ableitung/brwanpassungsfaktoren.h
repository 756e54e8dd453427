#pragma once

// The factors of step 3 of the derivation: for every selected adjustment
// setting of a group one factor per sale and one per previous standard land
// value, which brings the sale or the old value to the new reference date
// and to the characteristics the zone's definition gives the new value.
//
// The computation is a pure function of the settings rows, the zone's
// definition, the sale's or old value's columns and the lookup data; it
// gives the factor columns it wrote (rounded to 2 places) and protocol
// lines. Missing data leaves a column out; errors of the lookup files (but
// an empty cell of a text table), unknown codes and a characteristic
// without a column raise and end the run.

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <optional>

namespace qz::brw {

// One adjustment setting of the group (BRWABLEITUNGANPASSUNGEN).
struct TAnpassungseinstellung {
    int Art = 0; // characteristic code
    int Art_Berechnung = 1; // computation code
    int Auswahl = 0; // 1 = selected
    std::optional<double> Faktor;
    std::optional<double> Prozent;
    QString Quelle;
    QString Gruppe;
};

// The zone's definition of the new value: BRW_NEU by characteristic code;
// a code without a row is absent, an empty column a null text.
using TBRWDefinition = QMap<int, QString>;

// What is adjusted: a sale (its columns of VERTRAGSDATEN and UNBEBAURLAND)
// or a previous standard land value (its columns of N_BODENRICHTWERTE).
struct TAnpassungsobjekt {
    bool Vertrag = true;
    QVariantMap Spalten; // by column name; a missing column counts as null
    // Sale only: the filled Ackerzahlen and Grünlandzahlen of the uses of
    // its parcels, and the contract's Bonität.
    QList<double> Ackerzahlen;
    QList<double> Gruenlandzahlen;
    std::optional<double> Bonitaet;
};

// One row of the index series of building land (N_BW_ANP_STICHTAG).
struct TStichtagsindex {
    QDate Datum;
    double Faktor = 0;
};

// The lookup data of a run. The functions raise as the lookup-table
// readers do; the series is taken as ascending by date.
struct TAnpassungsnachschlag {
    // "Bodenpreis-Indizes" of the source and group at a date, not rounded.
    std::function<double(const QString &Quelle, const QString &Gruppe, const QDate &Datum)> Index;
    // The coefficient of a table at a value, not rounded.
    std::function<double(const QString &Tabelle, const QString &Quelle, const QString &Gruppe, double Wert)>
        Koeffizient;
    // The cell of a text table in the column headed Spalte and the row
    // headed Zeile.
    std::function<double(const QString &Tabelle, const QString &Quelle, const QString &Gruppe, const QString &Spalte,
                         const QString &Zeile)>
        Tabellenwert;
    QVector<TStichtagsindex> Stichtagsreihe;
};

// A date column: a date, a time stamp, or a day number (days since 30
// December 1899, as the standard land values store their key date); null
// gives an invalid date.
QDate Datum_der_Spalte(const QVariant &Wert);

// The readers of the lookup-table files in the folder, and the series.
TAnpassungsnachschlag Nachschlag_im_Ordner(const QString &Pfad, QVector<TStichtagsindex> Stichtagsreihe);

// The factor column of a characteristic code in a sale's adjustment row and
// whether it holds the reciprocal of the sale's own factor; raises
// "Ungültiger Übergabeparamter für function GetVertragFaktorField" for a
// code without a column.
QString GetVertragFaktorField(int Code, bool &Eigener_Faktor);
// The same for a previous value's row ("... GetBRWFaktorField").
QString GetBRWFaktorField(int Code);
// All factor columns of a sale's (26) or a previous value's (14) row.
QStringList Vertrag_Faktorspalten();
QStringList BRW_Faktorspalten();

// The value of the series at a date: the row's factor on its date, between
// two rows interpolated, past the last row extended by 6.62 % a year of
// 365.25 days, rounded to 2 places. False, with a protocol line, before the
// first row; false without a line for an empty series.
bool Ermittle_Stichtagsindex(const QVector<TStichtagsindex> &Reihe, const QDate &Datum, double &Wert,
                             QStringList &Protokoll);

// Whether a selected setting asks for the contribution of the sale (code
// 31) or of the previous value (code 32).
bool Ist_Beitrag_Kaufpreis_gewaehlt(const QList<TAnpassungseinstellung> &Einstellungen);
bool Ist_Beitrag_BRW_gewaehlt(const QList<TAnpassungseinstellung> &Einstellungen);

// The factors of the selected settings, in their order, for the object at
// the group's reference date: the written factor columns by name.
using TFaktorspalten = QMap<QString, double>;
TFaktorspalten Berechne_Anpassungsfaktoren(const QList<TAnpassungseinstellung> &Einstellungen,
                                           const TBRWDefinition &Definition, const QDate &Stichtag,
                                           const TAnpassungsobjekt &Objekt, const TAnpassungsnachschlag &Nachschlag,
                                           QStringList &Protokoll);

} // namespace qz::brw

#pragma once

// The arithmetic of step 3 of the derivation: the product of a row's
// factors, the new value of a sale or of a previous standard land value,
// and the window of previous values that are adjusted.

#include "landvalues/ableitung/brwanpassungsfaktoren.h"
#include "landvalues/ableitung/brwzonenanpassung.h"

#include <optional>

namespace qz::brw {

// The product of the factors, each rounded to 2 places, zeros left out,
// rounded to 2 places; none when no factor is left.
std::optional<double> Faktorprodukt(const TFaktorspalten &Faktoren);

// The new value of a sale. With cleaned prices: the product applied to the
// cleaned price per m² plus the contribution (the price plus contribution
// when there is no product). With prices already converted: only the date
// factor applied to the converted price (the converted price when there is
// none). Rounded to 2 places.
struct TVertragswert {
    bool Kaufpreise_bereinigt = true;
    double Kaufpreis_bereinigt_qm = 0;
    std::optional<double> Kaufpreis_angepasst;
    std::optional<double> Faktor;
    std::optional<double> Faktor_Wertverhaeltnisse;
    double Beitrag = 0; // the chosen contribution, 0 when none
};
std::optional<double> Neuer_Kaufpreis(const TVertragswert &v);
// The new value of a previous standard land value.
double Neuer_BRW(double Wert, std::optional<double> Faktor, double Beitrag);

// The previous values adjusted: from the reference date L years earlier
// (included; 29 February becomes 28 February in a common year) to the
// reference date (excluded).
struct TZeitraum {
    QDate Von;
    QDate Vor;
};
TZeitraum Rueckschau_Zeitraum(const QDate &Stichtag, quint16 Jahre);

// The adjusted row of a sale of the zone (columns of the zone's sales
// query): its protocol line "Vertrag: <Reg.-Nr.>/<year> wird angepasst.",
// the factors, their product, the chosen contribution and the new value.
TAnpassungszeile Passe_Vertrag_an(const QList<TAnpassungseinstellung> &Einstellungen, const TBRWDefinition &Definition,
                                  const QDate &Stichtag, const TAnpassungsobjekt &Vertrag,
                                  const TAnpassungsnachschlag &Nachschlag, bool Kaufpreise_bereinigt,
                                  QStringList &Protokoll);
// The same for a previous standard land value (columns STICHTAG, WERT and
// BEITRAEGE), with the line "Bodenrichtwert zum Stichtag: <date> wird
// angepasst.".
TAnpassungszeile Passe_BRW_an(const QList<TAnpassungseinstellung> &Einstellungen, const TBRWDefinition &Definition,
                              const QDate &Stichtag, const TAnpassungsobjekt &Bodenrichtwert,
                              const TAnpassungsnachschlag &Nachschlag, QStringList &Protokoll);

} // namespace qz::brw

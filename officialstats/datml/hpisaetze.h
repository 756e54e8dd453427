#pragma once

// The records of the house price index as tables of fields read by one
// writer: the sales records "SA_bebaute_Grundstücke",
// "SA_Wohnungseigentum" and "SA_Mehrfamilienhaus", and the record of the
// transaction counts and money turnover "SA_Transaktionsanzahlen_Geldumsätze".

#include <QString>

#include <optional>

struct HPIVertrag;
class TDatMLNachricht;

namespace qz::officialstats::hpi {

// The kind of building of a one- or two-family house by its building-use
// type: 5 detached "1", 2 and 3 row houses "2", 4 semi-detached "3"; empty
// for any other.
QString Gebaeudeart(std::optional<int> bauwTyp);

// The kennung of a sales record type (0, 1, 2).
QString Satzkennung(int satzart);
void Schreibe_Verkauf(const HPIVertrag &v, TDatMLNachricht &nachricht);

// A stored coordinate rounded to whole units (half to even), with three
// decimals after a decimal comma; empty for none.
QString Koordinate(const std::optional<double> &wert);
// RMOD rounded: 0-5 "1", 6-10 "2", 11-20 "3", else empty.
QString Modernisierungsgrad(const QString &rmod);

// The counts and money of the three kinds (0, 1, 2) by age class
// (Bestand, Neubau, Baujahr unbekannt).
struct Transaktionszahlen {
    qint64 Anzahl[3][3] = {};
    qint64 Geld[3][3] = {};
};
// `schaetzung`: the estimate as typed (written trimmed when not empty).
void Schreibe_Transaktionen(const Transaktionszahlen &z, const QString &schaetzung, TDatMLNachricht &nachricht);

} // namespace qz::officialstats::hpi

#pragma once

// The figures of a contract's Sachwert summary that are the sums of its
// buildings (the same column in GEBAEUDE and SACHWERT): rents, areas of the
// rental units, building values and operating costs. The buildings module
// and the recalculation take them over by one rule: a figure some building
// carries becomes the buildings' sum; a figure none of them carries keeps
// the summary's stored one (an older or imported contract may hold it only
// there), unless a building that carried it changed or went.

#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace qz::data {
class DataSet;
}
namespace qz::fb {
class Statement;
}
namespace qz::abgeleitet {
class Leser;
}

namespace qz::buildings {

struct Sachwertsumme {
    const char *spalte;
    const char *titel; // as the protocol names it
};
extern const std::array<Sachwertsumme, 13> kSachwertsummen;

// The statement that sums them over the buildings of the contract :ID, in
// its first columns; Weitere are further columns of the same reading.
QString Sachwertsummen_Abfrage(const QString &Weitere = QString());

// Runs the prepared statement for the contract and writes the sums into the
// summary row (put into edit state): a figure some building carries becomes
// the sum to the cent; one no building carries keeps the stored figure,
// unless its column is in Neu_Aufbauen (a building that carried it changed
// or went), which makes it 0. The captions of the stored figures (not empty,
// not 0) that stayed.
QStringList Sachwertsummen_Uebernehmen(fb::Statement &Summen, int Vertrag, data::DataSet &Sachwert,
                                       const QSet<QString> &Neu_Aufbauen = {});
// The same with the sums of a statement the caller executed (its first
// columns; none without a row).
QStringList Sachwertsummen_Uebernehmen(const fb::Statement &Summen, data::DataSet &Sachwert,
                                       const QSet<QString> &Neu_Aufbauen = {});

// The values of the summary from its sums, each where the declaration of
// the derived figures lets it be computed (core/abgeleitete_werte.h): ZEITWERT
// (buildings and outdoor facilities), ZWSUMME1 (with the land value;
// buildings without a value add nothing), WERT (with the special features)
// and WERT_RD; a value that lacks what it needs stays as it is, not 0.
void Sachwert_Zeitwerte(data::DataSet &Sachwert, const abgeleitet::Leser &Werte, double Besonderheiten);

// REINERTRAG (local rent less operating costs) where one of them is there;
// the net income, none when it was not computed (it stays as it is).
std::optional<double> Sachwert_Reinertrag(data::DataSet &Sachwert, const abgeleitet::Leser &Werte);

// A ratio of the summary (a price over a rent or an area of it), where the
// declaration lets it be computed (a divisor empty or 0 leaves it as it is).
void Sachwert_Quotient(data::DataSet &Sachwert, const abgeleitet::Leser &Werte, const char *Ziel, long double Zaehler,
                       const char *Nenner);

// A figure of the summary from the value given, where the declaration lets
// it be computed.
void Sachwert_Setzen(data::DataSet &Sachwert, const abgeleitet::Leser &Werte, const char *Ziel, double Wert);

} // namespace qz::buildings

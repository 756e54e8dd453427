#pragma once

#include <QString>

#include <functional>

namespace qz::data {
class DataSet;
}

// Walking the rows of a search grid (all fields text).
namespace qz::cadastre {

// Runs the step on every row from the first to the last.
void Alle_Zeilen(qz::data::DataSet &Eingaben, const std::function<void()> &Schritt);
// The text of a field of the current row (empty when null or missing).
QString Feldtext(qz::data::DataSet &Eingaben, const QString &Feld);

} // namespace qz::cadastre

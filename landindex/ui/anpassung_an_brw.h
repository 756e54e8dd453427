#pragma once

// The conversion of several contracts to their standard land value as the
// clerk starts it on a list of contracts: the choice of the contracts
// ("Anpassung an den BRW", with "Einzelanpassungen" for marking them one by
// one), the settings in the conversion dialog without results, and the run
// with its protocol.

#include <QList>

#include <functional>

class QWidget;
class TDM_Datenbanken;
namespace qz::data {
class DataSet;
}

namespace qz::landindex {

// Vertraege: contract IDs in list order. Without the right to recalculate
// several contracts the clerk is told so and nothing happens.
void Anpassung_an_BRW(QWidget *Besitzer, TDM_Datenbanken &dm, const QList<int> &Vertraege);
// The same on a list that is already there (a derivation group's result
// rows, columns as Anpassungsliste_Lesen gives them), whose individual
// marks Umschalten (by the row's ID) and Invertieren change; false when
// nothing ran.
bool Anpassung_an_BRW_Liste(QWidget *Besitzer, TDM_Datenbanken &dm, qz::data::DataSet &Liste,
                            std::function<void(int ID)> Umschalten, std::function<void()> Invertieren);

} // namespace qz::landindex

#pragma once

// The conversion of several contracts to their standard land value as the
// clerk starts it on a list of contracts: the choice of the contracts
// ("Anpassung an den BRW", with "Einzelanpassungen" for marking them one by
// one), the settings in the conversion dialog without results, and the run
// with its protocol.

#include <QList>

class QWidget;
class TDM_Datenbanken;

namespace qz::landindex {

// Vertraege: contract IDs in list order. Without the right to recalculate
// several contracts the clerk is told so and nothing happens.
void Anpassung_an_BRW(QWidget *Besitzer, TDM_Datenbanken &dm, const QList<int> &Vertraege);

} // namespace qz::landindex

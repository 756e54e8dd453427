#pragma once

#include "statistics/feldauswahl_zusammenstellung.h"

#include <QString>

#include <functional>

class QWidget;
class TDM_Datenbanken;

namespace qz::statistics {

// What the statistics module window takes of the search, handed in by the
// program: the field-selection panel and the criteria of the search whose
// hits it compiles.
struct Statistikmodul_Suchteile {
    // The field-selection panel, made on the window's splitter, acting on
    // the window's compilation.
    std::function<QWidget *(QWidget *eltern, TDM_Datenbanken &dm, const Feldauswahl_Zusammenstellung &zusammenstellung)>
        Feldauswahl;
    // The stated criteria of the search in the result list as plain text;
    // empty without one.
    std::function<QString()> Selektionskriterien;
};

} // namespace qz::statistics

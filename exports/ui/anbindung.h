#pragma once

// The link of the exports into the main window: the comparison-price export
// of the result list and the export of the lookup lists of their windows.

#include <functional>
#include <memory>

class TDM_Text;

namespace qz::data {
class DataSet;
}

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::exports {

// What the comparison-price export reads, handed in by the program: the
// rows chosen for output (null while there are none) and a text module of
// the export's own. Without them the export does nothing.
struct Ausgabe {
    std::function<qz::data::DataSet *()> Zeilen;
    std::function<std::unique_ptr<TDM_Text>()> Textmodul;
};

// The windows take the services the link table holds when it is called
// (TMainF_Anbindung::Dienste, set by the program before).
void Anbinden(mainf::TMainF_Anbindung &anbindung, Ausgabe ausgabe = {});

} // namespace qz::exports

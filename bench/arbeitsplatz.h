#pragma once

// A workstation for the benchmarks: a copy of a kept contract database
// under the program's file name, the main window as the core sees it, and
// the central data module connected to it, alone or with every data module
// the main program attaches, made from the subsystems' own link routines.
// Only one workstation at a time holds the main window link.

#include "core/mainwindowlink.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"

#include <QTemporaryDir>

#include <memory>

namespace qz::mainf {
class Datenmodule;
struct TMainF_Anbindung;
}
#include <vector>

namespace qz::bench {

class Arbeitsplatz : public MainWindowLink
{
public:
    // A copy of the database with `vertraege` contracts (see Bestand).
    explicit Arbeitsplatz(int vertraege, bool programmodule = false);
    ~Arbeitsplatz() override;

    TModulspezifische_Einstellungen *Modulspezifische_Einstellungen() override { return &m_einstellungen; }

    TDM_Datenbanken &dm() { return *m_zentral; }

    // With the program's modules: their globals name the modules of one
    // workstation only, so a workstation that does not measure now frees
    // them (ruhen) and makes them anew (wecken) before it does; the
    // central data module goes and comes with them.
    void ruhen();
    void wecken();
    QString datei() const;
    // `anzahl` contract IDs spread evenly over the table; `versatz` takes
    // each one's successor that many places on (a second sample that
    // shares no contract with the first).
    std::vector<int> Stichprobe(int anzahl, int versatz = 0);

private:
    QTemporaryDir m_ordner;
    TModulspezifische_Einstellungen m_einstellungen;
    std::unique_ptr<TDM_Datenbanken> m_dm; // alone
    std::unique_ptr<mainf::TMainF_Anbindung> m_anbindung;
    std::unique_ptr<mainf::Datenmodule> m_module; // with the program's modules
    TDM_Datenbanken *m_zentral = nullptr;
};

} // namespace qz::bench

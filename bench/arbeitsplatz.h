#pragma once

// A workstation for the benchmarks: a copy of a kept contract database
// under the program's file name, the main window as the core sees it, and
// the central data module connected to it. Only one workstation at a time
// holds the main window link.

#include "core/mainwindowlink.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"

#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace qz::bench {

class Arbeitsplatz : public MainWindowLink
{
public:
    // A copy of the database with `vertraege` contracts (see Bestand).
    explicit Arbeitsplatz(int vertraege);
    ~Arbeitsplatz() override;

    TModulspezifische_Einstellungen *Modulspezifische_Einstellungen() override { return &m_einstellungen; }

    TDM_Datenbanken &dm() { return *m_dm; }
    QString datei() const;
    // `anzahl` contract IDs spread evenly over the table; `versatz` takes
    // each one's successor that many places on (a second sample that
    // shares no contract with the first).
    std::vector<int> Stichprobe(int anzahl, int versatz = 0);

private:
    QTemporaryDir m_ordner;
    TModulspezifische_Einstellungen m_einstellungen;
    std::unique_ptr<TDM_Datenbanken> m_dm;
};

} // namespace qz::bench

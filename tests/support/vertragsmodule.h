#pragma once

// The program's shared data modules of the contract roads: the lookup
// lists, the contract, NHK and buildings modules attached to the link table
// as the main window attaches them, made with the central data module of
// the clerk "Meier" on the test's main database, and freed again.

#include "buildings/anbindung.h"
#include "contract/anbindung.h"
#include "core/mainf_anbindung.h"
#include "core/tdm_datenbanken.h"
#include "lookup/anbindung.h"
#include "nhk/anbindung.h"
#include "shell/datenmodule.h"

#include <gtest/gtest.h>

namespace qz::test {

class Vertragsmodule
{
public:
    Vertragsmodule()
    {
        lookup::Anbinden(anbindung);
        contract::Anbinden(anbindung, [] { return DM_Datenbanken; });
        nhk::Anbinden(anbindung);
        buildings::Anbinden(anbindung);
        module.Erzeugen(anbindung, [](TDM_Datenbanken &d) { d.Benutzer_Name = QStringLiteral("Meier"); });
        dm = module.Zentral();
        EXPECT_TRUE(dm->Check_Connection());
    }
    ~Vertragsmodule() { module.Freigeben(anbindung); }
    Vertragsmodule(const Vertragsmodule &) = delete;
    Vertragsmodule &operator=(const Vertragsmodule &) = delete;

    mainf::TMainF_Anbindung anbindung;
    mainf::Datenmodule module;
    TDM_Datenbanken *dm = nullptr;
};

} // namespace qz::test

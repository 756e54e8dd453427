#pragma once

// The services of a central data module that is never connected, for the
// criteria windows a test builds without a database: the windows receive
// them when they are made, and nothing asks the database while the test
// does not fill their lists.

#include "core/dienste.h"
#include "core/tdm_datenbanken.h"

namespace qz::test {

class OhneDatenbank
{
public:
    qz::Dienste &Dienste() { return m_dm.Dienste(); }

private:
    TDM_Datenbanken m_dm;
};

} // namespace qz::test

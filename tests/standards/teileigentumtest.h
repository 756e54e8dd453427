#pragma once

// A workstation with a new contract and its buildings, the condominium
// data module on it, and a catalogue of building standards that the test
// seeds before the workstation opens.

#include "contract/tdm_wohnungsteileigentum.h"
#include "tests/buildings/gebaeudetest.h"

#include <gtest/gtest.h>

#include <memory>

namespace qz::test {

class TeileigentumTest : public GebaeudeTest
{
protected:
    void SetUp() override
    {
        katalog();
        GebaeudeTest::SetUp();
        teileigentum = std::make_unique<TDM_WohnungsTeileigentum>(dm.get());
    }

    void TearDown() override
    {
        if (dm) {
            try {
                dm->Close_Vertragsdaten();
            } catch (...) {
                // the test's own result counts, not a failed close after it
            }
        }
        teileigentum.reset();
        GebaeudeTest::TearDown();
    }

    // The catalogue rows of the test.
    virtual void katalog() = 0;

    // The condominium record of the contract; a new one when it has none.
    data::DataSet &teileigentumssatz()
    {
        data::DataSet &t = *teileigentum->IBQuery_Teileigentum();
        if (!t.isActive()) {
            EXPECT_TRUE(teileigentum->Open_Teileigentum());
        }
        if (t.isEmpty()) {
            t.append();
            Post_DataSet(t);
        }
        return t;
    }

    int anzahl(const QString &sql) { return wert(sql).toInt(); }

    std::unique_ptr<TDM_WohnungsTeileigentum> teileigentum;
};

} // namespace qz::test

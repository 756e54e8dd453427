#pragma once

// A test database with the central data module and the text data module
// over it (the read-side copy of a contract for documents).

#include "lookup/tdm_text.h"
#include "tests/core/feldlogiktest.h"

namespace qz::test {

class TextTest : public FeldlogikTest
{
protected:
    void SetUp() override
    {
        FeldlogikTest::SetUp();
        text = std::make_unique<TDM_Text>(dm.get());
    }
    void TearDown() override
    {
        text.reset();
        FeldlogikTest::TearDown();
    }
    std::unique_ptr<TDM_Text> text;
};

} // namespace qz::test

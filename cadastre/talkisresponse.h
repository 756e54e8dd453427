#pragma once

#include "cadastre/talkisprotokoll.h"
#include "cadastre/tgrundbuchlist.h"

#include <memory>

// The result of one request cycle; the caller owns it.
class TAlkisResponse
{
public:
    // null when no answer was read (tests, error status, nothing found)
    std::unique_ptr<TGrundbuchList> Grundbuecher;
    std::unique_ptr<TAlkisProtokoll> Protokoll;
};

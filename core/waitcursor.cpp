/*
 * Calls the installed handler when the count of live WaitCursor objects leaves zero and when it
 * returns there.
 */
#include "core/waitcursor.h"

#include "platform/text/ausnahmeprotokoll.h"

#include <utility>

namespace qz {

namespace {

WaitCursor::Handler &handler()
{
    static WaitCursor::Handler h;
    return h;
}

int &depth()
{
    static int d = 0;
    return d;
}

} // namespace

WaitCursor::WaitCursor()
{
    if (depth()++ == 0 && handler())
        handler()(true);
}

WaitCursor::~WaitCursor()
{
    if (--depth() == 0 && handler()) {
        // A destructor is noexcept, so an exception leaving it would end the program.
        try {
            handler()(false);
        } catch (...) {
            qz::Ausnahme_Protokollieren("Wartezeiger: Zurücksetzen");
        }
    }
}

void WaitCursor::install(Handler h)
{
    handler() = std::move(h);
}

} // namespace qz

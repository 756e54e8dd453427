#include "core/mainwindowlink.h"

namespace qz {

namespace {
MainWindowLink *g_link = nullptr;
}

MainWindowLink &MainWindowLink::current()
{
    static MainWindowLink quiet;
    return g_link ? *g_link : quiet;
}

void MainWindowLink::install(MainWindowLink *link)
{
    g_link = link;
}

} // namespace qz

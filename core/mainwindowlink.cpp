/*
 * Holds the process-wide pointer behind current() and install().
 */
#include "core/mainwindowlink.h"

#include "core/qzexception.h"

namespace qz {

namespace {
MainWindowLink *g_link = nullptr;
}

int MainWindowLink::Get_Benutzer_ID() const
{
    throw Exception(QStringLiteral("Die ID des Benutzers wurde noch nicht eingetragen."));
}

MainWindowLink &MainWindowLink::current()
{
    static MainWindowLink quiet;
    return g_link ? *g_link : quiet;
}

void MainWindowLink::install(MainWindowLink *link)
{
    // Not owned: pass null before the link dies, and current() returns the quiet default again.
    g_link = link;
}

} // namespace qz

// The stand-ins of the XML log's functions (xmlprotokoll.h): the module is
// loaded at the first call.
#include "platform/protokoll/xmlprotokoll.h"

#include "platform/nachladen/stellvertreter.h"

QZ_MODUL(modul, QZ_XMLPROTOKOLL_MODUL, "liblog4cxx15", "Das XML-Protokoll kann nicht geschrieben werden")

QZ_STELLVERTRETER(modul(), void *, qz_xmlprotokoll_starten, (const char *d, const char *name, char *f, std::size_t n),
                  (d, name, f, n))
QZ_STELLVERTRETER(modul(), void, qz_xmlprotokoll_entfernen, (void *a), (a))
QZ_STELLVERTRETER(modul(), void, qz_xmlprotokoll_ereignis, (int s, const char *t, int nur), (s, t, nur))
QZ_STELLVERTRETER(modul(), void, qz_xmlprotokoll_beenden, (), ())

namespace qz::xmlprotokoll {

bool Geladen()
{
    return modul().Geladen();
}

void Ereignis(int stufe, const char *text, bool nurMitAusgabe)
{
    if (Geladen())
        qz_xmlprotokoll_ereignis(stufe, text, nurMitAusgabe ? 1 : 0);
}

void Beenden()
{
    if (Geladen())
        qz_xmlprotokoll_beenden();
}

} // namespace qz::xmlprotokoll

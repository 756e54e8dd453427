// An outside library for the tests of the main window. Built twice: with
// QZ_MIT_EINTRAEGEN it offers every entry and writes what it received into
// the file named by QZ_PLUGIN_PROTOKOLL; without, it offers none.
#include "shell/plugins_abi.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef QZ_MIT_EINTRAEGEN

namespace {

void protokolliere(const char *eintrag, const char *a, const char *b, const char *c)
{
    const char *datei = std::getenv("QZ_PLUGIN_PROTOKOLL");
    if (!datei)
        return;
    if (FILE *f = std::fopen(datei, "a")) {
        std::fprintf(f, "%s|%s|%s|%s\n", eintrag, a ? a : "", b ? b : "", c ? c : "");
        std::fclose(f);
    }
}

} // namespace

extern "C" __attribute__((visibility("default"))) int StarteInfodaten(const QZ_Infodaten *a)
{
    protokolliere("StarteInfodaten", a->PLZ, a->Ort, a->Zeichensatz);
    return a->PLZ && *a->PLZ ? 1 : 0;
}

extern "C" __attribute__((visibility("default"))) int StarteExport(const QZ_IEX_Export *a)
{
    protokolliere("StarteExport", a->IDs, a->Datei, a->Version);
    return 1;
}

extern "C" __attribute__((visibility("default"))) int StarteImport(const QZ_IEX_Import *a)
{
    protokolliere("StarteImport", a->Datei, a->Schnellimport ? "1" : "0", a->Version);
    return 1;
}

extern "C" __attribute__((visibility("default"))) int StarteDatenkiosk(const QZ_Datenkiosk *a)
{
    protokolliere("StarteDatenkiosk", a->Objektart, a->Gebaeude_ID, a->Vier);
    a->Setze_Wert(a->Kontext, 0, "Antwort");
    *a->Ergebnis1 = 7;
    return 1;
}

#else

extern "C" __attribute__((visibility("default"))) int Andere_Funktion()
{
    return 0;
}

#endif

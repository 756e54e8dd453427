// The market-data shop's library for the tests: writes what it received
// into the file named by QZ_KIOSK_PROTOKOLL and answers with the rent
// given in QZ_KIOSK_MIETE (a number in the C form, whatever the
// program's locale) as a number.
#include "buildings/vergleichsmiete_abi.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

extern "C" __attribute__((visibility("default"))) int StarteVergleichsmiete(const QZ_Vergleichsmiete *a)
{
    if (const char *datei = std::getenv("QZ_KIOSK_PROTOKOLL"))
        if (FILE *f = std::fopen(datei, "a")) {
            std::fprintf(f, "%s|%d|%s|%s\n", a->Anfrageart, a->Gebaeude_ID, a->Konto_EMail ? a->Konto_EMail : "",
                         a->Konto_Passwort ? a->Konto_Passwort : "");
            std::fclose(f);
        }
    const char *miete = std::getenv("QZ_KIOSK_MIETE");
    if (a->Groesse >= static_cast<int>(sizeof(QZ_Vergleichsmiete)) && a->Ergebnis1)
        *a->Ergebnis1 = miete ? strtod_l(miete, nullptr, newlocale(LC_ALL_MASK, "C", nullptr)) : 0;
    a->Setze_Ergebnis(a->Kontext, 0, "Vergleichsmiete ermittelt");
    return 1;
}

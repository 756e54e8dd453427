// A stand-in of the statistics connector library "connect" for the tests:
// the six entries of officialstats/common/connect_abi.h. What it answers is
// steered by the environment:
//   QZ_CONNECT_PROTOKOLL  file to which every call appends one line
//   QZ_CONNECT_ANTWORT    the answer of a send (default "STEMPEL-1")
//   QZ_CONNECT_ABRUF      the answer of a fetch (default empty)
//   QZ_CONNECT_FEHLER     set: every entry reports this error text
// A message containing "ungueltig" is not valid. Returned texts are
// allocated here and freed by CONNECT_FreeMemory.
#include "officialstats/common/connect_abi.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#define QZ_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

void protokolliere(const std::string &zeile)
{
    const char *datei = std::getenv("QZ_CONNECT_PROTOKOLL");
    if (!datei)
        return;
    if (FILE *f = std::fopen(datei, "a")) {
        std::fprintf(f, "%s\n", zeile.c_str());
        std::fclose(f);
    }
}

std::string text(const char *t)
{
    return t ? t : "(null)";
}

char *kopie(const std::string &s)
{
    char *k = static_cast<char *>(std::malloc(s.size() + 1));
    std::memcpy(k, s.c_str(), s.size() + 1);
    return k;
}

// Sets the error arguments when an error is asked for.
bool fehler(int *flag, char *puffer, const int *groesse)
{
    const char *f = std::getenv("QZ_CONNECT_FEHLER");
    if (!f)
        return false;
    *flag = 1;
    std::snprintf(puffer, static_cast<size_t>(*groesse), "%s", f);
    return true;
}

std::string umgebung(const char *name, const char *vorgabe)
{
    const char *w = std::getenv(name);
    return w ? w : vorgabe;
}

} // namespace

QZ_EXPORT int CONNECT_Validate(int *flag, char *puffer, int *groesse, const char *nachricht, const char *java,
                               const char *lib)
{
    protokolliere("Validate|" + text(java) + "|" + text(lib) + "|" + std::to_string(std::strlen(nachricht)));
    if (fehler(flag, puffer, groesse))
        return 0;
    return std::strstr(nachricht, "ungueltig") ? 0 : 1;
}

QZ_EXPORT char *CONNECT_MakeConnectionProperties(int *flag, char *puffer, int *groesse, const char *benutzer,
                                                 const char *passwort, const char *, const char *)
{
    protokolliere("Properties|" + text(benutzer) + "|" + (passwort && *passwort ? "passwort" : "ohne"));
    fehler(flag, puffer, groesse);
    return kopie("benutzer=" + text(benutzer));
}

QZ_EXPORT char *CONNECT_MakeConnectionPropertiesFromIDAndFile(int *flag, char *puffer, int *groesse,
                                                              const char *benutzer, const char *passwort,
                                                              const char *datei, const char *, const char *)
{
    protokolliere("PropertiesDatei|" + text(benutzer) + "|" + (passwort && *passwort ? "passwort" : "ohne") + "|"
                  + text(datei));
    fehler(flag, puffer, groesse);
    return kopie("benutzer=" + text(benutzer) + ";proxy");
}

QZ_EXPORT char *CONNECT_SendMessageAndGetProtocol(int *flag, char *puffer, int *groesse, const char *nachricht,
                                                  const char *verbindung, const char *, const char *)
{
    protokolliere("Send|" + text(verbindung) + "|" + text(nachricht));
    if (fehler(flag, puffer, groesse))
        return nullptr;
    return kopie(umgebung("QZ_CONNECT_ANTWORT", "STEMPEL-1"));
}

QZ_EXPORT char *CONNECT_FetchProtocol(int *flag, char *puffer, int *groesse, const char *stempel, const char *leer,
                                      const char *verbindung, const char *, const char *)
{
    protokolliere("Fetch|" + text(stempel) + "|" + text(leer) + "|" + text(verbindung));
    if (fehler(flag, puffer, groesse))
        return kopie("verworfen");
    return kopie(umgebung("QZ_CONNECT_ABRUF", ""));
}

QZ_EXPORT void CONNECT_FreeMemory(char *t)
{
    protokolliere("Free");
    std::free(t);
}

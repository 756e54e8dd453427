#pragma once

// The entries of the maker's outside libraries as C structures: what the
// main program hands to "StarteExport" and "StarteImport" (QuendraIEX),
// "StarteInfodaten" (Infodaten) and "StarteDatenkiosk" (Datenkiosk). Texts
// are UTF-8 and valid for the call only; an entry returns non-zero for
// success. This header needs nothing but a C or C++ compiler, so that the
// libraries can be built without the program's sources.

#ifdef __cplusplus
extern "C" {
#endif

// "StarteExport"
struct QZ_IEX_Export {
    int Groesse; // sizeof the structure, for later extensions
    unsigned long long Fenster; // native handle of the application window
    const char *Datenbank;
    const char *Benutzer;
    const char *Passwort;
    const char *Zeichensatz;
    const char *Modul;
    int Wurzel; // 1: the user's settings
    const char *IDs; // the contract IDs, one per line
    const char *Datei;
    int GAA_Kennung;
    int Reserviert;
    int Auswahl;
    const char *Version;
    const char *Systemordner;
    int Export_Felder;
};

// "StarteImport"
struct QZ_IEX_Import {
    int Groesse;
    unsigned long long Fenster;
    const char *Datenbank;
    const char *Benutzer;
    const char *Passwort;
    const char *Zeichensatz;
    const char *Modul;
    int Wurzel;
    int Reserviert1;
    const char *Datei;
    int GAA_Kennung;
    int Reserviert2;
    const char *Version;
    int Schnellimport;
};

// "StarteInfodaten"
struct QZ_Infodaten {
    int Groesse;
    unsigned long long Fenster;
    const char *Datenbank; // full path of the lookup database
    const char *Benutzer;
    const char *Passwort;
    const char *Zeichensatz;
    int Unix_Pfade;
    const char *Modul;
    int Wurzel;
    const char *PLZ;
    const char *Ort;
};

// "StarteDatenkiosk": results come back through Setze_Wert (index 0..5 of
// the caller's values) and the two integers.
struct QZ_Datenkiosk {
    int Groesse;
    unsigned long long Fenster;
    const char *Datenbank;
    const char *Benutzer;
    int *Ergebnis1;
    int *Ergebnis2;
    const char *Werte[6];
    void (*Setze_Wert)(void *kontext, int index, const char *wert);
    void *Kontext;
    int Flag1;
    int Flag2;
    int Flag3;
    const char *Gebaeude_ID;
    const char *Vier;
    const char *Objektart;
    const char *Tempordner;
    const char *Leer;
    const char *Null;
    int Vertrag_ID;
    const char *Passwort;
    const char *Konto_EMail;
    const char *Konto_Passwort;
};

typedef int (*QZ_StarteExport)(const struct QZ_IEX_Export *);
typedef int (*QZ_StarteImport)(const struct QZ_IEX_Import *);
typedef int (*QZ_StarteInfodaten)(const struct QZ_Infodaten *);
typedef int (*QZ_StarteDatenkiosk)(const struct QZ_Datenkiosk *);
#ifdef __cplusplus
}
#endif

#pragma once

// The comparison-rent entry of the market-data shop's library ("Datenkiosk",
// entry "StarteVergleichsmiete") as a C structure. The program hands over
// only what the request needs: the contract and building keys and the
// building and plot values; the library reaches no database and gets no
// password. Texts are UTF-8 and valid for the call only; results come back
// through Setze_Ergebnis (0 the notice text, 1 the comparison rent per m² as
// text with a decimal comma, 2 the second value, 3 the fitting-out, 4 the
// year of construction and 5 the land value per m² the shop assumed). The
// entry returns non-zero for success.
//
// Since the shop's account was added (the fields after Kontext, present when
// Groesse covers them), the library also gets the shop account to log in
// with, and may give the comparison rent and the second value as numbers
// through Ergebnis1 and Ergebnis2 (both 0 before the call); the program then
// shows them in its own number form. A text given for index 1 or 2 goes
// before the number.

#ifdef __cplusplus
extern "C" {
#endif

struct QZ_Vergleichsmiete {
    int Groesse; // sizeof the structure, for later extensions
    unsigned long long Fenster; // native handle of the application window
    const char *Anfrageart; // "12": comparison rent of one building
    int Flag1;
    int Flag2;
    int Vertrag_ID;
    int Gebaeude_ID;
    const char *Postleitzahl;
    const char *Ort;
    const char *Strasse;
    const char *Hausnummer;
    int Baujahr;
    double Wohnflaeche;
    double Bodenwert_QM;
    const char *Tempordner;
    void (*Setze_Ergebnis)(void *kontext, int index, const char *wert);
    void *Kontext;
    const char *Konto_EMail; // the shop account of the user
    const char *Konto_Passwort;
    double *Ergebnis1; // comparison rent per m²
    double *Ergebnis2;
};

typedef int (*QZ_StarteVergleichsmiete)(const struct QZ_Vergleichsmiete *);

#ifdef __cplusplus
}
#endif

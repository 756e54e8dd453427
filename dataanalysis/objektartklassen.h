#pragma once

// The ten object-type classes of the data analysis, each one sheet or text
// file: sheet name, infix of the text file, the object kinds
// (VIEW_OBJEKTART) of the selection output and the object types (ART) of
// the export. Class 1 takes land for building only when it is no public-use
// area of kind 3 (GEMEINBEDARF_FELD_1); that and every other case falls to
// "Sonstige".

#include <QString>

namespace qz::dataanalysis {

struct Objektartklasse {
    const char *Blatt;
    const char *Infix;
    int Teilmarkt; // VIEW_TEILMARKT the class is counted from (0: the rest)
    int Objektarten[4]; // VIEW_OBJEKTART, -1 ends
    int Arten[4]; // ART, -1 ends
};

inline constexpr int kKlassenanzahl = 10;
extern const Objektartklasse kObjektartklassen[kKlassenanzahl];

// Class number 1..10 of a contract by its object type and its public-use kind.
int Klasse_Von_Art(int Art, int Gemeinbedarf_1);
// The same from its sub-market and object kind.
int Klasse_Von_Teilmarkt(int Teilmarkt, int Objektart, int Gemeinbedarf_1);
// Whether a class (1..10) holds the object kind in the selection output.
bool Klasse_Hat_Objektart(int Klasse, int Objektart);

QString Klassenblatt(int Klasse);
QString Klasseninfix(int Klasse);

} // namespace qz::dataanalysis

/*
 * Sorts a contract into one of ten classes by searching a fixed table, either by object type or by
 * sub-market and object kind. Class numbers are the table index plus 1. Both searches stop before
 * the last row, which stands for whatever matches nowhere else.
 */
#include "dataanalysis/objektartklassen.h"

namespace qz::dataanalysis {

const Objektartklasse kObjektartklassen[kKlassenanzahl] = {
    {"unbeb. baureifes Land", "UnbBaurLand", 1, {2, -1}, {1, -1}},
    {"werdendes Bauland", "WerdBaul", 1, {3, -1}, {3, -1}},
    {"Land- und Forstw.", "LandForst", 1, {4, -1}, {4, -1}},
    {"bebaute Grundstücke", "BebGrdst", 2, {6, -1}, {2, -1}},
    {"unb. Erbbaurecht, -grundst.", "ErbbauUnb", 3, {8, 10, -1}, {7, 9, -1}},
    {"beb. Erbbaurecht, -grundst.", "ErbbauBeb", 3, {9, 11, -1}, {8, 10, -1}},
    {"beb. Erbbaurecht, -grundst. WTE", "ErbbauWTE", 3, {15, 16, 17, 18}, {11, 12, 13, 14}},
    {"Wohnungseigentum", "Wohnungseigentum", 4, {13, -1}, {5, -1}},
    {"Teileigentum", "Teileigentum", 4, {14, -1}, {6, -1}},
    {"Sonstige", "Sonstige", 0, {0, -1}, {-1}},
};

namespace {

// A list ends at its first negative entry or after four entries, so the full row 15, 16, 17, 18
// needs no end mark.
bool oa_Enthalten(const int (&liste)[4], int wert)
{
    for (int w : liste) {
        if (w < 0)
            return false;
        if (w == wert)
            return true;
    }
    return false;
}

// Class 1 with public-use kind 3 gives 10; class 4 with kind 3 stays 4.
int oa_Sonstige_Oder(int klasse, int gemeinbedarf1)
{
    return klasse == 1 && gemeinbedarf1 == 3 ? kKlassenanzahl : klasse;
}

} // namespace

int Klasse_Von_Art(int Art, int Gemeinbedarf_1)
{
    for (int k = 0; k < kKlassenanzahl - 1; ++k)
        if (oa_Enthalten(kObjektartklassen[k].Arten, Art))
            return oa_Sonstige_Oder(k + 1, Gemeinbedarf_1);
    return kKlassenanzahl;
}

int Klasse_Von_Teilmarkt(int Teilmarkt, int Objektart, int Gemeinbedarf_1)
{
    for (int k = 0; k < kKlassenanzahl - 1; ++k)
        if (kObjektartklassen[k].Teilmarkt == Teilmarkt && oa_Enthalten(kObjektartklassen[k].Objektarten, Objektart))
            return oa_Sonstige_Oder(k + 1, Gemeinbedarf_1);
    return kKlassenanzahl;
}

bool Klasse_Hat_Objektart(int Klasse, int Objektart)
{
    return Klasse >= 1 && Klasse <= kKlassenanzahl && oa_Enthalten(kObjektartklassen[Klasse - 1].Objektarten, Objektart);
}

// There is no range check here: a class outside 1..10 would read beyond the table.
QString Klassenblatt(int Klasse)
{
    return QString::fromUtf8(kObjektartklassen[Klasse - 1].Blatt);
}

QString Klasseninfix(int Klasse)
{
    return QString::fromLatin1(kObjektartklassen[Klasse - 1].Infix);
}

} // namespace qz::dataanalysis

/*
 * Holds the fixed description of every land value characteristic that can be selected, and answers
 * which of them, and which computation kinds, apply in a given situation. One table gives each
 * characteristic its label, name suffix, input fields, visibility rule and lookup table, and is
 * indexed by the position of the enum value. A second array gives the order of the rows
 * separately, so reordering there leaves the index intact. A third table, indexed by computation
 * kind, ties button texts to the characteristics they are offered for. The functions only read
 * these constants, so they can be called in any order, and the references and pointers to rows
 * they return stay valid for the whole run.
 */
#include "landvalues/ableitung/brwauswahlzeilen.h"

#include <initializer_list>

namespace qz::brw {

namespace {

using ZM = TBRWMerkmal;
using ZS = BRWAuswahlSicht;

// Bit n stands for object type n, because BRWAuswahl_Sichtbar tests the mask with 1u << Objektart.
// For example kZA1 | kZA3 is 2 + 8 = 10 and admits the types 1 and 3.
constexpr unsigned kZA1 = 1u << 1;
constexpr unsigned kZA3 = 1u << 3;
constexpr unsigned kZA4 = 1u << 4;
// Sets every bit, so the mask itself excludes no type; the range check in BRWAuswahl_Sichtbar
// still hides such a row for a type outside 0 to 31.
constexpr unsigned kZAlle = ~0u;

// Fills the field slots a row does not use, so that the three row builders can share one
// positional layout.
constexpr BRWAuswahlFeld kOhneFeld {};

// a row without mean-mode fields
constexpr BRWAuswahlZeile zeileSchlicht(ZM m, const char *text, const char *suffix, ZS sicht,
                                        const char *tabelle = nullptr, const char *titel = nullptr)
{
    // The members are filled by position, here and in the two builders below. A member added to or
    // moved within BRWAuswahlZeile has to be followed in all three. Table and title stay null when
    // a row names none, so readers of these pointers have to allow for null.
    return {m, text, suffix, "", "", false, kOhneFeld, kOhneFeld, kOhneFeld, sicht, tabelle, titel};
}

// a row of decimal range, rounding and bound
constexpr BRWAuswahlZeile zeileDezimal(ZM m, const char *text, const char *suffix, const char *einheit,
                                       BRWAuswahlFeld bereich, BRWAuswahlFeld rundung, BRWAuswahlFeld schranke,
                                       ZS sicht, const char *tabelle, const char *titel)
{
    // The flag after the unit is false for decimal input; zeileGanz sets it to true. The unit may
    // be an empty text, as for GFZ, but is not null.
    return {m, text, suffix, "±", einheit, false, bereich, rundung, schranke, sicht, tabelle, titel};
}

// a row of a whole-numbered range ">=" (of the most frequent value)
constexpr BRWAuswahlZeile zeileGanz(ZM m, const char *text, const char *suffix, const char *feld, ZS sicht,
                                    const char *tabelle = nullptr, const char *titel = nullptr)
{
    // Only the range gets a field here; rounding and bound have no meaning for a whole-numbered
    // code and stay kOhneFeld.
    return {m, text, suffix, ">=", "", true, {feld, 3}, kOhneFeld, kOhneFeld, sicht, tabelle, titel};
}

// The rows must stand in the order of the TBRWMerkmal values, since BRWAuswahlZeile_von uses the
// enum value as index without comparing it with the row's own characteristic. A row in the wrong
// place would be returned under another characteristic with no error. The two rows labelled
// "(Erschließung) Beitrag Kaufpreis" never show together: one is limited to the mean mode, the
// other to the adjustment mode. Rows with ZS::Nie need no mask, because the mode alone hides them.
const std::array<BRWAuswahlZeile, kBRWMerkmalAnzahl> kAuswahlZeilen = {{
    zeileSchlicht(ZM::Wertverhaeltnisse, "allg. Wertverhältnisse", "AllgWertverhaeltnisse", {ZS::NurAnpassung, kZAlle},
                  "Bodenpreis-Indizes", "Stichtagsanpassung"),
    zeileSchlicht(ZM::Lage, "Lage in der BRW-Zone", "LageBRWZone", {ZS::NurAnpassung, kZA1, true}),
    zeileDezimal(ZM::Flaeche, "Grundstücksfläche", "Grundstuecksflaeche", "m²", {"EdtGrundstuecksflaeche", 100},
                 {"EdtRndGrundstuecksflaeche", 50}, {"EdtSchrankeGrundstuecksflaeche", 100}, {ZS::Beide, kZAlle},
                 "Grundstücksflächen-Umrechnung", "Anpassung an die Grundstücksfläche"),
    zeileDezimal(ZM::Tiefe, "Tiefe", "Tiefe", "m", {"EdtTiefe", 10}, {"EdtRndTiefe", 1}, {"EdtSchrankeTiefe", 100},
                 {ZS::Beide, kZAlle}, "Tiefe-Umrechnungskoeffizienten", "Anpassung an die Grundstückstiefe"),
    zeileDezimal(ZM::Breite, "Breite", "Breite", "m", {"edtBreite", 10}, {"edtRndBreite", 1},
                 {"edtSchrankeBreite", 100}, {ZS::Beide, kZAlle}, "Breite-Umrechnungskoeffizienten",
                 "Anpassung an die Grundstücksbreite"),
    zeileSchlicht(ZM::Zuschnitt, "Zuschnitt", "Zuschnitt", {ZS::NurAnpassung, kZA1 | kZA3 | kZA4}),
    zeileDezimal(ZM::GFZ, "GFZ", "GFZ", "", {"edtGFZ", 0}, {"edtRndGFZ", 0}, {"edtSchrankeGFZ", 100},
                 {ZS::Beide, kZA1 | kZA3}, "GFZ-Umrechnungskoeffizienten", "Anpassung an die GFZ"),
    zeileDezimal(ZM::GRZ, "GRZ", "GRZ", "", {"edtGRZ", 0}, {"edtRndGRZ", 0}, {"edtSchrankeGRZ", 100},
                 {ZS::Beide, kZA1 | kZA3}, "GRZ-Umrechnungskoeffizienten", "Anpassung an die GRZ"),
    zeileDezimal(ZM::BMZ, "BMZ", "BMZ", "", {"edtBMZ", 0}, {"edtRndBMZ", 0}, {"edtSchrankeBMZ", 100},
                 {ZS::Beide, kZA1 | kZA3}, "BMZ-Umrechnungskoeffizienten", "Anpassung an die BMZ"),
    zeileGanz(ZM::Art_Baul_Nutzung, "Art d. baul. Nutzung", "ArtBaulNutz", "edtArtBaulNutz", {ZS::Beide, kZA1 | kZA3},
              "Art der baul Nutzung Umrechnung", "Anpassung an die Art d. baul. Nutzung"),
    zeileGanz(ZM::Bauweise_Typ, "(Bauweise) Typ", "BauweiseTyp", "edtBauweiseTyp", {ZS::NurMittel, kZA1 | kZA3}),
    zeileGanz(ZM::Bauweise, "Bauweise", "Bauweise", "edtBauweise", {ZS::Beide, kZA1 | kZA3}, "Bauweise Umrechnung",
              "Anpassung an die Bauweise"),
    zeileDezimal(ZM::Vollgeschosse, "Vollgeschosse", "Vollgesch", "", {"edtVollgesch", 1}, {"edtRndVollgesch", 0},
                 {"edtSchrankeVollgesch", 100}, {ZS::Beide, kZA1 | kZA3}, "Vollgeschosse-Umrechnungskoeffizienten",
                 "Anpassung an die Vollgeschosse"),
    zeileSchlicht(ZM::Himmelsrichtung, "Himmelsrichtung", "Himmelsrichtung", {ZS::NurAnpassung, kZA1 | kZA4}),
    zeileGanz(ZM::Erschliessung_Beitrag, "(Erschließung) Beitrag Kaufpreis", "ErschlBeitrag", "edtErschlBeitrag",
              {ZS::NurMittel, kZA1 | kZA3}),
    zeileSchlicht(ZM::Erschliessung_Beitrag_KP, "(Erschließung) Beitrag Kaufpreis", "ErschlBeitragKP",
                  {ZS::NurAnpassung, kZA1 | kZA3, true}),
    zeileSchlicht(ZM::Erschliessung_Beitrag_BRW, "(Erschließung) Beitrag BRW", "ErschlBeitragBRW",
                  {ZS::NurAnpassung, kZA1 | kZA3}),
    zeileGanz(ZM::Ueberw_Nutzungsart, "Überw. Nutzungsart", "UeberwNutzungsart", "edtUeberwNutzungsart",
              {ZS::Beide, kZA4}, "Überwiegende Nutzungsart Umrechnung", "Anpassung an die Überw. Nutzungsart"),
    zeileSchlicht(ZM::Erwerbszweck, "Erwerbszweck", "Erwerbszweck", {ZS::Nie}, "Erwerbszweck Umrechnung",
                  "Anpassung an den Erwerbszweck"),
    zeileSchlicht(ZM::Lage_Gemeinde, "Höhenlage in der Gemeinde", "Hoehenlage", {ZS::NurAnpassung, kZA4}),
    zeileSchlicht(ZM::Entfernung_Ort, "Enfernung zum nächsten Ort", "EnfernungOrt", {ZS::NurAnpassung, kZA4}),
    zeileSchlicht(ZM::Entfernung_Erwerber, "Entf. zum Grdst. des Erwerbers", "EntfernungErwerber",
                  {ZS::NurAnpassung, kZA4}),
    zeileSchlicht(ZM::Wegeerschliessung, "Wegeerschließung", "Wegeerschl", {ZS::NurAnpassung, kZA4}),
    zeileSchlicht(ZM::Waldrand, "Waldrand", "Waldrand", {ZS::NurAnpassung, kZA4}),
    zeileGanz(ZM::Haengigkeit, "Hängigkeit", "Haengigkeit", "edtHaengigkeit", {ZS::NurAnpassung, kZA4}),
    zeileGanz(ZM::Gueteklasse, "Güteklasse", "Gueteklasse", "edtGueteklasse", {ZS::NurAnpassung, kZA4}),
    zeileDezimal(ZM::Ackerzahl, "Ackerzahl", "Ackerzahl", "", {"edtAckerzahl", 10}, {"edtRndAckerzahl", 1},
                 {"edtSchrankeAckerzahl", 100}, {ZS::Beide, kZA4}, "Ackerzahl Umrechnung",
                 "Anpassung an die Ackerzahl"),
    zeileDezimal(ZM::Gruenlandzahl, "Grünlandzahl", "Gruenlandzahl", "", {"edtGruenlandzahl", 10},
                 {"edtRNDGruenlandzahl", 1}, {"edtSchrankeGruenlandzahl", 100}, {ZS::Beide, kZA4},
                 "Grünlandzahl Umrechnung", "Anpassung an die Grünlandzahl"),
    zeileSchlicht(ZM::Wartezeit, "Wartezeit", "Wartezeit", {ZS::Beide, kZA3}, "Wartezeit Umrechnung",
                  "Anpassung an die Wartezeit"),
    zeileSchlicht(ZM::FNP_Darstellung, "FNP-Darstellung", "FNPDarstellung", {ZS::Nie}),
    zeileSchlicht(ZM::Erschliessungssystem, "im Erschließungssystem", "ImErschlSystem", {ZS::NurAnpassung, kZA1}),
    zeileSchlicht(ZM::Sonstige, "Sonstige", "Sonstige", {ZS::NurAnpassung, kZA1 | kZA4}),
    zeileDezimal(ZM::Bonitaet, "Bonität", "Bonitaet", "", {"edtBonitaet", 10}, {"edtRndBonitaet", 1},
                 {"edtSchrankeBonitaet", 100}, {ZS::Nie}, "Bonität Umrechnung", "Anpassung an die Bonitaet"),
}};

// Names each characteristic exactly once, in an order independent of the table above.
// Himmelsrichtung, for instance, comes third here but fourteenth in the table, so a position in
// this array must not be used as an index there. A new characteristic needs an entry in both.
const std::array<TBRWMerkmal, kBRWMerkmalAnzahl> kAuswahlReihenfolge = {ZM::Wertverhaeltnisse,
                                                                        ZM::Lage,
                                                                        ZM::Himmelsrichtung,
                                                                        ZM::Erschliessungssystem,
                                                                        ZM::Sonstige,
                                                                        ZM::Flaeche,
                                                                        ZM::Tiefe,
                                                                        ZM::Breite,
                                                                        ZM::Zuschnitt,
                                                                        ZM::GFZ,
                                                                        ZM::GRZ,
                                                                        ZM::BMZ,
                                                                        ZM::Art_Baul_Nutzung,
                                                                        ZM::Bauweise_Typ,
                                                                        ZM::Bauweise,
                                                                        ZM::Vollgeschosse,
                                                                        ZM::Erschliessung_Beitrag,
                                                                        ZM::Erschliessung_Beitrag_KP,
                                                                        ZM::Erschliessung_Beitrag_BRW,
                                                                        ZM::Bonitaet,
                                                                        ZM::Ueberw_Nutzungsart,
                                                                        ZM::Erwerbszweck,
                                                                        ZM::Lage_Gemeinde,
                                                                        ZM::Entfernung_Ort,
                                                                        ZM::Entfernung_Erwerber,
                                                                        ZM::Wegeerschliessung,
                                                                        ZM::Waldrand,
                                                                        ZM::Haengigkeit,
                                                                        ZM::Gueteklasse,
                                                                        ZM::Ackerzahl,
                                                                        ZM::Gruenlandzahl,
                                                                        ZM::Wartezeit,
                                                                        ZM::FNP_Darstellung};

// The choice buttons of the computation kinds and the characteristics
// each is offered for (empty list: all).
struct BerechnungsKnopf {
    // The ampersand marks the shortcut letter in a Qt button text. The letters of the nine texts
    // all differ, which keeps each shortcut unambiguous.
    const char *text;
    // An initializer_list does not own its elements. The lists below live as long as the constant
    // array at namespace scope; a list put into a shorter-lived object and copied out would be
    // left pointing at dead elements.
    std::initializer_list<ZM> merkmale;
};

// The position is the value of TBRWBerechnungsart, so the entries must follow the order of that
// enum.
const BerechnungsKnopf kBerechnungsKnoepfe[kBerechnungsartAnzahl] = {
    {"&örtlich", {}},
    {"&linear", {ZM::Tiefe, ZM::Breite, ZM::GFZ, ZM::GRZ, ZM::BMZ, ZM::Vollgeschosse}},
    {"Pro&zent/Jahr", {ZM::Wertverhaeltnisse}},
    {"&individuell", {ZM::Flaeche}},
    {"&WertR", {ZM::GFZ}},
    {"&Baureifes Land (BRD)", {ZM::Wertverhaeltnisse}},
    {"&GFZ bereinigt", {ZM::Flaeche}},
    {"&nicht GFZ bereinigt", {ZM::Flaeche}},
    {"Bundes&durchschnitt", {ZM::GFZ}},
};

} // namespace

// Gives the rows in the order of the enum; for the separate row order take BRWAuswahl_Reihenfolge
// and look up each entry with BRWAuswahlZeile_von.
const std::array<BRWAuswahlZeile, kBRWMerkmalAnzahl> &BRWAuswahlZeilen()
{
    return kAuswahlZeilen;
}

const BRWAuswahlZeile &BRWAuswahlZeile_von(TBRWMerkmal Merkmal)
{
    // The result is dropped, the call is there for its check. It has to stay ahead of the access,
    // as the index operator of std::array does not test the range.
    Get_BRWMerkmalscode(Merkmal); // checks the position
    return kAuswahlZeilen[static_cast<size_t>(Merkmal)];
}

// Searches the table from the front and ignores case, so "gfz" finds the row of "GFZ". The whole
// suffix has to match: "ErschlBeitrag" does not find "ErschlBeitragKP".
const BRWAuswahlZeile *BRWAuswahlZeile_von_Suffix(const QString &Suffix)
{
    for (const BRWAuswahlZeile &z : kAuswahlZeilen)
        if (Suffix.compare(QString::fromUtf8(z.suffix), Qt::CaseInsensitive) == 0)
            return &z;
    // An unknown suffix is an ordinary result here, not an error, so callers have to test for
    // null.
    return nullptr;
}

// A row shows only if three conditions hold together: its mode fits, its mask contains the object
// type, and, where the row asks for it, the prices are already adjusted. GFZ has the mask 2 + 8 =
// 10: type 3 gives the bit 8 and passes, type 4 gives 16 and is hidden.
bool BRWAuswahl_Sichtbar(const BRWAuswahlZeile &Zeile, bool Mittelwertmodus, int Objektart, bool Preise_angepasst)
{
    const BRWAuswahlSicht &s = Zeile.sicht;
    switch (s.modus) {
    case BRWAuswahlSicht::Nie: return false;
    case BRWAuswahlSicht::NurMittel:
        if (!Mittelwertmodus)
            return false;
        break;
    case BRWAuswahlSicht::NurAnpassung:
        if (Mittelwertmodus)
            return false;
        break;
    case BRWAuswahlSicht::Beide: break;
    }
    // The range is tested before the shift, because shifting a 32-bit value by a negative count or
    // by 32 and more is undefined.
    if (Objektart < 0 || Objektart > 31 || (s.objektarten & (1u << Objektart)) == 0)
        return false;
    // Only the rows Lage and Erschliessung_Beitrag_KP set this flag; for the others
    // Preise_angepasst has no effect.
    return !s.nur_angepasst || Preise_angepasst;
}

const std::array<TBRWMerkmal, kBRWMerkmalAnzahl> &BRWAuswahl_Reihenfolge()
{
    return kAuswahlReihenfolge;
}

QString Berechnungsart_Knopftext(TBRWBerechnungsart Art)
{
    // As with the characteristics, the check must come before the access, since a plain array does
    // not test its index.
    Get_Berechnungsartcode(Art); // checks the kind
    // The texts contain umlauts, so the bytes of the literal are read as UTF-8.
    return QString::fromUtf8(kBerechnungsKnoepfe[static_cast<int>(Art)].text);
}

bool Berechnungsart_angeboten(TBRWBerechnungsart Art, TBRWMerkmal Merkmal)
{
    Get_Berechnungsartcode(Art);
    const BerechnungsKnopf &k = kBerechnungsKnoepfe[static_cast<int>(Art)];
    // An empty list means no restriction, not "offered for nothing"; this is the case of the first
    // kind, "&örtlich".
    if (k.merkmale.size() == 0)
        return true;
    for (ZM m : k.merkmale)
        if (m == Merkmal)
            return true;
    return false;
}

// Asks Berechnungsart_angeboten for each kind, so the result follows the order of the enum. GFZ
// gives the positions 0, 1, 4 and 8, Flaeche 0, 3, 6 and 7. The list is never empty, because kind
// 0 is offered for every characteristic.
QList<TBRWBerechnungsart> Angebotene_Berechnungsarten(TBRWMerkmal Merkmal)
{
    QList<TBRWBerechnungsart> l;
    for (int i = 0; i < kBerechnungsartAnzahl; ++i)
        if (Berechnungsart_angeboten(static_cast<TBRWBerechnungsart>(i), Merkmal))
            l << static_cast<TBRWBerechnungsart>(i);
    return l;
}

QPoint Berechnungsknopf_Position(int i)
{
    // Fills a grid of three columns row by row, 144 across and 24 down per step, counting from 0.
    // Number 4 lands in the second column of the second row at (144, 24), number 8 at (288, 48). A
    // negative number would give a negative offset.
    return {(i % 3) * 144, (i / 3) * 24};
}

} // namespace qz::brw

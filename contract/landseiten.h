#pragma once

// What the land pages of the entry window derive besides their bound
// values: the development stage of developing land from its three flags
// and the enabling of that page's groups, the tick marks of its waiting
// time and risks, the refill rules of the standard land values, the area
// check of an agricultural parcel, the layout of the second land page, the
// buyer list and help contexts of the hereditary building right page.
// Plain rules, used by the pages and by the tests.

#include <QString>
#include <QVariant>

#include <optional>

class TDM_Besonderheiten;
namespace qz {
struct Dienste;
class Vertragssitzung;
} // namespace qz
namespace qz::data {
class DataSet;
}

namespace qz::contract {

// --- developing land -----------------------------------------------------------------

// The stage (1..8) of developing land from the flags "Sicherung der
// Erschließung", "verbindliches Planungsrecht" and "Bodenordnung"; each
// must be exactly 0 or 1, any other value (or an empty one) gives none.
std::optional<int> Entwicklungsstufe_aus_Flags(const QVariant &Sicherung, const QVariant &Verbindlich,
                                               const QVariant &Bodenordnung);
// Stage 8 is building land, which has pages of its own.
inline constexpr int kStufeBaureif = 8;
QString Baureif_Hinweis();

// The enabling of the groups of the page of developing land.
struct Freigabe_Werdend {
    bool Stufe_Waehlbar = false; // the stage panel (automatic derivation off)
    bool Bauweise = false; // group " Bauweise "
    bool Planungsrecht = false; // the planning-law list
    bool Mass = false; // group " Maß der baulichen Nutzung "
    bool Erschliessung = false; // group " Erschließung "
    bool Grundstuecksform = false; // group " Grundstücksform "
    bool Wertabschoepfung_Sichtbar = false; // "Wertabschöpfung in der Umlegung"
};
// Flags read as on the page: non-zero counts as set.
Freigabe_Werdend Freigabe_Werdend_von(bool Automatisch, int Sicherung, int Verbindlich, int Bodenordnung);

// Derives the stage into WBAUL_ENTWICKLUNGSSTUFE of the open land row when
// the automatic derivation is on and the contract is editable. Returns the
// stage written (none when nothing was written).
std::optional<int> Entwicklungsstufe_Ableiten(Vertragssitzung &Datenbanken);

// "Genehmigung nach §35:" takes the place of kind of use and building
// style for the outer-area planning law 5; on the page of developing land
// only while binding planning law is ticked.
bool Genehmigung35_Sichtbar(int Planungsrecht, bool Werdendes_Bauland, int Verbindlich_Flag);

// The tick marks of the buttons of waiting time and risks: any of their
// single values filled.
bool Wartezeit_Erfasst(const qz::data::DataSet &Land);
bool Risiken_Erfasst(const qz::data::DataSet &Land);
// "Details" of the development state: any detail filled and above 0.
bool Erschliessung_Details_Erfasst(const qz::data::DataSet &Land);

// --- land features -------------------------------------------------------------------

// "&OK" of the features dialog: posts the four feature lists, sets the
// contract's BESONDERHEITEN_FLAG to 1 when any of them has a row (else 0)
// and stores them (the relative land value and the land value follow).
// Nothing for a read-only contract.
void Besonderheiten_Uebernehmen(Vertragssitzung &Datenbanken, TDM_Besonderheiten &Besonderheiten);

// --- standard land values ------------------------------------------------------------

enum class BRW_Fuellung {
    Nur_Wenn_Leer, // the value column must be empty (land pages, agricultural value)
    Immer, // the building-area value on the agricultural page
};
// Whether leaving zone or key date fills the standard land value.
bool BRW_Auto_Fuellen(BRW_Fuellung Regel, bool Nur_Lesen, const QString &Zone, const QString &Stichtag,
                      bool Wert_Gefuellt);

// Which standard land value of the land row a fill concerns: the one of
// the (nearest) building area (BRW_ columns) or the agricultural one (BR_).
enum class BRW_Ziel { Baugebiet, Landwirtschaft };

// The automatic fill on leaving zone or key date: when the rule allows it,
// the standard land value of zone and key date is taken into the land row
// (silently nothing when there is none) and the location values that the
// fill may overwrite are handed to Vertragssitzung::Set_Lagemerkmale with
// their previous values. True when a value was taken over.
bool BRW_Informationen(qz::Dienste &Dienste, BRW_Ziel Ziel, BRW_Fuellung Regel);

// The help contexts of the page of undeveloped land by object type: the
// groups' help buttons and the last four (contributions, deductions,
// features, remark).
struct Hilfe_UBBL {
    int Bauweise, BRW, Mass, Grundstuecksform, Erschliessung, Lage;
    int Beitraege, Abschlaege, Besonderheiten, Bemerkung;
};
Hilfe_UBBL Hilfe_UBBL_von(int Art);

// --- agricultural parcels ------------------------------------------------------------

// The warning on closing the parcel dialog when the uses of the parcel add
// up to more than its partial area (or, without one, its area); empty when
// all is well. Empty values count as 0.
QString Flaechenpruefung_Meldung(double Teilflaeche, double Flaeche, double Summe_Nutzungen);

// --- land page II ----------------------------------------------------------------------

// Agricultural land and other areas show the kind of use in the place of
// the quarter character, no settlement character and the remark.
bool BodenII_Nutzungsart(int Art);

// --- hereditary building right -----------------------------------------------------------

// The buyer list of the page by object type.
QString Erbbau_Kaeuferliste(int Art);

// The help contexts of the page: base A of the eight help buttons
// (A, A+10, ... A+70), the remark memo M and the land value B.
struct Hilfe_Erbbau {
    int A, M, B;
};
Hilfe_Erbbau Hilfe_Erbbau_von(int Art);

} // namespace qz::contract

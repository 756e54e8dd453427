#pragma once

// What the NHK 2000 equipment-standard forms do with the database, without
// their windows.
//
// TNHK2000_Standardform works on the building whose NHK 2000 record is open
// in TDM_NHK2000 (building kind TDM_NHK2000::Gebaeudeart_ID): the grid is
// filled from the kind's building-part rows, their descriptions, the
// office's individual shares and the building's stored cells and weights;
// OK stores the ticked cells and the slot weights. The caller stores the
// five column sums as the building's level weights.
//
// TWTE_Standardform works on the condominium record of the open contract:
// its table follows the model in TEILEIGENTUM.BASISTABELLE (0 the maker's
// model, 1 WertR), and OK stores the level weights, the standard text, the
// equipment factor, the slot weights and the ticked cells itself.
//
// A read-only contract is never written.

#include "standards/nhk2000_standardraster.h"

#include <QString>

#include <array>
#include <functional>
#include <utility>

namespace qz {
struct Dienste;
}
class TDM_NHK2000;
class TDM_Nachschlagelisten_NHK_2000;
class TDM_WohnungsTeileigentum;

namespace qz::data {
class DataSet;
}

namespace qz::standards {

// The slots and cells of one building kind. `Gewicht` gives, from a slot's
// building-part row (ID, PROZENT), the reference share and the initial
// weight in percent; `Gespeichert` says whether a cell (AUSSTD_NR,
// ID_STANDARD) was saved and is shown ticked.
struct Fuellung2000 {
    std::function<std::pair<double, double>(int slot, int id, double prozent)> Gewicht;
    std::function<bool(int ausstd_nr, int standard)> Gespeichert;
};
void Raster_Fuellen(TNHK2000_Standardraster &raster, TDM_Nachschlagelisten_NHK_2000 &listen, int gebaeudeart,
                    const Fuellung2000 &fuellung);
// "Ausstattungsstandard (AS) für "<group> / <kind>"", from the names or the kind's ID.
QString Caption_2000(const QString &nutzungsgruppe, const QString &gebaeudeart);
QString Caption_2000(TDM_Nachschlagelisten_NHK_2000 &listen, int gebaeudeart);
// Headings "AS <BEZ>" of the five columns from N_NHK2000_STANDARD.
std::array<QString, kSpalten2000> Ueberschriften_2000(TDM_Nachschlagelisten_NHK_2000 &listen);

class TNHK2000_Standardform
{
public:
    TNHK2000_Standardform(qz::Dienste &dienste, TDM_NHK2000 &nhk, TDM_Nachschlagelisten_NHK_2000 &listen);

    TNHK2000_Standardraster Raster;
    std::array<QString, kSpalten2000> Ueberschriften;
    QString Caption;
    // the building kind under which the building's cells were last saved
    // (NHK_2000.ID_GEBAEUDEART_AUSSTSTD); cells are restored only above 0
    int ID_Gebaeudeart_AusstStd = 0;
    // "&ind.Werte abrufen" is enabled: every building part but the
    // combinations has an individual share
    bool Individuell_Verfuegbar = false;

    // Building-part rows of the current kind (the form offers the usage-group
    // dialog while there are none).
    int Anzahl_Ausstattungen() const;
    // Fills headings, slots, cells and the caption.
    void Felder_Fuellen();
    // The user may see "&ind.Werte abrufen" (right CHANGE_NACHSCHLAG).
    bool Individuell_Abrufen_Sichtbar() const;
    // "ind. Werte &speichern": asks before overwriting, stores the visible
    // weights as the office's shares and commits them at once; refused
    // without the right to change lookup tables or on a read-only contract.
    void Individuelle_Werte_Speichern();
    // OK: false when the rating question was answered No (nothing written).
    bool Schliessen_mit_OK();

private:
    qz::Dienste &m_dienste;
    TDM_NHK2000 &m_nhk;
    TDM_Nachschlagelisten_NHK_2000 &m_listen;
};

// The model rows of the condominium form.
struct WTE_Modell {
    int Basistabelle;
    const char *Label;
    const char *Nutzungsgruppe;
    const char *Gebaeudeart;
};
const WTE_Modell &WTE_Modell_zu(int basistabelle);

class TWTE_Standardform
{
public:
    TWTE_Standardform(qz::Dienste &dienste, TDM_WohnungsTeileigentum &wte, TDM_Nachschlagelisten_NHK_2000 &listen);

    TNHK2000_Standardraster Raster;
    std::array<QString, kSpalten2000> Ueberschriften;
    QString Caption;
    QString Label_Modell;
    // -1 until the first initialisation finds the kind; cells are restored
    // while it is above 0
    int ID_Gebaeudeart_AusstStd = -1;

    bool Schreibgeschuetzt() const;
    // The record's model (BASISTABELLE; defaults read and corrected).
    int Basistabelle() const;
    // Grid, caption and model label anew for the record's model.
    void Initialisiere_Formular();
    // "Modell ändern" answered with a model: sets it and initialises again
    // when it differs. Nothing on a read-only contract.
    void Modell_Aendern(int basistabelle);
    // OK: false when the rating question was answered No; nothing is
    // written then. Otherwise the level weights, standard text, factor,
    // default model, cells and slot weights are stored.
    bool Schliessen_mit_OK();
    // Any other close: the record's pending changes are dropped.
    void Abbrechen();

private:
    qz::data::DataSet *Teileigentum() const;

    qz::Dienste &m_dienste;
    TDM_WohnungsTeileigentum &m_wte;
    TDM_Nachschlagelisten_NHK_2000 &m_listen;
};

} // namespace qz::standards

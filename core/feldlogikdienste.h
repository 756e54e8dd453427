#pragma once

// What the contract field logic of the central data module asks of the data
// modules of the contract pages (land features, condominium, land lookup
// lists) and of the buildings module. Those modules live in the subsystems
// above the core; each implements its interface and registers with
// TDM_Datenbanken (Set_Besonderheiten_Dienst ...) for as long as it exists.
// Without a registered module the field logic does what it can alone (see
// each caller).

#include "core/tdm_datenbanken.h"

// The land features of the open contract.
class TDM_Datenbanken::Besonderheiten_Dienst
{
public:
    virtual ~Besonderheiten_Dienst() = default;
    // Recomputes SUMME_BESONDERHEITEN and FLAECHE_ABW_TEILB of the land row
    // (in the open land row, else stored directly).
    virtual void Calc_Summe_Besonderheiten() = 0;
};

// The condominium record (TEILEIGENTUM) of the open contract.
class TDM_Datenbanken::Teileigentum_Dienst
{
public:
    virtual ~Teileigentum_Dienst() = default;
    // The condominium dataset (open or closed).
    virtual qz::data::DataSet *IBQuery_Teileigentum() = 0;
    // Opens the condominium datasets with their lookup list / only the
    // record and its parking spaces; false when that failed.
    virtual bool Open_Teileigentum() = 0;
    virtual bool Open_Teileigentum_Queries() = 0;
    // ME_ANTEIL / ME_VON; false (share untouched) when ME_VON is zero.
    virtual bool Get_Miteigentumsanteil(double &Anteil) = 0;
    // BESBAUT_WERT, BESEINR_WERT, INVENTAR_WERT (0 when empty); always true.
    virtual bool Get_BauteilEinrichtung_Werte(double &Besbaut, double &Beseinr, double &Inventar) = 0;
    virtual double Get_Sondernutzung_Wert() = 0;
    virtual double Get_Stellplaetze_Wert() = 0;
    // The five value columns of the contract named by the dataset's
    // ID_VERTRAGSDATEN, read in that dataset's transaction; false (values
    // untouched) when the dataset has no ID_VERTRAGSDATEN.
    virtual bool Get_Teileigentum_Werte(qz::data::DataSet &DataSet, double &Besbaut, double &Beseinr, double &Inventar,
                                        double &Sondernutzung, double &Stellplaetze) = 0;
};

// The lookup lists of the land pages.
class TDM_Datenbanken::UBBL_Listen_Dienst
{
public:
    virtual ~UBBL_Listen_Dienst() = default;
    // The latest key date of the standard land values as a day number
    // (days since 30.12.1899); today when there is none; -1 on an error.
    virtual int GetLast_Stichtag() = 0;
    // The standard-plot-size query on the main database; its user sets the
    // statement.
    virtual qz::data::Query *IBQuery_N_GRDST_REGELGR() = 0;
};

// The buildings of the open contract.
class TDM_Datenbanken::Gebaeude_Dienst
{
public:
    virtual ~Gebaeude_Dienst() = default;
    // The building dataset positioned on the current building (its
    // FLAECHE_MEH_P and FLAECHE_MEH_G); null or closed without buildings.
    virtual qz::data::DataSet *IBQuery_Gebaeude() = 0;
    // The Sachwert summary and the building's NHK 2010 record, for the
    // declaration of the derived figures; null when not open.
    virtual const qz::data::DataSet *Sachwert_Menge() { return nullptr; }
    virtual const qz::data::DataSet *NHK2010_Menge() { return nullptr; }
};

#pragma once

// What the contract's object and result pages ask of the buildings module,
// beyond what the field logic of the central data module asks. The
// buildings module sits above the contract pages (its own pages dock into
// the entry window); it implements this and registers as the central data
// module's building service, where the pages find it
// (Gebaeudeseiten_von).

#include "core/dienste.h"
#include "core/feldlogikdienste.h"

#include <QString>

class Gebaeudeseiten_Dienst : public TDM_Datenbanken::Gebaeude_Dienst
{
public:
    // The value summary of the contract (SACHWERT) and the sources of the
    // buildings, the summary and the rental units.
    virtual qz::data::Query &IBQuery_Sachwert() const = 0;
    virtual qz::data::DataSource *Quelle_Gebaeude() const = 0;
    virtual qz::data::DataSource *Quelle_Sachwert() const = 0;
    virtual qz::data::DataSource *Quelle_Mieteinheiten() const = 0;
    // Opens the buildings of the open contract with their lists; false
    // when that failed.
    virtual bool Open_Gebaeude() = 0;
    // The checks after the year of construction changed.
    virtual void Pruefe_Baujahr() = 0;
    // The building lookup lists of the object pages by table name
    // ("Objektzustand", "Energiebedarf_Nach", "Vermietungssituation"; null
    // for others), opened and closed with the page.
    virtual qz::data::Query *Gebaeudeliste(const QString &Name) = 0;
    virtual void Open_Gebaeudelisten() = 0;
    virtual void Close_Gebaeudelisten() = 0;
};

// The building service of the central data module as the pages use it;
// null without a buildings module.
inline Gebaeudeseiten_Dienst *Gebaeudeseiten_von(const TDM_Datenbanken *Datenbanken)
{
    return Datenbanken ? dynamic_cast<Gebaeudeseiten_Dienst *>(Datenbanken->Get_Gebaeude_Dienst()) : nullptr;
}
inline Gebaeudeseiten_Dienst *Gebaeudeseiten_von(const qz::Vertragssitzung &Vertrag)
{
    return dynamic_cast<Gebaeudeseiten_Dienst *>(Vertrag.Gebaeude_Modul());
}

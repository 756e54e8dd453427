#pragma once

#include <QString>
#include <QStringList>

namespace qz::data {
class DataSet;
}

// What the search dialog and the import dialog ask of a search request, so
// that both serve the land-register and the parcel search alike.
class IAlkisDialogConfig
{
public:
    virtual ~IAlkisDialogConfig() = default;
    // The column titles of the answer tree.
    virtual QStringList Get_Spaltentitel() const = 0;
    // The field names (and column titles) of the search grid.
    virtual QStringList Get_Eingabefelder() const = 0;
    // Checks every row of the search grid (all fields text); false with the
    // message of the last rule broken.
    virtual bool Pruefe_Eingaben(qz::data::DataSet &Eingaben, QString &Meldung) const = 0;
    virtual QString Get_Hinweis() const = 0;
    virtual QString Get_Bezeichnung() const = 0;
    virtual QString Get_Eintragsbezeichnung() const = 0;
    // Builds the list of requested items from the grid, one per row, into
    // the request (a list built before is replaced).
    virtual void Erzeuge_Anfrageliste(qz::data::DataSet &Eingaben) = 0;
};

#pragma once

// The mean capitalisation rate of a group of the capitalisation-rate
// grouping: the mean of the active contracts' rates, the standard deviation
// of that mean and their number, written into the group row; and the value
// a contract shows on the chart's x axis for a characteristic code.
// Contracts without a rate are left out of the mean and of the deviation.

#include "derivations/ableitungsdiagramm.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qz::data {
class DataSet;
}
namespace qz::fb {
class Database;
}
namespace qz::search {
class Suchprofilgruppierung;
}

namespace qz::derivations {

struct Zinssatzvertrag {
    bool Aktiv = true;
    std::optional<double> Zinssatz;
};

struct Zinssatzmittel {
    int Anzahl = 0;
    // empty when fewer than two active contracts carry a rate
    std::optional<double> Mittelwert;
    std::optional<double> Sigma;
};

// One characteristic of the chart's x axis: the combo box item and its code.
struct Zinssatzmerkmal {
    const char *Bezeichnung;
    int Code;
};

class Zinssatzmittelwert
{
public:
    static Zinssatzmittel Berechnen(const QList<Zinssatzvertrag> &Vertraege);

    // The contracts of the shown group in the mean display (the list returns
    // to its first row).
    static QList<Zinssatzvertrag> Vertraege(qz::data::DataSet &Liste);

    // Computes the mean of the current group and posts it into the group row;
    // fewer than two rates clear the results. On an error the row's edits are
    // cancelled and the error passes on. Raises ETabelleGeschlossen on a
    // closed grouping.
    static Zinssatzmittel Speichern(qz::search::Suchprofilgruppierung &Gruppierung);

    // Copies the hits of the search that Suche runs into the current group
    // (with Nachfragen a group that shows contracts asks first) and shows the
    // group's contracts again; false when cancelled or failed (after the
    // warning). Raises ETabelleGeschlossen on a closed grouping.
    // Details receives "number/year" per hit when given.
    static bool Suchergebnis_Kopieren(qz::fb::Database *Datenbank, qz::search::Suchprofilgruppierung &Gruppierung,
                                      bool Nachfragen, const std::function<QString()> &Suche,
                                      QStringList *Details = nullptr);

    // The items of the combo box "X-Achse" in their order, and the code of an
    // item (1 for any other index).
    static const QList<Zinssatzmerkmal> &Merkmale();
    static int Merkmalscode(int Index);
    // The x value of the current contract of the mean display for a code;
    // empty when the column is null or the code unknown.
    static std::optional<double> Merkmalswert(int Code, const qz::data::DataSet &Zeile);

    // The point series of the current group (its row in Gruppe, its
    // contracts in Liste, which returns to its first row): the inactive
    // series first, then the active one, each only when it has contracts;
    // points labelled "number/year" over the characteristic's value.
    static QList<Diagrammreihe> Gruppe_Zeichnen(const qz::data::DataSet &Gruppe, qz::data::DataSet &Liste, int Code,
                                                const std::function<void()> &Schritt = {});
};

} // namespace qz::derivations

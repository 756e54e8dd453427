#pragma once

#include <QList>
#include <QPair>
#include <QStringList>

namespace qz {
class Datenbankdienst;
}

namespace qz::gmb {

// The FROM and WHERE text of a profile's selection, and whether its tables
// can bring a contract more than once (the search statement then reads
// DISTINCT).
struct Profiltext {
    QStringList Text;
    bool Wiederholt = true;
    bool isEmpty() const { return Text.isEmpty(); }
};

// Where an outline entry gets the contracts of its search profiles: the
// FROM and WHERE text of the free selection (search kind 209) built from a
// stored profile, with extra tables and their joins.
class Profilselektion
{
public:
    virtual ~Profilselektion() = default;
    // The table list and WHERE clause of the profile's search statement
    // (the text after its first FROM, before its first ORDER BY).
    virtual Profiltext Selektion(int Profil_ID, const QStringList &Tabellen, const QStringList &Verknuepfungen) = 0;
    // The stated criteria of the profile: caption and criteria text each.
    virtual QList<QPair<QString, QString>> Kriterien(int Profil_ID)
    {
        Q_UNUSED(Profil_ID);
        return {};
    }
};

// The text between the "FROM" and the "ORDER BY" of a search statement
// (found without regard to case, those of sub-selects in the column list
// passed over), as its lines; repeated when the statement reads DISTINCT.
Profiltext Selektion_Ausschneiden(const QStringList &Anweisung);

// What the result list runs for a cell (its search kind 128 puts its own
// column list in front): the committee names the list shows, the entry's
// FROM/WHERE text and the cell's conditions.
QStringList Ergebnislistenauswahl(const QStringList &Selektion, const QString &Bedingungen);

// The selection through the search engine: its free-selection run collects
// the profile's criteria without showing the criteria window.
class Suchprofilselektion final : public Profilselektion
{
public:
    Profiltext Selektion(int Profil_ID, const QStringList &Tabellen, const QStringList &Verknuepfungen) override;
    QList<QPair<QString, QString>> Kriterien(int Profil_ID) override;
};

// What an entry of types 1 to 4 is handed.
struct Eintragsdienste {
    Datenbankdienst &Datenbank;
    Profilselektion &Selektion;
};

} // namespace qz::gmb

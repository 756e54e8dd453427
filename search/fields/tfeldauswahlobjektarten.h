#pragma once

#include <QHash>

#include <memory>

namespace qz {
class Datenbankdienst;
}
class TIntegerListe;

// The object types of every catalogue field and mask, read with one grouped
// query each before a field tree is built.
class TFeldauswahlObjektarten
{
public:
    explicit TFeldauswahlObjektarten(qz::Datenbankdienst &datenbank);
    ~TFeldauswahlObjektarten();

    // The list of a field or mask; null when it has no rows.
    const TIntegerListe *Objektarten_Feld(int feldId) const;
    const TIntegerListe *Objektarten_Maske(int maskeId) const;

private:
    using Liste = QHash<int, std::shared_ptr<TIntegerListe>>;
    static void Lesen(qz::Datenbankdienst &datenbank, const QString &spalte, const QString &tabelle, Liste &ziel);
    Liste m_felder;
    Liste m_masken;
};

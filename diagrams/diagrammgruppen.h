#pragma once

// Diagram groups: a search profile of kind search kind + 1000 (the main
// group) with sub-profiles of kind search kind + 1500 pointing at it
// (ID_SUCHPROFILE). Deleting the main profile deletes its sub-groups with
// it (the reference cascades).

namespace qz::diagrams {

constexpr int kHauptgruppe = 1000;
constexpr int kUntergruppe = 1500;
// The search kind the open dialog starts with (the free selection).
constexpr int kSuchart_Freie_Selektion = 201;
// The defaults of a new group row: yellow diamonds, drawn.
constexpr int kFarbe_Gelb = 0x00FFFF;
constexpr int kSymbol_Raute = 8;

// The object type of an object kind of N_VERTRAG_OBJEKTART (0 when none).
int Objekttyp_aus_Objektart(int Objektart);

} // namespace qz::diagrams

#include <QList>
#include <QString>

namespace qz::fb {
class Database;
}

namespace qz::diagrams {

struct Listeneintrag {
    int ID = 0;
    QString BEZ;
};
// The sub-markets (ordered by ID) and the object kinds of a sub-market, read
// in a transaction of their own.
QList<Listeneintrag> Teilmaerkte(qz::fb::Database *Datenbank);
QList<Listeneintrag> Objektarten(qz::fb::Database *Datenbank, int Teilmarkt);

} // namespace qz::diagrams

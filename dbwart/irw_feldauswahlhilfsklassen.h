#pragma once

// The node data of the capture-field picker's tree: the masks, sub-markets
// and the list of object types are those of the rights trees; a field also
// carries its table prefix and, for control and memo fields, its lookup
// reference, and an object type counts as read.

#include "dbwart/feldauswahlhilfsklassen.h"

namespace qz::dbwart::IRW_FeldauswahlHilfsklassen {

using FeldauswahlHilfsklassen::TBasicNodeData;
using FeldauswahlHilfsklassen::TEingabemaske;
using FeldauswahlHilfsklassen::TNodeTeilmarkt;
using FeldauswahlHilfsklassen::TObjektarten;

struct Feldzeile {
    int id = 0;
    QString bezeichnung;
    int idTabelle = 0; // ID_N_FELDAUSWAHL_TABELLEN
    QString tablePrefix;
    QString feldname;
    QString maske;
    int art = 0;
    QString refTabelle, refFeld, refErgebnis; // kept for control (5) and memo (7) fields only
};

class TEingabefeld : public TBasicNodeData
{
public:
    TEingabefeld(const Feldzeile &zeile, int hoechste);
    QString Bezeichnung() const override { return m_zeile.bezeichnung; }
    // ART + 1 for the kinds 0 to 6, 8 for 7 and 8.
    int Bildindex() const override;
    const TObjektarten *Arten() const override { return &m_arten; }
    bool Ist_Feld() const override { return true; }
    int ID() const { return m_zeile.id; }
    const Feldzeile &Zeile() const { return m_zeile; }
    TObjektarten &Objektarten() { return m_arten; }

private:
    Feldzeile m_zeile;
    TObjektarten m_arten;
};

class TNodeObjektart : public TBasicNodeData
{
public:
    TNodeObjektart(const QString &bezeichnung, int objektart)
        : m_bezeichnung(FeldauswahlHilfsklassen::Gekuerzt(bezeichnung))
        , m_objektart(objektart)
    { }
    QString Bezeichnung() const override { return m_bezeichnung; }
    int Bildindex() const override { return 1; }
    int Objektart() const { return m_objektart; }

private:
    QString m_bezeichnung;
    int m_objektart;
};

} // namespace qz::dbwart::IRW_FeldauswahlHilfsklassen

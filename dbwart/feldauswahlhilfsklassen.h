#pragma once

// The node data of the field-selection trees of the rights and export
// dialogs. Masks, sub-markets, object types (19 counting as 4) and their
// lists are the main program's node classes; a field carries the names the
// rights and the export of selection lists need. The capture-field picker
// has its own family of the same names.

#include "core/tbasicnodedata.h"
#include "core/teingabemaske.h"
#include "core/tnodeobjektart.h"
#include "core/tnodeteilmarkt.h"
#include "core/tobjektarten.h"

#include <QString>

namespace qz::dbwart::FeldauswahlHilfsklassen {

using TBasicNodeData = ::TBasicNodeData;
using TEingabemaske = ::TEingabemaske;
using TNodeObjektart = ::TNodeObjektart;
using TNodeTeilmarkt = ::TNodeTeilmarkt;
using TObjektarten = ::TObjektarten;

// Short texts of a node hold at most this many characters.
inline constexpr int kTextlaenge = 255;
QString Gekuerzt(const QString &text);

struct Feldzeile {
    int id = 0;
    QString bezeichnung;
    QString tabelle;
    QString feldname;
    quint8 art = 0;
    QString maske;
    QString nTabelle; // whole
    QString nTabelleDatenbank; // whole
};

class TEingabefeld : public TBasicNodeData
{
public:
    TEingabefeld(const Feldzeile &zeile, int hoechste);
    void Get_Bezeichnung(QString &text) const override { text = m_zeile.bezeichnung; }
    // ART + 1 for the kinds 0 to 6, else -1.
    int Get_Knotentyp() const override { return m_zeile.art <= 6 ? m_zeile.art + 1 : -1; }
    QString Bezeichnung() const { return m_zeile.bezeichnung; }
    int ID() const { return m_zeile.id; }
    const Feldzeile &Zeile() const { return m_zeile; }
    TObjektarten &Objektarten() { return m_arten; }
    const TObjektarten &Objektarten() const { return m_arten; }

private:
    Feldzeile m_zeile;
    TObjektarten m_arten;
};

// The caption of any node.
QString Bezeichnung(const TBasicNodeData &daten);
// The object types that filter a mask or field node (others: none).
const TObjektarten *Arten(const TBasicNodeData *daten);
// A field node of either family.
bool Ist_Feld(const TBasicNodeData *daten);
// Every number of the selection is in the list.
bool Enthaelt_Alle(const TObjektarten &liste, const TObjektarten &auswahl);

} // namespace qz::dbwart::FeldauswahlHilfsklassen

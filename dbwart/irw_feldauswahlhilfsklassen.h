#pragma once

// The node data of the capture-field picker's tree: the main program's field
// (with its table prefix and, for control and memo fields, its lookup
// reference) and an object type that counts as read; masks, sub-markets and
// the list of object types are those of the rights trees.

#include "core/teingabefeld.h"
#include "dbwart/feldauswahlhilfsklassen.h"

namespace qz::dbwart::IRW_FeldauswahlHilfsklassen {

using FeldauswahlHilfsklassen::TBasicNodeData;
using FeldauswahlHilfsklassen::TEingabemaske;
using FeldauswahlHilfsklassen::TNodeTeilmarkt;
using FeldauswahlHilfsklassen::TObjektarten;
using TEingabefeld = ::TEingabefeld;

class TNodeObjektart : public TBasicNodeData
{
public:
    TNodeObjektart(const QString &bezeichnung, int objektart)
        : m_bezeichnung(kurzerText(bezeichnung))
        , m_objektart(objektart)
    { }
    void Get_Bezeichnung(QString &text) const override { text = m_bezeichnung; }
    int Get_Knotentyp() const override { return 1; }
    int Objektart() const { return m_objektart; }

private:
    QString m_bezeichnung;
    int m_objektart;
};

} // namespace qz::dbwart::IRW_FeldauswahlHilfsklassen

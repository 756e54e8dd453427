#pragma once

#include <QString>

namespace qz::gmb {

// What hangs at a node of a market report's outline: a caption, whether
// anything needs saving, and the reset of that state. The trees of other
// parts of the program have node bases of their own.
class TBasicNodeData
{
public:
    virtual ~TBasicNodeData() = default;
    // The caption (at most 255 characters).
    virtual QString Get_Bezeichnung() const = 0;
    virtual bool Ist_Geaendert() const = 0;
    virtual void Aenderungen_Zuruecksetzen() = 0;
};

} // namespace qz::gmb

#pragma once

// The logic of the modernisation-points assistant on the building's
// RND_BESTIMMUNG row: the grid of the chosen points model, the checks after
// an entry and the totals.

#include "buildings/modernisierungspunkte.h"

#include <optional>

class TDM_Gebaeude;

namespace qz::buildings {

class Punkte_Assistent
{
public:
    explicit Punkte_Assistent(TDM_Gebaeude &Gebaeude);

    // 1-4: the model order plus 1; anything else the design state.
    void SetPunktrasterMethode(int Methode);
    const modernisierung::Raster &Raster() const { return m_raster; }

    void Zeigen();
    // After leaving the d (true) or u edit of an element: the checks. A
    // failure shows its message and clears the entry just left when it is
    // one the message is about; otherwise the entry stays and the failing
    // element is returned for the window to mark.
    std::optional<modernisierung::Element> Verlassen(modernisierung::Element Element, bool d);
    void Berechne_Punktsummen();
    void OK();
    void Abbrechen();

private:
    modernisierung::Punkteraster Lies() const;
    TDM_Gebaeude &m_geb;
    modernisierung::Raster m_raster;
};

} // namespace qz::buildings

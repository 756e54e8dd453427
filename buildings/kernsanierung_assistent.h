#pragma once

// The logic of the assistant for the provisional fictitious new year of
// construction after a core renovation, on the building's RND_BESTIMMUNG
// row: default shares, the ticked preserved parts, their total and the
// check of the resulting year.

#include <QString>

class TDM_Gebaeude;
namespace qz {
struct Dienste;
}

namespace qz::buildings {

class Kernsanierung_Assistent
{
public:
    enum Teil { Fundamente, Gebaeudedecken, Waende, Optional };

    Kernsanierung_Assistent(TDM_Gebaeude &Gebaeude, qz::Dienste &Dienste);

    // The renovation year: the valuation year when the renovation is
    // assumed, else JAHR_ENTKERNUNG.
    int Jahr() const;
    QString Ueberschrift() const;
    int Fiktives_Alter = 0; // shown, not stored

    void Zeigen();
    void Berechne_Proz();
    void Setze_Teil(Teil t, bool an);
    void Berechne_Gesamtanteil();
    // OK: a new year before the actual one asks whether the actual year is
    // taken; the dialog closes in any case.
    void OK();
    void Abbrechen();

private:
    TDM_Gebaeude &m_geb;
    qz::Dienste &m_dienste;
};

} // namespace qz::buildings

#pragma once

// The recalculation as the entry window and the result list reach it: one
// module per contract, made by the link of the recalculation, running one
// TDM_Vertrag_Komplettberechnung. The notes of the run and the errors of a
// failed run come back as the lines of the caller's protocol.

#include "contract/ui/tform_erfunb_befehle.h"
#include "core/mainf_anbindung.h"

#include <memory>

class TDM_Datenbanken;
class TDM_Vertrag_Komplettberechnung;

namespace qz::recalc {

class Komplettberechnung_Modul : public qz::mainf::Komplettberechnung, public qz::contract::Vertragsneuberechnung
{
public:
    // Einzelvertrag: the contract open in the entry window.
    Komplettberechnung_Modul(QObject *Besitzer, TDM_Datenbanken &dm, int Vertrag_ID, bool Einzelvertrag);
    ~Komplettberechnung_Modul() override;

    bool Objektart_Berechenbar(int Art) const override;
    bool Neuberechnung_Vertrag(QStringList &Meldungen) override;
    bool Neuberechnung_Vertraege(QVariant &Optionen, QStringList &Meldungen, int Index) override;
    bool Abgebrochen() const override;
    QString Ursache() const override;
    bool Werte_Belassen() const override;
    bool Werte_Geaendert() const override;
    bool Gesperrt() const override;

    TDM_Vertrag_Komplettberechnung &Modul() const { return *m_modul; }

private:
    std::unique_ptr<TDM_Vertrag_Komplettberechnung> m_modul;
};

} // namespace qz::recalc

#pragma once

// The Poly-GIS link (settings group POLY_GIS): writes the contracts with
// their parcels into the XML file ExportFile and starts the program
// ExportEXE; the GIS leaves a selection of contracts (registration year and
// number) in ImportFile. Two buttons of the contract entry window:
// "Digitalisieren" captures the contract in the GIS, "Anzeigen" shows it.
// A new contract closed without a capture in this run is offered for
// capture.

#include "gis/tgisbasis.h"

class TPYGIS : public TGISZweiButtonsBasis
{
public:
    TPYGIS(std::unique_ptr<TGISEinstellungen> einstellungen, qz::Datenbankdienst *datenbank);

    // The contract ID list of the last capture; emptied by each close.
    QString Letzte_Erfassung;

    void Zeige_Vertraege(const QString &vertragsIds) override;
    QStringList Lese_Selektion(const QStringList &befehle) override;
    void Vertrag_Geschlossen(bool neuerVertrag, const QString &vertragsId) override;
    // mode 0 captures, 1 shows
    void Starte_Button_Aktion(const QString &vertragsIds, int modus) override;

    // false (and nothing written) when the contracts have no parcels
    bool Schreibe_Exportdatei(const QString &vertragsIds);
    QStringList Lese_Importdatei();
};

#pragma once

namespace qz {
class Vertragssitzung;
}

namespace qz::contract {

// Re-reads the parcels of the current land-register row and keeps the
// current parcel when it is among them (else the first).
void Oeffne_Flurstuecke_Grundbuch(Vertragssitzung &dm);

// "Als Hauptflurstück festlegen": the current parcel becomes the contract's
// main parcel and every other parcel of every land-register row loses the
// mark. Afterwards (also after an error, which passes on) the remembered
// land-register row and parcel are current again. False when nothing was
// done (read-only contract, no parcel, already the main parcel).
bool Hauptflurstueck_Festlegen(Vertragssitzung &dm);

// Moves to the land-register row with the ID and then to the parcel with the
// ID (the first parcel when it is gone).
void Positioniere_Flurstueck(Vertragssitzung &dm, int Grundbuch_ID, int Flurstueck_ID);

} // namespace qz::contract

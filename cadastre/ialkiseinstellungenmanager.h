#pragma once

#include <memory>

class TAlkisEinstellungen;
class TAlkisSchnittstelle;
namespace qz {
class Datenbankdienst;
}

// The shared manager of the cadastre settings: it knows the four service
// variants, finds the one this installation uses and holds its settings.
class IAlkisEinstellungenManager
{
public:
    virtual ~IAlkisEinstellungenManager() = default;
    // Once per database: builds the variant list and loads the current
    // variant. A second call on the same database does nothing.
    virtual void Initialisiere(qz::Datenbankdienst &Datenbank) = 0;
    // Makes a variant current without loading (only before Initialisiere).
    virtual void Setze_Schnittstelle(TAlkisSchnittstelle *Schnittstelle) = 0;
    // Forgets the initialisation and the loaded settings.
    virtual void Zuruecksetzen() = 0;
    // Null without a current variant or before it was loaded.
    virtual TAlkisEinstellungen *Get_Einstellungen() = 0;
    virtual TAlkisSchnittstelle *Get_Schnittstelle() = 0;
    // Stores the current variant's settings.
    virtual void Speichere() = 0;
};

// The one shared manager (made on first use; not initialised by this).
std::shared_ptr<IAlkisEinstellungenManager> GetAlkisEinstellungenManager();

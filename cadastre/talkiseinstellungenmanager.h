#pragma once

#include "cadastre/ialkiseinstellungenmanager.h"
#include "cadastre/talkisschnittstelle.h"

#include <QString>

#include <memory>

class TAlkisDatabaseManager;

// The settings manager behind GetAlkisEinstellungenManager. Which variant an
// installation uses is the central setting "ALKIS"/"SCHNITTSTELLE" (the
// variant's code: "AED", "IBR", "CPA" or "SW"); without it no cadastre
// function is offered.
class TAlkisEinstellungenManager : public IAlkisEinstellungenManager
{
public:
    TAlkisEinstellungenManager();
    ~TAlkisEinstellungenManager() override;

    void Initialisiere(qz::Datenbankdienst &Datenbank) override;
    void Setze_Schnittstelle(TAlkisSchnittstelle *Schnittstelle) override;
    void Zuruecksetzen() override;
    TAlkisEinstellungen *Get_Einstellungen() override;
    TAlkisSchnittstelle *Get_Schnittstelle() override;
    void Speichere() override;

    // The four variants in list order.
    static void Fuelle_Schnittstellen(TAlkisSchnittstelleList &Liste);
    static const QString &Gruppe_Installation();
    static const QString &Kuerzel_Installation();

private:
    void Lade();

    TAlkisSchnittstelle *m_aktuell = nullptr;
    TAlkisSchnittstelleList m_schnittstellen;
    bool m_gefunden = false;
    bool m_initialisiert = false;
    qz::Datenbankdienst *m_dienst = nullptr;
    std::unique_ptr<TAlkisDatabaseManager> m_datenbank;
};

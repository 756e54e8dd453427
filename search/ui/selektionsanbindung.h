#pragma once

#include "core/mainf_anbindung.h"

#include <memory>

class Selektionsraster;
class TDM_Datenbanken;
class TModulspezifische_Einstellungen;
class TSelektion_Hilfsklasse;

// The selection object the main window keeps for the result list's grid:
// the field-driven retrieval on a Selektionsraster, reading the page the
// grid holds and the user's paging and relation settings.
class Selektionsanbindung : public qz::mainf::Selektionsobjekt
{
public:
    Selektionsanbindung(TDM_Datenbanken &dm, Selektionsraster *raster,
                        TModulspezifische_Einstellungen *einstellungen = nullptr);
    ~Selektionsanbindung() override;

    void Lade_Profil(int id) override;
    bool Lade_Standardprofil() override;
    void Setze_Suche_SQL(const QStringList &sql) override;
    void Setze_Tabellenliste(QObject *liste) override;
    void Baum_Aufbauen() override;

    TSelektion_Hilfsklasse &Hilfsklasse() const { return *m_hilfsklasse; }

private:
    std::unique_ptr<TSelektion_Hilfsklasse> m_hilfsklasse;
    Selektionsraster *m_raster;
    TModulspezifische_Einstellungen *m_einstellungen;
};

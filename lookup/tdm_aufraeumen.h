#pragma once

#include "core/vertragsmodul.h"

#include <QObject>
#include <QPointer>

#include <functional>

class TDM_Datenbanken;

// The contract clean-up: when an edited contract is committed, the rows
// and values that no longer fit its object type ART and its options are
// removed, a contract keeps exactly one main building and the years of
// construction of its NHK 2000 records are completed. It runs in the
// contract's own edit transaction just before the commit, so that the
// contract and its clean-up are stored together; a failing step undoes the
// whole clean-up (the central data module's savepoint) and the clerk is
// told. One instance for the run, registered with the central data module
// while it exists.
class TDM_Aufraeumen : public QObject, public qz::Vertragsmodul
{
    Q_OBJECT
public:
    explicit TDM_Aufraeumen(TDM_Datenbanken *Datenbanken, QObject *owner = nullptr);
    ~TDM_Aufraeumen() override;

    // Tidies the contract with the key in the central data module's edit
    // transaction; a key without a contract row changes nothing. Database
    // errors pass to the caller.
    void Bereinige_Vertrag(int ID);

    // The PostGIS synchronisation of the SC GIS link, run for the contract
    // after its commit while that link is active, and its removal from the
    // mirror after the contract was deleted; set by the GIS subsystem.
    std::function<bool()> SCGIS_Aktiv;
    std::function<void(int ID)> PostGIS_Synchronisieren;
    std::function<void(int ID)> PostGIS_Loeschen;

    void Vor_Commit(int vertragId) override;
    bool Leert_Ungenutzte_Spalten() const override { return true; }
    void Nach_Commit(int vertragId) override;
    void Vertrag_Geloescht(int vertragId) override;

private:
    QPointer<TDM_Datenbanken> m_dm;
};

#pragma once

#include "nhk/tdm_nhk_satzmodul.h"

#include <QString>

#include <functional>

// The NHK 2000 records of the buildings of the open contract: the
// determination (NHK_2000), the chosen equipment descriptions, one
// modification row per building and level with its base-value row and its
// other factors. Callers set the context fields before they open a record.
// Every dataset runs in the edit transaction of the central data module.
// One instance for the run (DM_NHK2000).
class TDM_NHK2000 : public TDM_NHK_Satzmodul
{
    Q_OBJECT
public:
    explicit TDM_NHK2000(qz::Dienste &Dienste, QObject *owner = nullptr);
    ~TDM_NHK2000() override;

    // --- context, set by the callers ---
    int Gebaeude_ID = -1;
    int Gebaeudeart_ID = -1;
    int Standard_ID = 0;
    int Baujahr_Vorgabe = 0;
    quint8 Bezugseinheit = 0;
    quint8 Basistabelle = 0;
    quint8 Server_Unix = 0;
    QString Bildpfad;
    // Where the general lookup database lies. It is opened by the central
    // lookup module with the installation's own settings: no database user
    // or password is kept here.
    QString Nachschlag_DB_Name;
    QString DB_Pfad;
    QString DB_Server;
    QString Grundstueck_PLZ;
    QString Grundstueck_Ort;
    QString Gebaeude_Bez;
    // 1 while the other-factors dialog works on its rows: only then do the
    // factor look-up and the product run.
    int Sonstige_Tag = 0;

    // The place of the plot in the general lookup database (federal state,
    // inhabitants, place name); false when the database cannot be reached
    // or the place is unknown. Set by the lookup subsystem; empty: unknown.
    struct Ort {
        QString Bundesland;
        int Einwohner = 0;
        QString Ortsname;
    };
    std::function<bool(const TDM_NHK2000 &kontext, Ort &ort)> Ort_Suchen;

    qz::data::Query &IBQuery_NHK_2000() const { return *m_nhk; }
    qz::data::Query &IBQuery_NHK_2000_AUSST_STD() const { return *m_ausstStd; }
    qz::data::Query &IBQuery_NHK2000_MODIFIZIER() const { return *m_modifizier; }
    qz::data::Query &IBQuery_NHK2000_MODIFIZIER_2() const { return *m_modifizier2; }
    qz::data::Query &IBQuery_NHK2000_MOD_GRUNDW() const { return *m_grundwert; }
    qz::data::Query &IBQuery_NHK2000_SONSTIGE() const { return *m_sonstige; }
    qz::data::DataSource *DS_NHK_2000 = nullptr;
    qz::data::DataSource *DS_NHK_2000_AUSST_STD = nullptr;
    qz::data::DataSource *DS_NHK2000_MODIFIZIER = nullptr;
    qz::data::DataSource *DS_NHK2000_MOD_GRUNDW = nullptr;
    qz::data::DataSource *DS_NHK2000_SONSTIGE = nullptr;

    bool Open_NHK2000_Lookups(int Modell, int Gebaeude);
    bool Open_NHK2000(int Modell, int Gebaeude, bool Mit_Listen);
    bool Open_NHK2000_Query(bool Mit_Listen);
    void Close_NHK2000_Lookups();
    void Close_NHK2000(bool Mit_Listen);
    bool Open_Ausst_Std();
    int Get_Anzahl_Ausst_Std(int Gebaeude, int Gebaeudeart, int Zeile, int Standard);
    void Loesche_Ausst_Std();
    void Open_Sonstige();
    void Close_Sonstige();
    void Open_Modifizier_Edit();
    void Open_Modifizier();
    void Close_Modifizier();
    void Open_Grundwert();
    void Close_Grundwert();
    void Neuer_Modifizier();
    void Berechne_S_Faktor();
    void Set_Read_Only(bool Read_Only);
    bool Hat_EM_ZuAbschlag(int Grundwert_ID);
    // BAUJAHR of the building's NHK_2000 row; false without a row or year.
    bool Get_Baujahr(int Gebaeude, int &Baujahr);

private:
    void Oeffne_Modifizier();
    void Regionaldaten(qz::data::DataSet &m);
    void Kopiere_Stufe(qz::data::DataSet &m, qz::data::DataSet &quelle);

    std::unique_ptr<qz::data::Query> m_modifizier2;
    std::unique_ptr<qz::data::Query> m_grundwert;
};

// The one instance while it exists (set by its constructor).
extern TDM_NHK2000 *DM_NHK2000;

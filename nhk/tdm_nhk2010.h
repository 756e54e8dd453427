#pragma once

#include "nhk/nhk2010_berechnung.h"
#include "nhk/tdm_nhk_satzmodul.h"

#include <QString>
#include <QVariant>

namespace qz::fb {
class Transaction;
}

// The NHK 2010 record of one building of the open contract: its NHK_2010
// row, the equipment-standard cells, the modification factors and the other
// corrections, with the catalogue lists and look-ups of the NHK 2010
// dialog. Every dataset runs in the edit transaction of the central data
// module, so nothing here commits. One instance, created on first use
// (DM_NHK2010).
class TDM_NHK2010 : public TDM_NHK_Satzmodul
{
    Q_OBJECT
public:
    explicit TDM_NHK2010(qz::Dienste &Dienste, QObject *owner = nullptr);
    ~TDM_NHK2010() override;

    // The building whose NHK_2010 row is open.
    int ID_Gebaeude = -1;
    // 0 a building of one type, 1 the first type of a mix, 2 the second.
    int Gebaeudeteil = 0;
    // The NHK 2010 building kind whose standard cells are read and written.
    int ID_Gebaeudeart = -1;
    // 1 while the other-corrections dialog is open: only then do posts and
    // deletes of the other corrections recompute their product.
    int Sonstige_Tag = 0;

    qz::data::Query &IBQuery_NHK_2010() const { return *m_nhk; }
    qz::data::Query &IBQuery_NHK_2010_AUSST_STD() const { return *m_ausstStd; }
    qz::data::Query &IBQuery_NHK2010_MODIFIZIER() const { return *m_modifizier; }
    qz::data::Query &IBQuery_NHK2010_SONSTIGE() const { return *m_sonstige; }
    qz::data::Query &Query_NUTZUNGSGRUPPE() const { return *m_nutzungsgruppe; }
    qz::data::Query &Query_GEBAEUDEART() const { return *m_gebaeudeart; }
    qz::data::Query &Query_Gebaeudetyp() const { return *m_gebaeudetyp; }
    qz::data::Query &Query_StandardListe() const { return *m_standardListe; }
    qz::data::Query &IBQuery_GetGND() const { return *m_gnd; }
    qz::data::DataSource *DS_NHK_2010 = nullptr;
    qz::data::DataSource *DS_NHK_2010_AUSST_STD = nullptr;
    qz::data::DataSource *DS_NHK2010_MODIFIZIER = nullptr;
    qz::data::DataSource *DS_NHK2010_SONSTIGE = nullptr;
    qz::data::DataSource *DS_GetGND = nullptr;

    // --- the record of a building (the first argument is not read) ---
    bool Open_NHK2010(int Basistabelle, int Gebaeude, bool Mit_Listen);
    bool Open_NHK2010_Lookups(int Basistabelle, int Gebaeude);
    bool Open_NHK2010_Query(bool Mit_Listen);
    void Close_NHK2010(bool Mit_Listen);
    void Close_NHK2010_Lookups();
    void Set_Read_Only(bool Read_Only);
    // Whether the open record is the one the opening made for a building
    // without one and nobody filled it: it is not stored (a save adds no
    // empty record).
    bool Leerer_Satz() const;
    // Stores the open record unless it is that empty one: every road that
    // keeps what the building pages hold stores the record so.
    void Post_Wenn_Gefuellt();

    // --- catalogue lists ---
    bool Open_Nutzungsgruppen();
    void Close_Nutzungsgruppen();
    void Open_Gebaeudeart();
    void Open_Gebaeudetyp(int Gebaeudeart);
    // Name and ID of the level named in column ID_STANDARD<n> of the kind.
    void Open_StandardListe(int Gebaeudeart, int Stufe);
    void Open_GND(int Gebaeudeart);

    // --- cells, modifications, other corrections ---
    bool Open_Ausst_Std();
    void Open_Modifizier();
    void Open_Modifizier_Gebaeude(int Gebaeude);
    void Close_Modifizier();
    void Open_Sonstige();
    void Close_Sonstige();
    // Product of the other corrections of the building part into S_FAKTOR
    // (part 2: S_FAKTOR2); only while Sonstige_Tag is at least 1.
    void Berechne_S_Faktor();

    int Get_Anzahl_Ausst_Std(int Gebaeude, int Gebaeudeart, int Zeile, int Standard);
    QString Get_Proz_Wert_Text(int Gebaeude, int Gebaeudeart, int Zeile, int Standard);
    QString Get_Proz_Wert_WTE_Text(int Vertrag, int Gebaeudeart, int Zeile, int Standard);
    void Loesche_Ausst_Std();
    void Loesche_Ausst_Std_WTE(int Gebaeudeart);

    // --- look-ups by name or ID ---
    int Get_ID_Nutzungsgruppe(const QString &Name);
    int Suche_Gebaeudeart(int Nutzungsgruppe, const QString &Name);
    int Suche_Gebaeudeart_Akt_Nutzungsgruppe(const QString &Name);
    int Get_ID_Gebaeudeart(const QString &Name);
    int Suche_Standard(const QString &Name);
    int Get_Anzahl_Ausstattungen(int Gebaeudeart);
    bool Check_Nutzungsgruppe_Gebaeudeart(const QString &Name);
    bool Check_GebMix(const QString &Name);
    int Get_Standardvorgabe(const QString &Name);

    // --- the computation (reads the cells and lists, writes the record, never posts) ---
    double Get_NHK10Wert(int Gebaeudetyp, int Standard, int Bezugseinheit);
    int Get_NHK10Wert_Flag(int Gebaeudetyp, int Standard, int Bezugseinheit);
    int Get_NHK10_THStandard(int Gebaeudetyp, int Standard, int Bezugseinheit);
    double Summe_Standardanteile();
    double Summe_Standardanteile_WTE();
    void Berechne_Standardkennzahl(const QString &Standard);
    void Setze_Standardwert(const QString &Standard, long double Summe, long double Summe_Faktoren);
    void Verteile_Standardwert(double Standardwert);
    // The weighted NHK (Ganz: the corrected value in whole units); the
    // record of all results is Berechne_NHK2010.
    double Berechne_gewichtete_NHK(bool Ganz);
    qz::nhk2010::Ergebnis Berechne_NHK2010();
    double NHK_aus_Standardwert(int Gebaeudetyp, double Standardwert);
    long double Produkt_Korrekturfaktoren();
    int Berechne_GND();
    bool Check_GND(int Gebaeudeart);
    bool Get_GND_Eigen(int Nutzungsgruppe, int Gebaeudeart, int &GND);
    double Berechne_Standardwert_WTE();
    double Standardwert_WTE(long double Summe);
    double Berechne_gewichtete_NHK_WTE();

private:
    // the values of the record the opening made, before anybody filled it
    QVariantList m_leerStand;
    void Aktueller_Gebaeude_Falls_Leer(qz::data::DataSet &ds);

    // The usage groups stay read from one building and contract to the
    // next, in a reading transaction of their own, while the openings of
    // the contracts find the catalogue unchanged (its stand when read).
    bool Nutzungsgruppen_Aktuell() const;
    std::unique_ptr<qz::fb::Transaction> m_listen;
    quint64 m_nutzungsgruppenStand = 0;
    std::unique_ptr<qz::data::Query> m_nutzungsgruppe;
    std::unique_ptr<qz::data::Query> m_gebaeudeart;
    std::unique_ptr<qz::data::Query> m_gebaeudetyp;
    std::unique_ptr<qz::data::Query> m_standardListe;
    std::unique_ptr<qz::data::Query> m_gnd;
};

// The one instance, created on the first call for the central data module.
TDM_NHK2010 *DM_NHK2010();
bool Assigned_DM_NHK2010();
// Frees the instance (the buildings module does so when it is freed, while
// the central data module still exists).
void Freigeben_DM_NHK2010();

#pragma once

#include "nhk/tdm_nhk_nachschlagemodul.h"

// The lookup tables of the NHK 2010 cost approach (catalogue, cost values,
// building-part rows and their descriptions, correction factors, flat-size
// coefficients, other corrections) for the NHK 2010 dialogs and forms, and
// the individual weighting shares, which it writes in a transaction of its
// own. One instance, created on first use (DM_Nachschlagelisten_NHK_2010).
class TDM_Nachschlagelisten_NHK_2010 : public TDM_NHK_Nachschlagemodul
{
    Q_OBJECT
public:
    explicit TDM_Nachschlagelisten_NHK_2010(qz::Dienste &Dienste, QObject *owner = nullptr);
    ~TDM_Nachschlagelisten_NHK_2010() override;

    // The lists the dialogs read directly.
    qz::data::Query &Query_Liste() const { return *m_liste; }
    qz::data::Query &Query_GebTyp_Bild() const { return *m_gebTypBild; }
    qz::data::Query &Query_NHK2000_ZuAbschlag() const { return *m_zuAbschlag; }
    qz::data::Query &Query_NHK2000_ZuAbschlag_REF_ID() const { return *m_zuAbschlagRef; }
    qz::data::DataSource *DS_LISTE = nullptr;
    qz::data::DataSource *DS_Ausst_Std = nullptr;
    qz::data::DataSource *DS_Ausst_Std_Texte = nullptr;

    // --- openers and closers ---
    void Open_ZuAbschlaege(int Gebaeudeart, int Typ);
    void Open_ZuAbschlaege_Eigen(int Gebaeudeart, int Typ);
    void Open_ZuAbschlaege_Assistent(int Gebaeudeart, int Typ);
    void Open_ZuAbschlag_RefID(int Faktor);
    void Open_Ausstattungen(int Gebaeudeart);
    void Open_Std_Texte(int Gebaeudeart, int Zeile);
    void Open_Wohnungsgroessen(bool EFH, bool Richtlinie);
    void Open_Wohnungsgroessen2(bool EFH, bool Richtlinie);
    void Open_Wohnungsgroessen_GR(bool EFH, bool Richtlinie);

    // --- individual weighting shares (own transaction, committed by the form) ---
    void Speichere_Proz_Individuell(int Zeile_ID, int Gebaeudeart, double Anteil);

    // --- reads ---
    int Get_ID_Nutzungsgruppe(const QString &Name);
    void Get_Bez_Nutzungsgruppe(int ID, QString &Name);
    int Suche_Gebaeudeart(int Nutzungsgruppe, const QString &Name);
    int Suche_Gebaeudeart_Akt_Nutzungsgruppe(const QString &Name);
    void Get_Gebaeudeart_By_ID(int ID, int &Nutzungsgruppe, QString &Name);
    int Suche_Gebaeudetyp_Bez(const QString &Name);
    int Get_ID_Gebaeudetyp(const QString &Typ, const QString &Gebaeudeart);
    int Get_Anzahl_Ausstattungen(int Gebaeudeart);
    int Get_ID_Standard(const QString &Name);
    int Suche_Standard(const QString &Name);
    void Get_Bez_Standard(int ID, QString &Name);
    double Get_Faktor_Standard(int ID);
    int Get_BezNr_Standard(int ID);
    void GetWaegSWRL(int Gebaeudeart, int Zeile, QString &Text);
    int GetStandardvorgabe(const QString &Gebaeudeart);
    bool Get_Gebaeudetyp_Auswaehlbar(const QString &Typ, int Bezugseinheit);
    void GetKatalogtyp(const QString &Gebaeudeart, const QString &Typ, QString &Text);
    void Get_Bild_Gebaeudetyp(const QString &Typ, const QString &Ordner, QString &Pfad);
    int GetLogoWaegung(int Gebaeudeart);

private:
    void Oeffne_ZuAbschlaege(int Gebaeudeart, int Typ, const QString &Zusatz, const QString &Ordnung, bool Typ_Zuerst);
    void Oeffne_Wohnungsgroessen(bool Richtlinie, const QString &Bedingung, const QString &Ordnung);

    std::unique_ptr<qz::data::Query> m_liste;
    std::unique_ptr<qz::data::Query> m_gebTypBild;
    std::unique_ptr<qz::data::Query> m_zuAbschlag;
    std::unique_ptr<qz::data::Query> m_zuAbschlagRef;
};

TDM_Nachschlagelisten_NHK_2010 *DM_Nachschlagelisten_NHK_2010();
bool Assigned_DM_Nachschlagelisten_NHK_2010();
void Freigeben_DM_Nachschlagelisten_NHK_2010();

#pragma once

#include "nhk/tdm_nhk_nachschlagemodul.h"

// The lookup tables of the NHK 2000 cost approach: usage groups, building
// kinds, equipment levels, building types, the value list, building-part
// rows with their descriptions, regional factors, flat sizes, surcharges,
// other factors and adjustment rows; it also stores individual weighting
// shares in a transaction of its own. One instance for the run
// (DM_Nachschlagelisten_NHK_2000).
class TDM_Nachschlagelisten_NHK_2000 : public TDM_NHK_Nachschlagemodul
{
    Q_OBJECT
public:
    explicit TDM_Nachschlagelisten_NHK_2000(qz::Dienste &Dienste, QObject *owner = nullptr);
    ~TDM_Nachschlagelisten_NHK_2000() override;

    qz::data::Query &Query_NUTZUNGSGRUPPE() const { return *m_nutzungsgruppe; }
    qz::data::Query &Query_GEBAEUDEART() const { return *m_gebaeudeart; }
    qz::data::Query &Query_StandardListe() const { return *m_standardListe; }
    qz::data::Query &Query_Gebaeudetyp() const { return *m_gebaeudetyp; }
    qz::data::Query &Query_SucheGrundwert() const { return *m_grundwert; }
    qz::data::Query &IBQuery_Modifizierung_Edit() const { return *m_regional; }
    qz::data::Query &IBQuery_Anpassung() const { return *m_anpassung; }

    // The correction value of the base-value dialog for an integer argument.
    static double Korrekturpolynom(int n);

    bool Open_Nutzungsgruppen(int Modell);
    void Close_Listen();
    void Open_Gebaeudeart();
    void Open_StandardListe(int Gebaeudeart);
    void Open_Gebaeudetyp(int Gebaeudeart);
    int Suche_Gebaeudeart(const QString &Name);
    int Suche_Gebaeudeart_Nutzungsgruppe(int Nutzungsgruppe, const QString &Name);
    int Get_Anzahl_Ausstattungen(int Gebaeudeart);
    void Get_Gebaeudeart_By_ID(int ID, int &Nutzungsgruppe, QString &Name);
    // Range 1: the user's groups (ID >= 10000), 0: the published ones, other: all.
    int Get_ID_Nutzungsgruppe(const QString &Name, int Bereich);
    QString Get_Bez_Nutzungsgruppe(int ID);
    void Open_Ausstattungen(int Gebaeudeart);
    // The target field receives the factor; it stays when none applies.
    void Gemeindefaktor(int Einwohner, qz::data::Field &Ziel);
    void Bundeslandfaktor(const QString &Land, qz::data::Field &Ziel);
    void Sonstiger_Faktor(const QString &Name, qz::data::Field &Ziel);
    void Suche_Grundwert(const QString &Nutzungsgruppe, const QString &Gebaeudeart, const QString &Typ, int Standard,
                         int Modell);
    void Close_Grundwert();
    void Open_Wohnungsgroessen(bool Nach_EFH, bool Standard);
    void Open_Wohnungsgroessen_Tabelle(bool Standard);
    void Open_Regionalfaktoren(bool Bundeslaender, bool Standard);
    void Close_Regionalfaktoren();
    bool Ist_EM_ZuAbschlag(int Gebaeudeart, int Nummer, int Eingeschaltet, int Standard);
    bool Get_Anpassung_Ueberschrift(const QString &Nutzungsgruppe, const QString &Gebaeudeart, QString &Ueberschrift,
                                    int Modell, const QString &Typ);
    bool Open_Anpassung(const QString &Nutzungsgruppe, const QString &Gebaeudeart, int Modell, const QString &Typ);
    void Close_Anpassung();

    void Speichere_Proz_Individuell(int Zeile_ID, double Prozent);

private:
    void Oeffne_Tabelle(qz::data::Query &q, qz::data::UpdateSQL &update, const QString &tabelle,
                        const QString &ordnung);

    std::unique_ptr<qz::data::UpdateSQL> m_whnGrUpdate;
    std::unique_ptr<qz::data::UpdateSQL> m_regionalUpdate;
    // The usage groups of a model stay read from one building and contract
    // to the next while the openings of the contracts find the catalogue
    // unchanged (its stand and the model when read).
    bool Nutzungsgruppen_Aktuell() const;
    std::unique_ptr<qz::data::Query> m_nutzungsgruppe;
    quint64 m_nutzungsgruppenStand = 0;
    int m_nutzungsgruppenModell = 0;
    std::unique_ptr<qz::data::Query> m_gebaeudeart;
    std::unique_ptr<qz::data::Query> m_standardListe;
    std::unique_ptr<qz::data::Query> m_gebaeudetyp;
    std::unique_ptr<qz::data::Query> m_grundwert;
    std::unique_ptr<qz::data::Query> m_regional;
    std::unique_ptr<qz::data::Query> m_anpassung;
};

// The one instance while it exists (set by its constructor).
extern TDM_Nachschlagelisten_NHK_2000 *DM_Nachschlagelisten_NHK_2000;

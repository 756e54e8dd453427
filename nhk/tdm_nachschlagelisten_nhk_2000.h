#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class TDM_Datenbanken;

namespace qz::fb {
class Transaction;
}
namespace qz::data {
class DataSource;
class Field;
class Query;
class UpdateSQL;
} // namespace qz::data

// The lookup tables of the NHK 2000 cost approach: usage groups, building
// kinds, equipment levels, building types, the value list, building-part
// rows with their descriptions, regional factors, flat sizes, surcharges,
// other factors and adjustment rows; it also stores individual weighting
// shares in a transaction of its own. One instance for the run
// (DM_Nachschlagelisten_NHK_2000).
class TDM_Nachschlagelisten_NHK_2000 : public QObject
{
    Q_OBJECT
public:
    explicit TDM_Nachschlagelisten_NHK_2000(TDM_Datenbanken *Datenbanken, QObject *owner = nullptr);
    ~TDM_Nachschlagelisten_NHK_2000() override;

    qz::data::Query &Query_NUTZUNGSGRUPPE() const { return *m_nutzungsgruppe; }
    qz::data::Query &Query_GEBAEUDEART() const { return *m_gebaeudeart; }
    qz::data::Query &Query_StandardListe() const { return *m_standardListe; }
    qz::data::Query &Query_Gebaeudetyp() const { return *m_gebaeudetyp; }
    qz::data::Query &IBQuery_Standard() const { return *m_standard; }
    qz::data::Query &IBQuery_Ausst_Std() const { return *m_ausstStd; }
    qz::data::Query &IBQuery_Ausst_Std_Texte() const { return *m_ausstStdTexte; }
    qz::data::Query &Query_SucheGrundwert() const { return *m_grundwert; }
    qz::data::Query &IBQuery_WHN_GR() const { return *m_whnGr; }
    qz::data::Query &IBQuery_Modifizierung_Edit() const { return *m_regional; }
    qz::data::Query &IBQuery_NHK2000_Sonstige() const { return *m_sonstige; }
    qz::data::Query &IBQuery_Anpassung() const { return *m_anpassung; }
    qz::data::Query &IBQueryLoadAusstStdProz() const { return *m_ladeProz; }
    qz::data::DataSource *DS_NHK2000_Sonstige = nullptr;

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
    void Close_Ausstattungen();
    // The target field receives the factor; it stays when none applies.
    void Gemeindefaktor(int Einwohner, qz::data::Field &Ziel);
    void Bundeslandfaktor(const QString &Land, qz::data::Field &Ziel);
    void Sonstiger_Faktor(const QString &Name, qz::data::Field &Ziel);
    void Suche_Grundwert(const QString &Nutzungsgruppe, const QString &Gebaeudeart, const QString &Typ, int Standard,
                         int Modell);
    void Close_Grundwert();
    void Open_Wohnungsgroessen(bool Nach_EFH, bool Standard);
    void Open_Wohnungsgroessen_Tabelle(bool Standard);
    void Close_Wohnungsgroessen();
    void Open_Regionalfaktoren(bool Bundeslaender, bool Standard);
    void Close_Regionalfaktoren();
    bool Ist_EM_ZuAbschlag(int Gebaeudeart, int Nummer, int Eingeschaltet, int Standard);
    bool Get_Anpassung_Ueberschrift(const QString &Nutzungsgruppe, const QString &Gebaeudeart, QString &Ueberschrift,
                                    int Modell, const QString &Typ);
    bool Open_Anpassung(const QString &Nutzungsgruppe, const QString &Gebaeudeart, int Modell, const QString &Typ);
    void Close_Anpassung();
    void Open_Sonstige();
    void Close_Sonstige();

    void Start_Transaktion_Individuell();
    void Speichere_Proz_Individuell(int Zeile_ID, double Prozent);
    void Commit_Transaktion_Individuell();
    void Open_Proz_Individuell(int Gebaeudeart);
    void Close_Proz_Individuell();

private:
    std::unique_ptr<qz::data::Query> Abfrage(const QString &sql, qz::fb::Transaction *t = nullptr);
    QVariant Wert(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> parameter);
    void Oeffne_Tabelle(qz::data::Query &q, qz::data::UpdateSQL &update, const QString &tabelle,
                        const QString &ordnung);

    QPointer<TDM_Datenbanken> m_dm;
    std::unique_ptr<qz::fb::Transaction> m_lesen;
    std::unique_ptr<qz::fb::Transaction> m_individuell;
    std::unique_ptr<qz::data::UpdateSQL> m_whnGrUpdate;
    std::unique_ptr<qz::data::UpdateSQL> m_regionalUpdate;
    std::unique_ptr<qz::data::Query> m_nutzungsgruppe;
    std::unique_ptr<qz::data::Query> m_gebaeudeart;
    std::unique_ptr<qz::data::Query> m_standardListe;
    std::unique_ptr<qz::data::Query> m_gebaeudetyp;
    std::unique_ptr<qz::data::Query> m_standard;
    std::unique_ptr<qz::data::Query> m_ausstStd;
    std::unique_ptr<qz::data::Query> m_ausstStdTexte;
    std::unique_ptr<qz::data::Query> m_grundwert;
    std::unique_ptr<qz::data::Query> m_whnGr;
    std::unique_ptr<qz::data::Query> m_regional;
    std::unique_ptr<qz::data::Query> m_sonstige;
    std::unique_ptr<qz::data::Query> m_anpassung;
    std::unique_ptr<qz::data::Query> m_ladeProz;
};

// The one instance while it exists (set by its constructor).
extern TDM_Nachschlagelisten_NHK_2000 *DM_Nachschlagelisten_NHK_2000;

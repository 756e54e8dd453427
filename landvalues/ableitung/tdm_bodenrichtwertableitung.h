#pragma once

// The data module of the standard land value derivation: a derivation, its
// groups and the zones of a group as rows of SUCHPROFILE, the sales of a
// zone in SUCHERGEBNIS, and the results of the steps in the BRWABLEITUNG
// tables. One instance lives while the wizard window is open. Client
// datasets hold rows for editing and write them back when their changes
// are applied; every other write is a statement committed on its own.

#include "landvalues/ableitung/brwmerkmal.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QVariant>

#include <array>
#include <memory>

class TDM_Datenbanken;

namespace qz::fb {
class Database;
}
namespace qz::data {
class ClientDataSet;
class DataSource;
class Query;
class UpdateSQL;
} // namespace qz::data

namespace qz::brw {

// The derivation's levels in SUCHPROFILE
inline constexpr int kArtAbleitung = 126;
inline constexpr int kArtGruppeGezielt = 2126; // targeted data choice (kind 126)
inline constexpr int kArtGruppeFrei = 2208; // free selection (kind 208)
inline constexpr int kArtZoneVersatz = 500; // zone profile: group ART + 500

// Day numbers of the key dates of the value tables (30.12.1899 = 0).
int Tageszahl(const QDate &Datum);
QDate Datum_der_Tageszahl(qint64 Tage);
// A date read from the database (a date or a time stamp); null stays null.
QDate Datum_von(const QVariant &Wert);

class TDM_Bodenrichtwertableitung
{
public:
    explicit TDM_Bodenrichtwertableitung(TDM_Datenbanken &Datenbanken);
    ~TDM_Bodenrichtwertableitung();

    // The client datasets, by their component names.
    enum Menge {
        Gruppierung, // cdsBodenrichtwertGruppierung
        BRWAbleitung, // cdsBRWABLEITUNG
        Schritt2, // cdsBRWABLEITUNGSCHRITT2
        Schritt2Details, // cdsSchritt2Details
        Mittelwerte, // cdsBRWABLEITUNGMITTELWERTE
        MittelwerteAuswahl, // cdsBRWAbleitungMittelwerteAuswahl
        Anpassungen, // cdsBRWABLEITUNGANPASSUNGEN
        AnpassungVertrag, // cdsAnpassungVertrag
        AnpassungBRW, // cdsAnpassungBRW
        Einstellung, // cdsBRWABLEITUNGEINSTELLUNG
        Ergebnis, // cdsBRWAbleitungErgebnis
        Zonenprofile, // cdsLadenSchritt1FuerAnpassung
        kMengen
    };
    data::ClientDataSet &cds(Menge m) const;
    data::DataSource *DSBodenrichtwertGruppierung = nullptr;

    // --- groups ------------------------------------------------------------
    void Open_Gruppierung(int Ableitung_ID);
    void Speichern_Gruppierung();
    void Close_Gruppierung();

    // --- step 1 --------------------------------------------------------------
    // The sales of the IDs with their zone and grouping keys, ordered by
    // zone, registration year and number; false for an empty list.
    bool Open_Vertragsdaten(const QStringList &IDs, int Objektart);
    void Close_Vertragsdaten();
    data::Query &SQLQueryVertragsdaten() const { return *m_vertragsdaten; }
    // Writes the sales of a zone profile: entries "contract=AUSWAHL".
    void Speichern_Suchergebnis(int Zonenprofil, const QStringList &Liste);
    // The zone profile of the name below the group, created when missing.
    int Get_Zonenprofil(int Gruppe, int Gruppen_Art, bool Anzeigen, const QString &Zone);
    void Open_Zonenprofile(int Gruppe, int Gruppen_Art);
    void Close_Zonenprofile();
    // The stored zones of a group with their sales; the number of rows.
    int Open_Schritt1(int Gruppe, int Gruppen_Art);
    void Close_Schritt1();
    data::Query &SQLDataSetLadenSchritt1() const { return *m_ladenSchritt1; }
    // Discards step 1 of a group: its zone profiles and their sales.
    void Loesche_Schritt1(int Gruppe);
    // A new zone profile (SQLDataSetInsertSchritt1).
    void Insert_Schritt1(int ID, int Gruppe, int Art, bool Anzeigen, const QString &Zone);
    // Deletes the zone profiles of a group with the name (SQLDataSetDeleteSchritt1).
    void Delete_Schritt1(int Gruppe, const QString &Zone);
    // Moves a sale to another zone profile (SQLDataSetUpdateSuchergebnis).
    void Update_Suchergebnis(int Zonenprofil, int Vertrag, int Altes_Zonenprofil);
    // The previous standard land value of the zone: the newest one dated
    // more than two days before the key date.
    bool Get_Vorgaenger_BRW(const QString &Zone, const QDate &Stichtag, double &Wert, QDate &Datum);
    // The grouping keys (BEZ, in the order of ID).
    QStringList Sortierungen();

    // --- step 2 --------------------------------------------------------------
    bool Open_Mittelwertdaten(const QStringList &IDs);
    void Close_Mittelwertdaten();
    data::Query &cdsMittelwerte1() const { return *m_mittelwerte1; }
    QMap<int, int> mdMittelwerteAZ; // contract -> Ackerzahl
    QMap<int, int> mdMittelwerteGZ; // contract -> Grünlandzahl
    QSet<int> mdMittelwerteBonitaet;
    QVariant Get_Bonitaet(int Vertrag);
    void Open_Mittelwertauswahl(int Gruppe);
    void Close_Mittelwertauswahl();
    void Open_Anpassungsauswahl(int Gruppe);
    void Close_Anpassungsauswahl();
    void Open_Gewaehlte_Mittelwerte(int Gruppe);
    void Close_Gewaehlte_Mittelwerte();
    void Open_Bodenrichtwerte_Zone(const QString &Zone);
    void Close_Bodenrichtwerte_Zone();
    data::Query &SQLDataSetBodenrichtwert() const { return *m_bodenrichtwert; }
    void Open_BRWAbleitung(int Gruppe, bool Nur_Anweisung);
    int Anzahl_BRWAbleitung(int Gruppe);
    void Speichern_BRWAbleitung();
    void Close_BRWAbleitung();
    void Open_Schritt2(int Zone_ID, bool Nur_Anweisung);
    void Speichern_Schritt2();
    void Close_Schritt2();
    int Insert_Schritt2(int Zone_ID, TBRWMerkmal Merkmal, const QString &BRW_Neu, const QString &BRW_Alt, int Anzahl,
                        const QString &Sigma, const QString &Mittelwert);
    void Update_Schritt2_BRW_Neu(int ID, const QString &Text);
    void Open_Schritt2Details(int Zone_ID);
    void Speichern_Schritt2Details();
    void Close_Schritt2Details();
    void Setze_Detailwert(int Vertrag, TBRWMerkmal Merkmal, bool Ausreisser, const QString &Wert);
    void Aendere_Detailwert(int Vertrag, TBRWMerkmal Merkmal, const QString &Wert);
    // Appends a per-sale value known to be new, without searching for it.
    void Neuer_Detailwert(int Vertrag, TBRWMerkmal Merkmal, bool Ausreisser, const QString &Wert);
    void Setze_Ausreisser(int Vertrag, TBRWMerkmal Merkmal, bool Ausreisser);
    bool Ist_Ausreisser(int Vertrag, TBRWMerkmal Merkmal);

    // --- step 3 --------------------------------------------------------------
    void Open_Anpassung_Vertraege(int Zonenprofil);
    void Close_Anpassung_Vertraege();
    data::Query &SQLDataSetAnpassungVertraege() const { return *m_anpassungVertraege; }
    int Anzahl_Anpassung_Vertraege(int Zonenprofil);
    void Open_Anpassung_Bodenrichtwerte(const QString &Zone, const QDate &Von, const QDate &Vor);
    void Close_Anpassung_Bodenrichtwerte();
    data::Query &SQLDataSetAnpassungBodenrichtwerte() const { return *m_anpassungBodenrichtwerte; }
    int Anzahl_Bodenrichtwerte_Zeitraum(const QString &Zone, const QDate &Von, const QDate &Vor);
    void Open_Ackerzahl(int Vertrag);
    void Close_Ackerzahl();
    void Open_Gruenlandzahl(int Vertrag);
    void Close_Gruenlandzahl();
    data::Query &SQLDataSetAckerzahl() const { return *m_ackerzahl; }
    data::Query &SQLDataSetGruenlandzahl() const { return *m_gruenlandzahl; }
    void Open_AnpassungVertrag(int Zone_ID);
    void Speichern_AnpassungVertrag();
    void Close_AnpassungVertrag();
    void Open_AnpassungBRW(int Zone_ID);
    void Speichern_AnpassungBRW();
    void Close_AnpassungBRW();
    void Loesche_Anpassungen(int Zone_ID);

    // --- steps 4 and 5 ---------------------------------------------------------
    void Insert_Schritt4Vertrag(int Zone_ID, int Vertrag, int Status, double Gewicht, double Kaufpreis);
    void Update_Schritt4Vertrag(int Zone_ID, int Vertrag, int Status, double Gewicht, double Kaufpreis);
    void Insert_Schritt4BRW(int Zone_ID, int Status, double Gewicht, double Wert, const QDate &Stichtag);
    void Update_Schritt4BRW(int Zone_ID, int Status, double Gewicht, double Wert, const QDate &Stichtag);
    int Open_Schritt4Vertrag(int Gruppe);
    void Close_Schritt4Vertrag();
    int Open_Schritt4BRW(int Gruppe);
    void Close_Schritt4BRW();
    data::Query &SQLDataSetLadenSchritt4Vertrag() const { return *m_schritt4Vertrag; }
    data::Query &SQLDataSetLadenSchritt4BRW() const { return *m_schritt4BRW; }
    void Open_Einstellung(int Gruppe);
    void Close_Einstellung();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    TDM_Datenbanken &m_dm;
    std::unique_ptr<data::Query> m_vertragsdaten, m_ladenSchritt1, m_mittelwerte1, m_bodenrichtwert,
        m_anpassungVertraege, m_anpassungBodenrichtwerte, m_ackerzahl, m_gruenlandzahl, m_schritt4Vertrag,
        m_schritt4BRW;
    void Open_Menge(Menge m, int Eltern);
    void Close_Menge(Menge m, bool Uebernehmen);
    void Speichern_Menge(Menge m);
    bool Finde_Detail(int Vertrag, TBRWMerkmal Merkmal);
    void Schreibe_Detail(bool Neu, int Vertrag, TBRWMerkmal Merkmal, bool Ausreisser, const QString &Wert);
    int Zaehle(const QString &sql, const QVariantMap &Parameter);
    void Ausfuehren(const QString &sql, const QVariantMap &Parameter);
    void Schreibe_Schritt4(bool Neu, const QString &Tabelle, const QString &Schluessel, const QVariant &Schluesselwert,
                           const QString &Wertspalte, int Zone_ID, int Status, double Gewicht, double Wert);
};

} // namespace qz::brw

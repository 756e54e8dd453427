#pragma once

// What the outline entries of types 1 to 4 share: their search profile and
// detail profile, the outlier bounds of their means, their own number of
// years with its switch, the report's year and number of years, the save of
// these columns, the year list and the FROM/WHERE text of a profile.
//
// Each type stores a fixed set of these columns (type 1 no detail profile
// and no bounds, types 2 and 3 three bounds, type 4 four). The defaults
// (profiles NULL, bounds 30 %, 5 years, switch 0) count as unchanged; a NULL
// bound or period is used with its default value and stays NULL.

#include "marketreport/entries/profilselektion.h"
#include "marketreport/store/teintragnodedata.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

#include <array>
#include <initializer_list>
#include <memory>

class TGMBErgebnisElement;
class TGMBErgebnisTabelle;
class TMittelwert;

namespace qz {
class WaitWindow;
}

namespace qz::fb {
class Transaction;
}

class TEintragNodeDataStatistik : public TEintragNodeData
{
public:
    enum Eigenspalte {
        SP_ID_SUCHPROFIL,
        SP_ID_SUCHPROFIL_DETAIL,
        SP_AUSREISSERSCHRANKE_1,
        SP_AUSREISSERSCHRANKE_2,
        SP_AUSREISSERSCHRANKE_3,
        SP_AUSREISSERSCHRANKE_4,
        SP_ZEITRAUM,
        SP_CBZEITRAUM,
    };
    static constexpr int Eigenspaltenzahl = SP_CBZEITRAUM + 1;

    ~TEintragNodeDataStatistik() override;

    int Get_ID_Suchprofil() const { return wert(SP_ID_SUCHPROFIL); }
    bool ID_Suchprofil_Ist_Null() const { return istNull(SP_ID_SUCHPROFIL); }
    void Set_ID_Suchprofil(int ID) { setzen(SP_ID_SUCHPROFIL, ID); }
    void Loesche_ID_Suchprofil() { loeschen(SP_ID_SUCHPROFIL, Leerwert); }
    int Get_ID_Suchprofil_Detail() const { return wert(SP_ID_SUCHPROFIL_DETAIL); }
    bool ID_Suchprofil_Detail_Ist_Null() const { return istNull(SP_ID_SUCHPROFIL_DETAIL); }
    void Set_ID_Suchprofil_Detail(int ID) { setzen(SP_ID_SUCHPROFIL_DETAIL, ID); }
    void Loesche_ID_Suchprofil_Detail() { loeschen(SP_ID_SUCHPROFIL_DETAIL, Leerwert); }
    // Bounds 1 to 4, whole percent.
    int Get_Ausreisserschranke(int Nr) const { return wert(schranke(Nr)); }
    bool Ausreisserschranke_Ist_Null(int Nr) const { return istNull(schranke(Nr)); }
    void Set_Ausreisserschranke(int Nr, int Prozent) { setzen(schranke(Nr), Prozent); }
    void Loesche_Ausreisserschranke(int Nr) { loeschen(schranke(Nr), 30); }
    int Get_Zeitraum() const { return wert(SP_ZEITRAUM); }
    void Set_Zeitraum(int Jahre) { setzen(SP_ZEITRAUM, Jahre); }
    void Loesche_Zeitraum() { loeschen(SP_ZEITRAUM, 5); }
    bool Zeitraum_Ist_Null() const { return istNull(SP_ZEITRAUM); }
    int Get_CBZeitraum() const { return wert(SP_CBZEITRAUM); }
    void Set_CBZeitraum(int An) { setzen(SP_CBZEITRAUM, An); }
    void Loesche_CBZeitraum() { loeschen(SP_CBZEITRAUM, 0); }
    bool Geaendert(Eigenspalte s) const { return m_geaendert[s]; }
    using TEintragNodeData::Geaendert;

    // The report's year and number of years (set by the outline, never
    // stored with the entry); unset until their setters ran.
    int Get_Jahr() const { return m_jahr; }
    bool Jahr_Ist_Null() const { return m_jahrNull; }
    void Set_Jahr(int Jahr)
    {
        m_jahr = Jahr;
        m_jahrNull = false;
    }
    int Get_Anzahl() const { return m_anzahl; }
    bool Anzahl_Ist_Null() const { return m_anzahlNull; }
    void Set_Anzahl(int Anzahl)
    {
        m_anzahl = Anzahl;
        m_anzahlNull = false;
    }

    bool Ist_Geaendert() const override;
    void Aenderungen_Zuruecksetzen() override;
    // The base columns, then ART and the type's own changed columns.
    void Speichern() override;

    // A profile row of its own (free selection) when the entry has none.
    void Suchprofil_Anlegen();
    void Detailprofil_Anlegen();

    // The years shown, ascending: the own number of years while the switch
    // is 1, else the report's; "Jahr bzw. Anzahl der Jahre wurde nicht
    // gesetzt." while year or number are unset.
    QStringList Jahresliste() const;
    // "AND VERTRAGSDATEN.REG_JAHR IN (...)", empty for no year.
    QString Jahresbedingung(const QStringList &Jahre) const;
    // The FROM/WHERE text of the search profile and of the detail profile
    // with the type's extra tables (empty without profile).
    qz::gmb::Profiltext Suchprofil_SQL() const;
    qz::gmb::Profiltext Detailprofil_SQL() const;
    // Whether one of the entry's profiles states a criterion (as the
    // workbook of the selection results lists them); an entry with profiles
    // that state none evaluates every contract of its years.
    bool Hat_Kriterien() const;

    // Recomputes the entry's tables (nothing without profile); with the wait
    // window "Summen werden gebildet.".
    virtual void Berechnen(bool Mit_Wartefenster) = 0;
    // A condominium entry (type 3 sub-type 6, type 4 sub-types 10 and 11):
    // the mean relative price per year of its detail profile's sales whose
    // building (its year of construction in the column named) is from the
    // year `Ab` on, where the living area is known, with the entry's first
    // outlier bound; NaN for a year without one.
    QList<double> Rel_Kaufpreise_Ab_Baujahr(const QString &Baujahrspalte, int Ab) const;
    // Frees the result tables (computed again when needed).
    virtual void Tabellen_Freigeben() = 0;

    // The extra tables of the entry's selections (search or detail
    // profile) and their joins.
    struct Zusatz {
        QStringList Tabellen;
        QStringList Verknuepfungen;
        void Hinzufuegen(const char *tabelle, const char *verknuepfung)
        {
            Tabellen << QString::fromLatin1(tabelle);
            Verknuepfungen << QString::fromLatin1(verknuepfung);
        }
    };
    virtual Zusatz Zusatztabellen(bool Detail) const
    {
        Q_UNUSED(Detail);
        return {};
    }

    // One mean per year column of the values handed in, with a bound.
    struct Jahresmittel {
        explicit Jahresmittel(int Spalten, int Schranke);
        ~Jahresmittel();
        void Hinzufuegen(int Spalte, double Wert);
        // The mean of a column; false when none results.
        bool Mittel(int Spalte, double &Wert) const;
        int Anzahl(int Spalte) const;
        double Minimum(int Spalte) const;
        double Maximum(int Spalte) const;
        std::vector<std::unique_ptr<TMittelwert>> m;
    };

protected:
    TEintragNodeDataStatistik(qz::gmb::Eintragsdienste &Dienste, const QString &Ueberschrift, const QString &Nummer,
                              std::initializer_list<Eigenspalte> Gespeichert);

    qz::gmb::Eintragsdienste &Dienste() const { return m_dienste; }
    // What a computation from both profiles starts with, in this order: the
    // wait window "Summen werden gebildet." (when asked for; it stays while
    // the result lives), the years, the detail profile's and the search
    // profile's text.
    struct Berechnungsbeginn {
        std::unique_ptr<qz::WaitWindow> Warten;
        QStringList Jahre;
        qz::gmb::Profiltext Detail;
        qz::gmb::Profiltext Suche;
    };
    Berechnungsbeginn Berechnung_Beginnen(bool Mit_Wartefenster) const;
    // A result table of the entry, made empty (one cell) on first access.
    static TGMBErgebnisTabelle &Angelegt(std::unique_ptr<TGMBErgebnisTabelle> &Tabelle);
    // The rows of a statement, column names upper-cased.
    QList<QVariantMap> Abfrage(qz::fb::Transaction &T, const QStringList &Zeilen) const;
    // The sums per registration year (and per value of a group column):
    // ANZAHL, SUM_GESAMTFLAECHE (with Mit_Flaeche) and SUM_KAUFPREIS. Each
    // contract counts once with the area and price of its own row, also
    // where the selection's joins bring it more than once.
    static QStringList Summenanweisung(const qz::gmb::Profiltext &Selektion, const QString &Jahre,
                                       const QString &Gruppe, bool Mit_Flaeche);
    // Adds a result row of the sums to three cells (counts, m², €).
    static void Summen_Addieren(const QVariantMap &Zeile, TGMBErgebnisElement *Anzahl, TGMBErgebnisElement *Flaeche,
                                TGMBErgebnisElement *Wert);
    // The column of a registration year in a table (its place in the year
    // list + 2); -1 for a year outside the list.
    static int Jahresspalte(const QStringList &Jahre, const QVariant &RegJahr);
    // A table laid out for the years: row 1 the years from column 2, cell
    // (1, 1) the caption, column 1 the row captions; cells emptied.
    static void Tabelle_Anlegen(TGMBErgebnisTabelle &T, const QStringList &Jahre, const QString &Ecke,
                                const QStringList &Zeilen);
    // The row captions (rows 2 on) of a condominium table: counts, relative
    // prices and living areas (type 3 sub-type 6, type 4 sub-types 10, 11).
    static QStringList Wohnungseigentum_Zeilentexte();
    // Appends a row with its caption; its number.
    static int Zeile_Anfuegen(TGMBErgebnisTabelle &T, const QString &Beschriftung);
    // The column "Veränderung gegenüber Vorjahr [%]" when the report shows
    // at least two years, the table at least two year columns and more than
    // Mindestzeilen rows: (last / previous - 1) x 100 where both are not 0.
    void Vorjahresveraenderung_Anfuegen(TGMBErgebnisTabelle &T, int Mindestzeilen) const;

private:
    static Eigenspalte schranke(int Nr);
    int wert(Eigenspalte s) const { return m_werte[s]; }
    bool istNull(Eigenspalte s) const { return m_null[s]; }
    void setzen(Eigenspalte s, int Wert);
    void loeschen(Eigenspalte s, int Vorgabe);
    int Profil_Anlegen();

    qz::gmb::Eintragsdienste &m_dienste;
    QList<Eigenspalte> m_gespeichert;
    std::array<int, Eigenspaltenzahl> m_werte {};
    std::array<bool, Eigenspaltenzahl> m_null {};
    std::array<bool, Eigenspaltenzahl> m_geaendert {};
    int m_jahr;
    bool m_jahrNull = true;
    int m_anzahl = 5;
    bool m_anzahlNull = true;
};

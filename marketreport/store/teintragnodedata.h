#pragma once

#include "marketreport/store/tbasicnodedata.h"

#include <QString>

#include <array>

class TIBQueryTransaction;

namespace qz {
class Datenbankdienst;
}

// An entry of a market report's outline (a row of GMB_INHALTSVERZEICHNIS):
// the columns all entries share, each with a change flag, and their save.
// Plain entries (type 0) are headings with an RTF comment; the entry types 1
// to 4 derive from it and add their own columns and flags.
class TEintragNodeData : public qz::gmb::TBasicNodeData
{
public:
    // The written columns, in the order of their change flags.
    enum Spalte {
        BESCHREIBUNG,
        TEXT_INDIVIDUELL,
        TEXT_STANDARD,
        NR_STANDARD,
        UNTERTYP,
        LFD_NR,
        ID_GMB,
        ID_GMB_INHALTSVERZEICHNIS,
        AKTIV,
        AUTOMATISCHER_EINTRAG,
    };
    static constexpr int Spaltenzahl = AUTOMATISCHER_EINTRAG + 1;

    // A new entry: keys, position and sub-type NULL, heading and standard
    // heading the text, the number as standard number, active. Exactly the
    // flags of the three texts and of AKTIV are set.
    TEintragNodeData(qz::Datenbankdienst &Datenbank, const QString &Ueberschrift, const QString &Nummer);
    ~TEintragNodeData() override;

    QString Get_Bezeichnung() const override { return m_textIndividuell; }
    bool Ist_Geaendert() const override;
    void Aenderungen_Zuruecksetzen() override;
    // The Word template of the entry: "GMB_" + type + "_" + sub-type; without
    // sub-type "Untergruppe wurde nicht zugewiesen." is raised.
    virtual QString Get_Vorlagenname() const;
    virtual int Get_Typ() const { return 0; }
    // Writes the changed base columns: an INSERT (ART 0) for an entry without
    // key, else an UPDATE; then clears the change flags.
    virtual void Speichern();

    // --- setters: value, NULL flag off, change flag on ---------------------------------------
    void Set_ID(int ID); // no change flag
    void Set_LfdNr(int LfdNr);
    void Set_Untertyp(int Untertyp);
    void Set_ID_GMB(int ID);
    void Set_ID_Inhaltsverzeichnis(int ID);
    void Set_Text_Individuell(const QString &Text);
    // Sets the standard heading and the shown heading; only the flag of the
    // standard heading.
    void Set_Text_Standard(const QString &Text);
    void Set_Nr_Standard(const QString &Nr);
    void Set_Beschreibung(const QString &Text);
    void Set_Aktiv(bool Aktiv);
    void Set_Automatischer_Eintrag(bool Automatisch);
    // --- clearers: NULL flag and change flag on ------------------------------------------------
    void Loesche_ID(); // no change flag
    void Loesche_LfdNr();
    void Loesche_Untertyp();
    void Loesche_ID_GMB();
    void Loesche_ID_Inhaltsverzeichnis();

    // --- getters -------------------------------------------------------------------------------
    int Get_ID() const { return m_id; }
    bool ID_Ist_Null() const { return m_idNull; }
    int Get_LfdNr() const { return m_lfdNr; }
    bool LfdNr_Ist_Null() const { return m_lfdNrNull; }
    // read back as an unsigned 16-bit number
    int Get_Untertyp() const { return static_cast<quint16>(m_untertyp); }
    bool Untertyp_Ist_Null() const { return m_untertypNull; }
    int Get_ID_GMB() const { return m_idGmb; }
    bool ID_GMB_Ist_Null() const { return m_idGmbNull; }
    int Get_ID_Inhaltsverzeichnis() const { return m_idInhalt; }
    bool ID_Inhaltsverzeichnis_Ist_Null() const { return m_idInhaltNull; }
    const QString &Get_Text_Individuell() const { return m_textIndividuell; }
    const QString &Get_Text_Standard() const { return m_textStandard; }
    const QString &Get_Nr_Standard() const { return m_nrStandard; }
    const QString &Beschreibung() const { return m_beschreibung; }
    bool Get_Aktiv() const { return m_aktiv; }
    bool Get_Automatischer_Eintrag() const { return m_automatisch; }
    bool Geaendert(Spalte s) const { return m_geaendert[s]; }

    // A cleared value holds this; only its NULL flag counts.
    static constexpr int Leerwert = -9999;

    // The database the entry is saved in.
    qz::Datenbankdienst &Datenbank() const { return m_db; }

private:
    // A number column's value and NULL flag set or cleared, its change flag
    // set.
    template <typename Zahl>
    void zahlSetzen(Zahl &Wert, bool &IstNull, int Neu, Spalte S);
    template <typename Zahl>
    void zahlLoeschen(Zahl &Wert, bool &IstNull, Spalte S);
    void Einfuegen();
    void Aktualisieren();
    // Binds the changed text, flag and number columns of the INSERT or
    // UPDATE (a changed NULL number stays NULL).
    void Parameter_Setzen(TIBQueryTransaction &Q) const;

    qz::Datenbankdienst &m_db;
    bool m_automatisch = false;
    bool m_aktiv = true;
    QString m_beschreibung;
    QString m_textIndividuell;
    QString m_textStandard;
    QString m_nrStandard;
    std::array<bool, Spaltenzahl> m_geaendert {};
    int m_id = Leerwert;
    bool m_idNull = true;
    qint16 m_lfdNr = Leerwert;
    bool m_lfdNrNull = true;
    qint16 m_untertyp = Leerwert;
    bool m_untertypNull = true;
    int m_idGmb = Leerwert;
    bool m_idGmbNull = true;
    int m_idInhalt = Leerwert;
    bool m_idInhaltNull = true;
};

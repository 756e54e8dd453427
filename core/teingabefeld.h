#pragma once

#include "core/tbasicnodedata.h"
#include "core/tobjektarten.h"

// One field of the field catalogue (a row of N_FELDAUSWAHL_FELD) with the
// names the SQL generator takes from it.
class TEingabefeld : public TBasicNodeData
{
public:
    // Field kinds (ART) that carry lookup data.
    static constexpr quint8 kSteuerfeld = 5;
    static constexpr quint8 kMemofeld = 7;

    struct Daten {
        int id = 0;
        QString bezeichnung; // BEZEICHNUNG
        int tabellenId = 0; // ID_N_FELDAUSWAHL_TABELLEN
        QString feldname; // FELDNAME
        QString tabellenpraefix; // TABLE_PREFIX of the catalogue table
        quint8 art = 0; // ART
        QString maske; // MASKE
        QString refTabelle; // REF_TABELLE (kinds 5 and 7 only)
        QString refFeld; // REF_FELD (kinds 5 and 7 only)
        QString refErgebnis; // REF_ERGEBNIS (kinds 5 and 7 only)
        bool relation = false; // RELATION of the catalogue table
    };

    // The lookup columns are kept for the kinds 5 and 7 only.
    TEingabefeld(const Daten &daten, int hoechsteObjektart);
    ~TEingabefeld() override;

    void Get_Bezeichnung(QString &text) const override;
    // By ART: 0..6 give 1..7, 7 and 8 give 8, anything else -1.
    int Get_Knotentyp() const override;

    int ID() const { return m_daten.id; }
    QString Bezeichnung() const { return m_daten.bezeichnung; }
    int Tabellen_ID() const { return m_daten.tabellenId; }
    QString Feldname() const { return m_daten.feldname; }
    QString Tabellenpraefix() const { return m_daten.tabellenpraefix; }
    quint8 Art() const { return m_daten.art; }
    QString Maske() const { return m_daten.maske; }
    void Setze_Maske(const QString &maske);
    QString Ref_Tabelle() const { return m_daten.refTabelle; }
    QString Ref_Feld() const { return m_daten.refFeld; }
    QString Ref_Ergebnis() const { return m_daten.refErgebnis; }
    bool Ist_Relation() const { return m_daten.relation; }
    bool Ist_Lookupfeld() const { return m_daten.art == kSteuerfeld || m_daten.art == kMemofeld; }
    TObjektarten &Objektarten() { return m_objektarten; }
    const TObjektarten &Objektarten() const { return m_objektarten; }

    // The value class: ART 0..3 as they are, 4..8 give 4; any other ART
    // raises qz::Exception "Ungültige Wertyp! (<ART>)".
    int Werttyp() const;
    // Column name followed by the table prefix, upper case, trimmed, at most
    // 30 characters (the column alias in generated SQL).
    QString Spaltenalias() const;
    // Control and memo fields only (else qz::Exception "Die Abfrage der
    // Lookup-Daten ist nur bei Steuerfeldern/Memofeldern erlaubt."):
    // the column alias of the looked-up value, and the alias of the lookup
    // table (REF_TABELLE followed by the column alias, at most 28
    // characters, upper case).
    QString Lookup_Feldalias() const;
    QString Lookup_Tabellenalias() const;

private:
    void pruefeLookup() const;

    Daten m_daten;
    TObjektarten m_objektarten;
};

#pragma once

// The grouping of a land price index derivation: the derivation's profile
// row (ID, kind ART1) and its group rows (ID_SUCHPROFILE = ID, kind ART2)
// in SUCHPROFILE, the result rows of the current group in SUCHERGEBNIS with
// the contract's and the land row's data, and the calculation protocol of
// the current group; besides, the stored land price index derivations with
// their groups for the daily index. The grouping works in a transaction of
// its own (no wait), committed when it closes.

#include <QString>
#include <QVariant>

#include <memory>

namespace qz::fb {
class Database;
class Transaction;
} // namespace qz::fb
namespace qz::data {
class DataSet;
class Query;
class UpdateSQL;
} // namespace qz::data

namespace qz::landindex {

class Bodenpreisindex_Gruppierung
{
public:
    explicit Bodenpreisindex_Gruppierung(qz::fb::Database *Datenbank);
    ~Bodenpreisindex_Gruppierung();
    Bodenpreisindex_Gruppierung(const Bodenpreisindex_Gruppierung &) = delete;
    Bodenpreisindex_Gruppierung &operator=(const Bodenpreisindex_Gruppierung &) = delete;

    // Opens the derivation ID (kind ART1) with its groups (kind ART2) and
    // the result rows of the first row; false, everything closed, when no
    // row matches.
    bool Open_Gruppierung(int ID, int ART1, int ART2);
    // Closes protocol and result rows, posts and closes the grouping, commits.
    void Close_Gruppierung();
    bool Offen() const;
    // The current row is the derivation itself; raises ETabelleGeschlossen
    // when the grouping is closed.
    bool Ist_Hauptgruppe() const;
    // Reopens the result rows and returns to the current one (the first
    // when it is gone).
    void Refresh_Ergebnis();
    // Reopens the whole grouping and returns to the current group and
    // result row (the first ones when gone).
    void Refresh_Gruppierung();
    // Toggles the estimation mark (AUSWAHL) or the individual conversion
    // mark (AUSWAHL_ANPASSUNG) of a result row; a row that is gone raises
    // "Datensatz existiert nicht in der Ergebnistabelle.".
    void Auswahl_Umschalten(int ErgebnisID);
    void Auswahl_Anpassung_Umschalten(int ErgebnisID);
    // Marks every unmarked (or empty) row of the group on display for the
    // individual conversion and unmarks every marked one.
    void Auswahl_Anpassung_Invertieren();
    // Opens the protocol memo of the current group, made and linked first
    // when the group has none.
    void Open_Berechnungsprotokoll();
    void Close_Berechnungsprotokoll();

    // The stored land price index derivations (free selection and targeted
    // data selection) and the groups of the current one.
    void Open_Gespeicherte_Ableitungen();
    void Close_Gespeicherte_Ableitungen();

    qz::data::Query &Gruppierung() const { return *m_gruppen; }
    qz::data::Query &Ergebnis() const { return *m_ergebnis; }
    qz::data::Query &Memo() const { return *m_memo; }
    qz::data::Query &Ableitungen() const { return *m_dlg; }
    qz::data::Query &Ableitungsgruppen() const { return *m_dlgGruppen; }
    // the adjustment functions (N_AUSGLEICHUNG_FUNKTION), read only
    qz::data::Query &Ausgleichungsfunktionen() const { return *m_funktionen; }
    qz::fb::Transaction &Transaktion() const { return *m_trans; }

private:
    void Ergebnis_Oeffnen();
    void Gruppen_Der_Ableitung();
    void Umschalten(int ErgebnisID, const char *Spalte);
    void Ergebnis_Zu(const QVariant &ID);

    qz::fb::Database *m_db;
    int m_id1 = 0;
    std::unique_ptr<qz::fb::Transaction> m_trans;
    std::unique_ptr<qz::fb::Transaction> m_dlgTrans;
    std::unique_ptr<qz::data::Query> m_gruppen;
    std::unique_ptr<qz::data::UpdateSQL> m_gruppenUpdate;
    std::unique_ptr<qz::data::Query> m_memo;
    std::unique_ptr<qz::data::UpdateSQL> m_memoUpdate;
    std::unique_ptr<qz::data::Query> m_ergebnis;
    std::unique_ptr<qz::data::UpdateSQL> m_ergebnisUpdate;
    std::unique_ptr<qz::data::Query> m_dlg;
    std::unique_ptr<qz::data::Query> m_dlgGruppen;
    std::unique_ptr<qz::data::Query> m_funktionen;
};

} // namespace qz::landindex

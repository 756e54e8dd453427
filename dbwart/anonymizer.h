#pragma once

// Anonymisation of stored contracts: the contracts chosen by a range of
// registration numbers and years or of contract dates lose, for good, the
// chosen columns of everything that names or reaches a person: the plot's
// address, notary and deed, the parties with their contacts, the free
// fields, the memos and free texts, the attachments, the land-register and
// parcel identifiers and the parcels' coordinates (set to NULL; contacts
// and attachments go as rows). Statements go out per column in blocks of
// at most 1499 contract IDs.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

namespace qz::dbwart {

class TDM_DBWart;

// The criteria of one selection. Registration bounds are whole numbers
// (texts as typed, empty when not given); dates are null when not given.
struct TAnonymizerSelektionskriterien {
    QString RegNrVon, RegNrBis, RegJahrVon, RegJahrBis;
    QDate DatumVon, DatumBis;
    int Modus = 1; // 1 registration number and year, 2 contract date

    bool Ist_Leer() const;
    // The selection statement with its named values; a registration bound
    // that is no whole number raises qz::Exception.
    QString SQL_Erzeugen(QList<std::pair<QString, QVariant>> *werte = nullptr) const;
};

// One column the run can empty, or, with an empty column, one table whose
// rows of the contracts go.
struct TFeldModel {
    QString Tabelle, Gruppe, Spalte, Schluessel, Beschriftung;
    bool Ausgewaehlt = true;
    int Art = -1; // party kind (ART of KAEUFER_VERKAUEFER); -1 for other tables
    // The rows' way to the contracts when the key column does not hold the
    // contract's ID: a condition on the table, "%1" standing for the IDs.
    // For memo texts the select of the referring column "O.%2" of the
    // referring rows of the contracts "%1".
    QString Weg;
    // Memo texts (MEMOFELDER): the referring table and its columns that
    // name the memo rows to empty.
    QString Verweistabelle;
    QStringList Verweise;
};

// The personal columns of a contract, in the order of the field tree: the
// one declaration that the run, the dialog and the schema check ask.
std::vector<TFeldModel> Anonymisierungsfelder();

// One hit of a selection, as texts.
struct TSelectTreeData {
    QString REG_NR, REG_JAHR, VERTRAGSDATUM;
};
using TSelectTreeDataArray = QList<TSelectTreeData>;

inline constexpr int kAnonymisierungsBlock = 1499;

// The contract IDs of a selection in blocks of at most 1499.
class TIdListContainer
{
public:
    void Hinzufuegen(const QString &id);
    int Anzahl() const;
    void Leeren() { m_listen.clear(); }
    // The blocks, each joined with ",".
    QStringList Bloecke() const;

private:
    QList<QStringList> m_listen;
};

class TAnonymizer
{
public:
    explicit TAnonymizer(TDM_DBWart &dm);

    // The personal columns in their order (Anonymisierungsfelder).
    std::vector<TFeldModel> &Felder() { return m_felder; }

    TSelectTreeDataArray Selektieren(const TAnonymizerSelektionskriterien &kriterien);
    int Anzahl() const { return m_ids.Anzahl(); }
    bool Ist_Leer() const { return Anzahl() == 0; }
    // The update statements of the selected columns and blocks.
    QStringList Anweisungen() const;
    // Runs them in the general transaction, committed also after a failure.
    void Anonymisieren();
    // What the run empties, one line per group with the captions of its
    // selected entries.
    QStringList Zusammenfassung() const;

private:
    TDM_DBWart &m_dm;
    std::vector<TFeldModel> m_felder;
    TIdListContainer m_ids;
};

} // namespace qz::dbwart

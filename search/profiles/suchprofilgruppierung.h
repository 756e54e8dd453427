#pragma once

// One grouping of search profiles as the diagrams and the derivations keep
// their work: the main row (ID, kind A1) and its groups (ID_SUCHPROFILE = ID,
// kind A2), ordered by key so the main row comes first, in a transaction of
// the grouping that is committed when it closes; the derivations also show
// the calculation log of the current group and its stored result rows.

#include <QList>
#include <QStringList>

#include <memory>

namespace qz::fb {
class Database;
class Transaction;
} // namespace qz::fb
namespace qz::data {
class Query;
class UpdateSQL;
} // namespace qz::data

namespace qz::search {

enum class Gruppierungsart { Diagramm, Marktanpassung, Liegenschaftszins };

class Suchprofilgruppierung
{
public:
    explicit Suchprofilgruppierung(Gruppierungsart Art);
    ~Suchprofilgruppierung();
    Suchprofilgruppierung(const Suchprofilgruppierung &) = delete;
    Suchprofilgruppierung &operator=(const Suchprofilgruppierung &) = delete;

    void Verbinden(qz::fb::Database *Datenbank);

    // Opens the grouping; false (closed) when no row matches. Anzeigeart
    // selects the result list of the capitalisation-rate grouping (1 rows,
    // 2 mean values, anything else none).
    bool Oeffnen(int ID, int A1, int A2, int Anzeigeart = 1);
    // Closes log and result lists, posts and closes the groups, commits.
    void Schliessen();
    bool Offen() const;
    // The current row is the main group; a closed grouping raises
    // ETabelleGeschlossen.
    bool Ist_Hauptgruppe() const;
    // Reopens the shown result list and returns to its current row.
    void Ergebnis_Aktualisieren();
    // Reopens the result list and the log for the current group.
    void Gruppe_Gewechselt();
    // The result list shown (null without one).
    qz::data::Query *Ergebnisliste() const;

    qz::fb::Transaction &Transaktion() const { return *m_transaktion; }
    qz::data::Query &Gruppen() const { return *m_gruppen; }
    qz::data::Query *Protokoll() const { return m_memo.get(); }
    qz::data::Query *Ergebnis() const { return m_ergebnis.get(); }
    qz::data::Query *Mittelwerte() const { return m_mittel.get(); }
    int Anzeigeart() const { return m_anzeigeart; }

    // The statement lines of the groups, the result rows and the mean-value rows.
    static QStringList Gruppen_SQL(Gruppierungsart Art);
    static QStringList Ergebnis_SQL(Gruppierungsart Art);
    static QStringList Mittelwerte_SQL();
    // The name of the grouping set in messages.
    static QString Name(Gruppierungsart Art);

private:
    void Neue_Gruppe();
    void Protokoll_Verknuepfen();
    void Protokoll_Oeffnen();
    void Liste_Oeffnen();

    Gruppierungsart m_art;
    int m_id1 = 0;
    int m_anzeigeart = 0;
    std::unique_ptr<qz::fb::Transaction> m_transaktion;
    std::unique_ptr<qz::data::Query> m_gruppen;
    std::unique_ptr<qz::data::UpdateSQL> m_gruppenUpdate;
    std::unique_ptr<qz::data::Query> m_memo;
    std::unique_ptr<qz::data::UpdateSQL> m_memoUpdate;
    std::unique_ptr<qz::data::Query> m_ergebnis;
    std::unique_ptr<qz::data::UpdateSQL> m_ergebnisUpdate;
    std::unique_ptr<qz::data::Query> m_mittel;
};

} // namespace qz::search

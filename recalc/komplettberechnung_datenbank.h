#pragma once

// What the recalculation reads and writes with, kept for the session of the
// central data module: its own transaction (read committed, no wait: a
// contract another workstation holds is refused at once), the datasets of
// one contract and the prepared statements of the steps. Prepared once and
// reused by every contract of a batch; each contract runs in one
// transaction of it, committed when every step succeeded and rolled back
// otherwise.

#include <QHash>
#include <QObject>
#include <QString>

#include <array>
#include <memory>

class TDM_Datenbanken;
namespace qz::fb {
class Statement;
class Transaction;
} // namespace qz::fb
namespace qz::data {
class Query;
class UpdateSQL;
} // namespace qz::data

namespace qz::recalc {

// The datasets of one contract, in the order they are opened.
enum class Datensatz {
    Vertragsdaten,
    UnbebautesBaureifesLand,
    Teileigentum,
    Gebaeude,
    NHK_2010,
    RND_Bestimmung,
    Mieteinheiten,
    Sachwert,
    Vergleichswert,
    BWK,
    Anzahl
};

class Komplettberechnung_Datenbank : public QObject
{
    Q_OBJECT
public:
    explicit Komplettberechnung_Datenbank(TDM_Datenbanken &dm);
    ~Komplettberechnung_Datenbank() override;

    // The instance of the central data module's session (made at the
    // first call, freed with the data module).
    static Komplettberechnung_Datenbank &Fuer(TDM_Datenbanken &dm);

    TDM_Datenbanken &dm() const { return m_dm; }
    fb::Transaction &Transaktion() const { return *m_transaktion; }
    data::Query &Datenmenge(Datensatz d) const;
    // The dataset's name ("IBQuery_Vertragsdaten" ...).
    static QString Name(Datensatz d);
    // A statement of a step in the transaction, prepared at its first use.
    fb::Statement &Anweisung(const QString &sql);

    // Starts the transaction of one contract (after one that was left open
    // is rolled back).
    void Beginnen();
    // What the run reads of the contract before it touches it, in its
    // transaction: the sub-market as stored and whether the holder's row is
    // there (both false for a contract that is gone).
    struct Vorab {
        bool Vertrag = false;
        int Teilmarkt = 0;
        bool Halter = false;
    };
    Vorab Vorab_Lesen(int Vertrag_ID);
    // The holder's name as committed (null without one).
    QString Halter(int Vertrag_ID);
    void Festschreiben();
    // Commits what the contract's run wrote so far and takes the contract's
    // row lock again (the transaction goes on).
    void Zwischenfestschreiben(int Vertrag_ID);
    void Verwerfen();

private:
    TDM_Datenbanken &m_dm;
    std::unique_ptr<fb::Transaction> m_transaktion;
    std::array<std::unique_ptr<data::UpdateSQL>, static_cast<size_t>(Datensatz::Anzahl)> m_schreiber;
    std::array<std::unique_ptr<data::Query>, static_cast<size_t>(Datensatz::Anzahl)> m_mengen;
    QHash<QString, std::shared_ptr<fb::Statement>> m_anweisungen;
};

} // namespace qz::recalc

#pragma once

// The choice of a register number inside the transaction that stores it:
// the year's row of REGNR_VERGABE is locked first (held until the commit),
// so that two workstations check and choose one after the other, then the
// number is compared with every stored contract of its year (and committee
// code) by the index on year and number. Used by the contract's saving and
// by the copy of a contract.

#include <QString>

#include <optional>

namespace qz::fb {
class Database;
class Transaction;
} // namespace qz::fb

namespace qz {

class RegNrVergabe
{
public:
    // kennung: the committee code the numbers count under, none without codes.
    RegNrVergabe(fb::Database &db, fb::Transaction *t, int jahr, std::optional<int> kennung, int vertragId);

    // Takes the year's lock; another saving holding it commits within
    // moments, so it is tried again for a short while, then qz::Exception
    // names the number.
    void Sperren(const QString &nummer);
    // Whether another contract holds the number text (compared as the entry
    // window compares: without leading zeros and case; an empty or all-zero
    // stored text blocks every text of its number).
    bool Vergeben(const QString &nummer);
    // The highest number of the other contracts plus one.
    int Naechste_Freie();

    // How long Sperren tries.
    static constexpr int kVersucheMs = 3000;

private:
    QString mitKennung(const QString &sql) const;

    fb::Database &m_db;
    fb::Transaction *m_t;
    int m_jahr;
    std::optional<int> m_kennung;
    int m_id;
};

} // namespace qz

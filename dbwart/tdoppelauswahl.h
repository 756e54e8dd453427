#pragma once

// The two-level choice lists (N_DOPPELAUSWAHL) of one kind as the tool
// edits them: the upper entries, and below them always the entries of the
// current upper one; one transaction for both levels, committed or rolled
// back by the dialog.

#include <QObject>

#include <memory>

namespace qz::fb {
class Database;
class Transaction;
} // namespace qz::fb
namespace qz::data {
class DataSource;
class Query;
class UpdateSQL;
} // namespace qz::data

namespace qz::dbwart {

class TDoppelauswahl : public QObject
{
    Q_OBJECT
public:
    explicit TDoppelauswahl(fb::Database &db, QObject *parent = nullptr);
    ~TDoppelauswahl() override;

    data::Query &Ebene1() const { return *m_ebene1; } // IBDataSetDoppelauswahl1
    data::Query &Ebene2() const { return *m_ebene2; } // IBDataSetDoppelauswahl2
    data::DataSource *Quelle1() const { return m_quelle1; }
    data::DataSource *Quelle2() const { return m_quelle2; }
    fb::Transaction &Transaktion() const { return *m_tr; }

    // Opens the lists of the kind; an error is shown, the answer is true.
    bool OpenDoppelauswahl(int art);
    // Posts both levels and closes them.
    void CloseDoppelauswahl();
    void Starte_Transaktion();
    void Commit();
    void Rollback();

private:
    void Ebene2_Folgen();
    std::unique_ptr<fb::Transaction> m_tr;
    std::unique_ptr<data::UpdateSQL> m_update1, m_update2;
    std::unique_ptr<data::Query> m_ebene1, m_ebene2;
    data::DataSource *m_quelle1, *m_quelle2;
};

} // namespace qz::dbwart

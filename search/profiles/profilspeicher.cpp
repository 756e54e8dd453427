/*
 * Gives the profile stores their transaction frames, new keys and the switch that hides standard
 * profiles. Derived stores pass their steps as a function, and the frame starts and ends the
 * transaction around them.
 */
#include "search/profiles/profilspeicher.h"

namespace qz::search {

Profilspeicher::~Profilspeicher() = default;

void Profilspeicher::Standardprofile_Ausblenden(bool Ausblenden)
{
    // Set before the list is read again, so that Liste_Lesen finds the new state.
    m_ausblenden = Ausblenden;
    if (m_listeOffen)
        Liste_Lesen();
}

int Profilspeicher::Neuer_Schluessel(fb::Transaction &Transaktion, const QString &Prozedur)
{
    auto s = Profil_Anweisung(m_db, Transaktion, QStringLiteral("SELECT GEN FROM ") + Prozedur);
    return static_cast<int>(s->asInteger(0));
}

void Profilspeicher::Schreiben_In_Transaktion(const std::function<void(fb::Transaction &)> &Schritte)
{
    fb::Transaction t(m_db, fb::TransactionOptions::editing());
    t.start();
    try {
        Schritte(t);
        // The steps may have ended the transaction themselves; only one still active is committed.
        // A failing commit lands in the handler below.
        if (t.inTransaction())
            t.commit();
    } catch (...) {
        if (t.inTransaction())
            t.rollback();
        throw;
    }
}

void Profilspeicher::Lesen_In_Transaktion(const fb::TransactionOptions &Optionen,
                                          const std::function<void(fb::Transaction &)> &Schritte)
{
    fb::Transaction t(m_db, Optionen);
    t.start();
    try {
        Schritte(t);
    } catch (...) {
        t.rollback();
        throw;
    }
    // Steps run here must not write: their transaction is rolled back on success too.
    t.rollback();
}

} // namespace qz::search

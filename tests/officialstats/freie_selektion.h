#pragma once

// The search list of a test standing for a free selection: its statement is
// set by the test; the selection is written through the central data
// module's own search list.

#include "core/dienste.h"

#include <QStringList>

namespace qz::test {

class Freie_Selektion final : public qz::Suchlistendienst
{
public:
    explicit Freie_Selektion(qz::Suchlistendienst &echt)
        : m_echt(echt)
    { }
    QStringList Get_Suche_SQL() const override { return sql; }
    int Get_Suche_Anzahl() const override { return 0; }
    bool Fill_Statistik_Temp(const QString &text, int session) override
    {
        return m_echt.Fill_Statistik_Temp(text, session);
    }
    qz::data::DataSet *Liste() override { return m_echt.Liste(); }
    int Neue_Session_ID() override { return m_echt.Neue_Session_ID(); }
    void Treffer_Anmelden(qz::Trefferquelle *Quelle) override { m_echt.Treffer_Anmelden(Quelle); }
    void Treffer_Abmelden(qz::Trefferquelle *Quelle) override { m_echt.Treffer_Abmelden(Quelle); }
    void Suchliste_Oeffnen_Erlauben(bool Erlaubt) override { m_echt.Suchliste_Oeffnen_Erlauben(Erlaubt); }
    qz::data::DataSet *Ausgabe() override { return m_echt.Ausgabe(); }

    QStringList sql;

private:
    qz::Suchlistendienst &m_echt;
};

} // namespace qz::test

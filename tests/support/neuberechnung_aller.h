#pragma once

// The complete recalculation of every contract of a database as the result
// list's batch runs it, with the protocol lines of each contract and whether
// its run kept captured values.

#include "core/tdm_datenbanken.h"
#include "platform/data/memorydataset.h"
#include "recalc/ui/komplettberechnung_modul.h"
#include "search/results/ergebnisausgabe.h"
#include "tests/support/tabellenstand.h"

#include <map>
#include <memory>
#include <set>

namespace qz::test {

// The recalculation of every contract of a database, as the result list's
// batch runs it with the options the dialog answers.
class Neuberechnung_Aller
{
public:
    Neuberechnung_Aller(TDM_Datenbanken &dm, const Tabellenstand &stand)
    {
        for (const char *spalte : {"ID", "ART", "DRUCKFLAG"})
            m_liste.addFieldDef(QString::fromLatin1(spalte), data::FieldType::Integer);
        for (const char *spalte : {"REG_NR_STR", "REG_JAHR"})
            m_liste.addFieldDef(QString::fromLatin1(spalte), data::FieldType::String, 20);
        m_liste.open();
        const Tabellenstand::Tabelle &v = stand.tabellen.at(QStringLiteral("VERTRAGSDATEN"));
        for (const auto &zeile : v.zeilen) {
            const QVariantList &w = zeile.second;
            const auto wert = [&](const char *s) { return w.value(int(v.spalten.indexOf(QLatin1String(s)))); };
            m_liste.append();
            m_liste.fieldByName(QStringLiteral("ID")).setValue(wert("ID"));
            m_liste.fieldByName(QStringLiteral("ART")).setValue(wert("ART"));
            m_liste.fieldByName(QStringLiteral("REG_NR_STR")).setValue(wert("REG_NR_STR"));
            m_liste.fieldByName(QStringLiteral("REG_JAHR")).setValue(wert("REG_JAHR").toString());
            m_liste.fieldByName(QStringLiteral("DRUCKFLAG")).setAsInteger(1);
            m_liste.post();
            Koepfe[wert("ID").toInt()] =
                QStringLiteral("* %1/%2 ").arg(wert("REG_NR_STR").toString(), wert("REG_JAHR").toString());
        }
        search::Neuberechnungslauf l;
        l.Modul = [this, &dm](int id) { return std::make_unique<Beobachtet>(dm, id, Belassen); };
        Ergebnis = search::Neuberechnung_Ausfuehren(dm, m_liste, l);
    }

    // The protocol lines under the contract's head line (none when the
    // protocol does not name it).
    QStringList Zeilen(int id) const
    {
        const QStringList &p = Ergebnis.Protokoll;
        QStringList zeilen;
        qsizetype i = 0;
        while (i < p.size() && !p[i].startsWith(Koepfe.at(id)))
            ++i;
        for (++i; i < p.size() && !p[i].isEmpty(); ++i)
            zeilen << p[i];
        return zeilen;
    }

    search::Neuberechnungsergebnis Ergebnis;
    std::map<int, QString> Koepfe; // id -> the start of the protocol's head line of the contract
    std::set<int> Belassen; // the contracts whose run kept captured values or failed

private:
    // The run of one contract, remembering whether it kept captured values.
    class Beobachtet : public mainf::Komplettberechnung
    {
    public:
        Beobachtet(TDM_Datenbanken &dm, int id, std::set<int> &belassen)
            : m_modul(nullptr, dm, id, false)
            , m_id(id)
            , m_belassen(belassen)
        { }
        bool Objektart_Berechenbar(int art) const override { return m_modul.Objektart_Berechenbar(art); }
        bool Neuberechnung_Vertraege(QVariant &optionen, QStringList &meldungen, int index) override
        {
            const bool ok = m_modul.Neuberechnung_Vertraege(optionen, meldungen, index);
            if (!ok || m_modul.Werte_Belassen())
                m_belassen.insert(m_id);
            return ok;
        }
        bool Abgebrochen() const override { return m_modul.Abgebrochen(); }
        bool Werte_Belassen() const override { return m_modul.Werte_Belassen(); }
        bool Werte_Geaendert() const override { return m_modul.Werte_Geaendert(); }
        bool Gesperrt() const override { return m_modul.Gesperrt(); }

    private:
        recalc::Komplettberechnung_Modul m_modul;
        int m_id;
        std::set<int> &m_belassen;
    };

    data::MemoryDataSet m_liste;
};

} // namespace qz::test

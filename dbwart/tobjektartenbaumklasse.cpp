/*
 * Fills a TKnotenbaum with sub-markets and their object types from the database, all checked, and
 * reports which object types are checked. Clicks arrive as HakenGeklickt and go through
 * Setze_Haken, which spreads the state over the tree and restarts a one-second timer; when it runs
 * out, zeitAbgelaufen collects the selection and hands it to OnObjektartenGeaendert. Auswahl()
 * therefore trails the check marks until the timer has fired.
 */
#include "dbwart/tobjektartenbaumklasse.h"

#include "platform/firebird/statement.h"

#include <QCoreApplication>

namespace qz::dbwart::FeldauswahlBaumklasse {

using namespace FeldauswahlHilfsklassen;

TObjektartenBaumklasse::TObjektartenBaumklasse(TKnotenbaum &baum, fb::Database &db, fb::Transaction &tr)
    : m_baum(baum)
    , m_db(db)
    , m_tr(tr)
    , m_auswahl(std::make_unique<TObjektarten>(-1))
{
    m_timer.setInterval(1000);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &TObjektartenBaumklasse::zeitAbgelaufen);
    connect(&m_baum, &TKnotenbaum::HakenGeklickt, this, [this](TKnotenbaum::Knoten *k, bool angehakt) {
        QCoreApplication::processEvents();
        // Nodes that are neither a sub-market nor counted by Zaehlende_Objektart ignore the click
        // and keep their state.
        if (dynamic_cast<TNodeTeilmarkt *>(k->daten.get()) || Zaehlende_Objektart(k->daten.get()))
            Setze_Haken(*k, angehakt);
    });
}

TObjektartenBaumklasse::~TObjektartenBaumklasse()
{
    m_timer.stop();
    disconnect(&m_baum, nullptr, this, nullptr);
}

void TObjektartenBaumklasse::Baum_Aufbauen()
{
    m_baum.Leeren();
    fb::Statement teilmaerkte(&m_db, &m_tr);
    teilmaerkte.setSql(QStringLiteral("SELECT\n ID,\n BEZ\nFROM\n N_VERTRAG_TEILMARKT\nWHERE ID>0\nORDER BY ID"));
    fb::Statement arten(&m_db, &m_tr);
    arten.setSql(QStringLiteral("SELECT\n ID,\n BEZ\nFROM\n N_VERTRAG_OBJEKTART\nWHERE ID_N_VERTRAG_TEILMARKT=:ID\n"
                                "AND BEZ <> ''\nORDER BY ID"));
    for (teilmaerkte.execute(); !teilmaerkte.eof(); teilmaerkte.next()) {
        const int id = static_cast<int>(teilmaerkte.asInteger(0));
        TKnotenbaum::Knoten *tm = m_baum.Hinzufuegen(
            nullptr, std::make_unique<TNodeTeilmarkt>(teilmaerkte.asString(1), static_cast<qint16>(id)), true,
            Qt::Checked);
        // One statement serves the sub-markets in turn: new ID, execute, then close before the
        // next round.
        arten.param(QStringLiteral("ID")).setValue(id);
        for (arten.execute(); !arten.eof(); arten.next()) {
            const int art = static_cast<int>(arten.asInteger(0));
            m_baum.Hinzufuegen(tm, Neue_Objektart(arten.asString(1), art), true, Qt::Checked);
            m_hoechste = std::max(m_hoechste, art);
        }
        arten.close();
    }
    teilmaerkte.close();
    // The set is sized by the highest object type ID found, so it can be built only after the
    // loops. Building starts no timer, so the checked types enter the set only after a later
    // Setze_Haken or Timer_Neustarten.
    m_auswahl = std::make_unique<TObjektarten>(m_hoechste);
}

std::unique_ptr<TBasicNodeData> TObjektartenBaumklasse::Neue_Objektart(const QString &bezeichnung, int objektart) const
{
    return std::make_unique<TNodeObjektart>(bezeichnung, objektart);
}

std::optional<int> TObjektartenBaumklasse::Zaehlende_Objektart(const TBasicNodeData *daten) const
{
    if (auto *art = dynamic_cast<const TNodeObjektart *>(daten))
        return art->Objektart();
    return std::nullopt;
}

void TObjektartenBaumklasse::Timer_Neustarten()
{
    m_timer.stop();
    m_timer.start();
}

void TObjektartenBaumklasse::Setze_Haken(TKnotenbaum::Knoten &k, bool angehakt)
{
    m_baum.Setze_Zustand(k, angehakt ? Qt::Checked : Qt::Unchecked);
    // Upwards only a check spreads: unchecking the last object type leaves its sub-market checked.
    // The recursion below restarts the timer for each node, but only the last restart counts.
    if (angehakt)
        for (TKnotenbaum::Knoten *e = k.eltern; e && e->daten; e = e->eltern)
            m_baum.Setze_Zustand(*e, Qt::Checked);
    for (const auto &kind : k.kinder)
        Setze_Haken(*kind, angehakt);
    Timer_Neustarten();
}

void TObjektartenBaumklasse::alle(bool angehakt)
{
    for (const auto &k : m_baum.Wurzeln())
        Setze_Haken(*k, angehakt);
}

void TObjektartenBaumklasse::zeitAbgelaufen()
{
    m_timer.stop();
    m_auswahl->Leeren();
    for (const auto &tm : m_baum.Wurzeln())
        for (const auto &k : tm->kinder)
            if (const auto art = Zaehlende_Objektart(k->daten.get()); art && k->Angehakt())
                m_auswahl->Hinzufuegen(*art);
    if (OnObjektartenGeaendert)
        OnObjektartenGeaendert(*m_auswahl);
}

} // namespace qz::dbwart::FeldauswahlBaumklasse

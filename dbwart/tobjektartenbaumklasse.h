#pragma once

// The tree of sub-markets and their object types with check boxes: checking
// follows the tree (ancestors checked with a node, children with it), and one
// second after the last change the checked object types are reported.

#include "dbwart/feldauswahlhilfsklassen.h"
#include "dbwart/tknotenbaum.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace qz::fb {
class Database;
class Transaction;
} // namespace qz::fb

namespace qz::dbwart::FeldauswahlBaumklasse {

class TObjektartenBaumklasse : public QObject
{
    Q_OBJECT
public:
    TObjektartenBaumklasse(TKnotenbaum &baum, fb::Database &db, fb::Transaction &tr);
    ~TObjektartenBaumklasse() override;

    void Baum_Aufbauen();
    void Baum_Leeren() { m_baum.Leeren(); }
    void Alle_Auswaehlen() { alle(true); }
    void Alle_Abwaehlen() { alle(false); }
    void Timer_Neustarten();
    // The node and its children to the state; a checked node checks its
    // ancestors too; restarts the timer.
    void Setze_Haken(TKnotenbaum::Knoten &k, bool angehakt);
    int Hoechste_Objektart() const { return m_hoechste; }
    const FeldauswahlHilfsklassen::TObjektarten &Auswahl() const { return *m_auswahl; }
    QTimer &Timer() { return m_timer; }

    std::function<void(const FeldauswahlHilfsklassen::TObjektarten &)> OnObjektartenGeaendert;

protected:
    // The node data of an object type, and the number it counts with in the
    // filter (nothing for other nodes).
    virtual std::unique_ptr<FeldauswahlHilfsklassen::TBasicNodeData> Neue_Objektart(const QString &bezeichnung,
                                                                                    int objektart) const;
    virtual std::optional<int> Zaehlende_Objektart(const FeldauswahlHilfsklassen::TBasicNodeData *daten) const;

private:
    void alle(bool angehakt);
    void zeitAbgelaufen();

    TKnotenbaum &m_baum;
    fb::Database &m_db;
    fb::Transaction &m_tr;
    std::unique_ptr<FeldauswahlHilfsklassen::TObjektarten> m_auswahl;
    int m_hoechste = -1;
    QTimer m_timer;
};

} // namespace qz::dbwart::FeldauswahlBaumklasse

#pragma once

#include "search/fields/feldauswahlbaum.h"

#include <QObject>

#include <functional>
#include <memory>

class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
namespace qz {
class Datenbankdienst;
}
class TObjektarten;

// The check-box tree of sub-markets and their object kinds; its checked
// kinds are the object-type set, reported to the change hook one second
// after the last change.
class TObjektartenBaumklasse : public QObject
{
    Q_OBJECT
public:
    explicit TObjektartenBaumklasse(QTreeWidget *baum);
    ~TObjektartenBaumklasse() override;

    std::function<void(const TObjektarten &)> Aenderung;

    void Baum_Aufbauen(qz::Datenbankdienst &datenbank);
    void Baum_Leeren();
    void Alle_Aufklappen();
    void Alle_Zuklappen();
    void Alle_Auswaehlen() { Alle_Setzen(true); }
    void Alle_Abwaehlen() { Alle_Setzen(false); }
    // Restarts the one-second delay of the change hook.
    void Aenderung_Melden();
    // Runs what the delay runs, at once.
    void Timer_Ausloesen();
    int Hoechste_Objektart() const { return m_hoechste; }
    const qz::search::Feldauswahlknoten_Liste &Knoten() const { return m_knoten; }
    // A check box as the user sets it.
    void Haken_Setzen(QTreeWidgetItem *item, bool angehakt);
    QTimer *Timer() const { return m_timer; }

private:
    void Alle_Setzen(bool angehakt);
    void Items_Abgleichen();

    QTreeWidget *m_baum;
    QTimer *m_timer;
    qz::search::Feldauswahlknoten_Liste m_knoten;
    std::unique_ptr<TObjektarten> m_auswahl;
    int m_hoechste = -1;
    bool m_abgleich = false;
};

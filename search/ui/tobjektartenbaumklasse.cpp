/*
 * Mirrors a two-level node list, sub-markets with their object kinds, in a check-box tree. The
 * nodes hold the truth: a click changes them first, then Items_Abgleichen copies their state back
 * to the boxes and the timer is restarted. When it fires, the selection is computed from the nodes
 * and handed to the hook. While the code itself sets boxes, m_abgleich keeps the tree's change
 * signal from being taken for a click.
 */
#include "search/ui/tobjektartenbaumklasse.h"

#include "core/tobjektarten.h"

#include <QTimer>
#include <QTreeWidget>

namespace {

// The item carries a plain pointer to a node owned by m_knoten, valid only until that list is
// cleared or replaced; null when no pointer was stored.
qz::search::Feldauswahlknoten *obkKnoten(QTreeWidgetItem *item)
{
    return static_cast<qz::search::Feldauswahlknoten *>(item->data(0, Qt::UserRole).value<void *>());
}

} // namespace

TObjektartenBaumklasse::TObjektartenBaumklasse(QTreeWidget *baum)
    : QObject(baum)
    , m_baum(baum)
    , m_timer(new QTimer(this))
    , m_auswahl(std::make_unique<TObjektarten>(-1))
{
    m_timer->setInterval(1000);
    // Single shot, and each start begins the second anew: changes at 0 and 0.6 s give one report
    // at 1.6 s.
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { Timer_Ausloesen(); });
    m_baum->setHeaderHidden(true);
    m_baum->setRootIsDecorated(true);
    connect(m_baum, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int) {
        if (!m_abgleich)
            Haken_Setzen(item, item->checkState(0) == Qt::Checked);
    });
}

// Defined here, where TObjektarten is a complete type, as the unique_ptr needs for deleting it.
TObjektartenBaumklasse::~TObjektartenBaumklasse() = default;

void TObjektartenBaumklasse::Baum_Aufbauen(qz::Datenbankdienst &datenbank)
{
    Baum_Leeren();
    m_knoten = qz::search::Objektartenbaum_Lesen(datenbank, m_hoechste);
    // Must follow the reading, which supplies m_hoechste.
    m_auswahl = std::make_unique<TObjektarten>(m_hoechste);
    // Filling items already in the tree emits itemChanged; the flag keeps building from setting
    // nodes or starting the timer.
    m_abgleich = true;
    for (auto &tm : m_knoten) {
        QString text;
        tm->daten->Get_Bezeichnung(text);
        auto *item = new QTreeWidgetItem(m_baum, {text});
        item->setData(0, Qt::UserRole, QVariant::fromValue<void *>(tm.get()));
        item->setCheckState(0, Qt::Checked);
        for (auto &oa : tm->kinder) {
            oa->daten->Get_Bezeichnung(text);
            auto *kind = new QTreeWidgetItem(item, {text});
            kind->setData(0, Qt::UserRole, QVariant::fromValue<void *>(oa.get()));
            kind->setCheckState(0, Qt::Checked);
        }
    }
    m_abgleich = false;
}

void TObjektartenBaumklasse::Baum_Leeren()
{
    // Items go before the nodes they point to.
    m_baum->clear();
    m_knoten.clear();
}

void TObjektartenBaumklasse::Alle_Aufklappen()
{
    m_baum->expandAll();
}

void TObjektartenBaumklasse::Alle_Zuklappen()
{
    m_baum->collapseAll();
}

void TObjektartenBaumklasse::Aenderung_Melden()
{
    m_timer->start();
}

void TObjektartenBaumklasse::Haken_Setzen(QTreeWidgetItem *item, bool angehakt)
{
    if (qz::search::Feldauswahlknoten *k = obkKnoten(item))
        qz::search::Objektartenbaum_Haken_Setzen(m_knoten, *k, angehakt);
    // Setting one node may alter others, so the whole tree is synchronised.
    Items_Abgleichen();
    Aenderung_Melden();
}

void TObjektartenBaumklasse::Alle_Setzen(bool angehakt)
{
    // Hidden during the mass change to avoid repainting; one report follows for all sub-markets.
    m_baum->hide();
    for (auto &tm : m_knoten)
        qz::search::Objektartenbaum_Haken_Setzen(m_knoten, *tm, angehakt);
    Items_Abgleichen();
    m_baum->show();
    Aenderung_Melden();
}

void TObjektartenBaumklasse::Items_Abgleichen()
{
    m_abgleich = true;
    for (int i = 0; i < m_baum->topLevelItemCount(); ++i) {
        QTreeWidgetItem *tm = m_baum->topLevelItem(i);
        tm->setCheckState(0, obkKnoten(tm)->angehakt ? Qt::Checked : Qt::Unchecked);
        for (int j = 0; j < tm->childCount(); ++j)
            tm->child(j)->setCheckState(0, obkKnoten(tm->child(j))->angehakt ? Qt::Checked : Qt::Unchecked);
    }
    m_abgleich = false;
}

void TObjektartenBaumklasse::Timer_Ausloesen()
{
    // When called directly, this cancels a pending delay, so the same change is not reported
    // twice.
    m_timer->stop();
    qz::search::Objektartenbaum_Auswahl(m_knoten, *m_auswahl);
    if (Aenderung)
        Aenderung(*m_auswahl);
}

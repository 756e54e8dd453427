/*
 * Shows the masks and entry fields as a tree and filters it by the chosen object types.
 * Baum_Aufbauen reads the nodes into m_knoten and creates one tree item per node, which holds a
 * bare pointer to it. Filtern changes the visibility in the nodes, and Items_Abgleichen then
 * carries captions, visibility and colour over to the items. The nodes must therefore outlive the
 * items that point to them.
 */
#include "search/ui/tfeldauswahlbaumklasse.h"

#include "core/teingabefeld.h"
#include "core/tobjektarten.h"
#include "search/ui/tobjektartenbaumklasse.h"

#include <QTreeWidget>

#include <functional>

namespace {

qz::search::Feldauswahlknoten *fbkKnoten(QTreeWidgetItem *item)
{
    // The pointer is valid only while m_knoten holds the node; a null item gives null.
    return item ? static_cast<qz::search::Feldauswahlknoten *>(item->data(0, Qt::UserRole).value<void *>()) : nullptr;
}

} // namespace

TFeldauswahlBaumklasse::TFeldauswahlBaumklasse(qz::Datenbankdienst &datenbank, TObjektartenBaumklasse *objektarten,
                                               int modus, int hoechsteObjektart, QTreeWidget *baum)
    : QObject(baum)
    , m_datenbank(datenbank)
    , m_objektarten(objektarten)
    , m_modus(modus)
    , m_hoechste(hoechsteObjektart)
    , m_baum(baum)
{
    m_baum->setHeaderLabels({QStringLiteral("Dialogfeld / Erfassungsfeld")});
    m_ergebnismaske = qz::search::Ergebnismaske_ID(datenbank);
    connect(m_baum, &QTreeWidget::currentItemChanged, this, [this] {
        if (Aenderung)
            Aenderung(IstFeldGewaehlt());
    });
}

TFeldauswahlBaumklasse::~TFeldauswahlBaumklasse() = default;

QString TFeldauswahlBaumklasse::Text(QTreeWidgetItem *item)
{
    QString text;
    if (qz::search::Feldauswahlknoten *k = fbkKnoten(item))
        k->daten->Get_Bezeichnung(text);
    return text;
}

void TFeldauswahlBaumklasse::Baum_Aufbauen()
{
    Baum_Leeren();
    m_knoten = qz::search::Feldbaum_Lesen(m_datenbank, m_hoechste);
    std::function<void(QTreeWidgetItem *, qz::search::Feldauswahlknoten &)> anlegen =
        [&](QTreeWidgetItem *eltern, qz::search::Feldauswahlknoten &k) {
            auto *item = eltern ? new QTreeWidgetItem(eltern) : new QTreeWidgetItem(m_baum);
            item->setData(0, Qt::UserRole, QVariant::fromValue<void *>(&k));
            for (auto &kind : k.kinder)
                anlegen(item, *kind);
        };
    for (auto &k : m_knoten)
        anlegen(nullptr, *k);
    // The items get their captions only here, so this must follow their creation and come before
    // the first one is selected.
    Items_Abgleichen();
    if (m_baum->topLevelItemCount() > 0)
        m_baum->setCurrentItem(m_baum->topLevelItem(0));
}

void TFeldauswahlBaumklasse::Items_Abgleichen()
{
    std::function<void(QTreeWidgetItem *)> abgleichen = [&](QTreeWidgetItem *item) {
        qz::search::Feldauswahlknoten *k = fbkKnoten(item);
        item->setText(0, Text(item));
        item->setHidden(!k->sichtbar);
        const auto *f = dynamic_cast<const TEingabefeld *>(k->daten.get());
        // Mask nodes fail the cast and are never blue, nor is anything in mode 2 or without the
        // Hat_Spalte callback.
        const bool blau = f && m_modus != 2 && Hat_Spalte && Hat_Spalte(f->ID());
        // An empty brush takes back a blue set earlier, for example after the column was removed.
        item->setForeground(0, blau ? QBrush(Qt::blue) : QBrush());
        for (int i = 0; i < item->childCount(); ++i)
            abgleichen(item->child(i));
    };
    for (int i = 0; i < m_baum->topLevelItemCount(); ++i)
        abgleichen(m_baum->topLevelItem(i));
}

void TFeldauswahlBaumklasse::Filtern(const TObjektarten &auswahl)
{
    m_baum->hide();
    // The selection is remembered before filtering; if its node ends up hidden, the first
    // top-level item takes its place.
    QTreeWidgetItem *gemerkt = m_baum->currentItem() ? m_baum->currentItem() : m_baum->topLevelItem(0);
    const int original = m_objektarten ? qz::search::Objektartenbaum_Original_Art(m_objektarten->Knoten()) : 0;
    qz::search::Feldbaum_Filtern(m_knoten, auswahl, original, m_ergebnismaske);
    Items_Abgleichen();
    m_baum->show();
    if (gemerkt && gemerkt->isHidden())
        gemerkt = m_baum->topLevelItem(0);
    if (gemerkt)
        m_baum->setCurrentItem(gemerkt);
    // Selecting the item that is already current sends no currentItemChanged, so the listener is
    // told here in any case.
    if (Aenderung)
        Aenderung(IstFeldGewaehlt());
}

TEingabefeld *TFeldauswahlBaumklasse::GetGewaehltesFeld() const
{
    qz::search::Feldauswahlknoten *k = fbkKnoten(m_baum->currentItem());
    return k ? dynamic_cast<TEingabefeld *>(k->daten.get()) : nullptr;
}

void TFeldauswahlBaumklasse::Alle_Aufklappen()
{
    m_baum->expandAll();
}

void TFeldauswahlBaumklasse::Alle_Zuklappen()
{
    m_baum->collapseAll();
}

void TFeldauswahlBaumklasse::Baum_Leeren()
{
    // Items go before nodes: clearing the widget can still signal a change of the current item,
    // and that handler reads the node behind it.
    m_baum->clear();
    m_knoten.clear();
}

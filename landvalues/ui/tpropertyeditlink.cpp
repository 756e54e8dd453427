/*
 * Edits the new definition of a characteristic directly in the tree. PrepareEdit must come first:
 * it remembers node and column and builds a hidden editor inside the tree's viewport; SetBounds
 * then places it and BeginEdit shows it. EndEdit writes the text to the node and tells the model,
 * while CancelEdit only hides the editor. An event filter on the editor passes the keys that end
 * an edit on to the tree. The node is held as a plain pointer, so it must not be deleted between
 * PrepareEdit and EndEdit.
 */
#include "landvalues/ui/tpropertyeditlink.h"

#include "core/db_utils.h"
#include "landvalues/ableitung/brwableitungsbaum.h"
#include "landvalues/ableitung/brwknotendaten.h"
#include "platform/firebird/database.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeView>

namespace qz::brw {

namespace {

// an edit field takes at most this many characters back
constexpr int kFeldlaenge = 1024;

} // namespace

TPropertyEditLink::Listenfueller TPropertyEditLink::Aus_Datenbank(qz::fb::Database &Datenbank)
{
    // The returned function keeps a reference to the database, which must outlive each link that
    // uses it.
    return [&Datenbank](const QString &tabelle, bool nachSortierung) {
        QStringList l;
        Fill_Liste_aus_Tabelle_Ex(Datenbank, tabelle, l, nachSortierung, QStringLiteral("BEZ"));
        return l;
    };
}

TPropertyEditLink::TPropertyEditLink(QAbstractItemView &Baum, BRWAbleitungsbaum &Modell, Listenfueller Fueller)
    : QObject(&Baum)
    , m_baum(Baum)
    , m_modell(Modell)
    , m_fueller(std::move(Fueller))
{ }

TPropertyEditLink::~TPropertyEditLink()
{
    // The editor is a child of the viewport and not of this object, so it is deleted here. If the
    // viewport has gone first, the QPointer is already null and the delete does nothing.
    delete m_editor.data();
}

bool TPropertyEditLink::PrepareEdit(BRWKnoten *Knoten, int Spalte)
{
    m_knoten = Knoten;
    m_spalte = Spalte;
    // The editor of the previous edit is only hidden until now; it is removed before the early
    // returns, so a node without an editor does not keep the old one.
    delete m_editor.data();
    m_editor = nullptr;
    const auto *d = Knoten ? Knoten->Daten_als<TMittelwertNodeData>() : nullptr;
    if (!d)
        return false;
    const BRWMerkmalEditor art = Merkmal_Editor(d->Merkmal);
    QWidget *eltern = m_baum.viewport();
    if (art.art == BRWMerkmalEditor::Feld) {
        auto *e = new QLineEdit(eltern);
        e->setText(d->BRW_Neu);
        m_editor = e;
    } else if (art.art == BRWMerkmalEditor::Liste) {
        auto *c = new QComboBox(eltern);
        c->addItems(m_fueller(QString::fromLatin1(art.tabelle), art.nach_Sortierung));
        // Must precede setEditText, which has no effect on a box that is not editable.
        c->setEditable(!art.nur_Auswahl);
        // A pure selection can show only its own entries: a stored text missing from the list
        // gives index -1, which is no selection. An editable box also shows texts outside the
        // list.
        if (art.nur_Auswahl)
            c->setCurrentIndex(c->findText(d->BRW_Neu));
        else
            c->setEditText(d->BRW_Neu);
        m_editor = c;
    } else {
        return false;
    }
    m_editor->hide();
    m_editor->installEventFilter(this);
    return true;
}

bool TPropertyEditLink::BeginEdit()
{
    if (!m_editor)
        return false;
    m_editor->show();
    m_editor->setFocus();
    return true;
}

bool TPropertyEditLink::CancelEdit()
{
    if (m_editor)
        m_editor->hide();
    return true;
}

bool TPropertyEditLink::EndEdit()
{
    if (!m_editor)
        return false;
    QString text;
    if (auto *c = qobject_cast<QComboBox *>(m_editor.data()))
        text = c->currentText();
    else if (auto *e = qobject_cast<QLineEdit *>(m_editor.data()))
        text = e->text().left(kFeldlaenge);
    if (auto *d = m_knoten ? m_knoten->Daten_als<TMittelwertNodeData>() : nullptr) {
        // An unchanged text leaves the node alone and causes no repaint.
        if (d->BRW_Neu != text) {
            d->Setze_BRW_Neu(text);
            m_modell.Knoten_Geaendert(m_knoten);
        }
    }
    m_editor->hide();
    // Focus returns to the tree so that the next keys move in it and do not go to the hidden
    // editor.
    m_baum.setFocus();
    return true;
}

QRect TPropertyEditLink::GetBounds() const
{
    return m_editor ? m_editor->geometry() : QRect();
}

void TPropertyEditLink::SetBounds(const QRect &R)
{
    if (!m_editor)
        return;
    QRect r = R;
    if (auto *t = qobject_cast<QTreeView *>(&m_baum)) {
        // Viewport coordinates fit because the editor is a child of the viewport. QRect's right
        // edge is inclusive, hence the -1: a column at 120 with width 80 spans 120 to 199.
        const int links = t->header()->sectionViewportPosition(m_spalte);
        r.setLeft(links);
        r.setRight(links + t->header()->sectionSize(m_spalte) - 1);
    }
    m_editor->setGeometry(r);
}

bool TPropertyEditLink::eventFilter(QObject *Objekt, QEvent *Ereignis)
{
    if (Objekt != m_editor || Ereignis->type() != QEvent::KeyPress)
        return QObject::eventFilter(Objekt, Ereignis);
    auto *k = static_cast<QKeyEvent *>(Ereignis);
    const bool taste =
        k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Up || k->key() == Qt::Key_Down;
    // Only Shift, Ctrl and Alt count, so Enter on the number pad, which carries the keypad
    // modifier, still ends the edit.
    const bool ohne = (k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
    auto *liste = qobject_cast<QComboBox *>(m_editor.data());
    // While the list is open, Return and the arrows choose an entry in it and must stay with the
    // box.
    const bool aufgeklappt = liste && liste->view() && liste->view()->isVisible();
    if (!taste || !ohne || aufgeklappt)
        return QObject::eventFilter(Objekt, Ereignis);
    // the tree ends the edit and moves as it would for the key
    QCoreApplication::postEvent(&m_baum, new QKeyEvent(QEvent::KeyPress, k->key(), k->modifiers()));
    // Reports the key as handled, since a combo box would otherwise change its entry on up or
    // down. The posted copy belongs to Qt and is delivered after this handler has returned.
    return true;
}

} // namespace qz::brw

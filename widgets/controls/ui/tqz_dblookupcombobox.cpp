/*
 * Lets a combo box show and change one dataset field through a list read from another dataset.
 * List rows become items with the list text as caption and the key as item data; the field's value
 * is looked up among those keys to select an item, and a user's choice goes back through the field
 * link. Loading and showing both set m_zeigt while they change the box, so that the handler of a
 * choice ignores them. Each reload ends by showing the field again, because clear() drops the
 * selection.
 */
#include "widgets/controls/ui/tqz_dblookupcombobox.h"

#include "widgets/controls/ui/qzdatenfeld.h"

#include <QAbstractItemView>
#include <QStyle>
#include <QWheelEvent>

using qz::data::DataEvent;
using qz::data::DataSet;

TQZ_DBLookupComboBox::TQZ_DBLookupComboBox(QWidget *parent)
    : TQZ_Feldanbindung(parent)
{
    setEditable(false);
    setMaxVisibleItems(7);
    // no focus by the wheel: the wheel that scrolls a page passes over the box
    setFocusPolicy(Qt::StrongFocus);
    m_link->onDataChange = [this] { Anzeigen(); };
    m_link->onActiveChange = [this] { Anzeigen(); };
    m_link->onUpdateData = [this] {
        // Writes the key of the selected item; with no selection the field gets a null value.
        if (qz::data::Field *f = m_link->field())
            f->setValue(currentIndex() < 0 ? QVariant() : itemData(currentIndex()));
    };
    connect(this, qOverload<int>(&QComboBox::activated), this, [this] {
        if (m_zeigt)
            return;
        qz::Eingabe_Schreiben([this] {
            // If edit() returns false nothing is written, and Anzeigen() below puts the box back
            // to the entry of the unchanged field value.
            if (m_link->edit()) {
                m_link->modified();
                m_link->updateRecord(); // a choice is a finished input
            }
        });
        Anzeigen();
    });
}

void TQZ_DBLookupComboBox::SetListSource(qz::data::DataSource *source)
{
    // The former source is disconnected first, or its events would go on reloading this list.
    if (m_listConnection)
        disconnect(m_listConnection);
    m_listSource = source;
    if (source)
        m_listConnection =
            connect(source, &qz::data::DataSource::dataEvent, this, [this](DataEvent e, qz::data::Field *) {
                if (e == DataEvent::DataSetChange || e == DataEvent::ActiveChange || e == DataEvent::RecordChange)
                    Liste_Laden();
            });
    Liste_Laden();
}

void TQZ_DBLookupComboBox::SetKeyField(const QString &field)
{
    m_keyField = field;
    Liste_Laden();
}

void TQZ_DBLookupComboBox::SetListField(const QString &field)
{
    m_listField = field;
    Liste_Laden();
}

// Every row of the list dataset, read without moving its cursor.
void TQZ_DBLookupComboBox::Liste_Laden()
{
    m_zeigt = true;
    clear();
    DataSet *ds = m_listSource ? m_listSource->dataSet() : nullptr;
    // An inactive dataset or an unknown field name gives a null pointer here, and the list stays
    // empty.
    qz::data::Field *key = ds && ds->isActive() ? ds->findField(m_keyField) : nullptr;
    qz::data::Field *list = ds && ds->isActive() ? ds->findField(m_listField) : nullptr;
    if (key && list) {
        ds->fetchAll();
        for (int row = 0; row < ds->recordCount(); ++row)
            addItem(ds->displayTextAt(row, *list), ds->valueAt(row, *key));
    }
    m_zeigt = false;
    Anzeigen();
}

void TQZ_DBLookupComboBox::Anzeigen()
{
    if (!m_link->dataSource() || m_link->fieldName().isEmpty())
        return; // unbound: the box keeps what was chosen
    qz::data::Field *f = m_link->field();
    int index = -1;
    if (f && !f->isNull()) {
        const QVariant wert = f->value();
        // The first match wins when keys repeat. The text comparison lets a key kept as the number
        // 5 match a field value kept as "5". A value missing from the list leaves -1, an empty
        // box.
        for (int i = 0; i < count() && index < 0; ++i)
            if (itemData(i) == wert || itemData(i).toString() == wert.toString())
                index = i;
    }
    m_zeigt = true;
    setCurrentIndex(index);
    m_zeigt = false;
    setEnabled(m_link->canModify() || !f);
}

QStringList TQZ_DBLookupComboBox::Listentexte() const
{
    QStringList texte;
    for (int i = 0; i < count(); ++i)
        texte << itemText(i);
    return texte;
}

int TQZ_DBLookupComboBox::Auto_Breite() const
{
    const QStringList texte = Listentexte();
    const QFontMetrics fm(font());
    int breite = 0;
    for (const QString &t : texte)
        breite = std::max(breite, fm.horizontalAdvance(t) + 6);
    const int scrollbar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int rahmen = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    breite += scrollbar + 2 * rahmen;
    // With a widest text of 100, a scroll bar of 16 and a border of 1, the sum so far is 106 + 18
    // = 124. Ten rows at 7 visible add 24, giving 148; five rows add 8, giving 132.
    breite += texte.size() > maxVisibleItems() ? scrollbar + 8 : 8;
    return std::max(breite, width());
}

void TQZ_DBLookupComboBox::showPopup()
{
    if (DropDownWidthAuto) {
        const int breite = Auto_Breite();
        if (breite > 0)
            m_dropDownWidth = breite;
    }
    if (m_dropDownWidth > 0)
        view()->setMinimumWidth(m_dropDownWidth);
    QComboBox::showPopup();
}

void TQZ_DBLookupComboBox::wheelEvent(QWheelEvent *e)
{
    if (!hasFocus()) {
        // Qt passes an ignored wheel event on to the parent widget.
        e->ignore(); // the parents get it
        return;
    }
    QComboBox::wheelEvent(e);
}

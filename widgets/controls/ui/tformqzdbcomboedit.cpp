/*
 * Shows the entries of a selection list in a popup under an edit field and lets the user take one
 * or rearrange the list by keyboard. Anzeigen fills, sizes and places the window and selects the
 * row matching Text. Keys and mouse releases arrive through the event filter, and a choice or a
 * cancelling key goes through Schliessen to hideEvent, which calls OnClose. After each change to
 * Liste the box is filled again, and the row has to be set anew because filling clears it.
 */
#include "widgets/controls/ui/tformqzdbcomboedit.h"

#include "core/dialogs.h"
#include "widgets/controls/nurliste.h"
#include "widgets/controls/tqznachschlageliste.h"

#include <QFontMetrics>
#include <QHideEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {
const QString kRuecknahmeFrage =
    QStringLiteral("Wollen Sie alle Änderungen an dem erweiterbaren Auswahlfeld zurücknehmen?");
}

int Max_Textbreite(const QFontMetrics &metrics, const QStringList &texte)
{
    int breite = 0;
    // Each text gets 6 pixels extra: advances of 40 and 75 give 81. An empty list gives 0.
    for (const QString &t : texte)
        breite = std::max(breite, metrics.horizontalAdvance(t) + 6);
    return breite;
}

tFormQZDBComboEdit::tFormQZDBComboEdit(QWidget *besitzer)
    : QWidget(besitzer, Qt::Popup | Qt::FramelessWindowHint)
    , ListBox(new QListWidget(this))
    , Besitzer(besitzer)
{
    setObjectName(QStringLiteral("FormQZDBComboEdit"));
    resize(121, 97);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListBox);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    ListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox->installEventFilter(this);
    // Keys arrive at the list box but mouse events at its viewport, so both need the filter.
    ListBox->viewport()->installEventFilter(this);
    setFocusProxy(ListBox);
}

void tFormQZDBComboEdit::Liste_Fuellen()
{
    QStringList texte;
    if (Liste)
        Liste->In_Strings(texte);
    ListBox->clear();
    ListBox->addItems(texte);
    if (texte.isEmpty()) {
        // says so instead of an empty box; it can be neither chosen nor taken
        auto *leer = new QListWidgetItem(qz::kLeereAuswahlliste, ListBox);
        leer->setFlags(Qt::NoItemFlags);
    }
}

void tFormQZDBComboEdit::Zeile_Waehlen(const QString &text)
{
    for (int i = 0; i < ListBox->count(); ++i) {
        // The notice for an empty list is not enabled, so a Text of the same wording does not
        // select it.
        if ((ListBox->item(i)->flags() & Qt::ItemIsEnabled)
            && ListBox->item(i)->text().compare(text, Qt::CaseInsensitive) == 0) {
            ListBox->setCurrentRow(i);
            return;
        }
    }
    ListBox->setCurrentRow(-1);
    ListBox->clearSelection();
}

void tFormQZDBComboEdit::Anzeigen(QWidget *edit, const QFont &font)
{
    setFont(font);
    ListBox->setFont(font);
    Liste_Fuellen();
    // Cancelled is the starting assumption: a popup closed from outside never passes through
    // Schliessen, and OnClose then finds true here.
    Abgebrochen = true;

    // the screen-edge tests use the size of the last showing
    const QSize vorher = m_schonGezeigt ? size() : QSize(121, 97);
    const int b = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    const QRect screen = (edit->screen() ? edit->screen() : this->screen())->geometry();
    const QPoint client = edit->mapToGlobal(QPoint(b, b));
    const int clientUnten = edit->mapToGlobal(QPoint(0, edit->height() - b)).y();

    const int rand = ListBox->frameWidth();
    const int zeile = QFontMetrics(ListBox->font()).height();
    // Room for DropDownCount lines plus both frames: 8 lines of 15 pixels with a frame of 1 give
    // 122.
    const int hoehe = zeile * DropDownCount + 2 * rand;
    int breite = edit->width();
    if (DropDownWidth != 0)
        breite = DropDownWidth + 2 * rand;
    // The automatic width replaces a fixed DropDownWidth. It adds the scroll bar to the widest
    // text, so that the bar does not cover it.
    if (DropDownWidthAuto) {
        QStringList texte;
        if (Liste)
            Liste->In_Strings(texte);
        breite = Max_Textbreite(QFontMetrics(ListBox->font()), texte) + style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                 + 2 * rand;
    }
    // The list is never narrower than the edit: a computed 90 under an edit of 120 becomes 120.
    breite = std::max(breite, edit->width());

    int links = client.x();
    if (links + vorher.width() + 1 > screen.x() + screen.width())
        links = screen.x() + screen.width() - vorher.width();
    int oben = clientUnten + 1;
    if (oben + vorher.height() > screen.y() + screen.height())
        oben = client.y() - hoehe;

    // links was measured inside the edit's frame; taking off b lines the window up with the outer
    // edge.
    setGeometry(links - b, oben, breite, hoehe);
    m_schonGezeigt = true;
    show();
    ListBox->setFocus(Qt::PopupFocusReason);
    Zeile_Waehlen(Text);
}

void tFormQZDBComboEdit::Schliessen(bool abgebrochen)
{
    // Has to be set before hide(), because hideEvent calls OnClose from within it and the handler
    // may read the flag.
    Abgebrochen = abgebrochen;
    hide();
}

void tFormQZDBComboEdit::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // The flag keeps OnClose from being called again when its handler hides the window itself.
    // Spontaneous events come from the window system, such as on minimizing, and are no closing.
    if (m_schliesst || event->spontaneous())
        return;
    m_schliesst = true;
    if (OnClose)
        OnClose();
    m_schliesst = false;
}

bool tFormQZDBComboEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ListBox && event->type() == QEvent::KeyPress)
        return Taste(static_cast<QKeyEvent *>(event));
    if (watched == ListBox->viewport() && event->type() == QEvent::MouseButtonRelease) {
        QWidget::eventFilter(watched, event);
        // A release anywhere in the viewport accepts, even below the last entry; the current row
        // is left as it is.
        Schliessen(false);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool tFormQZDBComboEdit::Taste(QKeyEvent *e)
{
    // The mask drops the keypad flag, so Enter, plus and minus of the keypad work like the main
    // keys.
    const Qt::KeyboardModifiers mods =
        e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int key = e->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::NoModifier) {
        Schliessen(false);
        return true;
    }
    if ((key == Qt::Key_Down && mods == Qt::AltModifier) || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        Schliessen(true);
        return true;
    }
    // Escape does not close the list. It offers to take back the changes if there are any, and is
    // used up either way.
    if (key == Qt::Key_Escape) {
        if (Liste && Liste->Geaendert && Bei_Rueckgaengig
            && qz::MessageDlg(kRuecknahmeFrage, qz::MessageType::Confirmation,
                              qz::DialogButton::Yes | qz::DialogButton::No)
                   == qz::ModalResult::Yes) {
            Bei_Rueckgaengig(Besitzer);
            Liste_Fuellen();
            Zeile_Waehlen(Text);
        }
        return true;
    }
    // Everything below needs Alt alone. Other keys return false and go on to the list box, which
    // moves the selection with them.
    if (mods != Qt::AltModifier || !Liste)
        return false;
    const int zeile = ListBox->currentRow();
    switch (key) {
    case Qt::Key_PageUp:
        if (Liste_Aenderbar() && Liste->Nach_Oben(zeile)) {
            Liste_Fuellen();
            // The selection follows the moved entry: from row 3 it goes to row 2. The key is used
            // up even when nothing could be moved.
            ListBox->setCurrentRow(zeile - 1);
        }
        return true;
    case Qt::Key_PageDown:
        if (Liste_Aenderbar() && Liste->Nach_Unten(zeile)) {
            Liste_Fuellen();
            ListBox->setCurrentRow(zeile + 1);
        }
        return true;
    case Qt::Key_Minus:
    case Qt::Key_Delete:
        if (Liste_Aenderbar() && zeile >= 0) {
            Liste->Loeschen(zeile);
            // The positions are numbered again after the entry is gone and before the box is
            // refilled from the list.
            Liste->Positionen_Nummerieren();
            Liste_Fuellen();
            // Selects the entry above the deleted one: row 4 gives 3. For row 0 the max keeps it
            // at 0 instead of -1, and the min holds it within the refilled box.
            ListBox->setCurrentRow(std::min(std::max(zeile - 1, 0), ListBox->count() - 1));
        }
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Insert:
        if (Liste_Aenderbar()) {
            Liste->Sortiere_Position();
            Liste->Hinzufuegen_Text(Text);
            Liste->Positionen_Nummerieren();
            Liste_Fuellen();
            // The new entry's row is looked up by its text rather than assumed to be the last.
            ListBox->setCurrentRow(Liste->IndexOf_Text(Text));
        }
        return true;
    default: return false;
    }
}

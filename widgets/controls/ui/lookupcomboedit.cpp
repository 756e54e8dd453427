/*
 * A line edit with a drop-down button whose list of entries the user can extend, sort and reorder
 * from the keyboard. The text may be bound to a data field through m_link, whose callbacks refresh
 * the display and hand the text over; unbound, it belongs to the program. Betreten loads the list
 * when the field is entered, and Verlassen writes the value, saves the list and frees the
 * drop-down. m_betreten spans that time, so temporary focus changes do not load or save again.
 * Changes to m_liste reach the button's glyph through OnAenderung.
 */
#include "widgets/controls/ui/lookupcomboedit.h"

#include "core/dialogs.h"
#include "core/tstandardeinstellungen.h"
#include "core/ui/settingsappearance.h"
#include "widgets/controls/ui/buttonglyphs.h"
#include "widgets/controls/ui/qzdatenfeld.h"
#include "widgets/controls/ui/tformqzdbcomboedit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QStyle>
#include <QToolButton>

namespace qz {

// The lines are parted by "\r"; SetShowHint turns them into "\n" for the tool tip.
const QString LookupComboEdit::kHinweis = QStringLiteral(
    "Erweiterbares Auswahlfeld: \r\rAlt & Einfg = Eintrag hinzufügen, \rAlt & Entf = Eintrag löschen, "
    "\rAlt & Bild nach oben = Eintrag eine Pos. nach oben,  \rAlt & Bild nach unten = Eintrag eine Pos. nach unten, "
    "\rAlt & Pfeil nach unten = Auswahlmenü aufklappen, \rAlt & F1 = Einträge alphabetisch sortieren, "
    "\rESC = Änderungen zurücknehmen");

namespace {
const QString kRuecknahmeFrage =
    QStringLiteral("Wollen Sie alle Änderungen an dem erweiterbaren Auswahlfeld zurücknehmen?");

Qt::KeyboardModifiers tasten(const QKeyEvent *e)
{
    // Masks out the keypad flag, so Alt with Plus or Minus on the number pad still compares equal
    // to AltModifier alone.
    return e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

// Focus changes that do not enter or leave the field: its own drop-down,
// a context menu, another application's window.
bool nurVoruebergehend(const QFocusEvent *e)
{
    return e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason;
}
} // namespace

LookupComboEdit::LookupComboEdit(QWidget *parent)
    : TQZ_Feldanbindung(parent)
    , m_button(new QToolButton(this))
{
    m_link->onDataChange = [this] { Anzeigen(); };
    m_link->onActiveChange = [this] { Schreibschutz_Anzeigen(); };
    m_link->onEditingChange = [this] { Schreibschutz_Anzeigen(); };
    m_link->onUpdateData = [this] {
        if (data::Field *f = m_link->field())
            f->setText(text());
    };
    // textEdited is sent for the user's input and not for setText, so showing a record does not
    // start editing.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!m_zeigt && m_link->dataSource())
            Eingabe_Beginnen([this] { Anzeigen(); });
    });
    connect(this, &QLineEdit::textChanged, this, [this] { Breite_Anpassen(); });

    m_button->setObjectName(QStringLiteral("Button"));
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setCursor(Qt::ArrowCursor);
    m_button->setIconSize(QSize(12, 11));
    connect(m_button, &QToolButton::clicked, this, [this] { Button_Klick(); });

    m_liste.OnAenderung = [this](TQZNachschlageliste *, bool) { Glyph_Aktualisieren(); };
    SetHint(kHinweis);
    Glyph_Aktualisieren();
    Button_Platzieren();
    qz::Deaktiviert_Lesbar(this);
}

LookupComboEdit::~LookupComboEdit()
{
    // The list is still alive while the destructor runs, so its listener, which captures this
    // field, is detached first.
    m_liste.OnAenderung = nullptr;
    Dropdown_Freigeben();
}

// --- properties -----------------------------------------------------------

void LookupComboEdit::SetReadOnly(bool on)
{
    m_link->setReadOnly(on);
    Schreibschutz_Anzeigen();
}

void LookupComboEdit::SetButtonQZStyle(TQZBtnStyle style)
{
    m_buttonQZStyle = style;
    Glyph_Aktualisieren();
}

void LookupComboEdit::SetDropDownCount(int count)
{
    m_dropDownCount = count == 0 ? 1 : count;
}

void LookupComboEdit::SetHint(const QString &hint)
{
    m_hint = hint;
    SetShowHint(m_showHint);
}

void LookupComboEdit::SetShowHint(bool on)
{
    m_showHint = on;
    QString tip = m_hint;
    // The stored hint keeps its "\r"; the copy alone is changed.
    tip.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setToolTip(on ? tip : QString());
}

// --- showing the field ------------------------------------------------------

void LookupComboEdit::Anzeigen()
{
    if (!m_link->dataSource()) {
        Schreibschutz_Anzeigen();
        return; // unbound: the text is the program's
    }
    data::Field *f = m_link->field();
    m_zeigt = true;
    // With the focus inside, the field's edit text is shown, otherwise its display text;
    // focusInEvent and focusOutEvent call this again to switch between them.
    setText(!f ? QString() : hasFocus() ? f->text() : f->displayText());
    m_zeigt = false;
    Schreibschutz_Anzeigen();
}

void LookupComboEdit::Schreibschutz_Anzeigen()
{
    // For a bound field the link decides, so the lock follows the state of the data; unbound, the
    // ReadOnly property counts.
    setReadOnly(m_link->dataSource() ? !m_link->canModify() : ReadOnly());
}

QString LookupComboEdit::Glyph_Name() const
{
    if (m_buttonQZStyle == btsDropDown)
        return QString();
    return m_liste.Geaendert ? QStringLiteral("QZIBBTNDRPDWNMOD") : QStringLiteral("QZIBBTNDROPDOWN");
}

void LookupComboEdit::Glyph_Aktualisieren()
{
    const QString name = Glyph_Name();
    // An unchanged name is skipped only if the button already shows something. At the start
    // m_glyph is empty, which equals the name for btsDropDown, and the arrow would otherwise never
    // be set.
    if (name == m_glyph && (!m_button->icon().isNull() || m_button->arrowType() != Qt::NoArrow))
        return;
    m_glyph = name;
    if (name.isEmpty()) {
        m_button->setIcon(QIcon());
        m_button->setArrowType(Qt::DownArrow);
    } else {
        m_button->setArrowType(Qt::NoArrow);
        m_button->setIcon(glyphIcon(name, 2));
    }
}

void LookupComboEdit::Button_Platzieren()
{
    const int rand = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    // The button is a square inside the frame: height 22 with a frame of 2 gives h = 18 at x =
    // width - 20. The lower bound of 1 keeps the size positive in a very flat field.
    const int h = std::max(height() - 2 * rand, 1);
    m_button->setGeometry(width() - rand - h, rand, h, h);
    const QMargins m = textMargins();
    // The right text margin equals the button's width, so the text does not run under it.
    if (m.right() != h)
        setTextMargins(m.left(), m.top(), h, m.bottom());
}

void LookupComboEdit::Breite_Anpassen()
{
    if (!WidthAuto)
        return;
    // The width at the first adjustment becomes the lower limit, to which the field shrinks back
    // after a long text.
    if (m_minBreite < 0)
        m_minBreite = width();
    const int rand = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    int breite = fontMetrics().horizontalAdvance(text()) + 2 * rand + 6 + m_button->width();
    // With WidthMax 200 and a minimum of 100, a need of 250 gives 200 and a need of 60 gives 100.
    // If the limits contradict each other, the minimum wins.
    breite = std::max(std::min(breite, WidthMax), m_minBreite);
    if (breite != width())
        resize(breite, height());
}

void LookupComboEdit::resizeEvent(QResizeEvent *e)
{
    QLineEdit::resizeEvent(e);
    Button_Platzieren();
}

void LookupComboEdit::changeEvent(QEvent *e)
{
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::EnabledChange)
        qz::Deaktiviert_Lesbar(this);
}

// --- list and value -----------------------------------------------------------

void LookupComboEdit::Liste_Geladen()
{
    // Sorting has to come before numbering, which would otherwise fix the unsorted order.
    // Gespeichert then clears the changed flag, which also resets the glyph, and m_sync receives
    // the list in its final state.
    m_liste.Sortiere_Position();
    m_liste.Positionen_Nummerieren();
    m_liste.Gespeichert();
    m_sync.take(m_liste);
}

void LookupComboEdit::Wert_Setzen(const QString &wert)
{
    if (ReadOnly())
        return;
    if (!m_link->dataSource()) {
        setText(wert);
        return;
    }
    data::Field *f = m_link->field();
    if (!f)
        return;
    Eingabe_Schreiben([&] {
        // The field is written only if the link could go into edit state.
        if (m_link->edit())
            f->setText(wert);
    });
}

// --- drop-down ------------------------------------------------------------------

tFormQZDBComboEdit *LookupComboEdit::Dropdown() const
{
    return m_dropdown;
}

void LookupComboEdit::Dropdown_Vorbereiten(tFormQZDBComboEdit &dropdown)
{
    dropdown.Nur_Lesen = ReadOnly();
    dropdown.DropDownWidthAuto = DropDownWidthAuto;
    dropdown.DropDownWidth = DropDownWidth;
    dropdown.DropDownCount = m_dropDownCount;
    dropdown.Text = text();
}

void LookupComboEdit::Button_Klick()
{
    if (!m_betreten) {
        setFocus(Qt::MouseFocusReason);
        if (!m_betreten)
            Betreten(); // a window without activation sends no focus event
    }
    // Created at the first click and kept until the field is left. It works on the field's own
    // list through a pointer, so both see the same entries.
    if (!m_dropdown) {
        m_dropdown = new tFormQZDBComboEdit(this);
        m_dropdown->Liste = &m_liste;
        m_dropdown->OnClose = [this] { Dropdown_Geschlossen(); };
        m_dropdown->Bei_Rueckgaengig = [this](QWidget *) { Eingabe_Schreiben([this] { Liste_Laden(); }); };
    }
    if (m_dropdown->isVisible()) {
        m_dropdown->Schliessen(true);
        return;
    }
    if (OnAfterClick)
        OnAfterClick(this);
    // The settings are handed over at every opening and after OnAfterClick, so changes made by
    // that handler still count.
    Dropdown_Vorbereiten(*m_dropdown);
    m_dropdown->Anzeigen(this, font());
}

void LookupComboEdit::Dropdown_Geschlossen()
{
    if (!m_dropdown)
        return;
    QListWidgetItem *zeile = m_dropdown->ListBox->currentItem();
    // A cancelled drop-down, one without a current row or one with a disabled row leaves the value
    // as it is.
    if (!m_dropdown->Abgebrochen && zeile && (zeile->flags() & Qt::ItemIsEnabled)
        && m_dropdown->ListBox->currentRow() >= 0)
        Wert_Setzen(zeile->text());
    setFocus(Qt::PopupFocusReason);
}

void LookupComboEdit::Dropdown_Freigeben()
{
    if (!m_dropdown)
        return;
    // The callbacks go first, so hiding the form cannot run Dropdown_Geschlossen and set a value.
    // deleteLater lets a call still running in the form finish.
    m_dropdown->OnClose = nullptr;
    m_dropdown->Bei_Rueckgaengig = nullptr;
    m_dropdown->hide();
    m_dropdown->deleteLater();
    m_dropdown = nullptr;
}

// --- entering and leaving ---------------------------------------------------------

void LookupComboEdit::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    // Showing the field again would overwrite input that is not yet written.
    if (!m_link->isModified())
        Anzeigen(); // the edit text inside
    if (!m_betreten)
        Betreten();
}

void LookupComboEdit::Betreten()
{
    // Set before the handler and the loading run, so a focus event they cause does not enter the
    // field a second time.
    m_betreten = true;
    m_beimBetreten = text();
    if (OnEnter)
        OnEnter(this);
    Eingabe_Schreiben([this] { Liste_Laden(); });
    selectAll();
}

void LookupComboEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // While its own drop-down is open or another window is active, the field still counts as
    // entered and nothing is written.
    if (nurVoruebergehend(e) || !m_betreten)
        return;
    // The value could not be written, so the focus is taken back; m_betreten is still set and the
    // list is not loaded again.
    if (!Verlassen()) {
        setFocus();
        return;
    }
    if (!m_link->isModified())
        Anzeigen(); // the display text outside
}

void LookupComboEdit::hideEvent(QHideEvent *e)
{
    QLineEdit::hideEvent(e);
    // A spontaneous hide comes from the window system, such as minimising, and does not end the
    // input.
    if (m_betreten && !e->spontaneous())
        Verlassen(); // the window closes with the input in this field
}

bool LookupComboEdit::Verlassen()
{
    Eingabe_Schreiben([this] { Verlassen_Pruefen(); });
    // A failed write is the one case that stops the leaving: the list is then neither saved nor
    // the drop-down freed, and OnExit is not called.
    if (m_link->isModified() && !Eingabe_Schreiben([this] { m_link->updateRecord(); }, this))
        return false;
    m_betreten = false;
    Eingabe_Schreiben([this] { Liste_Speichern(); });
    Dropdown_Freigeben();
    if (OnExit)
        OnExit(this);
    return true;
}

// --- keys -------------------------------------------------------------------------

bool LookupComboEdit::Listentaste(int key) const
{
    switch (key) {
    case Qt::Key_Insert:
    case Qt::Key_Plus:
    case Qt::Key_Delete:
    case Qt::Key_Minus:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_F1: return true;
    default: return false;
    }
}

bool LookupComboEdit::event(QEvent *e)
{
    // Qt asks with this event before it triggers a shortcut; accepting it makes the key arrive as
    // an ordinary key press. Escape is claimed only while there is something to take back, so
    // otherwise it can still close a dialog.
    if (e->type() == QEvent::ShortcutOverride) {
        auto *k = static_cast<QKeyEvent *>(e);
        const Qt::KeyboardModifiers mods = tasten(k);
        if ((k->key() == Qt::Key_Escape && mods == Qt::NoModifier
             && ((m_liste.Geaendert && Ruecknahme_Erlaubt()) || m_link->isModified()))
            || (mods == Qt::AltModifier
                && (k->key() == Qt::Key_Down || (Listentaste(k->key()) && Liste_Aenderbar())))) {
            e->accept(); // the field's own key, not a shortcut of the window
            return true;
        }
    }
    return QLineEdit::event(e);
}

void LookupComboEdit::keyPressEvent(QKeyEvent *e)
{
    const Qt::KeyboardModifiers mods = tasten(e);
    const int key = e->key();
    if (mods == Qt::AltModifier) {
        if (key == Qt::Key_Down) {
            Button_Klick();
            e->accept();
            return;
        }
        // list keys act on release; no Alt combination types a character
        if (Listentaste(key) || (!e->text().isEmpty() && e->text().at(0).isPrint())) {
            e->accept();
            return;
        }
    }
    // Steps through the entries without opening the list. At either end the value stays, but the
    // key is still consumed.
    if (mods == Qt::NoModifier && (key == Qt::Key_Down || key == Qt::Key_Up) && !ReadOnly()) {
        QString wert;
        const bool gefunden =
            key == Qt::Key_Down ? m_liste.Naechster_Text(text(), wert) : m_liste.Vorheriger_Text(text(), wert);
        if (gefunden)
            Wert_Setzen(wert);
        e->accept();
        return;
    }
    if (key == Qt::Key_Escape && mods == Qt::NoModifier) {
        Escape_Taste(e);
        return;
    }
    if (Nur_Auswahlliste()
        && ((key == Qt::Key_Delete && mods == Qt::NoModifier) || e->matches(QKeySequence::Paste)
            || e->matches(QKeySequence::Cut))) {
        e->accept(); // nothing but entries: no deleting or pasting of free text
        return;
    }
    const QString zeichen = e->text();
    if (zeichen.size() == 1 && zeichen.at(0).isPrint() && !(mods & (Qt::ControlModifier | Qt::MetaModifier))) {
        // The selected rest of a completion is replaced by the new character. Typing "S" may give
        // "Schraube" with "chraube" selected; "c" then makes the candidate "Sc", and six
        // characters from position 2 are selected.
        const QString kandidat = (hasSelectedText() ? text().left(selectionStart()) : text()) + zeichen;
        QString eintrag;
        int kandidatLaenge = 0;
        int eintragLaenge = 0;
        if (!isReadOnly() && m_liste.Vervollstaendigen(kandidat, eintrag, kandidatLaenge, eintragLaenge)) {
            Wert_Setzen(eintrag);
            // Wert_Setzen can leave the text unchanged, for instance when the record cannot be
            // edited, so the selection is made only if the entry has arrived.
            if (text() == eintrag) {
                setSelection(kandidatLaenge, eintragLaenge - kandidatLaenge);
                e->accept();
                return;
            }
        }
        // In a pure selection field a character that continues no entry is dropped, except for the
        // dot, which goes on to the line edit.
        if (Nur_Auswahlliste() && zeichen != QLatin1String(".")) {
            e->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void LookupComboEdit::Escape_Taste(QKeyEvent *e)
{
    // Changes to the list come before typed input, so with both pending the first Escape asks
    // about the list. The key is consumed even if the answer is No.
    if (m_liste.Geaendert && Ruecknahme_Erlaubt()) {
        if (MessageDlg(kRuecknahmeFrage, MessageType::Confirmation, DialogButton::Yes | DialogButton::No)
            == ModalResult::Yes)
            Eingabe_Schreiben([this] { Liste_Laden(); });
        e->accept(); // not the Escape of the surrounding dialog
        return;
    }
    if (m_link->isModified()) {
        m_link->reset();
        selectAll();
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void LookupComboEdit::keyReleaseEvent(QKeyEvent *e)
{
    // The list may be locked, so the key acts only when Liste_Aenderbar allows it.
    if (tasten(e) == Qt::AltModifier && Listentaste(e->key()) && Liste_Aenderbar()) {
        Listentaste_Ausfuehren(e->key());
        e->accept();
        return;
    }
    QLineEdit::keyReleaseEvent(e);
}

void LookupComboEdit::Listentaste_Ausfuehren(int key)
{
    switch (key) {
    case Qt::Key_Insert:
    case Qt::Key_Plus:
        // The new entry starts with position -1 and would sort to the front. Sorting first, then
        // appending and numbering puts it last: after three entries it gets 4.
        m_liste.Sortiere_Position();
        m_liste.Hinzufuegen_Text(text());
        m_liste.Positionen_Nummerieren();
        break;
    case Qt::Key_Delete:
    case Qt::Key_Minus:
        // A text that is not in the list gives -1, which Loeschen ignores; the numbering
        // afterwards closes the gap.
        m_liste.Loeschen(m_liste.IndexOf_Text(text()));
        m_liste.Positionen_Nummerieren();
        break;
    case Qt::Key_PageUp: m_liste.Nach_Oben(m_liste.IndexOf_Text(text())); break;
    case Qt::Key_PageDown: m_liste.Nach_Unten(m_liste.IndexOf_Text(text())); break;
    case Qt::Key_F1:
        m_liste.Sortiere_Alphabetisch();
        m_liste.Positionen_Nummerieren();
        // Sorting and numbering do not report a change, so it is done here; otherwise the new
        // order would not count as modified.
        m_liste.Geaendert_Melden();
        break;
    default: break;
    }
}

} // namespace qz

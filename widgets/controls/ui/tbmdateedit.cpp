/*
 * Turns typed text or a calendar choice into one stored date and keeps the shown text, the error
 * colour and the inner buttons in step with it. Typed text waits in the line edit until
 * Text_Uebernehmen parses it, on leaving the edit or before the calendar opens, and SetDate then
 * stores the date and rewrites the text. Changes by button, key or calendar first ask
 * Aenderung_Beginnen, then call SetDate, then report through Aenderung_Erfolgt, so a subclass can
 * refuse or record them. The flag m_valid tells whether the text was refused; a refused text
 * leaves m_date as it was. The drop-down lives as long as the edit and reports back through a
 * callback when it closes.
 */
#include "widgets/controls/ui/tbmdateedit.h"

#include "core/dialogs.h"
#include "platform/data/types.h"
#include "widgets/controls/dateinput.h"
#include "widgets/controls/ui/qzdatenfeld.h"
#include "widgets/controls/ui/tbmdtcalpop.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

namespace {

// The button glyphs, drawn once.
QIcon calendarGlyph()
{
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.fillRect(QRect(1, 1, 10, 10), Qt::white);
    p.fillRect(QRect(1, 1, 10, 3), QColor(0, 0, 128));
    p.setPen(Qt::black);
    // A one pixel pen makes drawRect cover one pixel more than the given size, so 9 by 9 here
    // frames the 10 by 10 area filled above.
    p.drawRect(QRect(1, 1, 9, 9));
    // Rows 6 and 8 with columns 3, 5 and 7 give six day dots below the blue head, which fills rows
    // 1 to 3.
    for (int y = 6; y <= 8; y += 2)
        for (int x = 3; x <= 8; x += 2)
            p.drawPoint(x, y);
    return QIcon(pm);
}

QIcon clearGlyph()
{
    QPixmap pm(10, 10);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(128, 0, 0), 2));
    p.drawLine(2, 2, 8, 8);
    p.drawLine(8, 2, 2, 8);
    return QIcon(pm);
}

QIcon validateGlyph()
{
    QPixmap pm(10, 10);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 128, 0), 2));
    p.drawLine(1, 5, 4, 8);
    p.drawLine(4, 8, 9, 1);
    return QIcon(pm);
}

} // namespace

TBmDateEdit::TBmDateEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_popup(std::make_unique<tBmDtCalPop>())
{
    setObjectName(QStringLiteral("BmDateEdit"));
    // The popup button has to exist before applyOptions and updateButtonGlyphs, which use it
    // without a null test. The other two buttons are made by applyOptions itself.
    m_btnPopup = makeButton(QStringLiteral("BtnPopup"));
    connect(m_btnPopup, &QToolButton::clicked, this, &TBmDateEdit::Kalender_Oeffnen);
    applyOptions();
    updateButtonGlyphs();
    // Qt emits textEdited for user input only, not for setText, so SetDate does not report a
    // change by itself. The callers that act for the user call Aenderung_Erfolgt explicitly.
    connect(this, &QLineEdit::textEdited, this, [this] { Aenderung_Erfolgt(); });

    // The edit holds its own copies of the colours and names. A change to one of them hands the
    // whole object to the calendar.
    m_colorCalendar.OnChange = [this] { m_popup->Calendar->Colors().Assign(m_colorCalendar); };
    m_dayNames.OnChange = [this] { m_popup->Calendar->DayNames().Assign(m_dayNames); };
    m_monthNames.OnChange = [this] { m_popup->Calendar->MonthNames().Assign(m_monthNames); };
    Kalender_Einrichten();
}

TBmDateEdit::~TBmDateEdit()
{
    // The popup is a member and is destroyed after this body. Without its callback it can no
    // longer call into an edit that is already being taken down.
    m_popup->OnClose = nullptr;
}

QDate TBmDateEdit::today() const
{
    return Heute ? Heute() : QDate::currentDate();
}

// --- the drop-down calendar ---------------------------------------------------

void TBmDateEdit::Kalender_Einrichten()
{
    // Both callbacks capture this edit. today() looks at Heute at the moment of the call, so a
    // date source set after construction still counts.
    m_popup->Einrichten(
        this, [this] { return today(); }, [this] { Kalender_Geschlossen(); });
}

void TBmDateEdit::Kalender_Oeffnen()
{
    // OnClick also fires when the click only closes an open drop-down, while OnAfterClick is
    // reached only on the way to opening it.
    if (OnClick)
        OnClick(this);
    if (m_popup->isVisible()) {
        m_popup->hide();
        return;
    }
    if (OnAfterClick)
        OnAfterClick(this);
    // Takes the typed text first so that the calendar can open on it. No message is asked for
    // here; a text that is no date just turns to the error colour.
    const bool taken = Text_Uebernehmen();
    // The calendar starts on today unless the text was taken, is not empty, gave a valid date and
    // doPopupToday is off. After a refused text m_date still holds the older date, and the test of
    // taken keeps that one from being used.
    QDate start = today();
    if (taken && !text().trimmed().isEmpty() && !(m_options & doPopupToday) && m_date.isValid())
        start = m_date;
    m_popup->Calendar->SetDate(start);
    m_popup->Anker = this;
    if (m_options & doIsModal)
        m_popup->ShowModal();
    else
        m_popup->show();
}

// Runs when the drop-down closes, whether a day was picked or not. After a cancel the date stays,
// but Bestaetigen still follows, so the focus moves on in both cases.
void TBmDateEdit::Kalender_Geschlossen()
{
    // Permission comes before SetDate because an override of Aenderung_Beginnen may reload the
    // edit. The calendar's date is read only afterwards and so wins over the reloaded one.
    if (!m_popup->Abgebrochen && Aenderung_Beginnen()) {
        SetDate(m_popup->Calendar->Date());
        Aenderung_Erfolgt();
    }
    Bestaetigen();
}

void TBmDateEdit::Bestaetigen()
{
    // A handler takes over completely: with OnValidateClick set, the focus is not moved here.
    if (OnValidateClick) {
        OnValidateClick(this);
        return;
    }
    // the next control of the window in the tab order, past our own buttons
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        // The focus chain is a ring, so the loop ends when it comes back to this edit; if no
        // control fits, the focus stays where it is. Skipped are the edit's own buttons, controls
        // that Tab does not reach, hidden or disabled ones and those of another window.
        if (isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled()
            || w->window() != window())
            continue;
        w->setFocus(Qt::TabFocusReason);
        return;
    }
}

void TBmDateEdit::Datum_Loeschen()
{
    if (OnClick)
        OnClick(this);
    if (Aenderung_Beginnen()) {
        SetDate(QDate());
        Aenderung_Erfolgt();
    }
    // Bestaetigen may send the focus to the next control. The setFocus at the end brings it back,
    // so the user can type a new date right after clearing.
    Bestaetigen();
    setValid(true);
    setFocus(Qt::OtherFocusReason);
}

// --- value and text ----------------------------------------------------------------

void TBmDateEdit::SetDate(const QDate &date)
{
    // The value is stored first because Datum_Anzeigen builds the text from it. setText resets the
    // modified flag of the line edit, so setModified(true) has to come after the display. An
    // invalid date is accepted and means no date.
    m_date = date;
    Datum_Anzeigen();
    setValid(true);
    setModified(true);
}

void TBmDateEdit::Datum_Anzeigen()
{
    setText(qz::DateInput::displayText(m_date, m_dateFormat, today()));
}

// Text that already consists of digits only has no separator and is left alone, so a second call
// does nothing. Replacing the text also clears the line edit's modified flag and its selection.
void TBmDateEdit::Maske_Anzeigen()
{
    // only a text that shows the date value: typed input stays as it is
    if (m_valid && m_date.isValid() && text().contains(qz::DateInput::separator()))
        setText(qz::DateInput::maskText(m_date));
}

QString TBmDateEdit::Kurzeingabe_Ergaenzen(const QString &text) const
{
    return qz::DateInput::completeShortInput(text, today());
}

QString TBmDateEdit::Trennzeichen_Einfuegen(const QString &text) const
{
    return qz::DateInput::insertSeparators(text);
}

QString TBmDateEdit::Format_Vierstellig(const QString &format)
{
    return qz::DateInput::fourDigitFormat(format);
}

// The one place where text becomes a value. On success SetDate rewrites the text in the display
// format and clears the error state. On failure m_date is untouched, the message is kept for
// Fehlertext and the caller gets false.
bool TBmDateEdit::Text_Uebernehmen(bool melden)
{
    if (text().trimmed().isEmpty()) {
        if (m_options & doEmptyAsToday)
            SetDate(m_date); // the date held before comes back
        else
            SetDate(QDate());
        setValid(true);
        return true;
    }
    // Surrounding blanks are dropped before parsing. Today's date goes in as well, since short
    // input is completed from it.
    const qz::DateInput::Result r =
        qz::DateInput::read(text().trimmed(), today(), UseThreshold, CenturyThreshold, m_dateFormat);
    if (r.ok) {
        SetDate(r.date);
        return true;
    }
    // The completed form of the refused text is shown. setText would move the cursor and drop the
    // selection, so it is skipped when nothing differs.
    if (text() != r.completed)
        setText(r.completed);
    m_error = r.error;
    setValid(false);
    if (m_options & doFocusOnError)
        setFocus(Qt::OtherFocusReason);
    // The message box runs its own event loop, in which this method can be entered again. While
    // the flag is set, a further failure still returns false but opens no second box.
    if (melden && !m_messageOpen) {
        m_messageOpen = true;
        // the field by the caption beside it
        const QString name = qz::Beschriftung_von(this);
        QString fehler = r.error;
        if (!name.isEmpty()) {
            // Removes the closing full stops before the text is joined with the field name; an
            // error ending in ".." loses both.
            while (fehler.endsWith(QLatin1Char('.')))
                fehler.chop(1);
            fehler = qz::data::fieldRefusal(name, fehler);
        }
        qz::MessageDlg(fehler
                           + QStringLiteral("\n\nBitte geben Sie ein gültiges Datum ein, zum Beispiel "
                                            "15.12.2026 oder kurz 15, 1512 oder 151226."),
                       qz::MessageType::Error, qz::DialogButton::Ok);
        m_messageOpen = false;
    }
    return false;
}

// Only a real change of state gets past the first test. That protects m_normalColor: a second
// failure in a row would otherwise save the error colour as the normal one, and the text would
// stay in it after a correct date.
void TBmDateEdit::setValid(bool valid)
{
    if (valid == m_valid)
        return;
    QPalette pal = palette();
    if (!valid) {
        m_normalColor = pal.color(QPalette::Active, QPalette::Text);
        pal.setColor(QPalette::Active, QPalette::Text, m_colorError);
        pal.setColor(QPalette::Inactive, QPalette::Text, m_colorError);
    } else if (m_normalColor.isValid()) {
        pal.setColor(QPalette::Active, QPalette::Text, m_normalColor);
        pal.setColor(QPalette::Inactive, QPalette::Text, m_normalColor);
    }
    // setPalette sends a PaletteChange event, which changeEvent handles before m_valid is updated.
    // That handler touches only the colour of disabled text, so the colours set here survive.
    setPalette(pal);
    m_valid = valid;
}

// The plain edit refuses a change only while it is read-only. An override may do more, such as
// reloading the value, so callers ask before they set a date.
bool TBmDateEdit::Aenderung_Beginnen()
{
    return !isReadOnly();
}

// Steps from the stored date, not from the typed text. Without a stored date nothing happens, and
// that is tested first so that no change is begun in vain. m_date is read again after
// Aenderung_Beginnen, which may have reloaded it.
void TBmDateEdit::stepDays(int days)
{
    if (!m_date.isValid() || !Aenderung_Beginnen())
        return;
    SetDate(m_date.addDays(days));
    Aenderung_Erfolgt();
}

void TBmDateEdit::setToday()
{
    if (!Aenderung_Beginnen())
        return;
    SetDate(today());
    Aenderung_Erfolgt();
}

// --- properties ------------------------------------------------------------------------

void TBmDateEdit::SetOptions(TDateOptions options)
{
    if (options == m_options)
        return;
    m_options = options;
    applyOptions();
}

// Brings the buttons and the calendar in line with m_options. A button is created only when it is
// missing and deleted only when it is there, so a repeated call with the same options keeps the
// existing ones.
void TBmDateEdit::applyOptions()
{
    const TDateOptions o = m_options;
    const Qt::FocusPolicy buttonFocus = (o & doButtonTabStop) ? Qt::StrongFocus : Qt::NoFocus;
    if ((o & doCanClear) && !m_btnClear) {
        m_btnClear = makeButton(QStringLiteral("BtnClear"));
        m_btnClear->setIcon(clearGlyph());
        connect(m_btnClear, &QToolButton::clicked, this, &TBmDateEdit::Datum_Loeschen);
    } else if (!(o & doCanClear) && m_btnClear) {
        // The pointer is cleared together with the delete, because layoutButtons, enableButtons
        // and keyPressEvent take null to mean that there is no such button.
        delete m_btnClear;
        m_btnClear = nullptr;
    }
    if ((o & doCanValidate) && !m_btnValidate) {
        m_btnValidate = makeButton(QStringLiteral("BtnValidate"));
        m_btnValidate->setIcon(validateGlyph());
        connect(m_btnValidate, &QToolButton::clicked, this, &TBmDateEdit::Bestaetigen);
    } else if (!(o & doCanValidate) && m_btnValidate) {
        delete m_btnValidate;
        m_btnValidate = nullptr;
    }
    for (QToolButton *b : {m_btnClear, m_btnPopup, m_btnValidate}) {
        if (b)
            b->setFocusPolicy(buttonFocus);
    }
    // Unlike the other two, the popup button is never removed; without doCanPopup it is only
    // disabled and keeps its place.
    m_btnPopup->setEnabled(isEnabled() && (o & doCanPopup));
    TBmCalendar *cal = m_popup->Calendar;
    cal->SetShowCancel(o & doShowCancel);
    cal->SetShowNumWeek(o & doShowNumWeek);
    cal->SetShowToday(o & doShowToday);
    // Comes last, since buttons may have appeared or gone and the text margin depends on how many
    // there are.
    layoutButtons();
}

QToolButton *TBmDateEdit::makeButton(const QString &name)
{
    // The edit is the parent and owns the button. It needs its own arrow cursor, or it would show
    // the text cursor of the line edit, and the explicit show() because a child added to an
    // already visible parent stays hidden.
    auto *b = new QToolButton(this);
    b->setObjectName(name);
    b->setCursor(Qt::ArrowCursor);
    b->setAutoRaise(false);
    b->setEnabled(isEnabled());
    b->show();
    return b;
}

void TBmDateEdit::updateButtonGlyphs()
{
    // QToolButton draws an arrow in place of the icon as long as an arrow type is set. Switching
    // to the calendar picture therefore has to reset the arrow type too.
    if (m_buttonDateStyle == TDateBtnStyle::btsDropDown) {
        m_btnPopup->setIcon(QIcon());
        m_btnPopup->setArrowType(Qt::DownArrow);
    } else {
        m_btnPopup->setArrowType(Qt::NoArrow);
        m_btnPopup->setIcon(calendarGlyph());
    }
}

void TBmDateEdit::SetDateFormat(TDateFormat format)
{
    if (format == m_dateFormat)
        return;
    m_dateFormat = format;
    // A refused text is not replaced by the stored date; the new format shows once a date is taken
    // again.
    if (m_valid)
        Datum_Anzeigen();
}

void TBmDateEdit::SetColorError(const QColor &color)
{
    m_colorError = color;
    // setValid(false) would return at once while the text is already refused, so the new colour
    // goes into the palette directly.
    if (!m_valid) {
        QPalette pal = palette();
        pal.setColor(QPalette::Active, QPalette::Text, color);
        pal.setColor(QPalette::Inactive, QPalette::Text, color);
        setPalette(pal);
    }
}

void TBmDateEdit::SetAlignment(Qt::Alignment alignment)
{
    // Only the horizontal part is kept; the text is always centred vertically. With the focus the
    // text stays left-aligned, and focusOutEvent applies the new value later.
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    if (!hasFocus())
        setAlignment(m_alignment | Qt::AlignVCenter);
}

void TBmDateEdit::SetButtonDateStyle(TDateBtnStyle style)
{
    if (style == m_buttonDateStyle)
        return;
    m_buttonDateStyle = style;
    updateButtonGlyphs();
}

void TBmDateEdit::SetFlatStyle(bool on)
{
    if (on == m_flatStyle)
        return;
    m_flatStyle = on;
    // setFrame comes before layoutButtons, which asks hasFrame() for the width of the border.
    setFrame(!on);
    layoutButtons();
    update();
}

// The settings of the drop-down's calendar, passed through: the edit's
// getter and setter with the calendar's.
#define QZ_KALENDERWERT(Typ, Lesen, Schreiben, KalenderLesen, KalenderSchreiben)                                       \
    Typ TBmDateEdit::Lesen() const                                                                                     \
    {                                                                                                                  \
        return m_popup->Calendar->KalenderLesen();                                                                     \
    }                                                                                                                  \
    void TBmDateEdit::Schreiben(Typ wert)                                                                              \
    {                                                                                                                  \
        m_popup->Calendar->KalenderSchreiben(wert);                                                                    \
    }

// The edit keeps no copy of these values: the calendar is their only store, so reading one returns
// what the calendar currently holds.
QZ_KALENDERWERT(int, KeyRepeat, SetKeyRepeat, KeyRepeat, SetKeyRepeat)
QZ_KALENDERWERT(bool, OnlyMonth, SetOnlyMonth, OnlyMonth, SetOnlyMonth)
QZ_KALENDERWERT(TDayOfWeek, StartOfWeek, SetStartOfWeek, StartOfWeek, SetStartOfWeek)
QZ_KALENDERWERT(TDayOfWeek, StartOfWeekend, SetStartOfWeekend, StartOfWeekEnd, SetStartOfWeekEnd)
QZ_KALENDERWERT(int, WeekEndDays, SetWeekEndDays, WeekEndDays, SetWeekEndDays)
QZ_KALENDERWERT(TTrackStyle, TrackStyle, SetTrackStyle, TrackStyle, SetTrackStyle)
QZ_KALENDERWERT(TBevelCut, BevelInner, SetBevelInner, BevelInner, SetBevelInner)
QZ_KALENDERWERT(TBevelCut, BevelOuter, SetBevelOuter, BevelOuter, SetBevelOuter)

#undef QZ_KALENDERWERT

// --- layout -----------------------------------------------------------------------------

void TBmDateEdit::layoutButtons()
{
    // Places the buttons from the right edge inwards: validate, popup, clear. An edit of 120 by 24
    // with a frame of 2 has a client area 20 high, so the first button starts at 2 + 116 - 20 - 3
    // = 95 and is 22 wide. With popup and clear only, popup sits at 95 and clear at 73.
    const int frame = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) : 0;
    const QRect client = rect().adjusted(frame, frame, -frame, -frame);
    const int ch = client.height();
    int left = client.left() + client.width() - ch - 3;
    int used = 0;
    for (QToolButton *b : {m_btnValidate, m_btnPopup, m_btnClear}) {
        if (!b)
            continue;
        b->setGeometry(left, client.top() + 1, ch + 2, std::max(1, ch - 2));
        // Distance from the left side of the last placed button to the right edge of the client
        // area. In the example clear at 73 gives 118 - 73 = 45, which becomes the right text
        // margin and keeps the text from running under the buttons.
        used = client.right() + 1 - left;
        left -= ch + 2;
    }
    setTextMargins(0, 0, used, 0);
}

void TBmDateEdit::enableButtons(bool clear, bool popup, bool validate)
{
    if (m_btnClear)
        m_btnClear->setEnabled(clear);
    m_btnPopup->setEnabled(popup);
    if (m_btnValidate)
        m_btnValidate->setEnabled(validate);
}

void TBmDateEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    layoutButtons();
}

void TBmDateEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        const bool on = isEnabled();
        enableButtons(on && (m_options & doCanClear), on && (m_options & doCanPopup),
                      on && (m_options & doCanValidate));
    } else if (event->type() == QEvent::FontChange) {
        // The popup is created without a parent and so does not inherit the edit's font; it has to
        // be passed on.
        m_popup->setFont(font());
        m_popup->Calendar->setFont(font());
    } else if (event->type() == QEvent::PaletteChange) {
        // disabled, the text keeps the window-text colour
        QPalette pal = palette();
        const QColor wt = pal.color(QPalette::Active, QPalette::WindowText);
        // setPalette raises PaletteChange again. The comparison ends this after one round, because
        // the colour then matches.
        if (pal.color(QPalette::Disabled, QPalette::Text) != wt) {
            pal.setColor(QPalette::Disabled, QPalette::Text, wt);
            setPalette(pal);
        }
    }
}

void TBmDateEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (!m_flatStyle)
        return;
    QPainter p(this);
    // drawRect reaches one pixel past the given width and height, so the rectangle is reduced to
    // keep the outline inside the widget.
    QRect r = rect().adjusted(0, 0, -1, -1);
    // With the focus or under the mouse the border looks sunken: dark at the top and left, light
    // at the bottom and right.
    if (hasFocus() || m_mouseOver) {
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    } else {
        p.setPen(palette().color(QPalette::Button));
        p.drawRect(r);
        p.drawRect(r.adjusted(1, 1, -1, -1));
        // Two rings in the button colour are already drawn here, against one in the branch above.
        // The extra step inwards puts the final ring in the base colour directly inside them.
        r.adjust(1, 1, -1, -1);
    }
    p.setPen(palette().color(QPalette::Base));
    p.drawRect(r.adjusted(1, 1, -1, -1));
}

void TBmDateEdit::enterEvent(QEnterEvent *event)
{
    // Recorded in the framed style too, so that the border is right at once if FlatStyle is
    // switched on under the mouse.
    m_mouseOver = true;
    if (m_flatStyle)
        update();
    QLineEdit::enterEvent(event);
}

void TBmDateEdit::leaveEvent(QEvent *event)
{
    m_mouseOver = false;
    if (m_flatStyle)
        update();
    QLineEdit::leaveEvent(event);
}

// --- keyboard and focus -----------------------------------------------------------------

void TBmDateEdit::keyPressEvent(QKeyEvent *event)
{
    // Shortcuts come before the character filter. A matching key is used up even when its button
    // is missing or disabled, so it never reaches the text.
    if (TButtonsShortCut::Passt(m_shortCuts.BtnClear(), event)) {
        if (m_btnClear && m_btnClear->isEnabled())
            m_btnClear->click();
        event->accept();
        return;
    }
    if (TButtonsShortCut::Passt(m_shortCuts.BtnPopup(), event)) {
        if (m_btnPopup->isEnabled())
            m_btnPopup->click();
        event->accept();
        return;
    }
    if (TButtonsShortCut::Passt(m_shortCuts.BtnValidate(), event)) {
        if (m_btnValidate && m_btnValidate->isEnabled())
            m_btnValidate->click();
        event->accept();
        return;
    }
    const QString t = event->text();
    // Only printable characters without Ctrl, Alt or Meta go through the filter below. Arrows,
    // Backspace and Ctrl+V pass to QLineEdit, so pasted text is checked only when Text_Uebernehmen
    // reads it.
    const bool typed = !t.isEmpty() && t[0].isPrint()
                       && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typed) {
        const QChar c = t[0];
        if (c.isDigit() || c == qz::DateInput::separator()) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        if (c == QLatin1Char('+'))
            stepDays(1);
        else if (c == QLatin1Char('-'))
            stepDays(-1);
        else if (c == QLatin1Char('h') || c == QLatin1Char('H'))
            setToday();
        event->accept(); // every other character is dropped
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// Used for focus gained and lost alike: opening the drop-down does not check unfinished text, and
// coming back from another application does not reselect it.
bool TBmDateEdit::isLeaving(const QFocusEvent *event) const
{
    // a drop-down or another application's window does not move the
    // focus to another control of the window
    return event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
}

void TBmDateEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (!isLeaving(event))
        return;
    // The mask comes before selectAll because setText drops the selection. With everything
    // selected, the next digit replaces the old date.
    if (m_options & doIsMasked)
        Maske_Anzeigen();
    selectAll();
    update();
}

void TBmDateEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (isLeaving(event)) {
        // Restores the configured alignment that focusInEvent replaced with left, then lets
        // Verlassen take the text.
        setAlignment(m_alignment | Qt::AlignVCenter);
        Verlassen();
    }
    update();
}

void TBmDateEdit::Verlassen()
{
    // Leaving is the moment when the user is told about a wrong date, hence the request for a
    // message.
    Text_Uebernehmen(true);
}

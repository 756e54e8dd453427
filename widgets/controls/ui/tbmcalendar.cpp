/*
 * Draws a one-month calendar and turns keys, mouse and timer ticks into moves of one date, m_date.
 * Moves by the user go through moveTo() or straight to Verschiebe_Datum(), which refills the cells
 * when the month changes, asks for a repaint and fires OnDateChange; SetDate() sets the date
 * without that event. The 42 cells are numbered from 1, with 0 for none, and stored from index 0.
 * While there is no date, today stands in for it in the title, the grid and the start of a move.
 * Painting and hit tests share the rectangles derived from the sizes that Berechne_Layout() sets.
 */
#include "widgets/controls/ui/tbmcalendar.h"

#include <QBitmap>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

void Zeichne_Transparent(QPainter &painter, const QPoint &at, const QPixmap &pixmap)
{
    // A null pixmap has no top-left pixel to take the key colour from.
    if (pixmap.isNull())
        return;
    // The mask goes on a copy, so the caller's pixmap keeps its own. Pixels of the key colour turn
    // transparent wherever they are, not just at the border.
    QPixmap copy = pixmap;
    const QColor key = pixmap.toImage().pixelColor(0, 0);
    copy.setMask(pixmap.createMaskFromColor(key, Qt::MaskInColor));
    painter.drawPixmap(at, copy);
}

void Zeichne_Text_Erhaben(QPainter &painter, const QRect &rect, int flags, const QString &text, const QPalette &palette)
{
    painter.save();
    painter.setPen(palette.color(QPalette::Light));
    painter.drawText(rect.translated(1, 1), flags, text);
    // Drawn second, so that the dark text covers the light one where they overlap and the light
    // shows only as an edge.
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawText(rect, flags, text);
    painter.restore();
}

TBmCalendar::TBmCalendar(QWidget *parent)
    : QWidget(parent)
    , m_repeat(new QTimer(this))
    , m_monthMenu(new QMenu(this))
{
    setObjectName(QStringLiteral("BmCalendar"));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends move events only while a button is down, and the hover mark could
    // not follow the mouse.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    // The grid starts blank. As m_filledMonth starts at 0, the first valid date counts as a new
    // month and fills it.
    m_cells.fill(QStringLiteral("  "));

    m_repeat->setInterval(m_keyRepeat);
    // Reads m_arrowHeld at each tick rather than capturing it, so one connection serves all four
    // arrows, and a tick after the release finds KeinPfeil and does nothing.
    connect(m_repeat, &QTimer::timeout, this, [this] { stepArrow(m_arrowHeld); });

    // Each action captures its own month number. The order of the actions matters too:
    // mousePressEvent() renames them by position.
    for (int month = 1; month <= 12; ++month) {
        QAction *a = m_monthMenu->addAction(m_monthNames.Name(month));
        connect(a, &QAction::triggered, this, [this, month] { Monatsmenue_Klick(month); });
    }

    m_colors.OnChange = [this] { settingsChanged(); };
    m_dayNames.OnChange = [this] { settingsChanged(); };
    m_monthNames.OnChange = [this] { settingsChanged(); };
    Berechne_Layout();
}

TBmCalendar::~TBmCalendar() = default;

QDate TBmCalendar::today() const
{
    return Heute ? Heute() : QDate::currentDate();
}

// Colours and names do not enter the size calculation, which uses the font alone, so a repaint is
// enough.
void TBmCalendar::settingsChanged()
{
    Zeichne_Teile(0);
}

// --- properties --------------------------------------------------------------

void TBmCalendar::SetDate(const QDate &value)
{
    QDate d = value;
    // Reduced before the comparison below, so in this mode a second day of the same month counts
    // as no change.
    if (d.isValid() && m_onlyMonth)
        d = Monatsanfang(d);
    if (d == m_date)
        return;
    // m_sel and the cells keep their values here; paintCell() checks that the date is valid before
    // it marks a selection.
    if (!d.isValid()) {
        m_date = QDate(); // no date: the grid stays as it is
        update();
        return;
    }
    m_date = d;
    // The whole control is repainted below, so no earlier cell has to be remembered for a partial
    // repaint.
    m_prevSel = 0;
    m_hover = 0;
    // Within the same month just the selection moves: if the 1st is in cell 3, the 10th is in cell
    // 3 + 10 - 1 = 12. Fuelle_Monat() sets m_sel itself.
    if (d.month() != m_filledMonth || d.year() != m_filledYear)
        Fuelle_Monat();
    else
        m_sel = Erste_Spalte() + m_date.day() - 1;
    Zeichne_Teile(5);
}

void TBmCalendar::SetKeyRepeat(int milliseconds)
{
    m_keyRepeat = milliseconds;
    // A timer that is already running goes on with the new interval.
    m_repeat->setInterval(milliseconds);
}

void TBmCalendar::SetOnlyMonth(bool on)
{
    if (m_onlyMonth == on)
        return;
    // Must be set before Berechne_Layout(), which reads it to switch off the week numbers and the
    // today button. Turning the mode off again does not bring those two back.
    m_onlyMonth = on;
    if (on && m_date.isValid())
        m_date = Monatsanfang(m_date);
    Berechne_Layout();
    // Needed even in the same month, because m_date may have gone back to the 1st and m_sel must
    // follow. The month events stay silent if the month is the one already filled.
    Fuelle_Monat();
    Zeichne_Teile(0);
}

void TBmCalendar::SetShowNumWeek(bool on)
{
    // Week numbers are refused while only months are chosen, in line with Berechne_Layout(), which
    // would clear the flag anyway.
    if (m_showNumWeek == on || (on && m_onlyMonth))
        return;
    m_showNumWeek = on;
    // The extra column makes the control wider, so the size has to be computed before the repaint.
    Berechne_Layout();
    Zeichne_Teile(0);
}

void TBmCalendar::SetShowToday(bool on)
{
    // The button lies in the bottom corner inside the fixed size, so unlike the week numbers it
    // needs no new layout.
    if (m_showToday == on || (on && m_onlyMonth))
        return;
    m_showToday = on;
    Zeichne_Teile(2);
}

void TBmCalendar::SetShowCancel(bool on)
{
    if (m_showCancel == on)
        return;
    m_showCancel = on;
    Zeichne_Teile(2);
}

void TBmCalendar::SetStartOfWeek(TDayOfWeek day)
{
    // Values outside 1 to 7 are ignored, not clamped; dayOfWeekOfColumn() relies on this range.
    if (day < 1 || day > 7 || day == m_startOfWeek)
        return;
    m_startOfWeek = day;
    // Another first weekday moves the 1st to another column, so the day numbers must be placed
    // anew.
    Fuelle_Monat();
    Zeichne_Teile(5);
}

void TBmCalendar::SetStartOfWeekEnd(TDayOfWeek day)
{
    if (day < 1 || day > 7 || day == m_startOfWeekEnd)
        return;
    m_startOfWeekEnd = day;
    Zeichne_Teile(2);
}

void TBmCalendar::SetWeekEndDays(int days)
{
    // Out-of-range counts are clamped: 9 is stored as 7 and -1 as 0.
    days = std::clamp(days, 0, 7);
    if (days == m_weekEndDays)
        return;
    m_weekEndDays = days;
    Zeichne_Teile(2);
}

void TBmCalendar::SetTrackStyle(TTrackStyle style)
{
    if (style == m_trackStyle)
        return;
    m_trackStyle = style;
    Zeichne_Teile(2);
}

void TBmCalendar::SetBevelInner(TBevelCut bevel)
{
    m_bevelInner = bevel;
    update();
}

void TBmCalendar::SetBevelOuter(TBevelCut bevel)
{
    m_bevelOuter = bevel;
    update();
}

void TBmCalendar::SetBorderStyle(TBorderStyle style)
{
    m_borderStyle = style;
    update();
}

// --- layout and month ----------------------------------------------------------

void TBmCalendar::Berechne_Layout()
{
    if (m_onlyMonth) {
        m_showNumWeek = false;
        m_showToday = false;
    }
    const QFontMetrics fm(font());
    // With an average character width of 7 and a font height of 15, m_cw is 11, m_rh is 20, m_bw
    // is 16 and m_m is 16 / 8 + 1 = 3.
    m_cw = qRound(1.6 * fm.averageCharWidth());
    m_rh = qRound(4.0 / 3.0 * fm.height());
    m_bw = std::max(16, (3 * m_cw) / 2);
    m_m = m_bw / 8 + 1;
    // Seven columns of three units plus two margins on each side. The sizes above give 21 * 11 + 4
    // * 3 = 243, or 276 with the week numbers.
    int w = 21 * m_cw + 4 * m_m;
    if (m_showNumWeek)
        w += 3 * m_cw;
    // Eight rows: title, day names and six weeks. The size is fixed, so a layout around the
    // control cannot stretch it.
    setFixedSize(w, 8 * m_rh + 2 * m_m);
    // Comes after m_bw is known, since the bitmap takes its size from the button.
    makeTodayBitmap();
}

void TBmCalendar::makeTodayBitmap()
{
    // a small calendar sheet on a key colour that is drawn transparent
    const int s = std::max(8, m_bw - 4);
    QPixmap pm(s, s);
    pm.fill(QColor(255, 0, 255));
    QPainter p(&pm);
    // Starts at (1, 1) so that pixel (0, 0) keeps the key colour, which Zeichne_Transparent()
    // reads there. For a button size of 16, s is 12 and the outline covers pixels 1 to 10, leaving
    // a border of key colour.
    const QRect sheet(1, 1, s - 3, s - 3);
    p.fillRect(sheet, Qt::white);
    p.fillRect(QRect(sheet.left(), sheet.top(), sheet.width(), std::max(2, s / 4)), QColor(128, 0, 0));
    p.setPen(Qt::black);
    p.drawRect(sheet);
    p.fillRect(QRect(sheet.center().x() - 1, sheet.center().y(), 3, 3), Qt::black);
    // The painter is ended before the pixmap is handed to the member, so that no painter is still
    // active on it.
    p.end();
    m_todayBitmap = pm;
}

int TBmCalendar::Erste_Spalte() const
{
    const QDate d = m_date.isValid() ? m_date : today();
    return qz::firstColumn(d, m_startOfWeek);
}

int TBmCalendar::Kalenderwoche(const QDate &date) const
{
    return qz::isoWeek(date);
}

void TBmCalendar::Fuelle_Monat()
{
    const QDate d = m_date.isValid() ? m_date : today();
    const int first = Erste_Spalte();
    // If the 1st is in column 3 of a month with 30 days, last is 32: cells 3 to 32 get the numbers
    // 1 to 30 and the others blanks. The latest possible end is 7 + 31 - 1 = 37, so 42 cells
    // suffice.
    const int last = first + Tage_im_Monat(d) - 1;
    // Worked out before m_filledMonth and m_filledYear are overwritten below; afterwards the
    // comparison would find no change and AfterNewMonth would not fire.
    const bool newMonth = d.month() != m_filledMonth || d.year() != m_filledYear;
    const QDate from = Monatsanfang(d);
    const QDate till = from.addDays(Tage_im_Monat(d) - 1);
    // Fires while the cells still hold the former month, although m_date may already be the new
    // date.
    if (newMonth && BeforeNewMonth)
        BeforeNewMonth(this, from, till);
    for (int k = 1; k <= 42; ++k)
        m_cells[k - 1] = k < first || k > last ? QStringLiteral("  ") : QString::number(k - first + 1);
    m_filledMonth = d.month();
    m_filledYear = d.year();
    Zeichne_Teile(3);
    if (newMonth && AfterNewMonth)
        AfterNewMonth(this, from, till);
    // Without a date this is today's cell, which is remembered but not painted as selected.
    m_sel = first + d.day() - 1;
}

void TBmCalendar::Zeichne_Teile(int code)
{
    // Qt paints the whole control in one pass; the code only narrows the
    // area that is repainted.
    switch (code) {
    // Both the new and the former selection are repainted, with one pixel around them; otherwise
    // the old mark would stay on screen.
    case 1:
        if (m_sel > 0)
            update(Zellen_Rechteck(m_sel).adjusted(-1, -1, 1, 1));
        if (m_prevSel > 0)
            update(Zellen_Rechteck(m_prevSel).adjusted(-1, -1, 1, 1));
        break;
    default: update(); break;
    }
}

void TBmCalendar::Verschiebe_Datum(int n)
{
    // A move by zero days does nothing, so clicking the day already selected does not fire
    // OnDateChange.
    if (n == 0)
        return;
    const QDate old = m_date.isValid() ? m_date : today();
    // Taken before m_sel changes, so that Zeichne_Teile(1) can also clear the mark at the old
    // place.
    m_prevSel = m_sel;
    m_date = old.addDays(n);
    if (m_onlyMonth)
        m_date = Monatsanfang(m_date);
    // Compared with the filled month and not with the old date, because what counts is whether the
    // cells still fit.
    if (m_date.month() != m_filledMonth || m_date.year() != m_filledYear)
        Fuelle_Monat(); // month or year changed
    else
        m_sel = Erste_Spalte() + m_date.day() - 1;
    Zeichne_Teile(1);
    // Comes last, when date, cells and selection agree, so that a handler can read them all.
    if (OnDateChange)
        OnDateChange(this);
}

void TBmCalendar::moveTo(const QDate &target)
{
    const QDate from = m_date.isValid() ? m_date : today();
    // A target is turned into a number of days so that the different moves share one path: from 20
    // January to 3 February is 14. An invalid target gives 0 and so no move.
    Verschiebe_Datum(static_cast<int>(from.daysTo(target)));
}

void TBmCalendar::Monatsmenue_Klick(int month)
{
    const QDate d = m_date.isValid() ? m_date : today();
    // The 1st exists in each month, so it serves to ask for the length. From 31 January, choosing
    // April gives min(31, 30), the 30th.
    const QDate first(d.year(), month, 1);
    moveTo(QDate(d.year(), month, std::min(d.day(), Tage_im_Monat(first))));
}

void TBmCalendar::stepArrow(Pfeil pfeil)
{
    // Each step starts from the date reached so far, so a day lost to clamping does not return: 31
    // January goes to the end of February, and the next step keeps that day number in March.
    const QDate d = m_date.isValid() ? m_date : today();
    switch (pfeil) {
    case PfeilVorigesJahr: moveTo(qz::addYearsClamped(d, -1)); break;
    case PfeilVorigerMonat: moveTo(qz::addMonthsClamped(d, -1)); break;
    case PfeilNaechsterMonat: moveTo(qz::addMonthsClamped(d, 1)); break;
    case PfeilNaechstesJahr: moveTo(qz::addYearsClamped(d, 1)); break;
    case KeinPfeil: break;
    }
}

// --- geometry ------------------------------------------------------------------

QRect TBmCalendar::Bereich_Rechteck(Bereich bereich) const
{
    const int m = m_m, bw = m_bw, W = width(), H = height();
    // Takes right and bottom as exclusive edges and subtracts 1, because a QRect made from two
    // points includes both. So r(6, 3, 22, 19) is 16 by 16, and the next button can start at 22.
    const auto r = [](int l, int t, int rr, int b) { return QRect(QPoint(l, t), QPoint(rr - 1, b - 1)); };
    switch (bereich) {
    case Bereich::VorigesJahr: return r(2 * m, m, 2 * m + bw, m + bw);
    case Bereich::VorigerMonat: return r(2 * m + bw, m, 2 * m + 2 * bw, m + bw);
    case Bereich::Titel: return r(2 * m + 2 * bw + 1, m, W - 2 * m - 2 * bw - 1, m_rh);
    case Bereich::NaechsterMonat: return r(W - 2 * m - 2 * bw, m, W - 2 * m - bw, m + bw);
    case Bereich::NaechstesJahr: return r(W - 2 * m - bw, m, W - 2 * m, m + bw);
    case Bereich::Abbrechen: return r(W - 2 * m - bw, H - bw - m - 1, W - 2 * m, H - m - 1);
    // Keeps its place left of the cancel button even when that one is hidden. The width comes from
    // the bitmap plus 4, so makeTodayBitmap() must have run.
    case Bereich::Heute:
        return r(W - 2 * m - bw - m_todayBitmap.width() - 4, H - bw - m - 1, W - 2 * m - bw, H - m - 1);
    }
    return QRect();
}

QRect TBmCalendar::Zellen_Rechteck(int zelle) const
{
    // The null rectangle contains no point, so a wrong cell number cannot be hit.
    if (zelle < 1 || zelle > 42)
        return QRect();
    // With m_cw 11, m_rh 20, m_m 3 and no week numbers, the grid starts at (6, 43). Cell 10 is row
    // 1, column 2, and so lies at (72, 63) with a size of 33 by 20.
    const int gx = 2 * m_m + (m_showNumWeek ? 3 * m_cw : 0);
    const int gy = 2 * m_rh + m_m;
    const int row = (zelle - 1) / 7;
    const int col = (zelle - 1) % 7;
    return QRect(gx + col * 3 * m_cw, gy + row * m_rh, 3 * m_cw, m_rh);
}

QString TBmCalendar::Zellen_Text(int zelle) const
{
    return zelle >= 1 && zelle <= 42 ? m_cells[zelle - 1] : QString();
}

int TBmCalendar::cellAt(const QPoint &pos) const
{
    for (int k = 1; k <= 42; ++k) {
        // Tests the same rectangles that are painted, so a change of the geometry needs no second
        // formula here.
        if (Zellen_Rechteck(k).contains(pos))
            return k;
    }
    return 0;
}

bool TBmCalendar::isMonthDay(int cell) const
{
    // The range check comes first, so the 0 that cellAt() returns outside the grid can be passed
    // in directly.
    return cell >= 1 && cell <= 42 && !m_cells[cell - 1].trimmed().isEmpty();
}

// Call it only for cells that isMonthDay() accepts: the index is not checked here, and a blank
// cell would give day 0, an invalid date.
QDate TBmCalendar::cellDate(int cell) const
{
    const QDate d = m_date.isValid() ? m_date : today();
    return QDate(d.year(), d.month(), m_cells[cell - 1].trimmed().toInt());
}

int TBmCalendar::dayOfWeekOfColumn(int column) const
{
    // Shifts to base 0, wraps and shifts back: with a start of 7, column 0 is 7 and column 1 is (7
    // - 1 + 1) % 7 + 1 = 1.
    return (m_startOfWeek - 1 + column) % 7 + 1;
}

QColor TBmCalendar::dayColor(int column) const
{
    if (m_onlyMonth)
        return m_colors.ColorDates();
    return qz::isWeekEndDay(dayOfWeekOfColumn(column), m_startOfWeekEnd, m_weekEndDays) ? m_colors.ColorWeekEnd()
                                                                                        : m_colors.ColorDates();
}

// --- painting --------------------------------------------------------------------

void TBmCalendar::paintBevel(QPainter &p, QRect &r, TBevelCut bevel) const
{
    if (bevel == TBevelCut::bvLowered || bevel == TBevelCut::bvRaised) {
        const QColor tl = palette().color(bevel == TBevelCut::bvRaised ? QPalette::Light : QPalette::Dark);
        const QColor br = palette().color(bevel == TBevelCut::bvRaised ? QPalette::Dark : QPalette::Light);
        p.setPen(tl);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(br);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }
    // Shrinks the caller's rectangle, so a second bevel lands inside the first. A style other than
    // bvNone takes up this pixel even if it draws no lines.
    if (bevel != TBevelCut::bvNone)
        r.adjust(1, 1, -1, -1);
}

void TBmCalendar::paintButton(QPainter &p, const QRect &r) const
{
    p.fillRect(r, palette().button());
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

void TBmCalendar::paintArrow(QPainter &p, const QRect &r, bool left, bool twice) const
{
    paintButton(p, r);
    // For a button 16 high, h is 4. A single left arrow has its tip at cx - 2 and its base at cx +
    // 2; the double one has tips at cx - 4 and cx, so the second triangle begins where the first
    // ends.
    const int h = std::max(3, r.height() / 4);
    const int cy = r.center().y();
    const auto triangle = [&](int tipX) {
        const int baseX = left ? tipX + h : tipX - h;
        const QPoint pts[3] = {QPoint(tipX, cy), QPoint(baseX, cy - h), QPoint(baseX, cy + h)};
        p.drawPolygon(pts, 3);
    };
    p.setPen(m_colors.ColorArrow());
    p.setBrush(m_colors.ColorArrow());
    const int cx = r.center().x();
    if (!twice) {
        triangle(left ? cx - h / 2 : cx + h / 2);
    } else {
        triangle(left ? cx - h : cx);
        triangle(left ? cx : cx + h);
    }
    // The painter is shared with the rest of the pass; a brush left set would fill the focus
    // rectangle drawn later in paintCell().
    p.setBrush(Qt::NoBrush);
}

void TBmCalendar::paintCell(QPainter &p, int cell) const
{
    const QRect r = Zellen_Rechteck(cell);
    const QString text = m_cells[cell - 1];
    const int col = (cell - 1) % 7;
    const bool selected = cell == m_sel && m_date.isValid();
    // The selected cell is left out, so a cell carries one mark at most.
    const bool hovered = cell == m_hover && cell != m_sel && isMonthDay(cell);
    QFont f = font();
    f.setBold(selected);
    p.setFont(f);
    QColor color = dayColor(col);

    if (selected || hovered) {
        switch (m_trackStyle) {
        case tsButton: {
            // Dark at the top left makes the selected day look pressed in; the swapped colours
            // make the hovered day look raised.
            const QColor tl = selected ? palette().color(QPalette::Dark) : Qt::white;
            const QColor br = selected ? Qt::white : palette().color(QPalette::Dark);
            const QRect b = r.adjusted(0, 0, -1, -1);
            p.setPen(tl);
            p.drawLine(b.topLeft(), b.topRight());
            p.drawLine(b.topLeft(), b.bottomLeft());
            p.setPen(br);
            p.drawLine(b.bottomLeft(), b.bottomRight());
            p.drawLine(b.topRight(), b.bottomRight());
            break;
        }
        case tsEllipse:
            p.setPen(Qt::NoPen);
            p.setBrush(selected ? palette().highlight() : palette().button());
            p.drawEllipse(r.adjusted(1, 1, -2, -2));
            p.setBrush(Qt::NoBrush);
            // The text colour of the palette replaces the weekend or date colour here, to stay
            // readable on the highlight.
            if (selected)
                color = palette().color(QPalette::HighlightedText);
            break;
        case tsOwnerDraw:
            if (OnDrawTrack) {
                // Saved and restored around the handler, so that its pen, font or clipping cannot
                // affect the number drawn next. Without a handler there is no mark, but the
                // selected number is still bold.
                p.save();
                OnDrawTrack(const_cast<TBmCalendar *>(this), p, r, !selected);
                p.restore();
            }
            break;
        }
    }

    // A disabled calendar drops the day colours, while the marks above are still drawn.
    if (!isEnabled()) {
        Zeichne_Text_Erhaben(p, r, Qt::AlignCenter, text, palette());
    } else {
        p.setPen(color);
        p.drawText(r, Qt::AlignCenter, text);
    }
    // The dotted frame appears only if the widget can be reached with the Tab key; with click
    // focus alone it is left out.
    if (selected && hasFocus() && (focusPolicy() & Qt::TabFocus)) {
        p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        p.drawRect(r.adjusted(2, 2, -3, -3));
    }
}

void TBmCalendar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int m = m_m, cw = m_cw, rh = m_rh, W = width(), H = height();
    p.fillRect(rect(), palette().button());

    // border: outer and inner bevel, inside a single line when asked
    QRect frame = rect();
    if (m_borderStyle == TBorderStyle::bsSingle) {
        p.setPen(palette().color(QPalette::Shadow));
        p.drawRect(frame.adjusted(0, 0, -1, -1));
        // One pixel for the line and one as a gap before the bevels.
        frame.adjust(2, 2, -2, -2);
    }
    paintBevel(p, frame, m_bevelOuter);
    paintBevel(p, frame, m_bevelInner);

    // arrow buttons and title
    paintArrow(p, Bereich_Rechteck(Bereich::VorigesJahr), true, true);
    paintArrow(p, Bereich_Rechteck(Bereich::VorigerMonat), true, false);
    paintArrow(p, Bereich_Rechteck(Bereich::NaechsterMonat), false, false);
    paintArrow(p, Bereich_Rechteck(Bereich::NaechstesJahr), false, true);
    // The same fallback as in Fuelle_Monat(), so that title and grid show the same month when
    // there is no date.
    const QDate shown = m_date.isValid() ? m_date : today();
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(m_colors.ColorTitle());
    p.drawText(Bereich_Rechteck(Bereich::Titel), Qt::AlignCenter,
               m_monthNames.Name(shown.month()) + QLatin1Char(' ') + QString::number(shown.year()));

    // day names
    p.setFont(font());
    // Must match the left edge in Zellen_Rechteck(), or the day names would not stand above their
    // columns.
    const int gx = 2 * m + (m_showNumWeek ? 3 * cw : 0);
    p.setPen(palette().color(QPalette::WindowText));
    if (m_showNumWeek)
        p.drawText(QRect(m, rh + m, 3 * cw, rh), Qt::AlignCenter, QStringLiteral("N°"));
    for (int c = 0; c < 7; ++c)
        p.drawText(QRect(gx + c * 3 * cw, rh + m, 3 * cw, rh), Qt::AlignCenter, m_dayNames.Name(dayOfWeekOfColumn(c)));
    p.setPen(palette().color(QPalette::Dark));
    // A dark line with a white one right below it gives an engraved rule; the vertical one beside
    // the week numbers is made the same way.
    p.drawLine(m, 2 * rh + m - 3, W - 2 * m, 2 * rh + m - 3);
    p.setPen(Qt::white);
    p.drawLine(m, 2 * rh + m - 2, W - 2 * m, 2 * rh + m - 2);
    if (m_showNumWeek) {
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(m + 3 * cw, rh + m + 2, m + 3 * cw, H - 4);
        p.setPen(Qt::white);
        p.drawLine(m + 3 * cw + 1, rh + m + 2, m + 3 * cw + 1, H - 4);
    }

    // week numbers, from the first day of the month in each row
    if (m_showNumWeek) {
        p.setPen(m_colors.ColorTitle());
        for (int row = 0; row < 6; ++row) {
            for (int c = 0; c < 7; ++c) {
                const int k = row * 7 + c + 1;
                // Blank cells have no date, so the first real day gives the number and ends the
                // search; a row without days gets none. If the week does not start on Monday, a
                // row can span two ISO weeks and shows that of its first day.
                if (isMonthDay(k)) {
                    const QRect cr = Zellen_Rechteck(k);
                    p.drawText(QRect(m, cr.top(), 3 * cw, rh), Qt::AlignCenter,
                               QString::number(Kalenderwoche(cellDate(k))));
                    break;
                }
            }
        }
    }

    // day cells
    for (int k = 1; k <= 42; ++k)
        paintCell(p, k);

    // bottom buttons
    if (m_showToday) {
        const QRect r = Bereich_Rechteck(Bereich::Heute);
        paintButton(p, r);
        Zeichne_Transparent(p,
                            QPoint(r.left() + (r.width() - m_todayBitmap.width()) / 2,
                                   r.top() + (r.height() - m_todayBitmap.height()) / 2),
                            m_todayBitmap);
    }
    if (m_showCancel) {
        const QRect r = Bereich_Rechteck(Bereich::Abbrechen);
        paintButton(p, r);
        p.setPen(QPen(QColor(128, 0, 0), 2));
        // Keeps a quarter of the button free on each side: 4 pixels of 16.
        const QRect x = r.adjusted(r.width() / 4, r.height() / 4, -r.width() / 4, -r.height() / 4);
        p.drawLine(x.topLeft(), x.bottomRight());
        p.drawLine(x.topRight(), x.bottomLeft());
    }
}

// --- keyboard and mouse ------------------------------------------------------------

void TBmCalendar::keyPressEvent(QKeyEvent *event)
{
    const QDate d = m_date.isValid() ? m_date : today();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter and Esc are accepted below even without a handler, so they do not travel on to the
        // parent widget.
        if (OnKeyEnter)
            OnKeyEnter(this);
        break;
    case Qt::Key_Escape:
        if (OnKeyCancel)
            OnKeyCancel(this);
        break;
    case Qt::Key_Space: moveTo(today()); break;
    case Qt::Key_PageUp: moveTo(qz::addMonthsClamped(d, -1)); break;
    case Qt::Key_PageDown: moveTo(qz::addMonthsClamped(d, 1)); break;
    case Qt::Key_Home: moveTo(qz::addYearsClamped(d, -1)); break;
    case Qt::Key_End: moveTo(qz::addYearsClamped(d, 1)); break;
    case Qt::Key_Left: Verschiebe_Datum(-1); break;
    case Qt::Key_Right: Verschiebe_Datum(1); break;
    case Qt::Key_Up: Verschiebe_Datum(-7); break;
    case Qt::Key_Down: Verschiebe_Datum(7); break;
    // Returns at once, so a key not used here keeps the hover mark and is left to the base class.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
    // The mark under the mouse gives way once the keyboard is used and returns with the next mouse
    // move over a day.
    m_hover = 0;
    Zeichne_Teile(2);
}

void TBmCalendar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    const std::pair<Bereich, Pfeil> arrows[] = {{Bereich::VorigesJahr, PfeilVorigesJahr},
                                                {Bereich::VorigerMonat, PfeilVorigerMonat},
                                                {Bereich::NaechsterMonat, PfeilNaechsterMonat},
                                                {Bereich::NaechstesJahr, PfeilNaechstesJahr}};
    for (const auto &[bereich, pfeil] : arrows) {
        if (Bereich_Rechteck(bereich).contains(pos)) {
            // Set before the timer starts, since each tick asks for the held arrow. The first step
            // happens at once and the repeats follow at the interval.
            m_arrowHeld = pfeil;
            stepArrow(pfeil);
            m_repeat->start(m_keyRepeat);
            return;
        }
    }
    // The rectangle exists even while the button is hidden, so the flag must be checked too; the
    // same goes for the today button.
    if (m_showCancel && Bereich_Rechteck(Bereich::Abbrechen).contains(pos)) {
        if (OnKeyCancel)
            OnKeyCancel(this);
        return;
    }
    if (m_showToday && Bereich_Rechteck(Bereich::Heute).contains(pos)) {
        moveTo(today());
        return;
    }
    if (Bereich_Rechteck(Bereich::Titel).contains(pos)) {
        const QList<QAction *> actions = m_monthMenu->actions();
        // The names can be changed after the menu was built, so they are read again before each
        // opening.
        for (int i = 0; i < actions.size(); ++i)
            actions[i]->setText(m_monthNames.Name(i + 1));
        m_monthMenu->popup(event->globalPosition().toPoint());
        return;
    }
    const int cell = cellAt(pos);
    if (!m_onlyMonth && isMonthDay(cell)) {
        // From here on, mouse moves carry the selection along until the left button is released.
        m_mouseHeld = true;
        moveTo(cellDate(cell));
        Zeichne_Teile(1);
    }
}

void TBmCalendar::mouseMoveEvent(QMouseEvent *event)
{
    const int cell = cellAt(event->position().toPoint());
    // While dragging, the selection follows the mouse without a hover mark; over blank cells or
    // outside the grid the last day stays.
    if (m_mouseHeld) {
        if (isMonthDay(cell))
            moveTo(cellDate(cell));
        return;
    }
    const int hover = !m_onlyMonth && isMonthDay(cell) ? cell : 0;
    // Repaints just when the mark changes cells, and asks for the old cell before m_hover is
    // overwritten.
    if (hover != m_hover) {
        if (m_hover > 0)
            update(Zellen_Rechteck(m_hover));
        m_hover = hover;
        if (m_hover > 0)
            update(Zellen_Rechteck(m_hover));
    }
}

void TBmCalendar::mouseReleaseEvent(QMouseEvent *event)
{
    // Stops for any button, before the test for the left one, so that the repeat cannot go on
    // after a release.
    m_repeat->stop();
    m_arrowHeld = KeinPfeil;
    if (event->button() != Qt::LeftButton)
        return;
    m_mouseHeld = false;
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
    // What counts is where the button is released; after a drag this is the day reached at the
    // end.
    if (isMonthDay(cellAt(pos)) || (m_showToday && Bereich_Rechteck(Bereich::Heute).contains(pos))) {
        if (OnDateClick)
            OnDateClick(this);
    }
}

void TBmCalendar::leaveEvent(QEvent *event)
{
    // No more moves arrive once the mouse is outside, so the mark has to be cleared here.
    if (m_hover > 0) {
        update(Zellen_Rechteck(m_hover));
        m_hover = 0;
    }
    QWidget::leaveEvent(event);
}

void TBmCalendar::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // The dotted frame in the selected cell depends on the focus, so that cell is repainted here
    // and when the focus goes.
    Zeichne_Teile(1);
}

void TBmCalendar::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    Zeichne_Teile(1);
    // a menu of our own or another application's window does not take the
    // focus from the calendar for good
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (OnKillFocus)
        OnKillFocus(this);
}

void TBmCalendar::showEvent(QShowEvent *event)
{
    // A calendar shown without a date selects today. As this goes through SetDate(), OnDateChange
    // does not fire.
    if (!m_date.isValid())
        SetDate(today());
    QWidget::showEvent(event);
}

void TBmCalendar::changeEvent(QEvent *event)
{
    // The sizes are derived from the font and would no longer fit the text; the cell contents do
    // not depend on it and stay.
    if (event->type() == QEvent::FontChange)
        Berechne_Layout();
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        update();
    QWidget::changeEvent(event);
}

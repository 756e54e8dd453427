/*
 * Measures the controls of a window and returns sentences about those that are cut off, overlap,
 * or lie outside their parent or the screen. Layoutfehler first lets pending layout work finish,
 * then Seiten_Durchlaufen opens the tab pages one after another and has Pruefen examine the whole
 * window in each state. The helpers answer with an empty string or list when there is nothing to
 * report; Pruefen adds the window's and the control's name to the rest and appends it to one
 * shared list. Sizes are taken as they stand, so the window needs its final size before the call.
 */
#include "tests/layout/layoutpruefung.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

namespace qz::test {
namespace {

// Parts of a compound control (the edit of a spin box, the scroll bars of
// a grid, the buttons of a tab bar) belong to it and are not looked at.
bool Teil_eines_Steuerelements(const QWidget *w, const QWidget *fenster)
{
    // Qt gives such names to children it creates itself, such as the line edit inside a spin box.
    if (w->objectName().startsWith(QLatin1String("qt_")))
        return true;
    // Only the parents are tested, not the widget itself: a spin box is looked at, the edit inside
    // it is not. The walk ends below the window.
    for (const QWidget *p = w->parentWidget(); p && p != fenster; p = p->parentWidget())
        if (qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const QComboBox *>(p)
            || qobject_cast<const QAbstractItemView *>(p) || qobject_cast<const QCalendarWidget *>(p)
            || qobject_cast<const QTabBar *>(p) || qobject_cast<const QScrollBar *>(p)
            || qobject_cast<const QLineEdit *>(p) || qobject_cast<const QToolBar *>(p)
            || qobject_cast<const QMenuBar *>(p) || qobject_cast<const QStatusBar *>(p)
            || qobject_cast<const QTextEdit *>(p) || qobject_cast<const QPlainTextEdit *>(p))
            return true;
    return false;
}

// Tables, trees and lists count as inputs too and so take part in the overlap check.
bool Eingabe(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
           || qobject_cast<const QComboBox *>(w) || qobject_cast<const QTextEdit *>(w)
           || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QAbstractItemView *>(w);
}

// Covers check boxes, radio buttons and tool buttons along with push buttons, as they share this
// base class.
bool Knopf(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) != nullptr;
}

// The viewport of a scroll area: its content may be larger than it.
bool Sichtfenster(const QWidget *w)
{
    // Accepts null and then answers false.
    const auto *bereich = w ? qobject_cast<const QAbstractScrollArea *>(w->parentWidget()) : nullptr;
    return bereich && bereich->viewport() == w;
}

// The widget's rectangle in window coordinates, cut to the viewports of the
// scroll areas around it (the part not scrolled away).
QRect Sichtbarer_Teil(const QWidget *w, const QWidget *fenster)
{
    // mapTo requires the window to be an ancestor of the widget.
    QRect r(w->mapTo(fenster, QPoint(0, 0)), w->size());
    // Ordinary parents do not cut the rectangle, only viewports do. A field at y = 150 in a
    // viewport 100 high yields an empty rectangle, which the callers take as not visible.
    for (const QWidget *p = w->parentWidget(); p && p != fenster; p = p->parentWidget())
        if (Sichtfenster(p))
            r &= QRect(p->mapTo(fenster, QPoint(0, 0)), p->size());
    return r;
}

QString Ohne_Kuerzel(QString text)
{
    // A doubled ampersand stands for a real one, so it is parked under a control character while
    // the shortcut marks are removed: "A && &B" becomes "A & B".
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

QString Text_von(const QWidget *w)
{
    if (const auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        return Ohne_Kuerzel(b->text());
    if (const auto *g = qobject_cast<const QGroupBox *>(w))
        return Ohne_Kuerzel(g->title());
    return {};
}

// The widget by its object name, else its class and the name of the
// nearest named parent, with its text where it has one.
QString Name(const QWidget *w, const QWidget *fenster)
{
    QString name = w->objectName();
    if (name.isEmpty()) {
        name = QString::fromLatin1(w->metaObject()->className());
        // The nearest parent with a name of its own helps to find an unnamed control, giving for
        // example "panel/QLabel". Names set by Qt itself would not help and are passed over.
        for (const QWidget *p = w->parentWidget(); p && p != fenster; p = p->parentWidget())
            if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_"))) {
                name = p->objectName() + QLatin1Char('/') + name;
                break;
            }
    }
    // Line breaks and runs of blanks are folded, so each message stays on one line; long texts are
    // cut after 40 characters.
    QString text = Text_von(w).simplified();
    if (text.size() > 40)
        text = text.left(40) + QStringLiteral("...");
    if (!text.isEmpty())
        name += QStringLiteral(" \"%1\"").arg(text);
    return name;
}

QString Groesse(const QSize &s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// What a text control needs to show its whole text; empty when it has no
// text to show.
QString Textfehler(const QWidget *w)
{
    if (const auto *l = qobject_cast<const QLabel *>(w)) {
        // A label with an embedded image is left out like an empty one.
        if (l->text().isEmpty() || l->text().contains(QLatin1String("<img")))
            return {};
        if (l->wordWrap()) {
            // For wrapped text the height needed depends on the width the label really has, so the
            // plain size hint would not do.
            const int noetig = l->heightForWidth(l->width());
            // One pixel of tolerance: if 40 are needed, 39 passes and 38 is reported.
            if (l->height() < noetig - 1)
                return QStringLiteral("Text abgeschnitten (Höhe %1 statt %2)").arg(l->height()).arg(noetig);
            return {};
        }
        const QSize noetig = l->sizeHint();
        if (l->width() < noetig.width() - 1 || l->height() < noetig.height() - 1)
            return QStringLiteral("Text abgeschnitten (%1 statt %2)").arg(Groesse(l->size()), Groesse(noetig));
        return {};
    }
    // Has to come before the general button branch, because both classes are buttons too. Their
    // size hint includes the indicator beside the text; for the height, one line of the font is
    // enough.
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w)) {
        const QSize noetig = w->sizeHint();
        if (w->width() < noetig.width() - 2 || w->height() < w->fontMetrics().height())
            return QStringLiteral("Text abgeschnitten (%1 statt %2)").arg(Groesse(w->size()), Groesse(noetig));
        return {};
    }
    if (const auto *b = qobject_cast<const QAbstractButton *>(w)) {
        const QString text = Ohne_Kuerzel(b->text());
        if (text.isEmpty())
            return {};
        // Such a button does not show its text, so nothing can be cut off. Without an icon the
        // text is measured after all.
        if (const auto *t = qobject_cast<const QToolButton *>(w);
            t && t->toolButtonStyle() == Qt::ToolButtonIconOnly && !t->icon().isNull())
            return {};
        const QFontMetrics fm = b->fontMetrics();
        // The widest line decides. With a line of 50 pixels and an icon of 16 the width needed is
        // 50 + 6 + 16 + 4 = 76.
        int breite = 0;
        for (const QString &zeile : text.split(QLatin1Char('\n')))
            breite = qMax(breite, fm.horizontalAdvance(zeile));
        breite += 6;
        if (!b->icon().isNull())
            breite += b->iconSize().width() + 4;
        // Two lines in a font 16 high need 2 * 16 + 2 = 34.
        const int hoehe = fm.height() * int(text.count(QLatin1Char('\n')) + 1) + 2;
        if (b->width() < breite || b->height() < hoehe)
            return QStringLiteral("Text abgeschnitten (%1 statt %2)")
                .arg(Groesse(b->size()), Groesse(QSize(breite, hoehe)));
        return {};
    }
    if (const auto *g = qobject_cast<const QGroupBox *>(w)) {
        const QString titel = Ohne_Kuerzel(g->title());
        if (titel.isEmpty())
            return {};
        // A checkable group box has its indicator in front of the title: a title of 60 pixels
        // needs 60 + 8 + 20 = 88 instead of 68.
        const int breite = g->fontMetrics().horizontalAdvance(titel) + 8 + (g->isCheckable() ? 20 : 0);
        if (g->width() < breite)
            return QStringLiteral("Titel abgeschnitten (Breite %1 statt %2)").arg(g->width()).arg(breite);
    }
    return {};
}

QString Groessenfehler(const QWidget *w)
{
    if (!qobject_cast<const QLineEdit *>(w) && !qobject_cast<const QAbstractSpinBox *>(w)
        && !qobject_cast<const QComboBox *>(w))
        return {};
    const QSize minimum = w->minimumSizeHint();
    const bool breiteZaehlt = !qobject_cast<const QComboBox *>(w); // a list may be narrower than its longest entry
    // With a minimum of 80x22 a line edit passes at 78x21; a width of 77 or a height of 20 is
    // reported. For a combo box only the height counts.
    if (w->height() < minimum.height() - 1 || (breiteZaehlt && w->width() < minimum.width() - 2))
        return QStringLiteral("kleiner als sein Mindestmaß (%1 statt %2)").arg(Groesse(w->size()), Groesse(minimum));
    return {};
}

// The column titles of a table or tree that show less than their text.
QStringList Spaltenkopffehler(const QAbstractItemView *ansicht)
{
    // Stays null for views that are neither table nor tree, which then yield no errors.
    const QHeaderView *kopf = nullptr;
    if (const auto *t = qobject_cast<const QTableView *>(ansicht))
        kopf = t->horizontalHeader();
    else if (const auto *t = qobject_cast<const QTreeView *>(ansicht))
        kopf = t->header();
    QStringList fehler;
    if (!kopf || kopf->isHidden() || !kopf->model())
        return fehler;
    // Runs over logical indexes, so columns moved by the user still get their own title in the
    // message.
    for (int logisch = 0; logisch < kopf->count(); ++logisch) {
        if (kopf->isSectionHidden(logisch))
            continue;
        const int noetig = kopf->sectionSizeHint(logisch);
        if (kopf->sectionSize(logisch) < noetig - 1)
            fehler << QStringLiteral("Spaltenkopf \"%1\" abgeschnitten (Breite %2 statt %3)")
                          .arg(kopf->model()->headerData(logisch, Qt::Horizontal).toString().simplified())
                          .arg(kopf->sectionSize(logisch))
                          .arg(noetig);
    }
    return fehler;
}

// Checks one state of the window and appends to fehler without clearing it, so findings from
// several tab pages add up.
void Pruefen(QWidget *fenster, QStringList &fehler)
{
    const QString fname = fenster->objectName().isEmpty() ? QString::fromLatin1(fenster->metaObject()->className())
                                                          : fenster->objectName();
    // A null widget stands for the window itself.
    const auto melden = [&](const QWidget *w, const QString &was) {
        fehler << QStringLiteral("%1: %2: %3").arg(fname, w ? Name(w, fenster) : QStringLiteral("Fenster"), was);
    };
    const QRect bildschirm = fenster->screen() ? fenster->screen()->availableGeometry() : QRect();
    // The frame with title bar and borders has to fit into the area left free by task bars and the
    // like. Without a screen the rectangle is empty and contains nothing, so the window is
    // reported.
    if (!bildschirm.contains(fenster->frameGeometry()))
        melden(nullptr, QStringLiteral("ragt über den Bildschirm (%1 bei %2,%3 auf %4)")
                            .arg(Groesse(fenster->frameGeometry().size()))
                            .arg(fenster->frameGeometry().x())
                            .arg(fenster->frameGeometry().y())
                            .arg(Groesse(bildschirm.size())));
    // Control rectangles are in window coordinates, the screen in global ones. With the origin at
    // (100,50), a field at (10,20) is compared as (110,70).
    const QPoint ursprung = fenster->mapToGlobal(QPoint(0, 0));

    QList<QWidget *> felder; // inputs and buttons, for the overlaps
    const auto kinder = fenster->findChildren<QWidget *>();
    for (QWidget *w : kinder) {
        // isVisibleTo asks whether a control would show if the window did, so controls on tab
        // pages in the background drop out here. Child windows have their own place on the screen
        // and are skipped.
        if (w->isWindow() || !w->isVisibleTo(fenster) || Teil_eines_Steuerelements(w, fenster))
            continue;
        const bool eingabe = Eingabe(w);
        const bool knopf = Knopf(w);
        const bool text = qobject_cast<QLabel *>(w) || qobject_cast<QGroupBox *>(w);
        if (!eingabe && !knopf && !text)
            continue;
        const QRect sichtbar = Sichtbarer_Teil(w, fenster);
        if (eingabe || knopf) {
            felder << w;
            // A control scrolled out of sight has an empty visible part and is not reported.
            if (!sichtbar.isEmpty() && !bildschirm.contains(sichtbar.translated(ursprung)))
                melden(w, QStringLiteral("außerhalb des Bildschirms"));
        }
        QWidget *eltern = w->parentWidget();
        // Content of a scroll area may reach beyond the viewport, so it is exempt. Elsewhere one
        // pixel over each edge is tolerated.
        if (eltern && !Sichtfenster(eltern) && !eltern->rect().adjusted(-1, -1, 1, 1).contains(w->geometry()))
            melden(w, QStringLiteral("außerhalb von %1 (%2,%3 %4 in %5)")
                          .arg(Name(eltern, fenster))
                          .arg(w->x())
                          .arg(w->y())
                          .arg(Groesse(w->size()), Groesse(eltern->size())));
        if (const QString f = Textfehler(w); !f.isEmpty())
            melden(w, f);
        if (const QString f = Groessenfehler(w); !f.isEmpty())
            melden(w, f);
        if (const auto *ansicht = qobject_cast<const QAbstractItemView *>(w))
            for (const QString &f : Spaltenkopffehler(ansicht))
                melden(w, f);
    }
    for (int i = 0; i < felder.size(); ++i) {
        const QRect a = Sichtbarer_Teil(felder[i], fenster);
        // Starts behind i, so each pair is compared once and reported under the control found
        // first.
        for (int j = i + 1; j < felder.size(); ++j) {
            // A control nested in another one necessarily lies on it.
            if (felder[i]->isAncestorOf(felder[j]) || felder[j]->isAncestorOf(felder[i]))
                continue;
            const QRect schnitt = a & Sichtbarer_Teil(felder[j], fenster);
            // Both directions must exceed 2 pixels, so controls that merely touch along an edge
            // pass. Separate rectangles give an empty intersection and pass too.
            if (schnitt.width() > 2 && schnitt.height() > 2)
                melden(felder[i], QStringLiteral("liegt auf %1").arg(Name(felder[j], fenster)));
        }
    }
}

// Handling a layout request can trigger further ones, in parents for instance, so the queue is
// worked off several times; the fixed number of rounds keeps this from running endlessly.
void Anstehendes_Ausfuehren()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
}

// The window as it is, then every other page of each tab widget in it.
void Seiten_Durchlaufen(QWidget *fenster, QWidget *bereich, QStringList &fehler, int tiefe)
{
    // Comes before the depth limit: pages at the deepest level are still checked, only the tab
    // widgets on them are not opened any more.
    Pruefen(fenster, fehler);
    if (tiefe > 3)
        return;
    // The search also finds tab widgets nested in others. Those on a background page are passed
    // over here and reached by the recursion once their page is open.
    for (QTabWidget *reiter : bereich->findChildren<QTabWidget *>()) {
        if (!reiter->isVisibleTo(fenster))
            continue;
        const int vorher = reiter->currentIndex();
        for (int i = 0; i < reiter->count(); ++i) {
            // The page that was open has been covered by the check at the top. Disabled and hidden
            // pages can't be reached by the user and are left out.
            if (i == vorher || !reiter->isTabEnabled(i) || !reiter->isTabVisible(i))
                continue;
            reiter->setCurrentIndex(i);
            Anstehendes_Ausfuehren();
            // The whole window is checked again, but further tab widgets are looked for only on
            // the page just opened.
            Seiten_Durchlaufen(fenster, reiter->widget(i), fehler, tiefe + 1);
        }
        // Restored before the next tab widget is tried, so pages are not combined with changes
        // left by the previous one, and the caller gets the window back on its original pages.
        reiter->setCurrentIndex(vorher);
        Anstehendes_Ausfuehren();
    }
}

} // namespace

QStringList Layoutfehler(QWidget *fenster)
{
    Anstehendes_Ausfuehren();
    QStringList fehler;
    Seiten_Durchlaufen(fenster, fenster, fehler, 0);
    // Controls outside the tab pages are measured again for each page, so the same sentence can
    // occur many times; the first one stays.
    fehler.removeDuplicates();
    return fehler;
}

} // namespace qz::test

/*
 * Builds widgets the analysis forms have in common and converts numbers and colours between stored
 * and shown form. Hypothesen_Fuellen writes its rows through Zelle, Hakenzelle and Zahltext.
 * Nachrichtenschleife and Wartefenster return callables that keep their timer or window behind a
 * shared pointer, so the state lasts between calls and is common to all copies of one callable.
 */
#include "statistics/ui/analysenwidgets.h"

#include "core/dialogs.h"
#include "platform/text/numberformat.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace qz::statistics::ui {

QHBoxLayout *Startknoepfe(QWidget *seite, QPushButton *&start, QPushButton *&abbruch)
{
    // The layout has no parent yet; the caller has to install it.
    auto *knoepfe = new QHBoxLayout;
    start = new QPushButton(QStringLiteral("Berechnung starten"), seite);
    start->setObjectName(QStringLiteral("btnStart"));
    abbruch = new QPushButton(QStringLiteral("Aktuelle Berechnung abbrechen"), seite);
    abbruch->setObjectName(QStringLiteral("btnAbbruch"));
    // Starts disabled, so the form must enable it for a running calculation.
    abbruch->setEnabled(false);
    knoepfe->addWidget(start);
    knoepfe->addWidget(abbruch);
    knoepfe->addStretch(1);
    return knoepfe;
}

QPlainTextEdit *Protokollfeld(QWidget *eltern)
{
    auto *p = new QPlainTextEdit(eltern);
    p->setObjectName(QStringLiteral("MemoProtokoll"));
    p->setReadOnly(true);
    p->setLineWrapMode(QPlainTextEdit::NoWrap);
    return p;
}

std::function<void()> Nachrichtenschleife()
{
    auto uhr = std::make_shared<QElapsedTimer>();
    // Has to run before the first elapsed(), whose result is undefined on a timer never started.
    uhr->start();
    return [uhr] {
        if (uhr->elapsed() < 30)
            return;
        // Slots can run in here, in the middle of the computation. The timer restarts afterwards,
        // so slow handlers do not shorten the next interval.
        QApplication::processEvents();
        uhr->restart();
    };
}

std::function<void(const QString &)> Wartefenster()
{
    // std::function needs a copyable callable, and the shared pointer makes the move-only window
    // pointer fit.
    auto fenster = std::make_shared<std::unique_ptr<qz::WaitWindow>>();
    return [fenster](const QString &text) {
        // Closes the old window before a new one opens.
        fenster->reset();
        if (!text.isEmpty())
            *fenster = qz::Dialogs::current().showWait(text, qz::WaitPlacement::MdiChild);
    };
}

QTableWidget *Analysentabelle(QWidget *eltern, const QStringList &titel, const char *name)
{
    auto *t = new QTableWidget(0, int(titel.size()), eltern);
    t->setObjectName(QLatin1String(name));
    t->setHorizontalHeaderLabels(titel);
    t->verticalHeader()->setDefaultSectionSize(22);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                       | QAbstractItemView::AnyKeyPressed);
    return t;
}

void Zelle(QTableWidget *t, int zeile, int spalte, const QString &text, bool editierbar)
{
    auto *i = new QTableWidgetItem(text);
    if (!editierbar)
        i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    // The table takes ownership of the item and deletes the one it replaces.
    t->setItem(zeile, spalte, i);
}

void Hakenzelle(QTableWidget *t, int zeile, int spalte, std::optional<bool> wert, bool editierbar)
{
    auto *i = new QTableWidgetItem;
    i->setFlags(editierbar ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable)
                           : (Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    // Without a value no check state is set, and the cell shows no box instead of an unticked one.
    if (wert)
        i->setCheckState(*wert ? Qt::Checked : Qt::Unchecked);
    t->setItem(zeile, spalte, i);
}

void Hypothesen_Fuellen(QTableWidget *t, const std::vector<Hypothese_Satz> &hypothesen)
{
    t->setRowCount(int(hypothesen.size()));
    for (int r = 0; r < int(hypothesen.size()); ++r) {
        const Hypothese_Satz &h = hypothesen[size_t(r)];
        Zelle(t, r, 0, h.Variablenname);
        Zelle(t, r, 1, Zahltext(h.Testwert, 6));
        Zelle(t, r, 2, Zahltext(h.Fraktilwert, 6));
        Hakenzelle(t, r, 3, h.Signifikant(), false);
    }
}

QString Zahltext(std::optional<double> wert, int stellen)
{
    return wert ? qz::text::formatFixed(*wert, stellen, true) : QString();
}

std::optional<double> Zahl_Aus_Text(const QString &text, bool &ok)
{
    const QString t = text.trimmed();
    // Empty text gives nothing with ok true, unreadable text nothing with ok false; callers need
    // ok to tell them apart.
    ok = true;
    if (t.isEmpty())
        return std::nullopt;
    double w = 0;
    ok = qz::text::strToFloatGrouped(t, w);
    // Only a fallback, so text readable both ways keeps the meaning of the user's format.
    if (!ok)
        w = QLocale::c().toDouble(t, &ok);
    return ok ? std::optional<double>(w) : std::nullopt;
}

QColor Farbe(int farbwert)
{
    // 0x00FF8000 gives red 0, green 128 and blue 255.
    const quint32 v = quint32(farbwert);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

int Farbwert(const QColor &farbe)
{
    // Alpha is dropped; red 255, green 128 and blue 0 give 0x000080FF.
    return farbe.red() | (farbe.green() << 8) | (farbe.blue() << 16);
}

} // namespace qz::statistics::ui

/*
 * Lets the user choose how selection results are displayed: one or several lines per contract, and
 * paging with a number of contracts per page. The constructor builds the controls, Beim_Zeigen
 * fills them from the module settings and Speichern writes them back; without module settings both
 * do nothing. The information icons beside the controls carry their explanation in a property,
 * which the page's event filter shows as a tooltip.
 */
#include "shell/settings/ui/ts_selektion.h"

#include "core/tmodulspezifische_einstellungen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// Name of the dynamic property that links hinweisBild, which stores the text, with eventFilter,
// which reads it.
const char *const kHinweis = "Hinweis";

// Makes an information icon whose explanation appears through filter, which must handle the
// label's mouse events. The parent owns the label.
QLabel *hinweisBild(QWidget *parent, const char *name, const QString &text, QObject *filter)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromUtf8(name));
    l->setPixmap(parent->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    l->setProperty(kHinweis, text);
    // Without tracking, mouse moves would arrive only while a button is held down.
    l->setMouseTracking(true);
    l->installEventFilter(filter);
    return l;
}

// The stretch at the end keeps control and icon together on the left. The returned layout has no
// parent yet, so the caller must add it to another layout, which then takes ownership.
QHBoxLayout *mitBild(QWidget *control, QLabel *bild)
{
    auto *h = new QHBoxLayout;
    h->addWidget(control);
    h->addWidget(bild);
    h->addStretch();
    return h;
}

} // namespace

TS_SELEKTION::TS_SELEKTION(TEinstellungskontext &k, QWidget *parent)
    : TEinstellungsseite(k, QStringLiteral("TS_SELEKTION"), QStringLiteral("Selektion"), 0, parent)
{
    auto *v = new QVBoxLayout(this);
    auto *gb = new QGroupBox(QStringLiteral("Selektionsart"), this);
    gb->setObjectName(QStringLiteral("GB_Selektionsart"));
    auto *vGb = new QVBoxLayout(gb);
    // Both radio buttons share the group box as parent, which makes them exclude each other
    // without a button group.
    RB_Normal = new QRadioButton(QStringLiteral("Selektionsanzeige Normal"), gb);
    RB_Normal->setObjectName(QStringLiteral("RB_Normal"));
    RB_MehrereZeilen = new QRadioButton(QStringLiteral("Selektionsanzeige mit mehreren Zeilen"), gb);
    RB_MehrereZeilen->setObjectName(QStringLiteral("RB_MehrereZeilen"));
    Img_Normal = hinweisBild(gb, "Img_Normal",
                             QStringLiteral("Wählen Sie diese Option um in der Anzeige des Selektionsergebnisses "
                                            "eine Zeile pro Vertrag angezeigt zu bekommen"),
                             this);
    Img_MehrereZeilen = hinweisBild(gb, "Img_MehrereZeilen",
                                    QStringLiteral("Wählen Sie diese Option um in der Anzeige des "
                                                   "Selektionsergebnisses mehrere Zeilen pro Vertrag angezeigt "
                                                   "zu bekommen"),
                                    this);
    vGb->addLayout(mitBild(RB_Normal, Img_Normal));
    vGb->addLayout(mitBild(RB_MehrereZeilen, Img_MehrereZeilen));
    v->addWidget(gb);

    CB_Paging = new QCheckBox(QStringLiteral("Platzhalter Paging Aktiv"), this);
    CB_Paging->setObjectName(QStringLiteral("CB_Paging"));
    v->addWidget(CB_Paging);
    CB_PagingAnzahl = new QComboBox(this);
    CB_PagingAnzahl->setObjectName(QStringLiteral("CB_PagingAnzahl"));
    // The entries must be plain numbers: Beim_Zeigen looks up the stored number by its text, and
    // Speichern converts the text back.
    CB_PagingAnzahl->addItems({QStringLiteral("25"), QStringLiteral("50"), QStringLiteral("75"), QStringLiteral("100"),
                               QStringLiteral("200"), QStringLiteral("300")});
    Img_Anzahl = hinweisBild(this, "Img_Anzahl",
                             QStringLiteral("Die Anzahl der Verträge, die im Suchergebnis pro Seite angezeigt "
                                            "werden sollen."),
                             this);
    v->addLayout(mitBild(CB_PagingAnzahl, Img_Anzahl));
    v->addStretch();

    connect(CB_Paging, &QCheckBox::toggled, CB_PagingAnzahl, &QWidget::setEnabled);
    // The check box starts unchecked and has not sent a signal yet, so the matching state of the
    // list is set by hand.
    CB_PagingAnzahl->setEnabled(false);
}

bool TS_SELEKTION::eventFilter(QObject *objekt, QEvent *ereignis)
{
    auto *bild = qobject_cast<QLabel *>(objekt);
    // Reacting to entering and moving shows the explanation at once, without the usual tooltip
    // delay.
    if (bild && (ereignis->type() == QEvent::MouseMove || ereignis->type() == QEvent::Enter)) {
        const QString text = bild->property(kHinweis).toString();
        // Skips the call while the same text is already visible, so that small mouse movements do
        // not keep requesting the tooltip. A label without the property yields an empty text and
        // shows nothing.
        if (!text.isEmpty() && !(QToolTip::isVisible() && QToolTip::text() == text))
            QToolTip::showText(bild->mapToGlobal(QPoint(bild->width() / 2, bild->height())), text, bild, bild->rect(),
                               kHinweisDauer);
    }
    // The event is not consumed here; the base class decides whether it goes on to the label.
    return TEinstellungsseite::eventFilter(objekt, ereignis);
}

void TS_SELEKTION::Beim_Zeigen()
{
    const TModulspezifische_Einstellungen *m = Kontext.Modul;
    if (!m)
        return;
    (m->GetSelektion_Art() ? RB_Normal : RB_MehrereZeilen)->setChecked(true);
    const bool paging = m->GetSelektion_PagingAktiviert();
    CB_Paging->setChecked(paging);
    // Set explicitly because setChecked sends toggled only when the state changes.
    CB_PagingAnzahl->setEnabled(paging);
    // A stored number that is no entry shows an empty selection.
    CB_PagingAnzahl->setCurrentIndex(CB_PagingAnzahl->findText(QString::number(m->GetSelektion_PagingVertragAnzahl())));
}

// The number of contracts is stored even while paging is off, because a disabled list keeps its
// entry.
void TS_SELEKTION::Speichern()
{
    TModulspezifische_Einstellungen *m = Kontext.Modul;
    if (!m)
        return;
    // One button is enough to read: true means one line per contract, false several.
    m->SetSelektion_Art(RB_Normal->isChecked());
    m->SetSelektion_PagingAktiviert(CB_Paging->isChecked());
    // Without a chosen entry the stored number stays.
    bool ok = false;
    const int anzahl = CB_PagingAnzahl->currentText().toInt(&ok);
    // Both conditions guard the stored number. If it is 60, Beim_Zeigen finds no such entry and
    // selects index -1, so saving leaves the 60 in place.
    if (CB_PagingAnzahl->currentIndex() >= 0 && ok)
        m->SetSelektion_PagingVertragAnzahl(anzahl);
}

TEinstellungsseite *Erzeuge_TS_SELEKTION(TEinstellungskontext &k, QWidget *parent)
{
    return new TS_SELEKTION(k, parent);
}

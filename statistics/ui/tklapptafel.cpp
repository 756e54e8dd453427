/*
 * Switches a panel between its full view and a narrow upright button. Both sit side by side in one
 * layout and m_offen tells which of them is shown. Oeffnen and Schliessen swap them, adjust the
 * maximum width and then emit Umgeschaltet; a call that would change nothing returns early without
 * a signal.
 */
#include "statistics/ui/tklapptafel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QVBoxLayout>

namespace {

// a button whose caption runs from bottom to top
class SenkrechterKnopf : public QPushButton
{
public:
    using QPushButton::QPushButton;
    QSize sizeHint() const override
    {
        // Width and height change places, with 16 pixels more for the length of the caption: a
        // normal hint of 80 by 24 becomes 24 by 96.
        const QSize s = QPushButton::sizeHint();
        return {s.height(), s.width() + 16};
    }
    QSize minimumSizeHint() const override { return {sizeHint().width(), 40}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QStyleOptionButton o;
        initStyleOption(&o);
        // The style draws the button without its text, because it would set the caption
        // horizontally.
        o.text.clear();
        style()->drawControl(QStyle::CE_PushButton, &o, &p, this);
        // With the origin at the bottom left and a quarter turn, x runs upwards and y to the
        // right, so the text rectangle is height() wide and width() high.
        p.translate(0, height());
        p.rotate(-90);
        p.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, text());
    }
};

} // namespace

TKlapptafel::TKlapptafel(const QString &titel, QWidget *eltern)
    : QWidget(eltern)
    , m_titel(titel)
{
    auto *aussen = new QHBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);
    m_knopf = new SenkrechterKnopf(titel, this);
    m_knopf->setObjectName(QStringLiteral("Knopf_") + titel);
    m_knopf->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_knopf->hide();
    m_kopf = new QWidget(this);
    m_innen = new QVBoxLayout(m_kopf);
    m_innen->setContentsMargins(0, 0, 0, 0);
    auto *leiste = new QHBoxLayout;
    auto *beschriftung = new QLabel(QStringLiteral("<b>%1</b>").arg(titel.toHtmlEscaped()), m_kopf);
    auto *zu = m_zu = new QPushButton(QStringLiteral("«"), m_kopf);
    zu->setObjectName(QStringLiteral("Zu_") + titel);
    zu->setToolTip(QStringLiteral("Bereich schließen"));
    zu->setFixedWidth(28);
    leiste->addWidget(beschriftung, 1);
    leiste->addWidget(zu);
    m_innen->addLayout(leiste);
    aussen->addWidget(m_knopf);
    aussen->addWidget(m_kopf, 1);
    connect(zu, &QPushButton::clicked, this, &TKlapptafel::Schliessen);
    connect(m_knopf, &QPushButton::clicked, this, &TKlapptafel::Oeffnen);
}

void TKlapptafel::Setze_Inhalt(QWidget *inhalt)
{
    m_inhalt = inhalt;
    // The layout makes the content a child of m_kopf, so it is hidden and shown along with it.
    m_innen->addWidget(inhalt, 1);
}

void TKlapptafel::Setze_Faltbar(bool faltbar)
{
    m_zu->setVisible(faltbar);
    // A folded panel is opened, so that one that may not fold never stays closed.
    if (!faltbar)
        Oeffnen();
}

void TKlapptafel::Oeffnen()
{
    if (m_offen)
        return;
    m_offen = true;
    m_knopf->hide();
    m_kopf->show();
    // This only lifts the limit set by Schliessen; the width to return to is available from
    // Gemerkte_Breite.
    setMaximumWidth(QWIDGETSIZE_MAX);
    emit Umgeschaltet(true);
}

void TKlapptafel::Schliessen()
{
    if (!m_offen)
        return;
    // Must be measured before the panel shrinks. A panel 220 wide is remembered as 300, one 500
    // wide as 500.
    m_breite = std::max(width(), 300);
    m_offen = false;
    m_kopf->hide();
    m_knopf->show();
    setMaximumWidth(m_knopf->sizeHint().width());
    emit Umgeschaltet(false);
}

/*
 * Implements a band whose checkable button alone holds the folding state. The toggled handler
 * turns the arrow, shows or hides the content and emits Umgeklappt, whether a click or Ausklappen
 * caused the change.
 */
#include "standards/ui/tstandardband.h"

#include <QToolButton>
#include <QVBoxLayout>

TStandardband::TStandardband(QWidget *parent)
    : QWidget(parent)
    , m_knopf(new QToolButton(this))
    , m_inhalt(new QWidget(this))
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    m_knopf->setCheckable(true);
    m_knopf->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_knopf->setArrowType(Qt::RightArrow);
    m_knopf->setAutoRaise(true);
    m_knopf->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont f = m_knopf->font();
    f.setBold(true);
    m_knopf->setFont(f);
    l->addWidget(m_knopf);
    l->addWidget(m_inhalt);
    // The button starts unchecked without emitting toggled, so the content has to be hidden here
    // to match it.
    m_inhalt->setVisible(false);
    connect(m_knopf, &QToolButton::toggled, this, [this](bool an) {
        m_knopf->setArrowType(an ? Qt::DownArrow : Qt::RightArrow);
        m_inhalt->setVisible(an);
        emit Umgeklappt(an);
    });
}

void TStandardband::Setze_Caption(const QString &text)
{
    m_knopf->setText(text);
}

QString TStandardband::Caption() const
{
    return m_knopf->text();
}

void TStandardband::Setze_Captionfarbe(const QColor &farbe)
{
    QPalette p = m_knopf->palette();
    p.setColor(QPalette::ButtonText, farbe);
    m_knopf->setPalette(p);
}

bool TStandardband::Ausgeklappt() const
{
    return m_knopf->isChecked();
}

// setChecked emits toggled only on a change, so asking for the present state sends no Umgeklappt.
void TStandardband::Ausklappen(bool an)
{
    m_knopf->setChecked(an);
}

/*
 * Edits two values of the standard settings on one page: whether running numbers are filled with
 * zeros, and up to how many digits. Beim_Zeigen copies the values into the widgets and Speichern
 * copies them back, so an edit stays in the widgets until Speichern runs. Both do nothing when the
 * context has no standard settings.
 */
#include "shell/settings/ui/ts_korvel.h"

#include "core/tstandardeinstellungen.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

TS_Korvel::TS_Korvel(TEinstellungskontext &k, QWidget *parent)
    : TEinstellungsseite(k, QStringLiteral("TS_Korvel"), QStringLiteral("Korvel"), 0, parent)
{
    auto *v = new QVBoxLayout(this);
    auto *titel = new QLabel(QStringLiteral("Import Grundbucheinträge aus Korvel"), this);
    QFont fett = titel->font();
    fett.setBold(true);
    titel->setFont(fett);
    v->addWidget(titel);

    CB_NullenAuffuellen = new QCheckBox(QStringLiteral("laufende Nummer mit Nullen ergänzen"), this);
    CB_NullenAuffuellen->setObjectName(QStringLiteral("CB_NullenAuffuellen"));
    v->addWidget(CB_NullenAuffuellen);

    auto *h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("Ergänzen bis lfd Nr"), this));
    SE_LaengeNullen = new QSpinBox(this);
    SE_LaengeNullen->setObjectName(QStringLiteral("SE_LaengeNullen"));
    SE_LaengeNullen->setRange(1, 20);
    h->addWidget(SE_LaengeNullen);
    h->addWidget(new QLabel(QStringLiteral("stellig ist."), this));
    h->addStretch();
    v->addLayout(h);
    v->addStretch();

    // toggled fires only on a change and a new check box starts unticked, so the first state has
    // to be set by hand.
    connect(CB_NullenAuffuellen, &QCheckBox::toggled, SE_LaengeNullen, &QWidget::setEnabled);
    SE_LaengeNullen->setEnabled(false);
}

void TS_Korvel::Beim_Zeigen()
{
    const TStandardeinstellungen *s = Kontext.Standard;
    if (!s)
        return;
    CB_NullenAuffuellen->setChecked(s->Korvel_Nullen_Auffuellen);
    // The spin box clamps to 1..20: a stored 0 is shown as 1, and Speichern then writes back 1.
    SE_LaengeNullen->setValue(s->Korvel_Laenge_Nullen);
    SE_LaengeNullen->setEnabled(s->Korvel_Nullen_Auffuellen);
}

void TS_Korvel::Speichern()
{
    TStandardeinstellungen *s = Kontext.Standard;
    if (!s)
        return;
    s->Korvel_Nullen_Auffuellen = CB_NullenAuffuellen->isChecked();
    s->Korvel_Laenge_Nullen = SE_LaengeNullen->value();
}

TEinstellungsseite *Erzeuge_TS_Korvel(TEinstellungskontext &k, QWidget *parent)
{
    return new TS_Korvel(k, parent);
}

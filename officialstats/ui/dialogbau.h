#pragma once

// Small helpers that build the export dialogs: a named control and a row
// of controls closed by a stretch.

#include <QHBoxLayout>
#include <QString>
#include <QWidget>

#include <initializer_list>

namespace qz::officialstats {

template <class W>
W *Element(QWidget *eltern, const QString &name)
{
    auto *w = new W(eltern);
    w->setObjectName(name);
    return w;
}

inline QHBoxLayout *Reihe(std::initializer_list<QWidget *> elemente)
{
    auto *r = new QHBoxLayout;
    for (QWidget *w : elemente)
        r->addWidget(w);
    r->addStretch(1);
    return r;
}

} // namespace qz::officialstats

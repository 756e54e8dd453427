#pragma once

// Small helpers that build the export dialogs: a named control and a row
// of controls closed by a stretch.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QString>
#include <QToolButton>
#include <QWidget>

#include <functional>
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

inline QCheckBox *Kontrollkaestchen(QWidget *eltern, const QString &name, const QString &text,
                                    const QString &hinweis = QString())
{
    auto *c = Element<QCheckBox>(eltern, name);
    c->setText(text);
    c->setToolTip(hinweis);
    return c;
}

// The button "?" next to a field that opens its help PDF.
inline QToolButton *Hilfeknopf(QWidget *eltern, const QString &name, const QString &hinweis)
{
    auto *b = Element<QToolButton>(eltern, name);
    b->setText(QStringLiteral("?"));
    b->setToolTip(hinweis);
    return b;
}

// The panel "Gutachterausschusskennung" with its list.
inline QWidget *Kennungsfeld(QWidget *eltern, QComboBox *&liste)
{
    auto *panel = Element<QWidget>(eltern, QStringLiteral("pnlGAAKennung"));
    auto *gl = new QHBoxLayout(panel);
    gl->setContentsMargins(0, 0, 0, 0);
    liste = Element<QComboBox>(panel, QStringLiteral("cbGAAKennung"));
    liste->setMinimumWidth(240);
    gl->addWidget(new QLabel(QStringLiteral("Gutachterausschusskennung"), panel));
    gl->addWidget(liste);
    gl->addStretch(1);
    return panel;
}

// The read-only protocol memo "Memo_Protokoll" of an export run.
inline QPlainTextEdit *Protokollfeld(QWidget *eltern, int hoehe)
{
    auto *m = Element<QPlainTextEdit>(eltern, QStringLiteral("Memo_Protokoll"));
    m->setReadOnly(true);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setMinimumHeight(hoehe);
    return m;
}

// The test flag of the DatML-RAW-D messages.
inline QCheckBox *Testkennungsfeld(QWidget *eltern)
{
    return Kontrollkaestchen(eltern, QStringLiteral("CB_Testkennung"), QStringLiteral("Testkennung"),
                             QStringLiteral("Die Statistik wird mit einer Testkennung erzeugt, d.h. diese wird beim "
                                            "Statistischen Bundesamt zur Auswertung nicht herangezogen."));
}

// The button "Ausgabedatei erstellen" in a row of its own and the progress
// bar below it.
inline void Laufzeilen(QBoxLayout *spalten, QWidget *eltern, const QString &name, QPushButton *&knopf,
                       QProgressBar *&balken)
{
    knopf = Element<QPushButton>(eltern, name);
    knopf->setText(QStringLiteral("Ausgabedatei erstellen"));
    balken = Element<QProgressBar>(eltern, QStringLiteral("ProgressBar1"));
    balken->setValue(0);
    spalten->addLayout(Reihe({knopf}));
    spalten->addWidget(balken);
}

// One step of the bar; every hundredth lets the window paint.
inline std::function<void()> Fortschrittsschritt(QProgressBar *balken)
{
    return [balken] {
        balken->setValue(balken->value() + 1);
        if (balken->value() % 100 == 0)
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

} // namespace qz::officialstats

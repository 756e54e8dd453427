#pragma once

// Small helpers that build the export dialogs: the area of their own
// controls, a named control, a row of controls closed by a stretch, and the
// fields and buttons that several of them have.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QString>
#include <QToolButton>
#include <QVBoxLayout>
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

// The area of a dialog's own controls, above the button panel of its main
// layout: a column without margins that takes the room the dialog gains.
inline QVBoxLayout *Flaeche(QWidget *dialog, QVBoxLayout *hauptlayout)
{
    auto *flaeche = new QWidget(dialog);
    auto *spalten = new QVBoxLayout(flaeche);
    spalten->setContentsMargins(0, 0, 0, 0);
    hauptlayout->insertWidget(0, flaeche, 1);
    return spalten;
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

// A year of four characters ("edtJahr").
inline QLineEdit *Jahresfeld(QWidget *eltern, const QString &name = QStringLiteral("edtJahr"))
{
    auto *e = Element<QLineEdit>(eltern, name);
    e->setMaxLength(4);
    e->setFixedWidth(60);
    return e;
}

// The quarters 1 to 4 ("cbQuartal").
inline QComboBox *Quartalsfeld(QWidget *eltern)
{
    auto *c = Element<QComboBox>(eltern, QStringLiteral("cbQuartal"));
    c->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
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

// The reporting unit "EditBerichtseinheit" and its button "SpeedButton2"
// that looks it up. Typing stops at 7 characters; a longer stored value is
// shown whole and refused by the check.
inline QLineEdit *Berichtseinheitsfeld(QWidget *eltern, QToolButton *&nachblaettern)
{
    auto *e = Element<QLineEdit>(eltern, QStringLiteral("EditBerichtseinheit"));
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(".{0,7}")), e));
    e->setFixedWidth(80);
    nachblaettern = Hilfeknopf(eltern, QStringLiteral("SpeedButton2"), QStringLiteral("Berichteinheit nachblättern"));
    return e;
}

// The button "Drucken" ("SpeedButton1") that prints the protocol.
inline QToolButton *Druckknopf(QWidget *eltern)
{
    QToolButton *b = Hilfeknopf(eltern, QStringLiteral("SpeedButton1"), QStringLiteral("Meldungen ausdrucken"));
    b->setText(QStringLiteral("Drucken"));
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
    // a long line (a path, a key and its reason) wraps at the field's
    // width instead of being cut off there
    m->setLineWrapMode(QPlainTextEdit::WidgetWidth);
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

/*
 * Builds the frame shared by the analysis forms: the formula head on top and a tab control below,
 * whose pages derived forms add through the two protected helpers. A description typed in the head
 * travels by signal straight into the window's current analysis. Setze_Profil has to be called
 * before the form is shown, or showEvent puts up an error message.
 */
#include "statistics/ui/tanalysenform.h"

#include "core/dialogs.h"
#include "statistics/ui/analysenwidgets.h"
#include "statistics/ui/tanalysenkopf.h"
#include "statistics/ui/tform_statistikgmm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using qz::statistics::ui::Analysentabelle;

TAnalysenform::TAnalysenform(TForm_StatistikGMM *fenster, const QString &name)
    : TForm_Std(fenster)
    , m_fenster(fenster)
{
    setObjectName(name);
    // Plain widget flags make the form a child embedded in the window instead of a window of its
    // own.
    setWindowFlags(Qt::Widget);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    Kopf = new TAnalysenkopf(this);
    v->addWidget(Kopf);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    v->addWidget(PageControl, 1);
    // The analysis is looked up when the signal arrives, so the text goes to whichever one is
    // current then; without one it is dropped.
    connect(Kopf, &TAnalysenkopf::Beschreibung_Geaendert, this, [this](const QString &t) {
        if (qz::statistics::Diagrammanalyse *a = m_fenster->Aktuelle_Analyse())
            a->Analyse.Beschreibung = t;
    });
}

void TAnalysenform::Seite_Hinzufuegen(QWidget *seite, const QString &titel)
{
    // No parent is needed: addTab hands the scroll area to the tab control, and setWidget hands
    // the page to the scroll area.
    auto *rollen = new QScrollArea;
    rollen->setFrameShape(QFrame::NoFrame);
    // Lets the page grow with the tab; otherwise it would keep its own size in a larger window.
    rollen->setWidgetResizable(true);
    rollen->setWidget(seite);
    PageControl->addTab(rollen, titel);
}

// Records just the fact that a profile was handed in, which showEvent tests; the number is not
// kept here.
void TAnalysenform::Setze_Profil(int)
{
    m_profilGesetzt = true;
}

void TAnalysenform::showEvent(QShowEvent *e)
{
    TForm_Std::showEvent(e);
    // an event handler must not raise: the refusal is shown instead
    if (!m_profilGesetzt)
        qz::MessageDlg(QStringLiteral("Das zu verwendende Profil wurde nicht eingetragen."), qz::MessageType::Error,
                       qz::DialogButton::Ok);
}

// Hands the start button, spin box and table back through the reference parameters; they belong to
// the page, so the caller must not delete them.
void TAnalysenform::Hypothesenseite_Anlegen(const QString &ersteSpalte,
                                            const std::function<QList<QPushButton *>(QWidget *seite)> &weitere,
                                            QPushButton *&start, QSpinBox *&signifikanz, QTableWidget *&tabelle)
{
    auto *seite = new QWidget;
    auto *s = new QVBoxLayout(seite);
    auto *kopf = new QHBoxLayout;
    start = new QPushButton(QStringLiteral("Hypothesentest starten"), seite);
    start->setObjectName(QStringLiteral("btnHypothesentest"));
    start->setToolTip(QStringLiteral("Führt den Hypothesentest durch"));
    // weitere creates its buttons with the page as parent but does not place them: the loop below
    // lines them up behind the start button. An empty function simply adds none.
    const QList<QPushButton *> knoepfe = weitere ? weitere(seite) : QList<QPushButton *>();
    signifikanz = new QSpinBox(seite);
    signifikanz->setObjectName(QStringLiteral("edSignifikanz"));
    signifikanz->setRange(1, 99);
    signifikanz->setValue(5);
    kopf->addWidget(start);
    for (QPushButton *k : knoepfe)
        kopf->addWidget(k);
    kopf->addSpacing(20);
    kopf->addWidget(new QLabel(QStringLiteral("Signifikanzniveau"), seite));
    kopf->addWidget(signifikanz);
    kopf->addWidget(new QLabel(QStringLiteral("%"), seite));
    kopf->addStretch(1);
    s->addLayout(kopf);
    tabelle = Analysentabelle(
        seite, {ersteSpalte, QStringLiteral("Testwert"), QStringLiteral("Fraktilwert"), QStringLiteral("signifikant")},
        "GridHypothesen");
    tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    s->addWidget(tabelle, 1);
    Seite_Hinzufuegen(seite, QStringLiteral("Hypothesentest"));
}

#include "statistics/ui/tanalysenform.h"

#include "core/dialogs.h"
#include "statistics/ui/tanalysenkopf.h"
#include "statistics/ui/tform_statistikgmm.h"

#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

TAnalysenform::TAnalysenform(TForm_StatistikGMM *fenster, const QString &name)
    : TForm_Std(fenster)
    , m_fenster(fenster)
{
    setObjectName(name);
    setWindowFlags(Qt::Widget);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    Kopf = new TAnalysenkopf(this);
    v->addWidget(Kopf);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    v->addWidget(PageControl, 1);
    connect(Kopf, &TAnalysenkopf::Beschreibung_Geaendert, this, [this](const QString &t) {
        if (qz::statistics::Diagrammanalyse *a = m_fenster->Aktuelle_Analyse())
            a->Analyse.Beschreibung = t;
    });
}

void TAnalysenform::Seite_Hinzufuegen(QWidget *seite, const QString &titel)
{
    auto *rollen = new QScrollArea;
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setWidgetResizable(true);
    rollen->setWidget(seite);
    PageControl->addTab(rollen, titel);
}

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

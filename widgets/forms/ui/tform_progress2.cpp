/*
 * Shows the progress of a counted job and redraws itself from within the calls of the job, since
 * no timer drives it. SetMax, Starten, Schritt and Beenden change the position or the running
 * state, and Anzeige_Aktualisieren then lets ProgressEstimate decide which label texts change.
 * Each refresh ends in processEvents, which is also how a click on the cancel button gets through
 * while the caller is working. Handlers of other widgets can therefore run inside these calls.
 */
#include "widgets/forms/ui/tform_progress2.h"

#include "widgets/controls/ui/tqzbitbtn.h"
#include "widgets/forms/progressestimate.h"
#include "widgets/forms/ui/dialogen_platz.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QShowEvent>

TForm_Progress2::TForm_Progress2(QWidget *owner, std::function<QDateTime()> clock)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint)
    , Label1(new QLabel(this))
    , ProgressBar1(new QProgressBar(this))
    , LabelProzent(new QLabel(this))
    , LabelLaufzeit(new QLabel(this))
    , LabelRestzeit(new QLabel(this))
    , Button_Abbrechen(new TQZBitBtn(QStringLiteral("&Abbrechen"), this))
    , m_clock(std::move(clock))
{
    setObjectName(QStringLiteral("Form_Progress2"));
    Dialogen_Platz_Machen(this);
    setWindowTitle(QStringLiteral("Bitte warten!"));
    setFixedSize(322, 101);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 8, 305, 13);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(8, 32, 305, 25);
    ProgressBar1->setTextVisible(false);
    // the bar's own range never is 0..0, which Qt draws as a busy bar
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    LabelProzent->setObjectName(QStringLiteral("LabelProzent"));
    LabelProzent->move(16, 64);
    LabelLaufzeit->setObjectName(QStringLiteral("LabelLaufzeit"));
    LabelLaufzeit->move(200, 64);
    LabelRestzeit->setObjectName(QStringLiteral("LabelRestzeit"));
    LabelRestzeit->move(200, 80);
    for (QLabel *l : {LabelProzent, LabelLaufzeit, LabelRestzeit})
        l->resize(120, 13);
    Button_Abbrechen->setObjectName(QStringLiteral("Button_Abbrechen"));
    Button_Abbrechen->setGeometry(116, 100, 90, 27);
    Button_Abbrechen->hide();
    // The click just raises a flag that the caller polls through Abgebrochen. The button goes
    // disabled, so one click is enough, and the flag stays set as long as the window exists.
    connect(Button_Abbrechen, &QPushButton::clicked, this, [this] {
        m_abgebrochen = true;
        Button_Abbrechen->setEnabled(false);
    });
    m_lastRefresh = now();
}

void TForm_Progress2::Abbrechen_Erlauben()
{
    // The button lies at y 100 and is 27 high, so it ends at 127: outside the usual height of 101,
    // inside 135.
    setFixedSize(322, 135);
    Button_Abbrechen->show();
}

QDateTime TForm_Progress2::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

void TForm_Progress2::setPosition(int position)
{
    // m_position keeps the raw value and the bar gets the clamped one. With a maximum of 5 and
    // position 7 the bar stands at 5 while Position() returns 7.
    m_position = position;
    ProgressBar1->setValue(std::clamp(position, 0, ProgressBar1->maximum()));
}

void TForm_Progress2::SetMax(int maximum)
{
    m_maximum = maximum;
    ProgressBar1->setRange(0, std::max(1, maximum));
    // Clamps the kept position again, as the new range may now cover it.
    setPosition(m_position);
}

int TForm_Progress2::GetMax() const
{
    return m_maximum;
}

void TForm_Progress2::Starten(const QString &meldung)
{
    setPosition(0);
    SetMeldung(meldung);
    m_running = true;
    // Taken after SetMeldung, whose event processing would otherwise count as elapsed time.
    m_start = now();
    show();
    Anzeige_Aktualisieren();
}

void TForm_Progress2::Schritt()
{
    setPosition(m_position + 1);
    Anzeige_Aktualisieren();
}

void TForm_Progress2::Fertig()
{
    setPosition(m_maximum);
}

void TForm_Progress2::SetMeldung(const QString &meldung)
{
    Label1->setText(meldung);
    QApplication::processEvents();
}

void TForm_Progress2::Beenden()
{
    m_running = false;
    Anzeige_Aktualisieren();
    hide();
}

void TForm_Progress2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for instance after minimising, and must not
    // push the window down again.
    if (Verschieben && !event->spontaneous())
        move(x(), y() + height());
    QApplication::processEvents();
}

void TForm_Progress2::Anzeige_Aktualisieren()
{
    for (QLabel *l : {LabelLaufzeit, LabelRestzeit, LabelProzent})
        l->setVisible(m_running);
    qz::ProgressEstimate::Texts texts;
    switch (qz::ProgressEstimate::refresh(m_running, m_position, m_maximum, m_start, m_lastRefresh, now(), texts)) {
    case qz::ProgressEstimate::Outcome::Overflow: LabelProzent->setText(texts.percent); break;
    case qz::ProgressEstimate::Outcome::Update:
        LabelLaufzeit->setText(texts.elapsed);
        LabelRestzeit->setText(texts.remaining);
        LabelProzent->setText(texts.percent);
        break;
    case qz::ProgressEstimate::Outcome::Skip: break;
    }
    QApplication::processEvents();
}

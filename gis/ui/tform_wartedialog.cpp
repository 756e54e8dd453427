/*
 * Waits for an answer file by testing for it once a second, started anew each time the window is
 * shown, and closes as accepted when the file exists.
 */
#include "gis/ui/tform_wartedialog.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TForm_WarteDialog::TForm_WarteDialog(QWidget *owner, const QString &antwortdatei)
    : QDialog(owner)
    , m_datei(antwortdatei)
{
    setObjectName(QStringLiteral("Form_WarteDialog"));
    setWindowTitle(QStringLiteral("Koordinatenabruf ..."));
    auto *l = new QVBoxLayout(this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 10);
    ProgressBar1->setTextVisible(false);
    Label1 = new QLabel(QStringLiteral("Dauer bisher: "), this);
    Button_Abbrechen = new QPushButton(QStringLiteral("Abruf abbrechen"), this);
    l->addWidget(ProgressBar1);
    l->addWidget(Label1);
    l->addWidget(Button_Abbrechen, 0, Qt::AlignRight);
    resize(284, 74);
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &TForm_WarteDialog::Timer1Timer);
    connect(Button_Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm_WarteDialog::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    Starte_Abfrage();
}

// Resets count and bar, so a window shown again starts at zero.
void TForm_WarteDialog::Starte_Abfrage()
{
    Sekunden = 0;
    ProgressBar1->setValue(0);
    Timer1.start();
}

void TForm_WarteDialog::Timer1Timer()
{
    ++Sekunden;
    Label1->setText(QStringLiteral("Dauer bisher: %1").arg(Sekunden));
    // Goes up by 5 of 10 and then stays full: 5, 10, 10. The bar only shows activity, not
    // progress.
    ProgressBar1->setValue(std::min(ProgressBar1->maximum(), ProgressBar1->value() + 5));
    // Only existence is tested, so a file that is already there ends the wait at the first tick.
    if (QFile::exists(m_datei)) {
        Timer1.stop();
        accept();
    }
}

/*
 * Runs one synchronisation or removal of a contract and shows its progress in a modal window.
 * Synchronisiere_Vertrag or Loesche_Vertrag sets the mode and calls exec(); showEvent then queues
 * starten(), which carries out the work through m_abgleich. During the run m_abgleich reports back
 * through Zeile and Fortschritt, which this window implements. At the end the window either closes
 * by timer or waits for OK.
 */
#include "gis/ui/tpostgissync.h"

#include <QApplication>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

// The window passes itself as the display of the run. The widgets are created only in the body
// below, so nothing may be reported while m_abgleich is being constructed.
TPostGISSync::TPostGISSync(QWidget *owner, qz::Datenbankdienst &datenbank, qz::Anmeldedienst &anmeldung, int vertragId,
                           TSCGISEinstellungen &einstellungen)
    : TForm_StdDlg(owner)
    , m_abgleich(std::make_unique<TPostGISAbgleich>(datenbank, anmeldung, vertragId, einstellungen, this))
{
    setObjectName(QStringLiteral("PostGISSync"));
    setWindowTitle(QStringLiteral("PostGIS Historie"));
    resize(620, 380);

    auto *leiste = new QHBoxLayout;
    ProgressBarSyncStatus = new QProgressBar(this);
    ProgressBarSyncStatus->setObjectName(QStringLiteral("ProgressBarSyncStatus"));
    ProgressBarSyncStatus->setRange(0, TPostGISAbgleich::Fortschritt_Ende);
    ProgressBarSyncStatus->setValue(0);
    ProgressBarSyncStatus->setTextVisible(false);
    SpeedButtonPrintProtokoll = new QToolButton(this);
    SpeedButtonPrintProtokoll->setObjectName(QStringLiteral("SpeedButtonPrintProtokoll"));
    SpeedButtonPrintProtokoll->setText(QStringLiteral("Drucken"));
    SpeedButtonPrintProtokoll->setIcon(QIcon::fromTheme(QStringLiteral("document-print")));
    SpeedButtonPrintProtokoll->setToolTip(QStringLiteral("Meldungen ausdrucken"));
    SpeedButtonPrintProtokoll->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    leiste->addWidget(ProgressBarSyncStatus, 1);
    leiste->addWidget(SpeedButtonPrintProtokoll);

    meProtokoll = new QPlainTextEdit(this);
    meProtokoll->setObjectName(QStringLiteral("meProtokoll"));
    meProtokoll->setReadOnly(true);
    meProtokoll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    meProtokoll->setLineWrapMode(QPlainTextEdit::NoWrap);

    Hauptlayout->insertLayout(Hauptlayout->indexOf(Panel_X), leiste);
    Hauptlayout->insertWidget(Hauptlayout->indexOf(Panel_X), meProtokoll, 10);

    // No button is offered during the run; starten() brings Button_OK back when there were
    // warnings.
    Button_OK->setVisible(false);
    Button_Cancel->setVisible(false);
    BitBtn_Std_Help->setVisible(false);

    TimerCloseHistorie.setInterval(2000);
    TimerCloseHistorie.setSingleShot(true);
    connect(&TimerCloseHistorie, &QTimer::timeout, this, [this] {
        TimerCloseHistorie.stop();
        accept();
    });
    connect(SpeedButtonPrintProtokoll, &QToolButton::clicked, this, &TPostGISSync::Drucke_Protokoll);
}

TPostGISSync::~TPostGISSync() = default;

// The mode has to be set before exec(), because the run starts from within it. As m_gestartet is
// never reset, one window object does one run.
void TPostGISSync::Synchronisiere_Vertrag()
{
    m_modus = Modus::Synchronisieren;
    exec();
}

void TPostGISSync::Loesche_Vertrag()
{
    m_modus = Modus::Loeschen;
    exec();
}

void TPostGISSync::showEvent(QShowEvent *e)
{
    TForm_StdDlg::showEvent(e);
    // the run starts once, when the window stands on the screen
    if (!m_gestartet) {
        m_gestartet = true;
        // The zero timer lets showEvent return first; the run then starts from the event loop of
        // exec() and does not block the showing of the window.
        QTimer::singleShot(0, this, &TPostGISSync::starten);
    }
}

void TPostGISSync::starten()
{
    meProtokoll->clear();
    // The run works on the GUI thread and blocks it, hence the wait cursor; the cursor is restored
    // before the window waits for the clerk or the timer.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (m_modus == Modus::Synchronisieren)
        m_abgleich->Abgleich_Ausfuehren();
    else
        m_abgleich->Loeschen_Ausfuehren();
    QApplication::restoreOverrideCursor();
    if (m_abgleich->Warnung()) {
        Button_OK->setVisible(true);
        Button_OK->setFocus();
    } else {
        TimerCloseHistorie.start();
    }
}

// The run keeps the event loop from turning, so events are processed here to paint the new line.
// User input is held back, which keeps clicks, such as on "Drucken", from being handled in the
// middle of a run.
void TPostGISSync::Zeile(const QString &zeile)
{
    meProtokoll->appendPlainText(zeile);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TPostGISSync::Fortschritt(int position)
{
    ProgressBarSyncStatus->setValue(position);
}

// Prints the lines held by m_abgleich, not the text of the memo. All positions are in device units
// of the chosen printer.
void TPostGISSync::Drucke_Protokoll()
{
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setDocName(QStringLiteral("Tarnholt-Quendra PostGIS Protokoll: Synchronisierung"));
    drucker.setPageOrientation(QPageLayout::Portrait);
    QPrintDialog dialog(&drucker, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter p;
    // If the printer cannot be opened, nothing is printed and no message appears.
    if (!p.begin(&drucker))
        return;
    // Dots per centimetre from dots per inch: 1200 dpi give 472, so the left margin of 2 cm is 944
    // dots.
    const int cm = qRound(drucker.resolution() / 2.54);
    const int links = 2 * cm;
    const int unten = drucker.height() - 2 * cm;
    QFont titel(QStringLiteral("Arial"), 12, QFont::Bold, true);
    QFont text(QStringLiteral("Arial"), 10);
    p.setFont(titel);
    // drawText takes y as the baseline, so the title starts one line height down; at 0 it would
    // lie above the page.
    int y = p.fontMetrics().height();
    p.drawText(links, y, QStringLiteral("Tarnholt-Quendra PostGIS Protokoll: Synchronisierung"));
    p.setFont(text);
    const int zeile = p.fontMetrics().height();
    y += cm + zeile;
    p.drawText(links, y,
               QStringLiteral("Datum: ")
                   + QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy - hh:mm:ss")));
    y += cm;
    p.drawLine(links, y, 10 * cm, y);
    y += cm / 2 + zeile;
    for (const QString &z : m_abgleich->Protokoll()) {
        // The test comes before the drawing: a line whose baseline is exactly at unten still goes
        // on this page, the next one opens a new page. Lines are not wrapped.
        if (y > unten) {
            drucker.newPage();
            y = zeile;
        }
        p.drawText(links, y, z);
        y += zeile;
    }
    p.end();
}

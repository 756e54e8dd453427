#include "widgets/forms/ui/tfrmanalyseprotokoll.h"

#include "core/qzexception.h"
#include "platform/text/dateformat.h"
#include "widgets/forms/ui/tfrmdruckverlauf.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<TfrmAnalyseProtokoll> frmAnalyseProtokoll;

TfrmAnalyseProtokoll::TfrmAnalyseProtokoll(QWidget *parent)
    : QDialog(parent)
    , mProtokoll(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("frmAnalyseProtokoll"));
    setWindowTitle(QStringLiteral("Analyseprotokoll"));
    resize(642, 446);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mProtokoll->setObjectName(QStringLiteral("mProtokoll"));
    mProtokoll->setReadOnly(true);
    mProtokoll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mProtokoll->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(mProtokoll);

    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    btnPrint = new QPushButton(QStringLiteral("&Drucken"), panel);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnPrint->setAutoDefault(false);
    btnOK = new QPushButton(QStringLiteral("S&chließen"), panel);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    // printing on the left, closing in the middle
    auto *knoepfe = new QHBoxLayout(panel);
    knoepfe->setContentsMargins(10, 5, 10, 5);
    knoepfe->addWidget(btnPrint, 1, Qt::AlignLeft);
    knoepfe->addWidget(btnOK, 0);
    knoepfe->addStretch(1);
    layout->addWidget(panel);

    connect(btnOK, &QPushButton::clicked, this, &TfrmAnalyseProtokoll::btnOKClick);
    connect(btnPrint, &QPushButton::clicked, this, &TfrmAnalyseProtokoll::btnPrintClick);

    Druckdialog = [](QPrinter &printer, QWidget *parent) {
        QPrintDialog dialog(&printer, parent);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        return dialog.exec() == QDialog::Accepted;
    };
}

qz::ModalResult TfrmAnalyseProtokoll::Zeige_Protokoll(const QString &titel, const QStringList &dateiliste,
                                                      const QStringList &zeilen, const QDateTime &zeit)
{
    setWindowTitle(titel + qz::text::dateTimeToStr(zeit));
    if (zeilen.isEmpty())
        return qz::ModalResult::Cancel;
    m_zeit = zeit;
    m_dateiliste = dateiliste;
    m_importdatei = dateiliste.value(0);
    mProtokoll->setPlainText(zeilen.join(QLatin1Char('\n')));
    Anzahl_Vertraege = 0;
    return exec() == QDialog::Accepted ? qz::ModalResult::Ok : qz::ModalResult::Cancel;
}

void TfrmAnalyseProtokoll::btnOKClick()
{
    accept();
}

void TfrmAnalyseProtokoll::btnPrintClick()
{
    btnPrint->setEnabled(false);
    btnOK->setEnabled(false);
    try {
        Drucken();
    } catch (const std::exception &e) {
        qz::MessageDlg(QString::fromStdString(e.what()), qz::MessageType::Error, qz::DialogButton::Ok);
    }
    btnPrint->setEnabled(true);
    btnOK->setEnabled(true);
}

void TfrmAnalyseProtokoll::Drucker_Zuruecksetzen(QPrinter &printer)
{
    // a fresh printer object holds the default settings of the printer
    printer.setDocName(Druckauftrag());
    printer.setPageOrientation(QPageLayout::Portrait);
}

QStringList TfrmAnalyseProtokoll::Zeilen_Umbrechen() const
{
    return qz::AnalyseProtokollLayout::Zeilen_Umbrechen(mProtokoll->toPlainText().split(QLatin1Char('\n')));
}

bool TfrmAnalyseProtokoll::Drucken()
{
    QPrinter printer(QPrinter::HighResolution);
    Drucker_Zuruecksetzen(printer);
    if (!Druckdialog || !Druckdialog(printer, this))
        return false;

    m_letzterDruck = Druckergebnis();
    m_letzterDruck.gedruckt = true;
    if (!frmDruckverlauf)
        frmDruckverlauf = new TfrmDruckverlauf(this);
    m_druckzeilen = Zeilen_Umbrechen();
    frmDruckverlauf->Abbruch = false;
    frmDruckverlauf->pbDruck->setRange(0, static_cast<int>(m_druckzeilen.size()));
    frmDruckverlauf->pbDruck->setValue(0);
    frmDruckverlauf->Anzeigen(&printer);

    QPainter painter;
    if (!painter.begin(&printer))
        throw qz::Exception(QStringLiteral("Der Druckauftrag konnte nicht begonnen werden."));

    const QFont ueberschrift(QStringLiteral("Arial"), 12, QFont::Bold, true);
    const QFont text(QStringLiteral("Arial"), 10);
    const QFontMetrics fmU(ueberschrift, &printer);
    const QFontMetrics fmT(text, &printer);

    qz::AnalyseProtokollLayout::Seite seite;
    seite.dpi = printer.logicalDpiX();
    seite.hoehe = printer.height();
    seite.zeilenhoeheUeberschrift = fmU.lineSpacing();
    seite.zeilenhoeheText = fmT.lineSpacing();
    qz::AnalyseProtokollLayout::Inhalt inhalt;
    inhalt.protokollzeit = qz::text::dateTimeToStr(m_zeit);
    inhalt.importdatei = m_importdatei;
    const QFileInfo datei(m_importdatei);
    if (!m_importdatei.isEmpty() && datei.exists())
        inhalt.dateidatum = qz::text::formatDateTime(QStringLiteral("dd.mm.yyyy - hh:nn:ss"), datei.lastModified());
    inhalt.druckzeilen = m_druckzeilen;
    inhalt.anzahlVertraege = Anzahl_Vertraege;
    const qz::AnalyseProtokollLayout layout(seite, inhalt);

    int aktuelleSeite = 0;
    auto zeichne = [&](const qz::DruckElement &e) {
        while (aktuelleSeite < e.seite) {
            printer.newPage();
            ++aktuelleSeite;
        }
        if (e.art == qz::DruckElement::Art::Linie) {
            painter.drawLine(e.x, e.y, e.x2, e.y);
        } else {
            const bool kopf = e.art == qz::DruckElement::Art::Ueberschrift;
            painter.setFont(kopf ? ueberschrift : text);
            painter.drawText(QPoint(e.x, e.y + (kopf ? fmU : fmT).ascent()), e.text);
        }
        m_letzterDruck.elemente << e;
    };

    for (const qz::DruckElement &e : layout.kopf())
        zeichne(e);
    for (const qz::DruckElement &e : layout.zeilen()) {
        if (frmDruckverlauf && frmDruckverlauf->Abbruch) {
            if (qz::MessageDlg(QStringLiteral("Möchten Sie den Druckvorgang abbrechen?"), qz::MessageType::Confirmation,
                               qz::DialogButton::Yes | qz::DialogButton::No)
                == qz::ModalResult::Yes) {
                printer.abort();
                m_letzterDruck.abgebrochen = true;
                break;
            }
            frmDruckverlauf->Abbruch = false;
            frmDruckverlauf->raise();
        }
        zeichne(e);
        ++m_letzterDruck.gedruckteZeilen;
        if (frmDruckverlauf) {
            frmDruckverlauf->pbDruck->setValue(frmDruckverlauf->pbDruck->value() + 1);
            QApplication::processEvents(); // here the click on "Abbrechen" arrives
            if (frmDruckverlauf)
                frmDruckverlauf->raise();
        }
    }
    if (!m_letzterDruck.abgebrochen) {
        for (const qz::DruckElement &e : layout.abschluss())
            zeichne(e);
    }
    painter.end();
    m_letzterDruck.seiten = aktuelleSeite + 1;
    if (!m_letzterDruck.abgebrochen && frmDruckverlauf)
        frmDruckverlauf->pbDruck->setValue(frmDruckverlauf->pbDruck->maximum());
    if (frmDruckverlauf && frmDruckverlauf->isVisible())
        delete frmDruckverlauf;
    return true;
}

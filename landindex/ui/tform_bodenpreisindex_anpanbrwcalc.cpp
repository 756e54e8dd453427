/*
 * Runs a batch conversion of contracts to their standard land value inside a modal window and
 * writes what happened into a text box. FormShow() starts a timer, the timer calls Lauf(), and
 * Lauf() takes the contracts one after the other on the GUI thread. Between contracts Abbrechen()
 * lets waiting clicks through. A click on Cancel reaches done(), which leaves the window open and
 * only sets Abbruch for Abbrechen() to find. The flags m_laeuft and m_gelaufen tie these methods
 * together: the first keeps the window open, the second stops a second run.
 */
#include "landindex/ui/tform_bodenpreisindex_anpanbrwcalc.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qzexception.h"
#include "landindex/anpanbrw_lauf.h"
#include "landindex/basis_brw.h"
#include "landindex/tdm_bodenpreisindex.h"
#include "lookup/ui/protokolldruck.h"
#include "platform/data/dataset.h"

#include <QApplication>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

TForm_Bodenpreisindex_AnpAnBRWCalc::TForm_Bodenpreisindex_AnpAnBRWCalc(qz::Dienste &Dienste, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dienste(Dienste)
{
    setObjectName(QStringLiteral("Form_Bodenpreisindex_AnpAnBRWCalc"));
    setWindowTitle(QStringLiteral("Anpassung an BRW"));
    auto *flaeche = new QWidget(this);
    auto *l = new QVBoxLayout(flaeche);
    ProgressBar1 = new QProgressBar(flaeche);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // A range of 0 to 0 makes Qt show a busy bar; Lauf() sets the real range once it starts.
    ProgressBar1->setRange(0, 0);
    ProgressBar1->setValue(0);
    l->addWidget(ProgressBar1);
    GroupBox_Protokoll = new QGroupBox(QStringLiteral("Protokoll"), flaeche);
    GroupBox_Protokoll->setObjectName(QStringLiteral("GroupBox_Protokoll"));
    auto *gl = new QVBoxLayout(GroupBox_Protokoll);
    SpeedButton_Drucken = new TQZBitBtn(QStringLiteral("Drucken"), GroupBox_Protokoll);
    SpeedButton_Drucken->setObjectName(QStringLiteral("SpeedButton_Drucken"));
    SpeedButton_Drucken->setToolTip(QStringLiteral("Meldungen ausdrucken"));
    SpeedButton_Drucken->setAutoDefault(false);
    gl->addWidget(SpeedButton_Drucken, 0, Qt::AlignLeft);
    Memo1 = new QPlainTextEdit(GroupBox_Protokoll);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    gl->addWidget(Memo1, 1);
    l->addWidget(GroupBox_Protokoll, 1);
    Hauptlayout->insertWidget(0, flaeche, 1);
    TimerStart = new QTimer(this);
    TimerStart->setObjectName(QStringLiteral("TimerStart"));
    // The short delay gives the window time to paint before Lauf() occupies the GUI thread.
    TimerStart->setInterval(250);
    TimerStart->setSingleShot(true);
    connect(TimerStart, &QTimer::timeout, this, [this] { Lauf(); });
    connect(SpeedButton_Drucken, &QPushButton::clicked, this,
            [this] { qz::lookup::Drucke_Anpassungsprotokoll(this, Protokoll()); });
    resize(620, 480);
}

QStringList TForm_Bodenpreisindex_AnpAnBRWCalc::Protokoll() const
{
    // Splitting an empty text would give a list with one empty line, so an empty box is turned
    // into an empty list.
    const QString text = Memo1->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TForm_Bodenpreisindex_AnpAnBRWCalc::Zeile(const QString &Text)
{
    Memo1->appendPlainText(Text);
}

void TForm_Bodenpreisindex_AnpAnBRWCalc::FormShow()
{
    TForm_StdDlg::FormShow();
    Button_OK->hide();
    if (!m_gelaufen)
        TimerStart->start();
}

void TForm_Bodenpreisindex_AnpAnBRWCalc::done(int r)
{
    // Cancel and Escape ask the run to stop (also before it started); the
    // window stays until OK
    if (m_laeuft || (!m_gelaufen && TimerStart->isActive())) {
        // The request is only noted here. Before the start the timer is left running, so Lauf()
        // still begins and asks the question ahead of the first contract.
        Abbruch = true;
        return;
    }
    TForm_StdDlg::done(r);
}

bool TForm_Bodenpreisindex_AnpAnBRWCalc::Abbrechen()
{
    // Lauf() blocks the event loop, so clicks and repaints are handled only when this is called.
    // It must come before the test of Abbruch, because it is what delivers the click on Cancel.
    QApplication::processEvents();
    if (!Abbruch)
        return false;
    if (qz::MessageDlg(QStringLiteral("Soll die automatische Anpassung an den BRW abgebrochen werden?"),
                       qz::MessageType::Warning, qz::DialogButton::Yes | qz::DialogButton::No)
        == qz::ModalResult::No) {
        // Without the reset the same question would come up again before the next contract.
        Abbruch = false;
        return false;
    }
    return true;
}

void TForm_Bodenpreisindex_AnpAnBRWCalc::Lauf()
{
    TimerStart->stop();
    if (m_gelaufen)
        return;
    // Set before any event is processed, so that a second call made during the run returns at
    // once.
    m_gelaufen = true;
    m_laeuft = true;
    Memo1->clear();
    ProgressBar1->setRange(0, static_cast<int>(Vertragsliste.size()));
    ProgressBar1->setValue(0);
    QString fehler;
    try {
        // Declared outside the branch that fills it, because the run keeps using the module until
        // the loop is over.
        std::unique_ptr<TDM_Bodenpreisindex> eigenes;
        TDM_Bodenpreisindex *modul = Modul ? Modul : DM_Bodenpreisindex;
        if (!modul) {
            eigenes = std::make_unique<TDM_Bodenpreisindex>(&m_dienste);
            modul = eigenes.get();
        }
        QString meldung;
        if (!qz::landindex::AnpAnBRW_Lauf::Berechtigt(m_dienste.Anmeldung, meldung)) {
            Zeile(meldung);
        } else if (!Vertragsliste.isEmpty()) {
            qz::landindex::AnpAnBRW_Lauf lauf(m_dienste, *modul);
            lauf.Vorgabedaten = Vorgabedaten.data();
            // Vorgabedaten is a QPointer and turns null when the data set is destroyed; the
            // callback then reports false instead of using it.
            lauf.Uebernehme_Basis_BRW = [this](qz::data::DataSet &Land, QStringList &Protokoll) {
                return Vorgabedaten && qz::landindex::Uebernehme_Basis_BRW(m_dienste, *Vorgabedaten, Land, Protokoll);
            };
            int position = 0;
            for (const QString &text : std::as_const(Vertragsliste)) {
                ProgressBar1->setValue(++position);
                if (Abbrechen()) {
                    Zeile(QStringLiteral("Die Anpassung wurde abgebrochen."));
                    break;
                }
                // Text that is no number is passed over without a line but still counts in the
                // total: "12", "x", "15" can end at best with 2 of 3.
                bool zahl = false;
                const int id = text.trimmed().toInt(&zahl);
                if (!zahl)
                    continue;
                QStringList zeilen;
                if (lauf.Vertrag(id, zeilen))
                    ++m_angepasst;
                if (!lauf.Zuletzt_Gesperrt.isEmpty())
                    m_gesperrte << lauf.Zuletzt_Gesperrt;
                for (const QString &z : std::as_const(zeilen))
                    Zeile(z);
            }
        }
        Zeile(QStringLiteral("Angepasst: %1 von %2 Verträgen.").arg(m_angepasst).arg(Vertragsliste.size()));
        if (!m_gesperrte.isEmpty())
            Zeile(QStringLiteral("Nicht bearbeitet, da geöffnet: %1").arg(m_gesperrte.join(QStringLiteral(", "))));
    } catch (const qz::Exception &e) {
        fehler = e.message();
    } catch (const std::exception &e) {
        fehler = QString::fromUtf8(e.what());
    }
    // Reached after an exception too. If m_laeuft stayed true, done() would refuse OK and the
    // window could not be closed.
    m_laeuft = false;
    Button_Cancel->hide();
    Button_OK->show();
    Button_OK->setEnabled(true);
    Button_OK->setFocus();
    if (!fehler.isEmpty())
        qz::MessageDlg(fehler, qz::MessageType::Error, qz::DialogButton::Ok);
}

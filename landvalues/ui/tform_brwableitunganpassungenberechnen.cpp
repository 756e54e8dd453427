/*
 * Runs a TBRWAnpassungslauf on the GUI thread and shows its progress and protocol. FormShow starts
 * Timer1, whose timeout calls Berechne_Anpassungen; the run's callbacks move the bars, append to
 * Memo1 and hang the finished zones into the two trees. Moving a bar also pumps the event loop, so
 * clicks arrive in the middle of a run: m_laeuft blocks a second run and makes done put a close
 * off into m_schliessen. m_beendet records success and decides whether the dialog may return 1.
 */
#include "landvalues/ui/tform_brwableitunganpassungenberechnen.h"

#include "core/dialogs.h"
#include "core/mainwindowlink.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "landvalues/ableitung/brwableitungsbaum.h"
#include "landvalues/ableitung/brwanpassungsdaten.h"
#include "landvalues/ableitung/tbrwableitungschritt3.h"
#include "landvalues/ableitung/tbrwanpassungslauf.h"
#include "landvalues/ui/richtwert_protokoll.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

using namespace qz::brw;

TForm_BRWAbleitungAnpassungenBerechnen::TForm_BRWAbleitungAnpassungenBerechnen(TDM_Bodenrichtwertableitung &Ableitung,
                                                                               TDM_Datenbanken &Datenbanken,
                                                                               QWidget *owner)
    : TForm_StdDlg(owner)
    , m_ableitung(Ableitung)
    , m_dm(Datenbanken)
{
    setObjectName(QStringLiteral("Form_BRWAbleitungAnpassungenBerechnen"));
    setWindowTitle(QStringLiteral("BRW-Ableitung angepasste Kaufpreise"));

    auto *flaeche = new QWidget(this);
    auto *l = new QVBoxLayout(flaeche);
    l->setContentsMargins(0, 0, 0, 0);
    Bevel1 = new QFrame(flaeche);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::StyledPanel);
    Bevel1->setFrameShadow(QFrame::Sunken);
    auto *b = new QVBoxLayout(Bevel1);
    // The loop goes over the addresses of the members, because the assignment has to reach
    // ProgressBar1 and ProgressBar2 themselves.
    for (QProgressBar **p : {&ProgressBar1, &ProgressBar2}) {
        *p = new QProgressBar(Bevel1);
        (*p)->setValue(0);
        b->addWidget(*p);
    }
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar2->setObjectName(QStringLiteral("ProgressBar2"));
    l->addWidget(Bevel1);

    GroupBox_Protokoll = new QGroupBox(QStringLiteral("Protokoll"), flaeche);
    GroupBox_Protokoll->setObjectName(QStringLiteral("GroupBox_Protokoll"));
    auto *g = new QVBoxLayout(GroupBox_Protokoll);
    SpeedButton1 = new TQZBitBtn(QStringLiteral("Drucken"), GroupBox_Protokoll);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setToolTip(QStringLiteral("Meldungen ausdrucken"));
    auto *d = new QHBoxLayout;
    d->addStretch(1);
    d->addWidget(SpeedButton1);
    g->addLayout(d);
    Memo1 = new QPlainTextEdit(GroupBox_Protokoll);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    g->addWidget(Memo1, 1);
    l->addWidget(GroupBox_Protokoll, 1);
    Hauptlayout->insertWidget(0, flaeche, 1);

    Button_OK->setText(QStringLiteral("&S&chließen"));
    Button_Cancel->hide();
    BitBtn_Std_Help->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The short delay gives the event loop time to show and paint the window before the run
    // occupies the thread.
    Timer1->setInterval(100);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] {
        Timer1->stop();
        Berechne_Anpassungen();
    });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { Drucke_Protokoll(); });
    resize(450, 366);
}

TForm_BRWAbleitungAnpassungenBerechnen::~TForm_BRWAbleitungAnpassungenBerechnen() = default;

void TForm_BRWAbleitungAnpassungenBerechnen::FormShow()
{
    TForm_StdDlg::FormShow();
    // Only the timer is started here; a run called directly would hold FormShow up until its end.
    Timer1->start();
}

void TForm_BRWAbleitungAnpassungenBerechnen::done(int r)
{
    // Closing now would end the dialog while its run is still on the call stack, so the wish is
    // only noted. A 1 is noted as 0, because it was asked for before the result was known.
    if (m_laeuft) {
        // the run goes on to its end; then the dialog closes
        m_schliessen = r == 1 ? 0 : r;
        return;
    }
    // A 1 passes only with m_beendet set; before a run or after a failed one it becomes 0. Other
    // codes pass unchanged.
    TForm_StdDlg::done(r == 1 && !m_beendet ? 0 : r);
}

bool TForm_BRWAbleitungAnpassungenBerechnen::Berechne_Anpassungen()
{
    // processEvents in naechster can lead back here during a run; the nested call then returns
    // false and changes nothing.
    if (m_laeuft)
        return false;
    m_laeuft = true;
    m_beendet = false;
    Button_OK->setEnabled(false);
    // The zones are added one by one below, so the results of an earlier run have to go first.
    // Either tree may be null and is then left out.
    for (BRWAbleitungsbaum *b : {Baum_Vertraege, Baum_Bodenrichtwerte})
        if (b)
            b->Leeren();
    // A successful run hides the bars, so a rerun has to show them again.
    for (QProgressBar *p : {ProgressBar1, ProgressBar2}) {
        p->setMaximum(100);
        p->setValue(0);
        p->show();
    }
    const auto naechster = [](QProgressBar *p) {
        // Lets the window repaint and take clicks between two steps. The value stops at the
        // maximum: with a maximum of 3 the steps give 1, 2, 3 and then 3 again.
        QApplication::processEvents();
        p->setValue(std::min(p->value() + 1, p->maximum()));
    };
    try {
        TBRWAnpassungslauf::Vorgaben v = TBRWAnpassungslauf::Vorgaben_der_Gruppe(m_dm, Gruppen_ID);
        // The group's settings are loaded first; the two fields set by the caller then replace
        // theirs.
        v.Kaufpreise_bereinigt = Kaufpreise_bereinigt;
        v.Rueckschau_BRW = Rueckschau_BRW;
        TBRWAnpassungslauf lauf(m_ableitung, m_dm);
        lauf.Protokoll = [this](const QString &z) { Memo1->appendPlainText(z); };
        // A QProgressBar with the range 0 to 0 shows an endless busy bar, so a group without zones
        // gets a maximum of 1.
        lauf.Fortschritt.Zonen = [this](int n) { ProgressBar1->setMaximum(std::max(n, 1)); };
        lauf.Fortschritt.Zone = [=, this] { naechster(ProgressBar1); };
        lauf.Fortschritt.Eintraege = [this](int n) {
            // Back to 0 before the new maximum, because a value above it would make QProgressBar
            // reset. After a zone with 50 entries, one with 3 starts at 0 and counts up to 3.
            ProgressBar2->setValue(0);
            ProgressBar2->setMaximum(std::max(n, 1));
        };
        lauf.Fortschritt.Eintrag = [=, this] { naechster(ProgressBar2); };
        const TSchritt3Herkunft herkunft {true, Kaufpreise_bereinigt};
        lauf.Zone_fertig = [&](const TBRWAnpassungszone &z) {
            // Fills the bar even where fewer entries were reported than its maximum, such as a
            // zone with none and a maximum of 1.
            ProgressBar2->setValue(ProgressBar2->maximum());
            if (Baum_Vertraege)
                Haenge_Vertragszone_an(*Baum_Vertraege, z, herkunft);
            if (Baum_Bodenrichtwerte)
                Haenge_BRWZone_an(*Baum_Bodenrichtwerte, z, herkunft);
        };
        // A Nachschlag that is set replaces both the tables and the index series. Without module
        // settings the folder path is empty. The loading happens inside the try block, so its
        // errors end in the same message as those of the run.
        const TAnpassungsnachschlag n = Nachschlag ? Nachschlag() : [this] {
            const TModulspezifische_Einstellungen *m = qz::MainWindowLink::current().Modulspezifische_Einstellungen();
            return Nachschlag_im_Ordner(m ? m->Pfad_Nachschlagetabellen : QString(), Lese_Stichtagsreihe(m_dm));
        }();
        lauf.Berechne(v, n);
        ProgressBar1->setValue(ProgressBar1->maximum());
        ProgressBar1->hide();
        ProgressBar2->hide();
        m_beendet = true;
    } catch (const std::exception &e) {
        // the zones before the error stay stored; the bars stay visible
        qz::MessageDlg(qz::Meldung_Von(e), qz::MessageType::Error, qz::DialogButton::Ok);
    }
    // m_laeuft has to be false before done is called, or done would only note the wish again and
    // the dialog would stay open.
    m_laeuft = false;
    Button_OK->setEnabled(true);
    // exchange takes the noted code and puts -1 back, so a later run does not close the dialog by
    // itself.
    if (m_schliessen >= 0)
        done(std::exchange(m_schliessen, -1));
    return m_beendet;
}

void TForm_BRWAbleitungAnpassungenBerechnen::Drucke_Protokoll()
{
    // Takes the memo as it stands, which during a run is the part written so far. The lines of a
    // rerun follow the old ones, since Berechne_Anpassungen does not empty the memo.
    Protokoll_Drucken(this, QStringLiteral("Tarnholt-Quendra BRW-Ableitung: Anpassung an BRW Protokoll"),
                      QStringLiteral("Protokoll: Tarnholt-Quendra BRW-Ableitung: Automatische Anpassung an BRW"),
                      Memo1->toPlainText(), Drucker_Waehlen);
}

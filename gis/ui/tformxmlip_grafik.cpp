/*
 * Lets the clerk send the open contract to a graphics system and take over its answer. The
 * constructor builds the widgets and hangs callbacks on m_verbindung and m_xml; FormShow builds
 * the document, BitBtn1Click hands it to the connection, and the answer comes back through the
 * Antwort callback, which gives it to m_xml for processing. BitBtn1 and BtnCancel also carry the
 * state of the exchange: BtnCancel is enabled while one is running, and reject() relies on that.
 * The ways out of the window written here end the connection before the window goes.
 */
#include "gis/ui/tformxmlip_grafik.h"

#include "core/dialogs.h"
#include "core/qzexception.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

// Both the size test and the cut work on raw bytes. Latin-1 turns each byte into exactly one
// character, so no cut can split one.
QString TFormXMLIP_Grafik::Antwort_Zum_Anzeigen(const QByteArray &antwort)
{
    // the memo lays out every line it holds: an answer of tens of MB took
    // the window seconds and some hundred MB, so of a long answer the lines
    // of its first MB are shown and how large it is
    constexpr qsizetype kAngezeigt = qsizetype(1) << 20;
    // An answer of exactly 1 MB (1048576 bytes) is still shown whole, without the size note.
    if (antwort.size() <= kAngezeigt)
        return QString::fromLatin1(antwort);
    // The search runs backwards from the last byte of the first MB, so the text ends with a
    // complete line; that line's own break is left out because the note below brings one.
    qsizetype ende = antwort.lastIndexOf('\n', kAngezeigt - 1);
    // Without a line break in the first MB, such as XML written as one long line, the cut falls at
    // exactly 1 MB.
    if (ende < 0)
        ende = kAngezeigt;
    // The size is that of the whole answer in German notation: 2621440 bytes give "2,5".
    return QString::fromLatin1(antwort.left(ende))
           + QStringLiteral("\n… Die Antwort ist %1 MB groß; angezeigt ist ihr erstes MB.")
                 .arg(QLocale(QLocale::German).toString(double(antwort.size()) / (1 << 20), 'f', 1));
}

// The callbacks set below capture this and reach into the widgets, so they are assigned only after
// all widgets exist. Both m_xml and m_verbindung belong to the window.
TFormXMLIP_Grafik::TFormXMLIP_Grafik(QWidget *owner, TGrafik_Vertrag vertrag,
                                     TGrafikverbindung::Einstellungen einstellungen)
    : TForm_Std(owner)
    , m_xml(std::make_unique<TXMLIP_Grafik>(std::move(vertrag)))
    , m_verbindung(std::make_unique<TGrafikverbindung>(std::move(einstellungen)))
{
    setObjectName(QStringLiteral("FormXMLIP_Grafik"));
    setWindowTitle(QStringLiteral("Client"));
    setProperty("HelpContext", 100120);
    resize(640, 200);
    auto *haupt = new QVBoxLayout(this);
    // The settings are read back from the connection because the parameter has been moved into it
    // and no longer holds them.
    const TGrafikverbindung::Einstellungen &e = m_verbindung->Werte();
    LabelErklaerung = new QLabel(
        QStringLiteral("Der geöffnete Vertrag wird an das Grafiksystem unter %1, Port %2 gesendet. Das Grafiksystem "
                       "antwortet auf Port %3; seine Angaben (Adresse, Grundbuch, Flurstücke, Bilder, "
                       "Bodenrichtwert) werden in den Vertrag übernommen und mit ihm gespeichert.")
            .arg(e.Server_IP)
            .arg(e.Server_Port)
            .arg(e.Client_Port),
        this);
    LabelErklaerung->setObjectName(QStringLiteral("LabelErklaerung"));
    LabelErklaerung->setWordWrap(true);
    haupt->addWidget(LabelErklaerung);
    PanelDetails = new QWidget(this);
    PanelDetails->setObjectName(QStringLiteral("PanelDetails"));
    // The memos are filled whether or not the panel is visible, so opening the details later shows
    // the full state of the exchange.
    PanelDetails->setVisible(false);
    auto *raster = new QGridLayout(PanelDetails);
    raster->setContentsMargins(0, 0, 0, 0);
    auto memo = [this](const char *name) {
        auto *m = new QPlainTextEdit(PanelDetails);
        m->setObjectName(QString::fromLatin1(name));
        m->setReadOnly(true);
        m->setLineWrapMode(QPlainTextEdit::NoWrap);
        return m;
    };
    MemoDatei = memo("MemoDatei");
    MemoAntwort = memo("MemoAntwort");
    MemoError = memo("MemoError");
    raster->addWidget(new QLabel(QStringLiteral("Meldung an Server"), PanelDetails), 0, 0);
    raster->addWidget(new QLabel(QStringLiteral("Antwort von Server"), PanelDetails), 0, 1);
    raster->addWidget(MemoDatei, 1, 0);
    raster->addWidget(MemoAntwort, 1, 1);
    raster->addWidget(new QLabel(QStringLiteral("XML Verarbeitung"), PanelDetails), 2, 0, 1, 2);
    raster->addWidget(MemoError, 3, 0, 1, 2);
    raster->setRowStretch(1, 3);
    raster->setRowStretch(3, 2);
    haupt->addWidget(PanelDetails, 1);
    LabelStatus = new QLabel(QStringLiteral("Status:"), this);
    LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setVisible(false);
    haupt->addWidget(LabelStatus);
    haupt->addWidget(ProgressBar1);
    haupt->addStretch(0);
    auto *knoepfe = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Verbindung aufbauen"), this);
    BtnCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    BitBtn2 = new QPushButton(QStringLiteral("OK"), this);
    auto *hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Nothing runs yet. An enabled BtnCancel would make reject() treat the first attempt to close
    // the window as a cancellation.
    BtnCancel->setEnabled(false);
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(BtnCancel);
    BtnDetails = new QPushButton(QStringLiteral("Details anzeigen"), this);
    BtnDetails->setObjectName(QStringLiteral("BtnDetails"));
    BtnDetails->setCheckable(true);
    knoepfe->addWidget(BtnDetails);
    knoepfe->addStretch(1);
    knoepfe->addWidget(BitBtn2);
    knoepfe->addWidget(hilfe);
    haupt->addLayout(knoepfe);

    // Opening the details makes the window at least 560 high but never shrinks a taller one;
    // hiding them drops it to its minimum height. The width stays as the clerk set it.
    connect(BtnDetails, &QPushButton::toggled, this, [this](bool an) {
        PanelDetails->setVisible(an);
        BtnDetails->setText(an ? QStringLiteral("Details ausblenden") : QStringLiteral("Details anzeigen"));
        resize(width(), an ? std::max(height(), 560) : minimumSizeHint().height());
    });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormXMLIP_Grafik::BitBtn1Click);
    connect(BtnCancel, &QPushButton::clicked, this, &TFormXMLIP_Grafik::BtnCancelClick);
    // OK leaves through accept() and not through reject(), so the connection has to be ended here
    // as well.
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        m_verbindung->Beenden();
        accept();
    });
    connect(hilfe, &QPushButton::clicked, this, [this] { Starte_Hilfe(this); });

    // Log lines appear in MemoError as m_xml reports them, while the answer is still being
    // processed.
    m_xml->Protokollzeile = [this](const QString &z) { MemoError->appendPlainText(z); };
    TGrafikverbindung &v = *m_verbindung;
    v.Status = [this](const QString &text, int wert, int maximum, bool sichtbar) {
        LabelStatus->setText(text);
        ProgressBar1->setVisible(sichtbar);
        // A range of 0 to 0 would turn the bar into a busy indicator, so the maximum is at least
        // 1.
        ProgressBar1->setRange(0, std::max(maximum, 1));
        // QProgressBar ignores a value outside its range; the clamp shows 12 of 10 as a full bar
        // instead of leaving the old position.
        ProgressBar1->setValue(std::clamp(wert, 0, std::max(maximum, 1)));
    };
    // Once the message is closed the buttons return to their idle state, so the clerk can try
    // again in the same window.
    v.Fehlgeschlagen = [this] {
        qz::MessageDlg(Meldung_Fehlgeschlagen(), qz::MessageType::Error, qz::DialogButton::Ok);
        BitBtn1->setEnabled(true);
        BtnCancel->setEnabled(false);
    };
    v.Antwort_Beginnt = [this] { MemoAntwort->clear(); };
    // MemoAntwort may get a shortened text, but the processing always gets the complete answer.
    v.Antwort = [this](const QByteArray &antwort) {
        MemoAntwort->setPlainText(Antwort_Zum_Anzeigen(antwort));
        // The log has to be cleared before the processing starts, since Protokollzeile appends to
        // it during the call.
        MemoError->clear();
        bool ok = false;
        // An exception from the processing ends as a line in the log, and ok stays false as for an
        // answer that was not processed.
        try {
            ok = m_xml->XMLProcessAbfrageergebnis(antwort);
        } catch (const std::exception &e) {
            MemoError->appendPlainText(qz::Meldung_Von(e));
        }
        // After a success BitBtn1 stays disabled, so the exchange is not offered again; after a
        // failure it may be repeated.
        if (ok) {
            MemoError->appendPlainText(QString());
            MemoError->appendPlainText(QStringLiteral("Verarbeitung erfolgreich abgeschlossen!"));
        } else {
            BitBtn1->setEnabled(true);
        }
        BtnCancel->setEnabled(false);
        // The refused lines are listed in the message itself because the log is hidden while the
        // details are closed.
        if (!m_xml->Ablehnungen.isEmpty()) {
            // a refused line refuses the answer: the clerk reads why
            LabelStatus->setText(QStringLiteral("Status: Antwort abgelehnt, nichts übernommen."));
            qz::MessageDlg(QStringLiteral("Die Antwort des Grafiksystems wurde nicht übernommen, der Vertrag ist "
                                          "unverändert:\r\n\r\n")
                               + m_xml->Ablehnungen.join(QStringLiteral("\r\n")),
                           qz::MessageType::Warning, qz::DialogButton::Ok);
        }
    };
    // When the wait for an answer runs out, only the buttons are reset; no message box is opened
    // from here.
    v.Antwort_Abgelaufen = [this] {
        BitBtn1->setEnabled(true);
        BtnCancel->setEnabled(false);
    };
}

TFormXMLIP_Grafik::~TFormXMLIP_Grafik() = default;

// Tells a refused connection from one that was not accepted in time, as the two point the clerk to
// different causes.
QString TFormXMLIP_Grafik::Meldung_Fehlgeschlagen() const
{
    const TGrafikverbindung::Einstellungen &e = m_verbindung->Werte();
    if (m_verbindung->Abgelehnt())
        return QStringLiteral("Verbindungsaufbau fehlgeschlagen!\r\n\r\nDas Grafiksystem unter %1, Port %2 hat die "
                              "Verbindung abgelehnt: auf diesem Port wartet kein Programm. Prüfen Sie, ob das "
                              "Grafiksystem läuft und auf diesem Port wartet; Server und Ports stehen in den "
                              "Einstellungen unter \"Grafikanbindung\".")
            .arg(e.Server_IP)
            .arg(e.Server_Port);
    // One second needs its own wording: 1 gives "einer Sekunde", 5 gives "5 Sekunden".
    const QString frist = e.TimeOut_Verbindungsaufbau == 1
                              ? QStringLiteral("einer Sekunde")
                              : QStringLiteral("%1 Sekunden").arg(e.TimeOut_Verbindungsaufbau);
    return QStringLiteral("Verbindungsaufbau fehlgeschlagen!\r\n\r\nDas Grafiksystem unter %1, Port %2 hat innerhalb "
                          "von %3 keine Verbindung angenommen. Prüfen Sie, ob das Grafiksystem läuft und auf diesem "
                          "Port wartet; Server und Ports stehen in den Einstellungen unter \"Grafikanbindung\".")
        .arg(e.Server_IP)
        .arg(e.Server_Port)
        .arg(frist);
}

// The document is built anew at each call, before anything is sent, so the clerk can read it
// first. Only the displayed copy gets plain line feeds; m_dokument keeps its CR LF for sending.
void TFormXMLIP_Grafik::FormShow()
{
    TForm_Std::FormShow();
    m_dokument = m_xml->Dokument(m_verbindung->Werte().Client_Port);
    MemoDatei->setPlainText(QString::fromLatin1(m_dokument).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TFormXMLIP_Grafik::BitBtn1Click()
{
    // The buttons change before Starten, so a callback that fires during that call has the last
    // word on their state.
    BitBtn1->setEnabled(false);
    BtnCancel->setEnabled(true);
    // Covers a start without a preceding FormShow, which otherwise supplies the document.
    if (m_dokument.isEmpty())
        m_dokument = m_xml->Dokument(m_verbindung->Werte().Client_Port);
    try {
        m_verbindung->Starten(m_dokument);
    } catch (const std::exception &e) {
        // no network (its module missing): nothing was sent
        qz::MessageDlg(qz::Meldung_Von(e), qz::MessageType::Error, qz::DialogButton::Ok);
        BitBtn1->setEnabled(true);
        BtnCancel->setEnabled(false);
    }
}

// While the connection is still being set up it is dropped without a question. In any other state
// an answer may be outstanding, so the clerk has to confirm.
void TFormXMLIP_Grafik::BtnCancelClick()
{
    if (m_verbindung->Aktueller_Zustand() == TGrafikverbindung::Zustand::Verbindet) {
        m_verbindung->Abbrechen();
        BitBtn1->setEnabled(true);
        BtnCancel->setEnabled(false);
        return;
    }
    if (qz::MessageDlg(QStringLiteral("Wollen Sie die Verbindung zum Grafiksystem abbrechen? \r\nAntworten des "
                                      "Grafiksystems können so von Tarnholt-Quendra nicht mehr verarbeitet werden."),
                       qz::MessageType::Information, qz::DialogButton::Yes | qz::DialogButton::No)
        == qz::ModalResult::No)
        return;
    m_verbindung->Abbrechen();
    qz::MessageDlg(QStringLiteral("Verbindung zum Server manuell getrennt!"), qz::MessageType::Information,
                   qz::DialogButton::Ok);
    BitBtn1->setEnabled(true);
    BtnCancel->setEnabled(false);
}

// During an exchange this acts like "Abbrechen" and the window stays open, even when the clerk
// confirms; a further attempt then closes it.
void TFormXMLIP_Grafik::reject()
{
    if (BtnCancel->isEnabled()) {
        BtnCancelClick();
        return;
    }
    m_verbindung->Beenden();
    TForm_Std::reject();
}

// Closing the window ends the connection without asking, before the base class handles the event.
void TFormXMLIP_Grafik::closeEvent(QCloseEvent *e)
{
    m_verbindung->Beenden();
    TForm_Std::closeEvent(e);
}

/*
 * Builds and drives a dialog grid of kZeilen rows by kStufen levels in which the user picks cells
 * and enters shares and weights. Clicks, edits and focus changes go to the Raster of m_logik, and
 * Aktualisieren then copies the state held there back into the widgets. Aufbauen has to run in the
 * constructor, because everything else reads the widget arrays it fills. FormShow has the logic
 * fill its fields before it shows them, and done lets the logic store on OK. The widget arrays
 * count rows and levels from 0, calls into Raster from 1.
 */
#include "standards/ui/tform_nhk2010_std_text.h"

#include "contract/tdm_wohnungsteileigentum.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "nhk/tdm_nhk2010.h"
#include "standards/ui/standardfenster_hilfen.h"
#include "standards/ui/tstandardband.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <QAction>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTimer>

using namespace qz::standards;

namespace {

// The share edits' numbers per row and level, as the form names them.
constexpr int kAnteilsnamen[kZeilen][kStufen] = {
    {13, 14, 15, 16, 17}, {18, 19, 20, 21, 22}, {23, 24, 25, 26, 27}, {28, 29, 30, 31, 32},
    {33, 40, 41, 42, 43}, {34, 39, 46, 45, 44}, {35, 38, 47, 48, 50}, {36, 37, 52, 51, 49},
    {53, 60, 61, 62, 63}, {54, 59, 66, 65, 64}, {55, 58, 67, 68, 70}, {56, 57, 72, 71, 69},
};

// Marks a cell whose Haken is set, on its description as well as on its share edit.
const QColor kHimmelblau(0xA6, 0xCA, 0xF0);

// Works on a copy of the palette and leaves early when the colour is already there: setPalette
// sends a change event and repaints, and this runs for all cells after each keystroke in a share.
void nst_Faerben(QWidget *w, QPalette::ColorRole rolle, const QColor &farbe)
{
    QPalette p = w->palette();
    if (p.color(rolle) == farbe)
        return;
    p.setColor(rolle, farbe);
    w->setPalette(p);
}

// Only Yes gives true. Any other result of the box counts as a refusal, so the caller can simply
// return.
bool nst_Frage(const QString &text)
{
    qz::MessageRequest m;
    m.text = text;
    m.type = qz::MessageType::Information;
    m.buttons = qz::DialogButton::Yes | qz::DialogButton::No;
    return qz::Dialogs::current().message(m) == qz::ModalResult::Yes;
}

} // namespace

TForm_NHK2010_Std_Text::TForm_NHK2010_Std_Text(qz::Dienste &dienste, QWidget *owner)
    : TForm_NHK2010_Std_Text(dienste, Gebaeude_Ziel(dienste, DM_NHK2010()), 10552, owner)
{ }

// Shared by both variants, which differ in target and help context. The parameter is empty after
// the move, so the logic is built from *m_ziel. This needs m_ziel declared before m_logik: members
// are initialised in that order and destroyed in reverse, so the target also outlives the logic.
TForm_NHK2010_Std_Text::TForm_NHK2010_Std_Text(qz::Dienste &dienste, std::unique_ptr<TStandard_Ziel> ziel,
                                               int hilfekontext, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_ziel(std::move(ziel))
    , m_logik(std::make_unique<TNHK2010_Standardform>(dienste, *m_ziel))
{
    setObjectName(QStringLiteral("Form_NHK2010_Std_Text"));
    setWindowTitle(QStringLiteral("Ausstattungsstandard (AS)"));
    setProperty("HelpContext", hilfekontext);
    BitBtn_Std_Help->setProperty("HelpContext", hilfekontext);
    Button_FHelp->setProperty("HelpContext", 10008);
    Aufbauen();
    resize(980, 640);
}

TForm_NHK2010_Std_Text::~TForm_NHK2010_Std_Text() = default;

// Creates the widgets once and puts three blocks at positions 0 to 2 of Hauptlayout: headings,
// scrolling rows, sums. Whatever the layout already holds moves below them. The texts set here are
// partly provisional, since FormShow and Aktualisieren replace them with those of the logic.
void TForm_NHK2010_Std_Text::Aufbauen()
{
    auto *kopf = new QWidget(this);
    auto *kopfLayout = new QGridLayout(kopf);
    Gewicht_Ueberschrift = new QLabel(QStringLiteral("Wägungsanteil (indiv. | SW-RL)"), kopf);
    kopfLayout->addWidget(Gewicht_Ueberschrift, 0, 0);
    ImageSWRL_TH = new QLabel(kopf);
    kopfLayout->addWidget(ImageSWRL_TH, 0, 1);
    for (int k = 0; k < kStufen; ++k) {
        Ueberschrift[k] = new QLabel(kopf);
        Ueberschrift[k]->setObjectName(QStringLiteral("Label%1").arg(k + 1));
        Ueberschrift[k]->setAlignment(Qt::AlignCenter);
        // Columns 0 and 1 belong to the weight heading and its logo, so level k stands in column k
        // + 2. The row of sums uses the same offset.
        kopfLayout->addWidget(Ueberschrift[k], 0, k + 2);
        kopfLayout->setColumnStretch(k + 2, 1);
    }
    Hauptlayout->insertWidget(0, kopf);

    // Created without a parent because the scroll area takes ownership in setWidget further down.
    Rasterseite = new QWidget;
    auto *raster = new QVBoxLayout(Rasterseite);
    for (int r = 0; r < kZeilen; ++r) {
        auto *band = new TStandardband(Rasterseite);
        band->setObjectName(QStringLiteral("JvSMB%1").arg(r + 1));
        band->Setze_Caption(QString::number(r + 1));
        JvSMB[r] = band;
        // The layout belongs to the band's content, not to the band, so the whole row folds away
        // with it. Grid row 0 holds the descriptions, row 1 the shares, and column 0 is kept for
        // the weight.
        auto *zeile = new QGridLayout(band->Inhalt());
        zeile->setContentsMargins(4, 0, 4, 4);
        auto *gewicht = new QLineEdit(band->Inhalt());
        gewicht->setObjectName(QStringLiteral("Edit%1").arg(r + 1));
        gewicht->setAlignment(Qt::AlignRight);
        gewicht->setMaximumWidth(60);
        Gewichtsfelder[r] = gewicht;
        auto *prozent = new QLabel(QStringLiteral("%"), band->Inhalt());
        SWRL_Label[r] = new QLabel(QStringLiteral("Prozent"), band->Inhalt());
        auto *gewichtBox = new QHBoxLayout;
        gewichtBox->addWidget(gewicht);
        gewichtBox->addWidget(prozent);
        gewichtBox->addWidget(SWRL_Label[r]);
        zeile->addLayout(gewichtBox, 1, 0);
        for (int k = 0; k < kStufen; ++k) {
            auto *memo = new QPlainTextEdit(band->Inhalt());
            memo->setObjectName(QStringLiteral("Memo%1").arg(Zellennummer(r + 1, k + 1)));
            memo->setReadOnly(true);
            memo->setFixedHeight(90);
            // A text edit gets its mouse presses through its viewport, so a filter on the memo
            // itself would miss the clicks.
            memo->viewport()->installEventFilter(this);
            Memos[r][k] = memo;
            zeile->addWidget(memo, 0, k + 1);
            auto *anteil = new QLineEdit(band->Inhalt());
            // The weights already use Edit1 to Edit12, and the table starts at 13, so no name
            // occurs twice. Example: r = 4 and k = 1 give Edit40.
            anteil->setObjectName(QStringLiteral("Edit%1").arg(kAnteilsnamen[r][k]));
            anteil->setAlignment(Qt::AlignRight);
            anteil->installEventFilter(this);
            Anteilsfelder[r][k] = anteil;
            zeile->addWidget(anteil, 1, k + 1);
            zeile->setColumnStretch(k + 1, 1);
            // Copies that count from 1 as Raster expects. The handler runs long after the loop, so
            // it has to capture them by value.
            const int zr = r + 1;
            const int zk = k + 1;
            // textEdited comes from user input only, not from setText, so the writing back in
            // Aktualisieren does not call this handler again. Each keystroke reaches Raster at
            // once, and the grid is shown anew whether or not the text was accepted.
            connect(anteil, &QLineEdit::textEdited, this, [this, anteil, zr, zk](const QString &text) {
                if (!m_logik->Raster.Anteil_Uebernehmen(zr, zk, text))
                    anteil->setFocus();
                Aktualisieren();
            });
        }
        // Unlike a share, a weight is taken over only when editing ends, with Return or on leaving
        // the edit. Until then the typed text exists in the widget alone, which Aktualisieren and
        // done both have to respect.
        connect(gewicht, &QLineEdit::editingFinished, this, [this, gewicht, r] {
            m_logik->Raster.Waegungsanteil_Uebernehmen(r + 1, gewicht->text());
            Aktualisieren();
        });
        raster->addWidget(band);
    }
    raster->addStretch(1);
    JvScrollMax1 = new QScrollArea(this);
    JvScrollMax1->setObjectName(QStringLiteral("JvScrollMax1"));
    JvScrollMax1->setWidgetResizable(true);
    JvScrollMax1->setWidget(Rasterseite);
    Hauptlayout->insertWidget(1, JvScrollMax1, 1);

    auto *fuss = new QWidget(this);
    auto *fussLayout = new QGridLayout(fuss);
    fussLayout->addWidget(new QLabel(QStringLiteral("Gesamt-"), fuss), 0, 0);
    Label104 = new QLabel(QStringLiteral("100.0%"), fuss);
    Label104->setObjectName(QStringLiteral("Label104"));
    fussLayout->addWidget(Label104, 0, 1);
    for (int k = 0; k < kStufen; ++k) {
        Stufensumme[k] = new QLabel(fuss);
        // With five levels these are Label93 to Label97.
        Stufensumme[k]->setObjectName(QStringLiteral("Label%1").arg(93 + k));
        Stufensumme[k]->setAlignment(Qt::AlignCenter);
        fussLayout->addWidget(Stufensumme[k], 0, k + 2);
        fussLayout->setColumnStretch(k + 2, 1);
    }
    Hauptlayout->insertWidget(2, fuss);

    // the weight sets and the emptying of all shares in the bottom panel
    btnQZWerte = new TQZBitBtn(QStringLiteral("&Wägungsanteile"), Panel_X);
    btnQZWerte->setObjectName(QStringLiteral("btnQZWerte"));
    btnQZWerte->setGeometry(40, 4, 120, 31);
    QZBitBtn1 = new TQZBitBtn(QStringLiteral("relative Anteile löschen"), Panel_X);
    QZBitBtn1->setObjectName(QStringLiteral("QZBitBtn1"));
    QZBitBtn1->setToolTip(QStringLiteral("Alle relativen Anteile löschen."));
    QZBitBtn1->setGeometry(165, 4, 135, 31);
    PopupMenuProzente = new QMenu(this);
    ActionIndividuelleWerteSpeichern = PopupMenuProzente->addAction(QStringLiteral("ind. Werte &speichern"));
    ActionIndividuelleWerteSpeichern->setToolTip(
        QStringLiteral("Individuelle Werte für prozentuale Anteile speichern"));
    ActionIndividuelleWerteLaden = PopupMenuProzente->addAction(QStringLiteral("&ind.Werte abrufen"));
    ActionIndividuelleWerteLaden->setToolTip(
        QStringLiteral("Individuelle Vorgabewerte für die prozent. Anteile abrufen"));
    // Stays off until Aktualisieren has read Individuell_Verfuegbar from the grid.
    ActionIndividuelleWerteLaden->setEnabled(false);
    ActionQZWerte = PopupMenuProzente->addAction(QStringLiteral("Standard&vorgaben abrufen"));
    ActionQZWerte->setToolTip(QStringLiteral("Standardwerte der proz. Anteile abrufen"));
    // mapToGlobal turns the button's lower left corner into a screen position, so the menu opens
    // directly below it.
    connect(btnQZWerte, &QPushButton::clicked, this,
            [this] { PopupMenuProzente->popup(btnQZWerte->mapToGlobal(QPoint(0, btnQZWerte->height()))); });
    connect(ActionQZWerte, &QAction::triggered, this, [this] {
        m_logik->Raster.Werte_Setzen(false);
        Aktualisieren();
    });
    connect(ActionIndividuelleWerteLaden, &QAction::triggered, this, [this] {
        m_logik->Raster.Werte_Setzen(true);
        Aktualisieren();
    });
    connect(ActionIndividuelleWerteSpeichern, &QAction::triggered, this, [this] {
        m_logik->Individuelle_Werte_Speichern();
        // Reads Individuell_Verfuegbar again, on which the entry for retrieving the values
        // depends.
        Aktualisieren();
    });
    connect(QZBitBtn1, &QPushButton::clicked, this, [this] {
        if (!nst_Frage(QStringLiteral("Sollen alle erfassten relativen Anteile wirklich gelöscht werden?")))
            return;
        m_logik->Raster.Anteile_Loeschen();
        Aktualisieren();
    });
    // Single shot, and start() on a running timer begins the 100 ms anew. Leaving several shares
    // in quick succession therefore ends in one recolouring.
    TimerFaerbeEdit = new QTimer(this);
    TimerFaerbeEdit->setInterval(100);
    TimerFaerbeEdit->setSingleShot(true);
    connect(TimerFaerbeEdit, &QTimer::timeout, this, [this] { Check_Edit(); });
}

// Felder_Fuellen has to come first, since the calls after it read the state of the logic. The
// message about deviating fields comes last, when the grid behind it is already filled.
void TForm_NHK2010_Std_Text::FormShow()
{
    TForm_StdDlg::FormShow();
    const QStringList abweichend = m_logik->Felder_Fuellen();
    // Disabling the page disables all rows in it at once. The button panel lies outside and is not
    // affected.
    Rasterseite->setEnabled(m_logik->Raster.Aenderbar);
    ActionIndividuelleWerteLaden->setVisible(m_logik->Individuell_Abrufen_Sichtbar());
    ActionIndividuelleWerteSpeichern->setEnabled(m_logik->Individuell_Speichern_Erlaubt());
    setWindowTitle(m_logik->Caption);
    for (int k = 0; k < kStufen; ++k)
        Ueberschrift[k]->setText(m_logik->Ueberschriften[k]);
    Aktualisieren();
    Baender_Einklappen();
    Zeige_Waegungslogo();
    const QString meldung = TNHK2010_Standardform::Abweichungsmeldung(abweichend);
    if (!meldung.isEmpty()) {
        qz::MessageRequest m;
        m.text = meldung;
        qz::Dialogs::current().message(m);
    }
}

// Logo values 1 and 0 show a short text in the label beside the heading, and the heading leaves a
// gap for it after the bar. Any other value hides the label and names the weights as individual
// only.
void TForm_NHK2010_Std_Text::Zeige_Waegungslogo()
{
    switch (m_logik->Logo_Waegung()) {
    case 1:
    case 0:
        ImageSWRL_TH->setVisible(true);
        ImageSWRL_TH->setText(m_logik->Logo_Waegung() == 1 ? QStringLiteral("SW-RL") : QStringLiteral("QZ"));
        Gewicht_Ueberschrift->setText(QStringLiteral("Wägungsanteil (indiv. |      )"));
        break;
    default:
        ImageSWRL_TH->setVisible(false);
        Gewicht_Ueberschrift->setText(QStringLiteral("Wägungsanteil (individuell)"));
    }
}

// Copies in one direction, from Raster to the widgets, so each handler can call it after passing
// on its change. The whole grid is covered because one input may alter other cells and the sums.
void TForm_NHK2010_Std_Text::Aktualisieren()
{
    const TStandardraster &raster = m_logik->Raster;
    for (int r = 0; r < kZeilen; ++r) {
        const Rasterzeile &z = raster.Zeilen[r];
        JvSMB[r]->setVisible(z.Vorhanden);
        JvSMB[r]->Setze_Caption(z.Vorhanden ? z.Bezeichnung : QString::number(r + 1));
        Gewichtsfelder[r]->setVisible(z.Gewicht_Sichtbar());
        // A weight being typed is not in Raster yet. Writing into the focused edit would replace
        // the user's text with the old value.
        if (!Gewichtsfelder[r]->hasFocus())
            Text_Still_Setzen(Gewichtsfelder[r], z.Gewicht);
        SWRL_Label[r]->setVisible(z.Gewicht_Sichtbar() && !z.SWRL.isEmpty());
        SWRL_Label[r]->setText(z.SWRL);
        for (int k = 0; k < kStufen; ++k) {
            const Rasterzelle &c = z.Zellen[k];
            QPlainTextEdit *memo = Memos[r][k];
            memo->setVisible(c.Sichtbar);
            // setPlainText resets cursor, scroll position and undo history, so it is called only
            // for a text that differs.
            if (memo->toPlainText() != c.Text) {
                memo->setPlainText(c.Text);
                memo->setToolTip(c.Text);
            }
            // the office's descriptions of the levels may be missing: the
            // empty cell still says what a click does
            memo->setPlaceholderText(c.Text.isEmpty() ? QStringLiteral("Stufe %1 (ohne Beschreibung): zum Auswählen "
                                                                       "anklicken")
                                                            .arg(k + 1)
                                                      : QString());
            nst_Faerben(memo, QPalette::Base, c.Haken ? kHimmelblau : palette().color(QPalette::Button));
            Anteilsfelder[r][k]->setVisible(c.Sichtbar);
            // Needs no check for focus, as the weight does: textEdited has already handed the
            // typed share to Raster.
            Text_Still_Setzen(Anteilsfelder[r][k], c.Anteil);
        }
    }
    for (int k = 0; k < kStufen; ++k)
        Stufensumme[k]->setText(raster.Stufentext(k + 1));
    Label104->setText(raster.Gesamttext());
    ActionIndividuelleWerteLaden->setEnabled(raster.Individuell_Verfuegbar);
    // Keeps the public copy in step while the user is still editing, not just after OK.
    Gewicht_Stufe = raster.Gewicht_Stufe;
    Check_Edit();
}

// Colours the share edits by Haken, and the caption blue as soon as one level of the row is
// chosen, otherwise gray. The caption stays visible on a collapsed band, so it shows there which
// rows have a choice.
void TForm_NHK2010_Std_Text::Check_Edit()
{
    const TStandardraster &raster = m_logik->Raster;
    for (int r = 0; r < kZeilen; ++r) {
        bool irgendeiner = false;
        for (int k = 0; k < kStufen; ++k) {
            const bool haken = raster.Zeilen[r].Zellen[k].Haken;
            irgendeiner = irgendeiner || haken;
            nst_Faerben(Anteilsfelder[r][k], QPalette::Base, haken ? kHimmelblau : QColor(Qt::white));
        }
        JvSMB[r]->Setze_Captionfarbe(irgendeiner ? QColor(Qt::blue) : QColor(Qt::gray));
    }
}

// Folds all rows and scrolls back to the top, so the form opens with just the captions in view.
void TForm_NHK2010_Std_Text::Baender_Einklappen()
{
    for (TStandardband *b : JvSMB)
        b->Ausklappen(false);
    JvScrollMax1->ensureVisible(0, 0);
}

// Accepts a share edit or the viewport of a description and returns row and level counted from 1.
// If nothing matches, both outputs keep their values, so the caller must check the result first.
bool TForm_NHK2010_Std_Text::Finde_Anteil(QObject *o, int &zeile, int &stufe) const
{
    for (int r = 0; r < kZeilen; ++r)
        for (int k = 0; k < kStufen; ++k)
            if (Anteilsfelder[r][k] == o || Memos[r][k]->viewport() == o) {
                zeile = r + 1;
                stufe = k + 1;
                return true;
            }
    return false;
}

// The type is tested before the search, because the filter sees every event of all share edits and
// viewports and Finde_Anteil walks through the cells one by one. Just a click on a description is
// consumed here. All other events go on to the base class, after the grid has been told of a share
// being entered or left.
bool TForm_NHK2010_Std_Text::eventFilter(QObject *objekt, QEvent *ereignis)
{
    int r = 0;
    int k = 0;
    const QEvent::Type art = ereignis->type();
    if ((art == QEvent::MouseButtonPress || art == QEvent::FocusIn || art == QEvent::FocusOut)
        && Finde_Anteil(objekt, r, k)) {
        QLineEdit *anteil = Anteilsfelder[r - 1][k - 1];
        if (art == QEvent::MouseButtonPress && objekt != anteil) {
            // a click on a description toggles its cell
            const bool fokus = m_logik->Raster.Zelle_Umschalten(r, k);
            // Comes before setFocus, which sends a FocusIn through this same filter and so leads
            // to Anteil_Betreten.
            Aktualisieren();
            if (fokus)
                anteil->setFocus();
            return true;
        }
        // focus that goes to a message box or a menu and comes back is no
        // entering or leaving of the share
        if (art != QEvent::MouseButtonPress) {
            // The cast holds because just FocusIn and FocusOut get this far.
            const Qt::FocusReason grund = static_cast<QFocusEvent *>(ereignis)->reason();
            if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason)
                return TForm_StdDlg::eventFilter(objekt, ereignis);
        }
        if (art == QEvent::FocusIn) {
            m_logik->Raster.Anteil_Betreten(r, k);
            Aktualisieren();
            // The filter runs before the edit handles the event itself, and a mouse click that
            // gave the focus still has to place the cursor. Selecting at once would be undone by
            // that, so it waits for the event loop. With the edit as context, nothing runs if it
            // is gone by then.
            QTimer::singleShot(0, anteil, &QLineEdit::selectAll);
        } else if (art == QEvent::FocusOut) {
            m_logik->Raster.Anteil_Verlassen(r, k);
            Aktualisieren();
            // Colours once more after a short delay, when the change of focus is complete.
            TimerFaerbeEdit->start();
        }
    }
    return TForm_StdDlg::eventFilter(objekt, ereignis);
}

// QDialog leads both accepting and rejecting through here. Anything but Accepted goes straight to
// the base class, and nothing is stored. With Accepted the dialog closes only if the logic agrees;
// returning without the base call keeps it open.
void TForm_NHK2010_Std_Text::done(int r)
{
    if (r == QDialog::Accepted) {
        // a weight typed last counts from the moment its edit is left
        for (int z = 0; z < kZeilen; ++z)
            if (Gewichtsfelder[z]->hasFocus())
                m_logik->Raster.Waegungsanteil_Uebernehmen(z + 1, Gewichtsfelder[z]->text());
        // a database error keeps the form open and is shown
        bool schliessen = false;
        // schliessen becomes true only through the result of Schliessen_mit_OK. A call cut short
        // by an error thus ends like a refusal.
        Fehler_Anzeigen([this, &schliessen] { schliessen = m_logik->Schliessen_mit_OK(); });
        if (!schliessen) {
            Aktualisieren();
            return;
        }
        // Copied again because the weight taken over above has not passed through Aktualisieren on
        // this path.
        Gewicht_Stufe = m_logik->Raster.Gewicht_Stufe;
    }
    TForm_StdDlg::done(r);
}

// Hides the logo label here, because a virtual call from the base constructor would not reach this
// class. The empty Zeige_Waegungslogo then keeps FormShow from showing it again.
TForm_NHK2010_Std_Text_WTE::TForm_NHK2010_Std_Text_WTE(qz::Dienste &dienste, QWidget *owner)
    : TForm_NHK2010_Std_Text(dienste, WTE_Ziel(dienste, DM_NHK2010(), Teileigentum_Modul(dienste.Vertrag)), 102890,
                             owner)
{
    // Replaces the name the base constructor has already set.
    setObjectName(QStringLiteral("Form_NHK2010_Std_Text_WTE"));
    ImageSWRL_TH->setVisible(false);
}

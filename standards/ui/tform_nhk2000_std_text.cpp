/*
 * Shows the NHK 2000 equipment-standard grid in one dialog for a building and one for a
 * condominium, with a small extra dialog that switches the latter's model. The base window builds
 * the widgets once; ticks and typed weights go to the object behind Raster(), and Aktualisieren
 * then copies that object's state back to the screen. The derived forms own that object and load
 * it in FormShow, so the grid has no content before then. On OK, done() lets the derived form
 * decide whether the window may close. A caller reads the column sums from the Gewicht_ fields
 * after exec().
 */
#include "standards/ui/tform_nhk2000_std_text.h"

#include "contract/tdm_wohnungsteileigentum.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "nhk/tdm_nachschlagelisten_nhk_2000.h"
#include "nhk/tdm_nhk2000.h"
#include "nhk/ui/tform_nhk_2000.h"
#include "standards/nhk2010_standardform.h"
#include "standards/ui/standardfenster_hilfen.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace qz::standards;

namespace {

// Background of a description box whose cell is ticked; the other boxes take the form's button
// colour.
const QColor kN2s_Himmelblau(0xA6, 0xCA, 0xF0);

} // namespace

// --- the grid window ---------------------------------------------------------------------------------

TForm_NHK2000_Raster::TForm_NHK2000_Raster(QWidget *owner)
    : TForm_StdDlg(owner)
{
    setWindowTitle(QStringLiteral("Ausstattungsstandard (AS)"));
    // Only widgets are created here. Raster() is still pure virtual while this constructor runs
    // and the derived form's m_logik does not exist, so Aufbauen may use Raster() inside signal
    // handlers but must not call it directly.
    Aufbauen();
    resize(960, 700);
}

void TForm_NHK2000_Raster::Aufbauen()
{
    auto *stapel = new QWidget(this);
    auto *stapelLayout = new QStackedLayout(stapel);
    // StackAll keeps the pages and the waiting hint on top of each other in the same area. The
    // hint is uncovered by hiding PageControl1, which is why the loading code toggles both
    // widgets.
    stapelLayout->setStackingMode(QStackedLayout::StackAll);
    PageControl1 = new QTabWidget(stapel);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    Wartehinweis = new QLabel(QStringLiteral("Bitte warten! Nachschlagelisten werden geöffnet."), stapel);
    Wartehinweis->setAlignment(Qt::AlignCenter);
    stapelLayout->addWidget(PageControl1);
    stapelLayout->addWidget(Wartehinweis);
    stapelLayout->setCurrentWidget(PageControl1);

    for (int seite = 1; seite <= 3; ++seite) {
        auto *blatt = new QWidget;
        auto *raster = new QGridLayout(blatt);
        raster->addWidget(new QLabel(QStringLiteral("Gebäudeteile"), blatt), 0, 0);
        for (int c = 0; c < kSpalten2000; ++c) {
            auto *u = new QLabel(blatt);
            u->setAlignment(Qt::AlignCenter);
            Ueberschrift[seite - 1][c] = u;
            raster->addWidget(u, 0, c + 1);
            raster->setColumnStretch(c + 1, 1);
        }
        for (int position = 1; position <= kSlotsJeSeite; ++position) {
            // Slots count from 1 across the pages, while the widget arrays count from 0. With four
            // slots to a page, position 3 on page 2 is slot 4 + 3 = 7, stored at index 6.
            const int slot = (seite - 1) * kSlotsJeSeite + position;
            // Row 0 holds the headings, odd rows the slots and even rows the separators: positions
            // 1 to 4 land in rows 1, 3, 5 and 7.
            const int zeile = 2 * position - 1;
            auto *links = new QWidget(blatt);
            auto *linksLayout = new QVBoxLayout(links);
            linksLayout->setContentsMargins(0, 0, 0, 0);
            linksLayout->setSpacing(0);
            for (int i = 0; i < 5; ++i) {
                auto *l = new QLabel(links);
                Bezeichnungen[slot - 1][i] = l;
                linksLayout->addWidget(l);
            }
            auto *gewichtZeile = new QHBoxLayout;
            auto *gewicht = new QLineEdit(links);
            gewicht->setObjectName(QStringLiteral("Edit%1").arg(slot));
            gewicht->setAlignment(Qt::AlignRight);
            gewicht->setFixedWidth(48);
            Gewichtsfelder[slot - 1] = gewicht;
            Prozent_Label[slot - 1] = new QLabel(QStringLiteral("%"), links);
            Referenz_Label[slot - 1] = new QLabel(QStringLiteral("Prozent"), links);
            Referenz_Label[slot - 1]->setObjectName(QStringLiteral("Label_S%1_Z%2_Prozent").arg(seite).arg(position));
            gewichtZeile->addWidget(gewicht);
            gewichtZeile->addWidget(Prozent_Label[slot - 1]);
            gewichtZeile->addWidget(Referenz_Label[slot - 1]);
            gewichtZeile->addStretch(1);
            linksLayout->addLayout(gewichtZeile);
            raster->addWidget(links, zeile, 0);
            // editingFinished comes on Enter and on loss of focus, not on each keystroke, so a
            // half-typed number is never checked.
            connect(gewicht, &QLineEdit::editingFinished, this, [this, slot] { Gewicht_Verlassen(slot); });

            for (int c = 1; c <= kSpalten2000; ++c) {
                const int nummer = Zellennummer(slot, c);
                auto *zelle = new QWidget(blatt);
                auto *zelleLayout = new QVBoxLayout(zelle);
                zelleLayout->setContentsMargins(0, 0, 0, 0);
                auto *memo = new QPlainTextEdit(zelle);
                memo->setObjectName(QStringLiteral("Memo%1").arg(nummer));
                memo->setReadOnly(true);
                // The box height is fixed so that long texts scroll instead of stretching the row.
                memo->setFixedHeight(90);
                memo->setMinimumWidth(126);
                memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                auto *haken = new QCheckBox(zelle);
                haken->setObjectName(QStringLiteral("CheckBox%1").arg(nummer));
                zelleLayout->addWidget(memo);
                zelleLayout->addWidget(haken);
                Memos[slot - 1][c - 1] = memo;
                CheckBoxen[slot - 1][c - 1] = haken;
                raster->addWidget(zelle, zeile, c);
                // clicked is emitted for the clerk's own clicks but not for setChecked, so
                // Aktualisieren can set the boxes without calling Ankreuzen again. The full
                // refresh is needed because one tick can change other cells and the sums.
                connect(haken, &QCheckBox::clicked, this, [this, slot, c](bool an) {
                    Raster().Ankreuzen(slot, c, an);
                    Aktualisieren();
                });
            }
            // The last slot of a page gets no separator; its entry in Linien stays null and has to
            // be tested before use.
            if (position < kSlotsJeSeite) {
                auto *linie = new QFrame(blatt);
                linie->setFrameShape(QFrame::HLine);
                linie->setObjectName(QStringLiteral("Linie%1").arg(slot));
                Linien[slot - 1] = linie;
                raster->addWidget(linie, zeile + 1, 0, 1, kSpalten2000 + 1);
            }
        }
        // The empty row below the last slot takes up spare height, so the slots stay together at
        // the top.
        raster->setRowStretch(2 * kSlotsJeSeite, 1);
        PageControl1->addTab(blatt, QStringLiteral("Seite &%1").arg(seite));
    }
    // The pages go to the top of the dialog's layout and take the spare height through stretch 1;
    // the footer with the sums follows at index 1 and stays visible on each page.
    Hauptlayout->insertWidget(0, stapel, 1);

    auto *fuss = new QWidget(this);
    auto *fussLayout = new QGridLayout(fuss);
    fussLayout->addWidget(new QLabel(QStringLiteral("Gesamt-  \u2211"), fuss), 0, 0);
    Label104 = new QLabel(QStringLiteral("100.0%"), fuss);
    Label104->setObjectName(QStringLiteral("Label104"));
    fussLayout->addWidget(Label104, 0, 1);
    // Columns 0 and 1 hold the caption and the total, so the sum of grid column c sits in footer
    // column c + 2. The object names run from Label93 for the first column onwards.
    for (int c = 0; c < kSpalten2000; ++c) {
        Spaltensumme[c] = new QLabel(QStringLiteral("100.0%"), fuss);
        Spaltensumme[c]->setObjectName(QStringLiteral("Label%1").arg(93 + c));
        Spaltensumme[c]->setAlignment(Qt::AlignCenter);
        fussLayout->addWidget(Spaltensumme[c], 0, c + 2);
        fussLayout->setColumnStretch(c + 2, 1);
    }
    Hauptlayout->insertWidget(1, fuss);

    // Each entry carries the address of the member pointer that the loop fills. Auto-default is
    // switched off because Enter in a weight edit would otherwise press one of these buttons and
    // turn the page.
    struct Knopf {
        QPushButton **ziel;
        const char *name;
        const char *text;
        const char *hinweis;
    };
    const Knopf knoepfe[] = {{&Button_First, "Button_First", "|<", "erste Seite"},
                             {&Button_Prev, "Button_Prev", "<", "vorherige Seite"},
                             {&Button_Next, "Button_Next", ">", "nächste Seite"},
                             {&Button_Last, "Button_Last", ">|", "letzte Seite"}};
    // The four buttons start at 40, 74, 108 and 142 and end at 174. Derived forms place their own
    // controls on the same panel to the right of that.
    int x = 40;
    for (const Knopf &k : knoepfe) {
        *k.ziel = new QPushButton(QString::fromUtf8(k.text), Panel_X);
        (*k.ziel)->setObjectName(QString::fromLatin1(k.name));
        (*k.ziel)->setToolTip(QString::fromUtf8(k.hinweis));
        (*k.ziel)->setAutoDefault(false);
        (*k.ziel)->setGeometry(x, 4, 32, 31);
        x += 34;
    }
    // previous and next wrap around
    connect(Button_First, &QPushButton::clicked, this, [this] { PageControl1->setCurrentIndex(0); });
    connect(Button_Last, &QPushButton::clicked, this, [this] { PageControl1->setCurrentIndex(2); });
    // Adding 2 instead of subtracting 1 keeps the operand of % non-negative: from index 0 it gives
    // 2, the last page.
    connect(Button_Prev, &QPushButton::clicked, this,
            [this] { PageControl1->setCurrentIndex((PageControl1->currentIndex() + 2) % 3); });
    connect(Button_Next, &QPushButton::clicked, this,
            [this] { PageControl1->setCurrentIndex((PageControl1->currentIndex() + 1) % 3); });
}

void TForm_NHK2000_Raster::Ueberschriften_Setzen(const std::array<QString, kSpalten2000> &texte)
{
    for (auto &seite : Ueberschrift)
        for (int c = 0; c < kSpalten2000; ++c)
            seite[c]->setText(texte[c]);
}

// Hands the typed text of a slot (1-based) to the grid logic and refreshes the window. A text the
// logic refuses is cleared and reported.
void TForm_NHK2000_Raster::Gewicht_Verlassen(int slot)
{
    TNHK2000_Standardraster &raster = Raster();
    // The message box takes the focus from the edit, which can emit editingFinished again while
    // the first call is still running. m_meldet stops that second call, so the error is not
    // reported twice.
    if (!raster.Aenderbar || m_meldet)
        return;
    if (!raster.Gewicht_Uebernehmen(slot, Gewichtsfelder[slot - 1]->text())) {
        m_meldet = true;
        // Cleared without signals, so that the correction does not look like new input.
        Text_Still_Setzen(Gewichtsfelder[slot - 1], QString());
        qz::MessageRequest m;
        m.text = QStringLiteral("Ihre Eingabe ist kein gültiger Wert.");
        m.type = qz::MessageType::Error;
        qz::Dialogs::current().message(m);
        m_meldet = false;
    }
    Aktualisieren();
}

// Copies the logic's whole state to the widgets. It has to run after each change made to Raster(),
// because nothing else brings the grid up to date. It can be repeated at will, since it does not
// write to the logic.
void TForm_NHK2000_Raster::Aktualisieren()
{
    TNHK2000_Standardraster &raster = Raster();
    for (int k = 1; k <= kSlots2000; ++k) {
        const Standardslot2000 &s = raster.Slot(k);
        // The first four lines appear whenever the slot exists; the fifth also needs
        // Bezeichnung5_Sichtbar.
        for (int i = 0; i < 5; ++i) {
            Bezeichnungen[k - 1][i]->setText(s.Bezeichnung[i]);
            Bezeichnungen[k - 1][i]->setVisible(s.Vorhanden && (i < 4 || s.Bezeichnung5_Sichtbar));
        }
        QLineEdit *gewicht = Gewichtsfelder[k - 1];
        gewicht->setVisible(s.Gewicht_Sichtbar());
        gewicht->setReadOnly(!raster.Aenderbar);
        // An edit with the focus keeps what the clerk is typing; it is brought up to date by a
        // refresh after the focus has moved on.
        if (!gewicht->hasFocus())
            Text_Still_Setzen(gewicht, s.Gewicht_Text);
        Referenz_Label[k - 1]->setVisible(s.Gewicht_Sichtbar());
        Referenz_Label[k - 1]->setText(s.Referenz);
        Prozent_Label[k - 1]->setVisible(s.Gewicht_Sichtbar());
        // A combined slot loses the line below it. The pointer is null for the last slot of each
        // page.
        if (QFrame *linie = Linien[k - 1])
            linie->setVisible(!s.Kombiniert);
        for (int c = 0; c < kSpalten2000; ++c) {
            const Standardzelle2000 &z = s.Zellen[c];
            QPlainTextEdit *memo = Memos[k - 1][c];
            memo->setVisible(z.Sichtbar);
            // setPlainText resets cursor and scroll position, so a box that already shows the text
            // is left alone and the clerk's place in a long description survives a tick elsewhere.
            if (memo->toPlainText() != z.Text)
                memo->setPlainText(z.Text);
            QPalette p = memo->palette();
            // Read-only boxes would otherwise look the same whether ticked or not; the colour
            // marks the chosen cells.
            p.setColor(QPalette::Base, z.Haken ? kN2s_Himmelblau : palette().color(QPalette::Button));
            memo->setPalette(p);
            QCheckBox *haken = CheckBoxen[k - 1][c];
            haken->setVisible(z.Sichtbar);
            haken->setText(z.Sichtbar ? QStringLiteral("ausgewählt") : QString());
            haken->setEnabled(raster.Aenderbar);
            haken->setChecked(z.Haken);
        }
    }
    // Spaltentext counts columns from 1, the label array from 0.
    for (int c = 0; c < kSpalten2000; ++c)
        Spaltensumme[c]->setText(raster.Spaltentext(c + 1));
    Label104->setText(raster.Gesamttext());
    // Copied on each refresh, so the caller finds the latest sums here after exec() without access
    // to the logic object.
    Gewicht_Einfach = raster.Gewicht_Einfach();
    Gewicht_Mittel = raster.Gewicht_Mittel();
    Gewicht_Gehoben = raster.Gewicht_Gehoben();
    Gewicht_Stark_Gehoben = raster.Gewicht_Stark_Gehoben();
    Gewicht_Luxus = raster.Gewicht_Luxus();
}

// QDialog's accept() and reject() both end here, so this one override covers OK, cancel and
// closing the window.
void TForm_NHK2000_Raster::done(int r)
{
    if (r == QDialog::Accepted) {
        // a weight typed last counts from the moment OK is pressed
        for (int k = 1; k <= kSlots2000; ++k)
            if (Gewichtsfelder[k - 1]->hasFocus())
                Gewicht_Verlassen(k);
        // Stays false unless OK_Pruefen returns true, so a check that fails or breaks off leaves
        // the window open with the clerk's entries.
        bool schliessen = false;
        Fehler_Anzeigen([this, &schliessen] { schliessen = OK_Pruefen(); });
        // The check may have changed the grid. Refreshing before the close also brings the
        // Gewicht_ fields up to date for the caller.
        Aktualisieren();
        if (!schliessen)
            return;
    } else {
        // Cancelling cannot be refused: the hook gets its chance to undo work, then the window
        // closes whatever the outcome.
        Fehler_Anzeigen([this] { Abgebrochen(); });
    }
    TForm_StdDlg::done(r);
}

// --- the building's form ------------------------------------------------------------------------------

TForm_NHK2000_Std_Text::TForm_NHK2000_Std_Text(qz::Dienste &dienste, QWidget *owner)
    : TForm_NHK2000_Raster(owner)
    , m_dienste(dienste)
    , m_logik(std::make_unique<TNHK2000_Standardform>(dienste, *DM_NHK2000, *DM_Nachschlagelisten_NHK_2000))
{
    // DM_NHK2000 and DM_Nachschlagelisten_NHK_2000 are dereferenced in the initialiser list, so
    // both modules must exist before this form is constructed.
    setObjectName(QStringLiteral("Form_NHK2000_Std_Text"));
    btnQZWerte = new TQZBitBtn(QStringLiteral("&Prozentanteile"), Panel_X);
    btnQZWerte->setObjectName(QStringLiteral("btnQZWerte"));
    btnQZWerte->setAutoDefault(false);
    btnQZWerte->setGeometry(184, 4, 115, 31);
    PopupMenuProzente = new QMenu(this);
    PopupMenuProzente->setObjectName(QStringLiteral("PopupMenuProzente"));
    ActionIndividuelleWerteSpeichern = PopupMenuProzente->addAction(QStringLiteral("ind. Werte &speichern"));
    ActionIndividuelleWerteSpeichern->setToolTip(
        QStringLiteral("Individuelle Werte für prozentuale Anteile speichern"));
    ActionIndividuelleWerteLaden = PopupMenuProzente->addAction(QStringLiteral("&ind.Werte abrufen"));
    ActionIndividuelleWerteLaden->setToolTip(
        QStringLiteral("Individuelle Vorgabewerte für die prozent. Anteile abrufen"));
    ActionQZWerte = PopupMenuProzente->addAction(QStringLiteral("Standard&vorgaben abrufen"));
    connect(btnQZWerte, &QPushButton::clicked, this,
            [this] { PopupMenuProzente->popup(btnQZWerte->mapToGlobal(QPoint(4, btnQZWerte->height() + 4))); });
    // The two fetch commands differ only in the flag: false sets the standard percentages, true
    // the individually saved ones. Both change the grid in memory and need the refresh to show it.
    connect(ActionQZWerte, &QAction::triggered, this, [this] {
        m_logik->Raster.Anteile_Setzen(false);
        Aktualisieren();
    });
    connect(ActionIndividuelleWerteLaden, &QAction::triggered, this, [this] {
        m_logik->Raster.Anteile_Setzen(true);
        Aktualisieren();
    });
    connect(ActionIndividuelleWerteSpeichern, &QAction::triggered, this, [this] {
        Fehler_Anzeigen([this] { m_logik->Individuelle_Werte_Speichern(); });
        // The first successful save can make individual values available, so the fetch command is
        // re-evaluated at once instead of at the next opening.
        ActionIndividuelleWerteLaden->setEnabled(m_logik->Individuell_Verfuegbar);
    });
    TimerClose = new QTimer(this);
    TimerClose->setObjectName(QStringLiteral("TimerClose"));
    TimerClose->setInterval(200);
    TimerClose->setSingleShot(true);
    // Calls the base class's done() directly, so neither the close check nor Abgebrochen runs for
    // a form that was never filled.
    connect(TimerClose, &QTimer::timeout, this, [this] { TForm_StdDlg::done(QDialog::Rejected); });
}

TForm_NHK2000_Std_Text::~TForm_NHK2000_Std_Text() = default;

void TForm_NHK2000_Std_Text::FormShow()
{
    TForm_NHK2000_Raster::FormShow();
    PageControl1->setCurrentIndex(0);
    // The caller sets the public field between construction and exec(), so it can be passed on
    // here but not in the constructor. It has to reach the logic before Felder_Fuellen.
    m_logik->ID_Gebaeudeart_AusstStd = ID_Gebaeudeart_AusstStd;
    // a kind without a table: the clerk picks one that has one, or the form closes
    while (m_logik->Anzahl_Ausstattungen() < 1) {
        TForm_NHK2000_Nutzungsgruppe gruppen(m_dienste, this);
        if (gruppen.exec() != static_cast<int>(qz::ModalResult::Ok) || gruppen.Gebaeudeart_Ergebnis < 0) {
            // The timer fires from the event loop, after FormShow has returned, so the dialog is
            // not ended in the middle of being shown.
            TimerClose->start();
            return;
        }
        // The choice is written to the shared module and the loop tests again, so a kind that also
        // lacks a table brings the selection back. The new kind remains in the module after the
        // form closes, where the caller can read it.
        DM_NHK2000->Gebaeudeart_ID = gruppen.Gebaeudeart_Ergebnis;
    }
    ActionIndividuelleWerteLaden->setVisible(m_logik->Individuell_Abrufen_Sichtbar());
    Wartehinweis->show();
    PageControl1->hide();
    // Runs only once a kind with a table is settled. Headings, caption and the state of the menu
    // commands are read from the logic afterwards.
    Fehler_Anzeigen([this] { m_logik->Felder_Fuellen(); });
    PageControl1->show();
    Wartehinweis->hide();
    ActionIndividuelleWerteLaden->setEnabled(m_logik->Individuell_Verfuegbar);
    ActionIndividuelleWerteSpeichern->setEnabled(m_logik->Raster.Aenderbar);
    Ueberschriften_Setzen(m_logik->Ueberschriften);
    setWindowTitle(m_logik->Caption);
    Aktualisieren();
}

bool TForm_NHK2000_Std_Text::OK_Pruefen()
{
    return m_logik->Schliessen_mit_OK();
}

// --- the condominium's form ----------------------------------------------------------------------------

TForm_WTE_Standard_Texte::TForm_WTE_Standard_Texte(qz::Dienste &dienste, QWidget *owner)
    : TForm_NHK2000_Raster(owner)
    , m_logik(std::make_unique<TWTE_Standardform>(dienste, *Teileigentum_Modul(dienste.Vertrag),
                                                  *DM_Nachschlagelisten_NHK_2000))
{
    // The initialiser list dereferences the result of Teileigentum_Modul, which can be null.
    // Whoever opens this form must test for the module first.
    setObjectName(QStringLiteral("Form_WTE_Standard_Texte"));
    Label_Modell = new QLabel(Panel_X);
    Label_Modell->setObjectName(QStringLiteral("Label_Modell"));
    Label_Modell->setGeometry(592, 4, 150, 31);
    Button1 = new TQZBitBtn(QStringLiteral("Modell ändern"), Panel_X);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    Button1->setGeometry(746, 4, 110, 31);
    connect(Button1, &QPushButton::clicked, this, [this] { Modell_Aendern(); });
}

TForm_WTE_Standard_Texte::~TForm_WTE_Standard_Texte() = default;

void TForm_WTE_Standard_Texte::FormShow()
{
    TForm_NHK2000_Raster::FormShow();
    // Must be set before Initialisiere_Formular, which starts the logic's loading.
    m_logik->ID_Gebaeudeart_AusstStd = -1;
    PageControl1->setCurrentIndex(0);
    Initialisiere_Formular();
}

// Loads the table of the current model and shows it. It is separate from FormShow because a model
// change needs the same steps again, but without jumping back to the first page.
void TForm_WTE_Standard_Texte::Initialisiere_Formular()
{
    Wartehinweis->show();
    PageControl1->hide();
    Fehler_Anzeigen([this] { m_logik->Initialisiere_Formular(); });
    PageControl1->show();
    Wartehinweis->hide();
    Label_Modell->setText(m_logik->Label_Modell);
    Ueberschriften_Setzen(m_logik->Ueberschriften);
    setWindowTitle(m_logik->Caption);
    Aktualisieren();
}

// Lets the clerk pick the other model and reloads the grid with it; a write-protected contract
// does not even get the dialog.
void TForm_WTE_Standard_Texte::Modell_Aendern()
{
    if (m_logik->Schreibgeschuetzt())
        return;
    TForm_WTE_Standard_Modell dialog(this);
    // Table 1 is WertR; any other value preselects the other button. The way back is the same:
    // WertR gives 1, otherwise 0.
    const bool wertr = m_logik->Basistabelle() == 1;
    dialog.rbWertR->setChecked(wertr);
    dialog.rbTarnholt->setChecked(!wertr);
    if (dialog.exec() != static_cast<int>(qz::ModalResult::Ok))
        return;
    const int neu = dialog.rbWertR->isChecked() ? 1 : 0;
    Fehler_Anzeigen([this, neu] { m_logik->Modell_Aendern(neu); });
    // Model label, headings, caption and cells all depend on the model, so the form is loaded anew
    // rather than just refreshed.
    Initialisiere_Formular();
}

bool TForm_WTE_Standard_Texte::OK_Pruefen()
{
    return m_logik->Schliessen_mit_OK();
}

// Called by done() when the dialog ends without OK. The building's form keeps the empty base
// version; this one passes the cancel on to its logic.
void TForm_WTE_Standard_Texte::Abgebrochen()
{
    m_logik->Abbrechen();
}

TForm_WTE_Standard_Modell::TForm_WTE_Standard_Modell(QWidget *owner)
    : TForm_StdDlg(owner)
{
    // Neither button is checked here, so the caller has to preselect one before exec().
    setObjectName(QStringLiteral("Form_WTE_Standard_Modell"));
    setWindowTitle(QStringLiteral("Modell ändern"));
    auto *rahmen = new QGroupBox(QStringLiteral("Modell für die Ausstattungsstandardtabelle"), this);
    QFont fett = rahmen->font();
    fett.setBold(true);
    rahmen->setFont(fett);
    auto *layout = new QVBoxLayout(rahmen);
    rbTarnholt = new QRadioButton(QStringLiteral("Tarnholt"), rahmen);
    rbTarnholt->setObjectName(QStringLiteral("rbTarnholt"));
    rbWertR = new QRadioButton(QStringLiteral("WertR"), rahmen);
    rbWertR->setObjectName(QStringLiteral("rbWertR"));
    // The bold font of the group box is inherited by its children, so it is taken back for the
    // buttons and only the title stays bold. Sharing one parent also makes the two buttons exclude
    // each other.
    for (QRadioButton *b : {rbTarnholt, rbWertR}) {
        QFont f = b->font();
        f.setBold(false);
        b->setFont(f);
        layout->addWidget(b);
    }
    Hauptlayout->insertWidget(0, rahmen);
}

/*
 * Builds the page that brings a building's cost value and its property yield together, and the
 * dialogs for listing, creating and renaming buildings. The fields are bound to the calculation
 * set of DM_Gebaeude and to the contract's land set, and leaving one of the collected fields
 * starts Berechne_Sachwert. Buttons that open value dialogs post pending edits first through
 * Vor_Dialog, and several recalculate afterwards. A timer polls the calculated result and shows a
 * warning sign when the yield is negative. The building dialogs work on the current record of the
 * shared building set, so the cursor position decides which building they change.
 */
#include "buildings/ui/tform_objektart_gebaeude.h"

#include "buildings/gebaeudefelder.h"
#include "buildings/gebaeudeseite.h"
#include "buildings/tdm_gebaeude.h"
#include "buildings/tdm_nachschlagelisten_gebaeude.h"
#include "buildings/ui/gebaeude_ui.h"
#include "buildings/ui/sicherungspunkt.h"
#include "buildings/ui/tform_pauschprozeinzel.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "platform/text/ausnahmeprotokoll.h"
#include "widgets/controls/ui/hinweisfeld.h"
#include "widgets/controls/ui/tqz_dbedit.h"
#include "widgets/controls/ui/tqz_dblookupcombobox.h"
#include "widgets/controls/ui/tqz_edit.h"
#include "widgets/controls/ui/tqzibcomboedit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

using namespace qz;
using qz::buildings::F;

QPointer<TForm_Objektart_Gebaeude> Form_Objektart_Gebaeude;

namespace {

const QString kObjGebHinweisKurz = QStringLiteral(
    "Der auf der Basis der eingegebenen Daten berechnete Liegenschaftszinssatz ist kleiner als Null. Dies kann "
    "verschiedene Gründe haben.\r\n\r\nEine Möglichkeit ist, dass der eingegebene Boden(richt)wert für die angegebene "
    "Miete deutlich zu hoch ist. Das kann z.B. bei\r\nEigentumswohnungen der Fall sein, die in Obergeschossen von "
    "Gebäuden in Geschäftslagen liegen. Dort ist der BRW i.d.R. aufgrund \r\nder Geschäftslage sehr hoch. Für die "
    "Nutzung \"Wohnung\" wäre ein anderer, i.d.R. niedrigerer BRW anzusetzen.");
// Built from the short text, which must stay defined above it: constants in one source file are
// initialised in the order they are written.
const QString kObjGebHinweisLang = kObjGebHinweisKurz
                                   + QStringLiteral("\r\nNegative Liegenschaftszinssätze können sich aber z.B. auch "
                                                    "durch hohe Kaufpreise bei kurzen Restnutzungsdauern ergeben.");

const QString kObjGebKeinGebaeude =
    QStringLiteral("Sie müssen zuerst ein Gebäude anlegen, bevor sie einen Gebäudesachwert ermitteln können.");

// Gives 0 while the contract data is not open. Callers need no special case, as 0 selects the
// default help number and the plain land value captions.
int ObjGeb_Art(qz::Vertragssitzung &Vertrag)
{
    if (!Vertrag.Vertragsdaten().isActive())
        return 0;
    return F(Vertrag.Vertragsdaten(), "ART").asInteger();
}

} // namespace

// --- the tab page ---------------------------------------------------------------------------------

TForm_Objektart_Gebaeude::TForm_Objektart_Gebaeude(qz::Dienste &Dienste, QWidget *owner)
    : TForm_StdTSClient(Dienste, owner)
{
    setObjectName(QStringLiteral("Form_Objektart_Gebaeude"));
    // The newest page takes over the global pointer; the destructor therefore clears it only if it
    // still points to the page being destroyed.
    Form_Objektart_Gebaeude = this;
    auto *v = new QVBoxLayout(this);
    data::DataSource *sw = DM_Gebaeude ? DM_Gebaeude->DS_Sachwert : nullptr;
    data::DataSource *land = &m_dienste.Vertrag.Quelle(qz::Vertragsmenge::UnbebautesBaureifesLand);
    auto knopf = [&](QWidget *p, const char *name, const QString &text) {
        auto *b = new QPushButton(text, p);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    auto *g1 = new QGroupBox(QStringLiteral(" Sachwertfaktor "), this);
    auto *r1 = new QGridLayout(g1);
    // Row counter shared with the lambda below by reference. It is raised after each row, so z - 1
    // is the row just built, and it has to be reset to 0 for each new group because every group
    // has its own grid.
    int z = 0;
    auto zeile = [&](QGridLayout *r, const QString &caption, data::DataSource *q, const char *feld, bool editierbar,
                     QPushButton *b, const QString &einheit = QStringLiteral("€")) {
        TQZ_DBEdit *e = buildings::Feldzeile(r, z, caption, q, QString::fromLatin1(feld), einheit, editierbar);
        if (b)
            r->addWidget(b, z, 3);
        ++z;
        return e;
    };
    ButtonGebWert = knopf(g1, "ButtonGebWert", QStringLiteral("&Gebäudesachwerte"));
    ButtonAussenanl = knopf(g1, "ButtonAussenanl", QStringLiteral("Außenan&lagen"));
    ButtonBodenwertSW = knopf(g1, "ButtonBodenwertSW", QStringLiteral("B&odenwert"));
    ButtonSonstUmstSW = knopf(g1, "ButtonSonstUmstSW", QStringLiteral("&Besonderheiten"));
    // Collects the fields that trigger a recalculation when left. The totals ZEITWERT and ZWSUMME1
    // are built without being added, so leaving them starts nothing.
    QList<TQZ_DBEdit *> neuBerechnen;
    neuBerechnen << zeile(r1, QStringLiteral("Sachwert der Gebäude"), sw, "GEBAEUDEWERT", false, ButtonGebWert);
    neuBerechnen << zeile(r1, QStringLiteral("+ Sachwert der Außenanlagen"), sw, "AAN_WERT", false, ButtonAussenanl);
    zeile(r1, QStringLiteral("= Sachwert der Gebäude und Außenanlagen"), sw, "ZEITWERT", false, nullptr);
    // Edit_Bodenwert1 and Edit_Bodenwert2 are bound to the same BODENWERT field of the land set,
    // so both groups work on one value.
    Edit_Bodenwert1 = zeile(r1, QStringLiteral("+ Bodenwert"), land, "BODENWERT", true, ButtonBodenwertSW);
    // Fetches the caption created by Feldzeile so that showEvent can change it. This relies on the
    // caption being a QLabel in column 0 of the row; the cast would otherwise give null, and the
    // next line uses it directly.
    lblSachwertBodenwert = qobject_cast<QLabel *>(r1->itemAtPosition(z - 1, 0)->widget());
    lblSachwertBodenwert->setObjectName(QStringLiteral("lblSachwertBodenwert"));
    zeile(r1, QStringLiteral("= vorläufiger Sachwert"), sw, "ZWSUMME1", false, nullptr);
    neuBerechnen << zeile(r1, QStringLiteral("- besondere objektspezifische Grundstücksmerkmale"), land,
                          "SUMME_BESONDERHEITEN", false, ButtonSonstUmstSW);
    neuBerechnen << zeile(r1, QStringLiteral("Sachwertfaktor"), sw, "MARKTANPASSUNGSFAKTOR", false, nullptr, QString());
    v->addWidget(g1);
    auto *g2 = new QGroupBox(QStringLiteral(" Liegenschaftszinssatz "), this);
    auto *r2 = new QGridLayout(g2);
    z = 0;
    Button1 = knopf(g2, "Button1", QStringLiteral("Ertr&äge"));
    Button2 = knopf(g2, "Button2", QStringLiteral("B&odenwert"));
    Button3 = knopf(g2, "Button3", QStringLiteral("&Besonderheiten"));
    neuBerechnen << zeile(r2, QStringLiteral("Rohertrag"), sw, "MIETE_ORT_JAHR", false, Button1);
    Edit_Bodenwert2 = zeile(r2, QStringLiteral("Bodenwert"), land, "BODENWERT", true, Button2);
    Label5 = qobject_cast<QLabel *>(r2->itemAtPosition(z - 1, 0)->widget());
    Label5->setObjectName(QStringLiteral("Label5"));
    neuBerechnen << zeile(r2, QStringLiteral("- besondere objektspezifische Grundstücksmerkmale"), land,
                          "SUMME_BESONDERHEITEN", false, Button3);
    neuBerechnen << zeile(r2, QStringLiteral("Liegenschaftszinssatz"), sw, "LIEGENSCHAFTSZINS", false, nullptr,
                          QStringLiteral("%"));
    // Stays hidden until TimerLZS_Tick finds a negative yield. It sits in the yield row, one
    // column to the right of where zeile puts its buttons.
    ImageLZS = new QLabel(QStringLiteral("⚠"), g2);
    ImageLZS->setObjectName(QStringLiteral("ImageLZS"));
    ImageLZS->hide();
    ImageLZS->setToolTip(kObjGebHinweisKurz);
    r2->addWidget(ImageLZS, z - 1, 4);
    v->addWidget(g2);
    auto *g3 = new QGroupBox(this);
    auto *r3 = new QGridLayout(g3);
    z = 0;
    TQZ_DBEdit *ngeb = zeile(r3, QStringLiteral("pauschaler Wert von Nebengebäuden"), sw, "PAUSCH_NGEB", true, nullptr);
    ngeb->setQZ_EditType(ttEdit);
    neuBerechnen << ngeb;
    v->addWidget(g3);
    v->addStretch(1);
    // The land value fields are added here because their rows were assigned to members above
    // instead of being streamed into the list.
    neuBerechnen << Edit_Bodenwert1 << Edit_Bodenwert2;
    // The handler captures nothing and looks at the global data module at the moment a field is
    // left, so a module that is missing then is simply skipped.
    for (TQZ_DBEdit *e : neuBerechnen)
        buildings::Beim_Verlassen(e, [] {
            if (DM_Gebaeude)
                DM_Gebaeude->Berechne_Sachwert();
        });

    // Edits are posted before the list opens. The inner block destroys the dialog before the
    // recalculation, so that runs on the building data as the dialog left it.
    connect(ButtonGebWert, &QPushButton::clicked, this, [this] {
        Vor_Dialog();
        {
            TForm_Gebaeudeliste d(m_dienste, this);
            d.exec();
        }
        DM_Gebaeude->Berechne_Sachwert();
    });
    connect(ButtonAussenanl, &QPushButton::clicked, this, [this] { Zeige_Aussenanlagen(m_dienste, this); });
    connect(ButtonBodenwertSW, &QPushButton::clicked, this, [this] { Bodenwert(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Bodenwert(); });
    connect(ButtonSonstUmstSW, &QPushButton::clicked, this, [this] { Besonderheiten(ButtonSonstUmstSW); });
    connect(Button3, &QPushButton::clicked, this, [this] { Besonderheiten(Button3); });
    // The callback may be unset, in which case only the recalculation runs. An exception from the
    // income window is logged and stopped here, so it neither travels into the Qt event loop nor
    // prevents the recalculation.
    connect(Button1, &QPushButton::clicked, this, [this] {
        Vor_Dialog();
        if (auto &f = buildings::Fenster(); f.Ertraege) {
            try {
                f.Ertraege(this);
            } catch (...) {
                qz::Ausnahme_Protokollieren("Gebäude: Öffnen der Erträge");
            }
        }
        DM_Gebaeude->Berechne_Sachwert();
    });
    // The warning is polled once a second rather than set by the calculation, so it follows a new
    // result after at most about a second, whichever dialog or field caused it. The timer is a
    // child of the page and ends with it.
    TimerLZS = new QTimer(this);
    TimerLZS->setInterval(1000);
    connect(TimerLZS, &QTimer::timeout, this, [this] { TimerLZS_Tick(); });
    TimerLZS->start();
}

TForm_Objektart_Gebaeude::~TForm_Objektart_Gebaeude()
{
    if (Form_Objektart_Gebaeude == this)
        Form_Objektart_Gebaeude = nullptr;
}

// Maps the contract kind to the help number for the special features dialog; some kinds share a
// page. Kind 9 falls through with 7 to 107220, while 0, 1, 11 and 12 have no case and get 101220.
int TForm_Objektart_Gebaeude::Besonderheiten_Hilfekontext(int Art)
{
    switch (Art) {
    case 2: return 102220;
    case 3: return 103220;
    case 4: return 105220;
    case 5:
    case 6: return 104220;
    case 7:
    case 9: return 107220;
    case 8:
    case 10: return 108220;
    case 13:
    case 14: return 110220;
    default: return 101220;
    }
}

void TForm_Objektart_Gebaeude::showEvent(QShowEvent *e)
{
    TForm_StdTSClient::showEvent(e);
    const int art = ObjGeb_Art(m_dienste.Vertrag);
    // Stored on the buttons at each showing because the contract kind can differ from the last
    // time. Besonderheiten() reads the number back from the clicked button.
    for (QPushButton *b : {ButtonSonstUmstSW, Button3})
        b->setProperty("HelpContext", Besonderheiten_Hilfekontext(art));
    if (!DM_Gebaeude)
        return;
    // An already open set is left alone, so showing the page again does not reopen the data.
    if (!DM_Gebaeude->IBQuery_Sachwert().isActive())
        DM_Gebaeude->Open_Gebaeude();
    // Counterpart of Close_Gebaeude() in closeEvent: the lookup lists are opened on each showing
    // and released on closing.
    if (DM_Nachschlagelisten_Gebaeude)
        DM_Nachschlagelisten_Gebaeude->Open_Gebaeude();
    buildings::Zeilen_Anlegen(buildings::Nur_Lesen(), DM_Gebaeude->IBQuery_Sachwert(), DM_Gebaeude->Gebaeude());
    // For kinds 5, 6, 13 and 14 the land value is a share. Both captions then say so, and the
    // cursor goes to the first building before the calculation.
    const bool anteilig = art == 5 || art == 6 || art == 13 || art == 14;
    const QString text = anteilig ? QStringLiteral("+ Bodenwert (anteilig)") : QStringLiteral("+ Bodenwert");
    lblSachwertBodenwert->setText(text);
    Label5->setText(anteilig ? QStringLiteral("Bodenwert (anteilig)") : QStringLiteral("Bodenwert"));
    if (anteilig)
        DM_Gebaeude->Gebaeude().first();
    // Has to come last, since it needs the sets opened above and the cursor already in place.
    DM_Gebaeude->Berechne_Sachwert();
}

void TForm_Objektart_Gebaeude::closeEvent(QCloseEvent *e)
{
    // In read-only mode nothing is posted, but the lookup lists are still closed. The posts run
    // before the base class handles the event, so pending input is handed over while the page is
    // still open.
    if (DM_Gebaeude) {
        const bool schreiben = !buildings::Nur_Lesen();
        if (schreiben)
            Post_DataSet(DM_Gebaeude->IBQuery_Sachwert());
        if (DM_Nachschlagelisten_Gebaeude)
            DM_Nachschlagelisten_Gebaeude->Close_Gebaeude();
        if (schreiben) {
            Post_DataSet(m_dienste.Vertrag.Menge(qz::Vertragsmenge::Bemerkung_UBBL));
            Post_DataSet(m_dienste.Vertrag.Land());
        }
    }
    TForm_StdTSClient::closeEvent(e);
}

// Writes the page's pending input in the calculation and land sets, so that a dialog opened next
// starts from posted values. Does nothing in read-only mode or without the data module.
void TForm_Objektart_Gebaeude::Vor_Dialog()
{
    if (!buildings::Nur_Lesen() && DM_Gebaeude) {
        Post_DataSet(DM_Gebaeude->IBQuery_Sachwert());
        Post_DataSet(m_dienste.Vertrag.Land());
    }
}

// Opens the land value dialog and recalculates only when the result is 1. The page's own edits are
// posted before the Sicherungspunkt is entered and so lie outside it. An unset callback is caught
// first, because the condition stops before the dialog would run.
void TForm_Objektart_Gebaeude::Bodenwert()
{
    Vor_Dialog();
    auto &f = buildings::Fenster();
    if (!f.Bodenwert || Sicherungspunkt::Ausfuehren(m_dienste, [&f, this] { return f.Bodenwert(this); }) != 1)
        return;
    // The order matters: the relative land value is worked out first, then the land value, then
    // the check of the relative value. The cost value follows at the end because the land value is
    // one of its summands.
    m_dienste.Vertrag.Rechnen(qz::Vertragsschritt::Bodenwert_Relativ);
    m_dienste.Vertrag.Rechnen(qz::Vertragsschritt::Bodenwert);
    m_dienste.Vertrag.Rechnen(qz::Vertragsschritt::RelBodenwert_Pruefen);
    DM_Gebaeude->Berechne_Sachwert();
}

// Shared by the buttons of both groups. The help number comes from the property set in showEvent;
// toInt() would give 0 if the page had never been shown.
void TForm_Objektart_Gebaeude::Besonderheiten(QPushButton *b)
{
    Vor_Dialog();
    if (auto &f = buildings::Fenster(); f.Besonderheiten)
        f.Besonderheiten(this, b->property("HelpContext").toInt());
}

void TForm_Objektart_Gebaeude::TimerLZS_Tick()
{
    // The conditions are evaluated from left to right, so the flag is read only from an open set
    // that has a record. Without a module, an open set or a record the result counts as not
    // negative and the sign is hidden.
    const bool negativ = DM_Gebaeude && DM_Gebaeude->IBQuery_Sachwert().isActive()
                         && !DM_Gebaeude->IBQuery_Sachwert().isEmpty()
                         && F(DM_Gebaeude->IBQuery_Sachwert(), "LZS_NEGATIV").asInteger() == 1;
    if (!negativ) {
        ImageLZS->hide();
        return;
    }
    // Keeps the tooltip from popping up every second. If the flag turns to 1, the first tick shows
    // sign and tooltip and the second returns here; only after a tick with another value has
    // hidden the sign can the tooltip appear again. isVisibleTo also recognises a sign switched on
    // while the page itself is hidden.
    if (ImageLZS->isVisible() || ImageLZS->isVisibleTo(this))
        return;
    Letzter_Hinweis = kObjGebHinweisLang;
    ImageLZS->show();
    // On a hidden page the sign is switched on without a tooltip, which would otherwise float over
    // another window. It is not made up for later, because the next tick returns early; the sign's
    // own tooltip remains.
    if (isVisible())
        QToolTip::showText(ImageLZS->mapToGlobal(QPoint(ImageLZS->width(), 0)),
                           QStringLiteral("Hinweis\n") + kObjGebHinweisLang, ImageLZS, QRect(), 5000);
}

// --- building list ----------------------------------------------------------------------------------

TForm_Gebaeudeliste::TForm_Gebaeudeliste(qz::Dienste &Dienste, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dienste(Dienste)
{
    setObjectName(QStringLiteral("Form_Gebaeudeliste"));
    setWindowTitle(QStringLiteral("Gebäudeliste"));
    setProperty("HelpContext", 102930);
    Button_Cancel->hide();
    BitBtn_Std_Help->hide();
    // Holds the dialog's whole content, so that it can be put into the base dialog's layout as one
    // block at the end.
    auto *flaeche = new QWidget(this);
    auto *v = new QVBoxLayout(flaeche);
    auto notiz = [&](const QString &text) {
        auto *l = new QLabel(text, flaeche);
        l->setWordWrap(true);
        qz::Als_Hinweis(l);
        return l;
    };
    v->addWidget(notiz(QStringLiteral("Wählen Sie in der nachfolgenden Liste das Gebäude aus, für das die "
                                      "Gebäudesachwertermittlung durchgeführt werden soll.")));
    auto *g1 = new QGroupBox(QStringLiteral(" Gebäudeliste "), flaeche);
    auto *gl = new QVBoxLayout(g1);
    auto *nav = new data::DBNavigator(g1);
    // Navigator and grid only move the cursor. Both hang on the same data source, so the row
    // selected here is the current record that Wertdialog reads.
    nav->browseOnly();
    Grid = new data::DBTableView(g1);
    Grid->setObjectName(QStringLiteral("DBGrid1"));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (DM_Gebaeude) {
        nav->setDataSource(DM_Gebaeude->DS_Gebaeude);
        Grid->setDataSource(DM_Gebaeude->DS_Gebaeude);
        Grid->setColumnLayout({{QStringLiteral("BEZEICHNUNG"), 212, QStringLiteral("Bezeichnung"), true},
                               {QStringLiteral("BAUJAHR"), -1, QStringLiteral("Baujahr"), true},
                               {QStringLiteral("CALC_STR_BERART"), -1, QStringLiteral("Berechnungsart"), true},
                               {QStringLiteral("GEBAEUDEWERT"), 112, QStringLiteral("Gebäudesachwert [€]"), true},
                               {QStringLiteral("LU_OBJEKTZUSTAND"), -1, QStringLiteral("Objektzustand"), true}});
    }
    gl->addWidget(nav);
    gl->addWidget(Grid, 1);
    v->addWidget(g1, 1);
    auto *g2 = new QGroupBox(QStringLiteral(" Art der Gebäudesachwertermittlung "), flaeche);
    auto *g2l = new QVBoxLayout(g2);
    g2l->addWidget(notiz(QStringLiteral("Soll die Gebäudesachwertermittlung für das oben ausgewählte Gebäude "
                                        "differenziert oder pauschal durchgeführt werden?")));
    Button2 = new QPushButton(QStringLiteral("&differenzierte Gebäudesachwertermittlung"), g2);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setToolTip(QStringLiteral("differenzierte Gebäudesachwertermittlung"));
    Button4 = new QPushButton(QStringLiteral("&pauschale  Gebäudesachwertermittlung"), g2);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button4->setToolTip(QStringLiteral("pauschale Gebäudesachwertermittlung"));
    g2l->addWidget(Button2);
    g2l->addWidget(Button4);
    v->addWidget(g2);
    Button5 = new QPushButton(QStringLiteral("&neues Gebäude erfassen"), flaeche);
    Button1 = new QPushButton(QStringLiteral("Gebäude &löschen"), flaeche);
    Button6 = new QPushButton(QStringLiteral("Ge&bäudebezeichnung/Baujahr ändern"), flaeche);
    for (QPushButton *b : {Button5, Button1, Button6})
        b->hide();
    // Index 0 puts the content above what the base dialog has already placed there, and the
    // stretch of 1 gives it the spare height.
    Hauptlayout->insertWidget(0, flaeche, 1);
    connect(Button2, &QPushButton::clicked, this, [this] { Wertdialog(false); });
    connect(Button4, &QPushButton::clicked, this, [this] { Wertdialog(true); });
    resize(640, 420);
}

// Opens the flat-rate or the detailed dialog for the current building. The return value tells only
// whether a dialog was opened, not whether the user confirmed it: false means there was no
// building to work on.
bool TForm_Gebaeudeliste::Wertdialog(bool Pauschal)
{
    if (!DM_Gebaeude || !DM_Gebaeude->Gebaeude().isActive() || DM_Gebaeude->Gebaeude().isEmpty()) {
        MessageDlg(kObjGebKeinGebaeude, MessageType::Error, DialogButton::Ok);
        return false;
    }
    data::DataSet &g = DM_Gebaeude->Gebaeude();
    // Value and calculation kind are read before the dialog exists, so it receives them as they
    // stood before any change made in it.
    const double wert = buildings::Zahl(g, "GEBAEUDEWERT");
    const int art = F(g, "BERECHNUNGSART").asInteger();
    if (Pauschal) {
        TForm_Gebaeude_Pauschal d(m_dienste, wert, art, this);
        d.exec();
    } else {
        TForm_Gebaeudewert d(m_dienste, wert, art, this);
        d.exec();
    }
    // Returns the keyboard to the list, so the user can move straight on to the next building.
    Grid->setFocus();
    return true;
}

// --- building dialogs ----------------------------------------------------------------------------

TForm_Gebaeude_Edit::TForm_Gebaeude_Edit(qz::Dienste &Dienste, QWidget *owner)
    : TForm_Gebaeudedialog(Dienste, owner)
{
    // The controls are bound to the current record of the building set, so the caller has to place
    // the cursor, or append a row, before opening the dialog.
    setObjectName(QStringLiteral("Form_Gebaeude_Edit"));
    setWindowTitle(QStringLiteral("neues Gebäude erfassen"));
    setProperty("HelpContext", 102830);
    auto *flaeche = new QWidget(this);
    auto *r = new QGridLayout(flaeche);
    QZIBComboEdit1 = new TQZIBComboEdit(flaeche);
    QZIBComboEdit1->setObjectName(QStringLiteral("QZIBComboEdit1"));
    // TForm_Gebaeude_aendern replaces this number with 212 in its own constructor, which runs
    // after this one.
    QZIBComboEdit1->QZIDErweiterteRechte = 209;
    QZIBComboEdit1->SetIB_Database(&m_dienste.Datenbank.Hauptdatenbank());
    QZIBComboEdit1->SetIB_TableName(QStringLiteral("N_NUTZUNG_BEBAUT"));
    buildings::Auswahlspalten(QZIBComboEdit1);
    QZIBComboEdit1->SetDropDownCount(8);
    QZIBComboEdit1->SetDataSource(Quelle());
    QZIBComboEdit1->SetDataField(QStringLiteral("BEZEICHNUNG"));
    r->addWidget(new QLabel(QStringLiteral("Bezeichnung"), flaeche), 0, 0);
    r->addWidget(QZIBComboEdit1, 0, 1, 1, 2);
    Edit_Baujahr =
        buildings::Feldzeile(r, 1, QStringLiteral("Baujahr"), Quelle(), QStringLiteral("BAUJAHR"), QString(), true);
    Objektzustand = new TQZ_DBLookupComboBox(flaeche);
    Objektzustand->setObjectName(QStringLiteral("DBLookupComboBox_Objektzustand"));
    if (DM_Nachschlagelisten_Gebaeude) {
        auto *liste = new data::DataSource(&DM_Nachschlagelisten_Gebaeude->IBQuery_N_Objektzustand(), this);
        Objektzustand->SetListSource(liste);
    }
    // The list shows BEZ while the matching ID is what goes into OBJEKTZUSTAND of the building.
    Objektzustand->SetKeyField(QStringLiteral("ID"));
    Objektzustand->SetListField(QStringLiteral("BEZ"));
    Objektzustand->SetDataSource(Quelle());
    Objektzustand->SetDataField(QStringLiteral("OBJEKTZUSTAND"));
    r->addWidget(new QLabel(QStringLiteral("Objektzustand:"), flaeche), 2, 0);
    r->addWidget(Objektzustand, 2, 1, 1, 2);
    Hauptlayout->insertWidget(0, flaeche, 1);
    resize(480, 170);
}

void TForm_Gebaeude_Edit::showEvent(QShowEvent *e)
{
    TForm_Gebaeudedialog::showEvent(e);
    // Set on each showing rather than in the constructor, so the box follows the read-only state
    // valid at that moment.
    QZIBComboEdit1->SetReadOnly(buildings::Nur_Lesen());
    QZIBComboEdit1->setFocus();
}

// Bestaetigt is set only after the post. If posting throws, neither the flag nor done(1) is
// reached and the dialog stays open. In read-only mode the dialog closes with 1 as well, but
// nothing is written and the flag is left alone.
void TForm_Gebaeude_Edit::OK_Klick()
{
    if (!buildings::Nur_Lesen()) {
        Post_DataSet(Gebaeude());
        Bestaetigt = true;
    }
    done(1);
}

TForm_Gebaeude_aendern::TForm_Gebaeude_aendern(qz::Dienste &Dienste, QWidget *owner)
    : TForm_Gebaeude_Edit(Dienste, owner)
{
    setObjectName(QStringLiteral("Form_Gebaeude_aendern"));
    setWindowTitle(QStringLiteral("Gebäudebezeichnung ändern"));
    QZIBComboEdit1->QZIDErweiterteRechte = 212;
    // Adds a block with the old values above the entry fields built by the base constructor.
    // Disabling the container disables the fields inside it too, so they serve only for
    // comparison.
    auto *alt = new QWidget(this);
    alt->setEnabled(false);
    auto *r = new QGridLayout(alt);
    Edit_Bezeichnung_Alt = new TQZ_Edit(alt);
    Edit_Baujahr_Alt = new TQZ_Edit(alt);
    r->addWidget(new QLabel(QStringLiteral("Gebäudebezeichnung"), alt), 0, 0);
    r->addWidget(Edit_Bezeichnung_Alt, 0, 1);
    r->addWidget(new QLabel(QStringLiteral("Baujahr"), alt), 1, 0);
    r->addWidget(Edit_Baujahr_Alt, 1, 1);
    Hauptlayout->insertWidget(0, alt);
    resize(480, 240);
}

void TForm_Gebaeude_aendern::showEvent(QShowEvent *e)
{
    // The old values are copied as plain text into fields without a data binding, so they stay put
    // while the user types into the bound fields below. With no current building the fields are
    // left as they are.
    if (DM_Gebaeude && Gebaeude().isActive() && !Gebaeude().isEmpty()) {
        Edit_Bezeichnung_Alt->setText(F(Gebaeude(), "BEZEICHNUNG").asString());
        Edit_Baujahr_Alt->setText(F(Gebaeude(), "BAUJAHR").asString());
    }
    TForm_Gebaeude_Edit::showEvent(e);
}

// Appends a building and lets the user fill it in. Returns the dialog result, where 1 means OK, or
// 0 when there is no data module or the contract is read-only. If the dialog ends otherwise and a
// row with, say, ID 17 was already posted, that row is located by its ID and deleted; a row still
// being edited is not touched by this step.
int Neues_Gebaeude_Erfassen(qz::Dienste &Dienste, QWidget *owner)
{
    if (!DM_Gebaeude || buildings::Nur_Lesen())
        return 0;
    data::DataSet &g = DM_Gebaeude->Gebaeude();
    g.first();
    g.append();
    // Taken before the dialog opens, because the cursor may have moved by the time it closes and
    // the ID is then the only way back to the new row. With a null ID no deletion is attempted.
    const QVariant id = F(g, "ID").value();
    int ergebnis = 0;
    {
        // The block ends the dialog's lifetime before the state of the data set is examined, so
        // whatever its destruction does to the row has already happened.
        TForm_Gebaeude_Edit d(Dienste, owner);
        ergebnis = d.exec();
    }
    // the data module may have posted the new row already (its operating-
    // cost record): without OK it goes again
    if (ergebnis != 1 && !id.isNull() && g.isActive() && !g.isEditing() && g.locate(QStringLiteral("ID"), id))
        g.deleteRecord();
    return ergebnis;
}

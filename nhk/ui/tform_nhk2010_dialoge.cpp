/*
 * Builds the dialogs around a building's NHK 2010 record: the table behind the weighted costs, a
 * choice of building type by picture, the size-factor table, the size modifications and the other
 * corrections. They keep little state of their own and work on the queries of shared data modules
 * and on the current building record of the contract session. FormShow opens or reads that data
 * and fills the controls. The modification and correction dialogs write into rows in edit mode,
 * which done() posts on OK, while edits still pending on the modification and correction rows are
 * cancelled. Queries must therefore be opened before coefficients or products are calculated.
 */
#include "nhk/ui/tform_nhk2010_dialoge.h"

#include "core/db_utils.h"
#include "core/dienste.h"
#include "core/mainwindowlink.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "nhk/nhk2010_bilder.h"
#include "nhk/nhk2010_ermittlung.h"
#include "nhk/nhk_abfragen.h"
#include "nhk/tdm_nachschlagelisten_nhk_2010.h"
#include "nhk/tdm_nhk2010.h"
#include "nhk/ui/nhk2000_ui_hilfen.h"
#include "nhk/ui/tform_nhk_2010.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/data/ui/databinding.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "widgets/controls/ui/tcolumnliste.h"
#include "widgets/controls/ui/tqzibcomboedit.h"
#include "widgets/forms/ui/tform_std.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace qz;
using namespace qz::nhk2010;

namespace qz::nhk2010 {

// An empty type returns an empty path without touching the database. Otherwise the name is bound
// as a query parameter, so quotes in a type name do no harm, and the BILD_1 value found is turned
// into a file path together with the system folder.
QString Typbild_zum_Typ(Datenbankdienst &datenbank, const QString &typ)
{
    if (typ.isEmpty())
        return {};
    const QString bild =
        nhk::Erster_Wert(datenbank, QStringLiteral("SELECT BILD_1 FROM N_NHK2010_GEBAEUDETYP_BEZ WHERE BEZ = :BEZ"),
                         {{"BEZ", typ}})
            .toString();
    return Typbild_Datei(bild, Systemordner());
}

// The result is empty while the main window has no module settings object, so callers must cope
// with an empty folder.
QString Systemordner()
{
    TModulspezifische_Einstellungen *modul = MainWindowLink::current().Modulspezifische_Einstellungen();
    return modul ? modul->Pfad_System : QString();
}

// Reads NHK_BERART afresh on each call, so the answer follows the current building record. The
// dialogs treat 1 as living area (WF) and 2 as gross floor area (BGF); with no building record, or
// a null field, the answer is 2.
int Bezugseinheit_des_Gebaeudes(Vertragssitzung &vertrag)
{
    data::DataSet *g = nhk::Aktueller_Gebaeudedatensatz(vertrag);
    if (!g)
        return 2;
    const data::Field &f = g->fieldByName(QStringLiteral("NHK_BERART"));
    return f.isNull() ? 2 : f.asInteger();
}

// The text names the unit that would be needed, not the one in force: with 1 (living area) it says
// the type needs BGF, with 2 it says WF. Other values give an empty text, and Pruefe_Auswahl then
// refuses without a message.
QString Auswahl_Meldung(int bezugseinheit)
{
    if (bezugseinheit == 1)
        return QStringLiteral("Der ausgewählte Gebäudetyp ist nur bei Bezugseinheit 'Brutto-Grundfläche (BGF)' "
                              "auswählbar.");
    if (bezugseinheit == 2)
        return QStringLiteral("Der ausgewählte Gebäudetyp ist nur bei Bezugseinheit 'Wohnfläche (WF)' auswählbar.");
    return {};
}

} // namespace qz::nhk2010

namespace {

data::Query &dlg_Rec()
{
    return DM_NHK2010()->IBQuery_NHK_2010();
}

// The "0,00" is a start text that stands until a form writes its first result.
QLabel *dlg_Wertpanel(QWidget *eltern)
{
    auto *l = new QLabel(QStringLiteral("0,00"), eltern);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(110);
    return l;
}

} // namespace

// --- derivation view ------------------------------------------------------------------------

TForm_NHK2010_Ermittlung::TForm_NHK2010_Ermittlung(qz::Dienste &dienste, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dienste(dienste)
{
    setObjectName(QStringLiteral("Form_NHK2010_Ermittlung"));
    setWindowTitle(QStringLiteral("NHK Ermittlung"));
    BitBtn_Std_Help->setProperty("HelpContext", 10553);
    auto *flaeche = new QWidget(this);
    auto *layout = new QVBoxLayout(flaeche);
    GroupBox1 = new QGroupBox(QStringLiteral(" Ermittlung der standardbezogenen NHK "), flaeche);
    auto *g = new QGridLayout(GroupBox1);
    VTNHK2010 = new QTreeWidget(GroupBox1);
    VTNHK2010->setObjectName(QStringLiteral("VTNHK2010"));
    VTNHK2010->setRootIsDecorated(false);
    VTNHK2010->setHeaderLabels({QStringLiteral("Standard"), QStringLiteral("Anteil [%]"),
                                QStringLiteral("NHK 2010 [€/m² BGF]"), QStringLiteral("gewogene NHK 2010 [€/m² BGF]"),
                                QStringLiteral("Anteil [%]"), QStringLiteral("NHK 2010 [€/m² BGF]"),
                                QStringLiteral("Anteil [%]"), QStringLiteral("NHK 2010 [€/m² BGF]")});
    const int breiten[8] = {80, 70, 130, 180, 60, 130, 60, 130};
    // Eight columns are created but the last four stay hidden, so just the first four widths
    // count: 80 + 70 + 130 + 180 = 460.
    int sichtbar = 0; // the width of the shown columns
    for (int k = 0; k < 8; ++k) {
        VTNHK2010->setColumnWidth(k, breiten[k]);
        VTNHK2010->setColumnHidden(k, k >= 4);
        if (k < 4)
            sichtbar += breiten[k];
    }
    g->addWidget(VTNHK2010, 0, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("gewogene NHK = "), GroupBox1), 1, 0);
    Panel3 = dlg_Wertpanel(GroupBox1);
    g->addWidget(Panel3, 1, 1);
    Label20 = new QLabel(QStringLiteral("€/m² BGF"), GroupBox1);
    g->addWidget(Label20, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("gewogener Standard ="), GroupBox1), 2, 0);
    DBEditWert = new QLineEdit(GroupBox1);
    DBEditWert->setObjectName(QStringLiteral("DBEditWert"));
    DBEditWert->setReadOnly(true);
    DBEditWert->setAlignment(Qt::AlignRight);
    // The weighted standard comes straight from the record through this binding, whereas Panel3 is
    // plain text that Baum_Fuellen has to set.
    data::DataBinding::bind(DBEditWert, DM_NHK2010()->DS_NHK_2010, QStringLiteral("STANDARD_WERT"));
    g->addWidget(DBEditWert, 2, 1);
    layout->addWidget(GroupBox1, 1);
    PanelHinweis = new QFrame(flaeche);
    auto *h = new QVBoxLayout(PanelHinweis);
    Memo1 = new QPlainTextEdit(PanelHinweis);
    Memo1->setReadOnly(true);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #ffff80; }"));
    // These sample lines are replaced by Zeige_Hinweis before it shows the panel.
    Memo1->setPlainText(QStringLiteral("Ausgabe der Wertbestimmung\nZeile 2\nZeile 3"));
    Memo1->setFixedHeight(60);
    h->addWidget(Memo1);
    PanelHinweis->hide();
    layout->addWidget(PanelHinweis);
    Hauptlayout->insertWidget(0, flaeche, 1);
    // every shown column whole, "gewogene NHK 2010" the last of them, beside
    // the frames, the margins and the vertical scroll bar
    const int rand = 2 * VTNHK2010->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 80;
    // With the present column widths the sum is at least 460 + 80 = 540, so the floor of 520 takes
    // effect only if the shown columns are made narrower.
    resize(std::max(520, sichtbar + rand), 300);
}

void TForm_NHK2010_Ermittlung::FormShow()
{
    TForm_StdDlg::FormShow();
    // The constructor labels everything for gross floor area, so only living area needs new texts.
    // Columns 2, 5 and 7 hold costs and share one heading, column 3 holds the weighted cost; 5 and
    // 7 are relabelled although hidden, so that the headings agree if they are ever shown.
    if (Bezugseinheit_des_Gebaeudes(m_dienste.Vertrag) == 1) {
        Label20->setText(QStringLiteral("€/m² WF"));
        for (int k : {2, 5, 7})
            VTNHK2010->headerItem()->setText(k, QStringLiteral("NHK 2010 [€/m² WF]"));
        VTNHK2010->headerItem()->setText(3, QStringLiteral("gewogene NHK 2010 [€/m² WF]"));
    }
    Baum_Fuellen();
}

// Recalculates the table, shows it and stores the shares of the shown rows, so opening this view
// also writes data. Without a result the panel shows 0,00, the tree stays empty and the method
// returns before Speichere_Anteile, which leaves the stored shares as they were.
void TForm_NHK2010_Ermittlung::Baum_Fuellen()
{
    VTNHK2010->clear();
    // A new Hinweiswahl for each fill makes the choice of hint start over with the unit that
    // applies now.
    m_hinweis = std::make_unique<Hinweiswahl>(Bezugseinheit_des_Gebaeudes(m_dienste.Vertrag));
    const std::optional<Tabellenergebnis> e = Berechne_NHK_Tabelle(m_dienste, *DM_NHK2010());
    Panel3->setText(Zahltext(e ? e->Gewichtete_NHK : 0.0, 2));
    if (!e)
        return;
    const std::vector<Ermittlungszeile> zeilen = Gezeigte_Zeilen(e->Tabelle);
    for (const Ermittlungszeile &z : zeilen) {
        auto *item = new QTreeWidgetItem(VTNHK2010);
        if (z.Mit_Namen) {
            // Standards are numbered from 1 in the lookup but from 0 in the row, so Zeile 0 asks
            // for standard 1. Rows without Mit_Namen keep an empty first column.
            QString name;
            DM_Nachschlagelisten_NHK_2010()->Get_Bez_Standard(z.Zeile + 1, name);
            item->setText(0, name);
        }
        item->setText(1, z.Anteil);
        item->setText(2, z.Kosten);
        item->setText(3, z.Beitrag);
        for (int k = 1; k <= 3; ++k)
            item->setTextAlignment(k, Qt::AlignRight | Qt::AlignVCenter);
        // the marker of a maker's level, else of a level with a cost value
        if (z.TH_Stufe == 1)
            item->setIcon(2, QIcon(Stufensymbol(true)));
        else if (z.Kosten != QLatin1String("0,00"))
            item->setIcon(2, QIcon(Stufensymbol(false)));
        // Each row offers its Wertart, and m_hinweis decides whether a text results.
        Zeige_Hinweis(z.Wertart);
    }
    // Receives the same row vector that filled the tree, so the stored shares match what the user
    // sees.
    Speichere_Anteile(m_dienste.Vertrag, *DM_NHK2010(), zeilen);
}

// Does nothing when no hint chooser exists yet or when it returns no text. An accepted text
// replaces the previous one, and the window grows by the memo's fixed 60 pixels plus 5 so that the
// tree keeps its height.
void TForm_NHK2010_Ermittlung::Zeige_Hinweis(const QString &flag)
{
    const std::optional<QString> text = m_hinweis ? m_hinweis->Anbieten(flag) : std::nullopt;
    if (!text)
        return;
    Memo1->setPlainText(*text);
    resize(width(), height() + Memo1->height() + 5);
    PanelHinweis->show();
}

// --- picture choice of the building type ----------------------------------------------------

TForm_NHK2010_GebaeudeTyp::TForm_NHK2010_GebaeudeTyp(qz::Dienste &dienste, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dienste(dienste)
{
    setObjectName(QStringLiteral("Form_NHK2010_GebaeudeTyp"));
    setWindowTitle(QStringLiteral("Gebäudetyp"));
    setProperty("HelpContext", 10008);
    setSizeGripEnabled(true);
    auto *flaeche = new QWidget(this);
    auto *raster = new QGridLayout(flaeche);
    // Tiles are laid out four to a row: index 5 lands in row 1, column 1. Object names count from
    // 1 while the arrays count from 0, the same shift that Waehle_Bild and Nummer make.
    for (int i = 0; i < kBilder; ++i) {
        auto *p = new QFrame(flaeche);
        p->setObjectName(QStringLiteral("Panel_Pic%1").arg(i + 1));
        p->setFrameShape(QFrame::Box);
        p->setAutoFillBackground(true);
        auto *v = new QVBoxLayout(p);
        auto *bild = new QLabel(p);
        bild->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        bild->setFixedSize(120, 110);
        bild->setAlignment(Qt::AlignCenter);
        auto *text = new QLabel(p);
        text->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        text->setFixedWidth(150);
        v->addWidget(bild, 0, Qt::AlignHCenter);
        v->addWidget(text, 1);
        // Frame and picture both get the filter because either can be the target of a click. The
        // caption needs none: a plain QLabel leaves mouse presses unhandled, and Qt passes them on
        // to the frame.
        p->installEventFilter(this);
        bild->installEventFilter(this);
        Panel_Pic[i] = p;
        Image[i] = bild;
        Label[i] = text;
        raster->addWidget(p, i / 4, i % 4);
    }
    Hauptlayout->insertWidget(0, flaeche, 1);
}

// Blanks all tiles first, since a list shorter than kBilder fills only the leading ones and the
// rest would keep captions and pictures from an earlier showing. Position 0 means that the current
// type has not been found in the list.
void TForm_NHK2010_GebaeudeTyp::Leere_Bilder()
{
    for (int i = 0; i < kBilder; ++i) {
        Label[i]->clear();
        Image[i]->clear();
        Image[i]->hide();
    }
    m_position = 0;
}

// Gebaeudeart, Nutzungsgruppe and Gebaeudetyp must be set before the dialog is shown. If the group
// or the kind is empty, the dialog closes itself with Rejected, a result that done() lets through
// without checking the selection.
void TForm_NHK2010_GebaeudeTyp::FormShow()
{
    TForm_StdDlg::FormShow();
    Leere_Bilder();
    if (Nutzungsgruppe.isEmpty() || Gebaeudeart.isEmpty()) {
        nhk2000::Info(QStringLiteral("Zur Auswahl des Gebäudetyps ist die Eingabe der \"Nutzungsgruppe\", der "
                                     "\"Gebäudeart\" und des \"Standards\" erforderlich. Bitte überprüfen Sie diese "
                                     "Eingaben."));
        // closed once the modal loop runs
        QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
        return;
    }
    TDM_Nachschlagelisten_NHK_2010 &listen = *DM_Nachschlagelisten_NHK_2010();
    data::Query &q = listen.Query_GebTyp_Bild();
    nhk::Oeffne_Liste(q, {{"Geb", Gebaeudeart}});
    const QString ordner = Systemordner();
    int zaehler = 0;
    // The counter runs over the whole list, also past the last tile, because the current type may
    // lie further back. If its name occurs twice, the later row determines m_position.
    for (data::Walk walk(q); !q.eof(); q.next(), ++zaehler) {
        const QString bez = q.fieldByName(QStringLiteral("BEZ")).asString();
        if (bez == Gebaeudetyp)
            m_position = zaehler + 1;
        // Rows beyond the tiles are still compared with the current type above, but there is no
        // control left to fill; going on would index past the arrays.
        if (zaehler >= kBilder)
            continue;
        const QString datei = Typbild_Datei(q.fieldByName(QStringLiteral("BILD_1")).asString(), ordner);
        const QPixmap bild = datei.isEmpty() ? QPixmap() : QPixmap(datei);
        // A missing path or an image Qt cannot load leaves the picture hidden, while caption and
        // tooltips are still set, so the type remains selectable.
        if (!bild.isNull()) {
            Image[zaehler]->setPixmap(
                bild.scaled(Image[zaehler]->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
            Image[zaehler]->show();
        }
        QString prefix;
        listen.GetKatalogtyp(Gebaeudeart, bez, prefix);
        // The caption is the tile's only record of its type: Waehle_Bild and Pruefe_Auswahl
        // recover the name from it with Typ_aus_Beschriftung. A change to how prefix and name are
        // joined must be matched there.
        Label[zaehler]->setText(prefix + bez);
        const QString hinweis = prefix + q.fieldByName(QStringLiteral("BEZ_HINT")).asString();
        Label[zaehler]->setToolTip(hinweis);
        Image[zaehler]->setToolTip(hinweis);
        Panel_Pic[zaehler]->setToolTip(hinweis);
    }
    // A type in third place marks tile 3. Position 0 (not found) and positions beyond the last
    // tile fall back to tile 1, so a tile is marked from the start.
    Waehle_Bild(m_position >= 1 && m_position <= kBilder ? m_position : 1);
}

// Takes a tile number from 1 to kBilder and ignores others, keeping the earlier selection.
// Gewaehlter_Typ is set before any check of the unit, so until done() accepts, it may hold a type
// that cannot be chosen.
void TForm_NHK2010_GebaeudeTyp::Waehle_Bild(int n)
{
    if (n < 1 || n > kBilder)
        return;
    Gewaehlter_Typ = Typ_aus_Beschriftung(Label[n - 1]->text());
    for (int i = 0; i < kBilder; ++i) {
        const bool gewaehlt = i == n - 1;
        Panel_Pic[i]->setStyleSheet(gewaehlt ? QStringLiteral("QFrame { background: rgb(166, 202, 240); }")
                                             : QString());
        Label[i]->setStyleSheet(gewaehlt ? QStringLiteral("QLabel { background: rgb(166, 202, 240); color: black; }")
                                         : QStringLiteral("QLabel { color: black; }"));
    }
    m_markiert = n;
}

// Returns 0 for objects that are neither a tile's frame nor its picture; the event filter relies
// on this to leave foreign events alone.
int TForm_NHK2010_GebaeudeTyp::Nummer(QObject *o) const
{
    for (int i = 0; i < kBilder; ++i)
        if (o == Panel_Pic[i] || o == Image[i])
            return i + 1;
    return 0;
}

// Looks up the type behind the control and asks the lookup module whether it fits the building's
// unit. A control outside the tiles counts as an empty type. With meldung false the answer is
// given silently, which lets callers test without a second message.
bool TForm_NHK2010_GebaeudeTyp::Pruefe_Auswahl(QObject *control, bool meldung)
{
    const int n = Nummer(control);
    const QString typ = n > 0 ? Typ_aus_Beschriftung(Label[n - 1]->text()) : QString();
    const int einheit = Bezugseinheit_des_Gebaeudes(m_dienste.Vertrag);
    if (DM_Nachschlagelisten_NHK_2010()->Get_Gebaeudetyp_Auswaehlbar(typ, einheit))
        return true;
    const QString text = Auswahl_Meldung(einheit);
    if (meldung && !text.isEmpty())
        nhk2000::Info(text);
    return false;
}

// Qt delivers a press before the double click, so the message for an unsuitable type appears on
// the press and the double-click branch tests silently. The double click accepts the dialog only
// if that test succeeds.
bool TForm_NHK2010_GebaeudeTyp::eventFilter(QObject *o, QEvent *e)
{
    const int n = Nummer(o);
    if (n > 0 && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)) {
        Waehle_Bild(n);
        Pruefe_Auswahl(o, e->type() == QEvent::MouseButtonPress);
        if (e->type() == QEvent::MouseButtonDblClick && Pruefe_Auswahl(o, false))
            done(QDialog::Accepted);
        // Consuming the event keeps a click on the picture from travelling on to its frame and
        // being handled twice.
        return true;
    }
    return TForm_StdDlg::eventFilter(o, e);
}

// Guards every way of accepting, whether by button or by double click: if the marked type does not
// fit the unit, the method returns without calling the base class and the dialog stays open. With
// no tile marked, the OK button stands in as the control, which Nummer maps to 0 and so to an
// empty type.
void TForm_NHK2010_GebaeudeTyp::done(int r)
{
    if (r == QDialog::Accepted) {
        QObject *control = m_markiert > 0 ? static_cast<QObject *>(Panel_Pic[m_markiert - 1]) : Button_OK;
        if (!Pruefe_Auswahl(control, true))
            return;
    }
    TForm_StdDlg::done(r);
}

// --- building-size assistant ------------------------------------------------------------------

TForm_NHK2010_Assi_BGF::TForm_NHK2010_Assi_BGF(QWidget *owner)
    : TForm_StdDlg(owner)
    , m_gruppentitel(QStringLiteral(" Ermittlung des Korrekturfaktors für die Gebäudegröße "))
{
    setObjectName(QStringLiteral("Form_NHK2010_Assi_BGF"));
    setWindowTitle(QStringLiteral("Korrekturfaktor Gebäudegröße BGF"));
    auto *flaeche = new QWidget(this);
    auto *layout = new QVBoxLayout(flaeche);
    GroupBox1 = new QGroupBox(m_gruppentitel, flaeche);
    auto *g = new QGridLayout(GroupBox1);
    VTNHK2010 = new QTreeWidget(GroupBox1);
    VTNHK2010->setObjectName(QStringLiteral("VTNHK2010"));
    VTNHK2010->setRootIsDecorated(false);
    VTNHK2010->setHeaderLabels({QStringLiteral("Bezeichnung"), QStringLiteral("Korrekturfaktor")});
    VTNHK2010->setColumnWidth(0, 250);
    VTNHK2010->setColumnWidth(1, 90);
    g->addWidget(VTNHK2010, 0, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Korrekturfaktor ="), GroupBox1), 1, 0, Qt::AlignRight);
    Panel3 = dlg_Wertpanel(GroupBox1);
    g->addWidget(Panel3, 1, 1);
    layout->addWidget(GroupBox1, 1);
    Hauptlayout->insertWidget(0, flaeche, 1);
    resize(400, 300);
}

namespace {

// Kind and type of the NHK 2010 dialog's boxes.
std::pair<int, int> dlg_Art_und_Typ(const TForm_NHK_2010 *d)
{
    // The pair of -1 stands for a missing NHK dialog. Otherwise both numbers are looked up from
    // the texts now displayed in its boxes, so a choice not yet saved already counts.
    if (!d)
        return {-1, -1};
    TDM_Nachschlagelisten_NHK_2010 &listen = *DM_Nachschlagelisten_NHK_2010();
    return {listen.Suche_Gebaeudeart_Akt_Nutzungsgruppe(d->ComboBox_Gebaeudeart->currentText()),
            listen.Suche_Gebaeudetyp_Bez(d->ComboBox_Gebaeudetyp->currentText())};
}

} // namespace

void TForm_NHK2010_Assi_BGF::FormShow()
{
    TForm_StdDlg::FormShow();
    const double a = NHK_Dialog ? NHK_Dialog->Bezugsgroesse : 0.0;
    // The title is rebuilt from the stored base text, so showing the form again replaces the old
    // size instead of appending a second one.
    GroupBox1->setTitle(m_gruppentitel + Zahltext(a, 2) + QStringLiteral(" m² "));
    Fuelle_Baum();
    const std::optional<double> f = Berechne_Korrekturfaktor();
    // No factor gives an empty panel, which keeps "not derivable" apart from a real value of 0,00.
    Panel3->setText(f ? Zahltext(*f, 2) : QString());
}

// Fills the display rows only. The factor comes from a separate read in Berechne_Korrekturfaktor,
// and both use the same kind and type so that table and result belong together.
void TForm_NHK2010_Assi_BGF::Fuelle_Baum()
{
    VTNHK2010->clear();
    const auto [art, typ] = dlg_Art_und_Typ(NHK_Dialog);
    for (const Verweiszeile &z : Lies_Verweiszeilen(art, typ)) {
        auto *item = new QTreeWidgetItem(VTNHK2010, {z.BEZ, Zahltext(z.Wert, 2)});
        item->setTextAlignment(1, Qt::AlignCenter);
    }
}

// Picks the factor for the dialog's Bezugsgroesse from the size steps of this kind and type;
// without an NHK dialog the size is 0.0.
std::optional<double> TForm_NHK2010_Assi_BGF::Berechne_Korrekturfaktor()
{
    const auto [art, typ] = dlg_Art_und_Typ(NHK_Dialog);
    return Groessenfaktor(Lies_Groessenstufen(art, typ), NHK_Dialog ? NHK_Dialog->Bezugsgroesse : 0.0);
}

// --- object-size and flat-size modifications --------------------------------------------------

TForm_NHK2010_Modifizierung::TForm_NHK2010_Modifizierung(qz::Dienste &dienste, Art art, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_art(art)
    , m_dienste(dienste)
{
    // One class serves three windows, and m_art decides captions, size column, coefficient table
    // and result columns.
    const bool bgf = art == Art::BGF;
    setObjectName(bgf                   ? QStringLiteral("Form_NHK2010_Moddifizierung_BGF")
                  : art == Art::Wohnung ? QStringLiteral("Form_NHK2010_Moddifizierung_Wohnung")
                                        : QStringLiteral("Form_NHK2010_Moddifizierung_Wohnung_GR"));
    setWindowTitle(bgf ? QStringLiteral("Modifizierung aufgrund Bruttogrundfläche")
                       : QStringLiteral("Modifizierung aufgrund Wohnungsgröße"));
    BitBtn_Std_Help->setProperty("HelpContext", 10559);
    Button_FHelp->setProperty("HelpContext", 10024);
    Button_FHelp->show();
    TDM_NHK2010 &nhk = *DM_NHK2010();
    // m_gebaeude stays null when there is no current building record, so the other methods test it
    // before use.
    if (data::DataSet *g = nhk::Aktueller_Gebaeudedatensatz(m_dienste.Vertrag))
        m_gebaeude = new data::DataSource(g, this);
    const QString einheit = bgf ? QStringLiteral("m² BGF") : QStringLiteral("m² WF");
    const QString koeff = QStringLiteral("; Umrechnungskoeffizient");
    auto *flaeche = new QWidget(this);
    auto *g = new QGridLayout(flaeche);
    Label3 = new QLabel(bgf ? QStringLiteral("Modifizierung aufgrund Objektgröße")
                            : QStringLiteral("Modifizierung aufgrund Wohnungsgröße"),
                        flaeche);
    g->addWidget(Label3, 0, 0, 1, 5);
    Label4 = new QLabel(bgf ? QStringLiteral("Bruttogrundfläche des Bewertungsobjekts")
                            : QStringLiteral("Ø Wohnungsgröße des Bewertungsobjekts"),
                        flaeche);
    Label5 = new QLabel(bgf ? QStringLiteral("Bruttogrundfläche des Standardobjekts")
                            : QStringLiteral("Ø Wohnungsgröße des Standardobjekts"),
                        flaeche);
    DBEdit1 =
        nhk2000::Feldedit(flaeche, m_gebaeude, QStringLiteral("GEB_MITTLERE_WNF"), false, [this] { DBEdit1Exit(); });
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    auto *standard = new QFrame(flaeche);
    standard->setObjectName(QStringLiteral("Panel3"));
    // Disabling the frame also disables the edit inside it: the standard object's size is shown
    // here but not typed in.
    standard->setEnabled(false);
    auto *sl = new QHBoxLayout(standard);
    sl->setContentsMargins(0, 0, 0, 0);
    // DBEdit3Exit repeats this mapping from variant to size column. Both must agree, or the
    // coefficient would be derived from a different size than the one shown.
    const QString groesse = art == Art::Wohnung ? QStringLiteral("OBJEKTGROESSE")
                            : bgf               ? QStringLiteral("OBJEKTGROESSE2")
                                                : QStringLiteral("WOHNGROESSE");
    DBEdit3 = nhk2000::Feldedit(standard, DM_Nachschlagelisten_NHK_2010()->DS_LISTE, groesse, true,
                                [this] { DBEdit3Exit(); });
    DBEdit3->setObjectName(QStringLiteral("DBEdit3"));
    sl->addWidget(DBEdit3);
    data::DataSource *mod = nhk.DS_NHK2010_MODIFIZIER;
    // Both coefficients stay editable, and their callback recalculates the factor, so a typed
    // value can replace the one from the table.
    DBEdit2 = nhk2000::Feldedit(flaeche, mod, Ergebnisspalte("W_KM"), false, [this] { Calculate(); });
    DBEdit4 = nhk2000::Feldedit(flaeche, mod, Ergebnisspalte("W_KS"), false, [this] { Calculate(); });
    DBEdit7 = nhk2000::Feldedit(flaeche, mod, Ergebnisspalte("W_FAKTOR"));
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit4->setObjectName(QStringLiteral("DBEdit4"));
    DBEdit7->setObjectName(QStringLiteral("DBEdit7"));
    Panel1 = new QLabel(flaeche);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setEnabled(false);
    g->addWidget(Label4, 1, 0);
    g->addWidget(DBEdit1, 1, 1);
    g->addWidget(new QLabel(einheit + koeff, flaeche), 1, 2);
    g->addWidget(DBEdit2, 1, 3);
    g->addWidget(Label5, 2, 0);
    g->addWidget(standard, 2, 1);
    g->addWidget(new QLabel(einheit + koeff, flaeche), 2, 2);
    g->addWidget(DBEdit4, 2, 3);
    g->addWidget(Panel1, 1, 4, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Faktor"), flaeche), 3, 3, Qt::AlignRight);
    g->addWidget(DBEdit7, 3, 4);
    Hauptlayout->insertWidget(0, flaeche, 1);
}

// Wohnung_GR gets its own set of columns, for example W_KM2 instead of W_KM, and so can be stored
// beside another modification. Wohnung and BGF share the columns without suffix, where the later
// one overwrites the earlier.
QString TForm_NHK2010_Modifizierung::Ergebnisspalte(const char *basis) const
{
    return QString::fromLatin1(basis) + (m_art == Art::Wohnung_GR ? QStringLiteral("2") : QString());
}

// Finds the conversion coefficient for size v in the table that fits variant and usage group. An
// empty result has to be read with the flags: ohne_tabelle means that no table applies to this
// group, darunter that v lies below the smallest size in the table.
std::optional<double> TForm_NHK2010_Modifizierung::Koeffizient(double v, bool &ohne_tabelle, bool &darunter)
{
    const int gruppe =
        DM_NHK2010()->Get_ID_Nutzungsgruppe(dlg_Rec().fieldByName(QStringLiteral("NUTZUNGSGRUPPE")).asString());
    const bool efh = gruppe == 1;
    const bool mfh = gruppe == 2 || gruppe == 3;
    // Wohnung has tables for groups 1 to 3, BGF for group 1 only, Wohnung_GR for 2 and 3. Group 2
    // with BGF therefore ends here without a lookup.
    ohne_tabelle = m_art == Art::Wohnung ? !(efh || mfh) : m_art == Art::BGF ? !efh : !mfh;
    darunter = false;
    if (ohne_tabelle)
        return std::nullopt;
    TDM_Nachschlagelisten_NHK_2010 &listen = *DM_Nachschlagelisten_NHK_2010();
    QString groesse;
    QString koeff = QStringLiteral("KOEFF");
    if (m_art == Art::Wohnung) {
        listen.Open_Wohnungsgroessen_GR(efh, true);
        groesse = efh ? QStringLiteral("EFH") : QStringLiteral("MFH2");
        const double standard = nhk2000::Zahl(listen.Query_Liste(), QStringLiteral("OBJEKTGROESSE"));
        // The cast drops decimals, so a standard size of 150.9 still selects KOEFF2 while 151
        // stays with KOEFF.
        if (static_cast<int>(standard) == 150)
            koeff = QStringLiteral("KOEFF2");
    } else if (m_art == Art::BGF) {
        listen.Open_Wohnungsgroessen2(true, true);
        groesse = QStringLiteral("EFH2");
    } else {
        listen.Open_Wohnungsgroessen(false, true);
        groesse = QStringLiteral("MFH");
    }
    std::vector<Umrechnungszeile> tabelle;
    // The size list is closed on failure too, before the error travels on; otherwise it would stay
    // open for the next lookup.
    try {
        tabelle = Lies_Umrechnungstabelle(listen.IBQuery_WHN_GR(), groesse, koeff);
    } catch (...) {
        listen.Close_Wohnungsgroessen();
        throw;
    }
    listen.Close_Wohnungsgroessen();
    // the walk needs the sizes in ascending order
    std::sort(tabelle.begin(), tabelle.end(),
              [](const Umrechnungszeile &a, const Umrechnungszeile &b) { return a.Groesse < b.Groesse; });
    // Relies on the sort above, as front() must be the smallest size. With sizes 50 and 70, a v of
    // 40 sets the flag and 50 does not; an empty table leaves it false.
    darunter = !tabelle.empty() && v < tabelle.front().Groesse;
    return Umrechnungskoeffizient(tabelle, v);
}

// Derives the valued object's coefficient from GEB_MITTLERE_WNF, stores it in W_KM or W_KM2 and
// recalculates. FormShow passes meldung as false so that merely opening the dialog raises no
// message.
void TForm_NHK2010_Modifizierung::DBEdit1Exit(bool meldung)
{
    data::DataSet *g = m_gebaeude ? m_gebaeude->dataSet() : nullptr;
    bool ohne = false;
    bool darunter = false;
    const std::optional<double> k =
        Koeffizient(g ? nhk2000::Zahl(*g, QStringLiteral("GEB_MITTLERE_WNF")) : 0.0, ohne, darunter);
    if (ohne) {
        Calculate();
        return;
    }
    if (k) {
        // A read-only contract skips the write but still reaches Calculate, which then just
        // refreshes the panel.
        if (!m_dienste.Vertrag.Get_Read_Only()) {
            data::Query &mod = DM_NHK2010()->IBQuery_NHK2010_MODIFIZIER();
            Edit_DataSet(mod);
            mod.fieldByName(Ergebnisspalte("W_KM")).setAsFloat(*k);
        }
        Calculate();
        return;
    }
    if (meldung)
        nhk2000::Info(m_art == Art::BGF ? QStringLiteral("Ein Umrechnungskoeffizient für die angegebene "
                                                         "Bruttogrundfläche ist mit Hilfe der Umrechnungstabelle "
                                                         "nicht ableitbar.")
                                        : QStringLiteral("Ein Umrechnungskoeffizient für die angegebene "
                                                         "Wohnungsgröße ist mit Hilfe der Umrechnungstabelle nicht "
                                                         "ableitbar."));
    // Below the smallest table size the factor is recalculated from the coefficients already in
    // the row. In the other cases without a coefficient the factor is left alone.
    if (darunter)
        Calculate();
}

// Counterpart of DBEdit1Exit for the standard object, writing W_KS or W_KS2. It does not
// recalculate after the write, so FormShow calls Calculate behind it.
void TForm_NHK2010_Modifizierung::DBEdit3Exit()
{
    const QString spalte = m_art == Art::Wohnung ? QStringLiteral("OBJEKTGROESSE")
                           : m_art == Art::BGF   ? QStringLiteral("OBJEKTGROESSE2")
                                                 : QStringLiteral("WOHNGROESSE");
    bool ohne = false;
    bool darunter = false;
    const std::optional<double> k =
        Koeffizient(nhk2000::Zahl(DM_Nachschlagelisten_NHK_2010()->Query_Liste(), spalte), ohne, darunter);
    if (ohne) {
        Calculate();
        return;
    }
    if (k && !m_dienste.Vertrag.Get_Read_Only()) {
        data::Query &mod = DM_NHK2010()->IBQuery_NHK2010_MODIFIZIER();
        Edit_DataSet(mod);
        mod.fieldByName(Ergebnisspalte("W_KS")).setAsFloat(*k);
    }
}

// Computes the factor from both coefficients of the variant's column set. A null coefficient is
// passed on as missing, not as zero, although the panel displays it as 0,00: 1.05 and null show
// "1,05 / 0,00". Without an open, filled modification row nothing happens, and under a read-only
// contract only the panel changes.
void TForm_NHK2010_Modifizierung::Calculate()
{
    data::Query &mod = DM_NHK2010()->IBQuery_NHK2010_MODIFIZIER();
    if (!mod.isActive() || mod.isEmpty())
        return;
    const auto wert = [&](const char *basis) {
        const data::Field &f = mod.fieldByName(Ergebnisspalte(basis));
        return f.isNull() ? std::nullopt : std::optional<double>(f.asFloat());
    };
    const std::optional<double> km = wert("W_KM");
    const std::optional<double> ks = wert("W_KS");
    Panel1->setText(Zahltext(km.value_or(0), 2) + QStringLiteral(" / ") + Zahltext(ks.value_or(0), 2));
    if (m_dienste.Vertrag.Get_Read_Only())
        return;
    Edit_DataSet(mod);
    mod.fieldByName(Ergebnisspalte("W_FAKTOR")).setAsFloat(Modifizierungsfaktor(km, ks));
}

void TForm_NHK2010_Modifizierung::FormShow()
{
    TForm_StdDlg::FormShow();
    TDM_NHK2010 &nhk = *DM_NHK2010();
    Fehler_Anzeigen([&] {
        // The modification row must be open before anything below, because the exit methods and
        // Calculate read and write its fields.
        nhk.Open_Modifizier();
        data::Query &mod = nhk.IBQuery_NHK2010_MODIFIZIER();
        data::DataSet *g = m_gebaeude ? m_gebaeude->dataSet() : nullptr;
        if (!m_dienste.Vertrag.Get_Read_Only()) {
            Edit_DataSet(mod);
            mod.fieldByName(QStringLiteral("W_GS")).setAsFloat(0);
            const int einheit = Bezugseinheit_des_Gebaeudes(m_dienste.Vertrag);
            const int gruppe =
                nhk.Get_ID_Nutzungsgruppe(dlg_Rec().fieldByName(QStringLiteral("NUTZUNGSGRUPPE")).asString());
            // The preset size applies to Wohnung with living area and group 1, and to BGF with
            // gross floor area. It overwrites the size held in the building record, and must do so
            // before DBEdit1Exit, which reads that field. Wohnung_GR takes no preset, but with
            // living area its building record is still put into edit mode.
            const bool vorgabe = m_art == Art::Wohnung ? einheit == 1 && gruppe == 1
                                 : m_art == Art::BGF   ? einheit == 2
                                                       : false;
            if (g && (vorgabe || (m_art == Art::Wohnung_GR && einheit == 1)))
                Edit_DataSet(*g);
            if (g && vorgabe)
                g->fieldByName(QStringLiteral("GEB_MITTLERE_WNF")).setAsFloat(Vorgabe_Groesse);
        }
        DBEdit1Exit(false);
        DBEdit3Exit();
        Calculate();
    });
    DBEdit1->setFocus();
}

void TForm_NHK2010_Modifizierung::done(int r)
{
    data::Query &mod = DM_NHK2010()->IBQuery_NHK2010_MODIFIZIER();
    if (r == QDialog::Accepted && !m_dienste.Vertrag.Get_Read_Only()) {
        // Set as the last step of the block, so a failure while posting either record leaves it
        // false and the dialog stays open with the input intact.
        bool gespeichert = false;
        Fehler_Anzeigen([&] {
            if (data::DataSet *g = m_gebaeude ? m_gebaeude->dataSet() : nullptr) {
                Edit_DataSet(*g);
                Post_DataSet(*g);
                // Copied after the post, so the value handed out is the size as stored in the
                // building record.
                Groesse_Bewertungsobjekt = nhk2000::Zahl(*g, QStringLiteral("GEB_MITTLERE_WNF"));
            }
            Edit_DataSet(mod);
            Post_DataSet(mod);
            gespeichert = true;
        });
        if (!gespeichert)
            return;
    }
    // whatever is still pending of the modification row is dropped
    if (mod.isActive() && mod.isEditing())
        mod.cancel();
    TForm_StdDlg::done(r);
}

// --- other corrections --------------------------------------------------------------------------

TForm_NHK2010_Sonstige::TForm_NHK2010_Sonstige(qz::Dienste &dienste, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_spalteBez(std::make_unique<TColumn>())
    , m_dienste(dienste)
{
    setObjectName(QStringLiteral("Form_NHK2010_Sonstige"));
    setWindowTitle(QStringLiteral("sonstige Korrekturen"));
    setProperty("HelpContext", 102930);
    BitBtn_Std_Help->setProperty("HelpContext", 10563);
    TDM_NHK2010 &nhk = *DM_NHK2010();
    auto *flaeche = new QWidget(this);
    auto *layout = new QVBoxLayout(flaeche);
    data::DataSource *zeilen = nhk.DS_NHK2010_SONSTIGE;
    const nhk2000::Sonstige_Zeilen raster =
        nhk2000::Sonstige_Raster(*this, layout, zeilen, *m_spalteBez, QStringLiteral("sonstige Korrektur aufgrund"));
    DBNavigator1 = raster.Navigator;
    DBGrid1 = raster.Grid;
    // deleting a row asks first
    DBNavigator1->confirmDelete = [] { return nhk2000::Frage(QStringLiteral("Datensatz löschen?"), false); };
    // The product is shown for information only. Its field is bound in FormShow, since the column
    // depends on the building part current at that time.
    auto *produkt = new QFrame(flaeche);
    produkt->setEnabled(false);
    auto *pl = new QFormLayout(produkt);
    DBEdit1 = new QLineEdit(produkt);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setReadOnly(true);
    pl->addRow(QStringLiteral("Faktorprodukt"), DBEdit1);
    layout->addWidget(produkt);
    auto *assistent = new QPushButton(QStringLiteral("&Tabellenassistent"), flaeche);
    assistent->setObjectName(QStringLiteral("Button1"));
    layout->addWidget(assistent, 0, Qt::AlignLeft);
    Hauptlayout->insertWidget(0, flaeche, 1);
    resize(480, 400);
    connect(assistent, &QPushButton::clicked, this, [this] {
        // The assistant edits the same row source as the grid, so its changes appear in the grid's
        // current row.
        TForm_NHK2010_Sonstige_Edit fenster(m_dienste, this);
        fenster.exec();
    });
    // leaving the grid posts the current row
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *alt, QWidget *neu) {
        // Moves within the grid, such as into a cell editor, do not count as leaving it. A null
        // new widget does count, so switching to another application also posts the row.
        if (alt && (alt == DBGrid1 || DBGrid1->isAncestorOf(alt))
            && !(neu && (neu == DBGrid1 || DBGrid1->isAncestorOf(neu))) && !m_dienste.Vertrag.Get_Read_Only())
            Fehler_Anzeigen([] { Post_DataSet(DM_NHK2010()->IBQuery_NHK2010_SONSTIGE()); });
    });
}

TForm_NHK2010_Sonstige::~TForm_NHK2010_Sonstige()
{
    // Has to happen in the destructor body: m_spalteBez is destroyed right after it, while the
    // grid, a child widget, lives on until the base class destructor deletes it.
    Grid_Aushaengen(DBGrid1);
}

namespace {

// Building part 2 keeps its product in S_FAKTOR2, any other value uses S_FAKTOR. Display and zero
// check both ask here, so they look at the same column.
QString dlg_Produktspalte()
{
    return DM_NHK2010()->Gebaeudeteil == 2 ? QStringLiteral("S_FAKTOR2") : QStringLiteral("S_FAKTOR");
}

} // namespace

void TForm_NHK2010_Sonstige::FormShow()
{
    TForm_StdDlg::FormShow();
    TDM_NHK2010 &nhk = *DM_NHK2010();
    data::DataBinding::bind(DBEdit1, nhk.DS_NHK2010_MODIFIZIER, dlg_Produktspalte());
    Fehler_Anzeigen([&] {
        nhk.Open_Modifizier();
        // The modification row is put into edit mode as well, because the product of the factors
        // is stored there and not in the correction rows.
        if (!m_dienste.Vertrag.Get_Read_Only())
            Edit_DataSet(nhk.IBQuery_NHK2010_MODIFIZIER());
        nhk.Open_Sonstige();
        // Set once both queries are open; done() puts it back to 0 before closing the rows, so the
        // two calls must stay paired.
        nhk.Sonstige_Tag = 1;
        nhk.IBQuery_NHK2010_SONSTIGE().first();
        nhk2000::Auswahlliste_Fuellen(*m_spalteBez, DM_Nachschlagelisten_NHK_2010()->IBQuery_NHK2000_Sonstige());
    });
}

// On OK the correction rows are posted before the modification row that carries their product.
// Closing then runs the clean-up for every result, Cancel included: pending edits are dropped, the
// product is recalculated and the queries are released.
void TForm_NHK2010_Sonstige::done(int r)
{
    TDM_NHK2010 &nhk = *DM_NHK2010();
    data::Query &mod = nhk.IBQuery_NHK2010_MODIFIZIER();
    data::Query &zeilen = nhk.IBQuery_NHK2010_SONSTIGE();
    if (r == QDialog::Accepted && !m_dienste.Vertrag.Get_Read_Only()) {
        bool gespeichert = false;
        Fehler_Anzeigen([&] {
            Post_DataSet(zeilen);
            Post_DataSet(mod);
            gespeichert = true;
        });
        if (!gespeichert)
            return;
        // By now the rows are already posted. Answering No keeps the dialog open for changes but
        // does not take the stored rows back.
        if (Nullprodukt_Fragen(nhk.Gebaeudeteil, nhk2000::Zahl(mod, dlg_Produktspalte()))
            && !nhk2000::Frage(QStringLiteral("Sie haben ein Faktorprodukt von \"0.0\" ermittelt. Wollen Sie trotzdem "
                                              "fortfahren?"),
                               false)) {
            DBGrid1->setFocus();
            return;
        }
    }
    Fehler_Anzeigen([&] {
        // Unfinished edits go first, so that the product calculated below rests on posted rows and
        // not on a half-typed one.
        if (zeilen.isActive() && zeilen.isEditing())
            zeilen.cancel();
        if (mod.isActive() && mod.isEditing())
            mod.cancel();
        // the rows posted so far stay: the stored product follows them
        if (!m_dienste.Vertrag.Get_Read_Only() && mod.isActive()) {
            nhk.Berechne_S_Faktor();
            Post_DataSet(mod);
        }
    });
    // Stands outside the error-handling block, so that a failure reported there does not keep the
    // flag set or the rows open.
    nhk.Sonstige_Tag = 0;
    nhk.Close_Sonstige();
    TForm_StdDlg::done(r);
}

TForm_NHK2010_Sonstige_Edit::TForm_NHK2010_Sonstige_Edit(qz::Dienste &dienste, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dienste(dienste)
{
    setObjectName(QStringLiteral("Form_NHK2010_Sonstige_Edit"));
    setWindowTitle(QStringLiteral("sonstige Korrektur"));
    setProperty("HelpContext", 102920);
    BitBtn_Std_Help->setProperty("HelpContext", 10011);
    auto *flaeche = new QWidget(this);
    auto *layout = new QVBoxLayout(flaeche);
    // Uses the same row source as the correction list, so the dialog shows and edits whichever row
    // is current there.
    data::DataSource *zeilen = DM_NHK2010()->DS_NHK2010_SONSTIGE;
    const nhk2000::Sonstige_Einzelzeile zeile =
        nhk2000::Sonstige_Zeile(layout, m_dienste.Datenbank, zeilen, QStringLiteral("N_NHK2010_SONSTIGE"),
                                QStringLiteral("sonstige Korrektur aufgrund"));
    DBNavigator1 = zeile.Navigator;
    ComboEdit_BEZ = zeile.BEZ;
    Edit_FAKTOR = zeile.FAKTOR;
    Hauptlayout->insertWidget(0, flaeche, 1);
    // Input goes directly into the shared row and no copy is kept that a Cancel button could
    // restore, so the button is not offered.
    Button_Cancel->hide();
}

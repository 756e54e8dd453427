/*
 * Binds one outline entry to a heading field and gives derived editors the means to show result
 * tables. Set_Eintrag stores the entry and displays it; typing goes back through
 * EditBezeichnungChange, which reports to OnEintragGeaendert. A grid passes through
 * Grid_Vorbereiten once, which also hooks its viewport, then through Grid_Fuellen for the texts
 * and Spaltenbreiten_Anpassen for the layout. The hook repeats that last step when the viewport is
 * resized. The entry pointer is borrowed: the destructor does not free it, so the entry has to
 * outlive its binding.
 */
#include "marketreport/ui/tform_gmbeintragallgemein.h"

#include "core/dialogs.h"
#include "core/eingabegrenzen.h"
#include "core/tstandardeinstellungen.h"
#include "core/ui/settingsappearance.h"
#include "marketreport/store/teintragnodedata.h"
#include "marketreport/store/tgmbergebnistabelle.h"
#include "widgets/controls/ui/tqz_colorstringgrid.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TForm_GMBEintragAllgemein::TForm_GMBEintragAllgemein(QWidget *owner)
    : TForm_Std(owner)
{
    setObjectName(QStringLiteral("Form_GMBEintragAllgemein"));
    // docked into its parent: a child without caption that fills it
    setWindowFlags(Qt::Widget);
    resize(324, 239);
    auto *haupt = new QVBoxLayout(this);
    auto *kopf = new QGridLayout;
    Label1 = new QLabel(QStringLiteral("Überschrift:"), this);
    EditBezeichnung = new QLineEdit(this);
    EditBezeichnung->setObjectName(QStringLiteral("EditBezeichnung"));
    btnBezeichnungZuruecksetzen = new QToolButton(this);
    btnBezeichnungZuruecksetzen->setObjectName(QStringLiteral("btnBezeichnungZuruecksetzen"));
    btnBezeichnungZuruecksetzen->setToolTip(QStringLiteral("Auf Standardeintrag zurücksetzen"));
    btnBezeichnungZuruecksetzen->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    LabelStdText = new QLabel(this);
    LabelStdText->setObjectName(QStringLiteral("LabelStdText"));
    kopf->addWidget(Label1, 0, 0);
    kopf->addWidget(EditBezeichnung, 0, 1);
    kopf->addWidget(btnBezeichnungZuruecksetzen, 0, 2);
    kopf->addWidget(LabelStdText, 1, 1, 1, 2);
    haupt->addLayout(kopf);
    Inhalt = new QWidget(this);
    haupt->addWidget(Inhalt, 1);
    // textEdited reports typing but not setText, so filling the field from the entry does not
    // write the heading back.
    connect(EditBezeichnung, &QLineEdit::textEdited, this, [this] { EditBezeichnungChange(); });
    connect(btnBezeichnungZuruecksetzen, &QToolButton::clicked, this, [this] { btnBezeichnungZuruecksetzenClick(); });
}

TForm_GMBEintragAllgemein::~TForm_GMBEintragAllgemein() = default;

// Guards the methods that dereference the entry. EditBezeichnungChange does not use it and simply
// returns when no entry is bound.
void TForm_GMBEintragAllgemein::Pruefe_Eintrag() const
{
    if (!m_eintrag)
        throw EKeinEintrag(QStringLiteral("Es wurde kein Eintrag zugewiesen."));
}

// Null unbinds the entry but leaves the last texts in the controls. Eintrag_Anzeigen is virtual,
// so a derived editor loads its own controls here too.
void TForm_GMBEintragAllgemein::Set_Eintrag(TEintragNodeData *Eintrag)
{
    m_eintrag = Eintrag;
    if (m_eintrag)
        Eintrag_Anzeigen();
}

void TForm_GMBEintragAllgemein::Eintrag_Anzeigen()
{
    Pruefe_Eintrag();
    const QSignalBlocker sperre(EditBezeichnung);
    EditBezeichnung->setText(m_eintrag->Get_Text_Individuell());
    LabelStdText->setText(QStringLiteral("Standard: ") + m_eintrag->Get_Nr_Standard() + u' '
                          + m_eintrag->Get_Text_Standard());
}

// The flag decides whether the code counts; Profil_Bearbeiten tests the flag and does not look for
// -1.
void TForm_GMBEintragAllgemein::Set_GAAKennung(int Kennung)
{
    GAAKennung = Kennung;
    GAAKennung_Gesetzt = true;
}

void TForm_GMBEintragAllgemein::Keine_GAAKennung()
{
    GAAKennung = -1;
    GAAKennung_Gesetzt = false;
}

void TForm_GMBEintragAllgemein::EditBezeichnungChange()
{
    if (!m_eintrag)
        return;
    if (EditBezeichnung->text() != m_eintrag->Get_Text_Individuell()) {
        try {
            m_eintrag->Set_Text_Individuell(EditBezeichnung->text());
        } catch (const qz::Feldfehler &e) {
            // a heading its column cannot hold is refused whole, with the limit
            qz::MessageDlg(e.Meldung_Fuer(QStringLiteral("Überschrift")), qz::MessageType::Error, qz::DialogButton::Ok);
            // The field goes back to the heading the entry holds, and the return skips the
            // callback because nothing changed. Derived editors that copy the field to a tab
            // afterwards thus copy the stored heading.
            const QSignalBlocker sperre(EditBezeichnung);
            EditBezeichnung->setText(m_eintrag->Get_Text_Individuell());
            return;
        }
    }
    if (OnEintragGeaendert)
        OnEintragGeaendert();
}

// The callback runs before the redisplay, so it must leave the entry bound, or Eintrag_Anzeigen
// throws. The redisplay is virtual and reloads the derived editor's controls as well.
void TForm_GMBEintragAllgemein::btnBezeichnungZuruecksetzenClick()
{
    Pruefe_Eintrag();
    if (m_eintrag->Get_Text_Individuell() != m_eintrag->Get_Text_Standard())
        m_eintrag->Set_Text_Individuell(m_eintrag->Get_Text_Standard());
    if (OnEintragGeaendert)
        OnEintragGeaendert();
    Eintrag_Anzeigen();
}

// An entry has to be bound before the editor is shown; otherwise Eintrag_Anzeigen raises
// EKeinEintrag.
void TForm_GMBEintragAllgemein::FormShow()
{
    TForm_Std::FormShow();
    Eintrag_Anzeigen();
}

void TForm_GMBEintragAllgemein::showEvent(QShowEvent *event)
{
    TForm_Std::showEvent(event);
}

void TForm_GMBEintragAllgemein::resizeEvent(QResizeEvent *event)
{
    TForm_Std::resizeEvent(event);
    // the standard line runs under the heading edit (layout keeps it there)
}

void TForm_GMBEintragAllgemein::Grid_Vorbereiten(TQZ_ColorStringGrid *Grid, const QFont &Schrift)
{
    Grid->SetFixedCols(0);
    Grid->SetFixedRows(0);
    Grid->SetColCount(1);
    Grid->SetRowCount(1);
    Grid->horizontalHeader()->setVisible(false);
    Grid->verticalHeader()->setVisible(false);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const qz::TableColours &f = TForm_Std::Standardeinstellungen().Tabellenfarben;
    Grid->setStyleSheet(
        QStringLiteral("QTableWidget { background-color: %1; }").arg(qz::toQColor(f.HG_Tabelle_Hintergrund).name()));
    Grid->SetFixedRowColor(qz::toQColor(f.HG_Tabelle_Spaltenbeschriftung2));
    Grid->SetFixedColColor(qz::toQColor(f.HG_Tabelle_Zeilenbeschriftung));
    Grid->SetEvenRowColor(qz::toQColor(f.HG_Tabelle_Gerade_Zeilen));
    Grid->SetOddRowColor(qz::toQColor(f.HG_Tabelle_Ungerade_Zeilen));
    Grid->setFont(Schrift);
    // the viewport is resized after its grid: its width is the one to fill
    Grid->viewport()->installEventFilter(this);
}

bool TForm_GMBEintragAllgemein::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport's parent is the grid itself. Comparing it with grid->viewport() leaves out
    // other children of the grid, such as its headers. The event is passed on in either case.
    if (event->type() == QEvent::Resize)
        if (auto *grid = qobject_cast<TQZ_ColorStringGrid *>(watched->parent()); grid && grid->viewport() == watched)
            Spaltenbreiten_Anpassen(grid);
    return TForm_Std::eventFilter(watched, event);
}

// Fills texts and counts but sets no widths; the caller runs Spaltenbreiten_Anpassen afterwards.
// The grid counts from 0 with the column first, the table from 1 with the row first: grid cell (0,
// 2) takes Element(3, 1).
void TForm_GMBEintragAllgemein::Grid_Fuellen(TQZ_ColorStringGrid *Grid, TGMBErgebnisTabelle *Tabelle)
{
    if (!Tabelle)
        throw qz::Exception(QStringLiteral("Es wurde keine Datenstruktur angebunden."));
    Grid->setVisible(true);
    Grid->SetColCount(Tabelle->Spaltenanzahl());
    Grid->SetRowCount(Tabelle->Zeilenanzahl());
    Grid->SetFixedCols(Tabelle->Fixe_Spalten());
    Grid->SetFixedRows(Tabelle->Fixe_Zeilen());
    for (int r = 0; r < Tabelle->Zeilenanzahl(); ++r)
        for (int c = 0; c < Tabelle->Spaltenanzahl(); ++c)
            Grid->SetCells(c, r, Tabelle->Element(r + 1, c + 1).Get_Anzeigetext());
}

namespace {

// The widest word of a text: the narrowest it shows broken between words.
int breitestes_wort(const QFontMetrics &m, const QString &text)
{
    // An empty text yields 0, which Spaltenbreite later raises to its minimum of 60.
    int breit = 0;
    for (const QString &w : text.split(u' ', Qt::SkipEmptyParts))
        breit = std::max(breit, m.horizontalAdvance(w));
    return breit;
}

} // namespace

// Example with 400 pixels free, one caption column of 260 and three figure columns of 100, 560 in
// all: the caption column drops to 120, leaving 420. If the last column can shrink to 70, the
// total is 390 and the other two keep 100.
void TForm_GMBEintragAllgemein::Spaltenbreiten_Anpassen(TQZ_ColorStringGrid *Grid)
{
    if (!Grid->isVisible())
        return;
    const QFontMetrics m(Grid->font());
    const int spalten = Grid->ColCount();
    // Both counts are capped by the real size, so the loops below stay inside the lists when a
    // grid has fewer rows or columns than its fixed counts.
    const int beschriftet = std::min(Grid->FixedCols(), spalten);
    const int koepfe = std::min(Grid->FixedRows(), Grid->RowCount());
    // per column: as wide as its widest text, and as narrow as its heading
    // may get broken between words beside its figures
    QList<int> breiten, eng;
    int alle = 0;
    for (int c = 0; c < spalten; ++c) {
        int breit = 0, schmal = 0;
        for (int r = 0; r < Grid->RowCount(); ++r) {
            const QString t = Grid->Cells(c, r);
            breit = std::max(breit, m.horizontalAdvance(t));
            // Only headings over figure columns may count by their widest word; figures and
            // captions count whole. A heading of 120 pixels whose widest word has 60, over figures
            // of 50, gives 128 as the wide and 68 as the narrow width.
            schmal = std::max(schmal, c >= beschriftet && r < koepfe ? breitestes_wort(m, t) : m.horizontalAdvance(t));
        }
        breiten << Spaltenbreite(breit);
        eng << Spaltenbreite(schmal);
        alle += breiten.back();
    }
    const int frei = Grid->viewport()->width() - 2;
    // the caption columns give way to the figures, then the headings of the
    // figure columns break between their words
    if (alle > frei && beschriftet > 0) {
        int zahlen = 0;
        for (int c = beschriftet; c < spalten; ++c)
            zahlen += breiten[c];
        // When the figures alone exceed the free width the quotient turns negative, and the lower
        // limit takes over. Caption columns already narrower than the result keep their width.
        const int rest = std::max(kMindestbreite_Beschriftung, (frei - zahlen) / beschriftet);
        for (int c = 0; c < beschriftet; ++c) {
            alle -= breiten[c] - std::min(breiten[c], rest);
            breiten[c] = std::min(breiten[c], rest);
        }
    }
    // Stops at the first column that makes the row fit. If even the narrow widths are too much,
    // the total stays wider than the viewport.
    for (int c = spalten - 1; c >= beschriftet && alle > frei; --c) {
        alle -= breiten[c] - eng[c];
        breiten[c] = eng[c];
    }
    for (int c = 0; c < spalten; ++c) {
        Grid->setColumnWidth(c, breiten[c]);
        for (int r = 0; r < Grid->RowCount(); ++r)
            if (QTableWidgetItem *zelle = Grid->item(r, c)) {
                // Compared through Spaltenbreite so that the margin counts on both sides. The
                // empty tip clears an old one once the column is wide enough again.
                const bool gekuerzt = Spaltenbreite(m.horizontalAdvance(zelle->text())) > breiten[c];
                zelle->setToolTip(gekuerzt ? zelle->text() : QString());
            }
    }
    // a caption or heading that gave way breaks between its words: its row
    // grows so that it shows whole (the cell keeps a margin on both sides)
    const int zeile = Grid->verticalHeader()->defaultSectionSize();
    // Each row starts again from the default height, so rows shrink back after the grid has been
    // widened.
    for (int r = 0; r < Grid->RowCount(); ++r) {
        int hoehe = zeile;
        for (int c = 0; c < spalten; ++c) {
            // Figures are skipped because no column gets narrower than its widest figure.
            if (c >= beschriftet && r >= koepfe)
                continue;
            const QString t = Grid->Cells(c, r);
            // The 8 pixels taken off are the margin Spaltenbreite added. A text that measures 32
            // pixels high when broken asks for a row of 38.
            if (Spaltenbreite(m.horizontalAdvance(t)) > breiten[c])
                hoehe = std::max(hoehe,
                                 m.boundingRect(QRect(0, 0, breiten[c] - 8, 10000), Qt::TextWordWrap, t).height() + 6);
        }
        Grid->setRowHeight(r, hoehe);
    }
}

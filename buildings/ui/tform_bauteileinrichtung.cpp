/*
 * Edits the value of one kind of building part or fitting, for a building or a part-ownership
 * unit, as the sum of an itemised list, a lump sum or a percentage of a reference value.
 * Bauteil_Art, Ist_Teileigentum and the data module must be set before the window is shown,
 * because showEvent() uses them to find the field names, bind the controls and open the list.
 * Wertzeile() and Liste() choose the datasets, so the other methods work on either source. OK
 * posts the value row; done() cancels it otherwise and closes the list. The row assistant at the
 * end edits the same list.
 */
#include "buildings/ui/tform_bauteileinrichtung.h"

#include "buildings/bewertungsansatz.h"
#include "buildings/gebaeudefelder.h"
#include "buildings/tdm_gebaeude.h"
#include "buildings/ui/gebaeude_ui.h"
#include "contract/tdm_wohnungsteileigentum.h"
#include "core/db_utils.h"
#include "core/dienste.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "platform/text/ausnahmeprotokoll.h"
#include "widgets/controls/ui/tqz_dbedit.h"
#include "widgets/controls/ui/tqzibcomboedit.h"

#include <QComboBox>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace qz;
using qz::buildings::F;
using qz::buildings::Zahl;

TForm_BauteilEinrichtung::TForm_BauteilEinrichtung(qz::Dienste &Dienste, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dienste(Dienste)
{
    setObjectName(QStringLiteral("Form_BauteilEinrichtung"));
    // The base class must not close the dialog on OK by itself: the handler below first has to
    // post the rows and set m_ok, and then calls done().
    Button_OK->SetModalResult(ModalResult::None);
    const buildings::Ansatzflaeche ansatz = buildings::Bewertungsansatz_Flaeche(this);
    QWidget *flaeche = ansatz.Flaeche;
    ComboBox1 = ansatz.Liste;
    // The order of the entries is fixed by their use: the index is also the page index in Seiten
    // and the number stored in the Art_Feld column. Reordering them would give stored rows another
    // meaning.
    ComboBox1->addItems(
        {QStringLiteral("Einzelaufstellung"), QStringLiteral("pauschale Schätzung"), QStringLiteral("prozentual")});
    Seiten = ansatz.Seiten;
    // itemised
    auto *einzel = new QWidget(Seiten);
    einzel->setObjectName(QStringLiteral("TS_Einzel"));
    auto *el = new QGridLayout(einzel);
    DBNavigator1 = new data::DBNavigator(einzel);
    DBGrid1 = new data::DBTableView(einzel);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    el->addWidget(DBNavigator1, 0, 0, 1, 3);
    el->addWidget(DBGrid1, 1, 0, 1, 3);
    DBEdit1 = buildings::Feldzeile(el, 2, QStringLiteral("Summe"), nullptr, QString(), QStringLiteral("€"), false);
    Seiten->addWidget(einzel);
    // lump sum
    auto *pausch = new QWidget(Seiten);
    pausch->setObjectName(QStringLiteral("TS_Pauschal"));
    auto *pl = new QGridLayout(pausch);
    DBEdit2 = buildings::Feldzeile(pl, 0, QStringLiteral("pauschal geschätzte Wertbeeinflussung"), nullptr, QString(),
                                   QStringLiteral("€"), true);
    pl->setRowStretch(1, 1);
    Seiten->addWidget(pausch);
    // percentage
    auto *proz = new QWidget(Seiten);
    proz->setObjectName(QStringLiteral("TS_Prozentual"));
    auto *prl = new QGridLayout(proz);
    DBEdit3 = buildings::Feldzeile(prl, 0, QStringLiteral("prozentual geschätzte Wertbeeinflussung"), nullptr,
                                   QString(), QStringLiteral("%   von"), true);
    Label_Bezugswert = new QLabel(proz);
    Label_Bezugswert->setObjectName(QStringLiteral("Label_Bezugswert"));
    prl->addWidget(Label_Bezugswert, 0, 3);
    Label_Bezug = new QLabel(proz);
    prl->addWidget(Label_Bezug, 1, 3);
    DBEdit4 = buildings::Feldzeile(prl, 2, QStringLiteral("="), nullptr, QString(), QStringLiteral("€"), false);
    prl->setRowStretch(3, 1);
    Seiten->addWidget(proz);
    Hauptlayout->insertWidget(0, flaeche, 1);

    Button3 = buildings::Tabellenassistent_Knopf(Panel_X, "Button3");
    BitBtn4 = buildings::Nachschlage_Knopf(Panel_X, "BitBtn4");

    // activated comes only from a choice by the user, so setCurrentIndex() in showEvent() does not
    // run this. On a read-only contract the box jumps back to the entry whose page is still shown.
    connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (buildings::Nur_Lesen())
            ComboBox1->setCurrentIndex(m_vorher);
        else
            Set_Art();
    });
    buildings::Beim_Verlassen(DBEdit3, [this] { Prozent_Verlassen(); });
    buildings::Beim_Verlassen(DBGrid1, [this] {
        Pruefe_Grid_Auswahllisten(DBGrid1);
        if (!buildings::Nur_Lesen() && Liste())
            Post_DataSet(*Liste());
    });
    connect(Button3, &QPushButton::clicked, this, [this] { Zeilenassistent(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] {
        if (!m_info || !buildings::Fenster().Tabellenwert)
            return;
        // The looked-up value goes where the shown page takes its input: a lump sum into Wert_Feld
        // of the value row, an itemised one into WERT of the current list row, a percentage into
        // Proz_Feld.
        data::DataSet *ds = Wertzeile();
        QString feld = QString::fromLatin1(m_info->Wert_Feld);
        const int weg = ComboBox1->currentIndex();
        if (weg == buildings::kEinzelaufstellung) {
            ds = Liste();
            feld = QStringLiteral("WERT");
        } else if (weg == buildings::kProzentual)
            feld = QString::fromLatin1(m_info->Proz_Feld);
        if (!ds || !ds->isActive())
            return;
        const QString alt = ds->isEmpty() ? QString() : ds->fieldByName(feld).asString();
        const QString neu = buildings::Fenster().Tabellenwert(this, QString::fromUtf8(m_info->Tabellenart), alt);
        // The value table may be consulted on a read-only contract too; only taking over its value
        // is barred.
        if (buildings::Nur_Lesen())
            return;
        Edit_DataSet(*ds);
        ds->fieldByName(feld).setAsString(neu);
    });
    connect(Button_OK, &QPushButton::clicked, this, [this] {
        if (!buildings::Nur_Lesen() && Wertzeile()) {
            // The list row is posted first, then the value row that holds the total. On a
            // read-only contract nothing is posted, but m_ok is still set, so the dialog ends with
            // 1.
            if (Liste())
                Post_DataSet(*Liste());
            Edit_DataSet(*Wertzeile());
            Post_DataSet(*Wertzeile());
        }
        m_ok = true;
        done(1);
    });
    resize(560, 380);
}

TForm_BauteilEinrichtung::~TForm_BauteilEinrichtung() = default;

data::DataSet *TForm_BauteilEinrichtung::Wertzeile() const
{
    if (Ist_Teileigentum)
        return Teileigentum ? Teileigentum->IBQuery_Teileigentum() : nullptr;
    return DM_Gebaeude ? &DM_Gebaeude->Gebaeude() : nullptr;
}

data::DataSet *TForm_BauteilEinrichtung::Liste() const
{
    if (Ist_Teileigentum)
        return Teileigentum ? Teileigentum->IBQuery_BauteilEinrichtung() : nullptr;
    return DM_Gebaeude ? &DM_Gebaeude->IBQuery_BauteilEinrichtung() : nullptr;
}

int TForm_BauteilEinrichtung::Get_Rechte_ID() const
{
    return buildings::Bauteil_Rechte_ID(Ist_Teileigentum, Bauteil_Art);
}

void TForm_BauteilEinrichtung::Summieren()
{
    if (Ist_Teileigentum) {
        if (Teileigentum)
            Teileigentum->Calc_Summe_BauteilEinrichtung();
    } else if (DM_Gebaeude)
        DM_Gebaeude->Summiere_Bauteile_Einrichtungen();
}

void TForm_BauteilEinrichtung::Fuelle_Liste()
{
    Auswahlliste.clear();
    if (!m_info)
        return;
    try {
        Fill_Liste_aus_Tabelle(m_dienste.Datenbank.Hauptdatenbank(), QString::fromLatin1(m_info->Tabelle),
                               Auswahlliste);
    } catch (const std::exception &) {
        // a list that cannot be read offers no designations
        Auswahlliste.clear();
    }
    m_bezeichnung.PickList = Auswahlliste;
}

void TForm_BauteilEinrichtung::showEvent(QShowEvent *e)
{
    m_info = buildings::Bauteilart_Suchen(Ist_Teileigentum, Bauteil_Art);
    data::DataSource *werte = nullptr;
    data::DataSource *liste = nullptr;
    if (Ist_Teileigentum) {
        // A part-ownership unit is not valued by percentage, so the third entry goes. The count
        // check makes this happen once: on a second show only two entries are left and neither may
        // be removed.
        if (ComboBox1->count() == 3)
            ComboBox1->removeItem(2);
        if (Teileigentum) {
            werte = Teileigentum->DS_Teileigentum;
            liste = Teileigentum->DS_BauteilEinrichtung;
        }
    } else if (DM_Gebaeude) {
        werte = DM_Gebaeude->DS_Gebaeude;
        liste = DM_Gebaeude->DS_BauteilEinrichtung;
    }
    DBGrid1->setDataSource(liste);
    DBNavigator1->setDataSource(liste);
    TForm_StdDlg::showEvent(e);
    if (Ist_Teileigentum) {
        if (Teileigentum)
            Teileigentum->BauteilEinrichtung_Open(Bauteil_Art);
    } else if (DM_Gebaeude)
        DM_Gebaeude->BauteilEinrichtung_Open(Bauteil_Art);
    if (!m_info || !Wertzeile())
        return;
    data::DataSet &w = *Wertzeile();
    Art_Feld = QString::fromLatin1(m_info->Art_Feld);
    const data::Field &art = w.fieldByName(Art_Feld);
    // An empty field counts as 0, the itemised list. The clamp keeps a stored number within the
    // entries: a 2 on a part-ownership unit, where only 0 and 1 exist, becomes 1.
    ComboBox1->setCurrentIndex(art.isNull() ? 0 : std::clamp(art.asInteger(), 0, ComboBox1->count() - 1));
    setWindowTitle(QString::fromUtf8(m_info->Caption));
    DBGrid1->setColumnLayout({{QStringLiteral("BEZEICHNUNG"), 212, QStringLiteral("Bezeichnung"), true},
                              {QStringLiteral("WERT"), 112, QString::fromUtf8(m_info->Wertspalte), true}});
    Label_Bezug->setText(QString::fromUtf8(m_info->Bezug_Caption));
    const QString wert = QString::fromLatin1(m_info->Wert_Feld);
    // The three pages show one and the same amount field, so a switch of the way carries the
    // figure over until it is recalculated or overtyped.
    for (TQZ_DBEdit *ed : {DBEdit1, DBEdit2, DBEdit4}) {
        ed->SetDataSource(werte);
        ed->SetDataField(wert);
    }
    DBEdit3->SetDataSource(werte);
    DBEdit3->SetDataField(QString::fromLatin1(m_info->Proz_Feld));
    // The reference value is read once per show, and Prozent_Verlassen() calculates with this
    // copy, not with the field. A kind without Bezug_Feld gets 0 and an empty label.
    m_bezug = m_info->Bezug_Feld ? Zahl(w, m_info->Bezug_Feld) : 0.0;
    Label_Bezugswert->setText(m_info->Bezug_Feld ? w.fieldByName(QString::fromLatin1(m_info->Bezug_Feld)).displayText()
                                                 : QString());
    Fuelle_Liste();
    if (!Ist_Teileigentum) {
        setProperty("HelpContext", m_info->Hilfekontext);
        BitBtn_Std_Help->setProperty("HelpContext", m_info->Hilfekontext);
    }
    buildings::Bezeichnungsspalte_Einhaengen(*this, m_bezeichnung, DBGrid1, QStringLiteral("BEZEICHNUNG"),
                                             Get_Rechte_ID());
    if (!buildings::Nur_Lesen())
        Edit_DataSet(w);
    // No entry has the index -1, so Set_Art() cannot take its early return and sets up the page
    // even if the index is the same as at an earlier show.
    m_vorher = -1;
    Set_Art();
}

void TForm_BauteilEinrichtung::Set_Art()
{
    const int pos = ComboBox1->currentIndex();
    if (pos == m_vorher)
        return;
    Button_Cancel->show();
    Button_Cancel->setEnabled(true);
    Button3->hide();
    Button3->setEnabled(false);
    data::DataSet *w = Wertzeile();
    if (!buildings::Nur_Lesen() && w && !Art_Feld.isEmpty()) {
        Edit_DataSet(*w);
        w->fieldByName(Art_Feld).setAsInteger(pos);
    }
    Seiten->setCurrentIndex(pos);
    // Only the itemised page offers the row assistant, and it takes the Cancel button away. The
    // total is worked out again on entry, because the amount field may still hold a figure from
    // another page.
    if (pos == buildings::kEinzelaufstellung) {
        Button3->show();
        Button3->setEnabled(true);
        Button_Cancel->hide();
        Button_Cancel->setEnabled(false);
        Summieren();
        Fuelle_Liste();
        DBGrid1->setFocus();
    } else if (pos == buildings::kPauschal)
        DBEdit2->setFocus();
    else
        DBEdit3->setFocus();
    m_vorher = pos;
}

void TForm_BauteilEinrichtung::Prozent_Verlassen()
{
    if (Ist_Teileigentum || !m_info || buildings::Nur_Lesen() || !Wertzeile())
        return;
    data::DataSet &w = *Wertzeile();
    // Without a result from the calculation the amount stays as it was.
    if (const auto wert = buildings::Wert_aus_Prozent_Gerundet(m_bezug, Zahl(w, m_info->Proz_Feld))) {
        Edit_DataSet(w);
        F(w, m_info->Wert_Feld).setAsFloat(*wert);
    }
}

void TForm_BauteilEinrichtung::Zeilenassistent()
{
    data::DataSet *liste = Liste();
    if (!liste)
        return;
    // The key of the current row is kept because the assistant can leave the list on another row;
    // that row is sought again below. An empty list gives a null QVariant and no search.
    const QVariant id = liste->isEmpty() ? QVariant() : F(*liste, "ID").value();
    {
        // DM_Gebaeude needs no null check here: for a building, Liste() returns null without it
        // and the method has already left above.
        TForm_BauteilEinrichtung_Edit d(m_dienste,
                                        Ist_Teileigentum
                                            ? (Teileigentum ? Teileigentum->DS_BauteilEinrichtung : nullptr)
                                            : DM_Gebaeude->DS_BauteilEinrichtung,
                                        Bauteil_Art, this);
        d.Setze_Rechte_ID(Get_Rechte_ID());
        if (d.exec() == 1)
            Summieren();
    }
    Fuelle_Liste();
    if (!id.isNull() && !liste->isEmpty() && F(*liste, "ID").value() != id)
        liste->locate(QStringLiteral("ID"), id);
}

// The argument r is not used: the result is 1 if the OK handler has set m_ok and 2 otherwise,
// whichever way the dialog was closed.
void TForm_BauteilEinrichtung::done(int r)
{
    Grid_Aushaengen(DBGrid1);
    if (!buildings::Nur_Lesen()) {
        data::DataSet *w = Wertzeile();
        if (!m_ok && w && w->isActive()) {
            try {
                // After cancel() the row shows its stored way again, and that decides what
                // follows. If the clerk switched an itemised row to a lump sum and then cancels,
                // the way reads itemised again and the total is rebuilt from the list; a stored
                // lump sum or percentage is left alone.
                w->cancel();
                // the rows posted meanwhile stay: an itemised value must
                // again be their sum
                if (m_info && !w->isEmpty() && !F(*w, m_info->Art_Feld).isNull()
                    && F(*w, m_info->Art_Feld).asInteger() == buildings::kEinzelaufstellung) {
                    if (Liste())
                        Post_DataSet(*Liste());
                    Summieren();
                    Post_DataSet(*w);
                }
            } catch (...) {
                // The error is logged and goes no further, so the list is still closed below and
                // the dialog still ends.
                qz::Ausnahme_Protokollieren("Bauteile und Einrichtungen: Speichern der Zeile");
            }
        }
    }
    if (Ist_Teileigentum) {
        if (Teileigentum)
            Teileigentum->BauteilEinrichtung_Close();
    } else if (DM_Gebaeude)
        DM_Gebaeude->BauteilEinrichtung_Close();
    TForm_StdDlg::done(m_ok ? 1 : 2);
}

// --- row assistant ------------------------------------------------------------------------------------

TForm_BauteilEinrichtung_Edit::TForm_BauteilEinrichtung_Edit(qz::Dienste &Dienste, data::DataSource *Liste, int Art,
                                                             QWidget *owner)
    : TForm_Std_Tabellenassistent(Liste, QStringLiteral("BEZEICHNUNG"), QStringLiteral("WERT"), owner)
{
    setObjectName(QStringLiteral("Form_BauteilEinrichtung_Edit"));
    // The entry for the kind of part supplies the caption, the label of the value and the lookup
    // table, so one dialog class serves different kinds.
    const buildings::Bauteil_Assistent_Info info = buildings::Bauteil_Assistent(Art);
    setWindowTitle(QString::fromUtf8(info.Caption));
    Label1->setText(QStringLiteral("Bezeichnung"));
    Label2->setText(QString::fromUtf8(info.Wertlabel));
    QZIBComboEdit1->SetIB_Database(&Dienste.Datenbank.Hauptdatenbank());
    QZIBComboEdit1->SetIB_TableName(QString::fromLatin1(info.Tabelle));
    buildings::Auswahlspalten(QZIBComboEdit1);
    // Carries the read-only state of the contract into the assistant, which works on the same list
    // as the grid.
    Nur_Lesen = buildings::Nur_Lesen();
}

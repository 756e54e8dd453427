/*
 * Lets the clerk enter one value as a lump sum, a percentage of a reference value or an itemised
 * list, and stores the chosen kind beside it. The choice in the combo box is turned into a kind
 * number, which is also the page index and decides whether the list's data set is open. Value and
 * percentage are derived from each other through the shared value row, with a timer keeping the
 * share current on the list page. A descendant binds the controls before the base showEvent runs,
 * because that checks the bindings. Without OK, done() cancels open edits and lets the descendant
 * tidy up.
 */
#include "buildings/ui/tform_pauschprozeinzel.h"

#include "buildings/bewertungsansatz.h"
#include "buildings/gebaeudefelder.h"
#include "buildings/tdm_gebaeude.h"
#include "buildings/ui/gebaeude_ui.h"
#include "buildings/ui/sicherungspunkt.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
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
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace qz;
using qz::buildings::F;
using qz::buildings::Zahl;

namespace {

// Reads an unbound edit and a NULL field alike as 0, so callers cannot tell a missing value from
// an entered zero. Calc_Proz() relies on this to treat an empty reference as "no share".
double PPE_Zahl(TQZ_DBEdit *ed)
{
    const data::Field *f = ed ? ed->Field() : nullptr;
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

} // namespace

TForm_Std_PauschProzEinzel::TForm_Std_PauschProzEinzel(QWidget *owner)
    : TForm_StdDlg(owner)
{
    // The button must not close the dialog by itself: its click handler below has to post the rows
    // and set m_ok first, otherwise done() would take the close for a cancel and discard the
    // input.
    Button_OK->SetModalResult(ModalResult::None);
    const buildings::Ansatzflaeche ansatz = buildings::Bewertungsansatz_Flaeche(this);
    QWidget *flaeche = ansatz.Flaeche;
    ComboBox1 = ansatz.Liste;
    Seiten = ansatz.Seiten;
    // The order in which the pages are added is fixed: lump sum 0, percentage 1, list 2.
    // Eintrag_Gewaehlt() uses the kind stored in the record directly as page index, so a page
    // inserted in between would shift the meaning of stored kinds.
    auto seite = [&](const char *name) {
        auto *w = new QWidget(Seiten);
        w->setObjectName(QString::fromLatin1(name));
        Seiten->addWidget(w);
        return new QGridLayout(w);
    };
    // "<share> % von <reference> € <name of the reference>": the share (on
    // the pages that compute it) stands before the caption in the caption's
    // cell, so the column of captions widens with it
    auto bezug = [](QGridLayout *l, int zeile, TQZ_DBEdit *&edit, QLabel *&label, QLabel **anteil,
                    const char *anteilname) {
        edit = buildings::Feldzeile(l, zeile, QStringLiteral("%  von"), nullptr, QString(), QStringLiteral("€"), false);
        if (anteil) {
            // Relies on Feldzeile having put the caption into column 0 of this row. The caption
            // leaves the grid before it joins the nested layout, as a widget may sit in one layout
            // at a time.
            QWidget *caption = l->itemAtPosition(zeile, 0)->widget();
            l->removeWidget(caption);
            *anteil = new QLabel(l->parentWidget());
            (*anteil)->setObjectName(QString::fromLatin1(anteilname));
            auto *zelle = new QHBoxLayout;
            zelle->setContentsMargins(0, 0, 0, 0);
            zelle->addWidget(*anteil);
            zelle->addWidget(caption);
            zelle->addStretch(1);
            l->addLayout(zelle, zeile, 0);
        }
        label = new QLabel(l->parentWidget());
        l->addWidget(label, zeile, 3);
    };
    QGridLayout *p = seite("TS_Pauschal");
    DBEdit2 = buildings::Feldzeile(p, 0, QStringLiteral("Wert"), nullptr, QString(), QStringLiteral("€"), true);
    bezug(p, 1, DBEdit_ProzVon1, Label14, &Panel6, "Panel6");
    p->setRowStretch(2, 1);
    QGridLayout *pr = seite("TS_Prozentual");
    DBEdit4 = buildings::Feldzeile(pr, 0, QStringLiteral("Prozent"), nullptr, QString(), QStringLiteral("%"), true);
    // No share label here: the percentage is itself the input of this page, in DBEdit4.
    bezug(pr, 1, DBEdit_ProzVon2, Label11, nullptr, nullptr);
    DBEdit3 = buildings::Feldzeile(pr, 2, QStringLiteral("="), nullptr, QString(), QStringLiteral("€"), false);
    pr->setRowStretch(3, 1);
    QGridLayout *u = seite("TS_Uebersicht");
    DBNavigator1 = new data::DBNavigator(Seiten);
    DBGrid1 = new data::DBTableView(Seiten);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    u->addWidget(DBNavigator1, 0, 0, 1, 4);
    u->addWidget(DBGrid1, 1, 0, 1, 4);
    // Although it sits on the list page, this edit anchors the whole dialog: Wertzeile() finds the
    // value record through it, Calc_Proz() reads the value from it, and DBEdit2 and DBEdit3 take
    // over its binding when they have none.
    DBEdit1 = buildings::Feldzeile(u, 2, QStringLiteral("Summe"), nullptr, QString(), QStringLiteral("€"), false);
    bezug(u, 3, DBEdit_ProzVon3, Label15, &Panel4, "Panel4");
    Hauptlayout->insertWidget(0, flaeche, 1);

    Button1 = buildings::Tabellenassistent_Knopf(Panel_X, "Button1");
    BitBtn1 = buildings::Nachschlage_Knopf(Panel_X, "BitBtn1");
    BitBtn1->hide();
    Timer_Calc_Proz = new QTimer(this);
    Timer_Calc_Proz->setInterval(250);
    Timer_Close = new QTimer(this);
    Timer_Close->setInterval(250);
    // Used when showEvent() finds a missing binding: the close comes 250 ms later from the event
    // loop instead of from within the show event, and reports 2.
    Timer_Close->setSingleShot(true);
    connect(Timer_Close, &QTimer::timeout, this, [this] { done(2); });
    // Recalculates about four times a second while the list page is shown, so a changed sum
    // reaches the share without leaving a field. The timer is stopped during the calculation and
    // restarted just for page 2, so it runs out by itself after a page change.
    connect(Timer_Calc_Proz, &QTimer::timeout, this, [this] {
        Timer_Calc_Proz->stop();
        if (Seiten->currentIndex() == 2) {
            Calc_Proz();
            Timer_Calc_Proz->start();
        }
    });
    // The signal activated comes from a choice by the user, not from setCurrentIndex();
    // showEvent() therefore calls Eintrag_Gewaehlt() itself.
    connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this](int) { Eintrag_Gewaehlt(); });
    buildings::Beim_Verlassen(DBEdit2, [this] { Calc_Proz(); });
    buildings::Beim_Verlassen(DBEdit4, [this] { Prozent_Verlassen(); });
    // A row still being edited is posted when the focus leaves the grid, so it is no longer
    // pending when another control is used.
    buildings::Beim_Verlassen(DBGrid1, [this] {
        Pruefe_Grid_Auswahllisten(DBGrid1);
        if (Liste())
            Check_And_Post(*Liste());
    });
    connect(Button1, &QPushButton::clicked, this, [this] { Tabellenassistent(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Nachschlagen(); });
    // The list row is posted before the value row, and m_ok is set after both. If a post fails for
    // good, m_ok stays false and a later close still counts as a cancel.
    connect(Button_OK, &QPushButton::clicked, this, [this] {
        if (!Nur_Lesen) {
            if (Liste())
                Check_And_Post(*Liste());
            if (Wertzeile())
                Check_And_Post(*Wertzeile());
        }
        m_ok = true;
        done(1);
    });
    resize(560, 380);
}

// The record that holds value, percentage and kind; null until DBEdit1 has a data source with a
// data set.
data::DataSet *TForm_Std_PauschProzEinzel::Wertzeile() const
{
    return DBEdit1->DataSource() ? DBEdit1->DataSource()->dataSet() : nullptr;
}

data::DataSet *TForm_Std_PauschProzEinzel::Liste() const
{
    return DBGrid1->dataSource() ? DBGrid1->dataSource()->dataSet() : nullptr;
}

// Merely stores the number. It is read in showEvent() and when the row assistant is built, so it
// has to be set before the dialog is shown.
void TForm_Std_PauschProzEinzel::Setze_Rechte_ID(int ID)
{
    Rechte_ID = ID;
}

// Does nothing in read-only mode, on a closed data set or when no edit is pending, so callers may
// use it without checking the state themselves.
void TForm_Std_PauschProzEinzel::Check_And_Post(data::DataSet &ds)
{
    if (Nur_Lesen || !ds.isActive())
        return;
    if (ds.state() != data::DataSetState::Edit && ds.state() != data::DataSetState::Insert)
        return;
    // A failed post is tried once more; an exception from the second attempt is not caught here
    // and reaches the caller.
    try {
        ds.post();
    } catch (const std::exception &) {
        ds.post();
    }
}

// To be called before a field is written. A row already in Edit or Insert is left as it is, so a
// new row stays an insert.
void TForm_Std_PauschProzEinzel::Check_Edit_State(data::DataSet &ds)
{
    if (!Nur_Lesen && ds.isActive() && ds.state() != data::DataSetState::Edit
        && ds.state() != data::DataSetState::Insert)
        ds.edit();
}

// Reloads the designations offered in the grid's first column. With no database or table name set,
// Auswahlliste ends up empty and the column's pick list is not touched.
void TForm_Std_PauschProzEinzel::Fuelle_Liste()
{
    Auswahlliste.clear();
    if (!Nachschlage_Datenbank || Nachschlagetabelle.isEmpty())
        return;
    try {
        Fill_Liste_aus_Tabelle(*Nachschlage_Datenbank, Nachschlagetabelle, Auswahlliste);
    } catch (const std::exception &) {
        // a list that cannot be read offers no designations
        Auswahlliste.clear();
    }
    m_bezeichnung.PickList = Auswahlliste;
}

void TForm_Std_PauschProzEinzel::showEvent(QShowEvent *e)
{
    TForm_StdDlg::showEvent(e);
    // Looks for the first missing link. DBEdit1, DBGrid1, DBEdit_ProzVon1 and DBEdit4 must be
    // bound beforehand; the remaining edits and the navigator are filled in from them further
    // down.
    const char *fehler = nullptr;
    if (!DBEdit1->DataSource())
        fehler = "DataSource DBEdit1 nicht angebunden!";
    else if (!DBGrid1->dataSource())
        fehler = "DataSource DBGrid1 nicht angebunden!";
    else if (!DBEdit1->DataSource()->dataSet())
        fehler = "DataSource.DataSet DBEdit1 nicht angebunden!";
    else if (!DBGrid1->dataSource()->dataSet())
        fehler = "DataSource.DataSet DBGrid1 nicht angebunden!";
    else if (!DBEdit_ProzVon1->DataSource())
        fehler = "DataSource DBEdit_ProzVon1 nicht angebunden!";
    else if (!DBEdit4->DataSource())
        fehler = "DataSource DBEdit4 nicht angebunden!";
    if (fehler) {
        MessageDlg(QString::fromLatin1(fehler), MessageType::Error, DialogButton::Ok);
        Timer_Close->start();
        return;
    }
    // The lump sum and the result of the percentage default to the same field as DBEdit1, so the
    // three pages show one stored value. A field name already set is kept.
    for (TQZ_DBEdit *ed : {DBEdit3, DBEdit2})
        if (!ed->DataSource()) {
            ed->SetDataSource(DBEdit1->DataSource());
            if (ed->DataField().isEmpty())
                ed->SetDataField(DBEdit1->DataField());
        }
    if (!DBNavigator1->dataSource())
        DBNavigator1->setDataSource(DBGrid1->dataSource());
    for (TQZ_DBEdit *ed : {DBEdit_ProzVon2, DBEdit_ProzVon3})
        if (!ed->DataSource()) {
            ed->SetDataSource(DBEdit_ProzVon1->DataSource());
            ed->SetDataField(DBEdit_ProzVon1->DataField());
        }
    BitBtn1->hide();
    if (Rechte_ID != -1 && !DBGrid1->columnLayout().isEmpty())
        buildings::Bezeichnungsspalte_Einhaengen(*this, m_bezeichnung, DBGrid1,
                                                 DBGrid1->columnLayout().first().fieldName, Rechte_ID);
    data::DataSet &w = *Wertzeile();
    Check_Edit_State(w);
    const data::Field &art = w.fieldByName(Art_Feld);
    // A record without a kind opens with Vorgabe_Art, which is 0 (lump sum) unless the caller
    // changes it.
    const int kind = art.isNull() ? Vorgabe_Art : art.asInteger();
    // The entry is searched by its text because list order and kind differ: for the outdoor
    // facilities "Einzelaufstellung" is entry 1 but kind and page 2. A text not in the list gives
    // -1, and the dialog stays open with the message and no page chosen.
    const int index = ComboBox1->findText(buildings::Eintrag_aus_Art(kind));
    if (index < 0) {
        MessageDlg(buildings::Meldung_Ungueltige_Art(QString::number(kind)), MessageType::Error, DialogButton::Ok);
        return;
    }
    ComboBox1->setCurrentIndex(index);
    Eintrag_Gewaehlt();
    Calc_Proz();
    if (Nur_Lesen) {
        ComboBox1->setEnabled(false);
        Button_OK->setFocus();
    } else
        ComboBox1->setFocus();
}

// Runs for a choice by the user and once from showEvent(). It shows the page, records the kind in
// the value row and leaves list and buttons to Seitenwechsel().
void TForm_Std_PauschProzEinzel::Eintrag_Gewaehlt()
{
    Timer_Calc_Proz->stop();
    const auto art = buildings::Art_aus_Eintrag(ComboBox1->currentText());
    if (!art) {
        MessageDlg(buildings::Meldung_Ungueltiger_Eintrag(ComboBox1->currentText()), MessageType::Error,
                   DialogButton::Ok);
        return;
    }
    Seiten->setCurrentIndex(*art);
    Button1->setVisible(*art == 2);
    // The value has to be derived from the stored percentage before Seitenwechsel() calls
    // Calc_Proz(), which works the other way round and would overwrite the percentage with the
    // share of the old value.
    if (*art == 1)
        Prozent_Verlassen();
    if (*art == 2)
        Timer_Calc_Proz->start();
    if (!Nur_Lesen && Wertzeile()) {
        Check_Edit_State(*Wertzeile());
        Wertzeile()->fieldByName(Art_Feld).setAsInteger(*art);
    }
    // the dialog shows the page also in read-only mode
    Seitenwechsel(*art);
}

// Keeps the list's data set open just for kind 2. Leaving the list drops a pending row, then
// closes the data set, while rows already posted remain in the table.
void TForm_Std_PauschProzEinzel::Seitenwechsel(int Art)
{
    Button1->hide();
    Button1->setEnabled(false);
    Button_Cancel->show();
    Button_Cancel->setEnabled(true);
    Timer_Calc_Proz->stop();
    data::DataSet *liste = Liste();
    if (Art == 2) {
        if (liste && !liste->isActive())
            liste->open();
        Calc_Proz();
        // The list page offers no Cancel button, since cancelling could not take back rows already
        // posted. The dialog can still be closed without OK, which done() and Nach_Abbruch() deal
        // with.
        Button_Cancel->hide();
        Button_Cancel->setEnabled(false);
        Fuelle_Liste();
        Button1->show();
        Button1->setEnabled(true);
        Timer_Calc_Proz->start();
    } else {
        if (liste && liste->isActive()) {
            if (!Nur_Lesen)
                liste->cancel();
            liste->close();
        }
        Calc_Proz();
    }
}

// Derives the share from value and reference: 10,000 against 200,000 is 5 percent. The text goes
// to both share labels and the number to DBEdit4. With a reference of 0 the labels are cleared and
// the stored percentage is left alone.
void TForm_Std_PauschProzEinzel::Calc_Proz()
{
    const double bezug = PPE_Zahl(DBEdit_ProzVon1);
    if (bezug == 0) {
        Panel6->clear();
    } else {
        const buildings::Prozentanteil p = buildings::Calc_Proz(PPE_Zahl(DBEdit1), bezug);
        Panel6->setText(p.Anzeige);
        if (!Nur_Lesen && p.Prozent && DBEdit4->Field()) {
            // Puts the row of DBEdit1 into edit mode although DBEdit4 is written, so both edits
            // must be bound to the same data set.
            Check_Edit_State(*Wertzeile());
            DBEdit4->Field()->setAsFloat(*p.Prozent);
        }
    }
    Panel4->setText(Panel6->text());
}

// The counterpart of Calc_Proz(): computes the value from reference and percentage and writes it
// through DBEdit3, normally the field DBEdit1 reads too. When no value can be derived, the old one
// stays.
void TForm_Std_PauschProzEinzel::Prozent_Verlassen()
{
    if (Nur_Lesen || !DBEdit3->Field())
        return;
    if (const auto wert = buildings::Wert_aus_Prozent(PPE_Zahl(DBEdit_ProzVon1), PPE_Zahl(DBEdit4))) {
        Check_Edit_State(*DBEdit3->DataSource()->dataSet());
        DBEdit3->Field()->setAsFloat(*wert);
    }
}

// Opens the row assistant on the grid's own data source, so both work on the same current row. A
// pending edit is posted first and the row's ID remembered; with an empty list the ID stays null
// and no row is sought afterwards.
void TForm_Std_PauschProzEinzel::Tabellenassistent()
{
    data::DataSet *liste = Liste();
    if (!liste)
        return;
    QVariant id;
    if (!Nur_Lesen && (liste->state() == data::DataSetState::Edit || liste->state() == data::DataSetState::Insert)) {
        Check_And_Post(*liste);
    }
    if (liste->isActive() && !liste->isEmpty())
        id = liste->fieldByName(QStringLiteral("ID")).value();
    const QList<data::GridColumn> spalten = DBGrid1->columnLayout();
    // The first grid column must be the designation and the second the value. A column that is
    // missing yields an empty field name instead of an access beyond the list.
    TForm_Std_Tabellenassistent a(DBGrid1->dataSource(), spalten.value(0).fieldName, spalten.value(1).fieldName, this);
    a.setProperty("HelpContext", property("HelpContext"));
    a.Nur_Lesen = Nur_Lesen;
    a.setWindowTitle(windowTitle());
    a.Label1->setText(spalten.value(0).title);
    a.Label2->setText(spalten.value(1).title);
    a.QZIBComboEdit1->SetIB_Database(Nachschlage_Datenbank);
    a.QZIBComboEdit1->SetIB_TableName(Nachschlagetabelle);
    buildings::Auswahlspalten(a.QZIBComboEdit1);
    if (!Listenfeld.isEmpty())
        a.QZIBComboEdit1->DatafieldListe = Listenfeld;
    if (Rechte_ID != -1)
        a.Setze_Rechte_ID(Rechte_ID);
    if (!id.isNull())
        liste->locate(QStringLiteral("ID"), id);
    a.exec();
    // The assistant has a navigator of its own and may have moved on, so the cursor is put back on
    // the row it was opened from.
    if (!id.isNull() && liste->isActive())
        liste->locate(QStringLiteral("ID"), id);
    Fuelle_Liste();
    Calc_Proz();
}

// Each close passes through here, with or without OK. Failures while discarding are logged and
// swallowed so that the dialog closes regardless.
void TForm_Std_PauschProzEinzel::done(int r)
{
    Timer_Calc_Proz->stop();
    Grid_Aushaengen(DBGrid1);
    if (!Nur_Lesen && !m_ok) {
        // Cancels just the edits not yet posted. Nach_Abbruch() must follow this loop, because it
        // decides by the restored kind and writes to the value row again.
        for (data::DataSet *ds : {Liste(), Wertzeile()})
            if (ds && ds->isActive()) {
                try {
                    ds->cancel();
                } catch (...) {
                    qz::Ausnahme_Protokollieren("Tabellenassistent: Verwerfen der Eingabe");
                }
            }
        try {
            Nach_Abbruch();
        } catch (...) {
            qz::Ausnahme_Protokollieren("Tabellenassistent: Aufräumen nach dem Abbruch");
        }
    }
    // After OK the result is 1. Otherwise Qt's 0 for a rejected dialog becomes 2, and other codes
    // pass through.
    TForm_StdDlg::done(m_ok ? 1 : (r == 0 ? 2 : r));
}

// --- row assistant ------------------------------------------------------------------------------------

TForm_Std_Tabellenassistent::TForm_Std_Tabellenassistent(data::DataSource *Liste, const QString &Bezeichnungsfeld,
                                                         const QString &Wertfeld, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_liste(Liste)
{
    setObjectName(QStringLiteral("Form_Std_Tabellenassistent"));
    // A default that Tabellenassistent() replaces with the help context of the calling dialog.
    setProperty("HelpContext", 71200);
    Button_OK->SetModalResult(ModalResult::None);
    auto *flaeche = new QWidget(this);
    auto *r = new QGridLayout(flaeche);
    Label1 = new QLabel(flaeche);
    QZIBComboEdit1 = new TQZIBComboEdit(flaeche);
    QZIBComboEdit1->setObjectName(QStringLiteral("QZIBComboEdit1"));
    QZIBComboEdit1->SetDataSource(Liste);
    QZIBComboEdit1->SetDataField(Bezeichnungsfeld);
    r->addWidget(Label1, 0, 0);
    r->addWidget(QZIBComboEdit1, 0, 1, 1, 2);
    Label2 = new QLabel(flaeche);
    DBEdit1 = new TQZ_DBEdit(flaeche);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->SetDataSource(Liste);
    DBEdit1->SetDataField(Wertfeld);
    DBEdit1->SetAlignment(Qt::AlignRight);
    r->addWidget(Label2, 1, 0);
    r->addWidget(DBEdit1, 1, 1);
    auto *nav = new data::DBNavigator(flaeche);
    nav->setDataSource(Liste);
    r->addWidget(nav, 2, 0, 1, 3);
    Hauptlayout->insertWidget(0, flaeche, 1);
    // Posts the pending row with one repeat, like Check_And_Post(), and sets m_ok only afterwards,
    // so a row that could not be posted is still cancelled in done().
    connect(Button_OK, &QPushButton::clicked, this, [this] {
        data::DataSet *ds = m_liste ? m_liste->dataSet() : nullptr;
        if (!Nur_Lesen && ds
            && (ds->state() == data::DataSetState::Edit || ds->state() == data::DataSetState::Insert)) {
            try {
                ds->post();
            } catch (const std::exception &) {
                ds->post();
            }
        }
        m_ok = true;
        done(1);
    });
    resize(480, 170);
}

// Unlike the method of the same name in the main dialog this acts at once: the number goes to the
// combo edit first, then the rights are initialised.
void TForm_Std_Tabellenassistent::Setze_Rechte_ID(int ID)
{
    QZIBComboEdit1->QZIDErweiterteRechte = ID;
    Erweiterte_Rechte_Initialisieren();
}

void TForm_Std_Tabellenassistent::showEvent(QShowEvent *e)
{
    TForm_StdDlg::showEvent(e);
    QZIBComboEdit1->SetReadOnly(Nur_Lesen);
    data::DataSet *ds = m_liste ? m_liste->dataSet() : nullptr;
    if (!Nur_Lesen && ds && ds->isActive() && ds->state() != data::DataSetState::Edit
        && ds->state() != data::DataSetState::Insert) {
        // The clerk can type straight away: an empty list gets a new row, otherwise the current
        // one goes into edit mode. Closing without OK cancels either in done(), so the appended
        // row does not remain.
        if (ds->isEmpty())
            ds->append();
        else
            ds->edit();
    }
    QZIBComboEdit1->setFocus();
}

void TForm_Std_Tabellenassistent::done(int r)
{
    data::DataSet *ds = m_liste ? m_liste->dataSet() : nullptr;
    if (!m_ok && !Nur_Lesen && ds && ds->isActive()) {
        try {
            ds->cancel();
        } catch (...) {
            qz::Ausnahme_Protokollieren("Tabellenassistent: Verwerfen der Eingabe");
        }
    }
    TForm_StdDlg::done(m_ok ? 1 : 2);
}

// --- outdoor facilities ---------------------------------------------------------------------------

TForm_Aussenanlagen::TForm_Aussenanlagen(QWidget *owner)
    : TForm_Std_PauschProzEinzel(owner)
{
    setObjectName(QStringLiteral("Form_Aussenanlagen"));
    setWindowTitle(QStringLiteral("Sachwert der Außenanlagen"));
    // These texts are translated to and from the kind number, so they must match the ones known to
    // Eintrag_aus_Art and Art_aus_Eintrag; their order is free.
    ComboBox1->addItems(
        {QStringLiteral("pauschal"), QStringLiteral("Einzelaufstellung"), QStringLiteral("prozentual")});
    // Connected after the base class's handler and therefore run after it: the kind is already
    // recorded and the list open when the sum is taken. Opening the dialog does not trigger it,
    // since activated needs a choice by the user.
    connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (ComboBox1->currentText() == QLatin1String("Einzelaufstellung") && DM_Gebaeude && !Nur_Lesen)
            DM_Gebaeude->Summiere_Aussenanlagen();
    });
}

// Binds the controls before calling the base method, which would otherwise report a missing data
// source and close. That is also what happens when DM_Gebaeude does not exist.
void TForm_Aussenanlagen::showEvent(QShowEvent *e)
{
    if (DM_Gebaeude) {
        DBGrid1->setDataSource(DM_Gebaeude->DS_Aussenanlagen);
        DBNavigator1->setDataSource(DM_Gebaeude->DS_Aussenanlagen);
        DBGrid1->setColumnLayout({{QStringLiteral("BEZEICHUNG"), 212, QStringLiteral("Bezeichnung"), true},
                                  {QStringLiteral("WERT"), 140, QStringLiteral("Zeitwert (incl. BNK) [€]"), true}});
        data::DataSource *s = DM_Gebaeude->DS_Sachwert;
        for (TQZ_DBEdit *ed : {DBEdit_ProzVon1, DBEdit_ProzVon2, DBEdit_ProzVon3}) {
            ed->SetDataSource(s);
            ed->SetDataField(QStringLiteral("GEBAEUDEWERT"));
        }
        for (TQZ_DBEdit *ed : {DBEdit1, DBEdit2, DBEdit3}) {
            ed->SetDataSource(s);
            ed->SetDataField(QStringLiteral("AAN_WERT"));
        }
        DBEdit4->SetDataSource(s);
        DBEdit4->SetDataField(QStringLiteral("AAN_PROZ"));
    }
    Label11->setText(QStringLiteral("Sachwert der Gebäude"));
    Label14->setText(QStringLiteral("Sachwert der Gebäude"));
    Label15->setText(QStringLiteral("Sachwert der Gebäude"));
    BitBtn1->setToolTip(QStringLiteral("Nachschlagetabellen"));
    TForm_Std_PauschProzEinzel::showEvent(e);
    // Has to come after the base method, which hides this button.
    BitBtn1->show();
}

// Sends the looked-up figure to the field that fits the kind: the value for 0, the percentage for
// 1, the current list row's value for 2. In read-only mode the table can be consulted, but its
// result is dropped.
void TForm_Aussenanlagen::Nachschlagen()
{
    if (!buildings::Fenster().Tabellenwert || !DM_Gebaeude)
        return;
    data::DataSet *ds = Wertzeile();
    QString feld = QStringLiteral("AAN_WERT");
    const int art = F(*ds, "AAN_ART").isNull() ? Vorgabe_Art : F(*ds, "AAN_ART").asInteger();
    if (art == 1)
        feld = QStringLiteral("AAN_PROZ");
    else if (art == 2) {
        ds = Liste();
        feld = QStringLiteral("WERT");
    }
    if (!ds || !ds->isActive())
        return;
    const QString alt = ds->isEmpty() ? QString() : ds->fieldByName(feld).asString();
    const QString neu = buildings::Fenster().Tabellenwert(this, QStringLiteral("NHK für Außenanlagen"), alt);
    if (Nur_Lesen)
        return;
    Check_Edit_State(*ds);
    ds->fieldByName(feld).setAsString(neu);
}

// Acts on the kind that the cancel has restored. If a lump sum was switched to the list and the
// dialog then closed without OK, the kind is 0 again and the old lump sum stays.
void TForm_Aussenanlagen::Nach_Abbruch()
{
    // rows posted from the list stay: an itemised value is their sum again
    data::DataSet *w = Wertzeile();
    if (!DM_Gebaeude || !w || !w->isActive() || w->isEmpty() || F(*w, "AAN_ART").isNull()
        || F(*w, "AAN_ART").asInteger() != 2)
        return;
    DM_Gebaeude->Summiere_Aussenanlagen();
    // Posted here because done() has already finished with the value row and no later step of the
    // dialog would write the sum.
    Post_DataSet(*w);
}

bool Zeige_Aussenanlagen(qz::Dienste &Dienste, QWidget *owner)
{
    if (!DM_Gebaeude)
        return false;
    const bool nurLesen = buildings::Nur_Lesen();
    // Entries made before the dialog are written first; done() cancels an edit still open on the
    // value row, and they would be lost with it.
    if (!nurLesen) {
        Post_DataSet(DM_Gebaeude->IBQuery_Sachwert());
        Post_DataSet(Dienste.Vertrag.Land());
    }
    DM_Gebaeude->IBQuery_Aussenanlagen().open();
    // Declared outside the block so that the result outlives the dialog, which is destroyed at the
    // end of the block, before the list it displays is closed.
    int ergebnis = 0;
    {
        TForm_Aussenanlagen d(owner);
        d.Setze_Rechte_ID(266);
        d.Nur_Lesen = nurLesen;
        d.Art_Feld = QStringLiteral("AAN_ART");
        d.Listenfeld = QStringLiteral("BEZ");
        d.Nachschlagetabelle = QStringLiteral("N_AUSSENANLAGEN");
        d.Nachschlage_Datenbank = &Dienste.Datenbank.Hauptdatenbank();
        ergebnis = Sicherungspunkt::Ausfuehren(Dienste, [&d] { return d.exec(); });
    }
    DM_Gebaeude->IBQuery_Aussenanlagen().close();
    // The cost value is recalculated after OK alone; a result of 2 leaves it as it was and returns
    // false.
    if (ergebnis == 1)
        DM_Gebaeude->Berechne_Sachwert();
    return ergebnis == 1;
}

/*
 * Builds a three-page dialog for check rules and their message kinds, and moves rules to and from
 * files. The rule list and the single view share one data source, so both show the same current
 * row, while the kind box is filled and synchronised by hand. Both transfers go through the tick
 * list of the data module: export fills it from the rules and writes the ticked ones, import fills
 * it from the file and appends the ticked ones. Both end by showing the log they collected in
 * Letztes_Protokoll. OK posts and checks the rules before it lets the dialog go.
 */
#include "dbwart/ui/tform_dbwart_plausi.h"

#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/lesegrenzen.h"
#include "core/qzexception.h"
#include "core/ui/dateidialog.h"
#include "dbwart/plausi_austausch.h"
#include "dbwart/prioritaeten.h"
#include "dbwart/tdm_dbwart.h"
#include "dbwart/tplausidaten.h"
#include "dbwart/ui/tform_irw_feldauswahl.h"
#include "dbwart/ui/tform_join.h"
#include "dbwart/ui/tform_vertraege_auswaehlen.h"
#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/data/memorydataset.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/data/types.h"
#include "platform/data/ui/databinding.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace qz::dbwart {

namespace {

const QString kFilter = QStringLiteral("Tarnholt-Quendra Exportdateien (*.qzx);;Alle Dateien (*)");

// Builds a navigator bar without its Post and Cancel buttons. Open edits are posted by the form's
// own methods instead, such as Button_OK1Click or the two transfers. A null grid is allowed and
// leaves the bar tied to the data source alone.
data::DBNavigator *plausiNavigator(data::DataSource *quelle, data::DBTableView *grid, bool einfuegen)
{
    auto *n = new data::DBNavigator;
    n->setDataSource(quelle);
    if (grid)
        n->setGrid(grid);
    for (auto b : {data::DBNavigator::Post, data::DBNavigator::Cancel})
        n->button(b)->hide();
    if (!einfuegen)
        for (auto b : {data::DBNavigator::Insert, data::DBNavigator::Delete})
            n->button(b)->hide();
    n->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return n;
}

QPushButton *plausiKnopf(const char *name, const QString &text)
{
    auto *b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    // QDialog lets Enter in an edit field press an auto-default button. Switching this off keeps
    // Enter in the name field from setting off a test, an import or whatever button comes first.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TForm_DBWart_Plausi::TForm_DBWart_Plausi(TDM_DBWart &dm, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dm(dm)
    , m_daten(dm.Plausi())
{
    setObjectName(QStringLiteral("Form_DBWart_Plausi"));
    setWindowTitle(QStringLiteral("Plausibilitätsprüfungen"));
    // The datasets are opened before the data sources, the bindings and the first
    // Meldungsarten_Laden below rely on them; with an inactive dataset the kind box would stay
    // empty.
    m_daten.Open_Plausi();
    m_regeln = new data::DataSource(&m_daten.Pruefungen(), this);
    m_arten = new data::DataSource(&m_daten.Meldungsarten(), this);

    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    Inhalt->addWidget(PageControl1, 1);
    Hauptlayout->setStretch(0, 1);
    Hauptlayout->setStretch(1, 0);

    // the list of rules
    auto *liste = new QWidget;
    auto *ll = new QVBoxLayout(liste);
    cxGrid1 = new data::DBTableView;
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setDataSource(m_regeln);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *nav1 = plausiNavigator(m_regeln, cxGrid1, true);
    ll->addWidget(nav1);
    ll->addWidget(cxGrid1, 1);
    PageControl1->addTab(liste, QStringLiteral("Plausibilitätsprüfungen"));

    // the single view
    auto *einzel = new QWidget;
    auto *el = new QVBoxLayout(einzel);
    // No grid is passed, but the source is the one behind the list, so stepping here moves the row
    // of the list too, and the bound fields follow the same current rule.
    el->addWidget(plausiNavigator(m_regeln, nullptr, true));
    DBCheckBox_Aktiv = new QCheckBox(QStringLiteral("Prüfung aktiv"));
    DBCheckBox_Aktiv->setObjectName(QStringLiteral("DBCheckBox_Aktiv"));
    data::DataBinding::bind(DBCheckBox_Aktiv, m_regeln, QStringLiteral("AKTIV"));
    el->addWidget(DBCheckBox_Aktiv);
    auto *allgemein = new QGroupBox(QStringLiteral(" Allgemeine Angaben "));
    auto *al = new QFormLayout(allgemein);
    DBEdit_Bez = new QLineEdit;
    DBEdit_Bez->setObjectName(QStringLiteral("DBEdit_Bez"));
    data::DataBinding::bind(DBEdit_Bez, m_regeln, QStringLiteral("BEZ"));
    // Unlike its neighbours this box is not bound to the source: it shows a kind's name but the
    // rule stores the kind's ID. Meldungsart_Zeigen brings the value in, the activated handler
    // below writes it back.
    cbMeldungsart = new QComboBox;
    cbMeldungsart->setObjectName(QStringLiteral("cbMeldungsart"));
    DBMemo_Beschreibung = new QPlainTextEdit;
    DBMemo_Beschreibung->setObjectName(QStringLiteral("DBMemo_Beschreibung"));
    DBMemo_Beschreibung->setMaximumHeight(70);
    data::DataBinding::bind(DBMemo_Beschreibung, m_regeln, QStringLiteral("BESCHREIBUNG"));
    al->addRow(QStringLiteral("Prüfungsbezeichnung:"), DBEdit_Bez);
    al->addRow(QStringLiteral("Meldungsart:"), cbMeldungsart);
    al->addRow(QStringLiteral("Beschreibung:"), DBMemo_Beschreibung);
    el->addWidget(allgemein);
    auto *sql = new QGroupBox(QStringLiteral(" SQL-Statement "));
    auto *sl = new QVBoxLayout(sql);
    DBMemo_SQL = new QPlainTextEdit;
    DBMemo_SQL->setObjectName(QStringLiteral("DBMemo_SQL"));
    DBMemo_SQL->setLineWrapMode(QPlainTextEdit::NoWrap);
    data::DataBinding::bind(DBMemo_SQL, m_regeln, QStringLiteral("SQLSTATEMENT"));
    sl->addWidget(DBMemo_SQL, 1);
    auto *sqlKnoepfe = new QHBoxLayout;
    cxButton1 = plausiKnopf("cxButton1", QStringLiteral("SQL-Statement testen"));
    cxButton2 = plausiKnopf("cxButton2", QStringLiteral("Feld hinzufügen"));
    sqlKnoepfe->addWidget(cxButton1);
    sqlKnoepfe->addWidget(cxButton2);
    sqlKnoepfe->addStretch();
    sl->addLayout(sqlKnoepfe);
    el->addWidget(sql, 1);
    PageControl1->addTab(einzel, QStringLiteral("Einzelansicht"));

    // the message kinds
    auto *arten = new QWidget;
    auto *ml = new QVBoxLayout(arten);
    cxGridMeldungsarten = new data::DBTableView;
    cxGridMeldungsarten->setObjectName(QStringLiteral("cxGridMeldungsarten"));
    cxGridMeldungsarten->setDataSource(m_arten);
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(plausiNavigator(m_arten, cxGridMeldungsarten, true));
    btnDecSortOrderGebaeude = plausiKnopf("btnDecSortOrderGebaeude", QStringLiteral("▲"));
    btnDecSortOrderGebaeude->setToolTip(QStringLiteral("Priorität erniedrigen"));
    btnIncSortOrderGebaeude = plausiKnopf("btnIncSortOrderGebaeude", QStringLiteral("▼"));
    btnIncSortOrderGebaeude->setToolTip(QStringLiteral("Priorität erhöhen"));
    zeile->addWidget(btnDecSortOrderGebaeude);
    zeile->addWidget(btnIncSortOrderGebaeude);
    zeile->addStretch();
    ml->addLayout(zeile);
    ml->addWidget(cxGridMeldungsarten, 1);
    PageControl1->addTab(arten, QStringLiteral("Meldungsarten"));

    // the own bottom bar in place of the inherited one
    Panel_X->hide();
    auto *leiste = new QHBoxLayout;
    SpeedButton_Import = plausiKnopf("SpeedButton_Import", QStringLiteral("Prüfungen &importieren"));
    SpeedButton_Export = plausiKnopf("SpeedButton_Export", QStringLiteral("Prüfungen &exportieren"));
    Button_OK1 = plausiKnopf("Button_OK1", QStringLiteral("&OK"));
    Button_Cancel1 = plausiKnopf("Button_Cancel1", QStringLiteral("&Abbrechen"));
    BitBtn_Std_Help1 = plausiKnopf("BitBtn_Std_Help1", QStringLiteral("&Hilfe"));
    BitBtn_Std_Help1->setProperty("HelpContext", 10540);
    leiste->addWidget(SpeedButton_Import);
    leiste->addWidget(SpeedButton_Export);
    leiste->addStretch();
    for (QPushButton *b : {Button_OK1, Button_Cancel1, BitBtn_Std_Help1})
        leiste->addWidget(b);
    Hauptlayout->addLayout(leiste);

    cxGrid1->setColumnLayout({{QStringLiteral("Calc_Str_Aktiv"), 50, QStringLiteral("Aktiv")},
                              {QStringLiteral("BEZ"), 200, QStringLiteral("Prüfungsname")},
                              {QStringLiteral("Calc_Str_Meldung"), 120, QStringLiteral("Meldungsart")},
                              {QStringLiteral("BESCHREIBUNG"), 300, QStringLiteral("Beschreibung")}});
    cxGridMeldungsarten->setColumnLayout(
        {{QStringLiteral("BEZ"), 250, QStringLiteral("Bezeichnung")},
         {QStringLiteral("CALC_STR_SICHTBART"), 150, QStringLiteral("in Auswahlfeld sichtbar")}});

    // Wraps a click method so that no std::exception leaves the slot, since Qt does not support
    // exceptions passing through its event loop. An Abort ends the click silently, anything else
    // derived from std::exception becomes an error box. Code that calls the click methods directly
    // bypasses this and gets the exception itself.
    const auto sicher = [this](void (TForm_DBWart_Plausi::*f)()) {
        return [this, f] {
            try {
                (this->*f)();
            } catch (const data::Abort &) {
            } catch (const std::exception &e) {
                MessageDlg(QString::fromUtf8(e.what()), MessageType::Error, DialogButton::Ok);
            }
        };
    };
    connect(Button_OK1, &QPushButton::clicked, this, sicher(&TForm_DBWart_Plausi::Button_OK1Click));
    connect(Button_Cancel1, &QPushButton::clicked, this, sicher(&TForm_DBWart_Plausi::Button_Cancel1Click));
    connect(BitBtn_Std_Help1, &QPushButton::clicked, this, [this] { Starte_Hilfe(BitBtn_Std_Help1); });
    connect(cxButton1, &QPushButton::clicked, this, sicher(&TForm_DBWart_Plausi::cxButton1Click));
    connect(cxButton2, &QPushButton::clicked, this, sicher(&TForm_DBWart_Plausi::cxButton2Click));
    connect(btnDecSortOrderGebaeude, &QPushButton::clicked, this,
            sicher(&TForm_DBWart_Plausi::btnDecSortOrderGebaeudeClick));
    connect(btnIncSortOrderGebaeude, &QPushButton::clicked, this,
            sicher(&TForm_DBWart_Plausi::btnIncSortOrderGebaeudeClick));
    connect(SpeedButton_Export, &QPushButton::clicked, this, sicher(&TForm_DBWart_Plausi::SpeedButton_ExportClick));
    connect(SpeedButton_Import, &QPushButton::clicked, this, sicher(&TForm_DBWart_Plausi::SpeedButton_ImportClick));
    // inserting from the list goes to the single view
    connect(nav1->button(data::DBNavigator::Insert), &QToolButton::clicked, this,
            [this] { PageControl1->setCurrentIndex(1); });
    // leaving the kinds reloads the kind choice
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int seite) {
        // Page 2 holds the message kinds. The reload therefore runs on a change from 2 to 0 or 1,
        // but also between 0 and 1. This index and the 1 used after an insert depend on the order
        // of the addTab calls above.
        if (seite != 2)
            Meldungsarten_Laden();
    });
    // Each event of the rule source, such as a move to another row, sets the kind box anew,
    // because no binding does it.
    connect(m_regeln, &data::DataSource::dataEvent, this, [this] { Meldungsart_Zeigen(); });
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex. With
    // currentIndexChanged instead, Meldungsart_Zeigen would land here and put a rule into edit
    // mode merely because it was displayed.
    connect(cbMeldungsart, &QComboBox::activated, this, [this](int i) {
        data::Query &r = m_daten.Pruefungen();
        if (i < 0 || !r.isActive())
            return;
        if (!r.isEditing())
            r.edit();
        r.fieldByName(QStringLiteral("MELDUNGSART")).setValue(cbMeldungsart->itemData(i));
    });

    Datei_Waehlen = [this](bool speichern) {
        return Dateidialog(this, speichern ? Dateidialogart::Speichern : Dateidialogart::Oeffnen, QString(), QString(),
                           kFilter, QStringLiteral("qzx"));
    };
    // The result tells only whether OK was pressed. Which rows were chosen stands in DRUCKFLAG of
    // the list itself, so callers fill the list before this call and read the flags after it.
    Auswahl_Zeigen = [this](const QString &titel) {
        TForm_Vertraege_Auswaehlen dlg(m_daten.Plausi_Auswaehlen(), titel, this);
        return dlg.exec() == QDialog::Accepted;
    };
    Meldungsarten_Laden();
    resize(820, 600);
}

TForm_DBWart_Plausi::~TForm_DBWart_Plausi() = default;

// Fills the kind box from the visible kinds, with the name as text and the ID as item data, which
// is what gets stored in a rule. The refresh picks up kinds added or changed since the last load.
void TForm_DBWart_Plausi::Meldungsarten_Laden()
{
    data::Query &sichtbar = m_daten.Sichtbare_Meldungsarten();
    cbMeldungsart->clear();
    if (!sichtbar.isActive())
        return;
    sichtbar.refresh();
    for (data::Walk walk(sichtbar); !sichtbar.eof(); sichtbar.next())
        cbMeldungsart->addItem(sichtbar.fieldByName(QStringLiteral("BEZ")).asString(),
                               sichtbar.fieldByName(QStringLiteral("ID")).value());
    // clear() above has dropped the selection, so it is set again from the current rule.
    Meldungsart_Zeigen();
}

// Shows the current rule's kind in the box without touching the rule. Without a rule, or with a
// null kind, the box goes blank.
void TForm_DBWart_Plausi::Meldungsart_Zeigen()
{
    data::Query &r = m_daten.Pruefungen();
    if (!r.isActive() || r.isEmpty()) {
        cbMeldungsart->setCurrentIndex(-1);
        return;
    }
    const QVariant art = r.fieldByName(QStringLiteral("MELDUNGSART")).value();
    // findData gives -1 for an unknown ID, which also blanks the box. With items for the IDs 3 and
    // 7, a rule of kind 7 selects index 1; if 7 is not among the visible kinds, nothing is
    // selected while the rule keeps its 7.
    cbMeldungsart->setCurrentIndex(art.isNull() ? -1 : cbMeldungsart->findData(art.toInt()));
}

void TForm_DBWart_Plausi::Button_Cancel1Click()
{
    m_schliessenErlaubt = true;
    // The base class is named on purpose: the override of reject() in this class calls
    // Button_Cancel1Click, so an unqualified call would recurse without end.
    TForm_StdDlg::reject();
}

// Stores the current rule, then decides whether the dialog may close. An incomplete rule keeps the
// form open and takes back m_schliessenErlaubt, which was set in advance.
void TForm_DBWart_Plausi::Button_OK1Click()
{
    m_schliessenErlaubt = true;
    data::Query &r = m_daten.Pruefungen();
    // The second condition catches a new row still being entered while the set counts as empty. If
    // the set is empty and nothing is being edited, there is nothing to post.
    if (!r.isEmpty() || r.isEditing()) {
        if (!r.isEditing())
            r.edit();
        r.post();
    }
    // Without any rule Status() is not asked; the set counts as complete, the walk below finds no
    // row and the dialog is accepted.
    switch (r.isEmpty() ? Pruefungsstatus::Vollstaendig : m_daten.Status()) {
    case Pruefungsstatus::Vollstaendig:
        for (data::Walk walk(r); !r.eof(); r.next()) {
            // Wholly empty rules do not hold up the closing. The first one that is only partly
            // filled is named in the message and ends the walk.
            if (Pruefung_Vollstaendig(r) || Pruefung_Leer(r))
                continue;
            MessageDlg(Pruefung_Unvollstaendig_Meldung(r.fieldByName(QStringLiteral("BEZ")).asString()),
                       MessageType::Information, DialogButton::Ok);
            m_schliessenErlaubt = false;
            return;
        }
        accept();
        return;
    case Pruefungsstatus::Leer:
        // The current rule was posted above, so an empty one is removed again here instead of
        // being kept.
        r.deleteRecord();
        accept();
        return;
    case Pruefungsstatus::Unvollstaendig: m_schliessenErlaubt = false; return;
    }
}

void TForm_DBWart_Plausi::closeEvent(QCloseEvent *e)
{
    if (!m_schliessenErlaubt) {
        e->ignore();
        return;
    }
    TForm_StdDlg::closeEvent(e);
}

void TForm_DBWart_Plausi::reject()
{
    // Escape and the window's close button count as "Abbrechen"
    Button_Cancel1Click();
}

// Tests the statement as it stands in the memo, split into lines, so that a change can be tried
// before it is posted to the rule.
void TForm_DBWart_Plausi::cxButton1Click()
{
    // the name as it stands in the edit, also before it is stored
    m_dm.Teste_SQL(DBMemo_SQL->toPlainText().split(QLatin1Char('\n')), DBEdit_Bez->text());
}

void TForm_DBWart_Plausi::cxButton2Click()
{
    TForm_IRW_Feldauswahl picker(m_dm, this);
    // A field ID of 0 means that no field was chosen, even if the picker was closed with OK.
    if (picker.exec() != QDialog::Accepted || picker.Gewaehltes_Feld() == 0)
        return;
    Feld_Einfuegen(picker.Gewaehltes_Feld(), picker.Joins_Nur_Anzeigen());
}

void TForm_DBWart_Plausi::Feld_Einfuegen(int feldId, bool nurAnzeigen)
{
    data::Query &r = m_daten.Pruefungen();
    if (!r.isEditing())
        r.edit();
    const Feld_SQL feld = m_dm.Erzeuge_Feld_SQL(feldId);
    const QStringList joins = Feld_Join_Zeilen(feld.sql);
    if (nurAnzeigen) {
        // This window is shown without blocking, so the statement can be edited beside it. It
        // therefore lives on the heap and deletes itself on closing; a local object would vanish
        // when the method returns.
        auto *fenster = new TForm_Join(this);
        fenster->setAttribute(Qt::WA_DeleteOnClose);
        fenster->Memo1->setPlainText((QStringList {QStringLiteral("Tabelle: ") + feld.tabelle.toUpper(),
                                                   QStringLiteral("Feld: ") + feld.feldname.toUpper(), QString()}
                                      + joins)
                                         .join(QLatin1Char('\n')));
        fenster->show();
        return;
    }
    // The statement is split at line feeds, handed to Joins_Einfuegen with the new lines and
    // joined with line feeds again. An empty statement arrives there as a list of one empty line,
    // not as an empty list.
    const QStringList alt = r.fieldByName(QStringLiteral("SQLSTATEMENT")).asString().split(QLatin1Char('\n'));
    r.fieldByName(QStringLiteral("SQLSTATEMENT")).setValue(Joins_Einfuegen(alt, joins).join(QLatin1Char('\n')));
    r.post();
}

// Moves the current kind one way or the other; true goes to Prioritaet_Nach_Oben. A kind with
// priority 30 and STANDARD 0 is refused on the way up but may go down. One with STANDARD 1 moves
// in neither direction.
void TForm_DBWart_Plausi::Meldungsart_Verschieben(bool hoeher)
{
    data::Query &m = m_daten.Meldungsarten();
    if (m.isEmpty())
        return;
    const auto hinweis = [](const QString &text) { MessageDlg(text, MessageType::Information, DialogButton::Ok); };
    // the third place is the highest a kind of one's own can reach
    if (hoeher && m.fieldByName(QStringLiteral("PRIORITAET")).asInteger() == 30)
        return hinweis(QStringLiteral("Diese Meldungsart darf nicht höher verschoben werden."));
    if (m.fieldByName(QStringLiteral("STANDARD")).asInteger() == 1)
        return hinweis(QStringLiteral("Diese Meldungsart darf nicht verschoben werden."));
    // The ID is noted before the move because the row cursor need not stay on the same kind. The
    // locate afterwards selects it again, so repeated clicks keep moving that kind.
    const QVariant id = m.fieldByName(QStringLiteral("ID")).value();
    hoeher ? Prioritaet_Nach_Oben(m) : Prioritaet_Nach_Unten(m);
    m.locate(QStringLiteral("ID"), id);
}

void TForm_DBWart_Plausi::btnDecSortOrderGebaeudeClick()
{
    Meldungsart_Verschieben(true);
}

void TForm_DBWart_Plausi::btnIncSortOrderGebaeudeClick()
{
    Meldungsart_Verschieben(false);
}

// Prepares the export choice. Each rule enters the list ticked, so the user removes what should
// not go out.
bool TForm_DBWart_Plausi::Erstelle_Auswahlliste(const QString &spaltentitel)
{
    data::MemoryDataSet &liste = m_daten.Plausi_Auswaehlen();
    {
        std::unique_ptr<WaitWindow> warten = Dialogs::current().showWait(QStringLiteral("Auswahlliste wird erstellt."));
        liste.close();
        liste.open();
        data::Query &r = m_daten.Pruefungen();
        // An edit still open in the rule is posted first, so that the copy holds its latest
        // values.
        Post_DataSet(r);
        for (data::Walk walk(r); !r.eof(); r.next()) {
            liste.append();
            for (const char *f : {"ID", "BESCHREIBUNG", "BEZ", "AKTIV", "SQLSTATEMENT", "MELDUNGSART"})
                liste.fieldByName(QLatin1String(f)).setValue(r.fieldByName(QLatin1String(f)).value());
            liste.fieldByName(QStringLiteral("DRUCKFLAG")).setValue(1);
            liste.post();
        }
        liste.first();
    }
    return Auswahl_Zeigen(spaltentitel);
}

void TForm_DBWart_Plausi::SpeedButton_ExportClick()
{
    if (!Erstelle_Auswahlliste(QStringLiteral("Exportieren"))) {
        m_daten.Plausi_Auswaehlen().close();
        return;
    }
    // The ticked IDs are copied out while the list is still open. From here on the export works
    // with the rules themselves, not with the copies in the list.
    QList<int> ids;
    data::MemoryDataSet &liste = m_daten.Plausi_Auswaehlen();
    for (data::Walk walk(liste); !liste.eof(); liste.next())
        if (liste.fieldByName(QStringLiteral("DRUCKFLAG")).asInteger() != 0)
            ids << liste.fieldByName(QStringLiteral("ID")).asInteger();
    liste.close();
    const QString datei = Datei_Waehlen(true);
    if (datei.isEmpty())
        return;
    if (ids.isEmpty()) {
        MessageDlg(QStringLiteral("Es wurden keine Plausibilitätsprüfungen zum Exportieren ausgewählt."),
                   MessageType::Information, DialogButton::Ok);
        return;
    }
    if (!Exportiere_Pruefungen(ids, datei))
        return;
    Protokoll_Zeigen(QStringLiteral("Exportprotokoll vom "));
    MessageDlg(QStringLiteral("Die ausgewählten Plausibilitätsprüfungen wurden erfolgreich exportiert!"),
               MessageType::Information, DialogButton::Ok);
}

// Gathers the rules with the given IDs and the kinds they refer to, then writes both to the file.
// IDs that are no longer found are skipped. Returns false only when the writing fails, after
// telling the user.
bool TForm_DBWart_Plausi::Exportiere_Pruefungen(const QList<int> &ids, const QString &datei)
{
    Letztes_Protokoll.clear();
    Qzx_Inhalt inhalt;
    QList<int> arten;
    {
        std::unique_ptr<WaitWindow> warten = Dialogs::current().showWait(QStringLiteral("Daten werden exportiert."));
        data::Query &r = m_daten.Pruefungen();
        Post_DataSet(r);
        for (int id : ids) {
            if (!r.locate(QStringLiteral("ID"), id))
                continue;
            Qzx_Eintrag e;
            // The file keeps the field name as Qzx_Pruefungsfelder spells it; only the column
            // lookup uses upper case.
            for (const QString &feld : Qzx_Pruefungsfelder())
                e << qMakePair(feld, r.fieldByName(feld.toUpper()).asString());
            inhalt.pruefungen << e;
            Letztes_Protokoll << QStringLiteral("Prüfung exportiert: ")
                                     + r.fieldByName(QStringLiteral("BEZ")).asString();
            const QVariant art = r.fieldByName(QStringLiteral("MELDUNGSART")).value();
            // Each kind is noted once and a missing one not at all: rules with the kinds 4, 4 and
            // null leave just 4, so one kind goes into the file.
            if (!art.isNull() && !arten.contains(art.toInt()))
                arten << art.toInt();
        }
        data::Query &m = m_daten.Meldungsarten();
        Post_DataSet(m);
        for (data::Walk walk(m); !m.eof(); m.next()) {
            if (!arten.contains(m.fieldByName(QStringLiteral("ID")).asInteger()))
                continue;
            Qzx_Eintrag e;
            for (const QString &feld : Qzx_Meldungsfelder())
                e << qMakePair(feld, m.fieldByName(feld.toUpper()).asString());
            inhalt.meldungen << e;
            Letztes_Protokoll << QStringLiteral("Meldung exportiert: ")
                                     + m.fieldByName(QStringLiteral("BEZ")).asString();
        }
    }
    // QSaveFile writes to a temporary file and replaces the target only in commit(). If opening,
    // writing or committing fails, a file already there under that name keeps its old content.
    QSaveFile f(datei);
    if (!f.open(QIODevice::WriteOnly) || f.write(Qzx_Schreiben(inhalt)) < 0 || !f.commit()) {
        MessageDlg(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(datei), MessageType::Error,
                   DialogButton::Ok);
        return false;
    }
    return true;
}

void TForm_DBWart_Plausi::SpeedButton_ImportClick()
{
    const QString datei = Datei_Waehlen(false);
    if (datei.isEmpty())
        return;
    if (!Importiere_Pruefungen(datei))
        return;
    Protokoll_Zeigen(QStringLiteral("Importprotokoll vom "));
    MessageDlg(QStringLiteral("Die Plausibilitätsprüfungen wurden erfolgreich importiert!"), MessageType::Information,
               DialogButton::Ok);
}

// Reads the file into two memory lists, rules and kinds, lets the user tick rules and appends the
// ticked ones to the database sets. Returns false if the file was not accepted or the choice was
// cancelled; in both cases no rule or kind has been appended yet.
bool TForm_DBWart_Plausi::Importiere_Pruefungen(const QString &datei)
{
    Letztes_Protokoll.clear();
    data::MemoryDataSet &liste = m_daten.Plausi_Auswaehlen();
    data::MemoryDataSet &kinder = m_daten.Meldung();
    // Stays empty when the file cannot be opened or reading it throws a qz::Exception, which makes
    // it the sign of failure after the block.
    std::optional<Qzx_Inhalt> inhalt;
    QString abgewiesen; // the file lies beyond the limits of outside files
    {
        std::unique_ptr<WaitWindow> warten = Dialogs::current().showWait(QStringLiteral("Daten werden analysiert."));
        QFile f(datei);
        try {
            if (f.open(QIODevice::ReadOnly))
                inhalt = Qzx_Lesen(qz::Lesegrenzen::Lies_XML(f));
        } catch (const qz::Exception &e) {
            abgewiesen = e.message();
        }
        liste.close();
        liste.open();
        kinder.close();
        kinder.open();
    }
    if (!inhalt) {
        // A text from the exception takes precedence. Without one, for instance when the file
        // could not be opened, the general message about a wrong file appears.
        MessageDlg(abgewiesen.isEmpty() ? kQzxFalscheDatei : abgewiesen, MessageType::Warning, DialogButton::Ok);
        return false;
    }
    // an element that matches no column of the lists ends the import here
    // with the database layer's error, before anything is added
    const auto fuelle = [](data::MemoryDataSet &ziel, const QList<Qzx_Eintrag> &eintraege, bool haken) {
        for (const Qzx_Eintrag &e : eintraege) {
            ziel.append();
            if (haken)
                ziel.fieldByName(QStringLiteral("DRUCKFLAG")).setValue(1);
            for (const auto &[name, wert] : e)
                if (!wert.isEmpty())
                    ziel.fieldByName(name.toUpper()).setValue(wert);
            ziel.post();
        }
    };
    // Only the rules get a tick; the kinds come along through the rules that use them.
    fuelle(liste, inhalt->pruefungen, true);
    fuelle(kinder, inhalt->meldungen, false);
    liste.first();
    if (!Auswahl_Zeigen(QStringLiteral("Importieren")))
        return false;

    data::Query &r = m_daten.Pruefungen();
    data::Query &m = m_daten.Meldungsarten();
    // Finishes an edit still open in the current rule before new rows are appended to the same
    // set.
    Post_DataSet(r);
    bool alle = false;
    for (data::Walk walk(liste); !liste.eof(); liste.next()) {
        if (liste.fieldByName(QStringLiteral("DRUCKFLAG")).asInteger() == 0)
            continue;
        r.append();
        for (const char *f : {"BEZ", "BESCHREIBUNG", "SQLSTATEMENT", "AKTIV"})
            if (!liste.fieldByName(QLatin1String(f)).isNull())
                r.fieldByName(QLatin1String(f)).setValue(liste.fieldByName(QLatin1String(f)).value());
        // The kind number in the list is the ID from the file and serves only to find the kind's
        // row in kinder. The new rule gets an ID of this database instead: if kind 5 of the file
        // matches by name a kind stored here as 12, answering No puts 12 into the rule.
        kinder.locate(QStringLiteral("ID"), liste.fieldByName(QStringLiteral("MELDUNGSART")).value());
        const QString name = kinder.fieldByName(QStringLiteral("BEZ")).asString();
        bool neueArt = true;
        // Asks only if the name is already taken and "All" has not been answered before. Yes and
        // All both add a further kind of that name, All also for the rest of this run; No links
        // the rule to the existing kind.
        if (m_daten.Existiert_Meldungsart(name) && !alle) {
            const ModalResult antwort =
                MessageDlg(QStringLiteral("Die Meldungsart \"%1\" existiert bereits.\r\nWollen Sie die Meldungsart "
                                          "hinzufügen?")
                               .arg(name),
                           MessageType::Information, DialogButton::Yes | DialogButton::No | DialogButton::All);
            if (antwort == ModalResult::All)
                alle = true;
            neueArt = antwort != ModalResult::No;
            if (!neueArt)
                r.fieldByName(QStringLiteral("MELDUNGSART")).setValue(m_daten.Get_Meldungsart_ID(name));
        }
        // The kind is posted before the rule, because the rule needs its ID. m must still stand on
        // the new row when that ID is read.
        if (neueArt) {
            m.last();
            m.append();
            m.fieldByName(QStringLiteral("BEZ")).setValue(name);
            for (const char *f : {"SICHTBAR", "STANDARD"})
                m.fieldByName(QLatin1String(f)).setValue(kinder.fieldByName(QLatin1String(f)).value());
            m.post();
            Letztes_Protokoll << QStringLiteral("Meldung importiert: ") + name;
            r.fieldByName(QStringLiteral("MELDUNGSART")).setValue(m.fieldByName(QStringLiteral("ID")).value());
        }
        Letztes_Protokoll << QStringLiteral("Prüfung importiert: ") + r.fieldByName(QStringLiteral("BEZ")).asString();
        r.post();
    }
    liste.close();
    kinder.close();
    // The import may have added kinds, so the choice box is filled again and set to the current
    // rule.
    Meldungsarten_Laden();
    return true;
}

// Shows the collected log in a modal window. The title passed in ends with "vom " and is completed
// with the current time in German notation.
void TForm_DBWart_Plausi::Protokoll_Zeigen(const QString &titel)
{
    QDialog fenster(this);
    fenster.setWindowTitle(
        titel + QLocale(QLocale::German).toString(QDateTime::currentDateTime(), QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    auto *l = new QVBoxLayout(&fenster);
    auto *text = new QPlainTextEdit(Letztes_Protokoll.join(QLatin1Char('\n')));
    text->setReadOnly(true);
    l->addWidget(text);
    auto *ok = new QPushButton(QStringLiteral("&OK"));
    connect(ok, &QPushButton::clicked, &fenster, &QDialog::accept);
    l->addWidget(ok, 0, Qt::AlignRight);
    fenster.resize(520, 360);
    // With Protokoll_Ansehen set, the finished window is handed over and exec() is not called, so
    // nothing waits for a click. The window is a local object and must not be kept beyond that
    // call.
    if (Protokoll_Ansehen)
        Protokoll_Ansehen(fenster);
    else
        fenster.exec();
}

} // namespace qz::dbwart

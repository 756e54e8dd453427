/*
 * Runs the dialogs around the address database: browsing and editing addresses, entering a
 * contact, asking for search criteria, and clearing the parties of a search result's contracts.
 * TForm_Kunden opens the tables of its TDM_Infodaten when shown and closes them in done; in
 * between, its buttons drive that module, and the list, address and contact pages share its data
 * sources. The other dialogs are started from it through Modal_Ausfuehren. Which buttons appear,
 * and whether OK copies the address into a contract party, depends on the caller name given at
 * construction. The static hooks let other code report open entry windows and an active search
 * result.
 */
#include "contract/ui/tform_kunden.h"

#include "contract/adressen_loeschen.h"
#include "contract/adressuebernahme.h"
#include "contract/tdm_kaeufer.h"
#include "contract/ui/adressfelder.h"
#include "contract/ui/tform_erfunb.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/tdm_datenbanken.h"
#include "lookup/tdm_nachschlag_allgemein.h"
#include "platform/data/clientdataset.h"
#include "platform/data/rowkeeper.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "platform/text/ausnahmeprotokoll.h"
#include "widgets/controls/ui/qzdatenfeld.h"
#include "widgets/controls/ui/tqz_dbedit.h"
#include "widgets/controls/ui/tqzibcomboedit.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

using namespace qz;

namespace qz::contract {

// Empty by default, in which case Modal_Ausfuehren runs the dialog's own event loop. Once a
// function is set, it alone decides the result, and exec and the dialog's show and done handling
// run only if that function triggers them.
std::function<int(QDialog &)> Modal_Zeigen;

int Modal_Ausfuehren(QDialog &Dialog)
{
    // The test comes first because calling an empty std::function throws.
    return Modal_Zeigen ? Modal_Zeigen(Dialog) : Dialog.exec();
}

} // namespace qz::contract

namespace {

// The parties lists by the caller name of the address window.
const std::pair<const char *, TDM_Kaeufer::Art> kKundenAufrufer[] = {
    {"Button_Adress_DB_Kaeufer", TDM_Kaeufer::Kaeufer},
    {"Button_Adress_DB_Verkaeufer", TDM_Kaeufer::Verkaeufer},
    {"Button_Adress_DB_Sonstige", TDM_Kaeufer::Sonstige}};

// The three combos of a contact: field, label, table, list column, and the
// rights IDs for the party kinds 1 to 3.
struct KundenTelefonKombi {
    const char *feld, *label, *tabelle, *spalte;
    // Indexed by party kind minus one, so kind 0, a plain address, has no entry here.
    std::array<int, 3> rechte;
};
// The row order is fixed: the constructor of TForm_Telefon and Setze_Adressart both take row 0 for
// Aufgabenbereich, row 1 for Anrede and row 2 for Art. Moving a row would bind a combo to another
// field and give it another combo's rights ID.
const KundenTelefonKombi kKundenTelefonKombis[] = {
    {"AUFGABENBEREICH", "Aufgabenbereich", "N_AUFGABENBEREICH", "BEZ", {60, 80, 98}},
    {"ANREDE", "Anrede", "N_ANREDE", "ANREDE", {61, 81, 99}},
    {"ART", "Art", "N_TELEFONART", "ART", {63, 83, 101}}};

// Deleting addresses waits until no contract entry window is showing.
bool kundenErfassungOffen()
{
    // An unset hook counts as no window showing, so deletion is then not held back.
    if (!TForm_Kunden::Erfassung_Offen || !TForm_Kunden::Erfassung_Offen())
        return false;
    MessageDlg(QStringLiteral("Bevor Sie alle Adressen löschen können, müssen Sie alle geöffneten Kaufverträge "
                              "schliessen."),
               MessageType::Information, DialogButton::Ok);
    // True tells the caller to stop; the user has already seen the reason.
    return true;
}

bool kundenNurLesen(qz::Vertragssitzung &v)
{
    return v.Get_Read_Only();
}

} // namespace

// --- Telefon/Fax --------------------------------------------------------------

TForm_Telefon::TForm_Telefon(qz::Dienste &Dienste, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dienste(Dienste)
{
    setObjectName(QStringLiteral("Form_Telefon"));
    setWindowTitle(QStringLiteral("Telefon/Fax"));
    setProperty("HelpContext", 190300);
    auto *flaeche = new QWidget(this);
    auto *form = new QFormLayout(flaeche);
    std::array<TQZIBComboEdit *, 3> kombis {};
    // Object names count from 1 while the table rows count from 0, so row 0 becomes
    // QZIBComboEdit1. The databases and data sources are not known yet; FormShow supplies them.
    for (size_t k = 0; k < kombis.size(); ++k) {
        kombis[k] = new TQZIBComboEdit(flaeche);
        kombis[k]->setObjectName(QStringLiteral("QZIBComboEdit") + QString::number(k + 1));
        kombis[k]->SetDataField(QString::fromLatin1(kKundenTelefonKombis[k].feld));
        kombis[k]->SetIB_TableName(QString::fromLatin1(kKundenTelefonKombis[k].tabelle));
        kombis[k]->DatafieldListe = QString::fromLatin1(kKundenTelefonKombis[k].spalte);
        kombis[k]->DatafieldSort = QStringLiteral("SORT_ORDER");
        kombis[k]->DatafieldID = QStringLiteral("ID");
    }
    Aufgabenbereich = kombis[0];
    Anrede = kombis[1];
    Art = kombis[2];
    Name = new TQZ_DBEdit(flaeche);
    Name->setObjectName(QStringLiteral("DBEdit1"));
    Name->SetDataField(QStringLiteral("NAME"));
    Eintrag = new TQZ_DBEdit(flaeche);
    Eintrag->setObjectName(QStringLiteral("DBEdit2"));
    Eintrag->SetDataField(QStringLiteral("EINTRAG"));
    form->addRow(QStringLiteral("Aufgabenbereich"), Aufgabenbereich);
    form->addRow(QStringLiteral("Anrede"), Anrede);
    form->addRow(QStringLiteral("Name"), Name);
    form->addRow(QStringLiteral("Art"), Art);
    form->addRow(QStringLiteral("Tel./Fax/E-Mail etc."), Eintrag);
    DBNavigator1 = new data::DBNavigator(flaeche);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    form->addRow(DBNavigator1);
    Hauptlayout->insertWidget(0, flaeche, 1);
}

// Picks each combo's rights ID by its table row and the party kind. Kind 2 gives Aufgabenbereich
// 80, Anrede 81 and Art 83; a kind outside 1 to 3 gives all three the ID 0, which also keeps the
// index Art_ - 1 inside the array.
void TForm_Telefon::Setze_Adressart(int Art_)
{
    Adressart = Art_;
    for (size_t k = 0; k < 3; ++k) {
        TQZIBComboEdit *c = k == 0 ? Aufgabenbereich : k == 1 ? Anrede : Art;
        c->QZIDErweiterteRechte = Art_ >= 1 && Art_ <= 3 ? kKundenTelefonKombis[k].rechte[size_t(Art_ - 1)] : 0;
    }
    // Runs after the loop so that the rights are applied with all three new IDs in place.
    Erweiterte_Rechte_Anwenden();
}

// The navigator is the only place where the source is kept: FormShow passes it from there to the
// fields, and done finds the data set to post or cancel through it. It therefore has to be set
// before the dialog is shown.
void TForm_Telefon::Setze_Datenquelle(data::DataSource *Quelle)
{
    DBNavigator1->setDataSource(Quelle);
}

bool TForm_Telefon::Schreibgeschuetzt() const
{
    // Only contacts of a contract follow the contract's read-only state; entries of the address
    // database stay writable even while a read-only contract is open.
    return Aus_Vertrag && kundenNurLesen(m_dienste.Vertrag);
}

// Binds the fields at show time, because Aus_Vertrag, the data source and the "Infodaten" property
// are set only after construction. The pick lists come from the lookup database for a contract
// party and otherwise from the module in that property; if neither is there, the combos get a null
// database.
void TForm_Telefon::FormShow()
{
    TForm_StdDlg::FormShow();
    fb::Database *db = nullptr;
    if (Aus_Vertrag)
        db = DM_Nachschlag_Allgemein ? DM_Nachschlag_Allgemein->IBDatabase_Nachschlag() : nullptr;
    else if (auto *info = qobject_cast<TDM_Infodaten *>(property("Infodaten").value<QObject *>()))
        db = info->IBDatabase_Infodaten();
    data::DataSource *quelle = DBNavigator1->dataSource();
    for (TQZIBComboEdit *c : {Aufgabenbereich, Anrede, Art}) {
        if (Aus_Vertrag)
            c->SetReadOnly(kundenNurLesen(m_dienste.Vertrag));
        c->SetIB_Database(db);
        c->SetDataSource(quelle);
    }
    Name->SetDataSource(quelle);
    Eintrag->SetDataSource(quelle);
}

// OK posts the record, any other result cancels a pending edit. If the post is reported as failed,
// the method returns before the base class closes the dialog, so the input stays on screen. A
// read-only contract or a missing data set skips both and just closes.
void TForm_Telefon::done(int r)
{
    data::DataSet *ds = DBNavigator1->dataSource() ? DBNavigator1->dataSource()->dataSet() : nullptr;
    if (ds && !Schreibgeschuetzt()) {
        if (r == static_cast<int>(ModalResult::Ok)) {
            if (!Eingabe_Schreiben([&] { Post_DataSet(*ds); }))
                return;
        } else if (ds->isEditing()) {
            ds->cancel();
        }
    }
    TForm_StdDlg::done(r);
}

// --- Suchen nach --------------------------------------------------------------

TForm_KundenSuch_Dlg::TForm_KundenSuch_Dlg(QWidget *owner)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("Form_KundenSuch_Dlg"));
    setWindowTitle(QStringLiteral("Suchen nach"));
    setProperty("HelpContext", 190200);
    auto *flaeche = new QWidget(this);
    auto *form = new QFormLayout(flaeche);
    const char *const labels[] = {"Firma", "", "", "Vorname", "Nachname", "Straße", "Haus-Nr.", "Postleitzahl", "Ort"};
    for (size_t i = 0; i < Kriterien.size(); ++i) {
        Kriterien[i] = new QLineEdit(flaeche);
        Kriterien[i]->setObjectName(QStringLiteral("Edit") + QString::number(i + 1));
        form->addRow(QString::fromUtf8(labels[i]), Kriterien[i]);
    }
    Button1 = new QPushButton(QStringLiteral("Suchkriterien &löschen"), flaeche);
    Button1->setObjectName(QStringLiteral("Button1"));
    form->addRow(Button1);
    connect(Button1, &QPushButton::clicked, this, [this] {
        for (QLineEdit *e : Kriterien)
            e->clear();
    });
    Hauptlayout->insertWidget(0, flaeche, 1);
}

// Keeps the position of each field, so index 0 is the first company line and index 8 the place.
// Button4Click relies on the same order when it fills the fields from the previous search.
TDM_Infodaten::Suchkriterien TForm_KundenSuch_Dlg::Werte() const
{
    TDM_Infodaten::Suchkriterien w;
    for (size_t i = 0; i < Kriterien.size(); ++i)
        w[i] = Kriterien[i]->text();
    return w;
}

// --- Adressverwaltung ---------------------------------------------------------

std::function<bool()> TForm_Kunden::Erfassung_Offen = [] { return !Form_erfunb.isNull() && Form_erfunb->isVisible(); };

// Starts out empty, so both users test the function itself before calling it and treat an empty
// one as no active search result.
std::function<bool()> TForm_Kunden::Suchergebnis_Aktiv;

// Builds both pages and their connections but opens no table; that waits for FormShow. Infodaten
// may be null: the grids and navigators then get null sources, and the slots that use the module
// check for it.
TForm_Kunden::TForm_Kunden(qz::Dienste &Dienste, TDM_Infodaten *Infodaten, const QString &Aufrufer_,
                           TDM_Kaeufer *Kaeufer, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dienste(Dienste)
    , Aufrufer(Aufrufer_)
    , m_info(Infodaten)
    , m_kaeufer(Kaeufer)
{
    setObjectName(QStringLiteral("Form_Kunden"));
    setWindowTitle(QStringLiteral("Adressverwaltung"));
    setProperty("HelpContext", 606000);
    data::DataSource *kunden = m_info ? m_info->DS_Kunden : nullptr;
    data::DataSource *telefon = m_info ? m_info->DS_Telefon : nullptr;

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    page1 = new QWidget(PageControl1);
    page1->setObjectName(QStringLiteral("page1"));
    auto *l1 = new QVBoxLayout(page1);
    DBGrid1 = new data::DBTableView(page1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The list is for choosing only; edits are made on the address page.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setDataSource(kunden);
    l1->addWidget(DBGrid1, 1);
    auto *nav = new data::DBNavigator(page1);
    nav->setDataSource(kunden);
    nav->browseOnly();
    l1->addWidget(nav);
    auto *sortierung = new QGroupBox(QStringLiteral("Sortierreihenfolge"), page1);
    sortierung->setObjectName(QStringLiteral("RadioGroup1"));
    auto *sl = new QHBoxLayout(sortierung);
    const char *const sortTexte[] = {"Na&me", "&Firma", "&PLZ", "Or&t"};
    for (size_t i = 0; i < RadioGroup1.size(); ++i) {
        RadioGroup1[i] = new QRadioButton(QString::fromLatin1(sortTexte[i]), sortierung);
        sl->addWidget(RadioGroup1[i]);
        // clicked is not emitted by setChecked, so preselecting the first button below does not
        // start a refresh of tables that are not open yet.
        connect(RadioGroup1[i], &QRadioButton::clicked, this, [this] { RadioGroup1Click(); });
    }
    RadioGroup1[0]->setChecked(true);
    l1->addWidget(sortierung);
    auto *knoepfe = new QHBoxLayout;
    l1->addLayout(knoepfe);
    // Buttons appear in the order of these calls, not of their numbers: Button4 and Button5 stand
    // before Button3.
    const auto knopf = [&](const char *name, const char *text) {
        auto *b = new QPushButton(QString::fromUtf8(text), page1);
        b->setObjectName(QString::fromLatin1(name));
        knoepfe->addWidget(b);
        return b;
    };
    Button1 = knopf("Button1", "Aus&wahl");
    Button2 = knopf("Button2", "&Neu");
    Button4 = knopf("Button4", "S&uchen");
    Button5 = knopf("Button5", "&Weitersuchen");
    Button3 = knopf("Button3", "&Löschen");
    BtnLoeschen = new QToolButton(page1);
    BtnLoeschen->setObjectName(QStringLiteral("BtnLoeschen"));
    BtnLoeschen->setText(QStringLiteral("&Löschen"));
    // Splits the button: the main part deletes the current address at once through
    // Loeschen_Aktuell, the arrow opens the menu with all three deletions.
    BtnLoeschen->setPopupMode(QToolButton::MenuButtonPopup);
    auto *menu = new QMenu(BtnLoeschen);
    ActionLoeschenAktuell = menu->addAction(QStringLiteral("&Markierte Adresse aus der Adressdatenbank löschen"));
    ActionLoeschenAlle = menu->addAction(QStringLiteral("&Alle Adressen aus der Adressdatenbank löschen"));
    menu->addSeparator();
    ActionLoeschenVertraege =
        menu->addAction(QStringLiteral("Alle Adressen aus den &Vertragsdaten des Suchergebnisses löschen"));
    BtnLoeschen->setMenu(menu);
    // Hidden until FormShow finds the caller for which it replaces Button3.
    BtnLoeschen->hide();
    knoepfe->addWidget(BtnLoeschen);
    connect(Button1, &QPushButton::clicked, this, [this] { PageControl1->setCurrentWidget(page2); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { PageControl1->setCurrentWidget(page2); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Loeschen_Aktuell(); });
    connect(BtnLoeschen, &QToolButton::clicked, this, [this] { Loeschen_Aktuell(); });
    connect(ActionLoeschenAktuell, &QAction::triggered, this, [this] { Loeschen_Aktuell(); });
    connect(ActionLoeschenAlle, &QAction::triggered, this, [this] { Loeschen_Alle(); });
    connect(ActionLoeschenVertraege, &QAction::triggered, this, [this] { Loeschen_Vertraege(); });
    PageControl1->addTab(page1, QStringLiteral("Adressdatenbank"));

    page2 = new QWidget(PageControl1);
    page2->setObjectName(QStringLiteral("page2"));
    auto *l2 = new QVBoxLayout(page2);
    auto *raster = new QGridLayout;
    l2->addLayout(raster);
    contract::Baue_Adressfelder(m_dienste.Vertrag, page2, raster, kunden,
                                m_info ? m_info->IBDatabase_Infodaten() : nullptr,
                                {"DBEdit1",
                                 "DBEdit9",
                                 "DBEdit10",
                                 {"QZIBComboEdit1", "QZIBComboEdit2", "QZIBComboEdit3", "QZIBComboEdit4"},
                                 {0, 0, 0, 0}},
                                {});
    auto *adressNav = new data::DBNavigator(page2);
    adressNav->setDataSource(kunden);
    // Without the four moving buttons this navigator cannot leave the address that was picked in
    // the list.
    for (auto b :
         {data::DBNavigator::First, data::DBNavigator::Prior, data::DBNavigator::Next, data::DBNavigator::Last})
        adressNav->button(b)->hide();
    l2->addWidget(adressNav);
    auto *telBox = new QGroupBox(QStringLiteral(" sonst. Erreichbarkeiten (Telefon/Fax etc.) "), page2);
    auto *tl = new QGridLayout(telBox);
    auto *telNav = new data::DBNavigator(telBox);
    telNav->setDataSource(telefon);
    tl->addWidget(telNav, 0, 0);
    BitBtn1 = new QPushButton(QStringLiteral("..."), telBox);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(QStringLiteral(" Eingabeunterstützung "));
    tl->addWidget(BitBtn1, 0, 1);
    DBGrid2 = new data::DBTableView(telBox);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setDataSource(telefon);
    tl->addWidget(DBGrid2, 1, 0, 1, 2);
    l2->addWidget(telBox, 1);
    // any button of the telephone navigator stores the address first
    for (int b = 0; b < data::DBNavigator::ButtonCount; ++b)
        connect(telNav->button(static_cast<data::DBNavigator::Button>(b)), &QToolButton::pressed, this, [this] {
            // pressed arrives before clicked, so the address is posted ahead of whatever a
            // completed click triggers.
            if (m_info)
                Eingabe_Schreiben([&] { Post_DataSet(*m_info->Table_Kunden()); });
        });
    connect(DBGrid2, &QAbstractItemView::doubleClicked, this, [this] { Telefon_Zeigen(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        // The contact window opens only if the address could be stored first; a false result
        // leaves the user on the address page.
        if (m_info && Eingabe_Schreiben([&] { Post_DataSet(*m_info->Table_Kunden()); }))
            Telefon_Zeigen();
    });
    PageControl1->addTab(page2, QStringLiteral("Adresse"));
    Hauptlayout->insertWidget(0, PageControl1, 1);
    resize(640, 480);
}

TForm_Kunden::~TForm_Kunden() = default;

// The position of the checked button is cast straight to the enum, so the order of the button
// texts in the constructor and the order of the enum values must stay the same. With no button
// checked the result is NachName.
TDM_Infodaten::Sortierung TForm_Kunden::Sortierung() const
{
    for (size_t i = 0; i < RadioGroup1.size(); ++i)
        if (RadioGroup1[i]->isChecked())
            return static_cast<TDM_Infodaten::Sortierung>(i);
    return TDM_Infodaten::NachName;
}

void TForm_Kunden::FormShow()
{
    TForm_StdDlg::FormShow();
    // Opened on each show with the order currently chosen; done closes the databases again.
    if (m_info)
        Fehler_Anzeigen([&] { m_info->oeffne_datenbanken(Sortierung()); });
    DBGrid1->setColumnLayout(contract::Adressliste_Spalten());
    DBGrid2->setColumnLayout(contract::Kontakt_Spalten());
    // Opened under this caller name there is no party to copy an address to, so the choice between
    // OK and Cancel becomes a single close button, and the split delete button with its menu takes
    // the place of the plain one.
    if (Aufrufer == QLatin1String("ActionAdressdatenbank")) {
        Button_Cancel->hide();
        Button_OK->setText(QStringLiteral("&Schließen"));
        Button3->hide();
        BtnLoeschen->show();
    }
}

// On OK, posts the contact and then the address, copies the address into the calling party list,
// and only then closes the databases. The order matters because the copy works on the still open
// module. If the copy is reported as failed, the method returns early: the window stays up and the
// databases stay open for another try. Other results skip the posts and the copy.
void TForm_Kunden::done(int r)
{
    if (m_info && r == static_cast<int>(ModalResult::Ok)) {
        try {
            Post_DataSet(*m_info->Table_Telefon());
            Post_DataSet(*m_info->Table_Kunden());
        } catch (...) {
            // An exception from posting is logged and does not stop the closing, unlike a failed
            // copy below.
            qz::Ausnahme_Protokollieren("Kunden: Speichern der Eingabe");
        }
        // At most one row matches the caller name. "Button_Adress_DB_Verkaeufer", for example,
        // copies into the current seller, while a name outside the table copies nothing. An empty
        // address table or a parties module that has been destroyed meanwhile, which clears the
        // QPointer, also skips the copy.
        for (const auto &[name, art] : kKundenAufrufer)
            if (Aufrufer == QLatin1String(name) && m_kaeufer && !m_info->Table_Kunden()->isEmpty()
                && !Eingabe_Schreiben([&, art = art] { contract::Adresse_In_Partei(*m_info, *m_kaeufer, art); }))
                return;
    }
    if (m_info)
        m_info->schliesse_datenbanken();
    TForm_StdDlg::done(r);
}

// Stores the new record at once and then puts it back into edit mode, so the address already
// exists as a row while the user fills it in.
void TForm_Kunden::Button2Click()
{
    if (!m_info)
        return;
    PageControl1->setCurrentWidget(page2);
    try {
        data::Query &k = *m_info->Table_Kunden();
        k.append();
        k.post();
        k.edit();
    } catch (...) {
        qz::Ausnahme_Protokollieren("Kunden: neuer Kunde");
    }
}

void TForm_Kunden::Button4Click()
{
    // The active check precedes isEmpty, so a closed table ends the search silently and the
    // message appears only for an open table without rows.
    if (!m_info || !m_info->Table_Kunden()->isActive())
        return;
    if (m_info->Table_Kunden()->isEmpty()) {
        MessageDlg(QStringLiteral("Es sind keine Adresseinträge vorhanden."), MessageType::Information,
                   DialogButton::Ok);
        return;
    }
    TForm_KundenSuch_Dlg such(this);
    // The dialog is created anew for each search, so the last criteria are put back by hand. They
    // are replaced only after OK; cancelling keeps the earlier ones.
    for (size_t i = 0; i < m_kriterien.size(); ++i)
        such.Kriterien[i]->setText(m_kriterien[i]);
    if (contract::Modal_Ausfuehren(such) != static_cast<int>(ModalResult::Ok))
        return;
    m_kriterien = such.Werte();
    // The search is given the current sort order along with the criteria; Weitersuchen takes
    // neither.
    Fehler_Anzeigen([&] { m_info->Suchen(m_kriterien, Sortierung()); });
}

void TForm_Kunden::Button5Click()
{
    if (m_info)
        Fehler_Anzeigen([&] { m_info->Weitersuchen(); });
}

void TForm_Kunden::RadioGroup1Click()
{
    if (m_info)
        Fehler_Anzeigen([&] { m_info->Kundenliste_Aktualisieren(Sortierung()); });
}

// Edits the current contact of the address database. Aus_Vertrag keeps its default of false, so
// TForm_Telefon takes its pick lists from the module in the "Infodaten" property, which must be
// set before the dialog runs.
void TForm_Kunden::Telefon_Zeigen()
{
    if (!m_info)
        return;
    TForm_Telefon t(m_dienste, this);
    t.setProperty("Infodaten", QVariant::fromValue<QObject *>(m_info));
    t.Setze_Datenquelle(m_info->DS_Telefon);
    // TForm_Telefon::done already cancels an edit when it runs. This check also covers a result
    // that comes from Modal_Zeigen without the dialog being closed through done.
    if (contract::Modal_Ausfuehren(t) != static_cast<int>(ModalResult::Ok) && m_info->Table_Telefon()->isEditing())
        m_info->Table_Telefon()->cancel();
}

void TForm_Kunden::Loeschen_Aktuell()
{
    if (!m_info || m_info->Table_Kunden()->isEmpty())
        return;
    if (MessageDlg(QStringLiteral("Wollen Sie die Adresse wirklich löschen?"), MessageType::Information,
                   DialogButton::Yes | DialogButton::No)
        != ModalResult::Yes)
        return;
    try {
        data::Query &k = *m_info->Table_Kunden();
        // A pending edit is dropped before the delete, so unfinished input is not carried into it.
        if (k.isEditing())
            k.cancel();
        k.deleteRecord();
    } catch (...) {
        qz::Ausnahme_Protokollieren("Kunden: Löschen des Kunden");
    }
}

// Asks first and checks for an open entry window afterwards, so that message appears only to a
// user who said yes.
void TForm_Kunden::Loeschen_Alle()
{
    if (!m_info
        || MessageDlg(QStringLiteral("Wollen Sie wirklich alle Adressen löschen"), MessageType::Confirmation,
                      DialogButton::Yes | DialogButton::No)
               != ModalResult::Yes)
        return;
    if (kundenErfassungOffen())
        return;
    Fehler_Anzeigen([&] {
        // Deleting and reopening share one guarded call: if the deletion throws, the reopening is
        // skipped. Otherwise the list is loaded again in the chosen order.
        m_info->Alle_Kunden_Loeschen();
        m_info->oeffne_datenbanken(Sortierung());
    });
}

// Leaves the address database alone and works on the contracts of the search result. It goes on
// only after a yes, with no entry window showing and with an active result; the deletion itself
// starts when the progress dialog is shown.
void TForm_Kunden::Loeschen_Vertraege()
{
    if (MessageDlg(QStringLiteral("Wollen Sie wirklich alle Adressen löschen"), MessageType::Confirmation,
                   DialogButton::Yes | DialogButton::No)
        != ModalResult::Yes)
        return;
    if (kundenErfassungOffen())
        return;
    if (!Suchergebnis_Aktiv || !Suchergebnis_Aktiv()) {
        MessageDlg(QStringLiteral("Es ist zur Zeit kein Suchergebnis aktiv."), MessageType::Information,
                   DialogButton::Ok);
        return;
    }
    TForm_Adressen_Loeschen loeschen(m_dienste, this);
    contract::Modal_Ausfuehren(loeschen);
}

// --- Adressen löschen ---------------------------------------------------------

TForm_Adressen_Loeschen::TForm_Adressen_Loeschen(qz::Dienste &Dienste, QWidget *owner)
    : QDialog(owner)
    , m_dienste(Dienste)
{
    setObjectName(QStringLiteral("Form_Adressen_Loeschen"));
    setWindowTitle(QStringLiteral("Adressen löschen"));
    auto *l = new QVBoxLayout(this);
    ProgressBar1 = new QProgressBar(this);
    l->addWidget(ProgressBar1);
    BitBtn1 = new QPushButton(QStringLiteral("Abbrechen"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    l->addWidget(BitBtn1);
    TimerStart = new QTimer(this);
    // The short single-shot delay lets showEvent return and the event loop draw the dialog before
    // the deletion occupies the thread.
    TimerStart->setInterval(100);
    TimerStart->setSingleShot(true);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(TimerStart, &QTimer::timeout, this, [this] { TimerStartTimer(); });
}

// Checks the search result again, as the dialog can also be shown from elsewhere, and starts the
// timer only when there is a list. TimerStartTimer depends on this, because it dereferences the
// list without a test.
void TForm_Adressen_Loeschen::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!TForm_Kunden::Suchergebnis_Aktiv || !TForm_Kunden::Suchergebnis_Aktiv() || !m_dienste.Suchliste.Liste()) {
        MessageDlg(QStringLiteral("Es ist kein Suchergebnis aktiv!"), MessageType::Error, DialogButton::Ok);
        // Closing is put off until the event loop runs, because the dialog is still in the middle
        // of being shown here.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    Abbruch = false;
    // The bar runs up to the number of hits, matching the count of finished contracts reported
    // during the run.
    ProgressBar1->setRange(0, m_dienste.Suchliste.Get_Suche_Anzahl());
    ProgressBar1->setValue(0);
    TimerStart->start();
}

// Only raises a flag. The progress callback in TimerStartTimer reads it and ends the run, so
// contracts already handled stay handled.
void TForm_Adressen_Loeschen::BitBtn1Click()
{
    if (MessageDlg(QStringLiteral("Soll der Löschvorgang abgebrochen werden?"), MessageType::Confirmation,
                   DialogButton::Yes | DialogButton::No)
        == ModalResult::Yes)
        Abbruch = true;
}

// Collects the contract IDs, deletes the parties of those contracts with progress reports, then
// sets the search list back on a sensible row. The dialog closes with accept after a full run, an
// abort or a caught error alike.
void TForm_Adressen_Loeschen::TimerStartTimer()
{
    TimerStart->stop();
    data::DataSet &suche = *m_dienste.Suchliste.Liste();
    // the contracts of the result, the current one remembered
    QList<int> ids;
    // Stays -1 when the list is empty; a locate that finds nothing falls back to the first row
    // below.
    int aktuell = -1;
    try {
        if (!suche.isEmpty())
            aktuell = suche.fieldByName(QStringLiteral("ID")).asInteger();
        // Keeps bound views from following the cursor while the loop walks through the whole
        // result.
        suche.disableControls();
        // The IDs are copied out first, so the deletion works from a fixed list and not from the
        // moving cursor of the search list.
        for (data::Walk walk(suche); !suche.eof(); suche.next())
            ids << suche.fieldByName(QStringLiteral("ID")).asInteger();
        int stand = 0;
        const contract::Adressen_Loeschen_Ergebnis e =
            contract::Adressen_Loeschen(m_dienste, ids, [this, &stand](int erledigt) {
                // Remembered outside the callback as an index for the abort case: if it stops at
                // 10 of 25 contracts, ids[10], the eleventh, becomes the current row. When the
                // count equals the list size there is no such entry, and the row remembered at the
                // start is kept.
                stand = erledigt;
                ProgressBar1->setValue(erledigt);
                // Events are handled at 0, 10, 20 and so on, which is when a click on "Abbrechen"
                // gets through. Doing it for each contract would slow the run; leaving it out
                // would freeze the dialog and make the button useless.
                if (erledigt % 10 == 0)
                    QApplication::processEvents();
                // Read after the events were handled, so an abort confirmed just now already
                // counts in this call.
                return !Abbruch;
            });
        // after an abort the result stays where it stopped
        if (e.Abgebrochen && stand < ids.size())
            aktuell = ids[stand];
        // Moves the cursor back after the walk left it at the end; first covers an ID that is no
        // longer in the list.
        if (!suche.locate(QStringLiteral("ID"), QVariantList {aktuell}))
            suche.first();
    } catch (const std::exception &e) {
        MessageDlg(QString::fromUtf8(e.what()), MessageType::Error, DialogButton::Ok);
    }
    // Stands after the catch block so that the views are switched on again after a caught error
    // too.
    suche.enableControls();
    accept();
}

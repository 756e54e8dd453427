/*
 * Edits the buyers, sellers and other parties of a contract in three lists that share one
 * construction routine and differ only in a table row chosen by the Art index. The rows live in
 * the TDM_Kaeufer module, which the dialog only points to and which may be null. FormShow opens
 * its data, the buttons post pending input before they act, and done writes the updates and closes
 * the data. In return the module calls back into the dialog, to ask whether it is visible and to
 * show or hide an overview page, so those callbacks must be removed before the dialog goes.
 */
#include "contract/ui/tform_kaeufer.h"

#include "contract/adressuebernahme.h"
#include "contract/ui/adressfelder.h"
#include "contract/ui/tform_kunden.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/tdm_datenbanken.h"
#include "lookup/tdm_infodaten.h"
#include "lookup/tdm_nachschlag_allgemein.h"
#include "platform/data/query.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "platform/text/ausnahmeprotokoll.h"
#include "widgets/controls/ui/qzdatenfeld.h"
#include "widgets/controls/ui/tcolumnliste.h"
#include "widgets/controls/ui/tqz_dbedit.h"
#include "widgets/controls/ui/tqzibcomboedit.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace qz;

namespace {

// The names, captions and rights of one list's controls.
struct KaeuferListentext {
    // Captions and questions hold umlauts and must be read with fromUtf8; the object names are
    // ASCII and go through fromLatin1.
    const char *tab, *tabText, *pageControl, *einzel, *gesamt;
    const char *loeschen, *loeschenText, *frage;
    const char *anlegen, *anlegenText, *firma1;
    const char *inDB, *ausDB, *ausDBHinweis;
    const char *plz, *ort, *kontaktGrid, *kontaktKnopf;
    int kontaktArt;
    // Runs parallel to rechte: the combo at one position gets the right at the same position, for
    // example "QZIBComboEdit6" and 50 for the buyers.
    std::array<const char *, 4> kombis;
    std::array<int, 4> rechte;
    std::array<int, 3> kontaktRechte; // function, salutation, kind
};

// The pick-list columns of the contact grids: field, lookup table and its
// column in the lookup database.
struct KaeuferKontaktspalte {
    // The name in the contact row and the column in the lookup table can differ: AUFGABENBEREICH
    // is filled from the column BEZ of N_AUFGABENBEREICH.
    const char *feld, *tabelle, *spalte;
};
// The order must match kontaktRechte, because one loop index k addresses both. For the buyers k =
// 2 joins ART with the right 63. The loops run to a fixed 3, so a further entry needs them, the
// rights and the stored columns extended too.
const KaeuferKontaktspalte kKaeuferKontaktspalten[] = {
    {"AUFGABENBEREICH", "N_AUFGABENBEREICH", "BEZ"}, {"ANREDE", "N_ANREDE", "ANREDE"}, {"ART", "N_TELEFONART", "ART"}};

// Each row must stand at the index of its Art value, since the code reads kKaeuferListen[a]
// directly. The initialisers are positional, so a string added or moved in the struct has to be
// added or moved in all three rows.
const KaeuferListentext kKaeuferListen[] = {
    {"TS_Kaeufer",
     "&Käufer",
     "PageControl_Kaeufer",
     "TS_Kaeufer_Einzel",
     "TS_Kaeufer_Gesamt",
     "Button2",
     "Käufer &löschen",
     "Soll der aktuelle Käufer gelöscht werden?",
     "Button3",
     "Käufer a&nlegen",
     "DBEdit1",
     "Button_Kaeufer_InDB",
     "Button_Adress_DB_Kaeufer",
     "Käufer aus Adressdatenbank wählen",
     "DBEdit6",
     "DBEdit7",
     "DBGrid2",
     "BitBtn1",
     1,
     {"QZIBComboEdit6", "QZIBComboEdit5", "QZIBComboEdit4", "QZIBComboEdit11"},
     {50, 51, 52, 57},
     {60, 61, 63}},
    {"TS_Verkaeufer",
     "&Verkäufer",
     "PageControl_Verkaeufer",
     "TS_Verkaeufer_Einzel",
     "TS_Verkaeufer_Gesamt",
     "Button_Au_Del",
     "Verkäufer &löschen",
     "Soll der aktuelle Verkäufer gelöscht werden?",
     "Button_Au_Add",
     "Verkäufer a&nlegen",
     "DBEdit_Au_Firma1",
     "Button_Verkaeufer_InDB",
     "Button_Adress_DB_Verkaeufer",
     "Verkäufer aus Adressdatenbank wählen",
     "DBEdit14",
     "DBEdit_AU_Ort",
     "DBGrid_Au_Telefon",
     "Button_Tabellenassistent_Au_Tel",
     2,
     {"QZIBComboEdit1", "QZIBComboEdit2", "QZIBComboEdit3", "QZIBComboEdit12"},
     {70, 71, 72, 77},
     {80, 81, 83}},
    {"TS_Sonstige",
     "&Sonstige",
     "PageControl_Sonstige",
     "TS_Sonstige_Einzel",
     "TS_Sonstige_Gesamt",
     "Button4",
     "Sonstige Adresse &löschen",
     "Soll die aktuelle sonstige Adresse gelöscht werden?",
     "Button6",
     "Sonstige Adresse a&nlegen",
     "DBEdit18",
     "Button7",
     "Button_Adress_DB_Sonstige",
     "Sonstige Adresse aus Adressdatenbank wählen",
     "DBEdit17",
     "DBEdit16",
     "DBGrid4",
     "BitBtn2",
     3,
     {"QZIBComboEdit7", "QZIBComboEdit8", "QZIBComboEdit9", "QZIBComboEdit10"},
     {88, 89, 90, 95},
     {98, 99, 101}},
};

} // namespace

TForm_Kaeufer::TForm_Kaeufer(qz::Dienste &Dienste, TDM_Kaeufer *Kaeufer, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dienste(Dienste)
    , m_kaeufer(Kaeufer)
{
    setObjectName(QStringLiteral("Form_Kaeufer"));
    setWindowTitle(QStringLiteral("Käufer / Verkäufer"));
    setProperty("HelpContext", 606000);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Tabs are added in Art order, which makes the tab index equal to the Art value; FormShow
    // relies on that when it selects the buyers' tab.
    for (int a = TDM_Kaeufer::Kaeufer; a <= TDM_Kaeufer::Sonstige; ++a)
        PageControl1->addTab(Baue_Liste(static_cast<Art>(a)), QString::fromUtf8(kKaeuferListen[a].tabText));
    Hauptlayout->insertWidget(0, PageControl1, 1);

    Button5 = new QPushButton(QStringLiteral("Alle Adressen l&öschen"), Panel_X);
    Button5->setObjectName(QStringLiteral("Button5"));
    Button5->setToolTip(QStringLiteral("Löscht alle Verkäufer und Käufer"));
    // If the panel's layout is not a box layout, the cast gives null and the button stays a child
    // of the panel without a place in its layout.
    if (auto *leiste = qobject_cast<QBoxLayout *>(Panel_X->layout()))
        leiste->insertWidget(0, Button5);
    connect(Button5, &QPushButton::clicked, this, [this] { Alle_Loeschen(); });
    // Hidden as well as disabled, since edits here are posted while the user works and done writes
    // them on any kind of close.
    Button_Cancel->hide();
    Button_Cancel->setEnabled(false);

    // Has to follow the loop that builds the lists, because the grids do not exist before it.
    QList<QWidget *> kontakte;
    for (const Liste &l : Listen)
        kontakte << l.Kontakte;
    // The tracker reports only the grid, so the list is found again by comparing pointers.
    // Entering refreshes the pick lists; leaving checks the entries and posts the contact row.
    contract::Grids_Fokus_Verfolgen(this, kontakte, [this](QWidget *grid, bool betreten) {
        for (int a = TDM_Kaeufer::Kaeufer; a <= TDM_Kaeufer::Sonstige; ++a)
            if (Listen[a].Kontakte == grid)
                Fehler_Anzeigen([&] {
                    betreten ? Kontakte_Betreten(static_cast<Art>(a)) : Kontakte_Verlassen(static_cast<Art>(a));
                });
    });
    // Both callbacks capture this and are stored in the module, which can outlive the dialog; the
    // destructor clears them for that reason.
    if (m_kaeufer) {
        m_kaeufer->Dialog_Sichtbar = [this] { return isVisible(); };
        m_kaeufer->Zeige_Uebersicht = [this](Art a, bool u) { Zeige_Uebersicht(a, u); };
    }
    resize(640, 520);
}

TForm_Kaeufer::~TForm_Kaeufer()
{
    // Called here while the grids and the contact columns still exist. From the base class
    // destructor this class's version could no longer be reached, and its grids would stay hooked
    // in.
    Erweiterte_Rechte_Freigeben();
    // the party check asks the dialog no more
    if (m_kaeufer) {
        m_kaeufer->Dialog_Sichtbar = nullptr;
        m_kaeufer->Zeige_Uebersicht = nullptr;
    }
}

// Builds one list's tab: a single view with address fields and contacts, an overview grid, and a
// row of buttons. It also fills Listen[a], which the other methods use to reach the controls.
// Without a module the controls are created with a null data source.
QWidget *TForm_Kaeufer::Baue_Liste(Art a)
{
    const KaeuferListentext &t = kKaeuferListen[a];
    Liste &l = Listen[a];
    data::DataSource *partei = m_kaeufer ? m_kaeufer->DS_Parteien(a) : nullptr;
    data::DataSource *kontakte = m_kaeufer ? m_kaeufer->DS_Kontakte(a) : nullptr;
    const auto name = [](QObject *o, const char *n) { o->setObjectName(QString::fromLatin1(n)); };

    l.TS = new QWidget(this);
    name(l.TS, t.tab);
    auto *tsLayout = new QVBoxLayout(l.TS);
    l.PageControl = new QTabWidget(l.TS);
    name(l.PageControl, t.pageControl);
    tsLayout->addWidget(l.PageControl, 1);

    // the single view
    l.Einzel = new QWidget(l.PageControl);
    name(l.Einzel, t.einzel);
    auto *einzel = new QVBoxLayout(l.Einzel);
    auto *nav = new data::DBNavigator(l.Einzel);
    nav->setDataSource(partei);
    // The navigator is for moving only. Parties are added and deleted through the buttons below,
    // whose handlers also deal with the party check.
    nav->browseOnly();
    einzel->addWidget(nav);
    auto *felder = new QGridLayout;
    einzel->addLayout(felder);
    // Editability is passed as a function, so the address fields can ask for it when needed; at
    // this point the data is normally not open yet.
    const contract::Adressfelder f = contract::Baue_Adressfelder(
        m_dienste.Vertrag, l.Einzel, felder, partei,
        DM_Nachschlag_Allgemein ? DM_Nachschlag_Allgemein->IBDatabase_Nachschlag() : nullptr,
        {t.firma1, t.plz, t.ort, t.kombis, t.rechte}, [this] { return Bearbeitbar(); });
    l.Firma1 = f.Firma1;
    l.PLZ = f.PLZ;
    l.Ort = f.Ort;
    l.Kombis = f.Kombis;

    auto *kontaktBox = new QGroupBox(QStringLiteral(" sonst. Erreichbarkeiten (Telefon/Fax etc.) "), l.Einzel);
    auto *kontaktLayout = new QGridLayout(kontaktBox);
    auto *kontaktNav = new data::DBNavigator(kontaktBox);
    kontaktNav->setDataSource(kontakte);
    kontaktLayout->addWidget(kontaktNav, 0, 0);
    l.KontaktDialog = new QPushButton(QStringLiteral("..."), kontaktBox);
    name(l.KontaktDialog, t.kontaktKnopf);
    l.KontaktDialog->setToolTip(QStringLiteral(" Eingabeunterstützung "));
    kontaktLayout->addWidget(l.KontaktDialog, 0, 1);
    l.Kontakte = new data::DBTableView(kontaktBox);
    name(l.Kontakte, t.kontaktGrid);
    l.Kontakte->setDataSource(kontakte);
    kontaktLayout->addWidget(l.Kontakte, 1, 0, 1, 2);
    einzel->addWidget(kontaktBox, 1);
    // The column objects are owned by m_kontaktspalten; the rights list later receives plain
    // pointers to them, so they must stay alive until the rights are released.
    for (int k = 0; k < 3; ++k) {
        auto spalte = std::make_unique<TColumn>();
        spalte->Grid = l.Kontakte;
        spalte->FieldName = QString::fromLatin1(kKaeuferKontaktspalten[k].feld);
        m_kontaktspalten[a][k] = std::move(spalte);
    }
    connect(l.KontaktDialog, &QPushButton::clicked, this, [this, a] { Kontakt_Dialog(a); });
    connect(l.Kontakte, &QAbstractItemView::doubleClicked, this, [this, a] { Kontakt_Dialog(a); });
    l.PageControl->addTab(l.Einzel, QStringLiteral("Einzelansicht"));

    // the overview
    l.Gesamt = new QWidget(l.PageControl);
    name(l.Gesamt, t.gesamt);
    auto *gesamt = new QVBoxLayout(l.Gesamt);
    auto *gNav = new data::DBNavigator(l.Gesamt);
    gNav->setDataSource(partei);
    gNav->browseOnly();
    gesamt->addWidget(gNav);
    l.Uebersicht = new data::DBTableView(l.Gesamt);
    l.Uebersicht->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l.Uebersicht->setDataSource(partei);
    gesamt->addWidget(l.Uebersicht, 1);
    l.PageControl->addTab(l.Gesamt, QStringLiteral("Übersicht"));
    // Switching the page is enough to show the clicked party, because the overview and the single
    // view share one data source and thus one current row.
    connect(l.Uebersicht, &QAbstractItemView::doubleClicked, this, [pc = l.PageControl] { pc->setCurrentIndex(0); });
    // Connected after both pages were added, since QTabWidget already emits currentChanged when
    // its first page is inserted. Later page changes made by code post the party row as well, not
    // just clicks. Bearbeitbar also rules out a null m_kaeufer here.
    connect(l.PageControl, &QTabWidget::currentChanged, this, [this, a] {
        if (Bearbeitbar())
            Fehler_Anzeigen([&] { Post_DataSet(m_kaeufer->Parteien(a)); });
    });

    // the buttons
    auto *knoepfe = new QHBoxLayout;
    tsLayout->addLayout(knoepfe);
    // The handler is a member function pointer called with this list's a, so the three lists share
    // the same methods. Both values are copied into the connection, as the locals are gone when
    // the button is clicked.
    const auto knopf = [&](const char *n, const QString &text, auto handler) {
        auto *b = new QPushButton(text, l.TS);
        name(b, n);
        knoepfe->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, a, handler] { (this->*handler)(a); });
        return b;
    };
    l.Anlegen = knopf(t.anlegen, QString::fromUtf8(t.anlegenText), &TForm_Kaeufer::Anlegen);
    l.Loeschen = knopf(t.loeschen, QString::fromUtf8(t.loeschenText), &TForm_Kaeufer::Loeschen);
    l.InDB = knopf(t.inDB, QStringLiteral("Adresse &in Datenbank"), &TForm_Kaeufer::In_Adressdatenbank);
    l.InDB->setToolTip(QStringLiteral("Übernahme der Adresse in die Adressdatenbank"));
    l.AusDB = knopf(t.ausDB, QStringLiteral("Adress&datenbank"), &TForm_Kaeufer::Aus_Adressdatenbank);
    l.AusDB->setToolTip(QString::fromUtf8(t.ausDBHinweis));
    return l.TS;
}

// The buyers' set stands for all three lists: before it is open, or after it is closed, nothing
// counts as editable. The null test comes first because the last term uses the pointer.
bool TForm_Kaeufer::Bearbeitbar() const
{
    return m_kaeufer && !m_dienste.Vertrag.Get_Read_Only() && m_kaeufer->Parteien(TDM_Kaeufer::Kaeufer).isActive();
}

void TForm_Kaeufer::FormShow()
{
    TForm_StdDlg::FormShow();
    if (!m_kaeufer)
        return;
    // the other parties start on their overview (the party check leaves it
    // for the single view while the list has one row)
    Listen[TDM_Kaeufer::Sonstige].PageControl->setCurrentIndex(1);
    // Opening comes after the page choice above, and Bearbeitbar is false while the buyers' set is
    // closed, so that page change posts nothing on a first show.
    m_kaeufer->Open_Kaeufer();
    const bool nurLesen = m_dienste.Vertrag.Get_Read_Only();
    for (Liste &l : Listen) {
        for (TQZIBComboEdit *c : l.Kombis)
            c->SetReadOnly(nurLesen);
        l.Kontakte->setColumnLayout(contract::Kontakt_Spalten());
        l.Uebersicht->setColumnLayout(contract::Adressliste_Spalten());
    }
    // Buyers and sellers are put on their single view whatever the check chose; only the other
    // parties keep the page they have by now.
    PageControl1->setCurrentIndex(TDM_Kaeufer::Kaeufer);
    Listen[TDM_Kaeufer::Kaeufer].PageControl->setCurrentIndex(0);
    Listen[TDM_Kaeufer::Verkaeufer].PageControl->setCurrentIndex(0);
    Listen[TDM_Kaeufer::Kaeufer].Firma1->setFocus();
}

void TForm_Kaeufer::done(int r)
{
    // Any close writes the updates; OK additionally runs Uebernehmen first. An exception there
    // skips Apply_Updates_Kaeufer, and the early return leaves the data open for the dialog that
    // stays on screen.
    if (m_kaeufer && Bearbeitbar()) {
        const bool ok = r == static_cast<int>(ModalResult::Ok);
        // a refused post keeps the dialog open
        if (!Eingabe_Schreiben([&] {
                if (ok)
                    m_kaeufer->Uebernehmen();
                m_kaeufer->Apply_Updates_Kaeufer();
            }))
            return;
    }
    // Also runs for a read-only contract, where the block above is skipped but the data was opened
    // by FormShow all the same.
    if (m_kaeufer)
        m_kaeufer->Close_Kaeufer();
    TForm_StdDlg::done(r);
}

// Called by the module's party check. The page is left before its tab is hidden, and that page
// change posts the party row if editing is allowed. Index 1 is the overview because Baue_Liste
// adds it second.
void TForm_Kaeufer::Zeige_Uebersicht(Art a, bool Uebersicht)
{
    Liste &l = Listen[a];
    if (!Uebersicht && l.PageControl->currentIndex() == 1)
        l.PageControl->setCurrentIndex(0);
    l.PageControl->setTabVisible(1, Uebersicht);
}

void TForm_Kaeufer::Anlegen(Art a)
{
    if (!Bearbeitbar())
        return;
    Fehler_Anzeigen([&] {
        data::Query &q = m_kaeufer->Parteien(a);
        // Pending input is posted first, so that Partei_Leer judges the stored row.
        Post_DataSet(q);
        // an empty row (the one the list keeps) takes the new party: the
        // first buyer is number 1
        if (!m_kaeufer->Partei_Leer(a)) {
            // Posted at once, so the new row is in the list before Check_Kaeufer runs. Example: a
            // list holding just its empty row gets no second one and that row is filled in; a list
            // with one filled party grows to two.
            q.append();
            q.post();
        }
        Listen[a].PageControl->setCurrentIndex(0);
        m_kaeufer->Check_Kaeufer();
    });
    Listen[a].Firma1->setFocus();
}

void TForm_Kaeufer::Loeschen(Art a)
{
    if (!Bearbeitbar())
        return;
    if (MessageDlg(QString::fromUtf8(kKaeuferListen[a].frage), MessageType::Confirmation,
                   DialogButton::Yes | DialogButton::No)
        != ModalResult::Yes)
        return;
    Fehler_Anzeigen([&] {
        data::Query &q = m_kaeufer->Parteien(a);
        // Unposted input is dropped rather than posted, so a row with invalid values can still be
        // deleted.
        if (q.isEditing())
            q.cancel();
        if (!q.isEmpty())
            q.deleteRecord();
        // The check is needed only near the lower end of the list: going from three parties to two
        // skips it, going from two to one, or to none, runs it.
        if (m_kaeufer->Anzahl_Adressen(a) < 2)
            m_kaeufer->Check_Kaeufer();
    });
}

void TForm_Kaeufer::Alle_Loeschen()
{
    if (!Bearbeitbar())
        return;
    if (MessageDlg(QStringLiteral("Hiermit werden die Adressen aller Käufer und Verkäufer aus der Datenbank gelöscht. "
                                  "Sind Sie sicher?"),
                   MessageType::Confirmation, DialogButton::Yes | DialogButton::No)
        != ModalResult::Yes)
        return;
    Fehler_Anzeigen([&] {
        // Suspends the party check during the mass deletion, so it runs once at the end on the
        // final state and not between single deletions.
        m_kaeufer->Check_Aussetzen = true;
        try {
            for (Art a : {TDM_Kaeufer::Verkaeufer, TDM_Kaeufer::Sonstige, TDM_Kaeufer::Kaeufer}) {
                data::Query &q = m_kaeufer->Parteien(a);
                if (q.isEditing())
                    q.cancel();
                q.first();
                // Relies on deleteRecord moving on to a remaining row; the loop ends when the set
                // is empty, or by exception if a deletion is refused.
                while (!q.isEmpty())
                    q.deleteRecord();
            }
        } catch (...) {
            // The flag lives in the module and would otherwise stay set after an error. The
            // exception is passed on so that Fehler_Anzeigen can report it; lists already emptied
            // are not refilled here.
            m_kaeufer->Check_Aussetzen = false;
            throw;
        }
        m_kaeufer->Check_Aussetzen = false;
        m_kaeufer->Check_Kaeufer();
    });
}

void TForm_Kaeufer::Aus_Adressdatenbank(Art a)
{
    if (!Bearbeitbar())
        return;
    // Contacts and party are posted before the address dialog opens, because it works on the same
    // module. If either post fails, the selection is not offered.
    if (!Eingabe_Schreiben([&] {
            Post_DataSet(m_kaeufer->Kontakte(a));
            Post_DataSet(m_kaeufer->Parteien(a));
        }))
        return;
    TDM_Infodaten info(m_kaeufer->Datenbanken());
    if (!info.Open_Nachschlag())
        return;
    // Declared after info, which it points to, so it is destroyed first.
    TForm_Kunden kunden(m_dienste, &info, QString::fromLatin1(kKaeuferListen[a].ausDB), m_kaeufer, this);
    contract::Modal_Ausfuehren(kunden);
}

void TForm_Kaeufer::In_Adressdatenbank(Art a)
{
    if (!Bearbeitbar())
        return;
    if (!Eingabe_Schreiben([&] { Post_DataSet(m_kaeufer->Parteien(a)); }))
        return;
    TDM_Infodaten info(m_kaeufer->Datenbanken());
    if (!info.Open_Nachschlag())
        return;
    // A failure to open is only logged, and the transfer below is still tried; if that fails too,
    // its error is the one shown.
    try {
        info.oeffne_datenbanken();
    } catch (...) {
        qz::Ausnahme_Protokollieren("Käufer: Öffnen der Adressdatenbank");
    }
    // Set only after the transfer has returned, so an exception inside it leaves the flag false
    // and the success message is left out. Closing is tried in both cases, and a failure there is
    // logged without withdrawing the message.
    bool gespeichert = false;
    Fehler_Anzeigen([&] {
        contract::Partei_In_Adressdatenbank(*m_kaeufer, a, info);
        gespeichert = true;
    });
    try {
        info.schliesse_datenbanken();
    } catch (...) {
        qz::Ausnahme_Protokollieren("Käufer: Schließen der Adressdatenbank");
    }
    if (gespeichert)
        ShowMessage(QStringLiteral("Die Adresse wurde erfolgreich in die Adressdatenbank aufgenommen."));
}

void TForm_Kaeufer::Kontakt_Dialog(Art a)
{
    if (!m_kaeufer || !m_kaeufer->Kontakte(a).isActive())
        return;
    // A contract that is not editable skips the post but still opens the contact dialog; only a
    // failed post stops it.
    if (Bearbeitbar() && !Eingabe_Schreiben([&] { Post_DataSet(m_kaeufer->Kontakte(a)); }))
        return;
    TForm_Telefon telefon(m_dienste, this);
    telefon.Aus_Vertrag = true;
    telefon.Setze_Adressart(kKaeuferListen[a].kontaktArt);
    telefon.setProperty("HelpContext", property("HelpContext"));
    // The dialog gets the same data source as the grid and therefore starts on the contact
    // selected there.
    telefon.Setze_Datenquelle(m_kaeufer->DS_Kontakte(a));
    contract::Modal_Ausfuehren(telefon);
}

void TForm_Kaeufer::Erweiterte_Rechte_Initialisieren()
{
    TForm_StdDlg::Erweiterte_Rechte_Initialisieren();
    // For each list the columns are registered with their rights before the grid is hooked in; the
    // sellers' three columns get 80, 81 and 83.
    for (int a = TDM_Kaeufer::Kaeufer; a <= TDM_Kaeufer::Sonstige; ++a) {
        for (int k = 0; k < 3; ++k)
            Spaltenliste->Spalte_Hinzufuegen(m_kontaktspalten[a][k].get(), kKaeuferListen[a].kontaktRechte[k], false);
        Grid_Einhaengen(Listen[a].Kontakte);
    }
}

// Undoes the set-up in reverse: this class's grids are unhooked before the base class releases its
// part.
void TForm_Kaeufer::Erweiterte_Rechte_Freigeben()
{
    for (Liste &l : Listen)
        Grid_Aushaengen(l.Kontakte);
    TForm_StdDlg::Erweiterte_Rechte_Freigeben();
}

// The pick lists are read again on each entry, so changed lookup tables show up without reopening
// the dialog. If the lookup database cannot be reached, the method returns quietly and the lists
// keep their previous content.
void TForm_Kaeufer::Kontakte_Betreten(Art a)
{
    if (!DM_Nachschlag_Allgemein || !DM_Nachschlag_Allgemein->Open_Nachschlag())
        return;
    fb::Database *nachschlag = DM_Nachschlag_Allgemein->IBDatabase_Nachschlag();
    if (!nachschlag)
        return;
    for (int k = 0; k < 3; ++k) {
        const KaeuferKontaktspalte &s = kKaeuferKontaktspalten[k];
        Fill_Liste_aus_Tabelle_Feld(*nachschlag, QString::fromLatin1(s.tabelle), m_kontaktspalten[a][k]->PickList,
                                    QString::fromLatin1(s.spalte));
    }
}

void TForm_Kaeufer::Kontakte_Verlassen(Art a)
{
    // The check against the pick lists comes before the post, so an exception from it keeps the
    // contact row from being posted.
    Pruefe_Grid_Auswahllisten(Listen[a].Kontakte);
    if (Bearbeitbar())
        Post_DataSet(m_kaeufer->Kontakte(a));
}

/*
 * Provides two dialogs for the rental units of a building contract, plus a small confirmation
 * notice. The first edits the current unit row: its controls are bound to the shared unit query of
 * DM_Gebaeude, showing it puts the row in edit state, and closing it posts or cancels that row.
 * The second moves units between a building and the contract's unassigned units, and posts each
 * move at once. Closing it recalculates the rent sums of the buildings that had units when it was
 * shown or have them now. Both dialogs check for read-only mode before they write.
 */
#include "buildings/ui/tform_mieteinheit.h"

#include "buildings/gebaeudefelder.h"
#include "buildings/tdm_gebaeude.h"
#include "buildings/ui/gebaeude_ui.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "platform/firebird/statement.h"
#include "platform/text/numberformat.h"
#include "widgets/controls/ui/tbmdbdateedit.h"
#include "widgets/controls/ui/tqz_dbedit.h"
#include "widgets/controls/ui/tqzibcomboedit.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QUrl>
#include <QVBoxLayout>

using namespace qz;
using qz::buildings::F;
using qz::buildings::Zahl;

// Points to the dialog constructed last; the destructor resets it, so it is null when that dialog
// is gone.
TForm_Mieteinheit *Form_Mieteinheit = nullptr;

namespace {

// Dereferences DM_Gebaeude without a test, so the data module must exist at the time of the call.
// showEvent, Nutzung_Anzeigen and done test the pointer first.
data::Query &mieteinheit_Einheiten()
{
    return DM_Gebaeude->IBQuery_Mieteinheiten();
}

// The address of the rent-index information page.
const char *const kMieteinheitMietspiegelSeite = "https://www.mietspiegel.de";

// Ties one lookup combo to its field in the unit row, its label, the table its choices come from
// and the id of its extended right.
struct MieteinheitListe {
    const char *Feld, *Caption, *Tabelle;
    int Rechte_ID;
};
// The position counts: entry i belongs to QZIBComboEdit(i+1), both when the combos are built and
// when the rights are assigned. Index 2, for example, makes QZIBComboEdit3 edit LAGE with right
// 289. Both loops run to a fixed 4, so a further entry needs the loops and their pointer arrays
// extended as well.
constexpr MieteinheitListe kMieteinheitListen[] = {
    {"NUTZUNG", "Nutzung", "N_MIETEINHEIT_NUTZUNGSART", 287},
    {"ETAGE", "Geschoss", "N_MIETEINHEIT_GESCHOSS", 288},
    {"LAGE", "Lage", "N_MIETEINHEIT_LAGE", 289},
    {"AUSSTATTUNG", "Ausstattung", "N_MEH_AUSSTATTUNG", 290},
};

} // namespace

// --- entry of one unit -------------------------------------------------------------------------------

TForm_Mieteinheit::TForm_Mieteinheit(qz::Dienste &Dienste, QWidget *owner)
    : TForm_StdDlg(owner)
{
    Form_Mieteinheit = this;
    setObjectName(QStringLiteral("Form_Mieteinheit"));
    setWindowTitle(QStringLiteral("Mieteinheit eingeben"));
    setProperty("HelpContext", 102820);
    // Without the data module q stays null: the controls are still built, but unbound, and the
    // dataEvent connection below is left out.
    data::DataSource *q = DM_Gebaeude ? DM_Gebaeude->DS_Mieteinheiten : nullptr;
    auto *flaeche = new QWidget(this);
    auto *v = new QVBoxLayout(flaeche);
    DBNavigator1 = new data::DBNavigator(flaeche);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(q);
    v->addWidget(DBNavigator1);
    auto *r = new QGridLayout;
    v->addLayout(r);
    // The next free grid row. Every row built below advances it, so the order of the statements is
    // the order on the screen.
    int z = 0;
    Edit_LFD_NR =
        buildings::Feldzeile(r, z++, QStringLiteral("lfd. Nr."), q, QStringLiteral("LFD_NR"), QString(), true);
    // Holds the addresses of the member pointers, so that the loop can store each new combo in its
    // member.
    TQZIBComboEdit **listen[] = {&QZIBComboEdit1, &QZIBComboEdit2, &QZIBComboEdit3, &QZIBComboEdit4};
    for (int i = 0; i < 4; ++i) {
        const MieteinheitListe &l = kMieteinheitListen[i];
        auto *c = new TQZIBComboEdit(flaeche);
        c->setObjectName(QStringLiteral("QZIBComboEdit%1").arg(i + 1));
        c->SetIB_Database(&Dienste.Datenbank.Hauptdatenbank());
        c->SetIB_TableName(QString::fromLatin1(l.Tabelle));
        buildings::Auswahlspalten(c);
        c->SetDataSource(q);
        c->SetDataField(QString::fromLatin1(l.Feld));
        r->addWidget(new QLabel(QString::fromUtf8(l.Caption), flaeche), z, 0);
        r->addWidget(c, z++, 1, 1, 2);
        *listen[i] = c;
    }
    auto *nutzung = new QGroupBox(flaeche);
    auto *nl = new QHBoxLayout(nutzung);
    Radio_Wohnung = new QRadioButton(QStringLiteral("&Wohnung"), nutzung);
    Radio_Wohnung->setObjectName(QStringLiteral("Radio_Wohnung"));
    Radio_Gewerbe = new QRadioButton(QStringLiteral("&Gewerbe"), nutzung);
    Radio_Gewerbe->setObjectName(QStringLiteral("Radio_Gewerbe"));
    nl->addWidget(Radio_Wohnung);
    nl->addWidget(Radio_Gewerbe);
    r->addWidget(nutzung, z++, 0, 1, 3);
    Edit_Flaeche = buildings::Feldzeile(r, z++, QStringLiteral("Fläche"), q, QStringLiteral("FLAECHE"),
                                        QStringLiteral("m²"), true);
    // z is not advanced here because the two buttons for the rent index share this row, in columns
    // 3 and 4; adding the second button moves on to the next row.
    Edit_Miete_Ort_QM = buildings::Feldzeile(r, z, QStringLiteral("marktüb.NKM/m²"), q, QStringLiteral("MIETE_ORT_QM"),
                                             QStringLiteral("€"), true);
    SpeedButton24 = new QPushButton(QStringLiteral("..."), flaeche);
    SpeedButton24->setObjectName(QStringLiteral("SpeedButton24"));
    SpeedButton24->setToolTip(QStringLiteral("Mietspiegel"));
    SpeedButton1 = new QPushButton(QStringLiteral("?"), flaeche);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setToolTip(QStringLiteral("Informationen zu Mietspiegeln"));
    r->addWidget(SpeedButton24, z, 3);
    r->addWidget(SpeedButton1, z++, 4);
    Edit_Miete_Ort_Ges = buildings::Feldzeile(r, z++, QStringLiteral("marktüb.NKM/Monat"), q,
                                              QStringLiteral("MIETE_ORT_GES"), QStringLiteral("€"), true);
    Edit_Miete_Tat_QM = buildings::Feldzeile(r, z++, QStringLiteral("tats.NKM/m²"), q, QStringLiteral("MIETE_TAT_QM"),
                                             QStringLiteral("€"), true);
    Edit_Miete_Tat_Ges = buildings::Feldzeile(r, z++, QStringLiteral("tats.NKM/Monat"), q,
                                              QStringLiteral("MIETE_TAT_GES"), QStringLiteral("€"), true);
    // Captures z by reference and uses up one row per call, so the two calls below must stay in
    // the order wanted on the screen.
    auto datum = [&](const char *name, const QString &caption, const char *feld) {
        auto *d = new TBmDbDateEdit(flaeche);
        d->setObjectName(QString::fromLatin1(name));
        d->SetDataSource(q);
        d->SetDataField(QString::fromLatin1(feld));
        r->addWidget(new QLabel(caption, flaeche), z, 0);
        r->addWidget(d, z++, 1, 1, 2);
        return d;
    };
    Datum_Mietaenderung =
        datum("Datum_Mietaenderung", QStringLiteral("Datum der letzten Mietänderung"), "MIETAENDERUNG");
    Datum_Mietlaufzeit = datum("Datum_Mietlaufzeit", QStringLiteral("Laufzeit Mietvertrag bis Datum"), "MIETLAUFZEIT");
    Button6 = new QPushButton(QStringLiteral("&Berechnung der m² - Miete"), flaeche);
    Button6->setObjectName(QStringLiteral("Button6"));
    Button6->setToolTip(
        QStringLiteral("Berechnung der Quadratmetermiete aus der monatlichen Nettokaltmiete und der Fläche"));
    v->addWidget(Button6);
    Hauptlayout->insertWidget(0, flaeche, 1);

    // Uses clicked, which Qt emits for user action but not for setChecked. Nutzung_Anzeigen can
    // therefore set the buttons without writing the value back into the row.
    connect(Radio_Wohnung, &QRadioButton::clicked, this, [this] { Nutzung_Setzen(1); });
    connect(Radio_Gewerbe, &QRadioButton::clicked, this, [this] { Nutzung_Setzen(0); });
    if (q)
        connect(q, &data::DataSource::dataEvent, this, [this](data::DataEvent e, data::Field *f) {
            // A change of a single field matters only if it is NUTZUNG_PRIVAT; any other kind of
            // event, such as one for a different row, refreshes the buttons regardless of the
            // field.
            if (e != data::DataEvent::FieldChange || (f && f->fieldName() == QLatin1String("NUTZUNG_PRIVAT")))
                Nutzung_Anzeigen();
        });
    // The notice is modal, and the rents are calculated only if it is accepted; closing it any
    // other way leaves the row untouched.
    connect(Button6, &QPushButton::clicked, this, [this] {
        TForm_Umr_QM_Miete2 hinweis(this);
        if (hinweis.exec() == QDialog::Accepted)
            Berechne_QM_Miete();
    });
    connect(SpeedButton24, &QPushButton::clicked, this, [this] { Mietspiegel(); });
    connect(SpeedButton1, &QPushButton::clicked, this,
            [] { QDesktopServices::openUrl(QUrl(QString::fromLatin1(kMieteinheitMietspiegelSeite))); });
}

TForm_Mieteinheit::~TForm_Mieteinheit()
{
    // A newer dialog may have registered itself in the meantime; its pointer must survive the
    // destruction of this one.
    if (Form_Mieteinheit == this)
        Form_Mieteinheit = nullptr;
}

void TForm_Mieteinheit::Erweiterte_Rechte_Initialisieren()
{
    TForm_StdDlg::Erweiterte_Rechte_Initialisieren();
    TQZIBComboEdit *listen[] = {QZIBComboEdit1, QZIBComboEdit2, QZIBComboEdit3, QZIBComboEdit4};
    for (int i = 0; i < 4; ++i)
        listen[i]->QZIDErweiterteRechte = kMieteinheitListen[i].Rechte_ID;
}

void TForm_Mieteinheit::showEvent(QShowEvent *e)
{
    TForm_StdDlg::showEvent(e);
    const bool nurLesen = buildings::Nur_Lesen();
    // Edit state is entered only for an existing row. An empty query stays empty, as no unit is
    // inserted here.
    if (DM_Gebaeude && !nurLesen && mieteinheit_Einheiten().isActive() && !mieteinheit_Einheiten().isEmpty())
        Edit_DataSet(mieteinheit_Einheiten());
    for (TQZIBComboEdit *c : {QZIBComboEdit1, QZIBComboEdit2, QZIBComboEdit3, QZIBComboEdit4})
        c->SetReadOnly(nurLesen);
    Radio_Wohnung->setEnabled(!nurLesen);
    Radio_Gewerbe->setEnabled(!nurLesen);
    Nutzung_Anzeigen();
    Edit_LFD_NR->setFocus();
}

// Carries NUTZUNG_PRIVAT over to the radio buttons: 1 stands for Wohnung, 0 for Gewerbe. It only
// reads the row, so it can be called from the data events without causing a further change.
void TForm_Mieteinheit::Nutzung_Anzeigen()
{
    if (!DM_Gebaeude)
        return;
    data::Query &m = mieteinheit_Einheiten();
    const bool da = m.isActive() && !m.isEmpty();
    const int wert = da ? F(m, "NUTZUNG_PRIVAT").asInteger() : -1;
    Radio_Wohnung->setChecked(da && wert == 1);
    Radio_Gewerbe->setChecked(da && wert == 0);
}

// Counterpart of Nutzung_Anzeigen: stores 1 or 0 for the button clicked. The row is put in edit
// state before the field is set, and nothing happens without a current row.
void TForm_Mieteinheit::Nutzung_Setzen(int Wert)
{
    data::Query &m = mieteinheit_Einheiten();
    if (buildings::Nur_Lesen() || !m.isActive() || m.isEmpty())
        return;
    Edit_DataSet(m);
    F(m, "NUTZUNG_PRIVAT").setAsInteger(Wert);
}

// Divides both monthly rents by the area and overwrites both rents per m². With 650 € a month and
// 65 m² the result is 10 € per m².
void TForm_Mieteinheit::Berechne_QM_Miete()
{
    data::Query &m = mieteinheit_Einheiten();
    if (buildings::Nur_Lesen() || !m.isActive() || m.isEmpty())
        return;
    const data::Field &flaeche = F(m, "FLAECHE");
    const double tat = Zahl(m, "MIETE_TAT_GES");
    const double ort = Zahl(m, "MIETE_ORT_GES");
    // Comes before the area test, so the row is in edit state afterwards even if no rent is
    // changed.
    Edit_DataSet(m);
    // an empty or zero area leaves the per-m² rents as they are
    if (flaeche.isNull() || Zahl(m, "FLAECHE") == 0)
        return;
    const double a = Zahl(m, "FLAECHE");
    // The quotient is handed over unrounded: 500 € for 60 m² gives 8.333…
    F(m, "MIETE_ORT_QM").setAsFloat(ort / a);
    F(m, "MIETE_TAT_QM").setAsFloat(tat / a);
}

// Lets the user pick a rent per m² through the Tabellenwert callback, which receives the present
// value as text and returns the new text. Without a callback or a current row nothing opens.
void TForm_Mieteinheit::Mietspiegel()
{
    auto &f = buildings::Fenster();
    data::Query &m = mieteinheit_Einheiten();
    if (!f.Tabellenwert || !m.isActive() || m.isEmpty())
        return;
    const QString alt = F(m, "MIETE_ORT_QM").asString();
    const QString neu = f.Tabellenwert(this, QStringLiteral("Mietspiegel"), alt);
    // Tested only after the call, so the table can be consulted in read-only mode too. The
    // comparison is one of texts: an unchanged text ends here without touching the row.
    if (buildings::Nur_Lesen() || neu == alt)
        return;
    double w = 0;
    // Text that is not a number is dropped before the row is put in edit state, so the 0 preset in
    // w is never stored in its place.
    if (!qz::text::strToFloatGrouped(neu, w))
        return;
    Edit_DataSet(m);
    F(m, "MIETE_ORT_QM").setAsFloat(w);
}

// QDialog brings both accepting and rejecting through here, so this is where the edit begun in
// showEvent ends. The query is shared with the rest of the module; a row left in edit state would
// carry the unfinished input beyond this dialog.
void TForm_Mieteinheit::done(int r)
{
    if (DM_Gebaeude && !buildings::Nur_Lesen() && mieteinheit_Einheiten().isActive()) {
        if (r == QDialog::Accepted)
            Post_DataSet(mieteinheit_Einheiten());
        else
            mieteinheit_Einheiten().cancel();
    }
    TForm_StdDlg::done(r);
}

// --- notice ----------------------------------------------------------------------------------------------

TForm_Umr_QM_Miete2::TForm_Umr_QM_Miete2(QWidget *owner)
    : TForm_StdDlg(owner)
{
    // The notice holds no data and calculates nothing; its caller uses only the result of exec.
    setObjectName(QStringLiteral("Form_Umr_QM_Miete2"));
    setWindowTitle(QStringLiteral("Berechnung der m²-Miete"));
    auto *text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("Memo1"));
    text->setReadOnly(true);
    text->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #ffffe1; }"));
    text->setPlainText(
        QStringLiteral("Berechnung der m²-Miete aus \nden Angaben für die  mtl.\nGesamtmiete und die Fläche."));
    Hauptlayout->insertWidget(0, text, 1);
    BitBtn_Std_Help->hide();
    resize(320, 180);
}

// --- assignment to the buildings ----------------------------------------------------------------------

namespace {

// The buildings of the contract that have rental units.
QSet<int> mieteinheit_Gebaeude_mit_Einheiten(qz::Datenbankdienst &Datenbank, int Vertrag)
{
    // The inner join limits the result to buildings of the given contract and drops units whose
    // ID_GEBAEUDE is null. A contract without assigned units yields an empty set.
    QSet<int> ids;
    std::unique_ptr<fb::Statement> s = Datenbank.Create_IBSQL();
    s->setSql(QStringLiteral("SELECT DISTINCT M.ID_GEBAEUDE FROM MIETEINHEITEN M JOIN GEBAEUDE G ON G.ID = "
                             "M.ID_GEBAEUDE WHERE G.ID_VERTRAGSDATEN = :ID"));
    s->param(QStringLiteral("ID")).setValue(Vertrag);
    for (s->execute(); !s->eof(); s->next())
        ids.insert(s->value(0).toInt());
    s->close();
    return ids;
}

// The buildings that had units when the assignment dialog was shown. showEvent fills it and
// Abschliessen compares against it; it is shared by all instances, so each showing replaces the
// content.
QSet<int> g_mieteinheitVorher;

} // namespace

TForm_Mieteinheit_Gebaeude::TForm_Mieteinheit_Gebaeude(qz::Dienste &Dienste, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dienste(Dienste)
{
    setObjectName(QStringLiteral("Form_Mieteinheit_Gebaeude"));
    setWindowTitle(QStringLiteral("Zuordnung der Mieteinheiten zu den Gebäuden"));
    setProperty("HelpContext", 71510);
    // Moves are posted as they are made, so there is nothing left for a Cancel button to discard;
    // only the closing button remains.
    Button_OK->setText(QStringLiteral("B&eenden"));
    Button_Cancel->hide();
    Button_Cancel->setEnabled(false);
    auto *flaeche = new QWidget(this);
    auto *h = new QHBoxLayout(flaeche);
    // Builds one titled, non-editable grid on the given data source and returns the box for the
    // layout together with the grid for the member pointer.
    auto gruppe = [&](const QString &titel, const QString &hinweis, data::DataSource *q,
                      std::initializer_list<std::pair<const char *, const char *>> spalten) {
        auto *g = new QGroupBox(titel, flaeche);
        auto *l = new QVBoxLayout(g);
        auto *grid = new data::DBTableView(g);
        grid->setToolTip(hinweis);
        grid->setDataSource(q);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        QList<data::GridColumn> c;
        for (const auto &[feld, titelSpalte] : spalten)
            c.append({QString::fromLatin1(feld), -1, QString::fromUtf8(titelSpalte), true});
        grid->setColumnLayout(c);
        l->addWidget(grid);
        return std::pair {g, grid};
    };
    data::DataSource *geb = DM_Gebaeude ? DM_Gebaeude->DS_Geb_BT : nullptr;
    data::DataSource *zu = DM_Gebaeude ? DM_Gebaeude->DS_Q_Mieteinheiten : nullptr;
    data::DataSource *frei = DM_Gebaeude ? DM_Gebaeude->DSAllMeh : nullptr;
    // Used for both unit grids, so that assigned and unassigned units show the same columns.
    const std::initializer_list<std::pair<const char *, const char *>> einheitSpalten = {
        {"NUTZUNG", "Nutzung"}, {"ETAGE", "Geschoss"}, {"LAGE", "Lage"}, {"FLAECHE", "Fläche"}};
    auto [g1, grid1] =
        gruppe(QStringLiteral(" Gebäudeliste "),
               QStringLiteral("Wählen Sie hier das Gebäude aus, dessen Mieteinheiten angezeigt werden sollen."), geb,
               {{"BEZEICHNUNG", "Gebäudebezeichnung"}, {"BAUJAHR", "Baujahr"}});
    auto [g2, grid2] = gruppe(QStringLiteral(" Dem ausgewählten Gebäude zugeordnete Mieteinheiten "),
                              QStringLiteral("Mieteinheiten im aktuellen Gebäude"), zu, einheitSpalten);
    auto [g3, grid3] =
        gruppe(QStringLiteral(" Dem ausgew. Gebäude nicht zugeordnete Mieteinheiten "),
               QStringLiteral("Mieteinheiten, die bisher noch keinem Gebäude zugeordnet sind"), frei, einheitSpalten);
    Grid_Gebaeude = grid1;
    Grid_Zugeordnet = grid2;
    Grid_Frei = grid3;
    grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *knoepfe = new QWidget(flaeche);
    auto *kl = new QVBoxLayout(knoepfe);
    // The button texts are plain ASCII, while the hints contain umlauts and therefore go through
    // fromUtf8.
    auto knopf = [&](const char *name, const char *text, const char *hinweis) {
        auto *b = new QPushButton(QString::fromLatin1(text), knoepfe);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromUtf8(hinweis));
        kl->addWidget(b);
        return b;
    };
    // The arrows follow the layout: the unassigned units are on the right, so "<" and "<<" assign
    // and ">" and ">>" remove.
    Button3 = knopf("Button3", "<", "Ausgewählte Mieteinheit den Gebäude zuordnen");
    Button4 = knopf("Button4", "<<", "Alle Mieteinheiten dem Gebäude zuordnen");
    Button5 = knopf("Button5", ">>", "Alle zugeordneten Mieteinheiten des Gebäudes entfernen");
    Button6 = knopf("Button6", ">", "Zuordnung der aktuellen Mieteinheit zu Gebäude entfernen");
    kl->addStretch();
    h->addWidget(g1);
    h->addWidget(g2);
    h->addWidget(knoepfe);
    h->addWidget(g3);
    Hauptlayout->insertWidget(0, flaeche, 1);
    connect(Button3, &QPushButton::clicked, this, [this] { Zuordnen(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Alle_Zuordnen(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Entfernen(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Alle_Entfernen(); });
    // Gives the data module a way to show or hide the lists of this dialog. The callback captures
    // this, so it must not outlive the dialog.
    if (DM_Gebaeude)
        DM_Gebaeude->Zuordnung_Anzeigen = [this](bool a, bool b) { Listen_Zeigen(a, b); };
    resize(900, 420);
}

TForm_Mieteinheit_Gebaeude::~TForm_Mieteinheit_Gebaeude()
{
    // Removes the callback set in the constructor; otherwise the data module could call into a
    // destroyed dialog.
    if (DM_Gebaeude)
        DM_Gebaeude->Zuordnung_Anzeigen = nullptr;
}

void TForm_Mieteinheit_Gebaeude::showEvent(QShowEvent *e)
{
    TForm_StdDlg::showEvent(e);
    if (!DM_Gebaeude)
        return;
    const int vertrag = m_dienste.Vertrag.Offene_Vertrags_ID();
    // Has to be taken before the first move: a building that loses its last unit here can be
    // recognised later only by this snapshot.
    g_mieteinheitVorher = mieteinheit_Gebaeude_mit_Einheiten(m_dienste.Datenbank, vertrag);
    data::Query &b = DM_Gebaeude->IBQuery_Geb_BT();
    // The query may still be open for another contract, so it is closed, given the new contract id
    // and reopened before the unit lists are refreshed.
    b.close();
    b.paramByName(QStringLiteral("ID")).setValue(vertrag);
    b.open();
    DM_Gebaeude->Aktualisiere_Mieteinheiten_Zuordnung();
    Grid_Gebaeude->setFocus();
}

// Each list appears and disappears together with the buttons that act on it: removing needs
// assigned units, assigning needs unassigned ones.
void TForm_Mieteinheit_Gebaeude::Listen_Zeigen(bool Zugeordnete, bool Freie)
{
    Grid_Zugeordnet->setVisible(Zugeordnete);
    Button5->setVisible(Zugeordnete);
    Button6->setVisible(Zugeordnete);
    Grid_Frei->setVisible(Freie);
    Button3->setVisible(Freie);
    Button4->setVisible(Freie);
}

// Assigns the current unassigned unit to the building selected in the list, then refreshes the
// unit lists.
void TForm_Mieteinheit_Gebaeude::Zuordnen()
{
    data::Query &frei = DM_Gebaeude->IBQueryAllMeh();
    data::Query &b = DM_Gebaeude->IBQuery_Geb_BT();
    if (buildings::Nur_Lesen() || !frei.isActive() || frei.isEmpty() || b.isEmpty())
        return;
    Edit_DataSet(frei);
    F(frei, "ID_GEBAEUDE").setValue(F(b, "ID").value());
    // A unit refers either to a building or directly to the contract. Setting one reference goes
    // with clearing the other, here and, the other way round, in Entfernen.
    F(frei, "ID_VERTRAGSDATEN").clear();
    Post_DataSet(frei);
    DM_Gebaeude->Aktualisiere_Mieteinheiten_Zuordnung();
}

void TForm_Mieteinheit_Gebaeude::Alle_Zuordnen()
{
    data::Query &frei = DM_Gebaeude->IBQueryAllMeh();
    // The condition repeats the guards of Zuordnen. If one were missing, Zuordnen could return
    // without moving anything and the loop would not end. It also relies on the refresh in
    // Zuordnen taking the assigned unit out of this list: three units take three passes.
    while (!buildings::Nur_Lesen() && frei.isActive() && !frei.isEmpty() && !DM_Gebaeude->IBQuery_Geb_BT().isEmpty()) {
        frei.first();
        Zuordnen();
    }
}

void TForm_Mieteinheit_Gebaeude::Entfernen()
{
    data::Query &zu = DM_Gebaeude->IBQuery_Q_Mieteinheiten();
    data::Query &b = DM_Gebaeude->IBQuery_Geb_BT();
    if (buildings::Nur_Lesen() || !zu.isActive() || zu.isEmpty() || b.isEmpty())
        return;
    Edit_DataSet(zu);
    F(zu, "ID_GEBAEUDE").clear();
    // The contract id comes from the building row. Without it the unit would refer to neither
    // building nor contract once ID_GEBAEUDE is cleared.
    F(zu, "ID_VERTRAGSDATEN").setValue(F(b, "ID_VERTRAGSDATEN").value());
    Post_DataSet(zu);
    DM_Gebaeude->Aktualisiere_Mieteinheiten_Zuordnung();
}

void TForm_Mieteinheit_Gebaeude::Alle_Entfernen()
{
    data::Query &zu = DM_Gebaeude->IBQuery_Q_Mieteinheiten();
    while (!buildings::Nur_Lesen() && zu.isActive() && !zu.isEmpty()) {
        // Starts from the front on each pass, since Entfernen refreshes the lists after every
        // unit.
        zu.first();
        Entfernen();
    }
}

// Completes the assignment: reports units left over, posts pending edits and recalculates rent
// sums. The work is done once per dialog object.
void TForm_Mieteinheit_Gebaeude::Abschliessen()
{
    if (m_abgeschlossen || !DM_Gebaeude)
        return;
    // Set before the message box opens, so that a further call during or after it returns at once.
    m_abgeschlossen = true;
    DM_Gebaeude->Aktualisiere_Mieteinheiten_Zuordnung();
    // Merely informs: closing continues, and the remaining units stay unassigned.
    if (!DM_Gebaeude->IBQueryAllMeh().isEmpty())
        MessageDlg(QStringLiteral("Sie haben nicht alle Mieteinheiten einem Gebäude zugeordnet."),
                   MessageType::Information, DialogButton::Ok);
    if (!buildings::Nur_Lesen()) {
        data::Query &m = DM_Gebaeude->IBQuery_Mieteinheiten();
        data::Query &g = DM_Gebaeude->Gebaeude();
        // Pending edits of the unit and the building are posted before the assignment is read
        // again and before the walk leaves the current building.
        if (m.isActive())
            Post_DataSet(m);
        Post_DataSet(g);
        const QSet<int> nachher =
            mieteinheit_Gebaeude_mit_Einheiten(m_dienste.Datenbank, m_dienste.Vertrag.Offene_Vertrags_ID());
        // the units follow the building: their row is found again once the
        // building is back on its own
        const data::RowKeeper einheit(m);
        // a building keeps rents typed without units unless it lost its units here
        for (data::Walk walk(g); !g.eof(); g.next()) {
            // Berechne_Mietsummen takes no id, so it is called while the walk stands on the
            // building concerned. If building 7 lost its last unit, it is found in the earlier set
            // and recalculated; building 8, newly given one, is found in the later set; building
            // 9, without units both times, is skipped and keeps its typed rents.
            const int id = F(g, "ID").asInteger();
            if (nachher.contains(id) || g_mieteinheitVorher.contains(id))
                DM_Gebaeude->Berechne_Mietsummen();
        }
    }
    // Ends the use of the building list opened in showEvent, in read-only mode as well.
    DM_Gebaeude->IBQuery_Geb_BT().close();
}

void TForm_Mieteinheit_Gebaeude::done(int r)
{
    // Runs for every result code and before the base class closes the dialog, so the final step
    // cannot be skipped by the way the dialog is left.
    Abschliessen();
    TForm_StdDlg::done(r);
}

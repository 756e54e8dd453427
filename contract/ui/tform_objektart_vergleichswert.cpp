/*
 * Shows and edits the comparison of the open contract's sale with a reference value, all held in
 * one row of IBQuery_Vergleichswert. The key and result fields are data-bound to that row, while
 * the tree of characteristics and two captions are filled by hand and must be refreshed whenever
 * the row changes. The constructor binds the widgets and then opens the query for the contract;
 * FormShow fills the lists and the tree. Choosing a reference value leads through
 * SpeedButton5Click to Merkmale_Uebernehmen, which recalculates the factors and redraws. Ticking a
 * characteristic takes a shorter path that recalculates the overall factor. Closing the page posts
 * pending edits and closes the shared query.
 */
#include "contract/ui/tform_objektart_vergleichswert.h"

#include "contract/ui/tform_erfunb.h"
#include "contract/ui/tform_landseiten.h"
#include "contract/vergleichswert.h"
#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/mainwindowlink.h"
#include "core/qz_allgemein.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "landvalues/tdm_nachschlagelisten_ubbl.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/ui/databinding.h"
#include "platform/text/numberformat.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace qz;
using namespace qz::contract;

// Starts out empty, and SpeedButton5Click tests for that before calling it. It is static, so one
// assignment serves all pages.
std::function<bool(QWidget *, const QString &, const QString &, int, bool)>
    TForm_Objektart_Vergleichswert::Richtwert_Waehlen;

namespace {

// Follows the page created last. A QPointer turns null by itself when its object is deleted, so it
// cannot dangle.
QPointer<TForm_Objektart_Vergleichswert> Form_Objektart_Vergleichswert;

// The fields of the result: caption, column, read-only.
struct VwFeld {
    const char *caption;
    const char *feld;
};
// The order here is the order of the grid rows. Captions contain umlauts and are therefore read as
// UTF-8, while the column names are plain Latin-1.
const VwFeld kVwFelder[] = {
    {"IRW:", "WERT"},
    {"Vergleichsgröße:", "VERGLEICHSGROESSE_BEZ"},
    {"Wert (Bewertungsobjekt):", "VERGLEICHSGROESSE_WERT"},
    {"Gesamtanpassungsfaktor", "GES_FAKTOR"},
    {"angepasster Kaufpreis", "ANGEP_KP"},
    {"Kaufpreis-Änderung", "ANGEPKP_IRW"},
};

} // namespace

TForm_Objektart_Vergleichswert::TForm_Objektart_Vergleichswert(qz::Dienste &Dienste, TDM_Datenbanken *Datenbanken,
                                                               QWidget *owner)
    : TForm_StdTSClient(Dienste, owner)
    , m_dm(Datenbanken)
{
    setObjectName(QStringLiteral("Form_Objektart_Vergleichswert"));
    // A newer page simply takes the pointer over, which is why the destructor compares before
    // clearing it.
    Form_Objektart_Vergleichswert = this;
    data::DataSource *q = m_dm->DS_Vergleichswert;
    auto *l = new QVBoxLayout(this);
    auto *kopf = new QGroupBox(QStringLiteral(" Vergleichsobjekt "), this);
    auto *kl = new QGridLayout(kopf);
    kl->addWidget(new QLabel(QStringLiteral("IRW-Nr.:"), kopf), 0, 0);
    Edit_Zone = new QLineEdit(kopf);
    Edit_Zone->setObjectName(QStringLiteral("Edit_Zone"));
    data::DataBinding::bind(Edit_Zone, q, QStringLiteral("ZONE"));
    kl->addWidget(Edit_Zone, 0, 1);
    kl->addWidget(new QLabel(QStringLiteral("Stichtag:"), kopf), 0, 2);
    Combo_Stichtag = new QComboBox(kopf);
    Combo_Stichtag->setObjectName(QStringLiteral("Combo_Stichtag"));
    Combo_Stichtag->setEditable(true);
    data::DataBinding::bind(Combo_Stichtag, q, QStringLiteral("STICHTAG"));
    kl->addWidget(Combo_Stichtag, 0, 3);
    kl->addWidget(new QLabel(QStringLiteral("Immobilienart:"), kopf), 0, 4);
    Combo_Immobilienart = new QComboBox(kopf);
    Combo_Immobilienart->setObjectName(QStringLiteral("Combo_Immobilienart"));
    data::DataBinding::bind(Combo_Immobilienart, q, QStringLiteral("BEZ"));
    kl->addWidget(Combo_Immobilienart, 0, 5);
    SpeedButton5 = new TQZBitBtn(QStringLiteral("..."), kopf);
    SpeedButton5->setObjectName(QStringLiteral("SpeedButton5"));
    connect(SpeedButton5, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { SpeedButton5Click(); }); });
    kl->addWidget(SpeedButton5, 0, 6);
    // Row 0 holds zone, key date and kind, so the six result fields occupy rows 1 to 6.
    int zeile = 1;
    for (const VwFeld &f : kVwFelder) {
        auto *label = new QLabel(QString::fromUtf8(f.caption), kopf);
        auto *e = new QLineEdit(kopf);
        e->setObjectName(QStringLiteral("Edit_") + QString::fromLatin1(f.feld));
        e->setReadOnly(true);
        data::DataBinding::bind(e, q, QString::fromLatin1(f.feld));
        kl->addWidget(label, zeile, 0, 1, 2);
        kl->addWidget(e, zeile, 2, 1, 2);
        // Passe_Beschriftungen_an changes these two captions later, so their labels are picked out
        // by column name. The names must match the entries in kVwFelder, because the two members
        // are assigned nowhere else.
        if (QLatin1String(f.feld) == QLatin1String("VERGLEICHSGROESSE_BEZ"))
            Label_Vergleichsgroesse = label;
        if (QLatin1String(f.feld) == QLatin1String("ANGEP_KP"))
            Label_Angepasst = label;
        ++zeile;
    }
    l->addWidget(kopf);
    treeNeu = new QTreeWidget(this);
    treeNeu->setObjectName(QStringLiteral("treeNeu"));
    treeNeu->setHeaderLabels({QStringLiteral("Merkmal"), QStringLiteral("Wert (Bewertungsobjekt)"),
                              QStringLiteral("Wert (Vergleichsobjekt)"), QStringLiteral("Anpassungsfaktor")});
    treeNeu->setRootIsDecorated(false);
    treeNeu->setAlternatingRowColors(true);
    treeNeu->header()->setStretchLastSection(false);
    treeNeu->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // itemChanged also fires when code sets texts or check states. The check mark sits in column
    // 0, and m_fuellt masks the signals raised while Fuelle_Merkmalsbaum builds the rows; without
    // it, filling the tree would put the row into edit mode and recalculate.
    connect(treeNeu, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *e, int spalte) {
        if (spalte == 0 && !m_fuellt)
            Fehler_Anzeigen([&] { Haken_Geaendert(e); });
    });
    l->addWidget(treeNeu, 1);
    BitBtn_Loeschen = new TQZBitBtn(QStringLiteral("Merkmale löschen"), this);
    BitBtn_Loeschen->setObjectName(QStringLiteral("BitBtn_Loeschen"));
    connect(BitBtn_Loeschen, &QPushButton::clicked, this,
            [this] { Fehler_Anzeigen([this] { BitBtn_LoeschenClick(); }); });
    l->addWidget(BitBtn_Loeschen, 0, Qt::AlignRight);

    // the row of the open contract
    data::Query &v = *m_dm->IBQuery_Vergleichswert;
    // The query belongs to the data module and may still be open for another contract, so it is
    // closed before the new ID is set and it is opened again.
    v.close();
    v.paramByName(QStringLiteral("ID")).setValue(m_dm->Offene_Vertrags_ID());
    v.open();
}

TForm_Objektart_Vergleichswert::~TForm_Objektart_Vergleichswert()
{
    // An older page that is destroyed late must not clear the pointer to its successor.
    if (Form_Objektart_Vergleichswert == this)
        Form_Objektart_Vergleichswert = nullptr;
}

void TForm_Objektart_Vergleichswert::closeEvent(QCloseEvent *e)
{
    data::Query &v = *m_dm->IBQuery_Vergleichswert;
    // Posting has to come before close(), since the edits made through the bound fields and the
    // check marks live in this row. A read-only contract is closed without posting.
    if (!m_dm->Get_Read_Only() && v.isActive())
        Post_DataSet(v);
    v.close();
    TForm_StdTSClient::closeEvent(e);
}

void TForm_Objektart_Vergleichswert::FormShow()
{
    TForm_StdTSClient::FormShow();
    const bool ro = m_dm->Get_Read_Only();
    Edit_Zone->setReadOnly(ro);
    Combo_Stichtag->setEnabled(!ro);
    Combo_Immobilienart->setEnabled(!ro);
    treeNeu->setEnabled(!ro);
    QStringList tage;
    Fuelle_Jahresstichtage(tage);
    // clear() also empties the text of an editable combo box, so the key date is kept and put
    // back. Being editable, the combo accepts it even when the list of days does not contain it.
    const QString alt = Combo_Stichtag->currentText();
    Combo_Stichtag->clear();
    Combo_Stichtag->addItems(tage);
    Combo_Stichtag->setCurrentText(alt);
    Fuelle_Immobilienarten();
    Fuelle_Merkmalsbaum();
    Edit_Zone->setFocus();
    Passe_Beschriftungen_an();
}

void TForm_Objektart_Vergleichswert::Fuelle_Immobilienarten()
{
    // The current kind is remembered across the refill and selected again by its text. This combo
    // box is not editable, so setCurrentText can select only an entry that is in the list.
    const QString alt = Combo_Immobilienart->currentText();
    Combo_Immobilienart->clear();
    std::unique_ptr<data::Query> q = m_dm->Create_IBQuery();
    q->sql().setText(QStringLiteral("SELECT BEZ FROM N_IRW_IMMOBILIENART"));
    q->open();
    for (; !q->eof(); q->next())
        Combo_Immobilienart->addItem(q->fieldByName(QStringLiteral("BEZ")).asString());
    q->close();
    Combo_Immobilienart->setCurrentText(alt);
}

// Rebuilds the tree from the numbered columns of the row; an inactive or empty query leaves it
// empty. Call it after each change to names, values or factors, because the tree is not
// data-bound.
void TForm_Objektart_Vergleichswert::Fuelle_Merkmalsbaum()
{
    m_fuellt = true;
    treeNeu->clear();
    data::Query &v = *m_dm->IBQuery_Vergleichswert;
    if (v.isActive() && !v.isEmpty()) {
        for (int n = 1; n <= kVergleichsmerkmale; ++n) {
            // Puts the number into the column pattern: for n = 3 the row is built from M3_BEZ,
            // W3_BO, W3, M3_FAKTOR and M3_CB.
            auto feld = [&](const char *muster) -> data::Field & {
                return v.fieldByName(QString::fromLatin1(muster).arg(n));
            };
            const QString bez = feld("M%1_BEZ").asString();
            if (bez.isEmpty())
                continue;
            const data::Field &faktor = feld("M%1_FAKTOR");
            auto *e = new QTreeWidgetItem(treeNeu);
            // Unnamed characteristics are skipped, so the position in the tree is not the
            // characteristic's number. If M1 and M3 have names and M2 has none, the second row
            // carries 3, and Haken_Geaendert finds M3_CB through it.
            e->setData(0, Qt::UserRole, n);
            e->setText(0, bez.left(100));
            e->setText(1, feld("W%1_BO").asString().left(100));
            e->setText(2, feld("W%1").asString().left(100));
            // A factor that is null stays blank instead of appearing as a zero.
            e->setText(3, faktor.isNull()
                              ? QString()
                              : qz::text::formatFixed(static_cast<double>(Runden(2, faktor.asFloat())), 2, true));
            e->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
            e->setFlags(e->flags() | Qt::ItemIsUserCheckable);
            e->setCheckState(0, feld("M%1_CB").asInteger() == 1 ? Qt::Checked : Qt::Unchecked);
        }
    }
    m_fuellt = false;
}

// Stores the tick as 1 or 0 in the characteristic's M…_CB column and then recalculates the overall
// factor from the changed row. The row must be in edit mode before the field is set. The result is
// not posted here; closeEvent does that.
void TForm_Objektart_Vergleichswert::Haken_Geaendert(QTreeWidgetItem *Eintrag)
{
    if (m_dm->Get_Read_Only())
        return;
    const int n = Eintrag->data(0, Qt::UserRole).toInt();
    data::Query &v = *m_dm->IBQuery_Vergleichswert;
    Edit_DataSet(v);
    v.fieldByName(QStringLiteral("M%1_CB").arg(n)).setAsInteger(Eintrag->checkState(0) == Qt::Checked ? 1 : 0);
    Vergleichswertrechnung(v).Berechne_Gesamtfaktor();
}

// With a comparison quantity set, its name replaces the caption of the adjusted price and the
// separate caption "Vergleichsgröße:" is hidden; the field beside it stays visible.
void TForm_Objektart_Vergleichswert::Passe_Beschriftungen_an()
{
    data::Query &v = *m_dm->IBQuery_Vergleichswert;
    const bool groesse = v.isActive() && !v.fieldByName(QStringLiteral("VERGLEICHSGROESSE")).asString().isEmpty();
    Label_Vergleichsgroesse->setVisible(!groesse);
    const QString text =
        groesse ? v.fieldByName(QStringLiteral("VERGLEICHSGROESSE_BEZ")).asString() + QStringLiteral(" (angepasst)")
                : QStringLiteral("angepasster Kaufpreis");
    Label_Angepasst->setText(text);
    // The suffix " (angepasst)" has 12 characters, so a name of 18 gives 30 and stays on one line,
    // while one of 19 gives 31 and wraps.
    Label_Angepasst->setWordWrap(text.size() > 30);
}

// Removes the whole comparison row, so zone, key date and kind go along with the characteristics.
// The tree has to be cleared separately because it is not bound to the row.
void TForm_Objektart_Vergleichswert::BitBtn_LoeschenClick()
{
    data::Query &v = *m_dm->IBQuery_Vergleichswert;
    if (v.isActive() && !v.isEmpty()) {
        Edit_DataSet(v);
        v.deleteRecord();
    }
    treeNeu->clear();
}

void TForm_Objektart_Vergleichswert::SpeedButton5Click()
{
    const bool ro = m_dm->Get_Read_Only();
    // An editable contract must be saved before the chooser opens; answering No ends the action
    // with nothing changed. A read-only contract skips the question and opens the chooser in pick
    // mode.
    if (!ro) {
        if (MessageDlg(
                QStringLiteral("Damit die Vertragsdaten den Merkmalen des Bewertungsobjektes zugeordnet werden "
                               "können, muss der Vertrag gespeichert werden.\r\nSoll der Vertrag nun gespeichert "
                               "werden?"),
                MessageType::Information, DialogButton::Yes | DialogButton::No)
            != ModalResult::Yes)
            return;
        m_dm->Save_Vertrag();
    }
    data::Query &v = *m_dm->IBQuery_Vergleichswert;
    QString zone, art;
    int tag = 0;
    if (v.isActive() && !v.isEmpty()) {
        zone = v.fieldByName(QStringLiteral("ZONE")).asString();
        art = v.fieldByName(QStringLiteral("BEZ")).asString();
        const data::Field &s = v.fieldByName(QStringLiteral("STICHTAG"));
        // The chooser takes the key date as a count of days from 30 December 1899: 1 January 1900
        // is 2 and 1 January 2000 is 36526. A null date leaves 0, which also skips the lookup
        // below.
        if (!s.isNull())
            tag = static_cast<int>(QDate(1899, 12, 30).daysTo(s.asDate()));
    }
    if (!zone.isEmpty() && !art.isEmpty() && tag > 0) {
        TDM_Nachschlagelisten_ubbl *listen = Landlisten();
        // A combination that is not found is only reported; the chooser still opens so that
        // another value can be picked.
        if (listen && !listen->Pruefe_IRW_Zone_Stichtag(zone, art, tag))
            MessageDlg(QStringLiteral("Zur angegebenen Zone, angegebenen Stichtag und angegebener Immobilienart konnte "
                                      "kein Eintrag gefunden werden."),
                       MessageType::Information, DialogButton::Ok);
    }
    if (!Richtwert_Waehlen) {
        qz::Funktion_Nicht_Verfuegbar();
        return;
    }
    // The row is taken over only after the chooser returned true and the contract is editable.
    if (Richtwert_Waehlen(this, zone, art, tag, ro) && !ro)
        Merkmale_Uebernehmen();
}

// The order matters: names, the values of the sale and the selection are put into the row first,
// because the factors are calculated from it. Tree and captions come last so that they show the
// finished result.
void TForm_Objektart_Vergleichswert::Merkmale_Uebernehmen()
{
    data::Query &v = *m_dm->IBQuery_Vergleichswert;
    Fuelle_Immobilienarten();
    Setze_Merkmalsbezeichnungen(*m_dm);
    Lese_Werte_Bewertungsobjekt(*m_dm);
    Uebernehme_Merkmalsauswahl(*m_dm);
    Vergleichswertrechnung rechnung(v);
    // The folder of the lookup tables has to be set before the factors are calculated. Without
    // module settings, Ordner keeps its initial value.
    if (TModulspezifische_Einstellungen *m = MainWindowLink::current().Modulspezifische_Einstellungen())
        rechnung.Ordner = m->Pfad_Nachschlagetabellen;
    rechnung.Berechne_Anpassungsfaktoren();
    Fuelle_Merkmalsbaum();
    Passe_Beschriftungen_an();
}

namespace qz::contract {

void Vergleichswertseite_Registrieren()
{
    // the page works on the entry window's central data module
    Seite_Registrieren(
        QStringLiteral("TForm_Objektart_Vergleichswert"), [](qz::Dienste &d, QWidget *panel, int) -> QWidget * {
            // The page borrows the data module of the entry window, so that window must exist when
            // the page is created and outlive it. Without it the factory returns null.
            return Form_erfunb ? new TForm_Objektart_Vergleichswert(d, &Form_erfunb->Datenbanken(), panel) : nullptr;
        });
}

} // namespace qz::contract

/*
 * Shows the results of a contract on read-only pages, built from tables whose rows hold a caption,
 * a source number, a field and a unit. Land pages put their rows into one grid, and pages for
 * buildings and condominiums use two columns of groups. ergQuelle turns the source number into a
 * data source and ergEdit binds a field to it, so values reach the screen through data binding.
 * Sets are opened when a page is shown, not when it is built. The pages are created by class name,
 * which requires Ergebnisseiten_Registrieren to have run.
 */
#include "contract/ui/tform_ergebnisuebersicht.h"

#include "contract/ergebnisuebersicht.h"
#include "contract/gebaeudeseiten_dienst.h"
#include "contract/tdm_wohnungsteileigentum.h"
#include "contract/ui/tform_erfunb.h"
#include "contract/ui/tform_landseiten.h"
#include "core/db_utils.h"
#include "core/tdbeinstellungen.h"
#include "core/tdm_datenbanken.h"
#include "landindex/tdm_bodenpreisindex.h"
#include "landvalues/tdm_nachschlagelisten_ubbl.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/firebird/transaction.h"
#include "widgets/controls/ui/tqz_dbedit.h"
#include "widgets/controls/ui/tqz_dblookupcombobox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

// Each constructor stores its page here as its last step. The pointer turns null again when the
// page is destroyed, so test it before use; a second page of the same class replaces the first.
QPointer<TFormErgebnisuebersichtBebauteGrundstuecke> FormErgebnisuebersichtBebauteGrundstuecke;
QPointer<TFormErgebnisuebersichtWohnungsTeileigentum> FormErgebnisuebersichtWohnungsTeileigentum;
QPointer<TFormErgebnisuebersichtUnbebautesBaureifesLand> FormErgebnisuebersichtUnbebautesBaureifesLand;
QPointer<TFormErgebnisuebersichtLandForstwirtschaft> FormErgebnisuebersichtLandForstwirtschaft;
QPointer<TFormErgebnisuebersichtBleibendeGBF> FormErgebnisuebersichtBleibendeGBF;

namespace {

// Gives null when the contract has no such module or one of another class; both places that use it
// test for that.
TDM_WohnungsTeileigentum *ergTeileigentum(qz::Dienste &d)
{
    return qobject_cast<TDM_WohnungsTeileigentum *>(d.Vertrag.Teileigentum_Modul());
}

// May be null as well. It is fetched again for each use and not kept, so no page holds on to an
// old service.
Gebaeudeseiten_Dienst *ergGebaeude(qz::Dienste &d)
{
    return Gebaeudeseiten_von(d.Vertrag);
}

// Defines the source numbers used in the row tables: a row {"GND", 3, "GND", ""} reads its value
// from the building set. A missing module or an unknown number gives null, and the field then has
// no source. The source is looked up once, while the page is built. The -1 of a group heading is
// filtered out in ergSpalte and does not get here.
qz::data::DataSource *ergQuelle(qz::Dienste &d, int quelle)
{
    switch (quelle) {
    case 0: return &d.Vertrag.Quelle(qz::Vertragsmenge::Vertragsdaten);
    case 1: return &d.Vertrag.Quelle(qz::Vertragsmenge::UnbebautesBaureifesLand);
    case 2: return ergGebaeude(d) ? ergGebaeude(d)->Quelle_Sachwert() : nullptr;
    case 3: return ergGebaeude(d) ? ergGebaeude(d)->Quelle_Gebaeude() : nullptr;
    case 4: return &d.Vertrag.Quelle(qz::Vertragsmenge::Vergleichswert);
    case 5: return ergTeileigentum(d) ? ergTeileigentum(d)->DS_Teileigentum : nullptr;
    default: return nullptr;
    }
}

TQZ_DBEdit *ergEdit(qz::Dienste &d, QWidget *parent, int quelle, const QString &feld)
{
    auto *e = new TQZ_DBEdit(parent);
    // Edit() finds a field by this name. A field shown twice on a page, such as
    // KAUFPREIS_ANGEPASST on the page for undeveloped land, gives two widgets the same name.
    e->setObjectName(QStringLiteral("DBEdit_") + feld);
    e->setQZ_EditType(ttCalc);
    e->SetReadOnly(true);
    e->SetDataSource(ergQuelle(d, quelle));
    e->SetDataField(feld);
    return e;
}

// The first four rows of the land pages: agreed and cleaned price with
// their values per m², and the two areas.
const QList<Ergebniszeile> kErgPreiseFlaechen = {
    {"Kaufpreis (gem. Vertrag)", 0, "KAUFPREIS", "€"},
    {"", 0, "KAUFPREIS_QM", "€/m²"},
    {"Kaufpreis (bereinigt)", 1, "KAUFPREIS_BEREINIGT", "€"},
    {"", 1, "KAUFPREIS_BEREINIGT_QM", "€/m²"},
    {"Gesamt(Teil)fläche", 0, "GR_GESAMTFLAECHE", "m²"},
    {"Gesamt(Teil)fläche (bereinigt)", 1, "GRUNDSTUECKSFLAECHE_BEREINIGT", "m²"},
};

// Puts the shared rows in front. The agricultural page adds two and so gets eight, in grid rows 0
// to 7.
QList<Ergebniszeile> ergMit(QList<Ergebniszeile> weitere)
{
    return kErgPreiseFlaechen + weitere;
}

} // namespace

// Only a reference to the services is kept, so they must outlive the page. The window flags are
// set after the base class has run, which replaces whatever it chose.
TForm_StdTSClient::TForm_StdTSClient(qz::Dienste &Dienste, QWidget *owner)
    : TForm_Std(owner)
    , m_dienste(Dienste)
{
    // a page without frame or title that fills its parent
    setWindowFlags(Qt::Widget);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Each table entry becomes one grid row: caption in column 0, value in 2, unit in 3. Column 1
// stays free for the arithmetic signs of the page for undeveloped land. Afterwards m_zeile is the
// next free row, 6 after the six shared entries, and the derived constructors continue from there.
TFormErgebnisuebersichtLand::TFormErgebnisuebersichtLand(qz::Dienste &Dienste, const QString &Caption,
                                                         const QList<Ergebniszeile> &Zeilen, QWidget *owner)
    : TForm_StdTSClient(Dienste, owner)
{
    setWindowTitle(Caption);
    auto *haupt = new QVBoxLayout(this);
    Panel = new QWidget(this);
    Panel->setObjectName(QStringLiteral("Panel1"));
    Raster = new QGridLayout(Panel);
    haupt->addWidget(Panel);
    haupt->addStretch(1);
    for (const Ergebniszeile &z : Zeilen) {
        // Tests the first character, so "" means no label, while a null pointer is not allowed in
        // the tables.
        if (*z.Caption)
            Raster->addWidget(new QLabel(QString::fromUtf8(z.Caption), Panel), m_zeile, 0);
        Raster->addWidget(ergEdit(m_dienste, Panel, z.Quelle, QString::fromLatin1(z.Feld)), m_zeile, 2);
        auto *einheit = new QLabel(QString::fromUtf8(z.Einheit), Panel);
        // The unit carries the field in its name so that the short form of
        // TFormErgebnisuebersichtBleibendeGBF can hide it together with the value.
        einheit->setObjectName(QStringLiteral("Einheit_") + QString::fromLatin1(z.Feld));
        Raster->addWidget(einheit, m_zeile, 3);
        ++m_zeile;
    }
}

// Null if the page does not show the field; callers must test.
TQZ_DBEdit *TFormErgebnisuebersichtLand::Edit(const QString &Feld) const
{
    return findChild<TQZ_DBEdit *>(QStringLiteral("DBEdit_") + Feld);
}

// The set is opened on each show and not in the constructor. Derived pages call this first,
// because what they do next reads from that set.
void TFormErgebnisuebersichtLand::showEvent(QShowEvent *e)
{
    TForm_StdTSClient::showEvent(e);
    m_dienste.Vertrag.Open_UBBL();
}

// The counterpart to showEvent. Hiding a page sends no close event, so a page that is merely
// hidden leaves the set open.
void TFormErgebnisuebersichtLand::closeEvent(QCloseEvent *e)
{
    m_dienste.Vertrag.Rechnen(qz::Vertragsschritt::UBBL_Schliessen);
    TForm_StdTSClient::closeEvent(e);
}

// Needs the set that showEvent has opened. A read-only contract is not recalculated, because the
// calculation works on the contract's own data set. The messages are collected because the call
// asks for a list; they are not shown.
void TFormErgebnisuebersichtLand::Preis_Umrechnen()
{
    if (!DM_Bodenpreisindex || m_dienste.Vertrag.Get_Read_Only())
        return;
    QStringList meldungen;
    try {
        DM_Bodenpreisindex->Calc_AnpAnBRW(m_dienste.Vertrag.Menge(qz::Vertragsmenge::UnbebautesBaureifesLand),
                                          meldungen);
    } catch (...) {
        // the page shows the stored values
    }
}

// Adds to the six shared rows a calculation in rows 6 to 11, the group for the price change in row
// 12 and the group for the normalised price in row 13. The panel is disabled as a whole, so the
// check box and the radio buttons only display flags of the contract.
TFormErgebnisuebersichtUnbebautesBaureifesLand::TFormErgebnisuebersichtUnbebautesBaureifesLand(qz::Dienste &Dienste,
                                                                                               QWidget *owner)
    : TFormErgebnisuebersichtLand(Dienste, QStringLiteral("Ergebnisübersicht unbebautes baureifes Land"),
                                  kErgPreiseFlaechen, owner)
{
    setObjectName(QStringLiteral("FormErgebnisuebersichtUnbebautesBaureifesLand"));
    Panel->setEnabled(false);
    qz::fb::Database *db = &m_dienste.Datenbank.Hauptdatenbank();
    // The list is only read, so it gets a transaction of its own that ends in a rollback and is
    // independent of the contract's. The query keeps a plain pointer to it, so the transaction has
    // to live longer.
    m_transaktion = std::make_unique<qz::fb::Transaction>(db);
    m_transaktion->setOptions(qz::fb::TransactionOptions::lists());
    m_transaktion->setDefaultAction(qz::fb::TransactionAction::Rollback);
    m_beitraege = std::make_unique<qz::data::Query>(db, m_transaktion.get());
    m_beitraege->sql().setText(QStringLiteral("select * from N_ERSCHL_BEITRAG order by SORT_ORDER"));
    // Attached to a query that is still closed; showEvent opens it.
    m_beitraegeQuelle = new qz::data::DataSource(m_beitraege.get(), this);
    // The data field is left out on purpose: which one applies depends on flags that are known
    // only in showEvent. The boxes must exist before the rows below, which place them.
    for (int i = 0; i < 3; ++i) {
        auto *c = new TQZ_DBLookupComboBox(Panel);
        c->setObjectName(QStringLiteral("DBLookupComboBox%1").arg(i + 1));
        c->SetListSource(m_beitraegeQuelle);
        c->SetKeyField(QStringLiteral("ID"));
        c->SetListField(QStringLiteral("BEZ"));
        c->SetReadOnly(true);
        c->SetDataSource(ergQuelle(m_dienste, 1));
        // wide enough for "beitragspflichtig" and its kin
        c->setMinimumContentsLength(22);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        Beitraege[i] = c;
    }

    // Adds one row at m_zeile and moves on. A null widget or an empty sign leaves its cell free.
    // The units get no name here, unlike in the base class, so they cannot be looked up by field.
    const auto zeile = [this](QWidget *vorn, const char *zeichen, const char *feld, const char *einheit) {
        if (vorn)
            Raster->addWidget(vorn, m_zeile, 0);
        if (*zeichen)
            Raster->addWidget(new QLabel(QString::fromUtf8(zeichen), Panel), m_zeile, 1);
        Raster->addWidget(ergEdit(m_dienste, Panel, 1, QString::fromLatin1(feld)), m_zeile, 2);
        Raster->addWidget(new QLabel(QString::fromUtf8(einheit), Panel), m_zeile, 3);
        ++m_zeile;
    };
    // The layout makes w the parent of the combo box, which moves it out of the panel and beside
    // its caption.
    const auto mitBeitrag = [this](const char *text, int i) {
        auto *w = new QWidget(Panel);
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(QString::fromUtf8(text), w));
        l->addWidget(Beitraege[i]);
        return w;
    };
    cbZuschlaege = new QCheckBox(QStringLiteral("Anpassung (Beiträge u.ä.)"), Panel);
    cbZuschlaege->setObjectName(QStringLiteral("cbZuschlaege"));
    // The signs in column 1 make the rows read as one calculation from top to bottom. Nothing is
    // calculated here: each value comes finished from its field.
    zeile(cbZuschlaege, "+", "ANP_ZUSCHLAEGE", "€/m ²");
    zeile(mitBeitrag("Kaufpreis", 0), "=", "BP_ANP_KAUFPREIS_BAFREI", "€/m ²");
    zeile(new QLabel(QStringLiteral("Anpassungen an den Bodenrichtwert"), Panel), "x", "BP_ANP_PRODUKT", "");
    zeile(mitBeitrag("angepasster Kaufpreis", 1), "=", "KAUFPREIS_ANGEPASST", "€/m ²");
    // The two buttons share the panel as parent and therefore exclude each other without a button
    // group. The first choice holds only until showEvent sets both from the contract.
    rbBasisBRW = new QRadioButton(QStringLiteral("Basis-Bodenrichtwert"), Panel);
    rbBRW = new QRadioButton(QStringLiteral("Bodenrichtwert"), Panel);
    rbBRW->setChecked(true);
    zeile(rbBasisBRW, "", "BP_ANP_BASIS_BRW", "€/m ²");
    zeile(rbBRW, "", "BRW_WERT", "€/m ²");

    // The signs between the fields are plain labels; the quotient comes ready from
    // BODENPREIS_AENDERUNG.
    auto *bopae = new QGroupBox(QStringLiteral(" Bodenpreisänderung (BoPÄ) "), Panel);
    auto *bl = new QHBoxLayout(bopae);
    bl->addWidget(new QLabel(QStringLiteral("angep. KP/BRW"), bopae));
    bl->addWidget(ergEdit(m_dienste, bopae, 1, QStringLiteral("KAUFPREIS_ANGEPASST")));
    bl->addWidget(new QLabel(QStringLiteral("÷"), bopae));
    bl->addWidget(ergEdit(m_dienste, bopae, 1, QStringLiteral("BP_ANP_BRW_BAFREI")));
    bl->addWidget(new QLabel(QStringLiteral("="), bopae));
    bl->addWidget(ergEdit(m_dienste, bopae, 1, QStringLiteral("BODENPREIS_AENDERUNG")));
    Raster->addWidget(bopae, m_zeile++, 0, 1, 4);

    gbNormiert = new QGroupBox(QStringLiteral(" normierter Kaufpreis "), Panel);
    gbNormiert->setObjectName(QStringLiteral("gbNormiert"));
    auto *nl = new QHBoxLayout(gbNormiert);
    nl->addWidget(new QLabel(QStringLiteral("angepasster Kaufpreis"), gbNormiert));
    // Moved into the group, so that the third box disappears along with it when showEvent hides
    // the group.
    Beitraege[2]->setParent(gbNormiert);
    nl->addWidget(Beitraege[2]);
    nl->addWidget(new QLabel(QStringLiteral("bei GFZ=1,0   ="), gbNormiert));
    nl->addWidget(ergEdit(m_dienste, gbNormiert, 1, QStringLiteral("KAUFPREIS_ANGEPASST_10")));
    nl->addWidget(new QLabel(QStringLiteral("€/m ²"), gbNormiert));
    Raster->addWidget(gbNormiert, m_zeile++, 0, 1, 4);
    FormErgebnisuebersichtUnbebautesBaureifesLand = this;
}

// Defaulted here, where the includes make Query and Transaction complete types; unique_ptr needs
// that to delete them.
TFormErgebnisuebersichtUnbebautesBaureifesLand::~TFormErgebnisuebersichtUnbebautesBaureifesLand() = default;

// The base class must run first, since the flags come from the set it opens. From them follow the
// radio buttons, the field of the three boxes and the visibility of the last group; the
// recalculation comes at the end.
void TFormErgebnisuebersichtUnbebautesBaureifesLand::showEvent(QShowEvent *e)
{
    TFormErgebnisuebersichtLand::showEvent(e);
    const bool gfz =
        m_dienste.Datenbank.DB_Einstellungen()->ReadBool(QStringLiteral("INFOANZEIGEN"), QStringLiteral("GFZ"), true);
    const qz::data::DataSet &land = m_dienste.Vertrag.Menge(qz::Vertragsmenge::UnbebautesBaureifesLand);
    // A closed set, a missing field and a null all count as 0, so the page can also be shown
    // without data.
    const auto flag = [&land](const char *n) {
        const qz::data::Field *f = land.isActive() ? land.findField(QString::fromLatin1(n)) : nullptr;
        return f && !f->isNull() ? f->asInteger() : 0;
    };
    const qz::contract::Anzeige_Ergebnis_UBBL a =
        qz::contract::Anzeige_Ergebnis_UBBL_von(flag("BP_ANP_BASIS_BRW_FLAG"), flag("BP_ANP_ZUSCHLAEGE_FLAG"), gfz);
    // Both calls are needed. A checked button in an exclusive group cannot be unchecked directly,
    // so going back to the plain value works only through setChecked(true) on the other button.
    rbBasisBRW->setChecked(a.Basis_BRW);
    rbBRW->setChecked(!a.Basis_BRW);
    cbZuschlaege->setChecked(flag("BP_ANP_ZUSCHLAEGE_FLAG") != 0);
    // Opened once and kept open over later shows. After an error the query is still inactive, so
    // the next show tries again.
    if (!m_beitraege->isActive()) {
        try {
            m_beitraege->open();
        } catch (...) {
            // the combos stay empty
        }
    }
    // Bound again on each show, because the flags may have changed meanwhile. All three boxes get
    // the same field and so show the same entry.
    for (TQZ_DBLookupComboBox *c : Beitraege)
        c->SetDataField(a.Beitragsfeld);
    gbNormiert->setVisible(a.Normiert_Sichtbar);
    Preis_Umrechnen();
}

// Unlike its two sisters this page does not disable its panel; each field and box is read-only by
// itself. The two boxes follow the eight table rows, in rows 8 and 9.
TFormErgebnisuebersichtLandForstwirtschaft::TFormErgebnisuebersichtLandForstwirtschaft(qz::Dienste &Dienste,
                                                                                       QWidget *owner)
    : TFormErgebnisuebersichtLand(
        Dienste, QStringLiteral("Ergebnisübersicht Flächen der Land-  und Forstwirtschaft"),
        ergMit({{"Bodenrichtwert", 1, "BR_WERT", "€/m ²"}, {"überw. Nutzungsart:", 1, "UEBERW_NUTZUNGSART", ""}}),
        owner)
{
    setObjectName(QStringLiteral("FormErgebnisuebersichtLandForstwirtschaft"));
    // Three parallel arrays, read with one index: entry 1 joins the lower category with
    // NUTZUNGSART_UNTEN and DS_NutzungsartUnten. Extend all three together, along with the loop
    // bound and Nutzungsart.
    const char *const captions[] = {"Nutzungsart Oberkategorie:", "Nutzungsart Unterkategorie:"};
    const char *const felder[] = {"NUTZUNGSART_OBEN", "NUTZUNGSART_UNTEN"};
    const char *const listen[] = {"DS_NutzungsartOben", "DS_NutzungsartUnten"};
    TDM_Nachschlagelisten_ubbl *l = qz::contract::Landlisten();
    for (int i = 0; i < 2; ++i) {
        auto *c = new TQZ_DBLookupComboBox(Panel);
        c->setObjectName(QStringLiteral("DBLookupComboBox_") + QString::fromLatin1(felder[i]));
        // Without the lookup module the box is built all the same, just without a list.
        c->SetListSource(l ? l->Quelle(QString::fromLatin1(listen[i])) : nullptr);
        c->SetKeyField(QStringLiteral("ID"));
        c->SetListField(QStringLiteral("BEZ"));
        c->SetReadOnly(true);
        c->SetDataSource(ergQuelle(m_dienste, 1));
        c->SetDataField(QString::fromLatin1(felder[i]));
        c->setStyleSheet(QStringLiteral("background-color: palette(button);"));
        Raster->addWidget(new QLabel(QString::fromUtf8(captions[i]), Panel), m_zeile, 0);
        Raster->addWidget(c, m_zeile++, 2);
        Nutzungsart[i] = c;
    }
    FormErgebnisuebersichtLandForstwirtschaft = this;
}

// The lists of the two boxes are opened after the land set. The module is asked for again and not
// remembered from the constructor, where it may still have been missing.
void TFormErgebnisuebersichtLandForstwirtschaft::showEvent(QShowEvent *e)
{
    TFormErgebnisuebersichtLand::showEvent(e);
    if (TDM_Nachschlagelisten_ubbl *l = qz::contract::Landlisten())
        Fehler_Anzeigen([l] { l->Open_Nutzungsart(); });
}

// Goes backwards through showEvent: first the lists, then the land set in the base class.
void TFormErgebnisuebersichtLandForstwirtschaft::closeEvent(QCloseEvent *e)
{
    if (TDM_Nachschlagelisten_ubbl *l = qz::contract::Landlisten())
        l->CloseDoppelauswahl();
    TFormErgebnisuebersichtLand::closeEvent(e);
}

// Variant 1 is the short form with two prices; any other number shows all six rows. The rows are
// built in full first and then hidden, so fields and names are the same in both forms.
TFormErgebnisuebersichtBleibendeGBF::TFormErgebnisuebersichtBleibendeGBF(qz::Dienste &Dienste, int Variante,
                                                                         QWidget *owner)
    : TFormErgebnisuebersichtLand(Dienste, QStringLiteral("Ergebnisübersicht Gemeindebedarfsflächen"),
                                  kErgPreiseFlaechen, owner)
{
    setObjectName(QStringLiteral("FormErgebnisuebersichtBleibendeGBF"));
    Panel->setEnabled(false);
    if (Variante == 1) {
        // reduced: the cleaned price directly below the agreed price
        for (const char *feld :
             {"KAUFPREIS_QM", "KAUFPREIS_BEREINIGT_QM", "GR_GESAMTFLAECHE", "GRUNDSTUECKSFLAECHE_BEREINIGT"}) {
            // Value and unit are looked up by the names given in the base class. Either may be
            // null if the row table changes, hence the test.
            for (QWidget *w :
                 {static_cast<QWidget *>(Edit(QString::fromLatin1(feld))),
                  static_cast<QWidget *>(findChild<QLabel *>(QStringLiteral("Einheit_") + QString::fromLatin1(feld)))})
                if (w)
                    w->hide();
        }
        // Captions have no name and are found by position. Rows 1 and 3 have none, so only those
        // of the two areas in rows 4 and 5 have to go; rows 0 and 2 remain. The limit 4 depends on
        // the order of the shared table.
        for (int r = 0; r < Raster->rowCount(); ++r) {
            QLayoutItem *it = Raster->itemAtPosition(r, 0);
            if (it && it->widget() && r >= 4)
                it->widget()->hide();
        }
        // The size is fixed, so a further row in the short form would need a new height.
        Panel->setFixedSize(393, 81);
    }
    FormErgebnisuebersichtBleibendeGBF = this;
}

// The recalculation needs the set that the base class has just opened. The agricultural page does
// without this step.
void TFormErgebnisuebersichtBleibendeGBF::showEvent(QShowEvent *e)
{
    TFormErgebnisuebersichtLand::showEvent(e);
    Preis_Umrechnen();
}

// --- built-up plots and condominium ---------------------------------------------------------

namespace {

// A column of groups: a row with Quelle -1 opens a group.
QWidget *ergSpalte(qz::Dienste &d, QWidget *parent, const QList<Ergebniszeile> &zeilen, QLabel *&nenner,
                   QLabel *&einheit)
{
    // Rows in front of the first heading go into a plain grid at the top; a heading starts a group
    // that takes all rows up to the next one. kErgLinks thus gives two free rows and one group of
    // six. There is no way to leave a group except by opening another. nenner and einheit are set
    // only if the row of BER_KP_BRIBGFUR occurs, so the caller must preset them.
    auto *spalte = new QWidget(parent);
    auto *l = new QVBoxLayout(spalte);
    QWidget *ziel = spalte;
    QGridLayout *raster = new QGridLayout;
    l->addLayout(raster);
    int zeile = 0;
    for (const Ergebniszeile &z : zeilen) {
        if (z.Quelle < 0) {
            auto *g = new QGroupBox(QString::fromUtf8(z.Caption), spalte);
            // From here on raster and ziel mean the new group, and the row count starts again
            // because each group has its own grid.
            raster = new QGridLayout(g);
            l->addWidget(g);
            ziel = g;
            zeile = 0;
            continue;
        }
        auto *caption = new QLabel(QString::fromUtf8(z.Caption), ziel);
        raster->addWidget(caption, zeile, 0);
        raster->addWidget(ergEdit(d, ziel, z.Quelle, QString::fromLatin1(z.Feld)), zeile, 1);
        auto *e = new QLabel(QString::fromUtf8(z.Einheit), ziel);
        raster->addWidget(e, zeile, 2);
        // These two labels are kept because their text depends on the data: what the table says
        // for this row is only a start value, which Einheit_Setzen replaces.
        if (QLatin1String(z.Feld) == QLatin1String("BER_KP_BRIBGFUR")) {
            caption->setObjectName(QStringLiteral("lblBRIBGFuR_Nenner"));
            e->setObjectName(QStringLiteral("lblBRIBGFuR_Einheit"));
            nenner = caption;
            einheit = e;
        }
        ++zeile;
    }
    // Takes the spare height, so the groups stay at the top when the columns differ in length.
    l->addStretch(1);
    return spalte;
}

// Left column, right column; the condominium page leaves out what is
// marked and adds its own rows.
const QList<Ergebniszeile> kErgLinks = {
    {"Kaufpreis (gem. Vertrag)", 0, "KAUFPREIS", "€"},
    {"Kaufpreis (bereinigt)", 1, "KAUFPREIS_BEREINIGT", "€"},
    {" Ertragswert ", -1, "", ""},
    {"Bodenwert", 1, "BODENWERT", "€"},
    {"Rohertrag", 2, "MIETE_ORT_JAHR", "€"},
    {"- BWK", 2, "BWK_WERT", "€"},
    {"= Reinertrag", 2, "REINERTRAG", "€"},
    {"Anteil d. baul. Anlagen (G)", 2, "ANTEIL_BAUL_ANLAGEN", "€"},
    {"Liegenschaftszinssatz (pᵢ)", 2, "LIEGENSCHAFTSZINS", ""},
};
// A list of its own because only the page for built-up plots appends it; the condominium page uses
// kErgLinks alone.
const QList<Ergebniszeile> kErgGndRnd = {
    {"GND/RND", -1, "", ""},
    {"GND", 3, "GND", ""},
    {"angesetzte RND", 3, "RND", ""},
};
// The pages differ in the comparison group. A condominium takes the price per area from its own
// set (source 5) instead of source 2 and leaves out the two rows without outbuildings, which makes
// eight rows instead of ten. The five rows of the last group are the same for both.
QList<Ergebniszeile> ergRechts(bool teileigentum)
{
    QList<Ergebniszeile> r = {
        {" Vergleichsfaktoren ", -1, "", ""},
        {"Gesamt(Teil)fläche (bereinigt)", 1, "GRUNDSTUECKSFLAECHE_BEREINIGT", "m²"},
        {"WF/NF", 2, "FLAECHE_MIETEINHEITEN", "m²"},
        teileigentum ? Ergebniszeile {"bereinigter Kaufpreis / WF+NF", 5, "REL_KAUFPREIS", "€/m²"}
                     : Ergebniszeile {"bereinigter Kaufpreis / WF+NF", 2, "BER_KP_WFNF", "€/m²"},
        {"BRI", 2, "BER_KP_BRIBGFUR", "€/m³"},
        {"bereinigter Kaufpreis / Rohertrag", 2, "BER_KP_ROHERTRAG", ""},
        {"bereinigter Kaufpreis / Reinertrag", 2, "BER_KP_REINERTRAG", ""},
    };
    if (!teileigentum)
        r << Ergebniszeile {"ber. Kaufpreis ohne Nebengebäude", 2, "BERKP_O_NG", "€"}
          << Ergebniszeile {"ber. Kaufpreis ohne Nebengebäude / WF", 2, "BERKP_O_NG_WF", "€/m²"};
    // The position decides the group: these two rows still belong to the comparison factors, and
    // the heading after them ends that group.
    r << Ergebniszeile {"angepasster Kaufpreis", 4, "ANGEP_KP", ""}
      << Ergebniszeile {"angep. Kaufpreis / IRW", 4, "ANGEPKP_IRW", ""} << Ergebniszeile {" Sachwert ", -1, "", ""}
      << Ergebniszeile {"Bodenwert", 1, "BODENWERT", "€"}
      << Ergebniszeile {"+ (Zeit)Wert der Gebäude und Außenanlagen", 2, "ZEITWERT", "€"}
      << Ergebniszeile {"= vorläufiger Sachwert", 2, "ZWSUMME1", "€"}
      << Ergebniszeile {"Sachwertfaktor (kᵢ)", 2, "MARKTANPASSUNGSFAKTOR", ""};
    return r;
}

} // namespace

TFormErgebnisuebersichtObjekt::TFormErgebnisuebersichtObjekt(qz::Dienste &Dienste, const QString &Caption,
                                                             const QList<Ergebniszeile> &Links,
                                                             const QList<Ergebniszeile> &Rechts, QWidget *owner)
    : TForm_StdTSClient(Dienste, owner)
    , lblBRIBGFuR_Nenner(nullptr)
    , lblBRIBGFuR_Einheit(nullptr)
{
    setWindowTitle(Caption);
    auto *haupt = new QHBoxLayout(this);
    // Throw-away targets: the left tables do not contain the row with the changing unit. The
    // members are passed for the right column only, and they stay null if the row is missing there
    // too.
    QLabel *n = nullptr, *e = nullptr;
    haupt->addWidget(ergSpalte(m_dienste, this, Links, n, e));
    haupt->addWidget(ergSpalte(m_dienste, this, Rechts, lblBRIBGFuR_Nenner, lblBRIBGFuR_Einheit));
}

// Searches the groups as well. BODENWERT stands in both columns, so for that field only one of the
// two edits is returned.
TQZ_DBEdit *TFormErgebnisuebersichtObjekt::Edit(const QString &Feld) const
{
    return findChild<TQZ_DBEdit *>(QStringLiteral("DBEdit_") + Feld);
}

// The field BER_KP_BRIBGFUR can be based on different measures, and a number beside it says which.
// Without the building service, an open set, the field or a value, the number is 0. It has to run
// after the set has been opened, otherwise the labels show the case for 0.
void TFormErgebnisuebersichtObjekt::Einheit_Setzen()
{
    int einheit = 0;
    if (Gebaeudeseiten_Dienst *g = ergGebaeude(m_dienste); g && g->IBQuery_Sachwert().isActive())
        if (const qz::data::Field *f = g->IBQuery_Sachwert().findField(QStringLiteral("BER_KP_BRIBGFUR_EINHEIT")))
            einheit = f->isNull() ? 0 : f->asInteger();
    const qz::contract::BRIBGFuR_Beschriftung b = qz::contract::BRIBGFuR_Beschriftung_von(einheit);
    if (lblBRIBGFuR_Nenner)
        lblBRIBGFuR_Nenner->setText(QStringLiteral("bereinigter Kaufpreis / ") + b.Nenner);
    if (lblBRIBGFuR_Einheit)
        lblBRIBGFuR_Einheit->setText(b.Einheit);
}

// Opens only what is still closed, so a repeated show does not disturb sets already in use. The
// labels come last because they read from the building set.
void TFormErgebnisuebersichtObjekt::showEvent(QShowEvent *e)
{
    TForm_StdTSClient::showEvent(e);
    if (Gebaeudeseiten_Dienst *g = ergGebaeude(m_dienste); g && !g->IBQuery_Sachwert().isActive())
        g->Open_Gebaeude();
    // Without an open contract there is no ID for the comparison value, so its query stays closed.
    if (m_dienste.Vertrag.Menge(qz::Vertragsmenge::Vertragsdaten).isActive()
        && !m_dienste.Vertrag.Menge(qz::Vertragsmenge::Vergleichswert).isActive()) {
        Fehler_Anzeigen([this] {
            qz::data::Query &vw = m_dienste.Vertrag.Menge(qz::Vertragsmenge::Vergleichswert);
            // The parameter must be set before open(), which runs the query with it.
            vw.paramByName(QStringLiteral("ID")).setValue(m_dienste.Vertrag.Offene_Vertrags_ID());
            vw.open();
        });
    }
    Einheit_Setzen();
}

// The fields of this page are read-only, yet closing it posts what is pending in the building set.
// This is left out for a read-only contract, a missing service, and a closed or empty set.
void TFormErgebnisuebersichtObjekt::closeEvent(QCloseEvent *e)
{
    Gebaeudeseiten_Dienst *g = ergGebaeude(m_dienste);
    if (!m_dienste.Vertrag.Get_Read_Only() && g && g->IBQuery_Sachwert().isActive() && !g->IBQuery_Sachwert().isEmpty())
        Fehler_Anzeigen([g] { Post_DataSet(g->IBQuery_Sachwert()); });
    TForm_StdTSClient::closeEvent(e);
}

// The left column gets the extra group for GND and RND appended; the right one is the longer form,
// with the rows without outbuildings.
TFormErgebnisuebersichtBebauteGrundstuecke::TFormErgebnisuebersichtBebauteGrundstuecke(qz::Dienste &Dienste,
                                                                                       QWidget *owner)
    : TFormErgebnisuebersichtObjekt(Dienste, QStringLiteral("Ergebnisübersicht bebaute Grundstücke"),
                                    kErgLinks + kErgGndRnd, ergRechts(false), owner)
{
    setObjectName(QStringLiteral("FormErgebnisuebersichtBebauteGrundstuecke"));
    FormErgebnisuebersichtBebauteGrundstuecke = this;
}

// Builds the shorter tables through the base class and then pushes a block of its own into the
// finished left column.
TFormErgebnisuebersichtWohnungsTeileigentum::TFormErgebnisuebersichtWohnungsTeileigentum(qz::Dienste &Dienste,
                                                                                         QWidget *owner)
    : TFormErgebnisuebersichtObjekt(Dienste, QStringLiteral(" Ergebnisübersicht Wohnungseigentum"), kErgLinks,
                                    ergRechts(true), owner)
{
    setObjectName(QStringLiteral("FormErgebnisuebersichtWohnungsTeileigentum"));
    // after the cleaned price: the sub-market and the co-ownership share
    qz::fb::Database *db = &m_dienste.Datenbank.Hauptdatenbank();
    // As for the contribution list: read only, in a transaction of its own that ends in a rollback
    // and must outlive the query.
    m_transaktion = std::make_unique<qz::fb::Transaction>(db);
    m_transaktion->setOptions(qz::fb::TransactionOptions::lists());
    m_transaktion->setDefaultAction(qz::fb::TransactionAction::Rollback);
    m_teilmaerkte = std::make_unique<qz::data::Query>(db, m_transaktion.get());
    m_teilmaerkte->sql().setText(QStringLiteral("select * from N_TEILMARKT"));
    Teilmarkt = new TQZ_DBLookupComboBox(this);
    Teilmarkt->setObjectName(QStringLiteral("DBLookupComboBox_Teilmarkt"));
    // No member keeps this source; the page owns it as its parent.
    Teilmarkt->SetListSource(new qz::data::DataSource(m_teilmaerkte.get(), this));
    Teilmarkt->SetKeyField(QStringLiteral("ID"));
    Teilmarkt->SetListField(QStringLiteral("BEZ"));
    Teilmarkt->SetReadOnly(true);
    Teilmarkt->SetDataSource(ergQuelle(m_dienste, 5));
    Teilmarkt->SetDataField(QStringLiteral("TEILMARKT"));
    // The share is shown as a fraction in two fields: 25 and 1000 read as 25 / 1000.
    auto *zeilen = new QWidget(this);
    auto *r = new QGridLayout(zeilen);
    r->addWidget(new QLabel(QStringLiteral("Teilmarkt"), zeilen), 0, 0);
    r->addWidget(Teilmarkt, 0, 1, 1, 3);
    r->addWidget(new QLabel(QStringLiteral("Miteigentumsanteil ME"), zeilen), 1, 0);
    r->addWidget(ergEdit(m_dienste, zeilen, 5, QStringLiteral("ME_ANTEIL")), 1, 1);
    r->addWidget(new QLabel(QStringLiteral("/"), zeilen), 1, 2);
    r->addWidget(ergEdit(m_dienste, zeilen, 5, QStringLiteral("ME_VON")), 1, 3);
    // Item 0 of the page is the left column, and item 0 in that column is the grid with the two
    // prices. Index 1 therefore puts the block between the prices and the first group. This relies
    // on the order in which the base constructor and ergSpalte add their parts.
    if (auto *links = qobject_cast<QVBoxLayout *>(layout()->itemAt(0)->widget()->layout()))
        links->insertWidget(1, zeilen);
    FormErgebnisuebersichtWohnungsTeileigentum = this;
}

// Defaulted here for the same reason as above: the types behind the unique_ptr members must be
// complete.
TFormErgebnisuebersichtWohnungsTeileigentum::~TFormErgebnisuebersichtWohnungsTeileigentum() = default;

// Opens its own set before the base class opens the building and comparison sets, and only if it
// is still closed.
void TFormErgebnisuebersichtWohnungsTeileigentum::showEvent(QShowEvent *e)
{
    if (TDM_WohnungsTeileigentum *te = ergTeileigentum(m_dienste))
        if (!te->IBQuery_Teileigentum()->isActive())
            te->Open_Teileigentum();
    TFormErgebnisuebersichtObjekt::showEvent(e);
    if (!m_teilmaerkte->isActive())
        Fehler_Anzeigen([this] {
            // After a failed open the transaction may still be running, so a second show must not
            // start it again.
            if (!m_transaktion->isActive())
                m_transaktion->start();
            m_teilmaerkte->open();
        });
    int art = 0;
    if (m_dienste.Vertrag.Menge(qz::Vertragsmenge::Vertragsdaten).isActive())
        art = m_dienste.Vertrag.Menge(qz::Vertragsmenge::Vertragsdaten).fieldByName(QStringLiteral("ART")).asInteger();
    // Replaces the title from the constructor on each show, since it depends on the kind of
    // contract. Without an open contract the kind is 0.
    setWindowTitle(qz::contract::Caption_Ergebnis_Teileigentum(art));
}

// The sub-market list is closed here and opened again by the next show. The set of the condominium
// itself is left open.
void TFormErgebnisuebersichtWohnungsTeileigentum::closeEvent(QCloseEvent *e)
{
    m_teilmaerkte->close();
    TFormErgebnisuebersichtObjekt::closeEvent(e);
}

namespace qz::contract {

// Enters one factory per page under its class name, so callers need only the name and not the
// class. The panel becomes the parent and with that the owner of the new page. The names are plain
// text, so renaming a class means changing its entry and every caller by hand.
void Ergebnisseiten_Registrieren()
{
    Seite_Registrieren(QStringLiteral("TFormErgebnisuebersichtBebauteGrundstuecke"),
                       [](qz::Dienste &d, QWidget *panel, int) -> QWidget * {
                           return new TFormErgebnisuebersichtBebauteGrundstuecke(d, panel);
                       });
    Seite_Registrieren(QStringLiteral("TFormErgebnisuebersichtWohnungsTeileigentum"),
                       [](qz::Dienste &d, QWidget *panel, int) -> QWidget * {
                           return new TFormErgebnisuebersichtWohnungsTeileigentum(d, panel);
                       });
    Seite_Registrieren(QStringLiteral("TFormErgebnisuebersichtUnbebautesBaureifesLand"),
                       [](qz::Dienste &d, QWidget *panel, int) -> QWidget * {
                           return new TFormErgebnisuebersichtUnbebautesBaureifesLand(d, panel);
                       });
    Seite_Registrieren(QStringLiteral("TFormErgebnisuebersichtLandForstwirtschaft"),
                       [](qz::Dienste &d, QWidget *panel, int) -> QWidget * {
                           return new TFormErgebnisuebersichtLandForstwirtschaft(d, panel);
                       });
    // The only page that uses the number passed along: 1 asks for the short form. The other
    // factories ignore it.
    Seite_Registrieren(QStringLiteral("TFormErgebnisuebersichtBleibendeGBF"),
                       [](qz::Dienste &d, QWidget *panel, int variante) -> QWidget * {
                           return new TFormErgebnisuebersichtBleibendeGBF(d, variante, panel);
                       });
}

} // namespace qz::contract

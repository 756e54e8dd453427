/*
 * Builds modal dialogs for data that hangs on the land row of a contract: feature lists, factor
 * lists, one row of such a list, and the development details. Controls are bound to data sources
 * of DM_Besonderheiten or of the contract session, so input goes straight into shared data sets.
 * FormShow opens lists or puts a row into edit state, and done posts, saves or cancels before the
 * base class closes the dialog. If posting fails, done returns early and the dialog stays open.
 * For a read-only contract these writing steps are skipped, while opened lists are still closed.
 */
#include "contract/ui/tform_landdialoge.h"

#include "contract/landseiten.h"
#include "contract/tdm_besonderheiten.h"
#include "contract/ui/brw_auswahl.h"
#include "contract/ui/grid_auswahllisten.h"
#include "contract/ui/tform_landseiten.h"
#include "core/db_utils.h"
#include "core/tdm_datenbanken.h"
#include "landvalues/tdm_nachschlagelisten_ubbl.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "widgets/controls/ui/tqz_dbedit.h"
#include "widgets/controls/ui/tqz_dblookupcombobox.h"
#include "widgets/controls/ui/tqzbitbtn.h"
#include "widgets/controls/ui/tqzibcomboedit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

bool ldNurLesen(qz::Vertragssitzung &vertrag)
{
    return vertrag.Get_Read_Only();
}

// feld is the database column and goes through fromLatin1; titel carries umlauts and units and
// must go through fromUtf8, or they come out garbled.
struct LdSpalte {
    const char *feld, *titel;
};

// The single-row dialogs: caption, note, the columns with their labels,
// the extendable list of BEZ with its rights ID, whether the row's number
// is given back when it is thrown away.
struct LdEinzel {
    // hinweis may be empty but not null: the constructor reads its first character to decide
    // whether a note row is added.
    const char *caption, *hinweis;
    QList<LdSpalte> felder;
    // The table name of the pick list, not a data source. With rechte it feeds both the combo edit
    // of the single-row dialog and the grids of the list dialogs.
    const char *liste;
    int rechte;
    bool nummerZurueck;
};

const LdEinzel &ldEinzel(TForm_Besonderheit_Einzel::Art art)
{
    // Indexed directly by Art, so entries must stay in the order of the enum: Grdst_Abschlag has
    // the value 4 and picks the fifth entry, N_GRDST_ABSCHLAG. A new Art needs its entry at the
    // same position. The table is static, so returned references stay valid.
    static const LdEinzel arten[] = {
        {"ungewöhnliche und persönliche Verhältnisse",
         "",
         {{"NUMMER", "Nummer"}, {"BEZ", "Beschreibung"}},
         "N_VERHAELTNISSE",
         22,
         true},
        {"abweichende Teilbereiche",
         " (werden vom Gesamtgrundstückswert in Abzug gebracht) ",
         {{"NUMMER", "Nummer"},
          {"BEZ", "Beschreibung"},
          {"FLAECHE", "Fläche (m²)"},
          {"WERT_QM", "Wert (€/m²)"},
          {"WERT", "Wert (€)"}},
         "N_ABW_TEILBEREICHE",
         24,
         true},
        {"sonstige Besonderheiten",
         " (werden vom Kaufpreis subtrahiert) ",
         {{"NUMMER", "Nummer"}, {"BEZ", "Beschreibung"}, {"WERT", "Wert (€)"}},
         "N_BESONDERHEITEN",
         29,
         false},
        {"Werteinfluss d. marktangep. Modernisierungskosten",
         "",
         {{"NUMMER", "Nummer"}, {"BEZ", "Beschreibung"}, {"WERT", "Wert (€)"}},
         "N_BESONDERHEITEN_WERT",
         29,
         false},
        {"Abschlag",
         "",
         {{"NUMMER", "Nummer"}, {"BEZ", "Beschreibung"}, {"FAKTOR", "Faktor"}},
         "N_GRDST_ABSCHLAG",
         160,
         false},
        {"Sonstige Angaben zur Lage und zur Erschließung",
         "",
         {{"BEZ", "Beschreibung"}, {"FAKTOR", "Faktor"}},
         "N_LAGE_FN_SONST",
         481,
         false},
    };
    return arten[art];
}

// The source is null when DM_Besonderheiten did not exist while the dialog was built; callers then
// find no data set and skip their work.
qz::data::DataSet *ldDatenmenge(qz::data::DataSource *q)
{
    return q ? q->dataSet() : nullptr;
}

// The factor of the current deduction row from the table of plot-width
// coefficients.
QToolButton *ldTabellenknopf(qz::Vertragssitzung &vertrag, QWidget *eltern, QWidget *form, qz::data::DataSource *quelle,
                             const std::function<void(const std::function<void()> &)> &ausfuehren)
{
    auto *b = new QToolButton(eltern);
    b->setObjectName(QStringLiteral("Tabelle_FAKTOR"));
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Grundstücksbreiten-Umrechnungskoeffizienten"));
    // The data set is looked up at the click, not when the button is built, because the list is
    // opened later, in FormShow. vertrag is held by reference and must outlive the form.
    QObject::connect(b, &QToolButton::clicked, form, [&vertrag, form, quelle, ausfuehren] {
        qz::data::DataSet *ds = ldDatenmenge(quelle);
        if (!ds || !ds->isActive())
            return;
        // This block captures local variables by reference, so ausfuehren has to run it before it
        // returns.
        ausfuehren([&] {
            qz::contract::Start_Nachschlag(form, vertrag, *ds, QStringLiteral("FAKTOR"),
                                           QStringLiteral("Grundstücksbreiten-Umrechnungskoeffizienten"));
        });
    });
    return b;
}

} // namespace

// --- single row ------------------------------------------------------------------------------------

TForm_Besonderheit_Einzel::TForm_Besonderheit_Einzel(qz::Dienste &Dienste, Art art, qz::data::DataSource *Quelle,
                                                     QWidget *owner)
    : TForm_ZeilenDlg(Dienste, owner)
    , m_art(art)
    , m_quelle(Quelle)
{
    const LdEinzel &d = ldEinzel(art);
    setObjectName(QStringLiteral("Form_Besonderheit_Einzel"));
    setWindowTitle(QString::fromUtf8(d.caption));
    auto *flaeche = new QWidget(this);
    auto *raster = new QGridLayout(flaeche);
    int zeile = 0;
    // One grid row per column of the table entry: BEZ becomes an extendable list, every other
    // column a plain bound edit.
    for (const LdSpalte &s : d.felder) {
        raster->addWidget(new QLabel(QString::fromUtf8(s.titel), flaeche), zeile, 0);
        const QString feld = QString::fromLatin1(s.feld);
        QWidget *w;
        if (feld == QLatin1String("BEZ")) {
            auto *c = new TQZIBComboEdit(flaeche);
            c->SetDataSource(Quelle);
            c->SetDataField(feld);
            c->SetIB_Database(&m_dienste.Datenbank.Hauptdatenbank());
            c->SetIB_TableName(QString::fromLatin1(d.liste));
            c->DatafieldListe = QStringLiteral("BEZ");
            c->QZIDErweiterteRechte = d.rechte;
            c->SetReadOnly(ldNurLesen(m_dienste.Vertrag));
            w = c;
        } else {
            auto *e = new TQZ_DBEdit(flaeche);
            e->SetDataSource(Quelle);
            e->SetDataField(feld);
            w = e;
        }
        // Feld finds the controls by this name, and done reads their texts through it; a control
        // without it would be left out of the test for an empty row.
        w->setObjectName(QStringLiteral("F_") + feld);
        raster->addWidget(w, zeile, 1);
        // Only the deduction's factor can be taken from the coefficient table, so only this row
        // gets a third cell.
        if (art == Grdst_Abschlag && feld == QLatin1String("FAKTOR"))
            raster->addWidget(ldTabellenknopf(m_dienste.Vertrag, flaeche, this, Quelle,
                                              [this](const auto &f) { Fehler_Anzeigen(f); }),
                              zeile, 2);
        ++zeile;
    }
    if (*d.hinweis)
        raster->addWidget(new QLabel(QString::fromUtf8(d.hinweis), flaeche), zeile++, 0, 1, 2);
    Hauptlayout->insertWidget(0, flaeche, 1);
}

// Returns null for a column this Art does not have, such as NUMMER with Lage_Sonstige.
QWidget *TForm_Besonderheit_Einzel::Feld(const QString &Spalte) const
{
    return findChild<QWidget *>(QStringLiteral("F_") + Spalte);
}

// Opens the current row for input: an empty list gets a new row, otherwise the row the list stands
// on is edited. Nothing is touched while the contract is read-only or the list is closed.
void TForm_Besonderheit_Einzel::FormShow()
{
    TForm_ZeilenDlg::FormShow();
    qz::data::DataSet *ds = ldDatenmenge(m_quelle);
    if (ds && ds->isActive() && !ldNurLesen(m_dienste.Vertrag)) {
        Fehler_Anzeigen([ds] {
            if (ds->isEmpty())
                ds->append();
            else
                Edit_DataSet(*ds);
        });
    }
    const LdEinzel &d = ldEinzel(m_art);
    if (QWidget *w = Feld(QString::fromLatin1(d.felder.first().feld)))
        w->setFocus();
}

// OK with content ends the row through Zeile_Beenden, OK with empty texts cancels it, and any
// other result cancels a pending edit. Only after that does the base class close the dialog.
void TForm_Besonderheit_Einzel::done(int r)
{
    qz::data::DataSet *ds = ldDatenmenge(m_quelle);
    if (ds && ds->isActive() && !ldNurLesen(m_dienste.Vertrag)) {
        if (r == static_cast<int>(qz::ModalResult::Ok)) {
            // empty is what the controls show, the number aside
            bool leer = true;
            for (const LdSpalte &s : ldEinzel(m_art).felder) {
                // The number does not count as input: a row with number 3 and nothing but blanks
                // in its other fields is still empty.
                if (QLatin1String(s.feld) == QLatin1String("NUMMER"))
                    continue;
                // Only controls that are a QLineEdit have a say here; for others the cast gives
                // null and leer keeps its value.
                if (auto *e = qobject_cast<QLineEdit *>(Feld(QString::fromLatin1(s.feld))))
                    leer = leer && e->text().trimmed().isEmpty();
            }
            if (leer) {
                // Must be read before cancel, which ends the insert state.
                const bool neu = ds->state() == qz::data::DataSetState::Insert;
                // Only a row that was never stored gives its number back. With the counter at 4
                // after the insert, it returns to 3. Laufende_Nummer may return null, and then no
                // counter is changed.
                if (neu && ldEinzel(m_art).nummerZurueck && DM_Besonderheiten)
                    if (int *n = DM_Besonderheiten->Laufende_Nummer(*ds))
                        --*n;
                ds->cancel();
            } else if (!Zeile_Beenden(*ds, r, false)) {
                return;
            }
        } else if (ds->isEditing()) {
            ds->cancel();
        }
    }
    TForm_ZeilenDlg::done(r);
}

// --- features --------------------------------------------------------------------------------------

TForm_UBBL_Besonderheiten::TForm_UBBL_Besonderheiten(qz::Dienste &Dienste, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dienste(Dienste)
{
    setObjectName(QStringLiteral("Form_UBBL_Besonderheiten"));
    setWindowTitle(QStringLiteral("Besonderheiten (Erfassung incl. ggf. Kaufpreisbereinigung)"));
    struct LdGruppe {
        const char *caption;
        QList<LdSpalte> spalten;
        qz::data::DataSource *quelle;
        TForm_Besonderheit_Einzel::Art assistent;
    };
    // the pick list of each description column is the assistant's list
    TDM_Besonderheiten *b = DM_Besonderheiten;
    // Without the data module the sources are null and the dialog still comes up, with unbound
    // grids. The order fixes the numbers of the boxes, which FormShow uses for the help contexts.
    const QList<LdGruppe> gruppen = {
        {" ungewöhnliche und persönliche Verhältnisse ",
         {{"NUMMER", "Nr."}, {"BEZ", "Beschreibung"}},
         b ? b->DS_Verhaeltnisse : nullptr,
         TForm_Besonderheit_Einzel::Verhaeltnisse},
        {" abweichende Teilbereiche (werden vom Gesamtgrundstückswert in Abzug gebracht) ",
         {{"NUMMER", "Nr."},
          {"BEZ", "Beschreibung"},
          {"FLAECHE", "Fläche [m²]"},
          {"WERT_QM", "Wert [€/m²]"},
          {"WERT", "Wert [€]"}},
         b ? b->DS_UBL_ABW_Teilbereiche : nullptr,
         TForm_Besonderheit_Einzel::Abw_Teilbereiche},
        {" sonstige Besonderheiten (werden vom Kaufpreis subtrahiert) ",
         {{"NUMMER", "Nr."}, {"BEZ", "Beschreibung"}, {"WERT", "Wert [€]"}},
         b ? b->DS_UBL_Besonderheiten : nullptr,
         TForm_Besonderheit_Einzel::Besonderheiten},
        {"Werteinfluss d. marktangep. Modernisierungskosten",
         {{"NUMMER", "Nr."}, {"BEZ", "Beschreibung"}, {"WERT", "Wert [€]"}},
         b ? b->DS_UBL_Besonderheiten_Wert : nullptr,
         TForm_Besonderheit_Einzel::Besonderheiten_Wert},
    };
    auto *flaeche = new QWidget(this);
    auto *l = new QVBoxLayout(flaeche);
    int nr = 0;
    for (const LdGruppe &g : gruppen) {
        auto *box = new QGroupBox(QString::fromUtf8(g.caption), flaeche);
        box->setObjectName(QStringLiteral("GroupBox%1").arg(++nr));
        auto *bl = new QVBoxLayout(box);
        auto *navigator = new qz::data::DBNavigator(box);
        navigator->setDataSource(g.quelle);
        auto *grid = new qz::data::DBTableView(box);
        grid->setObjectName(QStringLiteral("DBGrid%1").arg(nr));
        grid->setDataSource(g.quelle);
        QList<qz::data::GridColumn> spalten;
        for (const LdSpalte &s : g.spalten)
            spalten << qz::data::GridColumn {QString::fromLatin1(s.feld), -1, QString::fromUtf8(s.titel)};
        grid->setColumnLayout(spalten);
        const LdEinzel &einzel = ldEinzel(g.assistent);
        // g is captured by value here and in the click handler below, because gruppen ends with
        // the constructor while both handlers live on.
        new qz::contract::Grid_Auswahllisten(m_dienste, *this, grid, {{"BEZ", einzel.liste, einzel.rechte}}, [this, g] {
            if (qz::data::DataSet *ds = ldDatenmenge(g.quelle))
                Fehler_Anzeigen([ds] { Post_DataSet(*ds); });
        });
        auto *knopf = new TQZBitBtn(box);
        knopf->setText(QStringLiteral(" Eingabeunterstützung "));
        Setze_Assistent_Glyph(knopf, false);
        connect(knopf, &QPushButton::clicked, this, [this, g] {
            // The dialog works on the grid's own data source, so it edits the row the grid stands
            // on.
            TForm_Besonderheit_Einzel dialog(m_dienste, g.assistent, g.quelle, this);
            dialog.exec();
        });
        bl->addWidget(navigator);
        bl->addWidget(grid);
        bl->addWidget(knopf, 0, Qt::AlignRight);
        l->addWidget(box);
    }
    Hauptlayout->insertWidget(0, flaeche, 1);
    // With Cancel gone, the dialog can still be left by other ways than OK; done then posts the
    // lists instead of discarding them.
    Button_Cancel->setEnabled(false);
    Button_Cancel->hide();
}

TForm_UBBL_Besonderheiten::~TForm_UBBL_Besonderheiten() = default;

// Several kinds share a base, and 0, 1 and unknown kinds fall to 101204. Kind 5 gives 104204, from
// which FormShow makes 104204, 104206 and 104208 for the first three boxes.
int TForm_UBBL_Besonderheiten::Hilfebasis(int Art)
{
    switch (Art) {
    case 2: return 102204;
    case 3: return 103204;
    case 4: return 105204;
    case 5:
    case 6: return 104204;
    case 7:
    case 9: return 107204;
    case 8:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14: return 108204;
    default: return 101204;
    }
}

void TForm_UBBL_Besonderheiten::FormShow()
{
    TForm_StdDlg::FormShow();
    int art = 0;
    // ART can only be read while the contract data is open; otherwise art stays 0 and the default
    // help base applies.
    if (m_dienste.Vertrag.Menge(qz::Vertragsmenge::Vertragsdaten).isActive())
        art = m_dienste.Vertrag.Menge(qz::Vertragsmenge::Vertragsdaten).fieldByName(QStringLiteral("ART")).asInteger();
    const int basis = Hilfebasis(art);
    for (int i = 1; i <= 3; ++i)
        if (QGroupBox *g = findChild<QGroupBox *>(QStringLiteral("GroupBox%1").arg(i)))
            g->setProperty("HelpContext", basis + 2 * (i - 1));
    if (DM_Besonderheiten)
        DM_Besonderheiten->Open_Besonderheiten();
}

// OK takes the features over into the contract, any other result only posts the lists. A failure
// keeps the dialog and its lists open.
void TForm_UBBL_Besonderheiten::done(int r)
{
    if (DM_Besonderheiten && !ldNurLesen(m_dienste.Vertrag)) {
        bool gut = true;
        Fehler_Anzeigen([&] {
            // Set back to true only as the last step, so an exception on the way leaves it false
            // and the dialog stays open.
            gut = false;
            if (r == static_cast<int>(qz::ModalResult::Ok))
                qz::contract::Besonderheiten_Uebernehmen(m_dienste.Vertrag, *DM_Besonderheiten);
            else
                DM_Besonderheiten->Post_Besonderheiten();
            gut = true;
        });
        if (!gut)
            return;
    }
    // Also reached for a read-only contract, since FormShow opened the lists there too.
    if (DM_Besonderheiten)
        DM_Besonderheiten->Close_Besonderheiten();
    TForm_StdDlg::done(r);
}

// --- factor lists ----------------------------------------------------------------------------------

TForm_Faktorliste::TForm_Faktorliste(qz::Dienste &Dienste, Art art, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dienste(Dienste)
    , m_art(art)
{
    // Both kinds share this form; abschlag selects source, columns, pick list, result column and
    // the table button.
    const bool abschlag = art == Grdst_Abschlag;
    setObjectName(abschlag ? QStringLiteral("Form_Grdst_Abschlag") : QStringLiteral("Form_Lage_Sonstige"));
    setWindowTitle(abschlag ? QStringLiteral("Faktor")
                            : QStringLiteral("Sonstige Angaben zur Lage und zur Erschließung"));
    TDM_Besonderheiten *b = DM_Besonderheiten;
    qz::data::DataSource *quelle = b ? (abschlag ? b->DS_GRDST_ABSCHLAG : b->DS_UBL_LAGE_FL_SONSTIGE) : nullptr;
    auto *flaeche = new QWidget(this);
    auto *l = new QVBoxLayout(flaeche);
    auto *navigator = new qz::data::DBNavigator(flaeche);
    navigator->setDataSource(quelle);
    Grid = new qz::data::DBTableView(flaeche);
    Grid->setObjectName(QStringLiteral("DBGrid1"));
    Grid->setDataSource(quelle);
    QList<qz::data::GridColumn> spalten;
    if (abschlag)
        spalten << qz::data::GridColumn {QStringLiteral("NUMMER"), -1, QStringLiteral("Nummer")};
    spalten << qz::data::GridColumn {QStringLiteral("BEZ"), -1, QStringLiteral("Beschreibung")}
            << qz::data::GridColumn {QStringLiteral("FAKTOR"), -1, QStringLiteral("Faktor")};
    Grid->setColumnLayout(spalten);
    // The two Art enums are not interchangeable: Grdst_Abschlag is 0 in this class but 4 in
    // TForm_Besonderheit_Einzel. A plain cast would pick the wrong table entry.
    const LdEinzel &einzel =
        ldEinzel(abschlag ? TForm_Besonderheit_Einzel::Grdst_Abschlag : TForm_Besonderheit_Einzel::Lage_Sonstige);
    new qz::contract::Grid_Auswahllisten(m_dienste, *this, Grid, {{"BEZ", einzel.liste, einzel.rechte}},
                                         [this, quelle] {
                                             if (qz::data::DataSet *ds = ldDatenmenge(quelle))
                                                 Fehler_Anzeigen([ds] { Post_DataSet(*ds); });
                                         });
    auto *knopf = new TQZBitBtn(flaeche);
    knopf->setText(QStringLiteral(" Eingabeunterstützung "));
    Setze_Assistent_Glyph(knopf, false);
    connect(knopf, &QPushButton::clicked, this, [this, quelle, abschlag] {
        TForm_Besonderheit_Einzel dialog(
            m_dienste, abschlag ? TForm_Besonderheit_Einzel::Grdst_Abschlag : TForm_Besonderheit_Einzel::Lage_Sonstige,
            quelle, this);
        dialog.exec();
    });
    // the combined factor on a disabled panel
    auto *ergebnis = new QWidget(flaeche);
    auto *el = new QHBoxLayout(ergebnis);
    el->addWidget(new QLabel(abschlag ? QStringLiteral("Faktor insgesamt:") : QStringLiteral("Produkt:"), ergebnis));
    auto *e = new TQZ_DBEdit(ergebnis);
    e->setObjectName(QStringLiteral("DBEdit_Ergebnis"));
    // The combined factor is a column of the land row, not of the list, hence a different source
    // than the grid's.
    e->SetDataSource(&m_dienste.Vertrag.Quelle(qz::Vertragsmenge::UnbebautesBaureifesLand));
    e->SetDataField(abschlag ? QStringLiteral("GRDST_ZUSCHNITT_FAKT") : QStringLiteral("LAGE_SONSTIGE_FAKT"));
    e->setQZ_EditType(ttCalc);
    el->addWidget(e);
    ergebnis->setEnabled(false);
    l->addWidget(navigator);
    l->addWidget(Grid);
    auto *knoepfe = new QHBoxLayout;
    if (abschlag)
        knoepfe->addWidget(
            ldTabellenknopf(m_dienste.Vertrag, flaeche, this, quelle, [this](const auto &f) { Fehler_Anzeigen(f); }));
    knoepfe->addStretch(1);
    knoepfe->addWidget(knopf);
    l->addLayout(knoepfe);
    l->addWidget(ergebnis);
    Hauptlayout->insertWidget(0, flaeche, 1);
    Button_Cancel->setEnabled(false);
}

void TForm_Faktorliste::FormShow()
{
    TForm_StdDlg::FormShow();
    if (!DM_Besonderheiten)
        return;
    if (m_art == Grdst_Abschlag)
        DM_Besonderheiten->Open_Grdst_Abschlag();
    else
        DM_Besonderheiten->Open_Lage_Sonstige();
}

// Settles the land row first and saves the list second. Both steps must succeed before the list is
// closed and the dialog goes.
void TForm_Faktorliste::done(int r)
{
    TDM_Besonderheiten *b = DM_Besonderheiten;
    if (b && !ldNurLesen(m_dienste.Vertrag)) {
        bool gut = true;
        Fehler_Anzeigen([&] {
            gut = false;
            qz::data::Query &land = m_dienste.Vertrag.Menge(qz::Vertragsmenge::UnbebautesBaureifesLand);
            // The result decides only about the land row: OK posts it, anything else drops its
            // pending edit. The list below is saved in either case.
            if (r == static_cast<int>(qz::ModalResult::Ok))
                Post_DataSet(land);
            else if (land.isEditing())
                land.cancel();
            if (m_art == Grdst_Abschlag)
                b->Speichern_Grdst_Abschlag();
            else
                b->Speichern_Lage_Sonstige();
            gut = true;
        });
        if (!gut)
            return;
    }
    if (b) {
        if (m_art == Grdst_Abschlag)
            b->Close_Grdst_Abschlag();
        else
            b->Close_Lage_Sonstige();
    }
    TForm_StdDlg::done(r);
}

// --- development details ------------------------------------------------------------------------------

TForm_Erschliessung_Details::TForm_Erschliessung_Details(qz::Dienste &Dienste, QWidget *owner)
    : TForm_ZeilenDlg(Dienste, owner)
{
    setObjectName(QStringLiteral("Form_Erschliessung_Details"));
    setWindowTitle(QStringLiteral("Details (Erschließungszustand)"));
    auto *flaeche = new QWidget(this);
    auto *raster = new QGridLayout(flaeche);
    raster->addWidget(
        new QLabel(QStringLiteral("Detailierte Erfassung des Zustands der Erschließungseinrichtungen:"), flaeche), 0, 0,
        1, 2);
    const std::pair<const char *, const char *> zeilen[] = {{"Straßenausbau:", "ERSCHL_DETAIL_STRASSEN"},
                                                            {"Wasseranschluss:", "ERSCHL_DETAIL_WASSER"},
                                                            {"Abwasseranschluss:", "ERSCHL_DETAIL_ABWASSER"},
                                                            {"Energieanschluss:", "ERSCHL_DETAIL_ENERGIE"}};
    // Row 0 holds the heading across both columns, so the four details take rows 1 to 4.
    int zeile = 1;
    for (const auto &[caption, feld] : zeilen) {
        raster->addWidget(new QLabel(QString::fromUtf8(caption), flaeche), zeile, 0);
        auto *c = new TQZ_DBLookupComboBox(flaeche);
        c->setObjectName(QStringLiteral("F_") + QString::fromLatin1(feld));
        // All four combos share one list source; without the list module they have no entries but
        // stay bound to their columns.
        TDM_Nachschlagelisten_ubbl *listen = qz::contract::Landlisten();
        c->SetListSource(listen ? listen->Quelle(QStringLiteral("DS_N_ERSCHL_DETAILS")) : nullptr);
        c->SetKeyField(QStringLiteral("ID"));
        c->SetListField(QStringLiteral("BEZ"));
        c->SetDataSource(&m_dienste.Vertrag.Quelle(qz::Vertragsmenge::UnbebautesBaureifesLand));
        c->SetDataField(QString::fromLatin1(feld));
        raster->addWidget(c, zeile++, 1);
    }
    Hauptlayout->insertWidget(0, flaeche, 1);
}

void TForm_Erschliessung_Details::FormShow()
{
    TForm_ZeilenDlg::FormShow();
}

// The row ended here is the page's own land row, not a copy. If that fails, the dialog stays open.
void TForm_Erschliessung_Details::done(int r)
{
    if (!ldNurLesen(m_dienste.Vertrag)
        && !Zeile_Beenden(m_dienste.Vertrag.Menge(qz::Vertragsmenge::UnbebautesBaureifesLand), r, false))
        return;
    TForm_ZeilenDlg::done(r);
}

/*
 * Builds the land pages of a contract and their helper dialogs, largely from tables of Landfeld
 * entries. On the pages Steuerelement makes a bound control named F_ plus its column, Zeilen adds
 * a caption named L_ plus the column, and Feld and Beschriftung find them again by name. A page's
 * FormShow opens the data or lists it needs, sets write protection and runs contract calculations;
 * closeEvent posts pending input. Dialogs opened from a page work on the same data sets.
 * Landseiten_Registrieren supplies the list module and must run before a page is built.
 */
#include "contract/ui/tform_landseiten.h"

#include "contract/flurstueck_gis.h"
#include "contract/grundbuchangaben.h"
#include "contract/landseiten.h"
#include "contract/tdm_besonderheiten.h"
#include "contract/tdm_nachschlagelisten_erbbau.h"
#include "contract/ui/adressfelder.h"
#include "contract/ui/brw_auswahl.h"
#include "contract/ui/grid_auswahllisten.h"
#include "contract/ui/tform_beitrag.h"
#include "contract/ui/tform_bemerkungen.h"
#include "contract/ui/tform_erfunb.h"
#include "contract/ui/tform_landdialoge.h"
#include "contract/ui/tform_nutzungboden.h"
#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/mainwindowlink.h"
#include "core/qz_allgemein.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "landindex/ui/tform_bodenpreisindexanpanbrw.h"
#include "landvalues/tdm_nachschlagelisten_ubbl.h"
#include "lookup/ui/tnachschlagetabellenf.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/ui/databinding.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "platform/firebird/statement.h"
#include "platform/text/ausnahmeprotokoll.h"
#include "widgets/controls/ui/hinweisfeld.h"
#include "widgets/controls/ui/qzdatenfeld.h"
#include "widgets/controls/ui/tqz_dbedit.h"
#include "widgets/controls/ui/tqz_dblookupcombobox.h"
#include "widgets/controls/ui/tqzbitbtn.h"
#include "widgets/controls/ui/tqzibcomboedit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// Each page constructor stores itself in its pointer as the last step, so the pointer names the
// page built most recently. QPointer turns null by itself once that page is destroyed, so users
// have to test it first.
QPointer<TForm_Objektart_UBBL> Form_Objektart_UBBL;
QPointer<TForm_WerdendesBauland> Form_WerdendesBauland;
QPointer<TForm_Objektart_BodenII> Form_Objektart_BodenII;
QPointer<TForm_Objektart_Erbbaurecht> Form_Objektart_Erbbaurecht;
QPointer<TForm_Objektart_FlLandForst> Form_Objektart_FlLandForst;

namespace {

// Empty until Landseiten_Registrieren sets it. A function is kept instead of a module pointer, so
// every use asks for the module as it is at that moment.
std::function<TDM_Nachschlagelisten_ubbl *()> lsListenModul;

// Gives null before registration or when the supplier has no module. The pages test for that and
// leave their land lists without a source or unopened.
TDM_Nachschlagelisten_ubbl *lsListen()
{
    return lsListenModul ? lsListenModul() : nullptr;
}

qz::data::DataSource *lsLand(qz::Vertragssitzung &v)
{
    return &v.Quelle(qz::Vertragsmenge::UnbebautesBaureifesLand);
}

qz::data::Query *lsLandQuery(qz::Vertragssitzung &v)
{
    return &v.Menge(qz::Vertragsmenge::UnbebautesBaureifesLand);
}

// The kind of object of the open contract, or 0 while the contract data is closed. With 0 the page
// of undeveloped land, which looks for kind 1, keeps its extra fields hidden.
int lsArt(qz::Vertragssitzung &v)
{
    if (!v.Vertragsdaten().isActive())
        return 0;
    return v.Vertragsdaten().fieldByName(QStringLiteral("ART")).asInteger();
}

// Reads a whole number from the land row and gives 0 for a closed data set, an unknown column and
// an empty field alike. Callers cannot tell these cases from a stored 0, which suits the flags: an
// unset flag counts as not ticked.
int lsLandWert(qz::Vertragssitzung &v, const char *feld)
{
    qz::data::Query *land = lsLandQuery(v);
    if (!land || !land->isActive())
        return 0;
    const qz::data::Field *f = land->findField(QString::fromLatin1(feld));
    return f && !f->isNull() ? f->asInteger() : 0;
}

// The configured GIS kind of the module settings (0 without).
int lsGisArt()
{
    TModulspezifische_Einstellungen *m = qz::MainWindowLink::current().Modulspezifische_Einstellungen();
    return m ? m->GetGrafikanbindung_ArtGrafikanbindung() : 0;
}

// Posts the land row of an editable contract before a dialog opens.
void lsLandPosten(qz::Vertragssitzung &v)
{
    // The dialogs work on the same land row as the page. Posting first stores what the page has
    // pending, so that dropping the edit inside a dialog concerns only what was entered there.
    if (!v.Get_Read_Only())
        if (qz::data::Query *land = lsLandQuery(v))
            Post_DataSet(*land);
}

// The building-area standard land value, as on the page of undeveloped land.
const QList<Landfeld> kLsBodenrichtwert = {
    {"BRW-Nr.:", "BRW_ZONE"},
    {"Stichtag:", "BRW_STICHTAG"},
    {"Wert (€/m ²):", "BRW_WERT"},
    {"Fläche (m ²):", "BRW_FLAECHE"},
    {"Tiefe (m):", "BRW_TIEFE"},
    {"Entwicklungsstufe:", "BRW_ENTWICKLUNGSSTUFE", Landfeld::Auswahl, "DS_N_ENTWICKLUNGSSTUFE"},
    {"Art der (baul.) Nutzg.:", "BRW_ART", Landfeld::Auswahl, "DS_N_ART_BAUL_NUTZ"},
    {"Maß der baul. Nutzg.:", "BRW_MASS_TEXT", Landfeld::Auswahl, "DS_N_MASS_BAUL_NUTZUNG"},
    {"", "BRW_MASS_FAKT"},
    {"br-Zustand:", "BRW_BASITUATION", Landfeld::Auswahl, "DS_N_ERSCHL_BEITRAG"},
};

} // namespace

// --- base ---------------------------------------------------------------------------------

TForm_Landseite::TForm_Landseite(qz::Dienste &Dienste, QWidget *owner)
    : TForm_StdTSClient(Dienste, owner)
{ }

bool TForm_Landseite::Nur_Lesen() const
{
    return m_dienste.Vertrag.Get_Read_Only();
}

// Finds a control by the name Steuerelement gave it and returns null when the page has no such
// column. Many calls in the constructors use the result unchecked, so renaming a column in a table
// means renaming it in those calls too.
QWidget *TForm_Landseite::Feld(const QString &Spalte) const
{
    return findChild<QWidget *>(QStringLiteral("F_") + Spalte);
}

// Only fields placed through Zeilen or Gruppe have such a label. A control that a page puts into
// its layout straight from Steuerelement has none, and null comes back.
QLabel *TForm_Landseite::Beschriftung(const QString &Spalte) const
{
    return findChild<QLabel *>(QStringLiteral("L_") + Spalte);
}

// Makes the control for one table entry and binds it to its column; the caller places it. The
// column name is tested before the type, so BRW_STICHTAG and BR_STICHTAG become date boxes
// although their entries name no type.
QWidget *TForm_Landseite::Steuerelement(QWidget *Eltern, const Landfeld &f, qz::data::DataSource *Quelle)
{
    const QString feld = QString::fromLatin1(f.Feld);
    QWidget *w = nullptr;
    if (feld.endsWith(QLatin1String("_STICHTAG"))) {
        // key dates: the year ends of the last years to choose, typing is free
        auto *c = new QComboBox(Eltern);
        c->setEditable(true);
        QStringList tage;
        Fuelle_Jahresstichtage(tage);
        c->addItems(tage);
        // The date box is a plain QComboBox without data methods of its own, hence the separate
        // binding. For the same reason FormShow has to disable it by hand when the contract is
        // read-only.
        qz::data::DataBinding::bind(c, Quelle, feld);
        w = c;
    } else if (f.Typ == Landfeld::Auswahl) {
        auto *c = new TQZ_DBLookupComboBox(Eltern);
        TDM_Nachschlagelisten_ubbl *listen = lsListen();
        qz::data::DataSource *liste = nullptr;
        if (listen)
            liste = listen->Quelle(QString::fromLatin1(f.Liste));
        // The land module is asked first and the module for hereditary building rights second, so
        // one field table serves both kinds of page. If neither knows the list, the combo stays
        // without entries but keeps its column.
        if (!liste && DM_Nachschlagelisten_Erbbau)
            liste = DM_Nachschlagelisten_Erbbau->Quelle(QString::fromLatin1(f.Liste));
        c->SetListSource(liste);
        c->SetKeyField(QStringLiteral("ID"));
        c->SetListField(QStringLiteral("BEZ"));
        c->SetDataSource(Quelle);
        c->SetDataField(feld);
        w = c;
    } else if (f.Typ == Landfeld::Erweiterbar) {
        // Here f.Liste is the name of a database table, while for Auswahl it is the name of a data
        // source. Mixing the two up compiles but leaves the control without its entries.
        auto *c = new TQZIBComboEdit(Eltern);
        c->SetDataSource(Quelle);
        c->SetDataField(feld);
        c->SetIB_Database(&m_dienste.Datenbank.Hauptdatenbank());
        c->SetIB_TableName(QString::fromLatin1(f.Liste));
        c->DatafieldListe = QStringLiteral("BEZ");
        c->QZIDErweiterteRechte = f.Rechte;
        // Remembered so that Listen_Schreibschutz can lock these lists later; the page does not
        // lock them while it is being built.
        m_erweiterbar << c;
        w = c;
    } else {
        auto *e = new TQZ_DBEdit(Eltern);
        e->SetDataSource(Quelle);
        e->SetDataField(feld);
        // A calculated field is marked as such and also locked, since its value comes from the
        // contract's calculation steps and not from typing.
        if (f.Typ == Landfeld::Berechnet) {
            e->setQZ_EditType(ttCalc);
            e->SetReadOnly(true);
        }
        w = e;
    }
    w->setObjectName(QStringLiteral("F_") + feld);
    return w;
}

// Lays out one row per entry: caption in column 0, control in 1, unit in 2. Zeile is read and
// advanced, so on return it is the first free row; callers use Zeile - 1 to put something beside
// the row just added, in column 3.
void TForm_Landseite::Zeilen(QWidget *Eltern, QGridLayout *Raster, int &Zeile, const QList<Landfeld> &Felder,
                             qz::data::DataSource *Quelle)
{
    // Where the page is narrow, a long caption breaks between its words
    // rather than squeezing its field below what a value needs: a date, an
    // amount or a list entry stays readable.
    const int feldbreite = Eltern->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000__"));
    for (const Landfeld &f : Felder) {
        auto *l = new QLabel(QString::fromUtf8(f.Caption), Eltern);
        l->setObjectName(QStringLiteral("L_") + QString::fromLatin1(f.Feld));
        l->setWordWrap(true);
        Raster->addWidget(l, Zeile, 0);
        QWidget *feld = Steuerelement(Eltern, f, Quelle);
        // Only ever widens: a control that already asks for more than the width of a date keeps
        // its own minimum.
        feld->setMinimumWidth(std::max(feld->minimumWidth(), feldbreite));
        Raster->addWidget(feld, Zeile, 1);
        // An empty unit gives no label. Einheit must not be null, because its first character is
        // read.
        if (*f.Einheit)
            Raster->addWidget(new QLabel(QString::fromUtf8(f.Einheit), Eltern), Zeile, 2);
        ++Zeile;
    }
}

// The layout is a QGridLayout whose rows start at 0 in the order of Felder. Callers cast layout()
// back to it and place buttons at fixed rows, so adding a field to a table shifts the row such a
// button needs.
QGroupBox *TForm_Landseite::Gruppe(QWidget *Eltern, const QString &Caption, const QList<Landfeld> &Felder,
                                   qz::data::DataSource *Quelle)
{
    auto *g = new QGroupBox(Caption, Eltern);
    auto *raster = new QGridLayout(g);
    int zeile = 0;
    Zeilen(g, raster, zeile, Felder, Quelle);
    return g;
}

// Memo and text block dialog share one field: both are bound to TEXT of the same source.
// Textbaustein is passed on as the dialog's Textbaustein_ID and tells the pages' notes apart.
QGroupBox *TForm_Landseite::Bemerkungen(QWidget *Eltern, const QString &Caption, qz::data::DataSource *Quelle,
                                        int Textbaustein)
{
    auto *g = new QGroupBox(Caption, Eltern);
    auto *l = new QHBoxLayout(g);
    auto *memo = new QPlainTextEdit(g);
    // The same name on every page that has notes; the page of hereditary building rights looks the
    // memo up by it to set its help context.
    memo->setObjectName(QStringLiteral("DBMemo_Bemerkungen"));
    qz::data::DataBinding::bind(memo, Quelle, QStringLiteral("TEXT"));
    l->addWidget(memo);
    auto *knopf = new QToolButton(g);
    knopf->setObjectName(QStringLiteral("GD_Sb_Textbausteine"));
    knopf->setText(QStringLiteral("..."));
    knopf->setToolTip(QStringLiteral("Textbausteine"));
    l->addWidget(knopf, 0, Qt::AlignTop);
    connect(knopf, &QToolButton::clicked, this, [this, Quelle, Textbaustein] {
        TForm_Bemerkungen dialog(m_dienste, this);
        dialog.Setze_Datenfeld(Quelle, QStringLiteral("TEXT"));
        dialog.Textbaustein_ID = Textbaustein;
        dialog.exec();
    });
    return g;
}

// The glyph starts in its unset form. Whether anything has been entered is known only once the
// data is open, so the pages set the glyph later through Land_Haken_Setzen or Haken_Setzen.
TQZBitBtn *TForm_Landseite::Assistent(QWidget *Eltern, const QString &Name, const QString &Text)
{
    auto *b = new TQZBitBtn(Eltern);
    b->setObjectName(Name);
    b->setText(Text);
    Setze_Assistent_Glyph(b, false);
    return b;
}

// Called from the FormShow of each land page here, so the lists follow the state of the contract
// being shown and not the one at the time of construction.
void TForm_Landseite::Listen_Schreibschutz()
{
    const bool nurLesen = Nur_Lesen();
    for (TQZIBComboEdit *c : m_erweiterbar)
        c->SetReadOnly(nurLesen);
}

// Three blocks of three rows: the measure from a list, then the value of the development plan and
// the possible one. The second pass adds MASS_2, MASS_BPLAN_2 and MASS_TATS_2 as rows 3 to 5.
// Landfeld keeps the bare pointers, which point to string literals and stay valid.
QGroupBox *TForm_Landseite::Gruppe_Mass(QWidget *Eltern)
{
    QList<Landfeld> mass;
    static const char *const massFelder[3][3] = {{"MASS_1", "MASS_BPLAN_1", "MASS_TATS_1"},
                                                 {"MASS_2", "MASS_BPLAN_2", "MASS_TATS_2"},
                                                 {"MASS_3", "MASS_BPLAN_3", "MASS_TATS_3"}};
    for (const auto &m : massFelder) {
        mass << Landfeld {"Maß:", m[0], Landfeld::Auswahl, "DS_N_MASS_BAUL_NUTZUNG"};
        mass << Landfeld {"gem. Bebauungsplan:", m[1]} << Landfeld {"tatsächlich möglich:", m[2]};
    }
    return Gruppe(Eltern, QStringLiteral(" Maß der baulichen Nutzung "), mass, lsLand(m_dienste.Vertrag));
}

// Three fields fill rows 0 to 2. The details button therefore stands in row 0 beside the state,
// and the button for single contributions in row 3 below them. Both are kept as members so that
// Land_Haken_Setzen can mark them.
QGroupBox *TForm_Landseite::Gruppe_Erschliessung(QWidget *Eltern)
{
    QGroupBox *g = Gruppe(Eltern, QStringLiteral(" Erschließung "),
                          {{"Zustand:", "ERSCHL_ZUSTAND", Landfeld::Auswahl, "DS_N_ERSCHL_ZUSTAND"},
                           {"Beitrag:", "ERSCHL_BEITRAG", Landfeld::Auswahl, "DS_N_ERSCHL_BEITRAG"},
                           {"", "ANP_ZUSCHLAEGE", Landfeld::Eingabe, "", 0, "€/m²"}},
                          lsLand(m_dienste.Vertrag));
    auto *r = static_cast<QGridLayout *>(g->layout());
    Btn_Details = Assistent(g, QStringLiteral("btnErschliessungDetails"), QStringLiteral("Details"));
    r->addWidget(Btn_Details, 0, 3);
    Btn_Beitraege = Assistent(g, QStringLiteral("sbErschliessung"),
                              QStringLiteral(" Eingabe einzelner Erschließungs-/Abgabenbeiträge "));
    r->addWidget(Btn_Beitraege, 3, 0, 1, 4);
    connect(Btn_Details, &QPushButton::clicked, this, [this] {
        TForm_Erschliessung_Details dialog(m_dienste, this);
        // Only OK can have changed the details, so the glyphs are left alone after any other
        // result.
        if (dialog.exec() == static_cast<int>(qz::ModalResult::Ok))
            Land_Haken_Setzen();
    });
    connect(Btn_Beitraege, &QPushButton::clicked, this, [this] {
        // The order matters: post the page's input, let the dialog work and go, then recalculate
        // the relative land value, and refresh the glyphs last so they show the new state. The
        // inner block destroys the dialog before the calculation starts.
        lsLandPosten(m_dienste.Vertrag);
        {
            TForm_beitrag dialog(m_dienste, this);
            dialog.exec();
        }
        // The calculation is left out for a read-only contract, while the glyphs are refreshed
        // either way.
        if (!Nur_Lesen())
            m_dienste.Vertrag.Rechnen(qz::Vertragsschritt::Bodenwert_Relativ);
        Land_Haken_Setzen();
    });
    return g;
}

// Four fields fill rows 0 to 3, so the button for single deductions goes into row 4.
// GRDST_ZUSCHNITT_FAKT can be typed here, and the same column is shown as the combined factor in
// the dialog behind the button.
QGroupBox *TForm_Landseite::Gruppe_Grundstuecksform(QWidget *Eltern)
{
    QGroupBox *g = Gruppe(Eltern, QStringLiteral(" Grundstücksform "),
                          {{"Breite (m):", "GRDST_BREITE"},
                           {"Tiefe (m):", "GRDST_TIEFE"},
                           {"Zuschnitt:", "GRDST_ZUSCHNITT_TXT", Landfeld::Erweiterbar, "N_GRDST_ZUSCHNITT", 469},
                           {"Faktor:", "GRDST_ZUSCHNITT_FAKT"}},
                          lsLand(m_dienste.Vertrag));
    Btn_Abschlaege =
        Assistent(g, QStringLiteral("sbGrundstuecksform"), QStringLiteral(" Eingabe einzelner Abschläge "));
    static_cast<QGridLayout *>(g->layout())->addWidget(Btn_Abschlaege, 4, 0, 1, 3);
    connect(Btn_Abschlaege, &QPushButton::clicked, this, [this] {
        // The dialog's done posts or cancels the land row, so the page's pending input has to be
        // stored before it opens.
        lsLandPosten(m_dienste.Vertrag);
        {
            TForm_Faktorliste dialog(m_dienste, TForm_Faktorliste::Grdst_Abschlag, this);
            dialog.exec();
        }
        Land_Haken_Setzen();
    });
    return g;
}

// Creates the button and hands it to the caller for placing. Pages that never call this leave
// Btn_Besonderheiten unset, and Land_Haken_Setzen passes over it.
TQZBitBtn *TForm_Landseite::Knopf_Besonderheiten(QWidget *Eltern)
{
    Btn_Besonderheiten = Assistent(Eltern, QStringLiteral("btnBesonderheiten"), QStringLiteral("Besonderheiten"));
    connect(Btn_Besonderheiten, &QPushButton::clicked, this, [this] {
        lsLandPosten(m_dienste.Vertrag);
        {
            TForm_UBBL_Besonderheiten dialog(m_dienste, this);
            dialog.exec();
        }
        Land_Haken_Setzen();
    });
    return Btn_Besonderheiten;
}

// Shows on each assistant button whether something has been entered behind it. Pages have
// different sets of buttons, so each one is tested before use. With a closed land row the glyphs
// stay as they are.
void TForm_Landseite::Land_Haken_Setzen()
{
    qz::data::Query *land = lsLandQuery(m_dienste.Vertrag);
    if (!land || !land->isActive())
        return;
    if (Btn_Details)
        Setze_Assistent_Glyph(Btn_Details, qz::contract::Erschliessung_Details_Erfasst(*land));
    if (Btn_Beitraege) {
        // A surcharge counts as entered only if the column exists, holds a value and that value is
        // not zero; an amount of 0.00 leaves the glyph unset.
        const qz::data::Field *z = land->findField(QStringLiteral("ANP_ZUSCHLAEGE"));
        Setze_Assistent_Glyph(Btn_Beitraege, z && !z->isNull() && !Ist_Null(z->asFloat()));
    }
    if (Btn_Besonderheiten) {
        // This mark comes from a flag on the contract data, not from the land row, and is taken as
        // set for any value other than 0.
        const qz::data::Field *f =
            m_dienste.Vertrag.Menge(qz::Vertragsmenge::Vertragsdaten).findField(QStringLiteral("BESONDERHEITEN_FLAG"));
        Setze_Assistent_Glyph(Btn_Besonderheiten, f && !f->isNull() && f->asInteger() != 0);
    }
    if (Btn_Abschlaege) {
        // Starts at 0, so if the query fails the glyph shows no deductions. The count goes to the
        // database directly, because the list's own data set is open only while its dialog is
        // shown.
        int anzahl = 0;
        Fehler_Anzeigen([this, &anzahl] {
            std::unique_ptr<qz::fb::Statement> s = m_dienste.Datenbank.Create_IBSQL();
            s->setSql(QStringLiteral("SELECT COUNT(*) FROM GRDST_ABSCHLAG WHERE ID_VERTRAGSDATEN=:ID"));
            // The contract number is bound as a parameter and not written into the SQL text.
            s->param(QStringLiteral("ID")).setValue(m_dienste.Vertrag.Offene_Vertrags_ID());
            s->execute();
            anzahl = s->eof() ? 0 : s->value(0).toInt();
        });
        Setze_Assistent_Glyph(Btn_Abschlaege, anzahl > 0);
    }
}

// The common end of the pages on the land row. Bemerkung is false for the page of agricultural
// land, which has no notes box, so only the land row is posted there.
void TForm_Landseite::Land_Schliessen(bool Bemerkung)
{
    if (!Nur_Lesen())
        Fehler_Anzeigen([this, Bemerkung] {
            if (Bemerkung)
                Post_DataSet(m_dienste.Vertrag.Menge(qz::Vertragsmenge::Bemerkung_UBBL));
            Post_DataSet(m_dienste.Vertrag.Menge(qz::Vertragsmenge::UnbebautesBaureifesLand));
        });
    // Runs for read-only contracts as well, since FormShow opened the data for them too. It has to
    // come after the posts, which need the data sets still open.
    m_dienste.Vertrag.Rechnen(qz::Vertragsschritt::UBBL_Schliessen);
}

// --- waiting time and risks ------------------------------------------------------------------

namespace {

struct LsSummenDialog {
    const char *caption, *ueberschrift;
    QList<Landfeld> felder; // the single amounts, the last with its description
    // An unusual use of the entry: Caption holds not a text but the column of the free
    // description, Feld the column of its amount, and Liste and Rechte belong to the description.
    // The constructor relies on this split.
    Landfeld frei;
    // Its type Berechnet makes betrag lock the field and leave it without a trigger for the
    // calculation.
    Landfeld summe;
};

// The tables are static, so the returned reference stays valid after the dialog has gone. Any Art
// other than Wartezeit gets the risks; a third kind would need a branch of its own.
const LsSummenDialog &lsSummenDialog(TForm_Baureife_Summen::Art art)
{
    static const LsSummenDialog wartezeit {
        "Wartezeiten",
        "Wartezeiten bis zur Baureife:",
        {{"nach Abschluss Bodenordnung bis zur Sicherung der Erschließung", "WZEIT_BODEN_NACH", Landfeld::Eingabe, "",
          0, "Jahre"},
         {"bis Abschluss Bodenordnung nach Rechtskraft des Bebauungsplans", "WZEIT_BODEN_BIS", Landfeld::Eingabe, "", 0,
          "Jahre"},
         {"bis Rechtskraft des Bebauungsplans", "WZEIT_BPLAN_BIS", Landfeld::Eingabe, "", 0, "Jahre"},
         {"bis Bebauungsplan Aufstellungsbeschluss", "WZEIT_BPLANAUF_BIS", Landfeld::Eingabe, "", 0, "Jahre"}},
        {"WZEIT_WARTEZ_TXT", "WZEIT_WARTEZ_JAHRE", Landfeld::Erweiterbar, "N_WZEIT_WARTEZ_TXT", 470, "Jahre"},
        {"Wartezeit insgesamt", "WBAUL_WARTEZEIT", Landfeld::Berechnet, "", 0, "Jahre"},
    };
    static const LsSummenDialog risiken {
        "Risiken",
        "Risiken, dass Baureife nicht eintritt:",
        {{"wegen noch nicht gesicherter Erschließung", "RISIKEN_ERSCHLIESS", Landfeld::Eingabe, "", 0, "% (0-10%)"},
         {"wegen fehlender Rechtskraft des Bebauungsplans", "RISIKEN_RECHTSKRAFT", Landfeld::Eingabe, "", 0,
          "% (0-10%)"},
         {"wegen fehlender Rechtskraft des Flächennutzungsplans", "RISIKEN_FNP", Landfeld::Eingabe, "", 0,
          "% (0-10%)"}},
        {"RISIKEN_FREI_TXT", "RISIKEN_FREI_PROZ", Landfeld::Erweiterbar, "N_RISIKEN_FREI_TXT", 471, "%"},
        {"Risikoabschlag insgesamt", "WBAUL_RISIKEN", Landfeld::Berechnet, "", 0, "%"},
    };
    return art == TForm_Baureife_Summen::Wartezeit ? wartezeit : risiken;
}

} // namespace

// One form for both kinds. Everything that differs comes from lsSummenDialog, apart from the
// object name and the calculation step chosen in Summe_Berechnen.
TForm_Baureife_Summen::TForm_Baureife_Summen(qz::Dienste &Dienste, Art art, QWidget *owner)
    : TForm_ZeilenDlg(Dienste, owner)
    , m_art(art)
{
    const LsSummenDialog &d = lsSummenDialog(art);
    setObjectName(art == Wartezeit ? QStringLiteral("Form_Wartezeit_Baureife")
                                   : QStringLiteral("Form_Risiken_Baureife"));
    setWindowTitle(QString::fromUtf8(d.caption));
    auto *flaeche = new QWidget(this);
    auto *raster = new QGridLayout(flaeche);
    raster->addWidget(new QLabel(QString::fromUtf8(d.ueberschrift), flaeche), 0, 0, 1, 3);
    qz::data::DataSource *land = lsLand(m_dienste.Vertrag);
    // Adds one row: the given widget in front, the amount, then the unit. vorn is a label for most
    // rows, but for the free amount it is the list with the description.
    const auto betrag = [&](int zeile, QWidget *vorn, const Landfeld &f) {
        raster->addWidget(vorn, zeile, 0);
        auto *e = new TQZ_DBEdit(flaeche);
        e->setObjectName(QStringLiteral("DBEdit_") + QString::fromLatin1(f.Feld));
        e->SetDataSource(land);
        e->SetDataField(QString::fromLatin1(f.Feld));
        if (f.Typ == Landfeld::Berechnet) {
            e->setQZ_EditType(ttCalc);
            e->SetReadOnly(true);
            // Disabled as well as read-only, so the total cannot take the focus while the user
            // moves through the amounts.
            e->setEnabled(false);
        } else {
            // Recalculates when an amount is left or confirmed, not at each keystroke, so
            // half-typed numbers do not enter the total.
            connect(e, &QLineEdit::editingFinished, this, [this] { Summe_Berechnen(); });
        }
        raster->addWidget(e, zeile, 1);
        raster->addWidget(new QLabel(QString::fromUtf8(f.Einheit), flaeche), zeile, 2);
    };
    // Row 0 is the heading. The four waiting times take rows 1 to 4, the free one row 5 and the
    // total row 6; with three risks the free row is 4 and the total 5.
    int zeile = 1;
    for (const Landfeld &f : d.felder)
        betrag(zeile++, new QLabel(QString::fromUtf8(f.Caption), flaeche), f);
    // the free description: an extendable list with its amount
    auto *text = new TQZIBComboEdit(flaeche);
    // A prefix of its own keeps this control apart from the amounts, which Edit finds under
    // DBEdit_.
    text->setObjectName(QStringLiteral("QZIBComboEdit_") + QString::fromLatin1(d.frei.Caption));
    text->SetDataSource(land);
    // Caption is the column name here, see the struct above; it must not be shown as text.
    text->SetDataField(QString::fromLatin1(d.frei.Caption));
    text->SetIB_Database(&m_dienste.Datenbank.Hauptdatenbank());
    text->SetIB_TableName(QString::fromLatin1(d.frei.Liste));
    text->DatafieldListe = QStringLiteral("BEZ");
    text->QZIDErweiterteRechte = d.frei.Rechte;
    // Can be set once in the constructor, because the dialog is built anew each time it is opened.
    text->SetReadOnly(m_dienste.Vertrag.Get_Read_Only());
    betrag(zeile++, text, d.frei);
    betrag(zeile++, new QLabel(QString::fromUtf8(d.summe.Caption), flaeche), d.summe);
    Hauptlayout->insertWidget(0, flaeche, 1);
}

// Finds amounts only. For the column of the free description it returns null, since that control
// is a list with a different name prefix.
TQZ_DBEdit *TForm_Baureife_Summen::Edit(const QString &Feld) const
{
    return findChild<TQZ_DBEdit *>(QStringLiteral("DBEdit_") + Feld);
}

// Runs the contract's calculation step for this kind and handles no value itself: the total on the
// form is a bound field of the land row.
void TForm_Baureife_Summen::Summe_Berechnen()
{
    if (m_art == Wartezeit)
        m_dienste.Vertrag.Rechnen(qz::Vertragsschritt::Wartezeit);
    else
        m_dienste.Vertrag.Rechnen(qz::Vertragsschritt::Risiken);
}

void TForm_Baureife_Summen::FormShow()
{
    TForm_ZeilenDlg::FormShow();
    // Calculated once on opening, so the total fits the stored amounts before the first field is
    // left.
    Summe_Berechnen();
    if (TQZ_DBEdit *e = Edit(QString::fromLatin1(lsSummenDialog(m_art).felder.first().Feld)))
        e->setFocus();
}

// Ends the land row with the dialog's result. If Zeile_Beenden refuses, the return keeps the
// dialog open with the input still in it. A read-only contract goes straight to the base class.
void TForm_Baureife_Summen::done(int r)
{
    if (!m_dienste.Vertrag.Get_Read_Only() && lsLandQuery(m_dienste.Vertrag)
        && !Zeile_Beenden(*lsLandQuery(m_dienste.Vertrag), r, false))
        return;
    TForm_ZeilenDlg::done(r);
}

// --- developing land ----------------------------------------------------------------------------

TForm_WerdendesBauland::TForm_WerdendesBauland(qz::Dienste &Dienste, QWidget *owner)
    : TForm_Landseite(Dienste, owner)
{
    setObjectName(QStringLiteral("Form_WerdendesBauland"));
    setWindowTitle(QStringLiteral("werdendes Bauland"));
    qz::data::DataSource *land = lsLand(m_dienste.Vertrag);
    auto *haupt = new QGridLayout(this);

    auto *gbPlanung = new QGroupBox(QStringLiteral(" Planungsrecht / Entwicklungsstufe "), this);
    auto *pl = new QGridLayout(gbPlanung);
    pl->addWidget(new QLabel(QStringLiteral("Was ist vorhanden?"), gbPlanung), 0, 0, 1, 3);
    // These boxes are not bound to data. Stufe_Ableiten sets them from the land row and the click
    // handlers write them back, so a new box needs both sides.
    const auto box = [&](const char *name, const char *text) {
        auto *c = new QCheckBox(QString::fromUtf8(text), gbPlanung);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    CheckBox1 = box("CheckBox1", "Sicherung der Erschließung");
    CheckBox2 = box("CheckBox2", "verbindliches Planungsrecht");
    CheckBox3 = box("CheckBox3", "Bodenordnung");
    CheckBox4 = box("CheckBox4", "Entwicklungsstufe (automatische Ableitung)");
    pl->addWidget(CheckBox1, 1, 0);
    pl->addWidget(CheckBox2, 2, 0);
    // Stands in row 2 beside the box for binding planning law and is placed without Zeilen. It
    // therefore has no label, and Beschriftung finds nothing for BAUW_PLANUNGSRECHT on this page.
    pl->addWidget(
        Steuerelement(gbPlanung, {"", "BAUW_PLANUNGSRECHT", Landfeld::Auswahl, "DS_N_BAUW_PLANUNGSRECHT"}, land), 2, 1);
    // Rows 0 to 2 are taken. From here the counter runs on: land-use plan in row 3, third box in
    // 4, percentage in 5, fourth box in 6, and the panel with the stage in 7.
    int zeile = 3;
    Zeilen(gbPlanung, pl, zeile,
           {{"Flächennutzungsplan-Darstellung", "PLRECHT_VERBINDL_FNP", Landfeld::Auswahl, "DS_N_ART_BAUL_NUTZ"}},
           land);
    pl->addWidget(CheckBox3, zeile++, 0);
    Zeilen(gbPlanung, pl, zeile,
           {{"Wertabschöpfung in der Umlegung", "PLRECHT_BODENORD_PROZ", Landfeld::Eingabe, "", 0, "%"}}, land);
    pl->addWidget(CheckBox4, zeile++, 0, 1, 2);
    // Wraps the stage so that Stufe_Ableiten can enable or disable the choice as one unit.
    Panel_Stufe = new QWidget(gbPlanung);
    Panel_Stufe->setObjectName(QStringLiteral("Panel_Stufe"));
    auto *ps = new QHBoxLayout(Panel_Stufe);
    ps->setContentsMargins(0, 0, 0, 0);
    ps->addWidget(Steuerelement(Panel_Stufe,
                                {"", "WBAUL_ENTWICKLUNGSSTUFE", Landfeld::Auswahl, "DS_N_WERDBAUL_ENTWSTUFE"}, land));
    pl->addWidget(Panel_Stufe, zeile++, 0, 1, 3);
    haupt->addWidget(gbPlanung, 0, 0, 2, 1);

    gbBauweise = Gruppe(this, QStringLiteral(" Bauweise "),
                        {{"Art der baul. Nutzung:", "BAUW_ART_NUTZUNG", Landfeld::Auswahl, "DS_N_ART_BAUL_NUTZ"},
                         {"Typ:", "BAUW_TYP", Landfeld::Auswahl, "DS_N_TYP_BAUL_NUTZ"},
                         {"Bauweise:", "BAUWEISE", Landfeld::Auswahl, "DS_N_Bauweise"},
                         {"Genehmigung nach §35:", "GENEHMIGUNG35", Landfeld::Auswahl, "DS_N_GENEHMIGUNG_35"},
                         {"Vollgeschosse:", "BAUW_VOLLGESCHOSSE"}},
                        land);
    haupt->addWidget(gbBauweise, 0, 1);
    gbMass = Gruppe_Mass(this);
    haupt->addWidget(gbMass, 1, 1);
    gbErschliessung = Gruppe_Erschliessung(this);
    haupt->addWidget(gbErschliessung, 2, 0);
    gbGrundstuecksform = Gruppe_Grundstuecksform(this);
    haupt->addWidget(gbGrundstuecksform, 2, 1);

    // Both totals can be typed here directly. The dialogs behind the buttons show the same columns
    // as calculated fields, and opening one runs the calculation for its column.
    auto *gbWartezeit = Gruppe(this, QStringLiteral(" Wartezeit / Risiken "),
                               {{"Wartezeit insgesamt:", "WBAUL_WARTEZEIT", Landfeld::Eingabe, "", 0, "Jahre"},
                                {"Risiken insgesamt:", "WBAUL_RISIKEN", Landfeld::Eingabe, "", 0, "%"}},
                               land);
    auto *wl = static_cast<QGridLayout *>(gbWartezeit->layout());
    SbWartezeit =
        Assistent(gbWartezeit, QStringLiteral("SbWartezeit"), QStringLiteral(" Eingabe einzelner Wartezeiten "));
    SbRisiken = Assistent(gbWartezeit, QStringLiteral("SbRisiken"), QStringLiteral(" Eingabe einzelner Risiken "));
    SbWartezeit->setProperty("HelpContext", 103448);
    SbRisiken->setProperty("HelpContext", 103452);
    wl->addWidget(SbWartezeit, 0, 3);
    wl->addWidget(SbRisiken, 1, 3);
    connect(SbWartezeit, &QPushButton::clicked, this, &TForm_WerdendesBauland::Wartezeit_Oeffnen);
    connect(SbRisiken, &QPushButton::clicked, this, &TForm_WerdendesBauland::Risiken_Oeffnen);
    haupt->addWidget(gbWartezeit, 3, 0);

    // Works on a copy: the shared table also serves the other pages, each of which adds its own
    // fields.
    QList<Landfeld> brw = kLsBodenrichtwert;
    brw << Landfeld {"Lage EF-G:", "BRW_LAGE_VG_BRW"} << Landfeld {"ber. KP/BRW:", "BER_KP_BRW", Landfeld::Berechnet};
    auto *gbBRW = Gruppe(this, QStringLiteral(" Bodenrichtwert "), brw, land);
    BRW_Auswahlknopf(gbBRW, "BRW_STICHTAG", static_cast<int>(qz::contract::BRW_Ziel::Baugebiet));
    Feld(QStringLiteral("BRW_LAGE_VG_BRW"))
        ->setToolTip(QStringLiteral("Lagerelation \"Erfassungsgrundstück zu Bodenrichtwertgrundstück\""));
    haupt->addWidget(gbBRW, 3, 1);
    haupt->addWidget(Knopf_Besonderheiten(this), 5, 0);
    // Leaving either key field looks up the standard land value, but fills it in only where
    // nothing has been entered yet.
    for (const char *f : {"BRW_ZONE", "BRW_STICHTAG"})
        Beim_Verlassen(Feld(QString::fromLatin1(f)), [this] {
            qz::contract::BRW_Informationen(m_dienste, qz::contract::BRW_Ziel::Baugebiet,
                                            qz::contract::BRW_Fuellung::Nur_Wenn_Leer);
        });
    haupt->addWidget(Bemerkungen(this, QStringLiteral("Bemerkungen:"),
                                 &m_dienste.Vertrag.Quelle(qz::Vertragsmenge::Bemerkung_UBBL), 1121),
                     4, 0, 1, 2);

    // Connected to clicked, which fires for the user's click but not for setChecked.
    // Stufe_Ableiten can thus set the boxes without starting these handlers again.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { Flag_Geklickt(1); });
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { Flag_Geklickt(2); });
    connect(CheckBox3, &QCheckBox::clicked, this, [this] { Flag_Geklickt(3); });
    connect(CheckBox4, &QCheckBox::clicked, this, [this] { Automatik_Geklickt(); });
    // Leaving the stage runs the derivation again, so releases and boxes follow a stage chosen by
    // hand.
    Beim_Verlassen(Feld(QStringLiteral("WBAUL_ENTWICKLUNGSSTUFE")), [this] { Stufe_Ableiten(); });
    Beim_Verlassen(Feld(QStringLiteral("BAUW_PLANUNGSRECHT")), [this] { Bauweise_Anordnen(); });
    Form_WerdendesBauland = this;
}

TForm_WerdendesBauland::~TForm_WerdendesBauland() = default;

// Nummer runs from 1 to 3 and indexes both tables with Nummer - 1: 2 means CheckBox2 and
// PLRECHT_VERBINDL_FLAG. There is no range check, so the two tables and the connects must be kept
// in step.
void TForm_WerdendesBauland::Flag_Geklickt(int Nummer)
{
    static const char *const flags[] = {"PLRECHT_SICHERUNG_FLAG", "PLRECHT_VERBINDL_FLAG", "PLRECHT_BODENORD_FLAG"};
    QCheckBox *boxen[] = {CheckBox1, CheckBox2, CheckBox3};
    QCheckBox *b = boxen[Nummer - 1];
    const int flag = lsLandWert(m_dienste.Vertrag, flags[Nummer - 1]);
    // The land row already says what the box shows, so there is nothing to write. An empty flag
    // reads as 0 and matches a box without a tick.
    if ((b->isChecked() && flag == 1) || (!b->isChecked() && flag == 0))
        return;
    if (!Nur_Lesen() && lsLandQuery(m_dienste.Vertrag)) {
        // A field can only be set while the row is in edit state. The row stays there afterwards
        // and is posted later, when a dialog opens or the page closes.
        Edit_DataSet(*lsLandQuery(m_dienste.Vertrag));
        lsLandQuery(m_dienste.Vertrag)
            ->fieldByName(QString::fromLatin1(flags[Nummer - 1]))
            .setAsInteger(b->isChecked() ? 1 : 0);
    }
    // Also runs for a read-only contract, where nothing was written: it sets the box back to the
    // stored flag and so undoes the click on the screen.
    Stufe_Ableiten();
}

// Stores the switch for the automatic stage and derives at once, so that ticking the box takes
// effect without further input. With a read-only contract the box falls back to the stored value.
void TForm_WerdendesBauland::Automatik_Geklickt()
{
    if (!Nur_Lesen() && lsLandQuery(m_dienste.Vertrag)) {
        Edit_DataSet(*lsLandQuery(m_dienste.Vertrag));
        lsLandQuery(m_dienste.Vertrag)
            ->fieldByName(QStringLiteral("ENTWICKLUNGSSTUFE_AUTOM"))
            .setAsInteger(CheckBox4->isChecked() ? 1 : 0);
    }
    Stufe_Ableiten();
}

// The centre of this page: brings boxes, releases and visible fields in line with the land row. It
// runs on opening, after each change of a flag and when the stage is left, and it can be called at
// any time since it starts from stored values.
void TForm_WerdendesBauland::Stufe_Ableiten()
{
    const bool autom = lsLandWert(m_dienste.Vertrag, "ENTWICKLUNGSSTUFE_AUTOM") == 1;
    CheckBox4->setChecked(autom);
    // Read once before the derivation; the same three values then decide on the releases and on
    // the ticks below, so the two always agree.
    const int s = lsLandWert(m_dienste.Vertrag, "PLRECHT_SICHERUNG_FLAG");
    const int v = lsLandWert(m_dienste.Vertrag, "PLRECHT_VERBINDL_FLAG");
    const int b = lsLandWert(m_dienste.Vertrag, "PLRECHT_BODENORD_FLAG");
    {
        const std::optional<int> stufe = qz::contract::Entwicklungsstufe_Ableiten(m_dienste.Vertrag);
        // An empty result compares unequal to any stage, so the hint appears only if the
        // derivation really gave land ready for building. It can appear on opening the page too.
        if (stufe == qz::contract::kStufeBaureif)
            qz::MessageDlg(qz::contract::Baureif_Hinweis(), qz::MessageType::Information, qz::DialogButton::Ok);
    }
    // The rule which parts may be used lives in Freigabe_Werdend_von; this method only carries its
    // answer over to the controls.
    const qz::contract::Freigabe_Werdend f = qz::contract::Freigabe_Werdend_von(autom, s, v, b);
    Panel_Stufe->setEnabled(f.Stufe_Waehlbar);
    gbBauweise->setEnabled(f.Bauweise);
    Feld(QStringLiteral("BAUW_PLANUNGSRECHT"))->setEnabled(f.Planungsrecht);
    gbMass->setEnabled(f.Mass);
    gbErschliessung->setEnabled(f.Erschliessung);
    gbGrundstuecksform->setEnabled(f.Grundstuecksform);
    // Field and caption are separate widgets and have to be hidden together, or a caption would
    // stand alone in its row.
    Feld(QStringLiteral("PLRECHT_BODENORD_PROZ"))->setVisible(f.Wertabschoepfung_Sichtbar);
    Beschriftung(QStringLiteral("PLRECHT_BODENORD_PROZ"))->setVisible(f.Wertabschoepfung_Sichtbar);
    CheckBox1->setChecked(s == 1);
    CheckBox2->setChecked(v == 1);
    CheckBox3->setChecked(b == 1);
    Bauweise_Anordnen();
}

// Swaps fields by the planning law: either the approval is shown, or kind of use and style in its
// place. Only the visibility changes; values in hidden fields stay in the land row.
void TForm_WerdendesBauland::Bauweise_Anordnen()
{
    const bool p35 = qz::contract::Genehmigung35_Sichtbar(lsLandWert(m_dienste.Vertrag, "BAUW_PLANUNGSRECHT"), true,
                                                          lsLandWert(m_dienste.Vertrag, "PLRECHT_VERBINDL_FLAG"));
    for (const char *f : {"GENEHMIGUNG35"}) {
        Feld(QString::fromLatin1(f))->setVisible(p35);
        Beschriftung(QString::fromLatin1(f))->setVisible(p35);
    }
    for (const char *f : {"BAUW_ART_NUTZUNG", "BAUWEISE"}) {
        Feld(QString::fromLatin1(f))->setVisible(!p35);
        Beschriftung(QString::fromLatin1(f))->setVisible(!p35);
    }
}

// Sets the marks for waiting times and risks, which exist on this page only, and leaves the common
// buttons to Land_Haken_Setzen.
void TForm_WerdendesBauland::Haken_Setzen()
{
    qz::data::Query *land = lsLandQuery(m_dienste.Vertrag);
    if (!land)
        return;
    Setze_Assistent_Glyph(SbWartezeit, qz::contract::Wartezeit_Erfasst(*land));
    Setze_Assistent_Glyph(SbRisiken, qz::contract::Risiken_Erfasst(*land));
    Land_Haken_Setzen();
}

// The land row is posted first because the dialog ends the same row. The marks are refreshed after
// any result, since the total is recalculated merely by opening the dialog.
void TForm_WerdendesBauland::Wartezeit_Oeffnen()
{
    lsLandPosten(m_dienste.Vertrag);
    TForm_Baureife_Summen dialog(m_dienste, TForm_Baureife_Summen::Wartezeit, this);
    dialog.exec();
    Haken_Setzen();
}

// The counterpart of Wartezeit_Oeffnen for the risks, with the same order: post, edit, refresh the
// marks.
void TForm_WerdendesBauland::Risiken_Oeffnen()
{
    lsLandPosten(m_dienste.Vertrag);
    TForm_Baureife_Summen dialog(m_dienste, TForm_Baureife_Summen::Risiken, this);
    dialog.exec();
    Haken_Setzen();
}

// The order counts. The contract's land data is opened first, then the lists, then the surcharges
// are calculated; only after that do write protection, releases and marks read the row. With a
// closed row each flag would read as 0.
void TForm_WerdendesBauland::FormShow()
{
    TForm_Landseite::FormShow();
    m_dienste.Vertrag.Open_UBBL();
    if (TDM_Nachschlagelisten_ubbl *l = lsListen())
        l->Open_WerdendesBauland();
    if (!Nur_Lesen())
        m_dienste.Vertrag.Rechnen(qz::Vertragsschritt::ANP_Zuschlaege);
    Listen_Schreibschutz();
    Stufe_Ableiten();
    Haken_Setzen();
    CheckBox1->setFocus();
}

// Posts the notes together with the land row and closes the land data before the base class
// handles the event.
void TForm_WerdendesBauland::closeEvent(QCloseEvent *e)
{
    Land_Schliessen(true);
    TForm_Landseite::closeEvent(e);
}

// --- undeveloped building land -------------------------------------------------------------------------

TForm_Objektart_UBBL::TForm_Objektart_UBBL(qz::Dienste &Dienste, QWidget *owner)
    : TForm_Landseite(Dienste, owner)
{
    setObjectName(QStringLiteral("Form_Objektart_UBBL"));
    setWindowTitle(QStringLiteral("Boden"));
    qz::data::DataSource *land = lsLand(m_dienste.Vertrag);
    auto *haupt = new QGridLayout(this);

    // The positions below refer to the shared table and to the inserts before them. Position 7
    // puts the addition right after BRW_ART; that moves the first measure and its factor to 8 and
    // 9, so the second pair goes to 10 and 11, ahead of BRW_BASITUATION. Changing the shared table
    // means counting again.
    QList<Landfeld> brw = kLsBodenrichtwert;
    brw.insert(7, {"Ergänzung zur Art der Nutzung.:", "BRW_ART_ERG", Landfeld::Auswahl, "DS_ZN_ART_BAUL_NUTZ"});
    brw.insert(10, {"", "BRW_MASS_TEXT_2", Landfeld::Auswahl, "DS_N_MASS_BAUL_NUTZUNG"});
    brw.insert(11, {"", "BRW_MASS_FAKT_2"});
    brw << Landfeld {"Breite (m):", "BRW_BREITE"}
        << Landfeld {"Bauweise/Gebäudestellung zur Nachbarbebauung:", "BRW_BW_GS", Landfeld::Auswahl, "DS_N_BW_GS"};
    QGroupBox *gbBRW = Gruppe(this, QStringLiteral(" Bodenrichtwert "), brw, land);
    haupt->addWidget(gbBRW, 0, 0, 2, 1);
    for (const char *f : {"BRW_ZONE", "BRW_STICHTAG"})
        Beim_Verlassen(Feld(QString::fromLatin1(f)), [this] { BRW_Verlassen(); });
    // A changed standard value affects the relative land value, so that is checked as soon as the
    // field is left.
    Beim_Verlassen(Feld(QStringLiteral("BRW_WERT")), [this] {
        if (!Nur_Lesen())
            m_dienste.Vertrag.Rechnen(qz::Vertragsschritt::RelBodenwert_Pruefen);
    });

    // the location of the plot: a text with its factor each
    auto *gbLage = new QGroupBox(QStringLiteral(" Erfassungsgrundstück  Lage "), this);
    auto *ll = new QGridLayout(gbLage);
    // Pairs a description with the column of its factor, so that both land in the same grid row.
    struct LsLage {
        Landfeld text;
        const char *faktor;
    };
    const LsLage lagen[] = {
        {{"relativ in der BRW-Zone:", "LAGE_RELATIV_TXT", Landfeld::Erweiterbar, "N_LAGE_RELATIV", 115},
         "LAGE_RELATIV_FAKT"},
        {{"zur Himmelsrichtung:", "LAGE_HIMMEL_TXT", Landfeld::Erweiterbar, "N_LAGE_HIMMELSRICHTUNG", 116},
         "LAGE_HIMMEL_FAKT"},
        {{"im Erschließungssystem:", "LAGE_ERSCHLIESS_TXT", Landfeld::Erweiterbar, "N_LAGE_ERSCHLIESSUNG", 117},
         "LAGE_ERSCHLIESS_FAKT"},
        {{"Sonstige:", "LAGE_SONSTIGE_TXT", Landfeld::Erweiterbar, "N_LAGE_SONSTIGE", 118}, "LAGE_SONSTIGE_FAKT"},
    };
    int zeile = 0;
    for (const LsLage &l : lagen) {
        Zeilen(gbLage, ll, zeile, {l.text}, land);
        // Zeilen has already moved the counter on, hence zeile - 1 for the row just added. Column
        // 3 leaves column 2 to the unit.
        ll->addWidget(Steuerelement(gbLage, {"", l.faktor}, land), zeile - 1, 3);
    }
    haupt->addWidget(gbLage, 0, 1);
    auto *gbBauweise = Gruppe(this, QStringLiteral(" Bauweise "),
                              {{"Planungsrecht:", "BAUW_PLANUNGSRECHT", Landfeld::Auswahl, "DS_N_BAUW_PLANUNGSRECHT"},
                               {"Art der baul. Nutzung:", "BAUW_ART_NUTZUNG", Landfeld::Auswahl, "DS_N_ART_BAUL_NUTZ"},
                               {"Typ:", "BAUW_TYP", Landfeld::Auswahl, "DS_N_TYP_BAUL_NUTZ"},
                               {"Bauweise:", "BAUWEISE", Landfeld::Auswahl, "DS_N_Bauweise"},
                               {"Genehmigung nach §35:", "GENEHMIGUNG35", Landfeld::Auswahl, "DS_N_GENEHMIGUNG_35"},
                               {"Vollgeschosse:", "BAUW_VOLLGESCHOSSE"},
                               {"Anzahl der Bauplätze:", "ANZAHL_BAUPLAETZE"}},
                              land);
    haupt->addWidget(gbBauweise, 1, 1);
    Beim_Verlassen(Feld(QStringLiteral("BAUW_PLANUNGSRECHT")), [this] { Bauweise_Anordnen(); });
    haupt->addWidget(Gruppe_Mass(this), 2, 0);
    QGroupBox *erschliessung = Gruppe_Erschliessung(this);
    haupt->addWidget(erschliessung, 2, 1);
    // The surcharges enter into the relative land value, so it is recalculated after they were
    // typed here, just as after the contributions dialog.
    Beim_Verlassen(Feld(QStringLiteral("ANP_ZUSCHLAEGE")), [this] {
        if (!Nur_Lesen())
            m_dienste.Vertrag.Rechnen(qz::Vertragsschritt::Bodenwert_Relativ);
    });
    haupt->addWidget(Gruppe_Grundstuecksform(this), 3, 0);
    auto *rechts = new QWidget(this);
    auto *rl = new QVBoxLayout(rechts);
    rl->setContentsMargins(0, 0, 0, 0);
    auto *gbBes = new QGroupBox(QStringLiteral(" Besonderheiten "), rechts);
    (new QVBoxLayout(gbBes))->addWidget(Knopf_Besonderheiten(gbBes));
    rl->addWidget(gbBes);
    // Kept as a member because FormShow shows this box for one kind of object only.
    gbBodenpreisaenderung = Gruppe(rechts, QStringLiteral(" Bodenpreisänderung "),
                                   {{"ang. KP/BRW:", "BODENPREIS_AENDERUNG", Landfeld::Berechnet}}, land);
    gbBodenpreisaenderung->setObjectName(QStringLiteral("gbBodenpreisaenderung"));
    rl->addWidget(gbBodenpreisaenderung);
    haupt->addWidget(rechts, 3, 1);
    haupt->addWidget(Bemerkungen(this, QStringLiteral(" Bemerkungen "),
                                 &m_dienste.Vertrag.Quelle(qz::Vertragsmenge::Bemerkung_UBBL), 1111),
                     4, 0, 1, 2);
    // Receives the finished group boxes and therefore has to come after the last of them was
    // built.
    Knoepfe_Anlegen(gbBRW, gbLage, erschliessung);
    Form_Objektart_UBBL = this;
}

TForm_Objektart_UBBL::~TForm_Objektart_UBBL() = default;

// Unlike the page of developing land, this one passes false and 0, so here the planning law alone,
// not the flag for binding law, comes from the land row.
void TForm_Objektart_UBBL::Bauweise_Anordnen()
{
    // the outer area: the approval in the place of kind of use and style
    const bool p35 =
        qz::contract::Genehmigung35_Sichtbar(lsLandWert(m_dienste.Vertrag, "BAUW_PLANUNGSRECHT"), false, 0);
    // Must be read before anything is hidden: Qt moves the focus away from a widget that
    // disappears, and the test below would then no longer recognise the field.
    QWidget *fokus = focusWidget();
    const auto zeigen = [this](const char *feld, bool sichtbar) {
        Feld(QString::fromLatin1(feld))->setVisible(sichtbar);
        Beschriftung(QString::fromLatin1(feld))->setVisible(sichtbar);
    };
    zeigen("GENEHMIGUNG35", p35);
    zeigen("BAUW_ART_NUTZUNG", !p35);
    zeigen("BAUWEISE", !p35);
    // If the user stands in a field that is being swapped out, the focus goes to the one taking
    // its place instead of wherever the tab order would send it.
    if (p35 && fokus == Feld(QStringLiteral("BAUW_ART_NUTZUNG")))
        Feld(QStringLiteral("GENEHMIGUNG35"))->setFocus();
    else if (!p35 && fokus == Feld(QStringLiteral("GENEHMIGUNG35")))
        Feld(QStringLiteral("BAUW_ART_NUTZUNG"))->setFocus();
}

// Looks up the standard value for the building area and fills it in only where it is empty, so
// typed values survive leaving the key fields. The page of agricultural land does this
// differently.
void TForm_Objektart_UBBL::BRW_Verlassen()
{
    qz::contract::BRW_Informationen(m_dienste, qz::contract::BRW_Ziel::Baugebiet,
                                    qz::contract::BRW_Fuellung::Nur_Wenn_Leer);
}

void TForm_Objektart_UBBL::FormShow()
{
    TForm_Landseite::FormShow();
    // Price change and number of plots belong to kind 1 only. The page is also used with these
    // parts hidden, so code here must not assume they are visible.
    const bool unbebaut = lsArt(m_dienste.Vertrag) == 1;
    gbBodenpreisaenderung->setVisible(unbebaut);
    Feld(QStringLiteral("ANZAHL_BAUPLAETZE"))->setVisible(unbebaut);
    Beschriftung(QStringLiteral("ANZAHL_BAUPLAETZE"))->setVisible(unbebaut);
    // Has to come before everything that reads the land row: the planning law, the marks and the
    // calculation further down.
    m_dienste.Vertrag.Open_UBBL();
    if (TDM_Nachschlagelisten_ubbl *l = lsListen())
        l->Open_UBBL();
    Listen_Schreibschutz();
    // Listen_Schreibschutz reaches only the extendable lists; the date box is a plain QComboBox
    // and is locked here.
    if (auto *c = qobject_cast<QComboBox *>(Feld(QStringLiteral("BRW_STICHTAG"))))
        c->setEnabled(!Nur_Lesen());
    Bauweise_Anordnen();
    Land_Haken_Setzen();
    BP_Haken_Setzen();
    // The relative value is brought up to date on opening, but not written for a read-only
    // contract.
    if (!Nur_Lesen())
        m_dienste.Vertrag.Rechnen(qz::Vertragsschritt::Bodenwert_Relativ);
    Check_Help_Context();
    Feld(QStringLiteral("BRW_ZONE"))->setFocus();
}

// The land page keeps its notes in the same data set as the page of developing land, so they are
// posted here as well.
void TForm_Objektart_UBBL::closeEvent(QCloseEvent *e)
{
    Land_Schliessen(true);
    TForm_Landseite::closeEvent(e);
}

// --- land page II -------------------------------------------------------------------------------------

TForm_Objektart_BodenII::TForm_Objektart_BodenII(qz::Dienste &Dienste, QWidget *owner)
    : TForm_Landseite(Dienste, owner)
{
    setObjectName(QStringLiteral("Form_Objektart_BodenII"));
    setWindowTitle(QStringLiteral("Boden II"));
    qz::data::DataSource *land = lsLand(m_dienste.Vertrag);
    auto *haupt = new QVBoxLayout(this);
    auto *hinweis = new QLabel(
        QStringLiteral(
            "In dieser Maske können zusätzliche Angaben zu der Lage des Grundstücks erfasst werden. Diese Angaben "
            "beschreiben die großräumige bzw. innerörtliche Lage des (Erfassungs-)Grundstücks. Sie dienen vor allem "
            "der Massenstatistik und weitergehenden Auswertungen für den Grundstücksmarktbericht. Anders als die "
            "Einschätzungen der vorigen Seite \"Boden\" beschreiben sie keine Abweichungen des Grundstücks von den "
            "Normen seines Bodenrichtwerts; sie gehen deshalb nicht unmittelbar in die Auswertungen und Ableitungen "
            "von Bodenpreisindizes und Marktanpassungsfaktoren ein."),
        this);
    hinweis->setObjectName(QStringLiteral("Panel_Hinweis"));
    hinweis->setWordWrap(true);
    qz::Als_Hinweis(hinweis);
    haupt->addWidget(hinweis);

    auto *flaeche = new QWidget(this);
    auto *raster = new QGridLayout(flaeche);
    int zeile = 0;
    // Takes row 0 and leaves the counter at 1, where the paired lists below begin.
    Zeilen(flaeche, raster, zeile, {{"Lagequalität", "LAGEQUALITAET", Landfeld::Erweiterbar, "N_LAGEQUALITAET", 169}},
           land);
    // Creates an upper and a lower list and hands them back through the two reference parameters.
    // The combos are not yet in the layout afterwards; that happens below, because two pairs have
    // to share their cells.
    const auto paar = [&](const char *oben, const char *unten, const char *quelleOben, const char *quelleUnten,
                          TQZ_DBLookupComboBox *&c1, TQZ_DBLookupComboBox *&c2) {
        TDM_Nachschlagelisten_ubbl *listen = lsListen();
        const auto combo = [&](const char *feld, const char *quelle) {
            auto *c = new TQZ_DBLookupComboBox(flaeche);
            c->setObjectName(QStringLiteral("F_") + QString::fromLatin1(feld));
            c->SetListSource(listen ? listen->Quelle(QString::fromLatin1(quelle)) : nullptr);
            c->SetKeyField(QStringLiteral("ID"));
            c->SetListField(QStringLiteral("BEZ"));
            c->SetDataSource(land);
            c->SetDataField(QString::fromLatin1(feld));
            return c;
        };
        c1 = combo(oben, quelleOben);
        c2 = combo(unten, quelleUnten);
    };
    // The names of the sources must match those of the list module. The lower lists are narrowed
    // in FormShow by the value of the upper one.
    paar("QUARTIERCHARAKTER1", "QUARTIERCHARAKTER2", "DS_Quartiercharakter1", "DS_Quartiercharakter2", Quartier1,
         Quartier2);
    paar("SIEDLUNGSCHARAKTER1", "SIEDLUNGSCHARAKTER2", "DS_Siedlungscharakter1", "DS_Siedlungscharakter2", Siedlung1,
         Siedlung2);
    paar("NUTZUNGSART_OBEN", "NUTZUNGSART_UNTEN", "DS_NutzungsartOben", "DS_NutzungsartUnten", Nutzung1, Nutzung2);
    Label_Quartier = new QLabel(QStringLiteral("Quartiercharakter"), flaeche);
    Label_Quartier->setObjectName(QStringLiteral("L_QUARTIERCHARAKTER1"));
    raster->addWidget(Label_Quartier, zeile, 0);
    // the kind of use shares the place of the quarter character
    raster->addWidget(Quartier1, zeile, 1);
    // Both pairs lie in the same cells, rows 1 and 2. That works only as long as FormShow shows
    // just one of them; the caption in front is shared and changes its text.
    raster->addWidget(Nutzung1, zeile, 1);
    raster->addWidget(Quartier2, zeile + 1, 1);
    raster->addWidget(Nutzung2, zeile + 1, 1);
    zeile += 2;
    auto *siedlung = new QLabel(QStringLiteral("Siedlungscharakter"), flaeche);
    siedlung->setObjectName(QStringLiteral("L_SIEDLUNGSCHARAKTER1"));
    raster->addWidget(siedlung, zeile, 0);
    raster->addWidget(Siedlung1, zeile++, 1);
    raster->addWidget(Siedlung2, zeile++, 1);
    // By now the counter stands at 5: two rows each for quarter and settlement follow the first
    // field.
    Zeilen(
        flaeche, raster, zeile,
        {{"Verfahrensgebiet", "VERFAHRENSGEBIET", Landfeld::Erweiterbar, "N_VERFAHRENSGEBIET", 174},
         {"Bodenpreisindex-Gebiet:", "BODENPREISINDEX_GEBIET", Landfeld::Erweiterbar, "N_BODENPREISINDEX_GEBIET", 395},
         {"Gebietsgliederung: (relevant für die Iris.NRW Schnittstelle)", "GEBIETSGLIEDERUNG", Landfeld::Erweiterbar,
          "N_GEBIETSGLIEDERUNG"}},
        land);
    haupt->addWidget(flaeche);
    gbBemerkungen = Bemerkungen(this, QStringLiteral(" Bemerkungen "),
                                &m_dienste.Vertrag.Quelle(qz::Vertragsmenge::Bemerkung_UBBL), 1111);
    haupt->addWidget(gbBemerkungen);
    haupt->addStretch(1);
    Form_Objektart_BodenII = this;
}

TForm_Objektart_BodenII::~TForm_Objektart_BodenII() = default;

// Opens the paired lists but not the land row, which it expects to be open. With a closed row the
// kind of use and the filters would be worked out from 0.
void TForm_Objektart_BodenII::FormShow()
{
    TForm_Landseite::FormShow();
    Listen_Schreibschutz();
    const bool nurLesen = Nur_Lesen();
    // These are lookup combos, which Listen_Schreibschutz does not cover, so they are locked one
    // by one.
    for (TQZ_DBLookupComboBox *c : {Quartier1, Quartier2, Siedlung1, Siedlung2})
        c->SetReadOnly(nurLesen);
    // Decides on the whole look of the page: true shows the kind of use and the notes, false shows
    // quarter and settlement character.
    const bool f = qz::contract::BodenII_Nutzungsart(lsArt(m_dienste.Vertrag));
    // The casts are needed because a braced list must have one element type, and here combos and a
    // label are mixed.
    for (QWidget *w : {static_cast<QWidget *>(Quartier1), static_cast<QWidget *>(Quartier2),
                       static_cast<QWidget *>(Siedlung1), static_cast<QWidget *>(Siedlung2),
                       static_cast<QWidget *>(Beschriftung(QStringLiteral("SIEDLUNGSCHARAKTER1")))})
        w->setVisible(!f);
    Nutzung1->setVisible(f);
    Nutzung2->setVisible(f);
    Label_Quartier->setText(f ? QStringLiteral("Nutzungsart") : QStringLiteral("Quartiercharakter"));
    gbBemerkungen->setVisible(f);
    // The focus goes to a field that is visible in the chosen form, since a hidden one cannot take
    // it.
    if (!f)
        Quartier1->setFocus();
    else if (QWidget *l = Feld(QStringLiteral("LAGEQUALITAET")))
        l->setFocus();
    if (TDM_Nachschlagelisten_ubbl *listen = lsListen()) {
        // The lists are opened first and filtered second. Each lower list is narrowed to the
        // stored upper value; an empty upper value is passed as 0.
        listen->OpenDoppelauswahlBodenII();
        listen->Filter_Quartiercharakter2(lsLandWert(m_dienste.Vertrag, "QUARTIERCHARAKTER1"));
        listen->Filter_Siedlungscharakter2(lsLandWert(m_dienste.Vertrag, "SIEDLUNGSCHARAKTER1"));
        listen->Filter_Nutzungsart_Unten(lsLandWert(m_dienste.Vertrag, "NUTZUNGSART_OBEN"));
    }
}

// Tidies and posts the land row if it is open and may be changed. The paired lists are closed in
// any case, because FormShow opens them for read-only contracts too.
void TForm_Objektart_BodenII::closeEvent(QCloseEvent *e)
{
    if (!Nur_Lesen() && lsLandQuery(m_dienste.Vertrag) && lsLandQuery(m_dienste.Vertrag)->isActive()) {
        Fehler_Anzeigen([this] {
            qz::data::Query &land = *lsLandQuery(m_dienste.Vertrag);
            // Clearing a column needs the edit state, so the row is put into it before the tests,
            // even if nothing turns out to be empty.
            Edit_DataSet(land);
            // a lower level no longer offered is emptied
            if (Quartier2->currentText().isEmpty())
                land.fieldByName(QStringLiteral("QUARTIERCHARAKTER2")).clear();
            if (Siedlung2->currentText().isEmpty())
                land.fieldByName(QStringLiteral("SIEDLUNGSCHARAKTER2")).clear();
            Post_DataSet(land);
        });
    }
    if (TDM_Nachschlagelisten_ubbl *listen = lsListen())
        listen->CloseDoppelauswahlBodenII();
    TForm_Landseite::closeEvent(e);
}

// --- hereditary building right ---------------------------------------------------------------------------

TForm_Objektart_Erbbaurecht::TForm_Objektart_Erbbaurecht(qz::Dienste &Dienste, QWidget *owner)
    : TForm_Landseite(Dienste, owner)
{
    setObjectName(QStringLiteral("Form_Objektart_Erbbaurecht"));
    setWindowTitle(QStringLiteral("Erbbaurechtsvertrag"));
    // This page works on the contract's own data set for hereditary building rights, not on the
    // land row like the other pages, so Land_Schliessen is not used here.
    qz::data::DataSource *erbbau = &m_dienste.Vertrag.Quelle(qz::Vertragsmenge::Erbbau);
    auto *haupt = new QGridLayout(this);
    auto *gbKaeufer =
        Gruppe(this, QStringLiteral(" Käufer "),
               {{"Käufer:", "KAEUFER", Landfeld::Auswahl, "N_ERBBAURECHT_KAEUFER"},
                {"Ankaufsbesonderheiten:", "ANKAUFSBESONDERHEITEN", Landfeld::Auswahl, "N_ANKAUFSBESONDERHEITEN"},
                {"Erbbauberechtigter:", "ERBBAUBERECHTIGTER", Landfeld::Erweiterbar, "N_ERBBAUBERECHTIGTER", 489},
                {"Erbbaurechtsgeber:", "ERBBAURECHTSGEBER", Landfeld::Erweiterbar, "N_ERBBAUBERECHTIGTER", 490}},
               erbbau);
    // Kept for FormShow, which replaces the list source by the one for the kind of object. The
    // cast holds because an entry of type Auswahl becomes a TQZ_DBLookupComboBox.
    Kaeufer = static_cast<TQZ_DBLookupComboBox *>(Feld(QStringLiteral("KAEUFER")));
    haupt->addWidget(gbKaeufer, 0, 0);
    auto *gbLaufzeit =
        Gruppe(this, QStringLiteral(" Laufzeit des Erbbaurechts "),
               {{"von", "JAHR_VON", Landfeld::Eingabe, "", 0, "Jahr (Begründung)"},
                {"bis", "JAHR_BIS", Landfeld::Eingabe, "", 0, "Jahr (Beendigung)"},
                {"=>", "RESTLAUFZEIT", Landfeld::Eingabe, "", 0, "Jahre Restlaufzeit"},
                {"Heimfallvereinbarung:", "HEIMFALLVEREINBARUNG", Landfeld::Auswahl, "N_HEIMFALLVEREINBARUNG"}},
               erbbau);
    // Row 3 is the agreement on reversion, the fourth entry of the table above; the button stands
    // beside it in column 3.
    BtnHeimfall = Assistent(gbLaufzeit, QStringLiteral("BtnHeimfall"), QStringLiteral("Heimfall"));
    static_cast<QGridLayout *>(gbLaufzeit->layout())->addWidget(BtnHeimfall, 3, 3);
    connect(BtnHeimfall, &QPushButton::clicked, this, &TForm_Objektart_Erbbaurecht::Heimfall_Oeffnen);
    // The remaining term follows from the final year and is recalculated when that field is left.
    Beim_Verlassen(Feld(QStringLiteral("JAHR_BIS")), [this] { JahrBis_Verlassen(); });
    haupt->addWidget(gbLaufzeit, 1, 0);
    auto *gbZins =
        Gruppe(this, QStringLiteral(" Erbbauzins "),
               {{"ursprünglicher Erbbauzins:", "ERBBAUZINS_URSPRUNG", Landfeld::Eingabe, "", 0, "€/Jahr"},
                {"am Kaufdatum gezahlter Erbbauzins:", "ERBBAUZINS_GEZAHLT", Landfeld::Eingabe, "", 0, "€/Jahr"},
                {"", "ERBBAUZINS_GEZAHLT_QM", Landfeld::Eingabe, "", 0, "€/m² pro Jahr"},
                {"", "ERBBAUZINS_PROZ", Landfeld::Eingabe, "", 0, "%"},
                {"Zahlungsweise:", "ZAHLWEISE", Landfeld::Auswahl, "N_ZAHLWEISE"},
                {"Nutzungszweck:", "NUTZUNGSZWECK", Landfeld::Erweiterbar, "N_NUTZUNGSZWECK", 487},
                {"Anpassungsmaßstab:", "ANPASSUNGSMASSTAB", Landfeld::Erweiterbar, "N_ANPASSUNGSMASSTAB", 488},
                {"bei Mindestanstieg von:", "ANPMASS_PROZENT", Landfeld::Eingabe, "", 0, "%"},
                {"Anpassungsintervall:", "ANPMASS_JAHRE", Landfeld::Eingabe, "", 0, "Jahre"},
                {"Gebäudeentschädigung bei Ablauf:", "GEBAEUDEENTSCHAEDIGUNG", Landfeld::Eingabe, "", 0, "%"},
                {"Bodenwert am Kaufdatum:", "BODENWERT", Landfeld::Eingabe, "", 0, "€"},
                {"üblicher Erbbauzinssatz:", "ERBBAUZINS", Landfeld::Eingabe, "", 0, "%"}},
               erbbau);
    haupt->addWidget(gbZins, 0, 1, 2, 1);
    // the usual rate from the table "Erbbauzinssätze"
    auto *satz = new QToolButton(gbZins);
    satz->setObjectName(QStringLiteral("SpeedButton_Erbbauzins"));
    satz->setText(QStringLiteral("..."));
    satz->setToolTip(QStringLiteral("Erbbauzinssätze"));
    auto *zl = static_cast<QGridLayout *>(gbZins->layout());
    int satzZeile = 0, sp = 0, zs = 0, ss = 0;
    // The row is looked up from the field instead of being counted, so the button follows when
    // entries are added above. At present it comes out as 11. Only the row is used, but
    // getItemPosition fills all four values.
    zl->getItemPosition(zl->indexOf(Feld(QStringLiteral("ERBBAUZINS"))), &satzZeile, &sp, &zs, &ss);
    zl->addWidget(satz, satzZeile, 3);
    connect(satz, &QToolButton::clicked, this, [this] { Zeige_Nachschlagetabelle(); });
    haupt->addWidget(Bemerkungen(this, QStringLiteral("Bemerkungen zur Anpassungsvereinbarung"),
                                 &m_dienste.Vertrag.Quelle(qz::Vertragsmenge::Bemerkung_Erbbau), 1201),
                     2, 0, 1, 2);
    Form_Objektart_Erbbaurecht = this;
}

TForm_Objektart_Erbbaurecht::~TForm_Objektart_Erbbaurecht() = default;

// Calculates the remaining term for contracts that may be changed; otherwise the stored term stays
// as it is.
void TForm_Objektart_Erbbaurecht::JahrBis_Verlassen()
{
    if (!Nur_Lesen())
        m_dienste.Vertrag.Rechnen(qz::Vertragsschritt::Restlaufzeit);
}

// The table opens for read-only contracts too, for looking things up, but a rate chosen there is
// then dropped. Without module settings the path stays empty.
void TForm_Objektart_Erbbaurecht::Zeige_Nachschlagetabelle()
{
    // no preset: the table offers its rates
    QString wert;
    const TModulspezifische_Einstellungen *m = qz::MainWindowLink::current().Modulspezifische_Einstellungen();
    if (!Wert_aus_Nachschlagetabelle_Waehlen(this, m ? m->Pfad_Nachschlagetabellen : QString(),
                                             QStringLiteral("Erbbauzinssätze"), QString(), wert, QString())
        || Nur_Lesen())
        return;
    Fehler_Anzeigen([&] {
        // Puts the row into edit state for the chosen rate. It is not posted here; that happens
        // when the page closes.
        Edit_DataSet(m_dienste.Vertrag.Menge(qz::Vertragsmenge::Erbbau));
        m_dienste.Vertrag.Menge(qz::Vertragsmenge::Erbbau).fieldByName(QStringLiteral("ERBBAUZINS")).setAsString(wert);
    });
}

// Asks the contract whether there are reversion entries. Called on opening and again after the
// list dialog, which may have added the first or removed the last one.
void TForm_Objektart_Erbbaurecht::Haken_Setzen()
{
    Setze_Assistent_Glyph(BtnHeimfall, m_dienste.Vertrag.Has_Heimfall());
}

// The inner block ends the dialog, and with it the posting in its done, before the mark is worked
// out.
void TForm_Objektart_Erbbaurecht::Heimfall_Oeffnen()
{
    {
        TForm_Erbbaurecht_Heimfall_Liste dialog(m_dienste, this);
        dialog.exec();
    }
    Haken_Setzen();
}

void TForm_Objektart_Erbbaurecht::FormShow()
{
    TForm_Landseite::FormShow();
    // Opened only if needed, so a data set that is already open, perhaps with pending input, is
    // not opened again.
    if (!m_dienste.Vertrag.Menge(qz::Vertragsmenge::Erbbau).isActive())
        m_dienste.Vertrag.Open_Erbbau();
    // One list stands for the whole group: if N_ZAHLWEISE is open, the others are taken to be open
    // as well.
    if (DM_Nachschlagelisten_Erbbau && !DM_Nachschlagelisten_Erbbau->Liste(QStringLiteral("N_ZAHLWEISE"))->isActive())
        DM_Nachschlagelisten_Erbbau->Open_Erbbau();
    // the buyer kinds of a building right or of a ground-lease plot
    const QString liste = qz::contract::Erbbau_Kaeuferliste(lsArt(m_dienste.Vertrag));
    Kaeufer->SetListSource(DM_Nachschlagelisten_Erbbau ? DM_Nachschlagelisten_Erbbau->Quelle(liste) : nullptr);
    // Leaves the name of the chosen list on the control, where it can be read without knowing the
    // source.
    Kaeufer->setProperty("Kaeuferliste", liste);
    Haken_Setzen();
    Listen_Schreibschutz();
    // The help contexts of page, land value and notes depend on the kind of object as well, so
    // they are set on each opening.
    const qz::contract::Hilfe_Erbbau h = qz::contract::Hilfe_Erbbau_von(lsArt(m_dienste.Vertrag));
    setProperty("HelpContext", h.A);
    if (QWidget *b = Feld(QStringLiteral("BODENWERT")))
        b->setProperty("HelpContext", h.B);
    if (QWidget *m = findChild<QWidget *>(QStringLiteral("DBMemo_Bemerkungen")))
        m->setProperty("HelpContext", h.M);
    if (!Nur_Lesen()) {
        // The land value is worked out only when the field is empty, so that a value already
        // entered is kept. The percentage is calculated afterwards in any case, when the land
        // value is in place.
        if (m_dienste.Vertrag.Menge(qz::Vertragsmenge::Erbbau).isActive()
            && m_dienste.Vertrag.Menge(qz::Vertragsmenge::Erbbau).fieldByName(QStringLiteral("BODENWERT")).isNull())
            m_dienste.Vertrag.Rechnen(qz::Vertragsschritt::Bodenwert_Erbbau);
        m_dienste.Vertrag.Rechnen(qz::Vertragsschritt::Erbbauzins_Proz);
    }
}

// Posts the notes and then the main row. Unlike the pages on the land row, this one does not close
// its data sets here.
void TForm_Objektart_Erbbaurecht::closeEvent(QCloseEvent *e)
{
    if (!Nur_Lesen())
        Fehler_Anzeigen([this] {
            Post_DataSet(m_dienste.Vertrag.Menge(qz::Vertragsmenge::Bemerkung_Erbbau));
            Post_DataSet(m_dienste.Vertrag.Menge(qz::Vertragsmenge::Erbbau));
        });
    TForm_Landseite::closeEvent(e);
}

TForm_Erbbaurecht_Heimfall_Liste::TForm_Erbbaurecht_Heimfall_Liste(qz::Dienste &Dienste, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dienste(Dienste)
{
    setObjectName(QStringLiteral("Form_Erbbaurecht_Heimfall_Liste"));
    setWindowTitle(QStringLiteral("Heimfall"));
    auto *flaeche = new QWidget(this);
    auto *l = new QVBoxLayout(flaeche);
    auto *navigator = new qz::data::DBNavigator(flaeche);
    Grid = new qz::data::DBTableView(flaeche);
    Grid->setObjectName(QStringLiteral("DBGrid1"));
    {
        navigator->setDataSource(&m_dienste.Vertrag.Quelle(qz::Vertragsmenge::Heimfall));
        Grid->setDataSource(&m_dienste.Vertrag.Quelle(qz::Vertragsmenge::Heimfall));
        // The list shows a single column, whose entries come from the pick list N_HEIMFALL
        // connected below.
        Grid->setColumnLayout({qz::data::GridColumn {QStringLiteral("BEZ"), -1, QStringLiteral("Heimfall")}});
    }
    Grid->setProperty("HelpContext", 104620);
    new qz::contract::Grid_Auswahllisten(m_dienste, *this, Grid, {{"BEZ", "N_HEIMFALL", 491}}, [this] {
        Fehler_Anzeigen([this] { Post_DataSet(m_dienste.Vertrag.Menge(qz::Vertragsmenge::Heimfall)); });
    });
    l->addWidget(navigator);
    l->addWidget(Grid);
    auto *assistent = new TQZBitBtn(flaeche);
    assistent->setObjectName(QStringLiteral("btnHeimfall"));
    assistent->setText(QStringLiteral(" Eingabeunterstützung "));
    Setze_Assistent_Glyph(assistent, false);
    l->addWidget(assistent, 0, Qt::AlignRight);
    connect(assistent, &QPushButton::clicked, this, [this] {
        // The dialog takes over the grid's help context, so help leads to the same topic from both
        // places.
        TForm_Erbbaurecht_Heimfall dialog(m_dienste, this);
        dialog.setProperty("HelpContext", Grid->property("HelpContext"));
        dialog.exec();
    });
    Hauptlayout->insertWidget(0, flaeche, 1);
    // There is nothing to discard in this dialog: done posts the current row whatever the result
    // is.
    Button_Cancel->setEnabled(false);
    Button_Cancel->hide();
}

// Posts the current row for OK and for any other way of closing, then lets the base class close
// the dialog.
void TForm_Erbbaurecht_Heimfall_Liste::done(int r)
{
    if (!m_dienste.Vertrag.Get_Read_Only())
        Fehler_Anzeigen([this] { Post_DataSet(m_dienste.Vertrag.Menge(qz::Vertragsmenge::Heimfall)); });
    TForm_StdDlg::done(r);
}

// --- agricultural and forest land ------------------------------------------------------------------------

TForm_Objektart_FlLandForst::TForm_Objektart_FlLandForst(qz::Dienste &Dienste, QWidget *owner)
    : TForm_Landseite(Dienste, owner)
{
    setObjectName(QStringLiteral("Form_Objektart_FlLandForst"));
    setWindowTitle(QStringLiteral("Flächen der Land- und Forstwirtschaft"));
    qz::data::DataSource *land = lsLand(m_dienste.Vertrag);
    auto *haupt = new QGridLayout(this);

    auto *gbAllgemein = new QGroupBox(QStringLiteral(" Allgemeine Angaben "), this);
    auto *al = new QGridLayout(gbAllgemein);
    DBCheckBox2 = new QCheckBox(QStringLiteral("bes. Flächen d. L.- u. Fw. wg."), gbAllgemein);
    DBCheckBox2->setObjectName(QStringLiteral("F_BES_FL_LF_WEGEN_FLAG"));
    DBCheckBox2->setToolTip(QStringLiteral("besondere Flächen der Land- und Forstwirtschaft wegen"));
    // The check box is bound directly to its flag, unlike those on the page of developing land, so
    // no handler has to write the value.
    qz::data::DataBinding::bind(DBCheckBox2, land, QStringLiteral("BES_FL_LF_WEGEN_FLAG"));
    al->addWidget(DBCheckBox2, 0, 0);
    al->addWidget(
        Steuerelement(gbAllgemein, {"", "BES_FL_LF_WEGEN_TEXT", Landfeld::Erweiterbar, "N_BES_FL_LF_WEGEN", 472}, land),
        0, 1);
    int zeile = 1;
    Zeilen(gbAllgemein, al, zeile,
           {{"überw. Nutzungs(art):", "UEBERW_NUTZUNGSART", Landfeld::Erweiterbar, "N_UEBERW_NUTZUNGSART", 473},
            {"Erwerbszweck:", "NUTZUNG_A", Landfeld::Auswahl, "DS_N_NUTZUNG_A"},
            {"", "NUTZUNG_B", Landfeld::Auswahl, "DS_N_NUTZUNG_B"}},
           land);
    // clicked covers only the user's own click. The state that comes with the data is handled by
    // the call in FormShow.
    connect(DBCheckBox2, &QCheckBox::clicked, this, [this] { Sonderflaechen_Freigeben(); });
    haupt->addWidget(gbAllgemein, 0, 0);

    // every location and shape feature has its factor beside it
    struct LsMerkmal {
        Landfeld merkmal;
        const char *faktor;
    };
    // Builds a box in which each feature has its factor in column 3 of the same row. As on the
    // page of undeveloped land, Zeilen advances the counter and the factor goes into z - 1.
    const auto mitFaktoren = [&](const QString &caption, const QList<LsMerkmal> &merkmale) {
        auto *g = new QGroupBox(caption, this);
        auto *r = new QGridLayout(g);
        int z = 0;
        for (const LsMerkmal &m : merkmale) {
            Zeilen(g, r, z, {m.merkmal}, land);
            r->addWidget(Steuerelement(g, {"", m.faktor}, land), z - 1, 3);
        }
        return g;
    };
    auto *gbLage = mitFaktoren(
        QStringLiteral(" Lage und Erschließung "),
        {{{"Höhenlage in der Gemeinde: (m über NN)", "LAGE_HOEHE"}, "LAGE_HOEHE_FAKT"},
         {{"Lage zur Himmelsrichtung:", "LAGE_HIMMEL_TXT", Landfeld::Erweiterbar, "N_LAGE_HIMMELSRICHTUNG", 474},
          "LAGE_HIMMEL_FAKT"},
         {{"Entfernung zum nächsten Ort (m):", "LAGE_ENTFERNUNG"}, "LAGE_ENTFERNUNG_FAKT"},
         {{"Entfernung zum Grundstück des Erwerbers (m):", "LAGE_ENTF_ERWERBER"}, "LAGE_ENTF_ERWERBER_FAKT"},
         {{"Wegeerschließung:", "LAGE_WEGEERSCHL", Landfeld::Erweiterbar, "N_LAGE_WEGEERSCHL", 475},
          "LAGE_WEGEERSCHL_FAKT"},
         {{"Waldrand:", "LAGE_WALDRAND", Landfeld::Erweiterbar, "N_LAGE_WALDRAND", 476}, "LAGE_WALDRAND_FAKT"},
         {{"FNP-Darstellung:", "LAGE_FNP_DARSTELLUNG", Landfeld::Erweiterbar, "N_LAGE_FNP_DARSTELLUNG", 477},
          "LAGE_FNP_DARST_FAKT"}});
    auto *ll = static_cast<QGridLayout *>(gbLage->layout());
    // The seven location features fill rows 0 to 6, so rowCount is 7 and the combined factor of
    // the other features goes into a new row below them.
    const int sonstigeZeile = ll->rowCount();
    ll->addWidget(Steuerelement(gbLage, {"", "LAGE_SONSTIGE_FAKT", Landfeld::Berechnet}, land), sonstigeZeile, 3);
    haupt->addWidget(gbLage, 1, 0);
    auto *gbForm =
        mitFaktoren(QStringLiteral(" Grundstücksform und Topographie "),
                    {{{"Breite (m):", "GRDST_BREITE"}, "GRDST_BREITE_FAKT"},
                     {{"Tiefe (m):", "GRDST_TIEFE"}, "GRDST_TIEFE_FAKT"},
                     {{"Zuschnitt:", "GRDST_ZUSCHNITT_TXT", Landfeld::Erweiterbar, "N_GRDST_ZUSCHNITT_FL", 478},
                      "GRDST_ZUSCHNITT_FAKT"},
                     {{"Hängigkeit:", "GRDST_HAENGIGKEIT", Landfeld::Erweiterbar, "N_GRDST_HAENGIGKEIT", 479},
                      "GRDST_HAENGIGKEIT_FAKT"},
                     {{"Güteklasse:", "GRDST_GUETEKLASSE", Landfeld::Erweiterbar, "N_BRW_GUETEKLASSE", 480},
                      "GRDST_GUETEKLASSE_FAKT"}});
    haupt->addWidget(gbForm, 2, 0);

    // In the shared table the first measure and its factor are at 7 and 8, so the second pair goes
    // to 9 and 10. The page of undeveloped land uses 10 and 11 because it has inserted a field
    // before them.
    QList<Landfeld> brw = kLsBodenrichtwert;
    brw.insert(9, {"", "BRW_MASS_TEXT_2", Landfeld::Auswahl, "DS_N_MASS_BAUL_NUTZUNG"});
    brw.insert(10, {"", "BRW_MASS_FAKT_2"});
    QGroupBox *gbBaugebiet = Gruppe(this, QStringLiteral(" Bodenrichtwerte  für das nächste Baugebiet "), brw, land);
    haupt->addWidget(gbBaugebiet, 0, 1, 2, 1);
    BRW_Auswahlknopf(gbBaugebiet, "BRW_STICHTAG", static_cast<int>(qz::contract::BRW_Ziel::Baugebiet));
    haupt->addWidget(
        Gruppe(this, QStringLiteral(" für land- und forstwirtschaftliche Flächen "),
               {{"BRW-Nr.:", "BR_ZONE"},
                {"Stichtag:", "BR_STICHTAG"},
                {"Wert (€/m ²):", "BR_WERT"},
                {"Fläche (m ²):", "BR_FLAECHE"},
                {"Entwicklungsstufe:", "BR_ENTWICKLUNGSSTUFE", Landfeld::Auswahl, "DS_N_ENTWICKLUNGSSTUFE"},
                {"Nutzungsart:", "BR_ART", Landfeld::Auswahl, "DS_N_ART_BAUL_NUTZ"},
                {"Wertzahl:", "BR_WERTZAHL"},
                {"Sonstige:", "BR_SONSTIGE"},
                {"br-Zustand:", "BR_BASITUATION", Landfeld::Auswahl, "DS_N_ERSCHL_BEITRAG"}},
               land),
        2, 1);
    // The box was not kept when it was built. Gruppe makes it the parent of its controls, so the
    // parent of the date field is the box the button belongs to.
    BRW_Auswahlknopf(static_cast<QGroupBox *>(Feld(QStringLiteral("BR_STICHTAG"))->parentWidget()), "BR_STICHTAG",
                     static_cast<int>(qz::contract::BRW_Ziel::Landwirtschaft));
    // The two sets of key fields lead to different handlers: BRW_ columns belong to the nearest
    // building area, BR_ columns to the agricultural value.
    for (const char *f : {"BRW_ZONE", "BRW_STICHTAG"})
        Beim_Verlassen(Feld(QString::fromLatin1(f)), [this] { BRW_Verlassen(); });
    for (const char *f : {"BR_ZONE", "BR_STICHTAG"})
        Beim_Verlassen(Feld(QString::fromLatin1(f)), [this] { BR_Verlassen(); });
    // Here the agricultural value is the one that bears on the relative land value, so leaving it
    // starts the check.
    Beim_Verlassen(Feld(QStringLiteral("BR_WERT")), [this] {
        if (!Nur_Lesen())
            m_dienste.Vertrag.Rechnen(qz::Vertragsschritt::RelBodenwert_Pruefen);
    });
    btnBesonderheiten = Knopf_Besonderheiten(this);
    haupt->addWidget(btnBesonderheiten, 3, 0);
    auto *sonstige = new TQZBitBtn(gbLage);
    sonstige->setObjectName(QStringLiteral("Button1"));
    sonstige->setText(QStringLiteral("Sonstige"));
    // rowCount has grown to 8 by now, so rowCount - 1 is again row 7: the button stands in front
    // of the combined factor. It has to be added before any further row.
    ll->addWidget(sonstige, ll->rowCount() - 1, 0);
    connect(sonstige, &QPushButton::clicked, this, [this] {
        // The list dialog posts or cancels the land row itself, so the page's pending input is
        // stored first. The combined factor it works on is the one shown beside the button.
        lsLandPosten(m_dienste.Vertrag);
        TForm_Faktorliste dialog(m_dienste, TForm_Faktorliste::Lage_Sonstige, this);
        dialog.exec();
    });
    Form_Objektart_FlLandForst = this;
}

TForm_Objektart_FlLandForst::~TForm_Objektart_FlLandForst() = default;

// Runs after each click and from FormShow, because the bound check box gets its first state from
// the data and not from a click.
void TForm_Objektart_FlLandForst::Sonderflaechen_Freigeben()
{
    // the reason list keeps its text while it is disabled
    Feld(QStringLiteral("BES_FL_LF_WEGEN_TEXT"))->setEnabled(DBCheckBox2->isChecked());
}

void TForm_Objektart_FlLandForst::BRW_Verlassen()
{
    // the building area's value is refilled also when it is there
    qz::contract::BRW_Informationen(m_dienste, qz::contract::BRW_Ziel::Baugebiet, qz::contract::BRW_Fuellung::Immer);
}

// Fills the agricultural standard value only where it is empty, in contrast to BRW_Verlassen
// above.
void TForm_Objektart_FlLandForst::BR_Verlassen()
{
    qz::contract::BRW_Informationen(m_dienste, qz::contract::BRW_Ziel::Landwirtschaft,
                                    qz::contract::BRW_Fuellung::Nur_Wenn_Leer);
}

void TForm_Objektart_FlLandForst::FormShow()
{
    TForm_Landseite::FormShow();
    m_dienste.Vertrag.Open_UBBL();
    if (TDM_Nachschlagelisten_ubbl *l = lsListen())
        l->Open_FlLandForst();
    Listen_Schreibschutz();
    const bool nurLesen = Nur_Lesen();
    // Both date boxes are plain combos and have to be locked apart from the extendable lists.
    for (const char *f : {"BRW_STICHTAG", "BR_STICHTAG"})
        if (auto *c = qobject_cast<QComboBox *>(Feld(QString::fromLatin1(f))))
            c->setEnabled(!nurLesen);
    // The flag is looked up only while the contract data is open; null then means the same as not
    // set.
    const qz::data::Field *flag =
        m_dienste.Vertrag.Menge(qz::Vertragsmenge::Vertragsdaten).isActive()
            ? m_dienste.Vertrag.Menge(qz::Vertragsmenge::Vertragsdaten).findField(QStringLiteral("BESONDERHEITEN_FLAG"))
            : nullptr;
    Setze_Assistent_Glyph(btnBesonderheiten, flag && !flag->isNull() && flag->asInteger() != 0);
    // Needs the land data opened above, since the check box takes its state from there.
    Sonderflaechen_Freigeben();
    if (QWidget *w = Feld(QStringLiteral("UEBERW_NUTZUNGSART")))
        w->setFocus();
}

// This page has no notes box, so only the land row is posted before the land data is closed.
void TForm_Objektart_FlLandForst::closeEvent(QCloseEvent *e)
{
    Land_Schliessen(false);
    TForm_Landseite::closeEvent(e);
}

// --- parcel of agricultural land --------------------------------------------------------------------------

TForm_Flurstueck_LandForst::TForm_Flurstueck_LandForst(qz::Dienste &Dienste, QWidget *owner)
    : TForm_ZeilenDlg(Dienste, owner)
{
    setObjectName(QStringLiteral("Form_Flurstueck_LandForst"));
    setWindowTitle(QStringLiteral("zusätzliche Katasterangaben"));
    qz::data::DataSource *quelle = &m_dienste.Vertrag.Quelle(qz::Vertragsmenge::Flurstueck);
    auto *flaeche = new QWidget(this);
    auto *raster = new QGridLayout(flaeche);
    // One line of the parcel form. With liste set it becomes an extendable list, otherwise a plain
    // edit that reports when it is left; rechte matters only for lists.
    struct LsParzelle {
        const char *caption, *feld;
        bool pflicht;
        const char *liste = nullptr; // extendable list
        int rechte = 0;
    };
    const LsParzelle felder[] = {
        {"Gemarkung:", "GEMARKUNG", true, "N_GRUBU_GEMARKUNG", 11},
        {"Gemarkungsschlüssel:", "GEMARKUNGSSCHLUESSEL", false},
        {"Flur:", "FLUR", false},
        {"Flurstück:", "FLURSTUCK_1", true},
        {"/", "FLURSTUCK_2", false},
        {"Rechtswert", "GK_R", false},
        {"Hochwert", "GK_H", false},
        {"Lagebezeichnung:", "LAGE", false, "N_FLURST_LAGEBEZ", 467},
        {"Hinweis:", "HINWEISE", false, "N_FLURST_HINWEIS", 466},
        {"Fläche (m²):", "FLAECHE", true},
        {"Teilfläche (m²):", "TEILFLAECHE", false},
    };
    int zeile = 0;
    for (const LsParzelle &f : felder) {
        raster->addWidget(new QLabel(QString::fromUtf8(f.caption), flaeche), zeile, 0);
        QWidget *w;
        if (f.liste) {
            auto *c = new TQZIBComboEdit(flaeche);
            c->SetDataSource(quelle);
            c->SetDataField(QString::fromLatin1(f.feld));
            c->SetIB_Database(&m_dienste.Datenbank.Hauptdatenbank());
            c->SetIB_TableName(QString::fromLatin1(f.liste));
            c->DatafieldListe = QStringLiteral("BEZ");
            c->QZIDErweiterteRechte = f.rechte;
            if (f.pflicht)
                c->QZ_EditType = ttRequired;
            // Collected for FormShow, which sets their write protection once the dialog is shown.
            m_listen << c;
            w = c;
        } else {
            // This kind of edit has a beimVerlassen callback, which Eingaben_Verbinden fills for
            // some of the columns.
            auto *e = new qz::contract::Meldendes_DBEdit(flaeche);
            e->SetDataSource(quelle);
            e->SetDataField(QString::fromLatin1(f.feld));
            if (f.pflicht)
                e->setQZ_EditType(ttRequired);
            w = e;
        }
        w->setObjectName(QStringLiteral("F_") + QString::fromLatin1(f.feld));
        raster->addWidget(w, zeile++, 1);
    }
    // Has to follow the loop: it looks the controls up by name and uses them without a test for
    // null.
    Eingaben_Verbinden();
    Bruchteilseigentum = new QCheckBox(QStringLiteral("Bruchteilseigentum"), flaeche);
    Bruchteilseigentum->setObjectName(QStringLiteral("F_BRUCHTEILSEIGENTUM"));
    qz::data::DataBinding::bind(Bruchteilseigentum, quelle, QStringLiteral("BRUCHTEILSEIGENTUM"));
    raster->addWidget(Bruchteilseigentum, zeile++, 1);
    auto *knoepfe = new QHBoxLayout;
    auto *haupt = new QPushButton(QStringLiteral("Als Hauptflurstück festlegen"), flaeche);
    haupt->setObjectName(QStringLiteral("BitBtn1"));
    knoepfe->addWidget(haupt);
    bit_btn_gisAbgleich = new QPushButton(QStringLiteral("GIS-Datenabruf"), flaeche);
    bit_btn_gisAbgleich->setObjectName(QStringLiteral("bit_btn_gisAbgleich"));
    // The button exists in any case but shows only for GIS kinds that offer parcel data.
    bit_btn_gisAbgleich->setVisible(qz::contract::Flurstueck_GIS_Sichtbar(lsGisArt()));
    knoepfe->addWidget(bit_btn_gisAbgleich);
    raster->addLayout(knoepfe, zeile++, 1);
    connect(bit_btn_gisAbgleich, &QPushButton::clicked, this, [this] { GIS_Datenabruf(); });
    connect(haupt, &QPushButton::clicked, this, [this] {
        Fehler_Anzeigen([this] {
            // the parcel stays in edit state for the dialog's further input
            if (qz::contract::Hauptflurstueck_Festlegen(m_dienste.Vertrag))
                Edit_DataSet(m_dienste.Vertrag.Menge(qz::Vertragsmenge::Flurstueck));
        });
    });
    auto *gbNutzungen = new QGroupBox(QStringLiteral(" Nutzung(en) und Bodenqualität "), flaeche);
    auto *nl = new QVBoxLayout(gbNutzungen);
    auto *navigator = new qz::data::DBNavigator(gbNutzungen);
    auto *grid = new qz::data::DBTableView(gbNutzungen);
    grid->setObjectName(QStringLiteral("DBGrid_Nutzungen"));
    {
        // The uses get a source made for this dialog, with the dialog as its parent; navigator and
        // grid share it and therefore the current row.
        qz::data::DataSource *nutzungen =
            new qz::data::DataSource(&m_dienste.Vertrag.Menge(qz::Vertragsmenge::Nutzungen), this);
        navigator->setDataSource(nutzungen);
        grid->setDataSource(nutzungen);
        using C = qz::data::GridColumn;
        grid->setColumnLayout({C {QStringLiteral("TEILFLAECHE"), -1, QStringLiteral("Teilfläche")},
                               C {QStringLiteral("NUTZUNGSART"), -1, QStringLiteral("Nutzungsart")},
                               C {QStringLiteral("FLAECHE"), -1, QStringLiteral("Fläche [m²]")},
                               C {QStringLiteral("BODENSCHAETZUNG"), -1, QStringLiteral("Bodenschätzung")},
                               C {QStringLiteral("AZ"), -1, QStringLiteral("AZ")},
                               C {QStringLiteral("GZ"), -1, QStringLiteral("GZ")},
                               C {QStringLiteral("EMZ"), -1, QStringLiteral("EMZ [m²]")}});
    }
    nl->addWidget(navigator);
    nl->addWidget(grid);
    new qz::contract::Grid_Auswahllisten(
        m_dienste, *this, grid,
        {{"NUTZUNGSART", "N_NUTZ_TEILFLAECHE", 19}, {"BODENSCHAETZUNG", "N_NUTZ_BODENSCHAETZ", 468}},
        [this] { Fehler_Anzeigen([this] { Post_DataSet(m_dienste.Vertrag.Menge(qz::Vertragsmenge::Nutzungen)); }); });
    auto *assistent = new TQZBitBtn(gbNutzungen);
    assistent->setObjectName(QStringLiteral("btnNutzungBoden"));
    assistent->setText(QStringLiteral(" Eingabeunterstützung "));
    Setze_Assistent_Glyph(assistent, false);
    nl->addWidget(assistent, 0, Qt::AlignRight);
    connect(assistent, &QPushButton::clicked, this, [this] {
        TForm_NutzungBoden dialog(m_dienste, this);
        dialog.exec();
    });
    raster->addWidget(gbNutzungen, zeile++, 0, 1, 2);
    auto *gbWeitere = new QGroupBox(QStringLiteral(" weitere Angaben "), flaeche);
    auto *wl = new QHBoxLayout(gbWeitere);
    auto *notiz = new QPlainTextEdit(gbWeitere);
    notiz->setObjectName(QStringLiteral("DBMemo_Notiz"));
    qz::data::DataBinding::bind(notiz, quelle, QStringLiteral("NOTIZ"));
    wl->addWidget(notiz);
    auto *textbausteine = new QToolButton(gbWeitere);
    textbausteine->setText(QStringLiteral("..."));
    textbausteine->setToolTip(QStringLiteral("Textbausteine"));
    wl->addWidget(textbausteine, 0, Qt::AlignTop);
    connect(textbausteine, &QToolButton::clicked, this, [this, quelle] {
        // Note and dialog edit the same column of the parcel, so pending input is posted before
        // the text block dialog opens.
        if (!m_dienste.Vertrag.Get_Read_Only())
            Fehler_Anzeigen([this] { Post_DataSet(m_dienste.Vertrag.Menge(qz::Vertragsmenge::Flurstueck)); });
        TForm_Bemerkungen dialog(m_dienste, this);
        dialog.Setze_Datenfeld(quelle, QStringLiteral("NOTIZ"));
        dialog.Textbaustein_ID = 1011;
        dialog.exec();
    });
    raster->addWidget(gbWeitere, zeile++, 0, 1, 2);
    Hauptlayout->insertWidget(0, flaeche, 1);
}

TForm_Flurstueck_LandForst::~TForm_Flurstueck_LandForst() = default;

// Connects the fields that complete each other: district and district key in both directions, and
// the parcel number with the parcel data. All handlers check the contract's state when they run,
// not when they are connected.
void TForm_Flurstueck_LandForst::Eingaben_Verbinden()
{
    const auto bearbeitbar = [this] { return !m_dienste.Vertrag.Get_Read_Only(); };
    // The common handler for section and parcel number. It is copied into each callback, so it
    // outlives this method.
    const auto daten = [this, bearbeitbar] {
        if (bearbeitbar())
            qz::Eingabe_Schreiben([this] { m_dienste.Vertrag.Rechnen(qz::Vertragsschritt::Flurstueck_Daten); });
    };
    // the districts of the current land-register row's land-register district
    auto *gemarkung = static_cast<TQZIBComboEdit *>(Feld(QStringLiteral("GEMARKUNG")));
    // Restricts the district list by a reference value. The empty string is used as a value too,
    // so without a land-register row the list is still asked for with an empty district.
    gemarkung->IB_RefEnabled = true;
    gemarkung->IB_RefField = QStringLiteral("GRUNDBUCHBEZIRK");
    gemarkung->IB_RefUseEmptyString = true;
    gemarkung->IB_StoredProcName = QStringLiteral("p_N_GRUBU_GEMARKUNG");
    gemarkung->DatafieldSort = QStringLiteral("SORT_ORDER");
    // The reference value is fetched each time the field is entered, because the current
    // land-register row can have changed since.
    gemarkung->OnEnter = [this, gemarkung](QObject *) {
        QString bezirk;
        if (m_dienste.Vertrag.Menge(qz::Vertragsmenge::Grundbuch).isActive()
            && !m_dienste.Vertrag.Menge(qz::Vertragsmenge::Grundbuch).isEmpty())
            bezirk = m_dienste.Vertrag.Menge(qz::Vertragsmenge::Grundbuch)
                         .fieldByName(QStringLiteral("GRUNDBUCHBEZIRK"))
                         .asString();
        gemarkung->IB_RefValue = bezirk;
    };
    // The key is determined first and the parcel data second, so that the second step already
    // finds the key belonging to the new district.
    gemarkung->OnExit = [this, bearbeitbar](QObject *) {
        if (bearbeitbar())
            qz::Eingabe_Schreiben([this] {
                m_dienste.Vertrag.Rechnen(qz::Vertragsschritt::Gemarkungsschluessel);
                m_dienste.Vertrag.Rechnen(qz::Vertragsschritt::Flurstueck_Daten);
            });
    };
    // The cast holds only for columns built without a list, which are Meldendes_DBEdit. For
    // GEMARKUNG, LAGE or HINWEISE it would be wrong.
    const auto edit = [this](const char *feld) {
        return static_cast<qz::contract::Meldendes_DBEdit *>(Feld(QString::fromLatin1(feld)));
    };
    // The opposite direction: a typed key leads to the district.
    edit("GEMARKUNGSSCHLUESSEL")->beimVerlassen = [this, bearbeitbar] {
        if (bearbeitbar())
            qz::Eingabe_Schreiben([this] { m_dienste.Vertrag.Rechnen(qz::Vertragsschritt::Gemarkung_aus_Schluessel); });
    };
    edit("FLUR")->beimVerlassen = daten;
    edit("FLURSTUCK_1")->beimVerlassen = daten;
    // the denominator completes area and centre point of a designated parcel
    edit("FLURSTUCK_2")->beimVerlassen = [this, daten] {
        if (!m_dienste.Vertrag.Menge(qz::Vertragsmenge::Flurstueck).isActive())
            return;
        const qz::data::Query &p = m_dienste.Vertrag.Menge(qz::Vertragsmenge::Flurstueck);
        // The parcel data is fetched only if district and first number are there. With a district
        // and 12 / 3 it runs; with the district empty, leaving the second number does nothing.
        if (!p.fieldByName(QStringLiteral("GEMARKUNG")).asString().isEmpty()
            && !p.fieldByName(QStringLiteral("FLURSTUCK_1")).asString().isEmpty())
            daten();
    };
}

// Does nothing while no parcel data is open. Errors are shown by Fehler_Anzeigen and the dialog
// goes on.
void TForm_Flurstueck_LandForst::GIS_Datenabruf()
{
    if (!m_dienste.Vertrag.Menge(qz::Vertragsmenge::Flurstueck).isActive())
        return;
    const int art = lsGisArt();
    Fehler_Anzeigen([this, art] {
        qz::data::Query &p = m_dienste.Vertrag.Menge(qz::Vertragsmenge::Flurstueck);
        // For these kinds the parcel row is posted before the call; for the others it stays in
        // edit state.
        if (art == 6 || art == 13 || art == 14)
            Post_DataSet(p);
        const QString vertrag = QString::number(m_dienste.Vertrag.Offene_Vertrags_ID());
        // False means that the configured kind has no such call, and the user is told so.
        if (!qz::contract::Flurstueck_GIS_Abrufen(art, vertrag, p.fieldByName(QStringLiteral("ID")).asString()))
            qz::Funktion_Nicht_Verfuegbar();
    });
}

// The same naming rule as on the land pages, but written again because this dialog does not derive
// from TForm_Landseite.
QWidget *TForm_Flurstueck_LandForst::Feld(const QString &Spalte) const
{
    return findChild<QWidget *>(QStringLiteral("F_") + Spalte);
}

// Returns the warning text, or an empty string when there is nothing to report. It changes no
// data, and the decision itself lies in Flaechenpruefung_Meldung. With a partial area of 0, an
// area of 500 and stored uses of 300 and 150, that gets 0, 500 and 450.
QString TForm_Flurstueck_LandForst::Flaechenpruefung()
{
    if (!m_dienste.Vertrag.Menge(qz::Vertragsmenge::Flurstueck).isActive())
        return {};
    qz::data::Query &p = m_dienste.Vertrag.Menge(qz::Vertragsmenge::Flurstueck);
    const auto zahl = [&p](const char *f) {
        const qz::data::Field &feld = p.fieldByName(QString::fromLatin1(f));
        return feld.isNull() ? 0.0 : feld.asFloat();
    };
    const double teil = zahl("TEILFLAECHE"), flaeche = zahl("FLAECHE");
    // Without any area there is nothing to compare the uses with.
    if (teil <= 0 && flaeche <= 0)
        return {};
    // the sum of the parcel's uses as stored (bound parameter)
    double summe = 0;
    const QVariant id = p.fieldByName(QStringLiteral("ID")).value();
    // A parcel without an ID cannot have stored uses, so the query is left out and the sum stays
    // 0.
    if (!id.isNull()) {
        std::unique_ptr<qz::fb::Statement> s = m_dienste.Datenbank.Create_IBSQL();
        s->setSql(QStringLiteral("SELECT SUM(FLAECHE) AS GESFLAECHE FROM NUTZUNGEN WHERE ID_FLURSTUECKE=:ID"));
        s->param(QStringLiteral("ID")).setValue(id);
        s->execute();
        // SUM gives one row holding NULL when there are no uses, so testing for a missing row
        // alone would not be enough.
        if (!s->eof() && !s->value(0).isNull())
            summe = s->value(0).toDouble();
    }
    return qz::contract::Flaechenpruefung_Meldung(teil, flaeche, summe);
}

// Opens the uses, puts the parcel into edit state and has the soil quality worked out. If one of
// these steps fails, the remaining ones are skipped, but write protection and focus below are
// still set.
void TForm_Flurstueck_LandForst::FormShow()
{
    TForm_ZeilenDlg::FormShow();
    try {
        if (!m_dienste.Vertrag.Menge(qz::Vertragsmenge::Nutzungen).isActive())
            m_dienste.Vertrag.Menge(qz::Vertragsmenge::Nutzungen).open();
        if (!m_dienste.Vertrag.Get_Read_Only() && m_dienste.Vertrag.Menge(qz::Vertragsmenge::Flurstueck).isActive())
            Edit_DataSet(m_dienste.Vertrag.Menge(qz::Vertragsmenge::Flurstueck));
        m_dienste.Vertrag.Rechnen(qz::Vertragsschritt::Bonitaet);
    } catch (...) {
        // the dialog shows what there is
    }
    for (TQZIBComboEdit *c : m_listen)
        c->SetReadOnly(m_dienste.Vertrag.Get_Read_Only());
    if (QWidget *g = Feld(QStringLiteral("GEMARKUNG")))
        g->setFocus();
}

// On OK the parcel must be posted, and if that is refused the dialog stays open. From then on
// closing goes through: the area check shows its message and the method continues.
void TForm_Flurstueck_LandForst::done(int r)
{
    if (!m_dienste.Vertrag.Get_Read_Only() && r == static_cast<int>(qz::ModalResult::Ok)
        && !Zeile_Beenden(m_dienste.Vertrag.Menge(qz::Vertragsmenge::Flurstueck), r, false))
        return;
    // closing is never refused: the area check only warns
    const QString meldung = Flaechenpruefung();
    if (!meldung.isEmpty())
        qz::MessageDlg(meldung, qz::MessageType::Warning, qz::DialogButton::Ok);
    {
        // Whatever is still in edit state now is dropped: after a cancel that is the parcel
        // FormShow put into edit state. Each data set has its own try, so a failure with the first
        // does not keep the second from being released, nor the dialog from closing.
        for (qz::data::Query *q : {&m_dienste.Vertrag.Menge(qz::Vertragsmenge::Flurstueck),
                                   &m_dienste.Vertrag.Menge(qz::Vertragsmenge::Nutzungen)})
            try {
                if (q->isEditing())
                    q->cancel();
            } catch (...) {
                qz::Ausnahme_Protokollieren("Landseiten: Verwerfen der Flurstücks- und Nutzungseingabe");
            }
    }
    TForm_ZeilenDlg::done(r);
}

namespace qz::contract {

// Gives other units, such as the dialog of the development details, access to the list module,
// which is otherwise known only inside this one. It may return null.
TDM_Nachschlagelisten_ubbl *Landlisten()
{
    return lsListen();
}

// Has to run before a page is built: the controls fetch their list sources in the constructor, and
// a page built earlier would keep combos without land lists.
void Landseiten_Registrieren(std::function<TDM_Nachschlagelisten_ubbl *()> Listen)
{
    lsListenModul = std::move(Listen);
    // Hands the selection of a standard value to the index dialog as a callback, so that dialog
    // does not have to know the land pages.
    TForm_BodenpreisindexAnpAnBRW::Basis_BRW_Waehlen = Basis_BRW_Waehlen;
    // Pages are registered under their class name, and the factory creates one when it is asked
    // for. The new page gets panel as its owner; the third argument is not used by any of the land
    // pages.
    Seite_Registrieren(QStringLiteral("TForm_Objektart_UBBL"), [](qz::Dienste &d, QWidget *panel, int) -> QWidget * {
        return new TForm_Objektart_UBBL(d, panel);
    });
    Seite_Registrieren(QStringLiteral("TForm_WerdendesBauland"), [](qz::Dienste &d, QWidget *panel, int) -> QWidget * {
        return new TForm_WerdendesBauland(d, panel);
    });
    Seite_Registrieren(
        QStringLiteral("TForm_Objektart_FlLandForst"),
        [](qz::Dienste &d, QWidget *panel, int) -> QWidget * { return new TForm_Objektart_FlLandForst(d, panel); });
    Seite_Registrieren(QStringLiteral("TForm_Objektart_BodenII"), [](qz::Dienste &d, QWidget *panel, int) -> QWidget * {
        return new TForm_Objektart_BodenII(d, panel);
    });
    Seite_Registrieren(
        QStringLiteral("TForm_Objektart_Erbbaurecht"),
        [](qz::Dienste &d, QWidget *panel, int) -> QWidget * { return new TForm_Objektart_Erbbaurecht(d, panel); });
}

} // namespace qz::contract

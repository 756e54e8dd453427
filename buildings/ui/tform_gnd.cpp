/*
 * Determines the total useful life (GND) of a building and starts the assistant for its remaining
 * life. GND_Assistent_Oeffnen chooses by the cost basis between two dialogs. The NHK 2010 dialog
 * writes shares and GND into the open rows while it is in use and restores remembered values when
 * left without OK; the NHK 2000 dialog only displays a result, which its caller writes. The two
 * Berechne functions deliver a suggestion without a dialog. RND_Assistent_Oeffnen posts the
 * pending rows before handing over to the window hooks, so callers have to resume editing
 * themselves.
 */
#include "buildings/ui/tform_gnd.h"

#include "buildings/gebaeudefelder.h"
#include "buildings/gebaeudewert.h"
#include "buildings/gnd_gewichtung.h"
#include "buildings/nhk_gnd.h"
#include "buildings/tdm_gebaeude.h"
#include "buildings/ui/gebaeude_ui.h"
#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "nhk/tdm_nhk2000.h"
#include "nhk/tdm_nhk2010.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/text/ausnahmeprotokoll.h"
#include "widgets/controls/ui/tqz_dbedit.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

#include <cmath>

using namespace qz;
using qz::buildings::F;

namespace {

data::DataSet &GndUi_NHK()
{
    return DM_NHK2010()->IBQuery_NHK_2010();
}

// The dialogs use the module's row, while the assistants further down write to the data set passed
// to them; callers have to pass this same one.
data::DataSet &GndUi_Gebaeude()
{
    return DM_Gebaeude->Gebaeude();
}

// Index i belongs to standard level i + 1, as in the arrays of edits.
const char *const kGndUiAnteile[] = {"GEWICHT_1", "GEWICHT_2", "GEWICHT_3", "GEWICHT_4", "GEWICHT_5"};

} // namespace

// --- NHK 2010 --------------------------------------------------------------------------------------

TForm_Best_GND_N10::TForm_Best_GND_N10(QWidget *owner)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("Form_Best_GND_N10"));
    setWindowTitle(QStringLiteral("Bestimmung der Gesamtnutzungsdauer (GND)"));
    // Both buttons close through the handlers below, so that done() always receives a result
    // chosen there.
    Button_OK->SetModalResult(ModalResult::None);
    Button_Cancel->SetModalResult(ModalResult::None);
    Button_FHelp->setVisible(true);
    auto *flaeche = new QWidget(this);
    auto *r = new QGridLayout(flaeche);
    r->addWidget(new QLabel(QStringLiteral("GND gewichtet nach Standards"), flaeche), 0, 0, 1, 6);
    static const char *const namen[] = {"Edit_einfach_Proz", "Edit_mittel_Proz", "Edit_gehoben_Proz",
                                        "Edit_stark_g_Proz", "Edit_luxus_Proz"};
    for (int i = 0; i < 5; ++i) {
        r->addWidget(new QLabel(QStringLiteral("%1,0").arg(i + 1), flaeche), 1, i);
        Anteil[i] = new TQZ_DBEdit(flaeche);
        Anteil[i]->setObjectName(QLatin1String(namen[i]));
        // The shares are editable fields of the NHK 2010 row; the years below them come from the
        // lookup that showEvent opens and only serve for display.
        Anteil[i]->SetDataSource(DM_NHK2010()->DS_NHK_2010);
        Anteil[i]->SetDataField(QLatin1String(kGndUiAnteile[i]));
        r->addWidget(Anteil[i], 2, i);
        GND[i] = new TQZ_DBEdit(flaeche);
        GND[i]->setObjectName(QStringLiteral("Edit_GND%1").arg(i + 1));
        GND[i]->SetDataSource(DM_NHK2010()->DS_GetGND);
        GND[i]->SetDataField(QStringLiteral("GND%1").arg(i + 1));
        GND[i]->SetReadOnly(true);
        GND[i]->setFocusPolicy(Qt::NoFocus);
        r->addWidget(GND[i], 3, i);
        // Each share triggers the calculation when it is left, not while it is being typed.
        buildings::Beim_Verlassen(Anteil[i], [this] { Eingabe_Verlassen(); });
    }
    r->addWidget(new QLabel(QStringLiteral("%"), flaeche), 2, 5);
    r->addWidget(new QLabel(QStringLiteral("Jahre"), flaeche), 3, 5);
    r->addWidget(new QLabel(QStringLiteral("gewichtete, standardbezogene GND ="), flaeche), 4, 0, 1, 3);
    Edit_GND = new TQZ_DBEdit(flaeche);
    Edit_GND->setObjectName(QStringLiteral("Edit_GND"));
    Edit_GND->SetDataSource(DM_Gebaeude->DS_Gebaeude);
    Edit_GND->SetDataField(QStringLiteral("GND"));
    Edit_GND->SetReadOnly(true);
    r->addWidget(Edit_GND, 4, 3);
    r->addWidget(new QLabel(QStringLiteral("Jahre"), flaeche), 4, 4);
    Edit_GND_Gerundet = new TQZ_DBEdit(flaeche);
    Edit_GND_Gerundet->setObjectName(QStringLiteral("Edit_GND_Gerundet"));
    Edit_GND_Gerundet->SetDataSource(DM_Gebaeude->DS_Gebaeude);
    Edit_GND_Gerundet->SetDataField(QStringLiteral("GND_GERUNDET"));
    // Never shown; the dialog works with the field GND_GERUNDET itself, from which OK takes the
    // final life.
    Edit_GND_Gerundet->hide();
    Hauptlayout->insertWidget(0, flaeche, 1);
    connect(Button_OK, &QPushButton::clicked, this, [this] {
        if (!buildings::Nur_Lesen()) {
            data::DataSet &g = GndUi_Gebaeude();
            if (auto &f = buildings::Fenster(); f.Open_RND_Bestimmung)
                f.Open_RND_Bestimmung();
            Edit_DataSet(g);
            // The rounded life replaces GND only on OK. The shares are posted afterwards, and the
            // building row stays in editing for the form that opened this dialog.
            F(g, "GND").setAsInteger(F(g, "GND_GERUNDET").asInteger());
            Post_DataSet(GndUi_NHK());
            Edit_DataSet(g);
        }
        // Must be set before done(), which would otherwise put the remembered values back.
        m_ok = true;
        done(1);
    });
    connect(Button_Cancel, &QPushButton::clicked, this, [this] { done(2); });
    resize(480, 220);
}

// Closing without OK writes the GND and the five shares remembered in showEvent back into the
// rows, because the dialog changes them while it is in use. Results other than 1 are reported as
// 2.
void TForm_Best_GND_N10::done(int r)
{
    if (!m_ok && !buildings::Nur_Lesen()) {
        m_ok = true; // once
        data::DataSet &g = GndUi_Gebaeude();
        if (!m_gnd.isEmpty()) {
            Edit_DataSet(g);
            F(g, "GND").setAsString(m_gnd);
        }
        Edit_DataSet(GndUi_NHK());
        for (int i = 0; i < 5; ++i)
            F(GndUi_NHK(), kGndUiAnteile[i]).setValue(m_anteile[i]);
    }
    TForm_StdDlg::done(r == 1 ? 1 : 2);
}

// Loads the years, spreads a fractional standard, remembers the values for done() and calculates a
// first result. ID_Gebaeudeart_GND has to be set before the dialog is shown.
void TForm_Best_GND_N10::showEvent(QShowEvent *e)
{
    TForm_StdDlg::showEvent(e);
    if (buildings::Nur_Lesen()) {
        for (TQZ_DBEdit *a : Anteil) {
            a->setEnabled(false);
            a->setStyleSheet(QStringLiteral("background: palette(button);"));
        }
        // The years are loaded on a read-only contract too, so the table is not empty; nothing is
        // spread, remembered or calculated.
        DM_NHK2010()->Open_GND(ID_Gebaeudeart_GND);
        return;
    }
    data::DataSet &n = GndUi_NHK();
    const bool gewichtet = F(n, "FLAG_GEWICHTETE_NHK").asInteger() == 1;
    if (!gewichtet && !F(n, "STANDARD_WERT").isNull()) {
        const double w = F(n, "STANDARD_WERT").asFloat();
        // Whole levels from 1 to 5 need no spreading. A value such as 2.4, or one outside that
        // range, is passed to Verteile_Standardwert, which may also give no result.
        if (w != std::floor(w) || w < 1 || w > 5)
            if (const auto v = buildings::Verteile_Standardwert(w)) {
                Edit_DataSet(n);
                // Stufe counts from 1 and the array from 0: level 2 fills GEWICHT_2 through index
                // 1, and the next level fills GEWICHT_3 through index 2.
                F(n, kGndUiAnteile[v->Stufe - 1]).setAsFloat(v->Anteil_Stufe);
                F(n, kGndUiAnteile[v->Stufe]).setAsFloat(v->Anteil_Naechste);
            }
    }
    data::DataSet &g = GndUi_Gebaeude();
    // Remembered after the spreading but before the fields are set up and the life is calculated,
    // so a restore returns to this state.
    m_gnd = F(g, "GND").isNull() ? QString() : F(g, "GND").asString();
    for (int i = 0; i < 5; ++i)
        m_anteile[i] = F(n, kGndUiAnteile[i]).value();
    // Has to precede the calculation below, which reads GND1 to GND5 from this lookup and skips
    // the levels if it is empty.
    DM_NHK2010()->Open_GND(ID_Gebaeudeart_GND);
    Edit_DataSet(g);
    F(g, "GND_GERUNDET").setAsInteger(F(g, "GND").isNull() ? 0 : F(g, "GND").asInteger());
    Setze_Anteilsfelder();
    Post_DataSet(n);
    Edit_DataSet(n);
    Berechne_Gewichtete_GND();
}

// Decides which shares may be entered. The weighting flag, the standard level and the shares
// present go into the rule; its answer enables the edits and may give one level the full 100
// percent.
void TForm_Best_GND_N10::Setze_Anteilsfelder()
{
    data::DataSet &n = GndUi_NHK();
    if (!buildings::Nur_Lesen())
        Edit_DataSet(n);
    // A null share stays an empty optional, so the rule can tell it from an entered 0.
    std::array<std::optional<double>, 5> anteile;
    for (int i = 0; i < 5; ++i)
        if (!F(n, kGndUiAnteile[i]).isNull())
            anteile[i] = F(n, kGndUiAnteile[i]).asFloat();
    std::optional<int> standard;
    if (!F(n, "STANDARD").isNull())
        standard = F(n, "STANDARD").asInteger();
    // a fractional standard value was spread over two levels: both count
    if (!F(n, "STANDARD_WERT").isNull()) {
        const double w = F(n, "STANDARD_WERT").asFloat();
        // A STANDARD_WERT of 2.4 replaces a stored STANDARD of 2 by -1, while 3.0 leaves the
        // stored level in force.
        if (w != std::floor(w))
            standard = -1;
    }
    const buildings::Anteilsfelder a =
        buildings::Setze_Anteilsfelder(F(n, "FLAG_GEWICHTETE_NHK").asInteger() == 1, standard, anteile);
    for (int i = 0; i < 5; ++i) {
        Anteil[i]->setEnabled(a.Aktiv[i] && !buildings::Nur_Lesen());
        Anteil[i]->setStyleSheet(a.Aktiv[i] ? QString() : QStringLiteral("background: palette(button);"));
    }
    // Hundert is a level from 1, and 0 means none: 3 writes 100 into GEWICHT_3.
    if (a.Hundert && !buildings::Nur_Lesen())
        F(n, kGndUiAnteile[a.Hundert - 1]).setAsFloat(100);
}

// Builds the weighted life from the shares and years and stores it in GND and GND_GERUNDET.
// Setze_Anteilsfelder has to run first, because only enabled edits count.
void TForm_Best_GND_N10::Berechne_Gewichtete_GND()
{
    data::DataSet &g = GndUi_Gebaeude();
    try {
        data::DataSet &n = GndUi_NHK();
        Edit_DataSet(n);
        data::DataSet &gnd = DM_NHK2010()->IBQuery_GetGND();
        std::vector<buildings::GND_Stufe> stufen;
        for (int i = 4; i >= 0; --i) {
            const data::Field &a = F(n, kGndUiAnteile[i]);
            // A share in a disabled field is left out even if the row still holds a value for it.
            if (!Anteil[i]->isEnabled() || a.isNull() || !gnd.isActive() || gnd.isEmpty())
                continue;
            const data::Field &j = gnd.fieldByName(QStringLiteral("GND%1").arg(i + 1));
            // Levels are collected from 5 down to 1, with years cut to whole numbers. With 60
            // percent at 70.9 years on level 2 and 40 percent at 80 on level 3, the list is {40,
            // 80}, {60, 70}. Missing years count as 0.
            stufen.push_back({a.asFloat(), j.isNull() ? 0.0 : std::trunc(j.asFloat())});
        }
        // Without a result GND keeps its previous value, which is then also copied to
        // GND_GERUNDET.
        if (const auto ergebnis = buildings::Gewichtete_GND(stufen)) {
            Edit_DataSet(g);
            F(g, "GND").setAsInteger(*ergebnis);
        }
    } catch (...) {
        // An error here is logged only; the steps below still run, with the GND that is in the
        // row.
        qz::Ausnahme_Protokollieren("Gesamtnutzungsdauer: Übernahme der gewichteten Dauer");
    }
    if (auto &f = buildings::Fenster(); f.Open_RND_Bestimmung)
        f.Open_RND_Bestimmung();
    Edit_DataSet(g);
    F(g, "GND_GERUNDET").setAsInteger(F(g, "GND").isNull() ? 0 : F(g, "GND").asInteger());
    Post_DataSet(g);
}

// Posting takes the typed share into the row before the calculation reads it; the row then returns
// to editing for the next entry.
void TForm_Best_GND_N10::Eingabe_Verlassen()
{
    if (buildings::Nur_Lesen())
        return;
    Post_DataSet(GndUi_NHK());
    Edit_DataSet(GndUi_NHK());
    Berechne_Gewichtete_GND();
}

// --- NHK 2000 --------------------------------------------------------------------------------------

TForm_Alterswertminderung_GND::TForm_Alterswertminderung_GND(qz::Datenbankdienst &Datenbank, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_datenbank(Datenbank)
{
    setObjectName(QStringLiteral("Form_Alterswertminderung_GND"));
    setWindowTitle(QStringLiteral("Ermittlung der Gesamtnutzungsdauer (GND)"));
    // OK first has to take over the result, so its handler closes the form.
    Button_OK->SetModalResult(ModalResult::None);
    auto *flaeche = new QWidget(this);
    auto *r = new QGridLayout(flaeche);
    r->addWidget(new QLabel(QStringLiteral("Ausstattungsstandard"), flaeche), 0, 0);
    r->addWidget(new QLabel(QStringLiteral("proz. Anteil"), flaeche), 0, 1);
    r->addWidget(new QLabel(QStringLiteral("GND"), flaeche), 0, 2);
    static const char *const stufen[] = {"einfach", "mittel", "gehoben", "stark gehoben", "luxus"};
    static const char *const namen[] = {"Einfach", "Mittel", "Gehoben", "StarkG", "Luxus"};
    // Shares and years are framed labels rather than edits, because this dialog only displays what
    // the tables yield.
    auto panel = [&](const QString &name) {
        auto *l = new QLabel(flaeche);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        l->setMinimumWidth(70);
        return l;
    };
    for (int i = 0; i < 5; ++i) {
        r->addWidget(new QLabel(QString::fromUtf8(stufen[i]), flaeche), i + 1, 0);
        pnlProz[i] = panel(QStringLiteral("pnl%1Proz").arg(QLatin1String(namen[i])));
        pnlGND[i] = panel(QStringLiteral("pnl%1GND").arg(QLatin1String(namen[i])));
        r->addWidget(pnlProz[i], i + 1, 1);
        r->addWidget(pnlGND[i], i + 1, 2);
        r->addWidget(new QLabel(QStringLiteral("Jahre"), flaeche), i + 1, 3);
    }
    pnlGesamt = panel(QStringLiteral("pnlGND"));
    r->addWidget(new QLabel(QStringLiteral("gewichtet gemittelte GND ="), flaeche), 6, 0, 1, 2);
    r->addWidget(pnlGesamt, 6, 2);
    r->addWidget(new QLabel(QStringLiteral("Jahre"), flaeche), 6, 3);
    Hauptlayout->insertWidget(0, flaeche, 1);
    connect(Button_OK, &QPushButton::clicked, this, [this] {
        bool ok = false;
        // The result is read back from the label. An empty label does not convert, which gives -1
        // for "no life determined".
        const int wert = pnlGesamt->text().toInt(&ok);
        GND_Ergebnis = ok ? wert : -1;
        done(1);
    });
    resize(420, 260);
}

void TForm_Alterswertminderung_GND::showEvent(QShowEvent *e)
{
    TForm_StdDlg::showEvent(e);
    Zeige_Gewichtete_GND();
}

// Clears the panels before reading, so each early return leaves them blank and OK then reports -1
// instead of an outdated number.
void TForm_Alterswertminderung_GND::Zeige_Gewichtete_GND()
{
    for (int i = 0; i < 5; ++i) {
        pnlProz[i]->clear();
        pnlGND[i]->clear();
    }
    pnlGesamt->clear();
    if (!DM_Gebaeude)
        return;
    const buildings::NHK2000_GND_Tabelle t = buildings::NHK2000_GND_Ermitteln(m_datenbank, GndUi_Gebaeude());
    if (!t.Geoeffnet)
        return;
    for (int i = 0; i < 5; ++i)
        if (t.GND[i]) {
            // Two decimals with a comma: a share of 33.333 appears as "33,33".
            pnlProz[i]->setText(QString::asprintf("%.2f", t.Anteile[i]).replace(QLatin1Char('.'), QLatin1Char(',')));
            pnlGND[i]->setText(QString::number(static_cast<int>(Runden(0, *t.GND[i]))));
        }
    if (t.Ergebnis)
        pnlGesamt->setText(QString::number(*t.Ergebnis));
}

// Computes the same table as the dialog but shows nothing; -1 tells the caller that no suggestion
// exists.
int Berechne_GND_Amin2(qz::Datenbankdienst &Datenbank, const data::DataSet &Gebaeude)
{
    const buildings::NHK2000_GND_Tabelle t = buildings::NHK2000_GND_Ermitteln(Datenbank, Gebaeude);
    return t.Ergebnis.value_or(-1);
}

int Berechne_GND_NHK2010(qz::Datenbankdienst &Datenbank, const data::DataSet &Gebaeude)
{
    return buildings::NHK2010_Berechne_GND(Datenbank, Gebaeude);
}

// Tries three ways in turn: an own life stored for the usage group and building type, the
// weighting dialog, and a message when neither applies. It returns true only if the dialog was
// closed with OK.
bool NHK2010_GND_Assistent(QWidget *owner, qz::Datenbankdienst &Datenbank, data::DataSet &Gebaeude)
{
    TDM_NHK2010 *n = DM_NHK2010();
    data::DataSet &nhk = n->IBQuery_NHK_2010();
    if (!nhk.isActive() || nhk.isEmpty())
        return false;
    const QString artName = F(nhk, "GEBAEUDEART").asString();
    const int gruppe = n->Get_ID_Nutzungsgruppe(F(nhk, "NUTZUNGSGRUPPE").asString());
    const int art = n->Get_ID_Gebaeudeart(artName);
    // The own life takes precedence and is rounded and written without opening a dialog.
    if (const auto eigen = buildings::NHK2010_GND_Eigen(Datenbank, gruppe, art)) {
        if (!buildings::Nur_Lesen()) {
            Edit_DataSet(Gebaeude);
            F(Gebaeude, "GND").setAsInteger(static_cast<int>(Runden(0, *eigen)));
        }
        return false;
    }
    const int kind = n->Suche_Gebaeudeart(gruppe, artName);
    // The dialog is opened only when the building type was found and years exist for it, since it
    // would otherwise have nothing to weight.
    if (kind != -1 && buildings::NHK2010_GNDs(Datenbank, kind)) {
        TForm_Best_GND_N10 d(owner);
        // Set before exec(), because showEvent opens the lookup with this number.
        d.ID_Gebaeudeart_GND = kind;
        return d.exec() == 1;
    }
    MessageDlg(QStringLiteral("Für die ausgewählten Gebäudedaten sind keine Gesamtnutzungsdauern hinterlegt."),
               MessageType::Information, DialogButton::Ok);
    return false;
}

// Picks the assistant by the cost basis of the building. In the NHK 2000 case true means that OK
// was pressed, not that GND has changed.
bool GND_Assistent_Oeffnen(QWidget *owner, qz::Datenbankdienst &Datenbank, data::DataSet &Gebaeude)
{
    if (buildings::Ist_NHK2010(Gebaeude))
        return NHK2010_GND_Assistent(owner, Datenbank, Gebaeude);
    TForm_Alterswertminderung_GND d(Datenbank, owner);
    if (d.exec() != 1)
        return false;
    // Neither -1 nor 0 may overwrite a life already entered.
    if (!buildings::Nur_Lesen() && d.GND_Ergebnis > 0) {
        Edit_DataSet(Gebaeude);
        F(Gebaeude, "GND").setAsInteger(d.GND_Ergebnis);
    }
    return true;
}

// Returns 0 if a precondition fails or the assistant cannot be opened, otherwise the result of its
// dialog. Total life and year of construction have to be present first.
int RND_Assistent_Oeffnen(QWidget *owner, data::DataSet &Gebaeude)
{
    if (Ist_Null(buildings::Zahl(Gebaeude, "GND"))) {
        MessageDlg(QStringLiteral("Sie haben noch keine Gesamtnutzungsdauer eingegeben. \r\nBitte überprüfen Sie Ihre "
                                  "Eingaben."),
                   MessageType::Information, DialogButton::Ok);
        return 0;
    }
    if (F(Gebaeude, "BAUJAHR").asInteger() == 0) {
        MessageDlg(QStringLiteral("Sie haben noch kein Baujahr eingegeben. \r\nBitte überprüfen Sie Ihre Eingaben."),
                   MessageType::Information, DialogButton::Ok);
        return 0;
    }
    const bool schreiben = !buildings::Nur_Lesen();
    // Remembered before the assistant runs, to restore the mark when it is left with result 2.
    const QVariant gemerkt = F(Gebaeude, "RND_AUS_ASSISTENT").value();
    if (schreiben) {
        // The pending NHK and building rows are posted so that the tables opened next start from
        // the current values.
        if (DM_NHK2000 && DM_NHK2000->IBQuery_NHK_2000().isActive())
            Post_DataSet(DM_NHK2000->IBQuery_NHK_2000());
        if (Assigned_DM_NHK2010())
            DM_NHK2010()->Post_Wenn_Gefuellt();
        Post_DataSet(Gebaeude);
    }
    auto &f = buildings::Fenster();
    // The order protects the calls: a missing hook is never called, and the tables must open
    // before Best_RND is considered.
    if (!f.Open_RND_Bestimmung || !f.Open_RND_Bestimmung() || !f.Best_RND) {
        MessageDlg(QStringLiteral("Die Datentabellen zur RND-Bestimmung konnten nicht geöffnet werden."),
                   MessageType::Information, DialogButton::Ok);
        return 0;
    }
    const int ergebnis = f.Best_RND(owner);
    if (!schreiben)
        return ergebnis;
    Edit_DataSet(Gebaeude);
    if (ergebnis == 1)
        F(Gebaeude, "RND_AUS_ASSISTENT").setAsInteger(1);
    else if (ergebnis == 2)
        F(Gebaeude, "RND_AUS_ASSISTENT").setValue(gemerkt);
    Post_DataSet(Gebaeude);
    // Age and remaining life are brought up to date only after an accepted result, and after the
    // row has been posted.
    if (ergebnis == 1 && DM_Gebaeude) {
        DM_Gebaeude->Berechne_Gebaeudealter();
        DM_Gebaeude->Aktualisiere_Alter_und_RND();
    }
    return ergebnis;
}

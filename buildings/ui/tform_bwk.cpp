/*
 * Dialogs for the management costs of a building or of one rental unit. The shared base works on
 * two data sets: a cost record holding the chosen method and the component amounts, and the
 * building or unit row holding the totals. Radio buttons store the method, Check_Status picks the
 * matching page from it, and a component button posts the record before a child dialog edits that
 * same record. Each show takes a snapshot before the dialog changes data, and cancelling uses it
 * to put back even values posted in between. Check_Status does nothing until Initialisiert is
 * true.
 */
#include "buildings/ui/tform_bwk.h"

#include "buildings/ertrag.h"
#include "buildings/gebaeudefelder.h"
#include "buildings/tdm_gebaeude.h"
#include "buildings/tdm_nachschlagelisten_gebaeude.h"
#include "buildings/ui/gebaeude_ui.h"
#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/tdbeinstellungen.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/ui/dbtableview.h"
#include "platform/text/ausnahmeprotokoll.h"
#include "platform/text/numberformat.h"
#include "widgets/controls/ui/tqz_dbedit.h"
#include "widgets/controls/ui/tqzibcomboedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

using namespace qz;
using qz::buildings::BWK_Modell;
using qz::buildings::BWK_Rechner;
using qz::buildings::F;
using qz::buildings::Zahl;
namespace ertrag = qz::buildings::ertrag;

namespace {

// The model gets a reader that looks up each integer setting when it is asked for one, with the
// model's own default as fallback. The lambda holds the database service by reference, so the
// returned model must not outlive that service; the callers here use it only within one method.
BWK_Modell bwk_Einstellungen(qz::Datenbankdienst &Datenbank)
{
    return BWK_Modell([&Datenbank](const char *gruppe, const QString &schluessel, int vorgabe) {
        return Datenbank.DB_Einstellungen()->ReadInteger(QString::fromUtf8(gruppe), schluessel, vorgabe);
    });
}

// Text that does not parse gives 0.0 and ok = false. A typed zero gives the same number with ok =
// true, so callers have to test ok before they store the result.
double bwk_Text_Zahl(const QString &text, bool &ok)
{
    double w = 0;
    ok = qz::text::strToFloatGrouped(text, w);
    return ok ? w : 0.0;
}

// The value picker of the lookup tables on "Bewirtschaftungskosten".
QString bwk_Nachschlagen(QWidget *besitzer, const QString &wert, const QString &quelle = QString(),
                         const QString &gruppe = QString())
{
    // The pickers are hooks that may be unset. The grouped picker is used only if a source is
    // named and its hook exists, otherwise the plain one serves. With neither hook the input text
    // comes back unchanged, which the callers see as "nothing picked" because new and old text are
    // equal.
    auto &f = qz::buildings::Fenster();
    if (!quelle.isEmpty() && f.Tabellenwert_Gruppe)
        return f.Tabellenwert_Gruppe(besitzer, QStringLiteral("Bewirtschaftungskosten"), quelle, gruppe, wert);
    if (f.Tabellenwert)
        return f.Tabellenwert(besitzer, QStringLiteral("Bewirtschaftungskosten"), wert);
    return wert;
}

TQZ_DBEdit *bwk_Edit(QWidget *eltern, data::DataSource *q, const char *feld, bool editierbar)
{
    return buildings::Feldedit(eltern, q, QString::fromLatin1(feld), editierbar);
}

// A null or closed data set is ignored. An exception from cancel() is logged and not passed on,
// because this runs while a dialog is closing and the remaining steps, down to the base class's
// done(), still have to happen.
void bwk_Abbrechen(data::DataSet *ds)
{
    if (ds && ds->isActive()) {
        try {
            ds->cancel();
        } catch (...) {
            qz::Ausnahme_Protokollieren("Baunebenkosten: Verwerfen der Eingabe");
        }
    }
}

// The data fields of a row as a dialog found it, to put back what it
// changed when it is cancelled.
struct bwk_Zeilenstand {
    // Stays false when the data set was closed or empty at the time of reading; the restore then
    // does nothing.
    bool gueltig = false;
    QVariant id;
    std::vector<std::pair<QString, QVariant>> werte;
};

// Copies the current row by field name together with its ID, so the row can be found again even if
// the cursor has moved by the time of the restore.
bwk_Zeilenstand bwk_Stand_Lesen(const data::DataSet &ds)
{
    bwk_Zeilenstand s;
    if (!ds.isActive() || ds.isEmpty())
        return s;
    s.gueltig = true;
    if (const data::Field *id = ds.findField(QStringLiteral("ID")))
        s.id = id->value();
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const data::Field &f = ds.fieldAt(i);
        // Calculated and read-only fields are left out, since the restore assigns every value kept
        // here.
        if (f.fieldKind() == data::FieldKind::Data && !f.isReadOnly())
            s.werte.emplace_back(f.fieldName(), f.value());
    }
    return s;
}

// Writes back every field that differs (a field's handlers may change
// another: until none differs, a few rounds at most); Posten: the row is
// posted afterwards.
void bwk_Stand_Zuruecksetzen(data::DataSet &ds, const bwk_Zeilenstand &s, bool Posten)
{
    if (!s.gueltig || !ds.isActive() || ds.isEmpty())
        return;
    // If the cursor stands on another row, the remembered one is looked up first. When it can't be
    // found the restore is dropped, as the old values would otherwise overwrite a different
    // record.
    if (const data::Field *id = ds.findField(QStringLiteral("ID")); id && s.id.isValid() && id->value() != s.id)
        if (!ds.locate(QStringLiteral("ID"), s.id))
            return;
    // The round after a change checks whether handlers altered another field. Example: round one
    // resets A and its handler changes B, round two resets B, round three finds no difference and
    // ends the loop. The limit of three keeps two fields that keep changing each other from
    // looping forever.
    for (int runde = 0; runde < 3; ++runde) {
        bool anders = false;
        for (const auto &[name, wert] : s.werte) {
            data::Field *f = ds.findField(name);
            if (!f || f->value() == wert)
                continue;
            anders = true;
            // Edit state is requested only once a difference is found, so a row that already
            // matches is neither opened for editing here nor posted because of this loop.
            Edit_DataSet(ds);
            if (wert.isNull())
                f->clear();
            else
                f->setValue(wert);
        }
        if (!anders)
            break;
    }
    if (Posten && ds.isEditing())
        Post_DataSet(ds);
}

} // namespace

// What the record and the row held when the dialog opened.
struct TForm_BWK_Basis::Stand {
    bwk_Zeilenstand record, zeile;
    // Set only if values were really read; without the data module or in read-only mode it stays
    // false and Stand_Zuruecksetzen returns at once.
    bool gemerkt = false;
    // The dialog created the cost record itself, so cancelling deletes it instead of restoring
    // fields.
    bool recordAngehaengt = false;
    // The opener was already editing the row. Its edit state then has to survive a cancel: the old
    // values are written back but not posted.
    bool zeileInBearbeitung = false;
};

// --- shared part of the building and unit dialogs ------------------------------------------------------

TForm_BWK_Basis::TForm_BWK_Basis(qz::Dienste &Dienste, BWK_Rechner::Ebene Ebene, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_ebene(Ebene)
    , m_dienste(Dienste)
{
    const bool gebaeude = Ebene == BWK_Rechner::Ebene::Gebaeude;
    // Both sources stay null without the data module. Record() and Zeile() dereference them
    // unchecked, so their callers must first make sure that the module exists.
    m_recordQuelle = DM_Gebaeude ? (gebaeude ? DM_Gebaeude->DS_BWK : DM_Gebaeude->DS_MEH_BWK) : nullptr;
    m_zeilenQuelle = DM_Gebaeude ? (gebaeude ? DM_Gebaeude->DS_Gebaeude : DM_Gebaeude->DS_Mieteinheiten) : nullptr;
    if (DM_Gebaeude) {
        // The calculator is bound to the row's data set for its whole life and receives the
        // read-only state as it is at construction. The cast gives both branches of the
        // conditional the same reference type.
        m_rechner = std::make_unique<BWK_Rechner>(Ebene,
                                                  gebaeude ? static_cast<data::DataSet &>(DM_Gebaeude->Gebaeude())
                                                           : DM_Gebaeude->IBQuery_Mieteinheiten(),
                                                  buildings::Nur_Lesen());
        // The building's ID is read when the calculator asks for the sum, not now, so the sum
        // follows the building that is current at that moment.
        m_rechner->Summe_Mieteinheiten = [] {
            return DM_Gebaeude->Summe_BWK_Mieteinheiten(F(DM_Gebaeude->Gebaeude(), "ID").asInteger());
        };
    }
    auto *flaeche = new QWidget(this);
    auto *v = new QVBoxLayout(flaeche);
    // Builds one framed radio group and stores its buttons in the caller's array, which needs room
    // for every text. The position of a text is the number written to the record later, so
    // reordering the texts would change the meaning of stored data. The frame as common parent
    // makes the buttons exclude each other per group.
    auto gruppe = [&](const QString &titel, std::initializer_list<const char *> texte, QRadioButton **radios) {
        auto *g = new QGroupBox(titel, flaeche);
        auto *l = new QVBoxLayout(g);
        int i = 0;
        for (const char *t : texte) {
            radios[i] = new QRadioButton(QString::fromUtf8(t), g);
            // The name uses the first twelve characters of the title: "Berechnung der BWK" gives
            // "Radio_Berechnung d_0" and "Berechnungsansatz der BWK" gives "Radio_Berechnungsa_0".
            // Titles that agree in those twelve characters would produce equal object names.
            radios[i]->setObjectName(QStringLiteral("Radio_%1_%2").arg(titel.simplified().left(12)).arg(i));
            l->addWidget(radios[i]);
            ++i;
        }
        v->addWidget(g);
        return g;
    };
    Gruppe_Berechnung = gruppe(QStringLiteral("Ansatz der BWK"),
                               {"gemeinsam für alle Mieteinheiten ansetzen", "einzeln für jede Mieteinheit ansetzen"},
                               Radio_Berechnung);
    // A single unit has no units below it, so this choice exists for the building only;
    // Check_Status likewise takes the value as 0 for a unit.
    Gruppe_Berechnung->setVisible(gebaeude);
    Gruppe_Form =
        gruppe(QStringLiteral("Berechnung der BWK"),
               {"gemeinsam für alle BWK-Anteile berechnen", "einzeln für jeden BWK-Anteil berechnen"}, Radio_Form);
    Gruppe_Ansatz = gruppe(
        QStringLiteral("Berechnungsansatz der BWK"),
        {"prozentual vom Rohertrag", "pauschal pro Jahr", "pauschal je m² Wohn-/Nutzfläche pro Jahr"}, Radio_Ansatz);
    CheckBox_Schoenheit = new QCheckBox(QStringLiteral("incl. Schönheitsreparaturen"), flaeche);
    CheckBox_Schoenheit->setObjectName(QStringLiteral("CheckBox_Schoenheit"));
    v->addWidget(CheckBox_Schoenheit);

    data::DataSource *z = m_zeilenQuelle;
    // Check_Status selects pages by widget pointer, not by index, so the order in which they are
    // added here carries no meaning.
    Seiten = new QStackedWidget(flaeche);
    v->addWidget(Seiten, 1);
    // rental units (building only; the building dialog fills it)
    Seite_Einheiten = new QWidget(Seiten);
    Seiten->addWidget(Seite_Einheiten);
    // percentage
    Seite_Prozent = new QWidget(Seiten);
    {
        auto *r = new QGridLayout(Seite_Prozent);
        // The totals BWK_PROZ, BWK_WERT and BWK_WERT_QM are bound to the building or unit row,
        // while the component amounts further down are bound to the cost record. The same total
        // appears on several pages, editable only where it is the input of that method.
        Edit_Prozent = bwk_Edit(Seite_Prozent, z, "BWK_PROZ", true);
        r->addWidget(new QLabel(QStringLiteral("BWK insgesamt"), Seite_Prozent), 0, 0);
        r->addWidget(Edit_Prozent, 0, 1);
        r->addWidget(new QLabel(QStringLiteral("% vom Rohertrag"), Seite_Prozent), 0, 2);
        Button_Nachschlagen = new QPushButton(QStringLiteral("..."), Seite_Prozent);
        Button_Nachschlagen->setObjectName(QStringLiteral("SpeedButton_Nachschlagen"));
        Button_Nachschlagen->setToolTip(QStringLiteral("Nachschlagetabellen"));
        r->addWidget(Button_Nachschlagen, 0, 3);
        r->addWidget(new QLabel(QStringLiteral("Rohertrag"), Seite_Prozent), 1, 0);
        r->addWidget(bwk_Edit(Seite_Prozent, z, "MIETE_ORT_JAHR", false), 1, 1);
        r->addWidget(new QLabel(QStringLiteral("= BWK pro Jahr"), Seite_Prozent), 2, 0);
        r->addWidget(bwk_Edit(Seite_Prozent, z, "BWK_WERT", false), 2, 1);
    }
    Seiten->addWidget(Seite_Prozent);
    // lump sum and per m²
    Seite_Pauschal = new QWidget(Seiten);
    {
        auto *l = new QVBoxLayout(Seite_Pauschal);
        Gruppe_Pauschal = new QGroupBox(Seite_Pauschal);
        auto *gl = new QVBoxLayout(Gruppe_Pauschal);
        Panel_Pauschal = new QWidget(Gruppe_Pauschal);
        auto *pl = new QHBoxLayout(Panel_Pauschal);
        Edit_Pauschal = bwk_Edit(Panel_Pauschal, z, "BWK_WERT", true);
        pl->addWidget(Edit_Pauschal);
        pl->addWidget(new QLabel(QStringLiteral("€ pro Jahr"), Panel_Pauschal));
        Panel_QM = new QWidget(Gruppe_Pauschal);
        auto *ql = new QHBoxLayout(Panel_QM);
        Edit_QM = bwk_Edit(Panel_QM, z, "BWK_WERT_QM", true);
        auto *qmLabel = new QLabel(QStringLiteral("€/m² pro Jahr bei"), Panel_QM);
        // The area column has a different name on each level: the building carries the sum of its
        // units, a unit its own area.
        TQZ_DBEdit *flaecheEdit = bwk_Edit(Panel_QM, z, gebaeude ? "FLAECHE_MIETEINHEITEN" : "FLAECHE", false);
        auto *m2 = new QLabel(QStringLiteral("m²"), Panel_QM);
        ql->addWidget(Edit_QM);
        ql->addWidget(qmLabel);
        ql->addWidget(flaecheEdit);
        ql->addWidget(m2);
        // These controls are shown or hidden together, depending on whether the building has a
        // rental area. The building dialog adds one more in its own constructor.
        QM_Controls = {Edit_QM, qmLabel, flaecheEdit, m2};
        gl->addWidget(Panel_Pauschal);
        gl->addWidget(Panel_QM);
        l->addWidget(Gruppe_Pauschal);
        auto *prozent = new QWidget(Seite_Pauschal);
        auto *rl = new QHBoxLayout(prozent);
        rl->addWidget(new QLabel(QStringLiteral("entspricht"), prozent));
        rl->addWidget(bwk_Edit(prozent, z, "BWK_PROZ", false));
        rl->addWidget(new QLabel(QStringLiteral("% vom Rohertrag"), prozent));
        l->addWidget(prozent);
        l->addStretch();
    }
    Seiten->addWidget(Seite_Pauschal);
    // components
    Seite_Komponenten = new QWidget(Seiten);
    {
        auto *r = new QGridLayout(Seite_Komponenten);
        // The list of button names has five entries, and the totals below sit in grid rows 5 and
        // 6. Both depend on there being five components; a sixth would read past the names and
        // collide with the first total row.
        for (int a = 0; a < ertrag::kAnteile; ++a) {
            const ertrag::Anteilspalten *s = ertrag::Spalten(a);
            static const char *const namen[] = {"Button3", "Button7", "Button4", "Button5", "Button6"};
            Knopf[a] = new QPushButton(QString::fromUtf8(s->Knopf), Seite_Komponenten);
            Knopf[a]->setObjectName(QString::fromLatin1(namen[a]));
            // The amount can't be typed here. It changes through the dialog behind the button,
            // which also knows how the amount is derived.
            Edit_Anteil[a] = bwk_Edit(Seite_Komponenten, m_recordQuelle, s->Betrag, false);
            r->addWidget(Knopf[a], a, 0);
            r->addWidget(Edit_Anteil[a], a, 1);
            r->addWidget(new QLabel(QStringLiteral("€"), Seite_Komponenten), a, 2);
            connect(Knopf[a], &QPushButton::clicked, this, [this, a] { Komponente(a); });
        }
        r->addWidget(new QLabel(QStringLiteral("= BWK insgesamt pro Jahr"), Seite_Komponenten), 5, 0);
        r->addWidget(bwk_Edit(Seite_Komponenten, z, "BWK_WERT", false), 5, 1);
        r->addWidget(new QLabel(QStringLiteral("entspricht"), Seite_Komponenten), 6, 0);
        r->addWidget(bwk_Edit(Seite_Komponenten, z, "BWK_PROZ", false), 6, 1);
        r->addWidget(new QLabel(QStringLiteral("%"), Seite_Komponenten), 6, 2);
    }
    Seiten->addWidget(Seite_Komponenten);
    Hauptlayout->insertWidget(0, flaeche, 1);

    // clicked() is emitted for user actions and not by setChecked(), so Radios_Anzeigen can set
    // the buttons without writing to the record. The Initialisiert test additionally covers the
    // time in which a dialog is still being filled.
    for (int i = 0; i < 2; ++i) {
        connect(Radio_Berechnung[i], &QRadioButton::clicked, this, [this, i] {
            if (!Initialisiert)
                return;
            // Here the calculation runs before the choice is stored, whereas the group below
            // stores first and calculates afterwards. The two orders are not interchangeable.
            if (i == 1)
                m_rechner->Calc_Berech_Einzel();
            Wahl("ART_BERECHNUNG", i);
        });
        connect(Radio_Form[i], &QRadioButton::clicked, this, [this, i] {
            if (!Initialisiert)
                return;
            Wahl("ART_FORM", i);
            // the components' sum once the choice is stored (before it, the
            // building's sum would see the old choice and keep its total)
            if (i == 1)
                m_rechner->Calc_Form_Einzel(Record());
        });
    }
    for (int i = 0; i < 3; ++i)
        connect(Radio_Ansatz[i], &QRadioButton::clicked, this, [this, i] {
            if (Initialisiert)
                Wahl("ART_ANSATZ", i);
        });
    connect(CheckBox_Schoenheit, &QCheckBox::clicked, this, [this] {
        if (Initialisiert)
            Schoenheit_Geklickt();
    });
    // Leaving an input field hands over to the calculator, each field with its own entry point
    // because each one starts from a different known value: percentage, amount or amount per m².
    buildings::Beim_Verlassen(Edit_Prozent, [this] { m_rechner->Prozent_Verlassen(); });
    buildings::Beim_Verlassen(Edit_Pauschal, [this] { m_rechner->Betrag_Verlassen(); });
    buildings::Beim_Verlassen(Edit_QM, [this] { m_rechner->QM_Verlassen(); });
    connect(Button_Nachschlagen, &QPushButton::clicked, this, [this] { Nachschlagen_Prozent(); });
}

TForm_BWK_Basis::~TForm_BWK_Basis() = default;

// Must run before the dialog appends, edits or recalculates anything, otherwise the changed values
// would count as the original ones. A second show starts from an empty snapshot and so forgets the
// flags of the first.
void TForm_BWK_Basis::Stand_Merken()
{
    if (!m_stand)
        m_stand = std::make_unique<Stand>();
    *m_stand = Stand();
    if (!DM_Gebaeude || buildings::Nur_Lesen())
        return;
    m_stand->record = bwk_Stand_Lesen(Record());
    m_stand->zeile = bwk_Stand_Lesen(Zeile());
    m_stand->zeileInBearbeitung = Zeile().isEditing();
    m_stand->gemerkt = true;
}

// Has to be called after Stand_Merken, which resets this flag. It has no effect if no snapshot
// object exists yet.
void TForm_BWK_Basis::Record_Angehaengt()
{
    if (m_stand)
        m_stand->recordAngehaengt = true;
}

// Undoes the dialog in two steps, first the cost record and then the building or unit row.
// Discarding the pending edit is not enough, because component dialogs and Komponente post the
// record while this dialog is still open; the comparison with the snapshot takes back those posted
// values too.
void TForm_BWK_Basis::Stand_Zuruecksetzen()
{
    if (!m_stand || !m_stand->gemerkt)
        return;
    data::DataSet &r = Record();
    bwk_Abbrechen(&r);
    if (m_stand->recordAngehaengt) {
        if (r.isActive() && !r.isEmpty())
            r.deleteRecord();
    } else {
        // The record is posted after the restore, so the old values replace those already posted
        // during the dialog.
        bwk_Stand_Zuruecksetzen(r, m_stand->record, true);
    }
    data::DataSet &z = Zeile();
    // a row the dialog put into edit state holds nothing but the dialog's changes
    if (!m_stand->zeileInBearbeitung && z.isEditing())
        bwk_Abbrechen(&z);
    // Posts only if the dialog found the row outside edit state. A row the opener was editing
    // keeps its edit state, and the opener decides about posting it.
    bwk_Stand_Zuruecksetzen(z, m_stand->zeile, !m_stand->zeileInBearbeitung);
}

data::DataSet &TForm_BWK_Basis::Record() const
{
    return *m_recordQuelle->dataSet();
}

data::DataSet &TForm_BWK_Basis::Zeile() const
{
    return *m_zeilenQuelle->dataSet();
}

// Both levels ask for the building's total area, also in the unit dialog. Null and absolute values
// below 0.001 count as no area, so 0.0004 hides the per-m² controls and 0.001 shows them.
bool TForm_BWK_Basis::Mit_Flaeche() const
{
    return !F(DM_Gebaeude->Gebaeude(), "FLAECHE_MIETEINHEITEN").isNull()
           && std::abs(Zahl(DM_Gebaeude->Gebaeude(), "FLAECHE_MIETEINHEITEN")) >= 0.001;
}

// Stores a radio choice and then switches the page. The record is put into edit state only if the
// value really differs. Check_Status runs in any case and reads the record again, so the page
// follows the stored value and not the button that was clicked.
void TForm_BWK_Basis::Wahl(const char *Spalte, int Wert)
{
    data::DataSet &r = Record();
    if (!buildings::Nur_Lesen() && r.isActive() && !r.isEmpty() && F(r, Spalte).asInteger() != Wert) {
        Edit_DataSet(r);
        F(r, Spalte).setAsInteger(Wert);
    }
    Check_Status();
}

void TForm_BWK_Basis::Radios_Anzeigen()
{
    data::DataSet &r = Record();
    const bool da = r.isActive() && !r.isEmpty();
    const int berechnung = da ? F(r, "ART_BERECHNUNG").asInteger() : 0;
    const int form = da ? F(r, "ART_FORM").asInteger() : 0;
    int ansatz = da ? F(r, "ART_ANSATZ").asInteger() : 0;
    // A unit may have "per m²" stored while that choice is hidden for lack of an area; the lump
    // sum is then marked instead, and the record keeps its 2. isHidden() reports the explicit
    // hiding of the button itself, independent of whether its parents are on screen.
    if (ansatz == 2 && Radio_Ansatz[2]->isHidden())
        ansatz = 1;
    // Values outside the known range fall back to the first choice, for example a stored method 7
    // marks button 0. Only the display is corrected, not the record.
    Radio_Berechnung[berechnung == 1 ? 1 : 0]->setChecked(true);
    Radio_Form[form == 1 ? 1 : 0]->setChecked(true);
    Radio_Ansatz[ansatz >= 0 && ansatz <= 2 ? ansatz : 0]->setChecked(true);
    CheckBox_Schoenheit->setChecked(da && F(r, "FLAG_SCHOENHEIT").asInteger() == 1);
}

// Derives the enabled groups and the visible page from the record alone. The choices form a
// cascade: costs per unit disable the form and method groups, costs per component disable only the
// method group. Call it after every change of the three method columns.
void TForm_BWK_Basis::Check_Status()
{
    if (!Initialisiert)
        return;
    data::DataSet &r = Record();
    const bool da = r.isActive() && !r.isEmpty();
    const int berechnung = m_ebene == BWK_Rechner::Ebene::Gebaeude && da ? F(r, "ART_BERECHNUNG").asInteger() : 0;
    const int form = da ? F(r, "ART_FORM").asInteger() : 0;
    const int ansatz = da ? F(r, "ART_ANSATZ").asInteger() : 0;
    const bool mitFlaeche = Mit_Flaeche();
    Gruppe_Form->setEnabled(berechnung != 1 && !buildings::Nur_Lesen());
    Gruppe_Ansatz->setEnabled(berechnung != 1 && form != 1 && !buildings::Nur_Lesen());
    // The area is not passed to the page choice; a missing one is dealt with in the per-m² case
    // below.
    switch (ertrag::Seite(berechnung, form, ansatz, true)) {
    case ertrag::BWK_Seite::Einheiten: Seiten->setCurrentWidget(Seite_Einheiten); break;
    case ertrag::BWK_Seite::Komponenten: Seiten->setCurrentWidget(Seite_Komponenten); break;
    case ertrag::BWK_Seite::Prozent:
        Seiten->setCurrentWidget(Seite_Prozent);
        Edit_Prozent->setFocus();
        break;
    case ertrag::BWK_Seite::Pauschal:
        Seiten->setCurrentWidget(Seite_Pauschal);
        // Lump sum and per-m² input share one page, and only the enabled panel marks which of the
        // two is the input.
        Panel_Pauschal->setEnabled(true);
        Panel_QM->setEnabled(false);
        Gruppe_Pauschal->setTitle(QStringLiteral("Bewirtschaftungskosten insgesamt pauschal in € pro Jahr"));
        Edit_Pauschal->setFocus();
        break;
    case ertrag::BWK_Seite::Pauschal_QM:
        Seiten->setCurrentWidget(Seite_Pauschal);
        Panel_QM->setEnabled(true);
        Gruppe_Pauschal->setTitle(
            QStringLiteral("Bewirtschaftungskosten insgesamt pauschal je m² Wohn- und Nutzfläche pro Jahr"));
        // without a rental area the lump sum stays the input
        if (mitFlaeche) {
            Panel_Pauschal->setEnabled(false);
            Edit_QM->setFocus();
        } else {
            // The per-m² controls are hidden in this case, so enabling the lump sum leaves the
            // user with a field to type in.
            Panel_Pauschal->setEnabled(true);
        }
        break;
    }
}

void TForm_BWK_Basis::Schoenheit_Geklickt()
{
    data::DataSet &r = Record();
    const bool an = CheckBox_Schoenheit->isChecked();
    // Ticking writes only if the flag is not yet 1. Unticking writes 0 every time, which also
    // replaces a null or an unexpected value by a clear 0.
    if (!(an && F(r, "FLAG_SCHOENHEIT").asInteger() == 1) && !buildings::Nur_Lesen()) {
        Edit_DataSet(r);
        F(r, "FLAG_SCHOENHEIT").setAsInteger(an ? 1 : 0);
    }
    Schoenheit_Bindung();
}

// While cosmetic repairs are included in maintenance, their amount box is detached from its
// column, so no separate amount is shown for them. The show handlers pass Rechnen = false, so that
// opening a dialog does not recalculate the total.
void TForm_BWK_Basis::Schoenheit_Bindung(bool Rechnen)
{
    const bool inklusive = Record().isActive() && F(Record(), "FLAG_SCHOENHEIT").asInteger() == 1;
    Edit_Anteil[ertrag::Schoenheit]->SetDataField(
        inklusive ? QString() : QString::fromLatin1(ertrag::Spalten(ertrag::Schoenheit)->Betrag));
    // The building's total is left alone in read-only mode, whereas for a unit the calculator is
    // called even then; it was told about the read-only state when it was created.
    if (Rechnen && (m_ebene == BWK_Rechner::Ebene::Einheit || !buildings::Nur_Lesen()))
        m_rechner->Calc_Form_Einzel(Record());
}

void TForm_BWK_Basis::Nachschlagen_Prozent()
{
    // The picker gets "0,0" for an empty box. If it returns exactly that text, new and old are
    // equal and the empty percentage is not replaced by a zero.
    const QString alt = Edit_Prozent->text().trimmed().isEmpty() ? QStringLiteral("0,0") : Edit_Prozent->text();
    const QString neu = bwk_Nachschlagen(this, alt);
    if (buildings::Nur_Lesen())
        return;
    bool ok = false;
    const double w = bwk_Text_Zahl(neu, ok);
    // The row goes into edit state even if nothing was picked, because the recalculation at the
    // end runs in either case.
    Edit_DataSet(Zeile());
    if (ok && neu != alt)
        F(Zeile(), "BWK_PROZ").setAsFloat(w);
    m_rechner->Prozent_Verlassen();
}

void TForm_BWK_Basis::Nach_Komponente()
{
    // the building's record stays as it is while read-only
    if (m_ebene == BWK_Rechner::Ebene::Gebaeude && buildings::Nur_Lesen())
        return;
    // The component dialog ends with a post or a cancel of this same record, so edit state has to
    // be requested again before the sum of the components is taken.
    Edit_DataSet(Record());
    m_rechner->Calc_Form_Einzel(Record());
}

// On OK the record is posted before the row. On any other result pending input is discarded first
// and the snapshot then takes back what was already posted. The building row is not cancelled
// directly: Stand_Zuruecksetzen does so only if this dialog started the edit.
void TForm_BWK_Basis::done(int r)
{
    if (DM_Gebaeude && !buildings::Nur_Lesen()) {
        if (r == QDialog::Accepted) {
            Post_DataSet(Record());
            Post_DataSet(Zeile());
        } else {
            bwk_Abbrechen(&Record());
            if (m_ebene == BWK_Rechner::Ebene::Einheit)
                bwk_Abbrechen(&Zeile());
            Stand_Zuruecksetzen();
        }
    }
    TForm_StdDlg::done(r);
}

// Runs one component from click to focus change: clear up a conflict with the cosmetic-repairs
// flag, post the record, open the fitting dialog, recalculate, and move on to the next component.
// Without a cost record the click has no effect.
void TForm_BWK_Basis::Komponente(int Anteil)
{
    data::DataSet &r = Record();
    if (!r.isActive() || r.isEmpty())
        return;
    // While cosmetic repairs are included in maintenance they have no amount of their own, so the
    // user must first agree to switch the flag off; any answer but Yes leaves everything as it
    // was.
    if (Anteil == ertrag::Schoenheit && F(r, "FLAG_SCHOENHEIT").asInteger() == 1) {
        if (MessageDlg(QStringLiteral("Sie haben ausgewählt, dass die Schönheitsreparaturen bereits \r\nin den "
                                      "Instandhaltungskosten enthalten sind.\r\nSoll diese Auswahl geändert werden?"),
                       MessageType::Confirmation, DialogButton::Yes | DialogButton::No)
            != ModalResult::Yes)
            return;
        if (!buildings::Nur_Lesen()) {
            Edit_DataSet(r);
            F(r, "FLAG_SCHOENHEIT").setAsInteger(0);
        }
        CheckBox_Schoenheit->setChecked(false);
        Schoenheit_Bindung();
    }
    // The child dialog works on the same record and cancels it when the user backs out. Posting
    // first limits that cancel to the child's own input; without it, method choices made here
    // before would be lost as well.
    if (!buildings::Nur_Lesen())
        Post_DataSet(r);
    if (Sonderdialog(Anteil))
        return;
    TForm_BWK_Form_Einzel dialog(m_dienste, Anteil, this);
    dialog.Set_BWK_Quelle(m_recordQuelle);
    // A unit's costs refer to the rent and area of the unit, so the child's default reference, the
    // building, is replaced. This must happen before exec(), since the fields are bound on the
    // first show.
    if (m_ebene == BWK_Rechner::Ebene::Einheit)
        dialog.Set_Bezugsquelle(DM_Gebaeude->DS_Mieteinheiten, QStringLiteral("MIETE_ORT_JAHR"),
                                QStringLiteral("FLAECHE"));
    else
        dialog.ComboBox1->setEnabled(!buildings::Nur_Lesen());
    const int ergebnis = dialog.exec();
    // Called before the result is checked, because a cancelled child dialog also takes the record
    // out of edit state.
    Nach_Komponente();
    if (ergebnis != QDialog::Accepted)
        return;
    // The flag is read again here, as it may have changed above; it is passed on so that the
    // choice of the next component can take it into account. A negative result means that none
    // follows, and the focus goes to OK.
    const int naechster = ertrag::Naechster_Anteil(Anteil, F(r, "FLAG_SCHOENHEIT").asInteger() == 1);
    if (naechster < 0)
        Button_OK->setFocus();
    else
        Knopf[naechster]->setFocus();
}

// --- building ---------------------------------------------------------------------------------------------

TForm_BWK::TForm_BWK(qz::Dienste &Dienste, QWidget *owner)
    : TForm_BWK_Basis(Dienste, BWK_Rechner::Ebene::Gebaeude, owner)
{
    setObjectName(QStringLiteral("Form_BWK"));
    setWindowTitle(QStringLiteral("Bewirtschaftungskosten (BWK)"));
    setProperty("HelpContext", 72000);
    auto *modell = new QGroupBox(QStringLiteral("Bewirtschaftungskosten nach folgenden Modell"), this);
    auto *ml = new QHBoxLayout(modell);
    CB_BWKModell = new QComboBox(modell);
    CB_BWKModell->setObjectName(QStringLiteral("CB_BWKModell"));
    // The list index is what is stored in BWK_MODELL and compared with kModell_ImmoWertV21, so the
    // order of the entries must not change.
    CB_BWKModell->addItems(ertrag::Modelle());
    ml->addWidget(CB_BWKModell);
    // Index 0 puts the model choice above the shared part, which the base constructor has already
    // inserted there.
    Hauptlayout->insertWidget(0, modell);
    auto *l = new QVBoxLayout(Seite_Einheiten);
    Grid_Einheiten = new data::DBTableView(Seite_Einheiten);
    Grid_Einheiten->setObjectName(QStringLiteral("DBGrid_Einheiten"));
    Grid_Einheiten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_Einheiten->setDataSource(DM_Gebaeude ? DM_Gebaeude->DS_Mieteinheiten : nullptr);
    Grid_Einheiten->setColumnLayout({{QStringLiteral("NUTZUNG"), -1, QStringLiteral("Nutzung"), true},
                                     {QStringLiteral("ETAGE"), -1, QStringLiteral("Geschoß"), true},
                                     {QStringLiteral("LAGE"), -1, QStringLiteral("Lage"), true},
                                     {QStringLiteral("FLAECHE"), -1, QStringLiteral("Fläche [m²]"), true},
                                     {QStringLiteral("MIETE_ORT_JAHR"), -1, QStringLiteral("Rohertrag [€]"), true},
                                     {QStringLiteral("BWK_WERT"), -1, QStringLiteral("BWK insg. [€]"), true}});
    l->addWidget(Grid_Einheiten, 1);
    Button2 = new QPushButton(QStringLiteral("BWK für die ausgewählte Mieteinheit ermitteln"), Seite_Einheiten);
    Button2->setObjectName(QStringLiteral("Button2"));
    l->addWidget(Button2);
    auto *r = new QGridLayout;
    data::DataSource *g = m_zeilenQuelle;
    buildings::Feldzeile(r, 0, QStringLiteral("Wohn-/Nutzfläche"), g, QStringLiteral("FLAECHE_MIETEINHEITEN"),
                         QStringLiteral("m²"), false);
    buildings::Feldzeile(r, 1, QStringLiteral("Rohertrag"), g, QStringLiteral("MIETE_ORT_JAHR"), QStringLiteral("€"),
                         false);
    TQZ_DBEdit *wert = buildings::Feldzeile(r, 2, QStringLiteral("BWK insgesamt"), g, QStringLiteral("BWK_WERT"),
                                            QStringLiteral("€"), true);
    buildings::Feldzeile(r, 3, QStringLiteral("entspricht"), g, QStringLiteral("BWK_PROZ"), QStringLiteral("%"), false);
    TQZ_DBEdit *qm = buildings::Feldzeile(r, 4, QStringLiteral("BWK je m²"), g, QStringLiteral("BWK_WERT_QM"),
                                          QStringLiteral("€/m²"), false);
    QM_Controls << qm;
    l->addLayout(r);
    buildings::Beim_Verlassen(wert, [this] { m_rechner->Betrag_Verlassen(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Einheit_Bearbeiten(); });
    // activated() reports only choices made by the user. Setting the index in showEvent or
    // Setze_Modell therefore does not apply the model's defaults again.
    connect(CB_BWKModell, &QComboBox::activated, this, [this](int i) { Setze_Modell(i); });
    resize(560, 640);
}

// The order matters: block the handlers, take the snapshot, make sure a record exists, let the
// settings model act on it, and only then fill the controls. Initialisiert must be true again
// before Check_Status, which otherwise returns without choosing a page.
void TForm_BWK::showEvent(QShowEvent *e)
{
    TForm_BWK_Basis::showEvent(e);
    if (!DM_Gebaeude)
        return;
    const bool nurLesen = buildings::Nur_Lesen();
    data::DataSet &g = Zeile();
    data::DataSet &r = Record();
    Initialisiert = false;
    Stand_Merken();
    // A building without a cost record gets one, since all choices are stored there. It is marked
    // as appended, so cancelling removes it again.
    if (!nurLesen && r.isActive() && r.isEmpty()) {
        r.append();
        Post_DataSet(r);
        Record_Angehaengt();
    }
    bwk_Einstellungen(m_dienste.Datenbank).Bei_Oeffnen(r, g, nurLesen);
    for (QWidget *w : {static_cast<QWidget *>(Gruppe_Berechnung), static_cast<QWidget *>(Gruppe_Form),
                       static_cast<QWidget *>(Gruppe_Ansatz), static_cast<QWidget *>(CheckBox_Schoenheit),
                       static_cast<QWidget *>(CB_BWKModell)})
        w->setEnabled(!nurLesen);
    if (!nurLesen && r.isActive() && !r.isEmpty())
        Edit_DataSet(r);
    const bool mitFlaeche = Mit_Flaeche();
    for (QWidget *w : QM_Controls)
        w->setVisible(mitFlaeche);
    // The building offers the per-m² method even without a rental area; Check_Status then leaves
    // the lump sum as the input.
    Radio_Ansatz[2]->setVisible(true);
    CB_BWKModell->setCurrentIndex(r.isActive() && !r.isEmpty() ? F(r, "BWK_MODELL").asInteger() : 0);
    Radios_Anzeigen();
    Schoenheit_Bindung(false);
    Initialisiert = true;
    Check_Status();
}

void TForm_BWK::Setze_Modell(int Modell)
{
    data::DataSet &r = Record();
    if (!r.isActive() || r.isEmpty())
        return;
    if (!buildings::Nur_Lesen())
        bwk_Einstellungen(m_dienste.Datenbank).Setze(r, Modell, false);
    // The model may have changed several method columns at once. The handlers stay blocked until
    // all controls show the new values, and the page is then chosen in a single step.
    // Schoenheit_Bindung ignores this flag and recalculates in between.
    Initialisiert = false;
    CB_BWKModell->setCurrentIndex(Modell);
    Radios_Anzeigen();
    Schoenheit_Bindung();
    Initialisiert = true;
    Check_Status();
}

// Returns true if the component has been dealt with here, including when the user cancelled;
// otherwise Komponente would open the general dialog right after it. Only administration and loss
// of rent under the ImmoWertV21 model have dialogs of their own.
bool TForm_BWK::Sonderdialog(int Anteil)
{
    if (CB_BWKModell->currentIndex() != ertrag::kModell_ImmoWertV21
        || (Anteil != ertrag::Verwaltung && Anteil != ertrag::Mietausfall))
        return false;
    int ergebnis;
    if (Anteil == ertrag::Verwaltung) {
        TFormBWKVerwaltungskosten dialog(this);
        ergebnis = dialog.exec();
    } else {
        TFormBWKMietausfallwagnis dialog(this);
        ergebnis = dialog.exec();
    }
    if (ergebnis == QDialog::Accepted && !buildings::Nur_Lesen()) {
        if (Anteil == ertrag::Verwaltung)
            DM_Gebaeude->Berechne_Verwaltungskosten();
        else
            DM_Gebaeude->Berechne_Mietausfallwagnis();
        // The dialog's OK has posted the record, so it is put back into edit state before the
        // component sum is taken.
        Edit_DataSet(Record());
        m_rechner->Calc_Form_Einzel(Record());
    }
    return true;
}

// Opens the unit dialog for the row selected in the grid and afterwards recalculates the building
// from all units. That happens after a cancel too, and leaves the building record in edit state.
void TForm_BWK::Einheit_Bearbeiten()
{
    data::Query &m = DM_Gebaeude->IBQuery_Mieteinheiten();
    if (!m.isActive() || m.isEmpty())
        return;
    // Remembered because the dialog posts data and the cursor may not be on the same unit
    // afterwards. A unit without a cost record ID has nothing to search for and is not looked up
    // again.
    const QVariant bwk = F(m, "ID_BWK").value();
    TForm_BWK_Meh dialog(m_dienste, this);
    dialog.setWindowTitle(
        QStringLiteral("Bewirtschaftungskosten (BWK) für die Mieteinheit: %1").arg(F(m, "NUTZUNG").asString()));
    // A unit that has no percentage yet gets it calculated before the dialog is shown, so it is
    // already part of the snapshot taken there.
    if (F(m, "BWK_PROZ").isNull())
        dialog.Rechner().Calc_BWK_Proz();
    dialog.exec();
    if (!bwk.isNull())
        m.locate(QStringLiteral("ID_BWK"), bwk);
    if (buildings::Nur_Lesen())
        return;
    Edit_DataSet(Record());
    m_rechner->Calc_Berech_Einzel();
}

// --- rental unit ---------------------------------------------------------------------------------------

TForm_BWK_Meh::TForm_BWK_Meh(qz::Dienste &Dienste, QWidget *owner)
    : TForm_BWK_Basis(Dienste, BWK_Rechner::Ebene::Einheit, owner)
{
    setObjectName(QStringLiteral("Form_BWK_Meh"));
    setProperty("HelpContext", 78400);
    resize(520, 560);
}

void TForm_BWK_Meh::showEvent(QShowEvent *e)
{
    TForm_BWK_Basis::showEvent(e);
    if (!DM_Gebaeude)
        return;
    data::DataSet &r = Record();
    Initialisiert = false;
    Stand_Merken();
    if (!buildings::Nur_Lesen() && r.isActive()) {
        if (r.isEmpty()) {
            r.append();
            Post_DataSet(r);
            Record_Angehaengt();
        }
        Edit_DataSet(r);
    }
    const bool mitFlaeche = Mit_Flaeche();
    for (QWidget *w : QM_Controls)
        w->setVisible(mitFlaeche);
    // Must come before Radios_Anzeigen, which checks whether this button is hidden and in that
    // case marks the lump sum instead.
    Radio_Ansatz[2]->setVisible(mitFlaeche);
    Radios_Anzeigen();
    Schoenheit_Bindung(false);
    Initialisiert = true;
    Check_Status();
}

// --- one component ----------------------------------------------------------------------------------------

TForm_BWK_Form_Einzel::TForm_BWK_Form_Einzel(qz::Dienste &Dienste, int Anteil_, QWidget *owner)
    : TForm_StdDlg(owner)
    , Anteil(Anteil_)
    , m_dienste(Dienste)
{
    setObjectName(QStringLiteral("Form_BWK_Form_Einzel"));
    setProperty("HelpContext", 78400);
    // The building is only the default. Set_BWK_Quelle and Set_Bezugsquelle can replace record and
    // reference until the first show, when the edit fields are created on these sources; a later
    // change would not reach existing fields.
    if (DM_Gebaeude) {
        m_record = DM_Gebaeude->DS_BWK;
        m_bezug = DM_Gebaeude->DS_Gebaeude;
    }
    m_rohertrag = QStringLiteral("MIETE_ORT_JAHR");
    m_flaeche = QStringLiteral("FLAECHE_MIETEINHEITEN");
    auto *flaeche = new QWidget(this);
    auto *v = new QVBoxLayout(flaeche);
    auto *gruppe = new QGroupBox(QStringLiteral("Bewertungsansatz"), flaeche);
    auto *gl = new QHBoxLayout(gruppe);
    ComboBox1 = new QComboBox(gruppe);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    gl->addWidget(ComboBox1, 1);
    Button_Nachschlagen = new QPushButton(QStringLiteral("..."), gruppe);
    Button_Nachschlagen->setObjectName(QStringLiteral("SpeedButton_Nachschlagen"));
    Button_Nachschlagen->setToolTip(QStringLiteral("Nachschlagetabellen"));
    gl->addWidget(Button_Nachschlagen);
    v->addWidget(gruppe);
    Label_Hinweis = new QLabel(flaeche);
    Label_Hinweis->setObjectName(QStringLiteral("Label_Hinweis"));
    v->addWidget(Label_Hinweis);
    Seiten = new QStackedWidget(flaeche);
    v->addWidget(Seiten, 1);
    // the pages are bound on show, when the sources are known
    for (int i = 0; i < 3; ++i) {
        auto *s = new QWidget(Seiten);
        // The layout installs itself on the page, so it needs no variable; showEvent fetches it
        // again through the page's layout().
        new QGridLayout(s);
        Seiten->addWidget(s);
    }
    Einzelaufstellung = new QTabWidget(Seiten);
    Einzelaufstellung->setObjectName(QStringLiteral("PageControl_Einzel"));
    Seiten->addWidget(Einzelaufstellung);
    // These labels are in no layout yet. The first show puts one on the percentage page and one on
    // the lump-sum page, and the layout gives each its new parent.
    for (int i = 0; i < 2; ++i) {
        Panel_Prozent[i] = new QLabel(flaeche);
        Panel_Prozent[i]->setObjectName(QStringLiteral("Panel_Prozent%1").arg(i + 1));
    }
    // A null Edit_Prozent tells showEvent that the pages are still to be built.
    Edit_Prozent = Edit_Betrag = Edit_QM = nullptr;
    for (auto &e : Edit_Zeile)
        e = nullptr;
    Bezeichnung[0] = Bezeichnung[1] = nullptr;
    Hauptlayout->insertWidget(0, flaeche, 1);
    connect(ComboBox1, &QComboBox::activated, this, [this](int i) { Set_Art(i); });
    connect(Button_Nachschlagen, &QPushButton::clicked, this, [this] { Nachschlagen(); });
    resize(520, 360);
}

void TForm_BWK_Form_Einzel::Set_Bezugsquelle(data::DataSource *Quelle, const QString &Rohertrag, const QString &Flaeche)
{
    m_bezug = Quelle;
    m_rohertrag = Rohertrag;
    m_flaeche = Flaeche;
}

data::DataSet *TForm_BWK_Form_Einzel::Record() const
{
    return m_record ? m_record->dataSet() : nullptr;
}

// Gives 0 for a missing or closed source, an empty data set, an unknown field and a null value
// alike. Callers that divide by the result must check for 0, as Zeige_Prozent does.
double TForm_BWK_Form_Einzel::Bezug(const QString &Feld) const
{
    data::DataSet *ds = m_bezug ? m_bezug->dataSet() : nullptr;
    if (!ds || !ds->isActive() || ds->isEmpty())
        return 0;
    const data::Field *f = ds->findField(Feld);
    return f && !f->isNull() ? f->asFloat() : 0;
}

namespace {
// Turns an invalid component number into an exception that carries the caller's message, so the
// getters and Set_Betrag can use the column names without checking for null.
const ertrag::Anteilspalten &bwk_Spalten_Von(int Anteil, const char *meldung)
{
    const ertrag::Anteilspalten *s = ertrag::Spalten(Anteil);
    if (!s)
        throw std::runtime_error(QString::fromUtf8(meldung).toStdString());
    return *s;
}
} // namespace

double TForm_BWK_Form_Einzel::Get_Prozent() const
{
    const auto &s =
        bwk_Spalten_Von(Anteil, "Es wurde keine gültige Art angegeben. Prozentsatz kann nicht ausgegeben werden.");
    return Record() ? Zahl(*Record(), s.Prozent) : 0;
}

double TForm_BWK_Form_Einzel::Get_Betrag() const
{
    const auto &s =
        bwk_Spalten_Von(Anteil, "Es wurde keine gültige Art angegeben. Summe kann nicht ausgegeben werden.");
    return Record() ? Zahl(*Record(), s.Betrag) : 0;
}

double TForm_BWK_Form_Einzel::Get_Betrag_QM() const
{
    const auto &s =
        bwk_Spalten_Von(Anteil, "Es wurde keine gültige Art angegeben. Summe/m² kann nicht ausgegeben werden.");
    return Record() ? Zahl(*Record(), s.QM) : 0;
}

// Writes to the record's edit buffer only; posting is left to done(). An invalid component throws
// even in read-only mode, because the columns are looked up first.
void TForm_BWK_Form_Einzel::Set_Betrag(double Wert)
{
    const auto &s =
        bwk_Spalten_Von(Anteil, "Es wurde keine gültige Art angegeben. Summe kann nicht geschrieben werden.");
    if (!Record() || buildings::Nur_Lesen())
        return;
    Edit_DataSet(*Record());
    F(*Record(), s.Betrag).setAsFloat(Wert);
}

void TForm_BWK_Form_Einzel::showEvent(QShowEvent *e)
{
    TForm_StdDlg::showEvent(e);
    const ertrag::Anteilspalten *s = ertrag::Spalten(Anteil);
    data::DataSet *r = Record();
    if (!s || !r || !DM_Gebaeude)
        return;
    const bool nurLesen = buildings::Nur_Lesen();
    // Opened for the name lists of the free cost lines; done() closes it again.
    if (DM_Nachschlagelisten_Gebaeude)
        DM_Nachschlagelisten_Gebaeude->Open_Betriebskosten();
    const QString titel = QString::fromUtf8(s->Titel);
    setWindowTitle(QStringLiteral("BWK - ") + titel);
    // the pages: percentage, lump sum, per m², itemised
    auto seite = [&](int i) { return static_cast<QGridLayout *>(Seiten->widget(i)->layout()); };
    // The fields are created once and reused when the same dialog is shown again, while the list
    // of methods and the values below are refreshed on every show.
    if (!Edit_Prozent) {
        QGridLayout *p = seite(0);
        Edit_Prozent = bwk_Edit(Seiten->widget(0), m_record, s->Prozent, true);
        p->addWidget(new QLabel(titel, Seiten->widget(0)), 0, 0);
        p->addWidget(Edit_Prozent, 0, 1);
        p->addWidget(new QLabel(QStringLiteral("% vom Rohertrag"), Seiten->widget(0)), 0, 2);
        // The temporary byte array lives until the end of the statement, and bwk_Edit turns the
        // pointer into a QString within it, so the pointer never dangles.
        p->addWidget(bwk_Edit(Seiten->widget(0), m_bezug, m_rohertrag.toLatin1().constData(), false), 1, 1);
        p->addWidget(new QLabel(QStringLiteral("€ Rohertrag"), Seiten->widget(0)), 1, 2);
        p->addWidget(new QLabel(QStringLiteral("= ") + titel, Seiten->widget(0)), 2, 0);
        p->addWidget(bwk_Edit(Seiten->widget(0), m_record, s->Betrag, false), 2, 1);
        p->addWidget(Panel_Prozent[0], 3, 1);
        QGridLayout *b = seite(1);
        Edit_Betrag = bwk_Edit(Seiten->widget(1), m_record, s->Betrag, true);
        b->addWidget(new QLabel(titel + QStringLiteral(" pauschal"), Seiten->widget(1)), 0, 0);
        b->addWidget(Edit_Betrag, 0, 1);
        b->addWidget(new QLabel(QStringLiteral("€ pro Jahr"), Seiten->widget(1)), 0, 2);
        b->addWidget(new QLabel(QStringLiteral("entspricht"), Seiten->widget(1)), 1, 0);
        b->addWidget(Panel_Prozent[1], 1, 1);
        b->addWidget(new QLabel(QStringLiteral("% vom Rohertrag"), Seiten->widget(1)), 1, 2);
        QGridLayout *q = seite(2);
        Edit_QM = bwk_Edit(Seiten->widget(2), m_record, s->QM, true);
        q->addWidget(new QLabel(titel + QStringLiteral(" je m²"), Seiten->widget(2)), 0, 0);
        q->addWidget(Edit_QM, 0, 1);
        q->addWidget(new QLabel(QStringLiteral("€/m² bei"), Seiten->widget(2)), 0, 2);
        q->addWidget(bwk_Edit(Seiten->widget(2), m_bezug, m_flaeche.toLatin1().constData(), false), 0, 3);
        q->addWidget(new QLabel(QStringLiteral("m²"), Seiten->widget(2)), 0, 4);
        q->addWidget(new QLabel(QStringLiteral("= ") + titel, Seiten->widget(2)), 1, 0);
        q->addWidget(bwk_Edit(Seiten->widget(2), m_record, s->Betrag, false), 1, 1);
        buildings::Beim_Verlassen(Edit_Prozent, [this] { Prozent_Verlassen(); });
        buildings::Beim_Verlassen(Edit_Betrag, [this] { Betrag_Verlassen(); });
        buildings::Beim_Verlassen(Edit_QM, [this] { QM_Verlassen(); });
        if (Anteil == ertrag::Betrieb) {
            data::DataSource *z = DM_Gebaeude->DS_Betriebskosten;
            for (int p = 0; p < 2; ++p) {
                auto *w = new QWidget(Einzelaufstellung);
                auto *l = new QGridLayout(w);
                for (int i = 0; i < 8; ++i) {
                    const int nr = p * 8 + i + 1;
                    const QByteArray feld = QByteArray("WERT") + QByteArray::number(nr);
                    Edit_Zeile[nr - 1] = bwk_Edit(w, z, feld.constData(), true);
                    if (nr <= 14) {
                        l->addWidget(new QLabel(QString::fromUtf8(ertrag::Betriebskostenzeile(nr)), w), i, 0);
                    } else {
                        auto *c = new TQZIBComboEdit(w);
                        c->setObjectName(QStringLiteral("QZIBComboEdit_BEZ%1").arg(nr));
                        c->SetIB_Database(&m_dienste.Datenbank.Hauptdatenbank());
                        c->SetIB_TableName(QStringLiteral("N_BETRIEBSKOSTEN"));
                        buildings::Auswahlspalten(c);
                        c->SetDataSource(z);
                        c->SetDataField(QStringLiteral("BEZ%1").arg(nr));
                        c->SetReadOnly(nurLesen);
                        Bezeichnung[nr - 15] = c;
                        l->addWidget(c, i, 0);
                    }
                    l->addWidget(Edit_Zeile[nr - 1], i, 1);
                    l->addWidget(new QLabel(QStringLiteral("€"), w), i, 2);
                    buildings::Beim_Verlassen(Edit_Zeile[nr - 1], [this, nr] { Zeile_Verlassen(nr); });
                }
                Einzelaufstellung->addTab(w, p == 0 ? QStringLiteral("Seite &1") : QStringLiteral("Seite &2"));
            }
        }
    }
    // the kinds this component offers
    const BWK_Modell modell = bwk_Einstellungen(m_dienste.Datenbank);
    const int n = modell.Vorgabemodell();
    ComboBox1->clear();
    const QList<QString> arten = ertrag::Bewertungsansaetze();
    // A component offers only the first s->Arten methods. The list index is at once the page index
    // and the stored value, so methods can be left out at the end of the list only.
    for (int i = 0; i < s->Arten; ++i)
        ComboBox1->addItem(arten.at(i));
    if (Anteil == ertrag::Instandhaltung)
        Label_Hinweis->setText(F(*r, "FLAG_SCHOENHEIT").asInteger() != 0
                                   ? QStringLiteral("(*) incl. Schönheitsreparaturen")
                                   : QStringLiteral("(*) excl. Schönheitsreparaturen"));
    Label_Hinweis->setVisible(Anteil == ertrag::Instandhaltung);
    const data::Field &art = F(*r, s->Art);
    // A record without a stored method starts with the default of the settings model. A number
    // this component does not offer becomes 0: with three methods, a stored 3 opens the percentage
    // page.
    int index = art.isNull() ? modell.Vorgabeart(Anteil, n) : art.asInteger();
    if (index < 0 || index >= s->Arten)
        index = 0;
    if (Anteil == ertrag::Betrieb) {
        DM_Gebaeude->Open_Betriebskosten(F(*r, "ID").asInteger(), 0);
        data::Query &b = DM_Gebaeude->IBQuery_Betriebskosten();
        if (!nurLesen) {
            // The itemised fields need a row to write to, so an empty one is created on first use.
            if (b.isEmpty()) {
                b.append();
                Post_DataSet(b);
            }
            Edit_DataSet(b);
        }
    }
    if (!nurLesen)
        Edit_DataSet(*r);
    // -1 marks the opening call. It keeps Set_Art from returning early because of an equal index
    // and makes it write the method only if the record holds a different one.
    m_art = -1;
    ComboBox1->setCurrentIndex(index);
    Set_Art(index);
}

// Derives the share from the amount: 1,200 € of a gross yield of 24,000 € gives 1200 * 100 / 24000
// = 5. Without a gross yield the labels are emptied instead of dividing by zero.
void TForm_BWK_Form_Einzel::Zeige_Prozent()
{
    const double roh = Bezug(m_rohertrag);
    const QString text = roh != 0 ? qz::text::formatFixed(Get_Betrag() * 100 / roh, 1, true) : QString();
    for (QLabel *p : Panel_Prozent)
        p->setText(text);
}

// Switches the method, the page and the stored column together. When the lump-sum or per-m² page
// is left, or its method chosen again, the percentage is brought up to date first, even if the
// index does not change.
void TForm_BWK_Form_Einzel::Set_Art(int Index)
{
    if (m_art == 1 || m_art == 2)
        Zeige_Prozent();
    if (Index == m_art)
        return;
    const ertrag::Anteilspalten *s = ertrag::Spalten(Anteil);
    if (m_art >= 0 && !buildings::Nur_Lesen() && Record()) {
        Edit_DataSet(*Record());
        F(*Record(), s->Art).setAsInteger(Index);
    } else if (m_art < 0 && !buildings::Nur_Lesen() && Record() && F(*Record(), s->Art).asInteger() != Index) {
        Edit_DataSet(*Record());
        F(*Record(), s->Art).setAsInteger(Index);
    }
    m_art = Index;
    // The itemised page needs more height than the three short ones; the width the user has set is
    // kept.
    resize(width(), Index == 3 ? 505 : 360);
    Seiten->setCurrentIndex(Index);
    // Collected on each call because the fields exist only after the first show. Edit_Zeile[0]
    // stays null for components without an itemised list, and the focus is then left where it is.
    QWidget *fokus[] = {Edit_Prozent, Edit_Betrag, Edit_QM, Edit_Zeile[0]};
    if (Index >= 0 && Index < 4 && fokus[Index])
        fokus[Index]->setFocus();
}

void TForm_BWK_Form_Einzel::Prozent_Verlassen()
{
    // The labels show the percentage as entered rather than one derived back from the rounded
    // amount. asprintf ignores the locale and writes a decimal point.
    const QString text = QString::asprintf("%.3f", Get_Prozent());
    for (QLabel *p : Panel_Prozent)
        p->setText(text);
    // Example: 3.5 % of a gross yield of 24,000 € gives 3.5 * 24000 / 100 = 840 €. A missing gross
    // yield counts as 0 and sets the amount to 0.
    Set_Betrag(static_cast<double>(Runden(2, Get_Prozent() * Bezug(m_rohertrag) / 100)));
}

void TForm_BWK_Form_Einzel::Betrag_Verlassen()
{
    // The amount itself is already in the record through its bound field, so only the derived
    // share has to follow.
    Zeige_Prozent();
}

void TForm_BWK_Form_Einzel::QM_Verlassen()
{
    // Example: 12.50 €/m² at 80 m² gives 1,000 €. The share is refreshed afterwards because it is
    // calculated from the amount just written.
    Set_Betrag(static_cast<double>(Runde_Produkt(2, Get_Betrag_QM(), Bezug(m_flaeche))));
    Zeige_Prozent();
}

// Takes the sum over all sixteen lines anew each time, instead of adding the changed one, so
// corrected and emptied lines are covered too. Empty lines are passed on as "no value" and remain
// distinguishable from an entered 0.
void TForm_BWK_Form_Einzel::Zeile_Verlassen(int Nr)
{
    data::Query &b = DM_Gebaeude->IBQuery_Betriebskosten();
    if (!buildings::Nur_Lesen() && b.isActive() && !b.isEmpty()) {
        QList<std::optional<double>> werte;
        for (int i = 1; i <= 16; ++i) {
            const data::Field &f = F(b, QStringLiteral("WERT%1").arg(i).toLatin1().constData());
            werte.append(f.isNull() ? std::nullopt : std::optional<double>(f.asFloat()));
        }
        Set_Betrag(ertrag::Summe_Einzelaufstellung(werte));
    }
    if (Nr == 8) {
        Einzelaufstellung->setCurrentIndex(1);
        if (Edit_Zeile[8])
            Edit_Zeile[8]->setFocus();
    }
}

void TForm_BWK_Form_Einzel::Nachschlagen()
{
    // The last entry stands for the itemised page, which has no single target field. The picker
    // can still be opened there, but its result is dropped.
    TQZ_DBEdit *ziel[] = {Edit_Prozent, Edit_Betrag, Edit_QM, nullptr};
    const int i = Seiten->currentIndex();
    const QString alt = i >= 0 && i < 3 && ziel[i] ? ziel[i]->text() : QString();
    const QString neu = bwk_Nachschlagen(this, alt);
    if (i < 0 || i >= 3 || !ziel[i] || neu.trimmed().isEmpty() || neu == alt || buildings::Nur_Lesen() || !Record())
        return;
    bool ok = false;
    const double w = bwk_Text_Zahl(neu, ok);
    if (!ok)
        return;
    const ertrag::Anteilspalten *s = ertrag::Spalten(Anteil);
    // Page index, edit field and column run in the same order in both arrays, so one index selects
    // what is shown and what is written.
    const char *spalten[] = {s->Prozent, s->Betrag, s->QM};
    Edit_DataSet(*Record());
    F(*Record(), spalten[i]).setAsFloat(w);
    // Writing to the field directly does not count as leaving it, so the matching calculation is
    // started by hand.
    if (i == 0)
        Prozent_Verlassen();
    else if (i == 1)
        Betrag_Verlassen();
    else
        QM_Verlassen();
}

// On OK the itemised row is posted first and the record with its total second; both must happen
// before the cost query is closed. The final cancel discards whatever is still pending in the
// record, so edit state never outlasts this dialog and the opener has to request it again.
void TForm_BWK_Form_Einzel::done(int r)
{
    if (DM_Gebaeude && Record()) {
        data::Query &b = DM_Gebaeude->IBQuery_Betriebskosten();
        if (r == QDialog::Accepted && !buildings::Nur_Lesen()) {
            if (Anteil == ertrag::Betrieb && b.isActive())
                Post_DataSet(b);
            Post_DataSet(*Record());
        }
        if (Anteil == ertrag::Betrieb)
            DM_Gebaeude->Close_Betriebskosten();
        bwk_Abbrechen(Record());
    }
    if (DM_Nachschlagelisten_Gebaeude)
        DM_Nachschlagelisten_Gebaeude->Close_Betriebskosten();
    TForm_StdDlg::done(r);
}

// --- ImmoWertV 2021 ---------------------------------------------------------------------------------------

// A row "input × input = result" or "input % of reference = result".
struct BwkZeile {
    // Column names of the cost record, with the text shown between the two inputs in second place;
    // the right-hand column may lie on the building instead, depending on the next field.
    const char *Links, *Operator, *Rechts, *Ergebnis;
    bool Rechts_Gebaeude; // the reference lies on the building
    const char *Gruppe_Nachschlagen; // group of the value picker (source "ImmoWertV21")
    const char *Feld_Nachschlagen; // the field the picker fills
};
struct BwkGruppe {
    const char *Titel; // nullptr: no frame of its own
    QList<BwkZeile> Zeilen;
};
struct BwkAbschnitt {
    const char *Titel;
    QList<BwkGruppe> Gruppen;
};

namespace {

// One input row with its value-picker button; every input recomputes on
// leaving.
void bwk_Zeile(QWidget *dialog, QWidget *box, QGridLayout *l, int z, const BwkZeile &zl,
               const std::function<void()> &rechnen)
{
    data::DataSource *r = DM_Gebaeude ? DM_Gebaeude->DS_BWK : nullptr;
    data::DataSource *g = DM_Gebaeude ? DM_Gebaeude->DS_Gebaeude : nullptr;
    TQZ_DBEdit *links = bwk_Edit(box, r, zl.Links, true);
    // A reference on the building is display only, for example the gross yield, and therefore
    // needs no recalculation on leaving; a value of the cost record is an input.
    TQZ_DBEdit *rechts = bwk_Edit(box, zl.Rechts_Gebaeude ? g : r, zl.Rechts, !zl.Rechts_Gebaeude);
    l->addWidget(links, z, 0);
    l->addWidget(new QLabel(QString::fromUtf8(zl.Operator), box), z, 1);
    l->addWidget(rechts, z, 2);
    l->addWidget(new QLabel(QStringLiteral("="), box), z, 4);
    l->addWidget(bwk_Edit(box, r, zl.Ergebnis, false), z, 5);
    l->addWidget(new QLabel(QStringLiteral("€"), box), z, 6);
    buildings::Beim_Verlassen(links, rechnen);
    if (!zl.Rechts_Gebaeude)
        buildings::Beim_Verlassen(rechts, rechnen);
    auto *b = new QPushButton(QStringLiteral("..."), box);
    b->setToolTip(QStringLiteral("Nachschlagetabellen"));
    l->addWidget(b, z, 3);
    const QString gruppe = QString::fromUtf8(zl.Gruppe_Nachschlagen);
    const QString feld = QString::fromLatin1(zl.Feld_Nachschlagen);
    // Group, field and calculation are captured by value, because the row description exists only
    // while the constructor runs but the button is clicked later. The dialog as context object
    // ends the connection when it is destroyed.
    QObject::connect(b, &QPushButton::clicked, dialog, [dialog, gruppe, feld, rechnen] {
        data::DataSet &bwk = DM_Gebaeude->IBQuery_BWK();
        const data::Field &f = bwk.fieldByName(feld);
        const QString alt = f.isNull() ? QStringLiteral("0,0") : f.asString();
        const QString neu = bwk_Nachschlagen(dialog, alt, QStringLiteral("ImmoWertV21"), gruppe);
        bool ok = false;
        const double w = bwk_Text_Zahl(neu, ok);
        // Nothing is written in read-only mode, for unreadable text or for an unchanged value.
        // Since an empty field is passed as "0,0", picking exactly that leaves it empty.
        if (buildings::Nur_Lesen() || !ok || neu == alt)
            return;
        Edit_DataSet(bwk);
        bwk.fieldByName(feld).setAsFloat(w);
        rechnen();
    });
}

} // namespace

// Builds the whole window from a nested description of sections, groups and rows. Rechnen is
// copied into every input, so leaving any of them recalculates all results of the dialog and not
// just its own row.
TForm_BWK_ImmoWertV21::TForm_BWK_ImmoWertV21(const char *Name, const QString &Titel,
                                             const QList<BwkAbschnitt> &Abschnitte, const char *Summe,
                                             std::function<void()> Rechnen, QWidget *owner)
    : TForm_StdDlg(owner)
{
    setObjectName(QString::fromLatin1(Name));
    setWindowTitle(Titel);
    auto *flaeche = new QWidget(this);
    auto *v = new QVBoxLayout(flaeche);
    for (const BwkAbschnitt &a : Abschnitte) {
        auto *abschnitt = new QGroupBox(QString::fromUtf8(a.Titel), flaeche);
        auto *al = new QVBoxLayout(abschnitt);
        for (const BwkGruppe &gr : a.Gruppen) {
            QWidget *box = gr.Titel ? new QGroupBox(QString::fromUtf8(gr.Titel), abschnitt) : new QWidget(abschnitt);
            auto *l = new QGridLayout(box);
            int z = 0;
            for (const BwkZeile &zl : gr.Zeilen)
                bwk_Zeile(this, box, l, z++, zl, Rechnen);
            al->addWidget(box);
        }
        v->addWidget(abschnitt);
    }
    // The total line is optional: a null column name leaves it out.
    if (Summe) {
        auto *summe = new QGridLayout;
        buildings::Feldzeile(summe, 0, Titel + QStringLiteral(" insgesamt"),
                             DM_Gebaeude ? DM_Gebaeude->DS_BWK : nullptr, QString::fromLatin1(Summe),
                             QStringLiteral("€"), false);
        v->addLayout(summe);
    }
    Hauptlayout->insertWidget(0, flaeche, 1);
    // The record enters edit state at construction, not on show; done() ends that state with a
    // post or a cancel.
    if (DM_Gebaeude && !buildings::Nur_Lesen() && DM_Gebaeude->IBQuery_BWK().isActive())
        Edit_DataSet(DM_Gebaeude->IBQuery_BWK());
}

void TForm_BWK_ImmoWertV21::done(int r)
{
    if (DM_Gebaeude && !buildings::Nur_Lesen()) {
        data::DataSet &bwk = DM_Gebaeude->IBQuery_BWK();
        // OK only posts: the contract's transaction is committed or rolled
        // back with the contract, so "Abbrechen" of the entry window still
        // undoes
        if (r == QDialog::Accepted)
            Post_DataSet(bwk);
        else
            bwk_Abbrechen(&bwk);
    }
    TForm_StdDlg::done(r);
}

namespace {
// Serves as the picker group for flats and for garages, including the commercial garages, which
// have no group of their own.
constexpr const char *kBwkWohnnutzung = "Verwaltungskosten - Wohnnutzung";
constexpr const char *kBwkAnzahl = "Anzahl  * Pauschale";
} // namespace

TFormBWKVerwaltungskosten::TFormBWKVerwaltungskosten(QWidget *owner)
    : TForm_BWK_ImmoWertV21(
        "FormBWKVerwaltungskosten", QStringLiteral("Verwaltungskosten"),
        {{" Wohnen ",
          {{" Wohnungen ",
            {{"VERW_WOHNUNG_ANZ", kBwkAnzahl, "VERW_WOHNUNG_PAUSCH", "VERW_WOHNUNG_WERT", false, kBwkWohnnutzung,
              "VERW_WOHNUNG_PAUSCH"}}},
           {" Garagen ",
            {{"VERW_GARAGE_ANZ", kBwkAnzahl, "VERW_GARAGE_PAUSCH", "VERW_GARAGE_WERT", false, kBwkWohnnutzung,
              "VERW_GARAGE_PAUSCH"}}}}},
         {" Gewerbe ",
          {{nullptr,
            {{"VERW_GEWERBE_PROZ", "% vom Rohertrag", "MIETE_ORT_JAHR_G", "KOSTEN_VERW_G", true,
              "Verwaltungskosten - gewerbliche Nutzung", "VERW_GEWERBE_PROZ"}}},
           {" Garagen ",
            {{"VERW_GARAGE_ANZ_G", kBwkAnzahl, "VERW_GARAGE_PAUSCH_G", "VERW_GARAGE_WERT_G", false, kBwkWohnnutzung,
              "VERW_GARAGE_PAUSCH_G"}}}}}},
        "KOSTEN_VERW",
        [] {
            // The row results are not calculated in the dialog but by the data module, which
            // writes them where the bound fields show them. The opener runs the same calculation
            // once more after OK.
            if (DM_Gebaeude)
                DM_Gebaeude->Berechne_Verwaltungskosten();
        },
        owner)
{ }

TFormBWKMietausfallwagnis::TFormBWKMietausfallwagnis(QWidget *owner)
    : TForm_BWK_ImmoWertV21(
        "FormBWKMietausfallwagnis", QStringLiteral("Mietausfallwagnis"),
        {{" Wohnen ",
          {{nullptr,
            {{"MIETAUSFALL_PROZ_W", "% vom Rohertrag", "MIETE_ORT_JAHR", "KOSTEN_MIETAUSFALL_W", true,
              "Mietausfallwagnis", "MIETAUSFALL_PROZ_W"}}}}},
         {" Gewerbe ",
          {{nullptr,
            {{"MIETAUSFALL_PROZ_G", "% vom Rohertrag", "MIETE_ORT_JAHR_G", "KOSTEN_MIETAUSFALL_G", true,
              "Mietausfallwagnis", "MIETAUSFALL_PROZ_G"}}}}}},
        "MIETAUSFALLWAGNIS",
        [] {
            // Both rows take their gross yield from the building, residential and commercial
            // separately, and each has its own percentage in the cost record. One call updates
            // both results and the total.
            if (DM_Gebaeude)
                DM_Gebaeude->Berechne_Mietausfallwagnis();
        },
        owner)
{ }

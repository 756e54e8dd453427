/*
 * Runs the modal assistants that produce conversion factors between a sold property and its
 * standard land value. The shared base supplies the source and group lists of a lookup table, the
 * read-only test and the posting. A dialog binds its controls to columns of one data set, by
 * default the contract's land row, and the mode decides which columns those are. On show it puts
 * the row into edit mode and calculates, each choice calculates again, and OK posts the row.
 * Panels and controls must exist before the mode is set, because setting it binds them. The plot
 * shape dialog only displays a reciprocal.
 */
#include "landindex/ui/tform_umrechnung_faktor.h"

#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/mainwindowlink.h"
#include "core/tdbeinstellungen.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "landindex/tdm_bodenpreisindex.h"
#include "lookup/nachschlagetabellen.h"
#include "lookup/ui/tnachschlagetabellenf.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"
#include "platform/text/ausnahmeprotokoll.h"
#include "platform/text/numberformat.h"
#include "widgets/controls/ui/tqz_dbedit.h"
#include "widgets/controls/ui/tqz_dblookupcombobox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using qz::landindex::Umrechnungsmerkmal;
namespace M = qz::landindex::Methode;

namespace qz::landindex {

// Hook for the formula assistant. While it is empty, Formel_Zeigen reports the function as
// unavailable. Wert goes in as the current factor and comes back as the new one; a result of false
// means the factor must stay as it is.
std::function<bool(QWidget *Besitzer, double &Wert)> Formelassistent_Wert;

// The path held by the land index data module wins when it is not empty. Otherwise the module
// settings supply it, and without those the result is an empty string, which callers pass on as it
// is.
QString Nachschlagepfad()
{
    if (DM_Bodenpreisindex && !DM_Bodenpreisindex->Pfad_Nachschlagetabellen.isEmpty())
        return DM_Bodenpreisindex->Pfad_Nachschlagetabellen;
    const TModulspezifische_Einstellungen *m = qz::MainWindowLink::current().Modulspezifische_Einstellungen();
    return m ? m->Pfad_Nachschlagetabellen : QString();
}

void Quellen_Fuellen(QComboBox &Combo, const QString &Tabelle, const QString &Text)
{
    // Refilling moves the current index, and the blocker keeps those signals from looking like a
    // change of selection to listeners.
    const QSignalBlocker sperre(&Combo);
    QStringList quellen;
    try {
        Lese_Quellen_der_Nachschlagetabelle(Nachschlagepfad(), Tabelle, quellen);
    } catch (const std::exception &) {
        // no folder or no table: the list stays empty
    }
    Combo.clear();
    Combo.addItems(quellen);
    // A stored source that the list lacks gives index -1, so nothing is selected. An editable box
    // still shows the stored text, because it is set separately below.
    Combo.setCurrentIndex(Combo.findText(Text));
    if (Combo.isEditable())
        Combo.setEditText(Text);
}

// Groups belong to one source, so without a source nothing is read and the list ends up empty. A
// failed read is logged instead of being thrown, and the box is still cleared and refilled with
// what was read.
void Gruppen_Fuellen(QComboBox &Combo, const QString &Tabelle, const QString &Quelle, const QString &Text)
{
    const QSignalBlocker sperre(&Combo);
    QStringList gruppen;
    if (!Quelle.isEmpty()) {
        try {
            Lese_Gruppen_der_Nachschlagetabelle(Nachschlagepfad(), Tabelle, Quelle, gruppen);
        } catch (const std::exception &) {
            qz::Ausnahme_Protokollieren("Umrechnungsfaktoren: Lesen der Gruppen");
        }
    }
    Combo.clear();
    Combo.addItems(gruppen);
    Combo.setCurrentIndex(Combo.findText(Text));
}

} // namespace qz::landindex

namespace {

// Reads a field as text and treats a null data set, a closed one and an unknown column alike: each
// gives an empty string. Callers can therefore use it before anything is bound.
QString ufdText(qz::data::DataSet *ds, const QString &feld)
{
    if (!ds || !ds->isActive())
        return {};
    const qz::data::Field *f = ds->findField(feld);
    return f ? f->asString() : QString();
}

// Keeps two cases apart for the reader: "-" means the characteristic has no column bound, while an
// empty text means the column is bound but holds no value. A value is shown with two decimals.
QString ufdWertText(const qz::landindex::Merkmalswert &m)
{
    if (!m.Gebunden)
        return QStringLiteral("-");
    return m.Wert ? qz::text::formatFixed(*m.Wert, 2, true) : QString();
}

QToolButton *ufdKnopf(QWidget *eltern, const QString &text, const QString &hinweis)
{
    auto *b = new QToolButton(eltern);
    b->setText(text);
    b->setToolTip(hinweis);
    return b;
}

// What differs between the three assistants of a characteristic.
struct UfdArt {
    // The name is plain ASCII and is decoded as Latin-1. The other texts contain umlauts or a
    // superscript and are decoded as UTF-8, so a new entry has to be saved in that encoding.
    const char *name, *caption, *merkmal;
    QList<std::pair<int, const char *>> methoden;
};

// The tables are built once and handed out by reference, so callers may keep the reference. Their
// order is the order of the radio buttons, and the method code in each pair is what the row
// stores. Any value other than GFZ and GRZ gets the area table.
const UfdArt &ufdArt(Umrechnungsmerkmal m)
{
    static const UfdArt gfz {"Form_GFZ_Faktor",
                             "(W)GFZ-Umrechnung",
                             "(W)GFZ",
                             {{M::Bundesdurchschnitt, "&Bundesdurchschnitt"},
                              {M::WertR, "&WertR"},
                              {M::Oertlich, "&örtlich"},
                              {M::Individuell, "&individuell"},
                              {M::Linear, "&linear"}}};
    static const UfdArt grz {"Form_GRZ_Faktor",
                             "GRZ-Umrechnung",
                             "GRZ",
                             {{M::Oertlich, "&örtlich"}, {M::Individuell, "&individuell"}, {M::Linear, "&linear"}}};
    static const UfdArt flaeche {"Form_Flaeche_Faktor",
                                 "Grundstücksflächen-Umrechnung",
                                 "Fläche (m²)",
                                 {{M::Oertlich, "&örtlich"},
                                  {M::Individuell, "&individuell"},
                                  {M::GFZ_Bereinigt, "&GFZ bereinigt"},
                                  {M::Nicht_GFZ_Bereinigt, "&nicht GFZ bereinigt"},
                                  {M::Grundstuecksgroessen, "Grundstücksgrößen"}}};
    return m == Umrechnungsmerkmal::GFZ ? gfz : m == Umrechnungsmerkmal::GRZ ? grz : flaeche;
}

} // namespace

// --- base of the table assistants -------------------------------------------------------------------

TForm_Faktordlg::TForm_Faktordlg(qz::Dienste &Dienste, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dienste(Dienste)
{ }

// Creates Quelle and Gruppe, so it has to run before Tabelle_Anzeigen or Gewaehlt touch them.
// Neu_Berechnen runs after a source or group was chosen, Wert_Uebernehmen after the table window
// closed. Either may be empty; then that step is skipped.
QWidget *TForm_Faktordlg::Tabellenpanel(QWidget *Eltern, std::function<void()> Neu_Berechnen,
                                        std::function<void(const QString &)> Wert_Uebernehmen)
{
    m_neu = std::move(Neu_Berechnen);
    m_wert = std::move(Wert_Uebernehmen);
    auto *panel = new QWidget(Eltern);
    auto *tl = new QHBoxLayout(panel);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->addWidget(new QLabel(QStringLiteral("Quelle:"), panel));
    Quelle = new QComboBox(panel);
    Quelle->setObjectName(QStringLiteral("ComboBox_Quelle"));
    tl->addWidget(Quelle, 1);
    tl->addWidget(new QLabel(QStringLiteral("Gruppe:"), panel));
    Gruppe = new QComboBox(panel);
    Gruppe->setObjectName(QStringLiteral("ComboBox_Gruppe"));
    tl->addWidget(Gruppe, 1);
    QToolButton *tabelle = ufdKnopf(panel, QStringLiteral("..."), QStringLiteral("Nachschlagetabelle"));
    tabelle->setObjectName(QStringLiteral("SpeedButton_Tabelle"));
    tl->addWidget(tabelle);
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // filling the lists from the row does not write back to the row.
    connect(Quelle, &QComboBox::activated, this, [this] { Gewaehlt(true); });
    connect(Gruppe, &QComboBox::activated, this, [this] { Gewaehlt(false); });
    connect(tabelle, &QToolButton::clicked, this, [this] {
        const QString wert = Tabelle_Zeigen();
        if (m_wert)
            m_wert(wert);
    });
    return panel;
}

// Only remembers the binding and reads nothing. The column names depend on the mode, so a derived
// dialog calls this again whenever its mode or data set changes, and Tabelle_Anzeigen then brings
// the lists up to date.
void TForm_Faktordlg::Tabelle_Binden(qz::data::DataSet *DataSet, const QString &Tabelle, const QString &Quellfeld,
                                     const QString &Gruppenfeld)
{
    m_tds = DataSet;
    m_tabelle = Tabelle;
    m_quellfeld = Quellfeld;
    m_gruppenfeld = Gruppenfeld;
}

// Brings the lists in line with the row. The sources are read again only on request, and the
// groups only when the row names a source, since they are looked up by it.
void TForm_Faktordlg::Tabelle_Anzeigen(bool Quellen_Lesen)
{
    const QString quelle = ufdText(m_tds, m_quellfeld);
    if (Quellen_Lesen)
        qz::landindex::Quellen_Fuellen(*Quelle, m_tabelle, quelle);
    if (!quelle.isEmpty())
        qz::landindex::Gruppen_Fuellen(*Gruppe, m_tabelle, quelle, ufdText(m_tds, m_gruppenfeld));
}

// Writes the user's choice to the row and then recalculates. Everything runs inside
// Fehler_Anzeigen, so when the row cannot be edited the exception skips both the write and the
// recalculation.
void TForm_Faktordlg::Gewaehlt(bool Quelle_Gewaehlt)
{
    if (!m_tds || !m_tds->isActive() || Nur_Lesen())
        return;
    Fehler_Anzeigen([&] {
        Edit_DataSet(*m_tds);
        if (Quelle_Gewaehlt) {
            m_tds->fieldByName(m_quellfeld).setAsString(Quelle->currentText());
            // A group of the old source means nothing under the new one, so the column is emptied
            // and the group list is refilled with no entry selected.
            m_tds->fieldByName(m_gruppenfeld).clear();
            qz::landindex::Gruppen_Fuellen(*Gruppe, m_tabelle, Quelle->currentText(), QString());
        } else {
            m_tds->fieldByName(m_gruppenfeld).setAsString(Gruppe->currentText());
        }
        if (m_neu)
            m_neu();
    });
}

// Opens the lookup table at the row's source and group and returns the picked value, or an empty
// string when the window set none. The value is not stored here; that is up to the callback given
// to Tabellenpanel.
QString TForm_Faktordlg::Tabelle_Zeigen()
{
    QString wert;
    Wert_aus_Nachschlagetabelle_Waehlen(this, qz::landindex::Nachschlagepfad(), m_tabelle, ufdText(m_tds, m_quellfeld),
                                        wert, ufdText(m_tds, m_gruppenfeld));
    Tabelle_Anzeigen();
    return wert;
}

bool TForm_Faktordlg::Nur_Lesen() const
{
    return m_dienste.Vertrag.Get_Read_Only();
}

// Returns false only when posting failed. A missing or closed data set and a read-only contract
// count as success, because there is nothing to save and OK must still be able to close the
// dialog.
bool TForm_Faktordlg::Posten(qz::data::DataSet *DataSet)
{
    if (!DataSet || !DataSet->isActive() || Nur_Lesen())
        return true;
    bool gut = false;
    Fehler_Anzeigen([&] {
        Post_DataSet(*DataSet);
        // Reached only when Post_DataSet did not throw, so a refused post leaves the result at
        // false after its message was shown.
        gut = true;
    });
    return gut;
}

// --- the assistant of one characteristic ------------------------------------------------------------

TForm_Umrechnung_Faktor::TForm_Umrechnung_Faktor(qz::Dienste &Dienste, Umrechnungsmerkmal Merkmal, QWidget *owner)
    : TForm_Faktordlg(Dienste, owner)
    , m_merkmal(Merkmal)
    , m_quelle(new qz::data::DataSource(nullptr, this))
{
    const UfdArt &a = ufdArt(Merkmal);
    setObjectName(QString::fromLatin1(a.name));
    setWindowTitle(QString::fromUtf8(a.caption));
    auto *flaeche = new QWidget(this);
    auto *r = new QGridLayout(flaeche);
    int zeile = 0;
    auto *methoden = new QGroupBox(QStringLiteral(" Methode "), flaeche);
    auto *ml = new QHBoxLayout(methoden);
    for (const auto &[code, text] : a.methoden) {
        auto *b = new QRadioButton(QString::fromUtf8(text), methoden);
        b->setObjectName(QStringLiteral("RadioButton%1").arg(code));
        // Without auto-exclusion a click on the checked button can switch it off, which
        // Methode_Geklickt turns into method 0. The price is that exclusivity has to be restored
        // by hand, which Methode_Anwenden does.
        b->setAutoExclusive(false);
        ml->addWidget(b);
        Methoden[code] = b;
        connect(b, &QRadioButton::clicked, this, [this, code = code](bool an) { Methode_Geklickt(code, an); });
    }
    r->addWidget(methoden, zeile++, 0, 1, 4);

    Panel_Tabelle = Tabellenpanel(flaeche, [this] { Methode_Anwenden(); });
    r->addWidget(Panel_Tabelle, zeile++, 0, 1, 4);

    r->addWidget(new QLabel(QString::fromUtf8(a.merkmal), flaeche), zeile, 1);
    r->addWidget(new QLabel(QStringLiteral("Koeffizient"), flaeche), zeile++, 2);
    // Registers each edit under its column suffix and sets no column yet. Binden later walks this
    // map and derives the real column from suffix and mode, so an edit added without this helper
    // would stay unbound.
    const auto edit = [&](const char *suffix, QWidget *eltern) {
        auto *e = new TQZ_DBEdit(eltern);
        e->setObjectName(QStringLiteral("DBEdit_") + QString::fromLatin1(suffix));
        e->SetDataSource(m_quelle);
        m_edits.insert(QString::fromLatin1(suffix), e);
        return e;
    };
    const auto merkmal = [&](QLineEdit *&e, const char *name) {
        e = new QLineEdit(flaeche);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        return e;
    };
    // the object's row and the standard land value's; mode 1 swaps them on show
    r->addWidget(new QLabel(QStringLiteral("Verkaufsobjekt"), flaeche), zeile, 0);
    // The row counter is not advanced until the coefficient is placed, so label, characteristic
    // and coefficient share one grid row. FormShow relies on this when it swaps the two rows
    // column by column.
    r->addWidget(merkmal(Objekt_Merkmal, "Edit_Objekt"), zeile, 1);
    r->addWidget(edit("BWO", flaeche), zeile++, 2);
    r->addWidget(new QLabel(QStringLiteral("Bodenrichtwert"), flaeche), zeile, 0);
    r->addWidget(merkmal(BRW_Merkmal, "Edit_BRW"), zeile, 1);
    r->addWidget(edit("VGO", flaeche), zeile++, 2);
    r->addWidget(new QLabel(QStringLiteral("Umrechnungsfaktor"), flaeche), zeile, 0);
    TQZ_DBEdit *fakt = edit("FAKT", flaeche);
    // The factor is a result, written by the calculation or by the formula assistant, and is
    // therefore not open to typing.
    fakt->SetReadOnly(true);
    fakt->setQZ_EditType(ttCalc);
    r->addWidget(fakt, zeile, 2);
    Formel = ufdKnopf(flaeche, QStringLiteral("f(x)"), QStringLiteral("Vergleichswertfunktionen"));
    Formel->setObjectName(QStringLiteral("SpeedButton_Formel"));
    r->addWidget(Formel, zeile++, 3);
    connect(Formel, &QToolButton::clicked, this, [this] { Formel_Zeigen(false); });
    // Created for each characteristic because Anzeigen writes to it without a test. Only (W)GFZ
    // puts it into the grid; for the others it is hidden, as it would otherwise float over the
    // panel without a layout.
    Zuschlag = new QLabel(flaeche);
    Zuschlag->setObjectName(QStringLiteral("Panel_Zuschlag"));
    if (Merkmal == Umrechnungsmerkmal::GFZ) {
        r->addWidget(new QLabel(QStringLiteral("Zu-/Abschlag"), flaeche), zeile, 0);
        r->addWidget(Zuschlag, zeile, 2);
        r->addWidget(new QLabel(QStringLiteral("%"), flaeche), zeile++, 3);
        Zeile_Propsatz = new QWidget(flaeche);
        auto *pl = new QHBoxLayout(Zeile_Propsatz);
        pl->setContentsMargins(0, 0, 0, 0);
        pl->addWidget(new QLabel(QStringLiteral("(Proportionalitätssatz:"), Zeile_Propsatz));
        TQZ_DBEdit *satz = edit("PROPSATZ", Zeile_Propsatz);
        pl->addWidget(satz);
        pl->addWidget(new QLabel(QStringLiteral("% der (W)GFZ-Änderung"), Zeile_Propsatz));
        pl->addWidget(new QLabel(QStringLiteral(")"), Zeile_Propsatz));
        auto *hinweise = new QToolButton(Zeile_Propsatz);
        hinweise->setText(QStringLiteral("?"));
        hinweise->setToolTip(QStringLiteral("fachbezogene Hinweise"));
        connect(hinweise, &QToolButton::clicked, this, [this, hinweise] { Starte_Fachhilfe(hinweise); });
        pl->addWidget(hinweise);
        // The proportionality rate enters only the linear method, so leaving the field
        // recalculates in that case alone. The test of m_ds comes first because Rechner
        // dereferences it.
        connect(satz, &QLineEdit::editingFinished, this, [this] {
            if (m_ds && !Nur_Lesen() && Rechner().Methode() == M::Linear)
                Fehler_Anzeigen([this] { Methode_Anwenden(); });
        });
        r->addWidget(Zeile_Propsatz, zeile++, 0, 1, 4);
        // the block normed to (W)GFZ 1.0
        Block_Normiert = new QGroupBox(QStringLiteral(" normiert auf (W)GFZ 1.0 "), flaeche);
        auto *nl = new QGridLayout(Block_Normiert);
        nl->addWidget(new QLabel(QStringLiteral("Koeffizient bei (W)GFZ 1.0"), Block_Normiert), 0, 0);
        nl->addWidget(edit("GFZ10_NORM", Block_Normiert), 0, 1);
        nl->addWidget(new QLabel(QStringLiteral("Umrechnungsfaktor"), Block_Normiert), 1, 0);
        TQZ_DBEdit *f10 = edit("GFZ10_FAKT", Block_Normiert);
        f10->SetReadOnly(true);
        f10->setQZ_EditType(ttCalc);
        nl->addWidget(f10, 1, 1);
        Formel10 = ufdKnopf(Block_Normiert, QStringLiteral("f(x)"), QStringLiteral("Vergleichswertfunktionen"));
        nl->addWidget(Formel10, 1, 2);
        connect(Formel10, &QToolButton::clicked, this, [this] { Formel_Zeigen(true); });
        nl->addWidget(new QLabel(QStringLiteral("Zu-/Abschlag"), Block_Normiert), 2, 0);
        Zuschlag10 = new QLabel(Block_Normiert);
        Zuschlag10->setObjectName(QStringLiteral("Panel_Zuschlag10"));
        nl->addWidget(Zuschlag10, 2, 1);
        nl->addWidget(new QLabel(QStringLiteral("%"), Block_Normiert), 2, 2);
        r->addWidget(Block_Normiert, zeile++, 0, 1, 4);
    } else {
        Zuschlag->hide();
    }
    if (Merkmal == Umrechnungsmerkmal::Flaeche) {
        // The list source stays empty until FormShow has opened the query of area kinds, so
        // constructing the dialog needs no database access for it.
        m_flaechenartenQuelle = new qz::data::DataSource(nullptr, this);
        Flaechenart = new TQZ_DBLookupComboBox(flaeche);
        Flaechenart->setObjectName(QStringLiteral("DBLookupComboBox_Flaechenart"));
        Flaechenart->SetListSource(m_flaechenartenQuelle);
        Flaechenart->SetKeyField(QStringLiteral("ID"));
        Flaechenart->SetListField(QStringLiteral("BEZ"));
        // a column of the land row in either mode
        Flaechenart->SetDataSource(&m_dienste.Vertrag.Quelle(qz::Vertragsmenge::UnbebautesBaureifesLand));
        Flaechenart->SetDataField(QStringLiteral("BW_ANP_FLAECHE_ART"));
        r->addWidget(Flaechenart, zeile++, 0, 1, 4);
    }
    // Only the (W)GFZ assistant has GFZ10_NORM; for the others Edit returns null and the suffix is
    // passed over.
    for (const char *s : {"BWO", "VGO", "GFZ10_NORM"})
        if (TQZ_DBEdit *e = Edit(s))
            connect(e, &QLineEdit::editingFinished, this, [this, e] {
                // These fields are writable only under the individual method, so the read-only
                // test also keeps this from running under a method that calculates the
                // coefficients itself. Focus merely passing through such a field changes nothing.
                if (m_ds && !e->ReadOnly() && !Nur_Lesen())
                    Fehler_Anzeigen([this] {
                        Rechner().Individuell_Verlassen();
                        Anzeigen();
                    });
            });
    Hauptlayout->insertWidget(0, flaeche, 1);
    // Has to come last: it runs Binden, which reaches only the edits registered so far and needs
    // the lookup panel's binding to start from a known mode.
    Setze_Modus(0);
}

TForm_Umrechnung_Faktor::~TForm_Umrechnung_Faktor() = default;

// The three subclasses differ only in the characteristic they pass on. Title, methods and extra
// blocks all follow from it in the base constructor.
TForm_GFZ_Faktor::TForm_GFZ_Faktor(qz::Dienste &Dienste, QWidget *owner)
    : TForm_Umrechnung_Faktor(Dienste, Umrechnungsmerkmal::GFZ, owner)
{ }

TForm_GRZ_Faktor::TForm_GRZ_Faktor(qz::Dienste &Dienste, QWidget *owner)
    : TForm_Umrechnung_Faktor(Dienste, Umrechnungsmerkmal::GRZ, owner)
{ }

TForm_Flaeche_Faktor::TForm_Flaeche_Faktor(qz::Dienste &Dienste, QWidget *owner)
    : TForm_Umrechnung_Faktor(Dienste, Umrechnungsmerkmal::Flaeche, owner)
{ }

// Gives null for a suffix this characteristic has no field for. BWO, VGO and FAKT are built in
// each case; the other suffixes need a test by the caller.
TQZ_DBEdit *TForm_Umrechnung_Faktor::Edit(const char *Suffix) const
{
    return m_edits.value(QString::fromLatin1(Suffix));
}

// Makes a fresh calculator over the current row, mode and path, so none of its state carries over
// from one call to the next. It dereferences m_ds, which callers must have tested. The callback
// hands the factor for standard plot sizes to the contract, which this dialog knows and the
// calculator does not.
qz::landindex::Umrechnung TForm_Umrechnung_Faktor::Rechner() const
{
    qz::landindex::Umrechnung u(*m_ds, m_merkmal, m_modus, qz::landindex::Nachschlagepfad());
    u.Regelgroessen_Faktor = [&vertrag = m_dienste.Vertrag](qz::data::DataSet &ds, const QString &feld) {
        vertrag.Regelgrundstueck_Faktor(ds, feld);
    };
    return u;
}

// Modes 0 and 1 show data; any other mode detaches the edits but keeps m_ds. The contract's land
// row is taken only while no data set is present, so one given through Setze_Datenquelle survives
// a later change of mode.
void TForm_Umrechnung_Faktor::Setze_Modus(int Modus)
{
    m_modus = Modus;
    if (Modus != 0 && Modus != 1)
        m_quelle->setDataSet(nullptr);
    else if (!m_ds)
        m_ds = &m_dienste.Vertrag.Land();
    Binden();
}

void TForm_Umrechnung_Faktor::Setze_Datenquelle(qz::data::DataSet *DataSet)
{
    m_ds = DataSet;
    Binden();
}

// Must run after each change of mode or data set, because both the data source and the column
// names follow from them. For suffix GFZ10_NORM the column is the mode's prefix followed by
// ANP_GFZ10_NORM, while BWO or FAKT go through Umrechnungsspalte, which also takes the
// characteristic into account.
void TForm_Umrechnung_Faktor::Binden()
{
    const bool gebunden = m_modus == 0 || m_modus == 1;
    m_quelle->setDataSet(gebunden ? m_ds.data() : nullptr);
    for (auto it = m_edits.begin(); it != m_edits.end(); ++it) {
        const QString suffix = it.key();
        // the block at (W)GFZ 1.0 has columns of its own
        const QString feld = suffix.startsWith(QLatin1String("GFZ10"))
                                 ? qz::landindex::Praefix(m_modus) + QStringLiteral("ANP_") + suffix
                                 : qz::landindex::Umrechnungsspalte(m_merkmal, m_modus, suffix.toLatin1().constData());
        it.value()->SetDataField(feld);
    }
    Tabelle_Binden(m_ds, qz::landindex::Tabelle(m_merkmal),
                   qz::landindex::Umrechnungsspalte(m_merkmal, m_modus, "QUELLE"),
                   qz::landindex::Umrechnungsspalte(m_merkmal, m_modus, "GRUPPE"));
}

// Refreshes what is not bound to a column: the surcharge labels and the two characteristics. The
// edits follow the data source by themselves, so any code that changes a factor has to call this
// afterwards.
void TForm_Umrechnung_Faktor::Anzeigen()
{
    if (!m_ds || !m_ds->isActive())
        return;
    const qz::landindex::Umrechnung u = Rechner();
    Zuschlag->setText(qz::landindex::Umrechnung::Zuschlag(u.F("FAKT")));
    if (Zuschlag10)
        Zuschlag10->setText(qz::landindex::Umrechnung::Zuschlag(
            m_ds->fieldByName(qz::landindex::Praefix(m_modus) + QStringLiteral("ANP_GFZ10_FAKT"))));
    Objekt_Merkmal->setText(ufdWertText(qz::landindex::Merkmal_Objekt(*m_ds, m_merkmal)));
    BRW_Merkmal->setText(ufdWertText(qz::landindex::Merkmal_BRW(*m_ds, m_merkmal, m_modus)));
}

// Switching a button off stores method 0. In a read-only contract nothing is stored, and
// Methode_Anwenden puts the buttons back to the method in the row, which undoes the click on
// screen.
void TForm_Umrechnung_Faktor::Methode_Geklickt(int Code, bool An)
{
    if (!m_ds || !m_ds->isActive())
        return;
    Fehler_Anzeigen([&] {
        if (!Nur_Lesen())
            Rechner().Setze_Methode(An ? Code : 0);
        Methode_Anwenden();
    });
}

// Brings the whole dialog in line with the method stored in the row, then calculates and refreshes
// the labels. The row and not the clicked button is the source of truth, so it can be called after
// any change.
void TForm_Umrechnung_Faktor::Methode_Anwenden()
{
    if (!m_ds || !m_ds->isActive())
        return;
    qz::landindex::Umrechnung u = Rechner();
    const int code = u.Methode();
    // Checks the button of the stored code and unchecks the rest; with method 0 none stays
    // checked. The handlers listen to clicked, which setChecked does not emit, so this does not
    // call itself again.
    for (auto it = Methoden.begin(); it != Methoden.end(); ++it)
        it.value()->setChecked(it.key() == code);
    const bool individuell = code == M::Individuell;
    for (const char *s : {"BWO", "VGO", "GFZ10_NORM"})
        if (TQZ_DBEdit *e = Edit(s)) {
            e->SetReadOnly(!individuell || Nur_Lesen());
            e->setQZ_EditType(individuell ? ttEdit : ttCalc);
        }
    // The lookup table matters to the local method only, so its source and group are hidden under
    // any other.
    Panel_Tabelle->setVisible(code == M::Oertlich);
    if (Flaechenart)
        Flaechenart->setVisible(code == M::GFZ_Bereinigt || code == M::Nicht_GFZ_Bereinigt);
    Formel->setVisible(individuell);
    if (Formel10)
        Formel10->setVisible(individuell);
    if (Zeile_Propsatz)
        Zeile_Propsatz->setVisible(code == M::Linear);
    // the plot sizes need neither coefficients nor a table
    const bool regel = code == M::Grundstuecksgroessen;
    for (const char *s : {"BWO", "VGO"})
        Edit(s)->setVisible(!regel);
    BRW_Merkmal->setVisible(!regel);
    // A read-only contract shows the stored factor and is not recalculated. Hinweis_GFZ has to be
    // read from the same calculator that ran Anwenden, since another call of Rechner would give a
    // fresh one.
    if (!Nur_Lesen()) {
        u.Anwenden();
        if (u.Hinweis_GFZ)
            qz::MessageDlg(qz::landindex::GFZ_Anpassung_Hinweis(), qz::MessageType::Information, qz::DialogButton::Ok);
    }
    Anzeigen();
    Farben_Aktualisieren();
}

// Puts a factor from the formula assistant directly into the row. Normiert selects the factor at
// (W)GFZ 1.0 instead of the main one. Methode_Anwenden is not called afterwards, because it would
// run the calculation over the value just entered.
void TForm_Umrechnung_Faktor::Formel_Zeigen(bool Normiert)
{
    if (!m_ds || Nur_Lesen())
        return;
    if (!qz::landindex::Formelassistent_Wert) {
        qz::Funktion_Nicht_Verfuegbar();
        return;
    }
    const QString p = qz::landindex::Praefix(m_modus);
    qz::data::Field &ziel = Normiert ? m_ds->fieldByName(p + QStringLiteral("ANP_GFZ10_FAKT")) : Rechner().F("FAKT");
    // An empty factor starts the assistant at 0. Cancelling returns before the row is edited, so
    // an empty field stays empty and does not turn into 0.
    double wert = ziel.isNull() ? 0.0 : ziel.asFloat();
    if (!qz::landindex::Formelassistent_Wert(this, wert))
        return;
    Fehler_Anzeigen([&] {
        Edit_DataSet(*m_ds);
        // The coefficients no longer explain a factor that came from a formula, so they are
        // emptied. BWO goes in both cases, and with it the counterpart of the chosen factor:
        // GFZ10_NORM for the normed one, VGO for the main one.
        Rechner().F("BWO").clear();
        if (Normiert)
            m_ds->fieldByName(p + QStringLiteral("ANP_GFZ10_NORM")).clear();
        else
            Rechner().F("VGO").clear();
        ziel.setAsFloat(wert);
    });
    Anzeigen();
}

// Prepares the layout first, which works without data, and returns early when no open row is
// present. Then lists and buttons are set, the row goes into edit mode, and the method is applied
// last because it depends on all of these.
void TForm_Umrechnung_Faktor::FormShow()
{
    TForm_StdDlg::FormShow();
    if (Block_Normiert) {
        // The block is shown by default; if the setting cannot be read, the error is logged and
        // the block stays visible.
        bool zeigen = true;
        try {
            zeigen = m_dienste.Datenbank.DB_Einstellungen()->ReadBool(QStringLiteral("INFOANZEIGEN"),
                                                                      QStringLiteral("GFZ"), true);
        } catch (const std::exception &) {
            qz::Ausnahme_Protokollieren("Umrechnungsfaktoren: Lesen der Einstellung INFOANZEIGEN/GFZ");
        }
        Block_Normiert->setVisible(zeigen);
    }
    if (m_modus == 1) {
        // the standard land value stands on top
        auto *r = static_cast<QGridLayout *>(Objekt_Merkmal->parentWidget()->layout());
        // Only the row numbers matter; s, rs and cs merely take the other results of
        // getItemPosition. As built, the methods fill row 0, the table panel row 1 and the
        // headings row 2, so the object stands in row 3 and the standard land value in row 4.
        int zo = 0, zb = 0, s = 0, rs = 0, cs = 0;
        r->getItemPosition(r->indexOf(Objekt_Merkmal), &zo, &s, &rs, &cs);
        r->getItemPosition(r->indexOf(BRW_Merkmal), &zb, &s, &rs, &cs);
        // Columns 0 to 2 hold label, characteristic and coefficient. Both widgets leave the grid
        // before either is put back, so no cell holds two at once, and an empty cell is simply
        // skipped.
        for (int spalte = 0; spalte < 3; ++spalte) {
            QLayoutItem *oben = r->itemAtPosition(zo, spalte);
            QLayoutItem *unten = r->itemAtPosition(zb, spalte);
            QWidget *wo = oben ? oben->widget() : nullptr;
            QWidget *wu = unten ? unten->widget() : nullptr;
            if (wo)
                r->removeWidget(wo);
            if (wu)
                r->removeWidget(wu);
            if (wo)
                r->addWidget(wo, zb, spalte);
            if (wu)
                r->addWidget(wu, zo, spalte);
        }
        // Keyboard order follows the new arrangement, with the standard land value's coefficient
        // before the object's.
        setTabOrder(Edit("VGO"), Edit("BWO"));
    }
    if (Flaechenart && !m_flaechenarten)
        Fehler_Anzeigen([this] {
            m_flaechenarten = m_dienste.Datenbank.Create_IBQuery();
            m_flaechenarten->sql().setText(QStringLiteral("SELECT ID, BEZ FROM N_BW_ANP_FLAECHE_ART ORDER BY ID"));
            m_flaechenarten->open();
            m_flaechenartenQuelle->setDataSet(m_flaechenarten.get());
        });
    if (!m_ds || !m_ds->isActive())
        return;
    const qz::landindex::Umrechnung u = Rechner();
    Tabelle_Anzeigen();
    for (QRadioButton *b : Methoden)
        b->setEnabled(!Nur_Lesen());
    Quelle->setEnabled(!Nur_Lesen());
    Gruppe->setEnabled(!Nur_Lesen());
    // Only the area assistant has this button; for the others the lookup gives null and the block
    // is skipped.
    if (QRadioButton *regel = Methoden.value(M::Grundstuecksgroessen)) {
        // Stays 0 when the contract data are not open, and 0 is not among the accepted kinds, so
        // the button is hidden then.
        int art = 0;
        if (m_dienste.Vertrag.Vertragsdaten().isActive())
            art = m_dienste.Vertrag.Vertragsdaten().fieldByName(QStringLiteral("ART")).asInteger();
        const bool sichtbar = art == 2 || art == 8 || art == 10 || art == 13 || art == 14;
        regel->setVisible(sichtbar);
        regel->setEnabled(!Nur_Lesen() && m_dienste.Vertrag.Grdst_Regelgr());
        // A row may still carry this method from a time when the contract had another kind. As its
        // button is hidden now, the row is moved to another method; otherwise no visible button
        // would show what is in force.
        if (!sichtbar && u.Methode() == M::Grundstuecksgroessen && !Nur_Lesen())
            Fehler_Anzeigen([&] { Rechner().Setze_Methode(M::GFZ_Bereinigt); });
    }
    if (!Nur_Lesen())
        Fehler_Anzeigen([this] { Edit_DataSet(*m_ds); });
    // Applying the method also calculates, so in a writable contract opening the dialog can
    // already change the factor in the row. Posting happens later, in done.
    Fehler_Anzeigen([this] { Methode_Anwenden(); });
}

// With OK the row is posted before anything is closed, so after a refusal the area list is still
// open and the dialog remains usable. With any other result this method posts nothing.
void TForm_Umrechnung_Faktor::done(int r)
{
    // the list of area kinds is open only while the assistant shows
    if (m_flaechenarten && r != static_cast<int>(qz::ModalResult::Ok))
        m_flaechenarten->close();
    if (r == static_cast<int>(qz::ModalResult::Ok)) {
        // a refused post is shown and the assistant stays open with the values
        if (!Posten(m_ds))
            return;
        if (m_flaechenarten)
            m_flaechenarten->close();
    }
    TForm_StdDlg::done(r);
}

// --- kind of use and construction method ----------------------------------------------------------

TForm_Nutz_Faktor::TForm_Nutz_Faktor(qz::Dienste &Dienste, QWidget *owner, int Art)
    : TForm_Faktordlg(Dienste, owner)
    , m_art(Art == 2 ? 2 : 1)
    , m_quelle(new qz::data::DataSource(nullptr, this))
{
    setObjectName(QStringLiteral("Form_Nutz_Faktor"));
    // m_art is 1 or 2, since the constructor turns any other value into 1. 2 stands for the
    // construction method, 1 for the kind of building use, and the choice decides title, lookup
    // table, columns and name list.
    setWindowTitle(m_art == 2 ? QStringLiteral("Bauweise - Umrechnung")
                              : QStringLiteral("Art der baul. Nutzung - Umrechnung"));
    auto *flaeche = new QWidget(this);
    auto *r = new QGridLayout(flaeche);
    int zeile = 0;
    // Choosing a source or group looks the factor up again, while a value picked in the table
    // window goes straight into the factor through Tabelle_Waehlen.
    r->addWidget(Tabellenpanel(
                     flaeche, [this] { Berechnen(); }, [this](const QString &wert) { Tabelle_Waehlen(wert); }),
                 zeile++, 0, 1, 3);
    r->addWidget(new QLabel(QStringLiteral("Bodenrichtwert"), flaeche), zeile, 0);
    BRW_Art = new QComboBox(flaeche);
    BRW_Art->setObjectName(QStringLiteral("ComboBox_BRW"));
    r->addWidget(BRW_Art, zeile++, 1);
    r->addWidget(new QLabel(QStringLiteral("Verkaufsobjekt"), flaeche), zeile, 0);
    Objekt_Art = new QLineEdit(flaeche);
    Objekt_Art->setObjectName(QStringLiteral("Edit_Objekt"));
    Objekt_Art->setReadOnly(true);
    r->addWidget(Objekt_Art, zeile++, 1);
    r->addWidget(new QLabel(QStringLiteral("Umrechnungsfaktor"), flaeche), zeile, 0);
    Faktor = new TQZ_DBEdit(flaeche);
    Faktor->setObjectName(QStringLiteral("DBEdit_FAKT"));
    Faktor->SetDataSource(m_quelle);
    r->addWidget(Faktor, zeile++, 1);
    r->addWidget(new QLabel(QStringLiteral("Zu-/Abschlag"), flaeche), zeile, 0);
    Zuschlag = new QLabel(flaeche);
    Zuschlag->setObjectName(QStringLiteral("Panel_Zuschlag"));
    r->addWidget(Zuschlag, zeile, 1);
    r->addWidget(new QLabel(QStringLiteral("%"), flaeche), zeile++, 2);
    Hauptlayout->insertWidget(0, flaeche, 1);
    // Writes to BRW_BAUWEISE whatever m_art is. That is correct because FormShow enables the box
    // only for construction methods, and only when no base value replaces the standard land value.
    connect(BRW_Art, &QComboBox::activated, this, [this] {
        if (!m_ds || Nur_Lesen())
            return;
        Fehler_Anzeigen([this] {
            Edit_DataSet(*m_ds);
            qz::data::Field &f = m_ds->fieldByName(QStringLiteral("BRW_BAUWEISE"));
            const QVariant id = BRW_Art->currentData();
            // The blank first entry carries no ID, so choosing it empties the column.
            if (id.isValid())
                f.setValue(id);
            else
                f.clear();
        });
        Berechnen();
    });
    connect(Faktor, &QLineEdit::editingFinished, this, [this] { Zuschlag_Zeigen(); });
    Setze_Modus(0);
}

// Rebinds factor, source and group to the columns of the mode. A data set already present is kept,
// otherwise the contract's land row is used; modes other than 0 and 1 leave the factor field
// without data.
void TForm_Nutz_Faktor::Setze_Modus(int Modus)
{
    m_modus = Modus;
    if (!m_ds)
        m_ds = &m_dienste.Vertrag.Land();
    m_quelle->setDataSet(Modus == 0 || Modus == 1 ? m_ds.data() : nullptr);
    Faktor->SetDataField(qz::landindex::Nutz_Spalte(m_art, Modus, "FAKT"));
    Tabelle_Binden(
        m_ds, QString::fromLatin1(m_art == 2 ? qz::landindex::kTabelleBauweise : qz::landindex::kTabelleBaulNutz),
        qz::landindex::Nutz_Spalte(m_art, Modus, "QUELLE"), qz::landindex::Nutz_Spalte(m_art, Modus, "GRUPPE"));
}

// Passing null does not leave the dialog unbound: Setze_Modus then falls back to the contract's
// land row.
void TForm_Nutz_Faktor::Setze_Datenquelle(qz::data::DataSet *DataSet)
{
    m_ds = DataSet;
    Setze_Modus(m_modus);
}

// Turns the ID stored in the given column into its label from the list table. A missing data set,
// an unknown column and an empty field all give an empty name, without a query.
QString TForm_Nutz_Faktor::Name(const QString &Liste, const QString &Spalte) const
{
    if (!m_ds)
        return {};
    const qz::data::Field *f = m_ds->findField(Spalte);
    if (!f || f->isNull())
        return {};
    QString name;
    Get_Feldwert_by_ID(m_dienste.Datenbank.Hauptdatenbank(), Liste, QStringLiteral("ID"), name, f->asInteger(),
                       QStringLiteral("BEZ"));
    return name;
}

// The label is not bound to a column, so this runs after each change of the factor, whether typed,
// picked or calculated.
void TForm_Nutz_Faktor::Zuschlag_Zeigen()
{
    if (m_ds && m_ds->isActive())
        Zuschlag->setText(qz::landindex::Umrechnung::Zuschlag(
            m_ds->fieldByName(qz::landindex::Nutz_Spalte(m_art, m_modus, "FAKT")), 2));
}

// Looks the factor up by the two labels, not by their IDs, so both are resolved first and also
// shown. In a read-only contract the labels and the surcharge are refreshed but the stored factor
// is left alone.
void TForm_Nutz_Faktor::Berechnen()
{
    if (!m_ds || !m_ds->isActive())
        return;
    const QString liste = m_art == 2 ? QStringLiteral("N_BAUWEISE") : QStringLiteral("N_ART_BAUL_NUTZ");
    // In mode 1 the standard land value can be replaced by a base value with columns of its own.
    // With flag "1" and m_art 2, for example, the name comes from BP_ANP_BASIS_BRW_BAUWEISE; in
    // mode 0 it comes from BRW_BAUWEISE.
    const bool basis = m_modus == 1 && !ufdText(m_ds, QStringLiteral("BP_ANP_BASIS_BRW_FLAG")).isEmpty()
                       && ufdText(m_ds, QStringLiteral("BP_ANP_BASIS_BRW_FLAG")) != QLatin1String("0");
    const QString spalteBRW =
        m_art == 2 ? (basis ? QStringLiteral("BP_ANP_BASIS_BRW_BAUWEISE") : QStringLiteral("BRW_BAUWEISE"))
                   : (basis ? QStringLiteral("BP_ANP_BASIS_BRW_ART") : QStringLiteral("BRW_ART"));
    const QString objekt = Name(liste, m_art == 2 ? QStringLiteral("BAUWEISE") : QStringLiteral("BAUW_ART_NUTZUNG"));
    const QString brw = Name(liste, spalteBRW);
    Objekt_Art->setText(objekt);
    // A disabled box serves as plain display and holds just the one name. When the user may
    // choose, the list from FormShow is kept and only the selection moves, as clearing it would
    // lose the entries and their IDs.
    if (!BRW_Art->isEnabled() || BRW_Art->count() == 0) {
        BRW_Art->clear();
        BRW_Art->addItem(brw);
    } else {
        BRW_Art->setCurrentIndex(BRW_Art->findText(brw));
    }
    if (!Nur_Lesen())
        Fehler_Anzeigen([&] {
            qz::landindex::Nutz_Faktor_Berechnen(*m_ds, m_art, m_modus, qz::landindex::Nachschlagepfad(), brw, objekt);
        });
    Zuschlag_Zeigen();
}

void TForm_Nutz_Faktor::Tabelle_Waehlen(const QString &wert)
{
    // a value picked in the table becomes the factor
    if (!m_ds || Nur_Lesen())
        return;
    // An empty value means nothing was picked, so the present factor stays. Berechnen is not
    // called here because its lookup could replace the picked value.
    if (!wert.isEmpty())
        Fehler_Anzeigen([&] {
            Edit_DataSet(*m_ds);
            m_ds->fieldByName(qz::landindex::Nutz_Spalte(m_art, m_modus, "FAKT")).setAsString(wert);
        });
    Zuschlag_Zeigen();
}

// The order matters: the box for the construction method is enabled and filled before Berechnen
// runs, because Berechnen decides by its state whether to replace its content or to select in it.
void TForm_Nutz_Faktor::FormShow()
{
    TForm_StdDlg::FormShow();
    const bool nurLesen = Nur_Lesen();
    Quelle->setEnabled(!nurLesen);
    Gruppe->setEnabled(!nurLesen);
    // The base keeps no pointer to the table button, so it is found by the object name set in
    // Tabellenpanel; renaming it there would leave the button enabled in a read-only contract.
    if (QToolButton *t = findChild<QToolButton *>(QStringLiteral("SpeedButton_Tabelle")))
        t->setEnabled(!nurLesen);
    Faktor->SetReadOnly(nurLesen);
    if (!m_ds || !m_ds->isActive())
        return;
    Tabelle_Anzeigen();
    // the standard land value's construction method can be chosen when no base value stands for it
    const bool basis = m_modus == 1 && ufdText(m_ds, QStringLiteral("BP_ANP_BASIS_BRW_FLAG")) == QLatin1String("1");
    const bool waehlbar = m_art == 2 && !basis && !nurLesen;
    BRW_Art->setEnabled(waehlbar);
    if (waehlbar) {
        // The list is rebuilt on each show, as entries of an earlier one would otherwise appear
        // twice. The blank entry on top lets the user take the choice back.
        BRW_Art->clear();
        BRW_Art->addItem(QString());
        Fehler_Anzeigen([this] {
            std::unique_ptr<qz::fb::Statement> s = m_dienste.Datenbank.Create_IBSQL();
            s->setSql(QStringLiteral("SELECT ID, BEZ FROM N_BAUWEISE ORDER BY ID"));
            s->execute();
            while (!s->eof()) {
                // The label is what the user sees and what Berechnen searches for; the ID travels
                // as item data and is what gets stored.
                BRW_Art->addItem(s->value(1).toString(), s->value(0));
                s->next();
            }
        });
    }
    if (!nurLesen)
        Fehler_Anzeigen([this] { Edit_DataSet(*m_ds); });
    Berechnen();
}

void TForm_Nutz_Faktor::done(int r)
{
    // A refused post returns before the base class closes the dialog, so the values stay on screen
    // for correction.
    if (r == static_cast<int>(qz::ModalResult::Ok) && !Posten(m_ds))
        return;
    TForm_StdDlg::done(r);
}

// --- plot shape -------------------------------------------------------------------------------------

TForm_GrdstForm_Faktor::TForm_GrdstForm_Faktor(qz::Dienste &Dienste, QWidget *owner)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("Form_GrdstForm_Faktor"));
    setWindowTitle(QStringLiteral("Anpassung an die Grundstücksform"));
    auto *flaeche = new QWidget(this);
    auto *r = new QGridLayout(flaeche);
    r->addWidget(new QLabel(QStringLiteral("Faktor Grundstücksform:"), flaeche), 0, 0);
    Faktor = new QLineEdit(flaeche);
    Faktor->setReadOnly(true);
    r->addWidget(Faktor, 0, 1);
    r->addWidget(new QLabel(QStringLiteral("-> Anpassungsfaktor"), flaeche), 1, 0);
    Kehrwert = new QLineEdit(flaeche);
    Kehrwert->setObjectName(QStringLiteral("Edit_Anpassung"));
    Kehrwert->setReadOnly(true);
    r->addWidget(Kehrwert, 1, 1);
    Hauptlayout->insertWidget(0, flaeche, 1);
    // The land row is the default; Setze_Datenquelle replaces it, and the change shows at the next
    // FormShow because nothing is bound.
    m_ds = &Dienste.Vertrag.Land();
}

void TForm_GrdstForm_Faktor::Setze_Datenquelle(qz::data::DataSet *DataSet)
{
    m_ds = DataSet;
}

// Shows the stored shape factor and its reciprocal as the adjustment factor, and writes nothing. A
// stored 0.80 gives 1 / 0.80 = 1.25, and 0.95 gives 1.0526, shown as 1.05.
void TForm_GrdstForm_Faktor::FormShow()
{
    TForm_StdDlg::FormShow();
    // Both fields are emptied first, so that values from an earlier show do not remain when one of
    // the early returns is taken.
    Faktor->clear();
    Kehrwert->clear();
    if (!m_ds || !m_ds->isActive())
        return;
    const qz::data::Field *f = m_ds->findField(QStringLiteral("GRDST_ZUSCHNITT_FAKT"));
    if (!f || f->isNull())
        return;
    Faktor->setText(f->asString());
    // A factor of zero has no reciprocal: the factor itself is shown and the adjustment stays
    // blank.
    if (!Ist_Null(f->asFloat()))
        Kehrwert->setText(QString::number(1.0 / f->asFloat(), 'f', 2));
}

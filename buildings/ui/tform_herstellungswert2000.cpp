/*
 * Builds and runs the dialog that captures a building's production costs, from quantity, model,
 * base year and unit cost to price index, surcharges and an optional split into two parts. Text
 * fields are bound to the records; combo boxes are filled in showEvent and written back by leave
 * handlers that then recompute. Small wrappers skip the work in read-only mode or when an input is
 * missing and leave the arithmetic to the buildings namespace. The index lookup keeps its outcome
 * in members shared by hint, display and index copy. Nested dialogs that write run inside a
 * savepoint, so a cancel takes their changes back.
 */
#include "buildings/ui/tform_herstellungswert2000.h"

#include "buildings/gebaeudefelder.h"
#include "buildings/gebaeudeseite.h"
#include "buildings/tdm_gebaeude.h"
#include "buildings/ui/gebaeude_ui.h"
#include "buildings/ui/sicherungspunkt.h"
#include "buildings/ui/tform_bruttorauminhalt.h"
#include "buildings/ui/tform_objektart_gebaeude.h"
#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/mainf_anbindung.h"
#include "core/mainwindowlink.h"
#include "core/qz_allgemein.h"
#include "core/tdbeinstellungen.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "nhk/tdm_nhk2010.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "schema/schemaupdater.h"
#include "widgets/controls/ui/hinweisfeld.h"
#include "widgets/controls/ui/tqz_dbedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QUrl>

#include <cmath>

using namespace qz;
using qz::buildings::F;
using qz::buildings::Zahl;

namespace {

// The position in this list is the number stored in NHK_BASISTABELLE, so reordering it would
// change what saved buildings mean: NHK_Assistent applies the WertR rules for 1 and the NHK 2010
// rules for 3. The constructor reads the texts as Latin-1, so they have to stay plain ASCII.
const char *const kHwModelle[] = {"Tarnholt", "WertR", "individuell", "NHK 2010"};
// The list runs opposite to the codes of NHK_BERART: uR comes last here but has code 0. Positions
// are therefore converted with Einheit_Listenindex and Berart_Aus_Listenindex and are not stored
// as they are.
const char *const kHwEinheiten[] = {"Brutto- Rauminhalt (BRI)", "Brutto- Grundfläche (BGF)", "Wohn-/Nutzfläche (WF/NF)",
                                    "umbauter Raum (uR)"};
// by NHK_BERART: the message of a missing quantity, the column name of the mix
struct hw_Einheit {
    const char *fehlt;
    const char *spalte;
};
// Indexed directly by the code, so the order must stay 0 uR, 1 WF, 2 BGF, 3 BRI. A caller has to
// rule out an empty unit first, as OK_Klick does with its range test.
constexpr hw_Einheit kHwEinheitTexte[] = {
    {"Sie haben den umbauten Raum noch nicht eingegeben!", "uR"},
    {"Sie haben die Wohn-/Nutzfläche noch nicht eingegeben!", "WF"},
    {"Sie haben die Brutto-Gundfläche noch nicht eingegeben!", "BGF"},
    {"Sie haben den Brutto-Rauminhalt noch nicht eingegeben!", "BRI"},
};

QString hw_Hinweis(int jahr)
{
    return QStringLiteral("Ausstattungsbezogene ungewichtete / ausstattungsbezogene\rgewichtete Ermittlung der "
                          "Normalherstellungskosten %1")
        .arg(jahr);
}

// Runs the handler whenever the watched widget gets the focus.
class hw_Fokus : public QObject
{
public:
    // The watched widget becomes the parent, so the filter is destroyed with it and callers can
    // create it with new without keeping a pointer.
    hw_Fokus(QWidget *w, std::function<void()> f)
        : QObject(w)
        , m_f(std::move(f))
    {
        w->installEventFilter(this);
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The handler runs before the widget sees the focus event. The event is then passed on
        // through the base class, so the normal focus behaviour is kept.
        if (e->type() == QEvent::FocusIn)
            m_f();
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_f;
};

} // namespace

// Creates, binds and connects the controls but leaves the unbound ones without values; showEvent
// sets those each time the dialog appears. The order of creation matters for the mix panel, where
// Setze_Einheiten_Gebaeudemix finds a heading by its position among the labels.
TForm_Herstellungswert2000::TForm_Herstellungswert2000(qz::Dienste &Dienste, QWidget *owner)
    : TForm_Gebaeudedialog(Dienste, owner)
{
    setObjectName(QStringLiteral("Form_Herstellungswert2000"));
    setWindowTitle(QStringLiteral("Herstellungskosten (Normgebäude)"));
    auto *flaeche = new QWidget(this);
    auto *r = new QGridLayout(flaeche);
    data::DataSource *q = Quelle();
    auto benannt = [](auto *w, const char *name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    auto edit = [&](const char *name, const char *feld, bool editierbar) {
        auto *e = benannt(new TQZ_DBEdit(flaeche), name);
        e->SetDataSource(q);
        e->SetDataField(QString::fromLatin1(feld));
        e->SetReadOnly(!editierbar);
        e->SetAlignment(Qt::AlignRight);
        return e;
    };
    // z is the current grid row. The last widget of a row takes z++, so one added after it would
    // land in the next row.
    int z = 0;
    DBCbBezugseinheit = benannt(new QComboBox(flaeche), "DBCbBezugseinheit");
    for (const char *t : kHwEinheiten)
        DBCbBezugseinheit->addItem(QString::fromUtf8(t));
    r->addWidget(new QLabel(QStringLiteral("Bezugseinheit:"), flaeche), z, 0);
    r->addWidget(DBCbBezugseinheit, z++, 1, 1, 2);
    // Starts on the area column; Bezugseinheit_Verlassen binds it to KUBUS instead when the unit
    // is a volume.
    DBKubus = edit("DBKubus", "FLAECHE", true);
    Label_Menge = new QLabel(QStringLiteral("m²"), flaeche);
    BitBtn2 = benannt(new QPushButton(QStringLiteral("..."), flaeche), "BitBtn2");
    r->addWidget(new QLabel(QStringLiteral("Menge:"), flaeche), z, 0);
    r->addWidget(DBKubus, z, 1);
    r->addWidget(Label_Menge, z, 2);
    r->addWidget(BitBtn2, z++, 3);
    DBCOModell = benannt(new QComboBox(flaeche), "DBCOModell");
    for (const char *m : kHwModelle)
        DBCOModell->addItem(QString::fromLatin1(m));
    r->addWidget(new QLabel(QStringLiteral("NHK-Modell:"), flaeche), z, 0);
    r->addWidget(DBCOModell, z++, 1, 1, 2);
    DBCoBasjahr = benannt(new QComboBox(flaeche), "DBCoBasjahr");
    // Editable, so a year outside the list can be typed. Basisjahr_Verlassen parses the text, and
    // BPI_Extrapolieren reports a year that is not listed.
    DBCoBasjahr->setEditable(true);
    for (int j : buildings::kNHK_Basisjahre)
        DBCoBasjahr->addItem(QString::number(j));
    r->addWidget(new QLabel(QStringLiteral("Basisjahr:"), flaeche), z, 0);
    r->addWidget(DBCoBasjahr, z++, 1);

    CB_Gebaeudemix = benannt(new QCheckBox(QStringLiteral("Gebäudemix"), flaeche), "CB_Gebaeudemix");
    r->addWidget(CB_Gebaeudemix, z++, 0, 1, 4);
    PanelGebaeudemixWerte = benannt(new QGroupBox(flaeche), "PanelGebaeudemixWerte");
    {
        auto *m = new QGridLayout(PanelGebaeudemixWerte);
        // The mix spans two records: shares and areas belong to the NHK 2010 row, unit costs and
        // resulting values to the building. That is why OK_Klick has two records to post.
        data::DataSource *n = DM_NHK2010()->DS_NHK_2010;
        auto mixEdit = [&](const char *name, data::DataSource *s, const char *feld, bool editierbar) {
            auto *e = benannt(new TQZ_DBEdit(PanelGebaeudemixWerte), name);
            e->SetDataSource(s);
            e->SetDataField(QString::fromLatin1(feld));
            e->SetReadOnly(!editierbar);
            e->SetAlignment(Qt::AlignRight);
            return e;
        };
        Edit_Anteil1 = mixEdit("Edit_Anteil1", n, "ANTEIL_GESAMTGEBAEUDE", true);
        Edit_Anteil2 = mixEdit("Edit_Anteil2", n, "ANTEIL_GESAMTGEBAEUDE_MIX", true);
        Edit_Flaeche1 = mixEdit("Edit_Flaeche1", n, "FLAECHE_GESAMTGEBAEUDE", true);
        Edit_Flaeche2 = mixEdit("Edit_Flaeche2", n, "FLAECHE_GESAMTGEBAEUDE_MIX", true);
        Edit_NHK1 = mixEdit("Edit_NHK1", q, "NHK10_BASIS1", true);
        Edit_NHK2 = mixEdit("Edit_NHK2", q, "NHK10_BASIS2", true);
        Edit_Wert1 = mixEdit("Edit_Wert1", q, "NHK10_ANTEILWERT1", false);
        Edit_Wert2 = mixEdit("Edit_Wert2", q, "NHK10_ANTEILWERT2", false);
        ButtonNHK10_1 = benannt(new QPushButton(QStringLiteral("NHK Teil 1"), PanelGebaeudemixWerte), "ButtonNHK10_1");
        ButtonNHK10_2 = benannt(new QPushButton(QStringLiteral("NHK Teil 2"), PanelGebaeudemixWerte), "ButtonNHK10_2");
        const QStringList kopf {QStringLiteral("Anteil [%]"), QStringLiteral("BGF"), QStringLiteral("NHK 2010"),
                                QStringLiteral("Anteilswert"), QString()};
        for (int i = 0; i < kopf.size(); ++i)
            m->addWidget(new QLabel(kopf[i], PanelGebaeudemixWerte), 0, i + 1);
        m->addWidget(new QLabel(QStringLiteral("Gebäudeteil 1"), PanelGebaeudemixWerte), 1, 0);
        m->addWidget(new QLabel(QStringLiteral("Gebäudeteil 2"), PanelGebaeudemixWerte), 2, 0);
        int spalte = 1;
        // Each pair fills one column, part 1 in row 1 and part 2 in row 2. The increment in the
        // second call moves on, so the five pairs take columns 1 to 5, matching the headings
        // placed at i + 1.
        for (auto [a, b] : std::initializer_list<std::pair<QWidget *, QWidget *>> {{Edit_Anteil1, Edit_Anteil2},
                                                                                   {Edit_Flaeche1, Edit_Flaeche2},
                                                                                   {Edit_NHK1, Edit_NHK2},
                                                                                   {Edit_Wert1, Edit_Wert2},
                                                                                   {ButtonNHK10_1, ButtonNHK10_2}}) {
            m->addWidget(a, 1, spalte);
            m->addWidget(b, 2, spalte++);
        }
    }
    r->addWidget(PanelGebaeudemixWerte, z++, 0, 1, 4);

    DBEdit2 = edit("DBEdit2", "NHK_BASIS", true);
    Label_NHK = new QLabel(QStringLiteral("€/m²"), flaeche);
    Button3 = benannt(new QPushButton(QStringLiteral("NHK-Assistent"), flaeche), "Button3");
    r->addWidget(new QLabel(QStringLiteral("NHK (Basisjahr):"), flaeche), z, 0);
    r->addWidget(DBEdit2, z, 1);
    r->addWidget(Label_NHK, z, 2);
    r->addWidget(Button3, z++, 3);
    DBEdit_IndexB = edit("DBEdit_IndexB", "NHK_BAUPREISINDEXB", true);
    r->addWidget(new QLabel(QStringLiteral("Baupreisindex Basisjahr:"), flaeche), z, 0);
    r->addWidget(DBEdit_IndexB, z++, 1);
    DBEdit5 = edit("DBEdit5", "NHK_BAUPREISINDEX", true);
    ButtonBPI = benannt(new QPushButton(QStringLiteral("BPI"), flaeche), "ButtonBPI");
    SpeedButton2 = benannt(new QPushButton(QStringLiteral("Tabelle"), flaeche), "SpeedButton2");
    r->addWidget(new QLabel(QStringLiteral("Baupreisindex Stichtag:"), flaeche), z, 0);
    r->addWidget(DBEdit5, z, 1);
    r->addWidget(ButtonBPI, z, 2);
    r->addWidget(SpeedButton2, z++, 3);
    PnlBPIST = benannt(new QLabel(flaeche), "PnlBPIST");
    pnlBPIQUART = benannt(new QLabel(flaeche), "pnlBPIQUART");
    r->addWidget(new QLabel(QStringLiteral("Baupreisindex am WST:"), flaeche), z, 0);
    r->addWidget(PnlBPIST, z, 1);
    r->addWidget(pnlBPIQUART, z++, 2, 1, 2);
    Label_Nach_Letztem_Index = benannt(new QLabel(flaeche), "Label_Nach_Letztem_Index");
    Label_Nach_Letztem_Index->setWordWrap(true);
    qz::Als_Hinweis(Label_Nach_Letztem_Index);
    Label_Nach_Letztem_Index->hide();
    r->addWidget(Label_Nach_Letztem_Index, z++, 0, 1, 4);
    // Leaves z unchanged so that a caller can still put a button into the same row, as with
    // Button6; the caller has to advance z itself.
    auto anzeige = [&](const QString &caption, TQZ_DBEdit *e) {
        r->addWidget(new QLabel(caption, flaeche), z, 0);
        r->addWidget(e, z, 1);
        r->addWidget(new QLabel(QStringLiteral("€"), flaeche), z, 2);
    };
    r->addWidget(new QLabel(QStringLiteral("NHK (Stichtag):"), flaeche), z, 0);
    r->addWidget(edit("DBEdit_Stichtag", "NHK_STICHTAG", false), z++, 1);
    DBEdit11 = edit("DBEdit11", "NHK_WERT_O_ZUAB", false);
    anzeige(QStringLiteral("Herstellungskosten (vorläufig):"), DBEdit11);
    ++z;
    DBEdit7 = edit("DBEdit7", "NHK_ZUABSCHL", false);
    Button6 = benannt(new TQZBitBtn(flaeche), "Button6");
    Button6->setText(QStringLiteral("Zu-/Abschläge"));
    anzeige(QStringLiteral("Zu-/Abschläge:"), DBEdit7);
    r->addWidget(Button6, z++, 3);
    DBEdit9 = edit("DBEdit9", "HERSTELLUNGSWERT", false);
    anzeige(QStringLiteral("Herstellungskosten (Normgebäude):"), DBEdit9);
    ++z;
    Hauptlayout->insertWidget(0, flaeche, 1);
    TimerZeigeTip = new QTimer(this);
    TimerZeigeTip->setInterval(125);
    // A QTimer repeats by default, so stopping it first makes each start show the tip once.
    // Without the settings object the tip gets an empty path.
    connect(TimerZeigeTip, &QTimer::timeout, this, [this] {
        TimerZeigeTip->stop();
        TModulspezifische_Einstellungen *e = MainWindowLink::current().Modulspezifische_Einstellungen();
        TfrmTippFenster::Zeige_Tipp(QStringLiteral("ImmowertV_23_Satz2"), QStringLiteral("BAUJAHRKORREKTUR"),
                                    e ? e->Pfad_System : QString());
    });

    // handlers
    buildings::Beim_Verlassen(DBCbBezugseinheit, [this] { Bezugseinheit_Verlassen(true); });
    // In read-only mode the selection goes back to the stored unit. The signal activated is
    // emitted for user choices only, so setting the index here does not call the handler again.
    connect(DBCbBezugseinheit, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (Nur_Lesen())
            DBCbBezugseinheit->setCurrentIndex(buildings::Einheit_Listenindex(
                F(G(), "NHK_BERART").isNull() ? std::nullopt : std::optional<int>(F(G(), "NHK_BERART").asInteger())));
    });
    // The mix is checked against the new quantity first, so the costs are computed after its
    // figures have been brought up to date.
    buildings::Beim_Verlassen(DBKubus, [this] {
        Pruefe_Gebaeudemix_Flaechen();
        Calc_Herstk();
    });
    buildings::Beim_Verlassen(DBCOModell, [this] { Modell_Verlassen(); });
    connect(DBCOModell, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (Nur_Lesen())
            DBCOModell->setCurrentIndex(F(G(), "NHK_BASISTABELLE").isNull() ? -1
                                                                            : F(G(), "NHK_BASISTABELLE").asInteger());
    });
    buildings::Beim_Verlassen(DBCoBasjahr, [this] { Basisjahr_Verlassen(); });
    // The hint is renewed along with the cost because it names the index the field holds, which
    // may just have been typed.
    for (TQZ_DBEdit *e : {DBEdit2, DBEdit5, DBEdit_IndexB})
        buildings::Beim_Verlassen(e, [this] {
            Calc_NHK_Stich();
            Zeige_Index_Hinweis();
        });
    connect(Button3, &QPushButton::clicked, this, [this] { NHK_Assistent(0); });
    connect(ButtonNHK10_1, &QPushButton::clicked, this, [this] { NHK_Assistent(1); });
    connect(ButtonNHK10_2, &QPushButton::clicked, this, [this] { NHK_Assistent(2); });
    connect(ButtonBPI, &QPushButton::clicked, this, [this] { Index_Kopie(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] {
        if (buildings::Fenster().Baupreisindextabelle)
            buildings::Fenster().Baupreisindextabelle(this);
    });
    connect(Button6, &QPushButton::clicked, this, [this] { Zuschlaege(); });
    // Pending edits are posted before the savepoint starts, so a cancel of the nested dialog takes
    // back only what was entered there. The record returns to edit mode whatever the result, but
    // the costs are recomputed only for result 1.
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        if (!Nur_Lesen())
            Post_DataSet(G());
        TForm_Bruttorauminhalt d(this);
        const int ergebnis = Sicherungspunkt::Ausfuehren(m_dienste, [&d] { return d.exec(); });
        if (!Nur_Lesen())
            Edit_DataSet(G());
        if (ergebnis == 1)
            Calc_Herstk();
    });
    connect(CB_Gebaeudemix, &QCheckBox::clicked, this, [this] { Gebaeudemix_Klick(); });
    // The init capture gives each handler its own copy of the part number; C++17 does not allow a
    // structured binding to be captured by its plain name.
    for (auto [e, teil] : std::initializer_list<std::pair<TQZ_DBEdit *, int>> {{Edit_Anteil1, 1}, {Edit_Anteil2, 2}})
        buildings::Beim_Verlassen(
            e, [this, teil = teil] { Mix_Verlassen(&buildings::Gebaeudemix_Anteil_Verlassen, teil); });
    for (auto [e, teil] : std::initializer_list<std::pair<TQZ_DBEdit *, int>> {{Edit_Flaeche1, 1}, {Edit_Flaeche2, 2}})
        buildings::Beim_Verlassen(
            e, [this, teil = teil] { Mix_Verlassen(&buildings::Gebaeudemix_Flaeche_Verlassen, teil); });
    // Remembers the whole-number part of a share or area when the field is entered, 62.7 becoming
    // 62, so that Mix_Verlassen can hand the rule the value from before the edit. One member
    // serves four fields because only one has the focus at a time. Without an NHK 2010 row it is
    // 0.
    for (TQZ_DBEdit *e : {Edit_Anteil1, Edit_Anteil2, Edit_Flaeche1, Edit_Flaeche2}) {
        new hw_Fokus(e, [this, e] {
            data::DataSet *n = N2010();
            Wert_Beim_Eintritt = n ? std::trunc(Zahl(*n, e->DataField().toLatin1().constData())) : 0.0;
        });
    }
    for (TQZ_DBEdit *e : {Edit_NHK1, Edit_NHK2})
        buildings::Beim_Verlassen(e, [this] { Berechne_Gebaeudemix_NHK(); });
    resize(640, 620);
}

bool TForm_Herstellungswert2000::Nur_Lesen() const
{
    return buildings::Nur_Lesen();
}

// The plain number does not tell an empty field apart, so code for which an empty year matters
// tests isNull itself, as showEvent does for the combo box.
int TForm_Herstellungswert2000::Basisjahr() const
{
    return F(G(), "NHK_BASISJAHR").asInteger();
}

// Returns the NHK 2010 row only when it belongs to the building shown, because the query lives in
// a shared data module and may stand on another building. Null also covers a missing module, a
// closed query and an empty result; the mix methods then do nothing.
data::DataSet *TForm_Herstellungswert2000::N2010() const
{
    if (!Assigned_DM_NHK2010())
        return nullptr;
    data::Query &n = DM_NHK2010()->IBQuery_NHK_2010();
    if (!n.isActive() || n.isEmpty() || F(n, "ID_GEBAEUDE").value() != F(G(), "ID").value())
        return nullptr;
    return &n;
}

// Loads the unbound controls and fills in defaults. When writable, this stores data without any
// input by the user: a missing model, unit and base index, and a missing index of the valuation
// date if the lookup suggests one. The order counts, as later calls read fields and combo boxes
// set by earlier ones.
void TForm_Herstellungswert2000::showEvent(QShowEvent *e)
{
    TForm_Gebaeudedialog::showEvent(e);
    m_zeigt = true;
    data::DataSet &g = G();
    const bool ro = Nur_Lesen();
    CB_Gebaeudemix->setEnabled(!ro);
    PanelGebaeudemixWerte->setEnabled(!ro);
    OK_Geprueft = false;
    setWindowTitle(QStringLiteral("Herstellungskosten (Normgebäude): ") + F(g, "BEZEICHNUNG").asString());
    // An empty unit is shown as position 1, the gross floor area. Bezugseinheit_Verlassen reads
    // this position further down, so it has to be set before that call.
    DBCbBezugseinheit->setCurrentIndex(
        F(g, "NHK_BERART").isNull() ? 1 : buildings::Einheit_Listenindex(F(g, "NHK_BERART").asInteger()));
    if (F(g, "NHK_BASISTABELLE").isNull()) {
        if (!ro) {
            // A building without a model takes the one from the settings, or 3 (NHK 2010) if they
            // hold none. In read-only mode the field stays empty and the combo box later shows no
            // selection.
            const int modell =
                m_dienste.Datenbank.DB_Einstellungen()->ReadInteger(QStringLiteral("NHK"), QStringLiteral("MODELL"), 3);
            Edit_DataSet(g);
            F(g, "NHK_BASISTABELLE").setAsInteger(modell);
        }
        // -1 stands for no earlier model, even though a default may just have been written to the
        // field.
        Modell_Alt = -1;
    } else {
        Modell_Alt = static_cast<qint16>(F(g, "NHK_BASISTABELLE").asInteger());
    }
    Basisjahr_Alt = Basisjahr();
    DBCoBasjahr->setCurrentText(F(g, "NHK_BASISJAHR").isNull() ? QString() : QString::number(Basisjahr()));
    Aktualisiere_BPI_Anzeige();
    if (!ro) {
        Edit_DataSet(g);
        // The series are scaled so that the base year is 100, as the tool tip of ButtonBPI says; a
        // value already entered is kept.
        if (F(g, "NHK_BAUPREISINDEXB").isNull())
            F(g, "NHK_BAUPREISINDEXB").setAsFloat(100);
    }
    Calc_NHK_Stich();
    // False keeps the stored base year, since only a choice by the user may replace it with the
    // year belonging to the unit. When writable, the call also stores the unit, so an empty
    // NHK_BERART receives the code of position 1 here.
    Bezugseinheit_Verlassen(false);
    DBKubus->setFocus();
    // In read-only mode BPI_Extrapolieren returns at once, so this direct call is the one that
    // fills the index display and the hint. It also renews BPI_Tabelliert, which
    // Aktualisiere_BPI_Anzeige takes from the last row of the series.
    Ermittle_Baupreisindex();
    DBCOModell->setCurrentIndex(F(g, "NHK_BASISTABELLE").isNull() ? -1 : F(g, "NHK_BASISTABELLE").asInteger());
    Zeige_Gebaeudemix(true, CB_Gebaeudemix->isChecked());
    Zeige_ZuAbschlag_Status();
    // Has to follow the setting of the model combo box, because it reads the model from there and
    // not from the record.
    Setze_Bezugseinheit_Texte();
}

void TForm_Herstellungswert2000::done(int r)
{
    m_zeigt = false;
    TForm_Gebaeudedialog::done(r);
}

// Looks up the index for the valuation date and keeps the outcome for the hint, the display and
// Index_Kopie. The record is written only while NHK_BAUPREISINDEX is empty, so an index typed or
// taken over earlier survives repeated calls.
void TForm_Herstellungswert2000::Ermittle_Baupreisindex()
{
    if (!DM_Gebaeude)
        return;
    data::DataSet &g = G();
    data::Query &v = m_dienste.Vertrag.Vertragsdaten();
    // Without contract data the date stays invalid. The lookup still runs, but the message about a
    // missing index is then held back.
    const QDate stichtag = v.isActive() && !v.isEmpty() ? F(v, "VERTRAGSDATUM").asDate() : QDate();
    const schema::Baupreisindexreihe reihe = schema::Reihe_Aus_Name(F(g, "BPI_TABELLE").asString());
    const std::vector<buildings::Indexzeile> zeilen =
        buildings::Lese_Indexreihe(m_dienste.Datenbank, reihe, Basisjahr());
    TModulspezifische_Einstellungen *einst = MainWindowLink::current().Modulspezifische_Einstellungen();
    // The previous BPI_Stichtag goes into the lookup and is overwritten from the result
    // afterwards, so that assignment must not move ahead of this call.
    m_bpi = buildings::Ermittle_Baupreisindex(zeilen, stichtag, einst && einst->BPI_Letzten, BPI_Stichtag);
    m_bpiDatum = stichtag;
    BPI_Tabelliert = m_bpi.Tabelliert;
    BPI_Stichtag = m_bpi.Stichtag;
    Nach_Letztem_Index = m_bpi.Nach_Letztem_Index;
    if (!Nur_Lesen() && !g.isEmpty() && F(g, "NHK_BAUPREISINDEX").isNull()) {
        Edit_DataSet(g);
        if (m_bpi.Vorschlag)
            F(g, "NHK_BAUPREISINDEX").setAsFloat(*m_bpi.Vorschlag);
        else if (buildings::Ist_Listenbasisjahr(Basisjahr()) && stichtag.isValid()) {
            // no index: the field stays empty (a 0 would never be replaced);
            // said once for each series, base year and date
            const QString meldung = buildings::Kein_Index_Meldung(reihe, Basisjahr(), stichtag);
            // A writable showEvent alone reaches this method three times; comparing with the last
            // text keeps the same message from appearing each time.
            if (meldung != m_gemeldet)
                MessageDlg(meldung, MessageType::Information, DialogButton::Ok);
            m_gemeldet = meldung;
        }
    }
    Zeige_Index_Hinweis();
    const std::optional<double> anzeige = m_bpi.Anzeige ? m_bpi.Anzeige : BPI_Stichtag;
    // asprintf writes a decimal point whatever the locale, so the comma is put in by hand: 127.26
    // becomes 127.3 and is shown as 127,3. With neither value the label is blank.
    PnlBPIST->setText(anzeige ? QString::asprintf("%.1f", *anzeige).replace(QLatin1Char('.'), QLatin1Char(','))
                              : QString());
}

// Works from the cached lookup and the current field only, so a leave handler can call it after an
// index was typed without reading the series again.
void TForm_Herstellungswert2000::Zeige_Index_Hinweis()
{
    // a date after the last published row: said beside the index, naming
    // what the field holds (a stored index stays until the clerk takes the last)
    const bool nachLetztem = Nach_Letztem_Index && m_bpi.Letzte;
    QString hinweis;
    if (nachLetztem) {
        const data::Field &index = F(G(), "NHK_BAUPREISINDEX");
        // An empty field is passed as nullopt and not as 0, so the text can tell a missing index
        // from a stored one.
        hinweis = buildings::Nach_Letztem_Index_Hinweis(
            m_bpiDatum, *m_bpi.Letzte,
            G().isEmpty() || index.isNull() ? std::nullopt : std::optional<double>(index.asFloat()));
    }
    Label_Nach_Letztem_Index->setText(hinweis);
    Label_Nach_Letztem_Index->setVisible(nachLetztem);
}

// Adds the guards around the function of the same name in buildings, which does the computing. The
// qualified call is needed, as a plain one would recurse.
void TForm_Herstellungswert2000::Calc_NHK_Stich()
{
    // without an index of the valuation date (the dialog has said which one
    // is missing) the captured figures stay: a cost of 0 would be wrong
    if (!Nur_Lesen() && !G().isEmpty() && !F(G(), "NHK_BAUPREISINDEX").isNull())
        buildings::Calc_NHK_Stich(G());
}

// The costs build on the unit cost at the valuation date, so while NHK_STICHTAG is empty nothing
// is computed and the stored figures stay.
void TForm_Herstellungswert2000::Calc_Herstk()
{
    if (!Nur_Lesen() && !G().isEmpty() && !F(G(), "NHK_STICHTAG").isNull())
        buildings::Calc_Herstk(G());
}

// A base year outside the list is reported but does not stop the run. Ermittle_Baupreisindex
// reports a missing index for listed years only, so one call does not show both messages. The
// lookup comes before the computing because it may fill the empty index without which
// Calc_NHK_Stich does nothing.
void TForm_Herstellungswert2000::BPI_Extrapolieren()
{
    if (Nur_Lesen())
        return;
    if (!buildings::Ist_Listenbasisjahr(Basisjahr()))
        MessageDlg(QString::fromUtf8(buildings::kBasisjahrFehltMeldung), MessageType::Information, DialogButton::Ok);
    Ermittle_Baupreisindex();
    Calc_NHK_Stich();
}

// Refreshes what depends on series and base year: index, text of the last row, tool tips, usable
// buttons and the mix panel. It runs when the dialog opens and when the base year box is left.
void TForm_Herstellungswert2000::Aktualisiere_BPI_Anzeige()
{
    BPI_Extrapolieren();
    const schema::Baupreisindexreihe reihe = schema::Reihe_Aus_Name(F(G(), "BPI_TABELLE").asString());
    const std::vector<buildings::Indexzeile> zeilen =
        buildings::Lese_Indexreihe(m_dienste.Datenbank, reihe, Basisjahr());
    pnlBPIQUART->setText(zeilen.empty() ? QString() : buildings::Letzter_Index_Text(zeilen.back()));
    if (!zeilen.empty())
        BPI_Tabelliert = zeilen.back().Wert;
    const int jahr = Basisjahr();
    ButtonBPI->setToolTip(QStringLiteral("Baupreisindex (%1=100)").arg(jahr));
    // NHK_Assistent has something to offer for these years only: a window for 2000 and for 2010,
    // and for 1995 a document to look up when the model is WertR.
    const bool assistent = jahr == 1995 || jahr == 2000 || jahr == 2010;
    Button3->setEnabled(assistent);
    if (assistent)
        Button3->setToolTip(hw_Hinweis(jahr));
    // The nested dialog yields a volume, which has no use for 2010: with the NHK 2010 model the
    // assistant accepts only gross floor area or living area.
    BitBtn2->setVisible(jahr != 2010);
    BitBtn2->setToolTip(jahr == 1995 || jahr == 2000 ? QStringLiteral("BRI aus bebauter Fläche")
                                                     : QStringLiteral("uR aus bebauter Fläche"));
    // Comes after Button3 was set for the year. Without the mix model that setting is kept, while
    // an active mix disables the button again.
    Zeige_Gebaeudemix(true, false);
}

// Vom_Benutzer separates leaving the box from the call in showEvent. The writable branch stores
// the unit, posts and recomputes; labels and the bound quantity column are updated in both modes.
void TForm_Herstellungswert2000::Bezugseinheit_Verlassen(bool Vom_Benutzer)
{
    Setze_Einheiten_Gebaeudemix();
    data::DataSet &g = G();
    if (Nur_Lesen()) {
        DBCbBezugseinheit->setCurrentIndex(buildings::Einheit_Listenindex(
            F(g, "NHK_BERART").isNull() ? std::nullopt : std::optional<int>(F(g, "NHK_BERART").asInteger())));
    } else if (const std::optional<int> berart = buildings::Berart_Aus_Listenindex(DBCbBezugseinheit->currentIndex())) {
        Edit_DataSet(g);
        F(g, "NHK_BERART").setAsInteger(*berart);
        // Some units bring a base year of their own; where Basisjahr_Der_Einheit gives none, the
        // year stays. The combo box is not bound, so its text has to be set along with the field.
        if (Vom_Benutzer)
            if (const std::optional<int> jahr = buildings::Basisjahr_Der_Einheit(*berart)) {
                F(g, "NHK_BASISJAHR").setAsInteger(*jahr);
                DBCoBasjahr->setCurrentText(QString::number(*jahr));
            }
        // The key is kept because posting may move the cursor; locate returns to this building
        // before edit mode starts again, so later writes cannot reach another row.
        const QVariant id = F(g, "ID").value();
        Post_DataSet(g);
        g.locate(QStringLiteral("ID"), id);
        Edit_DataSet(g);
        BPI_Extrapolieren();
        Calc_Herstk();
    }
    // Read from the list again, because the read-only branch may have put the selection back to
    // the stored unit.
    const std::optional<int> berart = buildings::Berart_Aus_Listenindex(DBCbBezugseinheit->currentIndex());
    const bool raum = berart && buildings::Ist_Raumeinheit(*berart);
    Label_Menge->setText(raum ? QStringLiteral("m³") : QStringLiteral("m²"));
    Label_NHK->setText(raum ? QStringLiteral("€/m³") : QStringLiteral("€/m²"));
    // Volumes and areas are kept in separate columns, so changing from BGF to BRI shows the stored
    // KUBUS and leaves FLAECHE as it was.
    DBKubus->SetDataField(raum ? QStringLiteral("KUBUS") : QStringLiteral("FLAECHE"));
}

void TForm_Herstellungswert2000::Setze_Bezugseinheit_Texte()
{
    // Position 2 is relabelled for the NHK 2010 model, which goes by living area alone. Position
    // and stored code stay the same, so only the wording changes.
    const bool nhk2010 = DBCOModell->currentIndex() == 3;
    DBCbBezugseinheit->setItemText(2, nhk2010 ? QStringLiteral("Wohnfläche (WF)") : QString::fromUtf8(kHwEinheiten[2]));
}

// Stores the chosen model; a box without a selection changes nothing. The message test needs the
// previous model, so Modell_Alt moves on only after it, and leaving the box again unchanged then
// compares equal models.
void TForm_Herstellungswert2000::Modell_Verlassen()
{
    data::DataSet &g = G();
    if (Nur_Lesen()) {
        DBCOModell->setCurrentIndex(F(g, "NHK_BASISTABELLE").isNull() ? -1 : F(g, "NHK_BASISTABELLE").asInteger());
        return;
    }
    const int modell = DBCOModell->currentIndex();
    if (modell < 0)
        return;
    Edit_DataSet(g);
    F(g, "NHK_BASISTABELLE").setAsInteger(modell);
    Post_DataSet(g);
    Edit_DataSet(g);
    if (buildings::Modellwechsel_Hinweis(Modell_Alt, modell, g))
        MessageDlg(QString::fromUtf8(buildings::kModellwechselMeldung), MessageType::Information, DialogButton::Ok);
    Modell_Alt = static_cast<qint16>(modell);
    Setze_Bezugseinheit_Texte();
}

void TForm_Herstellungswert2000::Basisjahr_Verlassen()
{
    data::DataSet &g = G();
    if (!Nur_Lesen()) {
        // Surrounding blanks are ignored, so a typed 2010 with a trailing space is accepted. An
        // empty text or one such as 20x0 fails the conversion and empties the field instead of
        // storing 0.
        bool ok = false;
        const int jahr = DBCoBasjahr->currentText().trimmed().toInt(&ok);
        Edit_DataSet(g);
        if (ok)
            F(g, "NHK_BASISJAHR").setAsInteger(jahr);
        else
            F(g, "NHK_BASISJAHR").clear();
    }
    // The comparison is with the year found at opening, so going back to that year gives no
    // message. An index already stored is not replaced by the update that follows, which is why
    // the user is asked to check it.
    if (Basisjahr() != Basisjahr_Alt)
        MessageDlg(QStringLiteral("Sie haben das Basisjahr geändert! Bitte prüfen Sie die Normalherstellungskosten "
                                  "und den Baupreisindex!"),
                   MessageType::Information, DialogButton::Ok);
    Aktualisiere_BPI_Anzeige();
}

// Runs the assistant that fits model and base year. Gebaeudeteil is 0 for the whole building and 1
// or 2 for a part of the mix; only the NHK 2010 path uses it. The checks of year of construction
// and unit come first, and a failed one returns without changing the unit cost.
void TForm_Herstellungswert2000::NHK_Assistent(int Gebaeudeteil)
{
    data::DataSet &g = G();
    const bool ro = Nur_Lesen();
    const int modell = F(g, "NHK_BASISTABELLE").asInteger();
    const int jahr = Basisjahr();
    // -1 keeps an empty unit apart from code 0, umbauter Raum. An empty unit therefore skips the
    // question about code 0 but fails the unit tests for WertR 2000 and NHK 2010.
    const int berart = F(g, "NHK_BERART").isNull() ? -1 : F(g, "NHK_BERART").asInteger();
    if (!(modell == 3 || jahr == 2010 || ro)) {
        // Asks until a positive year exists or the user gives up. The building is posted before
        // the nested dialog opens, so the cancel after a refusal drops only that dialog's entries.
        // Edit mode is restored in both cases before the method goes on or returns.
        while (F(g, "BAUJAHR").asInteger() <= 0) {
            MessageDlg(QStringLiteral("Sie haben das Baujahr des zu bewertenden Gebäudes noch nicht bestimmt. Für "
                                      "eine sachgemäße Ermittlung der NHK wird dies jedoch benötigt. Geben Sie im "
                                      "nachfolgenden Dialog das Baujahr (ggfs. fiktiv) ein."),
                       MessageType::Warning, DialogButton::Ok);
            Post_DataSet(g);
            int ergebnis = 0;
            {
                TForm_Gebaeude_Edit d(m_dienste, this);
                ergebnis = d.exec();
            }
            if (ergebnis == 1)
                Post_DataSet(g);
            else
                g.cancel();
            Edit_DataSet(g);
            if (ergebnis != 1)
                return;
        }
    }
    if (berart == 0
        && MessageDlg(QStringLiteral("Sie haben als Bezugseinheit den umbauten Raum ausgewählt. Die im NHK Assistenten "
                                     "enthaltenen NHK beziehen sich hinsichtlich des Gebäude-Rauminhalts jedoch auf "
                                     "den  Brutto-Rauminhalt(DIN277(1987)). Möchten Sie fortfahren?"),
                      MessageType::Confirmation, DialogButton::Yes | DialogButton::No)
               != ModalResult::Yes)
        return;
    if (modell == 1 && jahr == 2000 && berart != 2 && berart != 3) {
        MessageDlg(QStringLiteral("Sie haben als Bezugseinheit nicht Brutto- Grundfläche (BGF) oder Brutto- "
                                  "Rauminhalt (BRI) ausgewählt. Die Anwendung des Modells NHK'2000 (WertR) ist nur in "
                                  "Verbindung mit Brutto- Grundfläche (BGF) bzw. Brutto- Rauminhalt (BRI) möglich."),
                   MessageType::Information, DialogButton::Ok);
        return;
    }
    if (modell == 3 && jahr == 2010 && berart != 1 && berart != 2) {
        MessageDlg(QStringLiteral("Sie haben als Bezugseinheit nicht Brutto- Grundfläche (BGF) oder Wohnfläche (WF) "
                                  "ausgewählt. Die Anwendung des Modells NHK'2010 ist nur in Verbindungmit Brutto- "
                                  "Grundfläche (BGF) bzw. Wohnfläche (WF) möglich."),
                   MessageType::Information, DialogButton::Ok);
        return;
    }
    bool ok = false;
    // This pair of model and year has no window, only a document, so ok stays false and nothing is
    // recomputed. The year 1995 with another model falls into the next branch and gets its
    // message.
    if (modell == 1 && jahr == 1995) {
        if (!ro) {
            const QString pdf =
                QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("nhk95_wertr/nhk95.pdf"));
            if (QFileInfo::exists(pdf))
                QDesktopServices::openUrl(QUrl::fromLocalFile(pdf));
            else
                MessageDlg(QStringLiteral("Die Nachschlagetabelle \"NHK 95 WertR\" kann nicht gefunden werden. Sie "
                                          "können diese kostenlos unter "
                                          "https://www.bmwsb.bund.de downloaden. Anschließend speichern Sie die Datei "
                                          "im QUENDRA-Unterverzeichnis \"NHK95_WERTR\" unter dem Namen \"Nhk95.pdf\" "
                                          "ab !"),
                           MessageType::Information, DialogButton::Ok);
        }
    } else if (jahr != 2000 && jahr != 2010) {
        MessageDlg(QStringLiteral("Sie haben als Basisjahr %1 ausgewählt. ").arg(jahr)
                       + QStringLiteral("Mit dem NHK - Assistenten in Tarnholt-Quendra lassen sich jedoch nur die NHK "
                                        "für ")
                       + QStringLiteral("das Basisjahr 2000 und 2010 ermitteln."),
                   MessageType::Information, DialogButton::Ok);
        return;
    } else if (jahr == 2000) {
        qz::mainf::NHK2000_Ermittlung e;
        e.Modell = modell;
        e.Bezugseinheit = berart;
        e.Gebaeude_Bez = F(g, "BEZEICHNUNG").asString();
        e.Gebaeude_ID = F(g, "ID").asInteger();
        data::Query &v = m_dienste.Vertrag.Vertragsdaten();
        if (v.isActive() && !v.isEmpty()) {
            e.Grundstueck_PLZ = F(v, "GR_POSTLEITZAHL").asString();
            e.Grundstueck_Ort = F(v, "GR_ORTSNAME").asString();
        }
        e.Baujahr = F(g, "BAUJAHR").asInteger();
        TModulspezifische_Einstellungen *einst = MainWindowLink::current().Modulspezifische_Einstellungen();
        QString bilder = einst ? einst->Pfad_System : QString();
        Ergaenze_Backslash(bilder);
        e.Bildpfad = bilder + QStringLiteral("NHK95_Bilder");
        if (!F(g, "AWM_ART").isNull())
            e.AWM_Art = F(g, "AWM_ART").asInteger();
        // Started before the window is called, since this method goes on only once that call has
        // returned; the tip appears when an event loop next handles the timer.
        if (F(g, "AWM_ART").isNull() || F(g, "AWM_ART").asInteger() == 1)
            TimerZeigeTip->start();
        double ergebnis = 0;
        // A window that is not registered counts like a cancel: ok stays false and the unit cost
        // is kept.
        ok = buildings::Fenster().NHK2000 && buildings::Fenster().NHK2000(this, e, ergebnis);
        if (ok && !ro) {
            Edit_DataSet(g);
            F(g, "NHK_BASIS").setAsFloat(ergebnis);
        }
    } else {
        // The part is passed twice, through the data module and as an argument, so both have to
        // carry the same number before the window opens.
        DM_NHK2010()->Gebaeudeteil = Gebaeudeteil;
        buildings::Gebaeudefenster::NHK2010_Ergebnis ergebnis;
        ok = buildings::Fenster().NHK2010
             && buildings::Fenster().NHK2010(this, Gebaeudeteil, buildings::Menge(g), ergebnis) == 1;
        if (ok && !ro) {
            Edit_DataSet(g);
            // The result goes to the column of its part: 1 to NHK10_BASIS1, 2 to NHK10_BASIS2, and
            // 0 straight to the unit cost in NHK_BASIS.
            const char *ziel = Gebaeudeteil == 1 ? "NHK10_BASIS1" : Gebaeudeteil == 2 ? "NHK10_BASIS2" : "NHK_BASIS";
            F(g, ziel).setAsFloat(ergebnis.NHK_Gerundet);
            // The area found in the assistant replaces the quantity only for the whole building
            // measured by living area, code 1. A result of zero is not taken over, so the entered
            // quantity survives.
            if (!Ist_Null(ergebnis.Flaeche_Objektgroesse) && Gebaeudeteil == 0 && berart == 1)
                F(g, buildings::Mengenspalte(berart)).setAsFloat(ergebnis.Flaeche_Objektgroesse);
            if (Gebaeudeteil != 0)
                Berechne_Gebaeudemix_NHK();
        }
        // Initial is true because the window may have changed the building kind in the NHK 2010
        // row, and that decides whether a mix is allowed.
        Zeige_Gebaeudemix(true, false);
    }
    if (!ro)
        Edit_DataSet(g);
    if (ok) {
        // Computes with the index at hand first. BPI_Extrapolieren then looks up a missing index
        // and computes again, which covers a field that was empty until now.
        Calc_NHK_Stich();
        BPI_Extrapolieren();
    }
    DBEdit2->setFocus();
}

void TForm_Herstellungswert2000::Index_Kopie()
{
    data::DataSet &g = G();
    const bool ro = Nur_Lesen();
    TForm_BPI_Kopie d(m_dienste.Vertrag, this);
    d.Label3->setText(pnlBPIQUART->text());
    // the series and base year set here go with a cancel of the dialog
    const int ergebnis = Sicherungspunkt::Ausfuehren(m_dienste, [&] {
        // Only 2010 leaves the series open to choice. For other base years both boxes are locked
        // and the record is set to the Wohngebaeude series, so the lookup and the dialog agree.
        if (Basisjahr() != 2010) {
            d.dbcb_bpi_basisjahr->setEnabled(false);
            d.dbcb_gebart->setEnabled(false);
            d.dbcb_bpi_basisjahr->setCurrentText(QString::number(Basisjahr()));
            d.dbcb_gebart->setCurrentIndex(0);
            if (!ro) {
                Edit_DataSet(g);
                F(g, "BPI_BASISJAHR").setAsInteger(Basisjahr());
                F(g, "BPI_TABELLE").setAsString(schema::Reihenname(schema::Baupreisindexreihe::Wohngebaeude));
            }
        } else {
            d.dbcb_bpi_basisjahr->setEnabled(false);
            d.dbcb_gebart->setEnabled(true);
            if (!ro) {
                Edit_DataSet(g);
                F(g, "BPI_BASISJAHR").setAsInteger(2010);
            }
            d.dbcb_bpi_basisjahr->setCurrentText(QStringLiteral("2010"));
            const QString art = F(g, "BPI_TABELLE").asString();
            // findText gives -1 for a name the list does not hold; std::max turns it into 0, so
            // the first series is shown instead of an empty box.
            d.dbcb_gebart->setCurrentIndex(art.isEmpty() ? 0 : std::max(0, d.dbcb_gebart->findText(art)));
        }
        // Set before exec so that the dialog can ask for a new lookup while it is open; the
        // members read after it closes then belong to the series chosen last.
        d.Aktualisiere_Baupreisindex = [this] { Ermittle_Baupreisindex(); };
        return d.exec();
    });
    if (ro)
        return;
    Edit_DataSet(g);
    if (ergebnis == 1) {
        // RadioButton1 selects the tabulated index, otherwise the one of the valuation date is
        // taken. Either may be missing; the stored index is then kept and a message is shown.
        const std::optional<double> wert = d.RadioButton1->isChecked() ? BPI_Tabelliert : BPI_Stichtag;
        if (wert) {
            F(g, "NHK_BAUPREISINDEX").setAsFloat(*wert);
            Calc_NHK_Stich();
            Zeige_Index_Hinweis();
        } else {
            MessageDlg(buildings::Kein_Index_Meldung(schema::Reihe_Aus_Name(F(g, "BPI_TABELLE").asString()),
                                                     Basisjahr(),
                                                     F(m_dienste.Vertrag.Vertragsdaten(), "VERTRAGSDATUM").asDate()),
                       MessageType::Information, DialogButton::Ok);
        }
    }
    DBEdit5->setFocus();
}

void TForm_Herstellungswert2000::Zuschlaege()
{
    const bool ro = Nur_Lesen();
    // Posted first so that a cancel of the surcharge dialog does not take back earlier edits of
    // the building.
    if (!ro)
        Post_DataSet(G());
    if (!DM_Gebaeude->Open_NHK_Zuabschlag()) {
        DM_Gebaeude->Close_NHK_Zuabschlag();
        return;
    }
    int ergebnis = 0;
    {
        // The inner block destroys the dialog before its table is closed, as its grid is connected
        // to that table. The column and table names tell the general base form which surcharge it
        // edits and have to be set before exec.
        TForm_NHK_ZuAbschlaege d(this);
        d.Setze_Rechte_ID(498);
        d.Nur_Lesen = ro;
        d.Art_Feld = QStringLiteral("NHK_ZUAB_ART");
        d.Listenfeld = QStringLiteral("BEZ");
        d.Nachschlagetabelle = QStringLiteral("N_NHK_ZUABSCHLAG");
        d.Nachschlage_Datenbank = &m_dienste.Datenbank.Hauptdatenbank();
        ergebnis = Sicherungspunkt::Ausfuehren(m_dienste, [&d] { return d.exec(); });
    }
    DM_Gebaeude->Close_NHK_Zuabschlag();
    if (!ro)
        Edit_DataSet(G());
    if (ergebnis == 1) {
        Calc_Herstk();
        Button_OK->setFocus();
    }
    Zeige_ZuAbschlag_Status();
}

// The button carries its mark while a surcharge is stored; an empty value and zero both count as
// none.
void TForm_Herstellungswert2000::Zeige_ZuAbschlag_Status()
{
    const data::Field &z = F(G(), "NHK_ZUABSCHL");
    Setze_Assistent_Glyph(Button6, !z.isNull() && !Ist_Null(z.asFloat()));
}

// --- building mix ------------------------------------------------------------------------------------

void TForm_Herstellungswert2000::Zeige_Gebaeudemix(bool Initial, bool Zustand)
{
    // With Initial the method reads from the NHK 2010 row whether a mix is allowed and switched
    // on; without it, only the panel and the unit cost field follow Zustand. Outside model 3 with
    // base year 2010 the panel is hidden and the unit cost can be typed.
    data::DataSet &g = G();
    const bool mixModell = F(g, "NHK_BASISTABELLE").asInteger() == 3 && Basisjahr() == 2010;
    auto nhk_Editierbar = [this](bool ja) {
        // Combined with the current state, so this never enables the button:
        // Aktualisiere_BPI_Anzeige may have switched it off for a year without an assistant.
        Button3->setEnabled(ja && Button3->isEnabled());
        DBEdit2->SetReadOnly(!ja);
        DBEdit2->setFocusPolicy(ja ? Qt::StrongFocus : Qt::NoFocus);
    };
    if (!mixModell) {
        PanelGebaeudemixWerte->hide();
        if (Initial)
            CB_Gebaeudemix->hide();
        nhk_Editierbar(true);
        return;
    }
    if (Initial) {
        data::DataSet *n = N2010();
        // The test of n comes first because the fields cannot be read without a row. setChecked
        // does not emit clicked, so Gebaeudemix_Klick stays out of it, and the stored flag
        // replaces whatever Zustand the caller passed.
        const bool erlaubt = n && !F(*n, "NUTZUNGSGRUPPE").asString().isEmpty()
                             && !F(*n, "GEBAEUDEART").asString().isEmpty()
                             && DM_NHK2010()->Check_GebMix(F(*n, "GEBAEUDEART").asString());
        CB_Gebaeudemix->setVisible(erlaubt);
        CB_Gebaeudemix->setChecked(n && F(*n, "FLAG_GEBAEUDEMIX").asInteger() == 1);
        Zustand = CB_Gebaeudemix->isChecked();
    }
    PanelGebaeudemixWerte->setVisible(Zustand);
    if (Zustand) {
        // With an active mix the unit cost comes from the two parts, so neither typing nor the
        // assistant for the whole building may overwrite it. The buttons in the panel serve the
        // parts instead.
        Button3->setEnabled(false);
        DBEdit2->SetReadOnly(true);
        DBEdit2->setFocusPolicy(Qt::NoFocus);
        Setze_Einheiten_Gebaeudemix();
    } else {
        Button3->setEnabled(true);
        DBEdit2->SetReadOnly(false);
        DBEdit2->setFocusPolicy(Qt::StrongFocus);
    }
}

void TForm_Herstellungswert2000::Gebaeudemix_Klick()
{
    data::DataSet *n = N2010();
    if (Nur_Lesen() || !n)
        return;
    Edit_DataSet(*n);
    const bool an = CB_Gebaeudemix->isChecked();
    // Written before the computing, because Berechne_Gebaeudemix_NHK returns unless the row holds
    // 1.
    F(*n, "FLAG_GEBAEUDEMIX").setAsInteger(an ? 1 : 0);
    if (an)
        Berechne_Gebaeudemix_NHK();
    Zeige_Gebaeudemix(false, an);
    Pruefe_Gebaeudemix_Flaechen();
}

void TForm_Herstellungswert2000::Berechne_Gebaeudemix_NHK()
{
    data::DataSet *n = N2010();
    if (Nur_Lesen() || !n || F(*n, "FLAG_GEBAEUDEMIX").asInteger() != 1)
        return;
    buildings::Berechne_Gebaeudemix_NHK(G(), *n);
}

// Goes by the check box, while the computing at its end goes by the flag in the row;
// Gebaeudemix_Klick and Zeige_Gebaeudemix keep the two in step.
void TForm_Herstellungswert2000::Pruefe_Gebaeudemix_Flaechen()
{
    data::DataSet *n = N2010();
    if (Nur_Lesen() || !n || !CB_Gebaeudemix->isChecked())
        return;
    buildings::Pruefe_Gebaeudemix_Flaechen(*n, buildings::Menge(G()));
    Berechne_Gebaeudemix_NHK();
}

// Regel is the rule for shares or the one for areas, chosen when the handlers are connected. It
// works on the row with the total quantity and the value from before the edit; the unit cost is
// computed afterwards so that it uses the adjusted figures.
void TForm_Herstellungswert2000::Mix_Verlassen(Mix_Regel Regel, int Teil)
{
    data::DataSet *n = N2010();
    if (Nur_Lesen() || !n)
        return;
    Regel(*n, Teil, buildings::Menge(G()), Wert_Beim_Eintritt);
    Berechne_Gebaeudemix_NHK();
}

void TForm_Herstellungswert2000::Setze_Einheiten_Gebaeudemix()
{
    const std::optional<int> berart = buildings::Berart_Aus_Listenindex(DBCbBezugseinheit->currentIndex());
    // The second label is the quantity heading, as the constructor creates the headings first,
    // starting with the share. A label created ahead of them would shift the position and the
    // wrong text would change.
    const QList<QLabel *> kopf = PanelGebaeudemixWerte->findChildren<QLabel *>();
    if (kopf.size() > 1 && berart)
        kopf[1]->setText(QString::fromLatin1(kHwEinheitTexte[*berart].spalte));
    PanelGebaeudemixWerte->setTitle(berart && buildings::Ist_Raumeinheit(*berart) ? QStringLiteral("m³ / €/m³")
                                                                                  : QStringLiteral("m² / €/m²"));
}

void TForm_Herstellungswert2000::OK_Klick()
{
    data::DataSet &g = G();
    if (!OK_Geprueft && !Nur_Lesen()) {
        // Set before the checks, so they stop the user once per showing and a second click accepts
        // missing figures. showEvent resets it.
        OK_Geprueft = true;
        const int berart = F(g, "NHK_BERART").isNull() ? -1 : F(g, "NHK_BERART").asInteger();
        // The range test guards the access to the texts and passes over an empty unit, -1. With
        // code 2 and a quantity of 0 the BGF message appears and the dialog stays open.
        if (berart >= 0 && berart <= 3 && std::fabs(buildings::Menge(g)) < 0.0001) {
            MessageDlg(QString::fromUtf8(kHwEinheitTexte[berart].fehlt), MessageType::Information, DialogButton::Ok);
            DBKubus->setFocus();
            return;
        }
        if (std::fabs(Zahl(g, "NHK_WERT_O_ZUAB")) < 0.0001) {
            MessageDlg(QStringLiteral("Sie haben die NHK noch nicht eingegeben!"), MessageType::Information,
                       DialogButton::Ok);
            DBEdit2->setFocus();
            return;
        }
    }
    if (!Nur_Lesen()) {
        // The mix leaves its row in edit mode, so that row is posted too, ahead of the building.
        // N2010 is part of the test because there may be no row for this building.
        if (F(g, "NHK_BASISTABELLE").asInteger() == 3 && Basisjahr() == 2010 && N2010())
            Post_DataSet(*N2010());
        Post_DataSet(g);
    }
    Bestaetigt = true;
    done(1);
}

// --- surcharges ----------------------------------------------------------------------------------------

TForm_NHK_ZuAbschlaege::TForm_NHK_ZuAbschlaege(QWidget *owner)
    : TForm_Std_PauschProzEinzel(owner)
{
    setObjectName(QStringLiteral("Form_NHK_ZuAbschlaege"));
    setWindowTitle(QStringLiteral("Zu-/Abschäge der Herstellungskosten"));
    ComboBox1->addItems(
        {QStringLiteral("pauschal"), QStringLiteral("prozentual"), QStringLiteral("Einzelaufstellung")});
    // Position 2 is the itemised list, whose total comes from its rows, so choosing it sums them
    // at once. In read-only mode the sum is left out.
    connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        if (i == 2 && DM_Gebaeude && !Nur_Lesen)
            DM_Gebaeude->Summiere_NHK_Zuabschlaege();
    });
}

void TForm_NHK_ZuAbschlaege::showEvent(QShowEvent *e)
{
    if (DM_Gebaeude) {
        DBGrid1->setDataSource(DM_Gebaeude->DS_NHK_ZUABSCHLAG);
        DBNavigator1->setDataSource(DM_Gebaeude->DS_NHK_ZUABSCHLAG);
        DBGrid1->setColumnLayout({{QStringLiteral("BEZ"), 212, QStringLiteral("Bezeichnung"), true},
                                  {QStringLiteral("WERT"), 140, QStringLiteral("Wert [€]"), true}});
        data::DataSource *s = DM_Gebaeude->DS_Gebaeude;
        for (TQZ_DBEdit *ed : {DBEdit_ProzVon1, DBEdit_ProzVon2, DBEdit_ProzVon3}) {
            ed->SetDataSource(s);
            ed->SetDataField(QStringLiteral("NHK_WERT_O_ZUAB"));
        }
        // The three fields share one column, so whichever of them is in use, the same surcharge
        // amount is edited. The bindings are made before the base class handles the show event.
        for (TQZ_DBEdit *ed : {DBEdit1, DBEdit2, DBEdit3}) {
            ed->SetDataSource(s);
            ed->SetDataField(QStringLiteral("NHK_ZUABSCHL"));
        }
        DBEdit4->SetDataSource(s);
        DBEdit4->SetDataField(QStringLiteral("NHK_ZUAB_PROZ"));
    }
    for (QLabel *l : {Label11, Label14, Label15})
        l->setText(QStringLiteral("(Normalherstellungskosten)"));
    BitBtn1->setToolTip(QStringLiteral("Nachschlagetabellen"));
    TForm_Std_PauschProzEinzel::showEvent(e);
}

void TForm_NHK_ZuAbschlaege::Nachschlagen()
{
    if (!buildings::Fenster().Tabellenwert || !DM_Gebaeude)
        return;
    data::DataSet &g = DM_Gebaeude->Gebaeude();
    const QString alt = F(g, "NHK_ZUABSCHL").asString();
    const QString neu = buildings::Fenster().Tabellenwert(
        this, QStringLiteral("Zu- und Abschläge für Keller- und Dachteilausbau"), alt);
    // Tested after the table was shown, so it can be consulted in read-only mode too. An unchanged
    // text counts as no choice and does not put the record into edit mode.
    if (Nur_Lesen || neu == alt)
        return;
    Check_Edit_State(g);
    try {
        F(g, "NHK_ZUABSCHL").setAsFloat(static_cast<double>(Betrag_aus_Text(neu)));
    } catch (const std::exception &) {
        // a text that is no number leaves the value as it was
    }
}

void TForm_NHK_ZuAbschlaege::Nach_Abbruch()
{
    // After a cancel the amount is summed again only for kind 2, the itemised list, because a flat
    // or percentage amount does not come from rows. The tests run from the missing row to the
    // empty field, each relying on the one before.
    data::DataSet *w = Wertzeile();
    if (!DM_Gebaeude || !w || !w->isActive() || w->isEmpty() || F(*w, "NHK_ZUAB_ART").isNull()
        || F(*w, "NHK_ZUAB_ART").asInteger() != 2)
        return;
    DM_Gebaeude->Summiere_NHK_Zuabschlaege();
}

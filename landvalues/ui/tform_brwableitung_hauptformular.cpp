/*
 * Leads a group of sales through five calculation steps and a final takeover. The current row of
 * the grouping dataset is the current group, and its counter ART_FUNKTION holds the last step
 * done; buttons, pages, loading and saving follow from it. A step asks for its settings in a
 * dialog, calculates from the trees of earlier steps and then sets the counter. Changing the group
 * first calls Speichere_Gruppe for the old group and then Lade_Gruppe for the new one. The step
 * objects work on trees owned by the window, so the trees must be built before them and outlive
 * them.
 */
#include "landvalues/ui/tform_brwableitung_hauptformular.h"

#include "core/dialogs.h"
#include "core/tdm_datenbanken.h"
#include "landvalues/ableitung/brwableitungsbaum.h"
#include "landvalues/ableitung/brwberichtquellen.h"
#include "landvalues/ableitung/brwknotendaten.h"
#include "landvalues/ableitung/tbrwableitunggruppierung.h"
#include "landvalues/ableitung/tbrwableitungschritt1.h"
#include "landvalues/ableitung/tbrwableitungschritt2.h"
#include "landvalues/ableitung/tbrwableitungschritt3.h"
#include "landvalues/ableitung/tbrwableitungschritt4.h"
#include "landvalues/ableitung/tbrwableitungschritt5.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "landvalues/ui/brwassistentenbaum.h"
#include "landvalues/ui/brwbaumansicht.h"
#include "landvalues/ui/brwschrittknopf.h"
#include "landvalues/ui/tform_brwableitung_uebernahmebrw.h"
#include "landvalues/ui/tform_brwableitunganpassungenberechnen.h"
#include "landvalues/ui/tform_brwableitungfreizusatz.h"
#include "landvalues/ui/tform_brwableitunggruppe.h"
#include "landvalues/ui/tform_brwableitungmerkmaldetails.h"
#include "landvalues/ui/tform_brwableitungmittelwertanpassungauswahl.h"
#include "landvalues/ui/tform_brwableitungschritt4.h"
#include "landvalues/ui/tform_brwableitungschritt5.h"
#include "landvalues/ui/tform_suche_brwableitung.h"
#include "landvalues/ui/tform_texterzeugung_brwableitung.h"
#include "landvalues/ui/tpropertyeditlink.h"
#include "platform/data/clientdataset.h"
#include "platform/data/dataset.h"
#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/data/rowkeeper.h"
#include "search/engine/trefferliste.h"
#include "search/engine/tsucheauswertung.h"
#include "search/profiles/tdm_suchprofile.h"
#include "search/ui/tform_suchen_freieselektion.h"
#include "widgets/forms/ui/tform_progress2.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace qz;
using namespace qz::brw;

namespace {

// The design size of the window, also its smallest size.
constexpr int hfBreite = 1100;
constexpr int hfHoehe = 660;

// The trees as designed: columns and their titles (the step objects set
// titles with counts).
struct hfBaumdef {
    // Becomes the object name of the view.
    const char *name;
    // The number of titles is also the number of columns. The table is indexed with the tree
    // constants (Gruppen, S1, S2 and so on), so its order must match theirs.
    std::initializer_list<const char *> spalten;
};

// clang-format off
const hfBaumdef hfBaeume[TForm_BRWAbleitung_Hauptformular::kBaeume] = {
    {"VST_Gruppierung", {"Bezeichnung"}},
    {"VST_Schritt1", {"BRW-Nr.", "Vertrag", "ber. Kaufpreis [€/m²]"}},
    {"VST_Schritt2", {"BRW-Nr.", "Merkmals-Name", "Anzahl", "Ø", "Sigma", "BRW-Wert alt", "BRW-Wert neu"}},
    {"VST_Schritt3_Vertraege", {"BRW-Nr.", "Vertrag", "ber. Kaufpreis [€/m²]", "ang. Kaufpreis [€/m²]",
      "(Erschließung) Beitrag [€/m²]", "Faktor", "allg. Wertverhältnisse", "Lage in der BRW-Zone", "Himmelsrichtung",
      "im Erschließungssystem", "Sonstige", "Grundstücksfläche", "Tiefe", "Breite", "Zuschnitt", "GFZ", "GRZ", "BMZ",
      "Art d. baul. Nutzung", "Bauweise", "Vollgeschosse", "überw. Nutzungsart", "Höhenlage in der Gemeinde",
      "Entf. zum nächsten Ort", "Entf. Grdst. Erwerber", "Wegeerschließung", "Waldrand", "Hängigkeit", "Güteklasse",
      "Ackerzahl", "Grünlandzahl", "Wartezeit", "Bonität"}},
    {"VST_Schritt3_BRW", {"BRW-Nr.", "Stichtag", "alter BRW [€/m²]", "angep. BRW [€/m²]",
      "(Erschließung) Beitrag [€/m²]", "Faktor", "allg. Wertverhältnisse", "Sonstige", "Grundstücksfläche", "Tiefe",
      "Breite", "GFZ", "GRZ", "BMZ", "Art d. baul. Nutzung", "Bauweise", "Vollgeschosse", "überw. Nutzungsart",
      "Hängigkeit", "Güteklasse"}},
    {"VST_Schritt4_BRW", {"BRW-Nr.", "Stichtag", "angep. BRW [€/m²]", "Gewicht", "gew. Ø BRW [€/m²]"}},
    {"VST_Schritt4_Vertraege", {"BRW-Nr.", "Vertrag", "ang. Kaufpreis [€/m²]", "Gewicht", "gew. Ø KP [€/m²]",
      "Verhältnis Ø KP / Ø BRW", "Differenz Ø KP - Ø BRW [€/m²]"}},
    {"VST_Schritt5", {"BRW-Nr.", "vorl. BRW (Vorschlag) [€/m²]", "letzter BRW [€/m²]", "Verhältnis vorl./letzer",
      "Kaufpreismittel [€/m²]", "Gewicht", "BRW-Mittel [€/m²]", "Gewicht"}},
};
// clang-format on

const QString hfID = QStringLiteral("ID");
const QString hfART = QStringLiteral("ART");
// Number of the last step done in the group: 0 while no sales have been chosen, then 1 to 5.
// Repeating an earlier step sets it back.
const QString hfZaehler = QStringLiteral("ART_FUNKTION");

const QString hfWarnungNeueAuswahl =
    QStringLiteral("Sie haben bereits Kaufpreise ausgewählt. Wenn Sie fortfahren, \r\nwerden alle ausgewählten "
                   "Kaufpreise und weiteren \r\nInformationen verworfen.\r\nSind Sie sicher, dass Sie eine neue "
                   "Auswahl durchführen möchten?");

// Dialogs shown here may end with Qt's code or with the ModalResult of the program's own dialogs;
// both mean consent.
bool hfOk(int r)
{
    return r == QDialog::Accepted || r == static_cast<int>(ModalResult::Ok);
}

// Runs f when the scope ends, also when an exception passes.
class hfAm_Ende
{
public:
    explicit hfAm_Ende(std::function<void()> f)
        : m_f(std::move(f))
    { }
    ~hfAm_Ende()
    {
        // A destructor that throws while another exception is passing would end the program. The
        // price is that a failure of the function goes unnoticed, so it should hold nothing but
        // restoring work.
        try {
            m_f();
        } catch (...) { }
    }

private:
    std::function<void()> m_f;
};

// The six step-1 parameters of a criteria form (both forms name their
// getters alike).
template <class Form>
void hfParameter(TBRWAbleitungSchritt1 &s, const Form &f)
{
    // The object kind is not among these values: the callers ask TForm_Suche_BRWAbleitung for it,
    // while for the free selection it comes from elsewhere.
    s.Sortierung = f.GetBRWAbleitung_Sortierung();
    s.Rueckschau_KP = f.GetBRWAbleitung_MaximaleRueckschau_KP();
    s.Rueckschau_BRW = f.GetBRWAbleitung_MaximaleRueckschau_BRW();
    s.Mindestanzahl = f.GetBRWAbleitung_KaufpreisMindestanzahl();
    s.Rueckschau_RegJahr = f.GetBRWAbleitung_RegJahr();
    s.Kaufpreise_bereinigt = f.GetBRWAbleitung_BereinigterKP();
}

// The input box and the progress window of the step objects.
Schritt1Rueckmeldung hfRueckmeldung(QWidget *fenster)
{
    // The callbacks share one slot for the progress window, and the shared pointer keeps that slot
    // alive as long as one of them exists. Each call of hfRueckmeldung makes a new slot, so the
    // steps do not touch each other's window.
    auto fortschritt = std::make_shared<std::unique_ptr<TForm_Progress2>>();
    Schritt1Rueckmeldung r;
    r.Eingabe = [fenster](const QString &titel, const QString &frage, QString &antwort) {
        bool bestaetigt = false;
        // A cancelled box gives false and an empty answer; callers have to look at the result to
        // tell that from an empty entry that was confirmed.
        antwort = QInputDialog::getText(fenster, titel, frage, QLineEdit::Normal, QString(), &bestaetigt);
        return bestaetigt;
    };
    r.Fortschritt_Start = [fenster, fortschritt](const QString &text, int n) {
        *fortschritt = std::make_unique<TForm_Progress2>(fenster);
        (*fortschritt)->SetMax(n);
        (*fortschritt)->Starten(text);
    };
    r.Fortschritt_Schritt = [fortschritt] {
        // Without a started window this does nothing, so a step may report progress even if it did
        // not call Fortschritt_Start.
        if (*fortschritt)
            (*fortschritt)->Schritt();
    };
    r.Fortschritt_Verbergen = [fortschritt](bool weg) {
        if (*fortschritt)
            (*fortschritt)->setVisible(!weg);
    };
    r.Fortschritt_Ende = [fortschritt] {
        if (*fortschritt)
            (*fortschritt)->Beenden();
        // Destroys the window and empties the slot, so that later reports are ignored until the
        // next start.
        fortschritt->reset();
    };
    return r;
}

} // namespace

TForm_BRWAbleitung_Hauptformular::TForm_BRWAbleitung_Hauptformular(TDM_Bodenrichtwertableitung &Ableitung,
                                                                   TDM_Datenbanken &Datenbanken,
                                                                   TDM_DefaultValues &Vorgaben, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_ableitung(Ableitung)
    , m_dm(Datenbanken)
    , m_vorgaben(Vorgaben)
{
    setObjectName(QStringLiteral("Form_BRWAbleitung_Hauptformular"));
    setWindowTitle(QStringLiteral("Ableitung Bodenrichtwerte"));
    setProperty("HelpContext", 1301000);
    setSizeGripEnabled(true);

    // The trees and their views come first: the pages below take the views, and the step objects
    // take the trees.
    Baeume_Anlegen();
    auto *links = new QWidget(this);
    Leiste_Anlegen(links);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    auto *s1 = new QWidget;
    auto *s1l = new QVBoxLayout(s1);
    s1l->addWidget(m_ansichten[S1], 1);
    auto *zonen = new QHBoxLayout;
    // 0 stands for grouping by zone, the state of a new step 1. Setze_Beschriftungen replaces the
    // text once the real grouping is known.
    Button_Zone_Neu = new QPushButton(BRWAbleitungsablauf::Zonenknopf_Neu(0), s1);
    Button_Zone_Neu->setObjectName(QStringLiteral("Button_Zone_Neu"));
    Button_Zone_Loeschen = new QPushButton(BRWAbleitungsablauf::Zonenknopf_Loeschen(0), s1);
    Button_Zone_Loeschen->setObjectName(QStringLiteral("Button_Zone_Loeschen"));
    zonen->addWidget(Button_Zone_Neu);
    zonen->addWidget(Button_Zone_Loeschen);
    zonen->addStretch(1);
    s1l->addLayout(zonen);
    auto *s2 = new QWidget;
    (new QVBoxLayout(s2))->addWidget(m_ansichten[S2]);
    Splitter_Schritt3 = new QSplitter(Qt::Vertical);
    Splitter_Schritt3->setObjectName(QStringLiteral("Splitter_Schritt3"));
    Splitter_Schritt3->addWidget(m_ansichten[S3_Vertraege]);
    Splitter_Schritt3->addWidget(m_ansichten[S3_BRW]);
    Splitter_Schritt4 = new QSplitter(Qt::Vertical);
    Splitter_Schritt4->setObjectName(QStringLiteral("Splitter_Schritt4"));
    // the sales above, the previous standard land values below (as in step 3)
    Splitter_Schritt4->addWidget(m_ansichten[S4_Vertraege]);
    Splitter_Schritt4->addWidget(m_ansichten[S4_BRW]);
    auto *s5 = new QWidget;
    (new QVBoxLayout(s5))->addWidget(m_ansichten[S5]);
    // The position in this array is the page index, with step n at n - 1. The releases in
    // Setze_Schrittfreigaben count the same way.
    const std::array<QWidget *, kAnzahlSchritte> seiten {s1, s2, Splitter_Schritt3, Splitter_Schritt4, s5};
    for (int i = 0; i < kAnzahlSchritte; ++i) {
        Reiter[static_cast<size_t>(i)] = seiten[static_cast<size_t>(i)];
        seiten[static_cast<size_t>(i)]->setObjectName(QStringLiteral("TabSheet_Schritt%1").arg(i + 1));
        PageControl->addTab(seiten[static_cast<size_t>(i)], QStringLiteral("Schritt %1").arg(i + 1));
    }

    auto *mitte = new QSplitter(Qt::Horizontal, this);
    mitte->setObjectName(QStringLiteral("Splitter_Haupt"));
    mitte->addWidget(links);
    mitte->addWidget(PageControl);
    mitte->setStretchFactor(1, 1);
    mitte->setSizes({260, hfBreite - 260});
    Hauptlayout->insertWidget(0, mitte, 1);

    // the bottom row: "&Gruppe ausgeben" on the left, "&Schließen" and help on the right
    Button_OK->setVisible(false);
    Button_Cancel->setVisible(false);
    Button_Ausgeben = new QPushButton(QStringLiteral("&Gruppe ausgeben"), Panel_X);
    Button_Ausgeben->setObjectName(QStringLiteral("Button_Ausgeben"));
    Button_Schliessen = new QPushButton(QStringLiteral("&Schließen"), Panel_X);
    Button_Schliessen->setObjectName(QStringLiteral("Button_Schliessen"));
    Button_Schliessen->setMinimumSize(93, 31);
    Button_Ausgeben->setMinimumSize(130, 31);
    // Placed relative to the standard buttons. OK is hidden but still in the row, so it can mark
    // the place for the close button.
    Knopfleiste->insertWidget(Knopfleiste->indexOf(Button_FHelp) + 1, Button_Ausgeben);
    Knopfleiste->insertWidget(Knopfleiste->indexOf(Button_OK), Button_Schliessen);

    // the grouping and the step objects on their trees
    Gruppierung = std::make_unique<TBRWAbleitungGruppierung>(Baum(Gruppen));
    Schritt1 = std::make_unique<TBRWAbleitungSchritt1>(Baum(S1), m_ableitung, m_dm);
    Schritt1->Rueckmeldung = hfRueckmeldung(this);
    Schritt2 = std::make_unique<TBRWAbleitungSchritt2>(Baum(S2), m_ableitung, m_dm);
    Schritt2->Rueckmeldung = hfRueckmeldung(this);
    Schritt2->Details_Zeigen = [this](TMittelwertNodeData &Merkmal, int Zone_ID) {
        TForm_BRWAbleitungMerkmalDetails::Zeige_Details(this, m_dm, Merkmal, Zone_ID);
    };
    Schritt3 = std::make_unique<TBRWAbleitungSchritt3>(Baum(S3_Vertraege), Baum(S3_BRW), m_ableitung, m_dm);
    Schritt3->Rueckmeldung = hfRueckmeldung(this);
    // Step 4 is given step 1 itself, which must therefore be built first; the destructor takes the
    // objects down in the opposite order.
    Schritt4 = std::make_unique<TBRWAbleitungSchritt4>(Baum(S4_Vertraege), Baum(S4_BRW), *Schritt1, m_ableitung, m_dm);
    Schritt4->Rueckmeldung = hfRueckmeldung(this);
    // Besides its own tree, step 5 gets the tree of the previous values from step 3.
    Schritt5 = std::make_unique<TBRWAbleitungSchritt5>(Baum(S5), m_ableitung, m_dm, &Baum(S3_BRW));
    Schritt5->Rueckmeldung = hfRueckmeldung(this);

    // editing, buttons and dragging in the trees of steps 1 and 2
    BRWAssistentenbaum *a1 = m_ansichten[S1];
    a1->Bearbeiten = [this](BRWKnoten *k, int s) { Bearbeite_Schritt1(k, s); };
    // Returns whether a name was being edited, so the view can tell whether there was something to
    // end.
    a1->Bearbeitung_Beenden = [this] { return Beende_Zonenname(); };
    // Sales can be dragged and zones can receive them. The type of the node's data decides, not
    // its depth in the tree.
    a1->Ziehen_Erlaubt = [](const BRWKnoten *k) { return k && k->Daten_als<TVertragNodeData>(); };
    a1->Ablegen_Erlaubt = [](const BRWKnoten *k) { return k && k->Daten_als<TBRWNodeData>(); };
    a1->Abgelegt = [this](BRWKnoten *v, BRWKnoten *z, bool kopieren) { Vertrag_Ablegen(v, z, kopieren); };
    BRWAssistentenbaum *a2 = m_ansichten[S2];
    m_editor = new TPropertyEditLink(*a2, Baum(S2), TPropertyEditLink::Aus_Datenbank(*m_dm.IBDatabase_Quendra));
    a2->Bearbeiten = [this](BRWKnoten *k, int s) { Bearbeite_Schritt2(k, s); };
    a2->Bearbeitung_Beenden = [this] {
        if (!m_editor->Editor() || !m_editor->Editor()->isVisible())
            return false;
        m_editor->EndEdit();
        return true;
    };
    // Rows with a mean value carry the button; a click on it is left to step 2.
    a2->Hat_Knopf = [](const BRWKnoten *k) { return k && k->Daten_als<TMittelwertNodeData>(); };
    a2->Knopf_Geklickt = [this](BRWKnoten *k) { Schritt2->Baum_Checked(k); };
    // step 4: the entries' three-state boxes and their weights; step 5: the proposal
    for (Baumart b : {S4_Vertraege, S4_BRW}) {
        BRWAssistentenbaum *a4 = m_ansichten[b];
        a4->Hat_Pruefkasten = [](const BRWKnoten *k) { return TBRWAbleitungSchritt4::Hat_Pruefkasten(k); };
        // a sale ticked in or out and a new weight are stored at once
        a4->Pruefkasten_Geklickt = [this](BRWKnoten *k) {
            Schritt4->Baum_Klick(k);
            Schritt4->Speichern(Gruppe(), false);
        };
        a4->Huelle().Bearbeitbar = [](const BRWKnoten *k, int s) { return TBRWAbleitungSchritt4::Baum_Editing(k, s); };
        // The new weight goes into the node first and is then stored from there; true accepts the
        // text.
        a4->Huelle().Neuer_Text = [this](BRWKnoten *k, int s, const QString &t) {
            Schritt4->Baum_NewText(k, s, t);
            Schritt4->Speichern(Gruppe(), false);
            return true;
        };
    }
    TForm_BRWAbleitungSchritt5::Ansicht_Einrichten(m_ansichten[S5]->Huelle(), *Schritt5);

    // There are six buttons for five pages: button n - 1 starts step n, and the last one opens the
    // takeover, which has no page.
    connect(Schrittknopf[0], &QPushButton::clicked, this, [this] { Schritt1Click(); });
    connect(Schrittknopf[1], &QPushButton::clicked, this, [this] { Schritt2Click(); });
    connect(Schrittknopf[2], &QPushButton::clicked, this, [this] { Schritt3Click(); });
    connect(Schrittknopf[3], &QPushButton::clicked, this, [this] { Schritt4Click(); });
    connect(Schrittknopf[4], &QPushButton::clicked, this, [this] { Schritt5Click(); });
    connect(Schrittknopf[5], &QPushButton::clicked, this, [this] { Schritt6Click(); });
    connect(Button_Ausgeben, &QPushButton::clicked, this, [this] { AusgebenClick(); });
    connect(Button_Gruppe_Anlegen, &QPushButton::clicked, this, [this] { Gruppe_AnlegenClick(); });
    connect(Button_Gruppe_Bearbeiten, &QPushButton::clicked, this, [this] { Gruppe_BearbeitenClick(); });
    connect(Button_Gruppe_Loeschen, &QPushButton::clicked, this, [this] { Gruppe_LoeschenClick(); });
    connect(Button_Zone_Neu, &QPushButton::clicked, this, [this] { Zone_NeuClick(); });
    connect(Button_Zone_Loeschen, &QPushButton::clicked, this, [this] { Zone_LoeschenClick(); });
    connect(Button_Schliessen, &QPushButton::clicked, this, [this] { SchliessenClick(); });
    // The help topic depends on the visible page, so it is renewed with each page change.
    connect(PageControl, &QTabWidget::currentChanged, this, [this] { Hilfe_Aktualisieren(); });

    resize(hfBreite, hfHoehe);
    setMinimumSize(hfBreite, hfHoehe);
    // Needs the buttons, the pages and Schritt1, hence its place at the end. While the grouping is
    // closed, the window gets the state for no group.
    Setze_Schrittfreigaben();
    Setze_Beschriftungen();
}

TForm_BRWAbleitung_Hauptformular::~TForm_BRWAbleitung_Hauptformular()
{
    // The callbacks go first: a group change reported while the objects are being destroyed would
    // load or save through step objects that no longer exist.
    if (Gruppierung) {
        Gruppierung->OnNachGruppenwechsel = nullptr;
        Gruppierung->OnVorGruppenwechsel = nullptr;
    }
    // the step objects go before the trees they work on
    Schritt5.reset();
    Schritt4.reset();
    Schritt3.reset();
    Schritt2.reset();
    Schritt1.reset();
    Gruppierung.reset();
}

void TForm_BRWAbleitung_Hauptformular::Baeume_Anlegen()
{
    for (int b = 0; b < kBaeume; ++b) {
        const hfBaumdef &d = hfBaeume[b];
        // The column count is fixed here from the titles, before the view is attached.
        auto baum = std::make_unique<BRWAbleitungsbaum>(static_cast<int>(d.spalten.size()), this);
        int i = 0;
        for (const char *t : d.spalten)
            baum->Setze_Spaltentitel(i++, QString::fromUtf8(t));
        // The view keeps working on the tree object itself. Moving the unique pointer below
        // changes the owner, not the object's address, so the reference stays valid.
        m_ansichten[static_cast<size_t>(b)] = new BRWAssistentenbaum(*baum, this);
        m_ansichten[static_cast<size_t>(b)]->setObjectName(QString::fromLatin1(d.name));
        m_baeume[static_cast<size_t>(b)] = std::move(baum);
    }
    m_ansichten[Gruppen]->header()->setStretchLastSection(true);
    // step 1's last column holds a zone's previous value with its date
    // ("BRW: 220,00 (01.01.2024)"): it takes the page's free width
    m_ansichten[S1]->header()->setStretchLastSection(true);
}

void TForm_BRWAbleitung_Hauptformular::Leiste_Anlegen(QWidget *links)
{
    auto *l = new QVBoxLayout(links);
    l->setContentsMargins(0, 0, 0, 0);
    auto *gruppen = new QGroupBox(QStringLiteral(" Gruppen "), links);
    gruppen->setObjectName(QStringLiteral("GroupBox_Gruppen"));
    auto *gl = new QVBoxLayout(gruppen);
    gl->addWidget(m_ansichten[Gruppen], 1);
    auto knopf = [&](const QString &text, const QString &name) {
        auto *b = new QPushButton(text, gruppen);
        b->setObjectName(name);
        gl->addWidget(b);
        return b;
    };
    Button_Gruppe_Anlegen = knopf(QStringLiteral("Gruppe a&nlegen"), QStringLiteral("Button_Gruppe_Anlegen"));
    Button_Gruppe_Bearbeiten = knopf(QStringLiteral("Gruppe &bearbeiten"), QStringLiteral("Button_Gruppe_Bearbeiten"));
    Button_Gruppe_Loeschen = knopf(QStringLiteral("Gruppe Löschen"), QStringLiteral("Button_Gruppe_Loeschen"));
    l->addWidget(gruppen, 1);
    auto *leiste = new QGroupBox(QStringLiteral(" Schritte "), links);
    leiste->setObjectName(QStringLiteral("GroupBox_Schritte"));
    auto *sl = new QVBoxLayout(leiste);
    // Runs up to and including kAnzahlSchritte, which makes one button more than there are pages.
    // The value true asks for the texts for adjusted-for-costs prices until Setze_Beschriftungen
    // knows the real setting.
    for (int i = 0; i <= kAnzahlSchritte; ++i) {
        auto *b = new BRWSchrittknopf(leiste);
        b->setObjectName(QStringLiteral("Button_Schritt%1").arg(i + 1));
        b->Setze_Beschriftung(BRWAbleitungsablauf::Knopftext(i + 1, true));
        b->setToolTip(BRWAbleitungsablauf::Knopfhinweis(i + 1, true));
        sl->addWidget(b);
        Schrittknopf[static_cast<size_t>(i)] = b;
    }
    l->addWidget(leiste);
}

int TForm_BRWAbleitung_Hauptformular::Zeige(QDialog &d)
{
    // The dialogs of the steps, the groups and the report go through here, so that setting
    // Dialog_Zeigen replaces their modal run in one place.
    return Dialog_Zeigen ? Dialog_Zeigen(d) : d.exec();
}

// --- the derivation and its current group ---------------------------------------------------

void TForm_BRWAbleitung_Hauptformular::Oeffne_Ableitung(int ID)
{
    // Has to be called before the window shows: FormShow builds the group tree from the dataset
    // opened here.
    Ableitung_ID = ID;
    m_ableitung.Open_Gruppierung(ID);
}

bool TForm_BRWAbleitung_Hauptformular::Hat_Gruppen() const
{
    // Guards the getters below: a closed dataset has no row to read, so the open state is tested
    // first.
    const data::ClientDataSet &c = m_ableitung.cds(TDM_Bodenrichtwertableitung::Gruppierung);
    return c.isActive() && !c.isEmpty();
}

int TForm_BRWAbleitung_Hauptformular::Gruppe() const
{
    // Returns 0 when there is no group; real groups have IDs above 0, which Speichere_Gruppe
    // relies on.
    return Hat_Gruppen() ? m_ableitung.cds(TDM_Bodenrichtwertableitung::Gruppierung).fieldByName(hfID).asInteger() : 0;
}

int TForm_BRWAbleitung_Hauptformular::Gruppen_Art() const
{
    return Hat_Gruppen() ? m_ableitung.cds(TDM_Bodenrichtwertableitung::Gruppierung).fieldByName(hfART).asInteger() : 0;
}

int TForm_BRWAbleitung_Hauptformular::Zaehler() const
{
    return Hat_Gruppen() ? m_ableitung.cds(TDM_Bodenrichtwertableitung::Gruppierung).fieldByName(hfZaehler).asInteger()
                         : 0;
}

QDate TForm_BRWAbleitung_Hauptformular::Stichtag() const
{
    if (!Hat_Gruppen())
        return {};
    const data::Field &f =
        m_ableitung.cds(TDM_Bodenrichtwertableitung::Gruppierung).fieldByName(QStringLiteral("BODENPREISINDEX_DATUM"));
    // An invalid date stands for no group as well as for a group without a date; Schritt6Click
    // tests for it.
    return f.isNull() ? QDate() : f.asDate();
}

void TForm_BRWAbleitung_Hauptformular::Setze_Zaehler(int F)
{
    // The callers have made sure that a group exists. If step 2 is repeated in a group that stood
    // at 5, the counter drops to 2, and the later steps count as not done.
    data::ClientDataSet &c = m_ableitung.cds(TDM_Bodenrichtwertableitung::Gruppierung);
    c.edit();
    c.fieldByName(hfZaehler).setValue(F);
    m_ableitung.Speichern_Gruppierung();
}

// --- enabling -----------------------------------------------------------------------------------

void TForm_BRWAbleitung_Hauptformular::Setze_Schrittfreigaben()
{
    // The rules are kept in BRWAbleitungsablauf; this method just applies them to the controls for
    // the current group and its counter.
    const BRWSchrittfreigaben f = BRWAbleitungsablauf::Freigaben(Hat_Gruppen(), Zaehler());
    for (size_t i = 0; i < Schrittknopf.size(); ++i)
        Schrittknopf[i]->setEnabled(f.Knopf[i]);
    for (size_t i = 0; i < Reiter.size(); ++i)
        PageControl->setTabVisible(static_cast<int>(i), f.Reiter[i]);
    // Set after the visibilities, because a hidden page cannot be brought to the front. A negative
    // value leaves the page as it is.
    if (f.Aktiver_Reiter >= 0)
        PageControl->setCurrentIndex(f.Aktiver_Reiter);
    Button_Ausgeben->setEnabled(f.Ausgeben);
    // Called directly as well, since QTabWidget reports no change when the index stays the same
    // although the page may have been hidden.
    Hilfe_Aktualisieren();
}

void TForm_BRWAbleitung_Hauptformular::Sperre_Gruppenauswahl()
{
    // While a group is being loaded, no other may be chosen, or a second load would start inside
    // the first. Gib_Gruppenauswahl_frei is the counterpart.
    for (QWidget *w : std::initializer_list<QWidget *> {m_ansichten[Gruppen], Button_Gruppe_Anlegen,
                                                        Button_Gruppe_Bearbeiten, Button_Gruppe_Loeschen})
        w->setEnabled(false);
}

void TForm_BRWAbleitung_Hauptformular::Gib_Gruppenauswahl_frei()
{
    // The buttons are not simply switched on again: what is allowed depends on the state after
    // loading.
    const BRWSchrittfreigaben f = BRWAbleitungsablauf::Freigaben(Hat_Gruppen(), Zaehler());
    m_ansichten[Gruppen]->setEnabled(true);
    Button_Gruppe_Anlegen->setEnabled(f.Gruppe_Anlegen);
    // Qt moves the focus on when the focused button is disabled, possibly to an unwanted control.
    // The focus is therefore moved first, to a button that has just received its state.
    if (!f.Gruppe_Bearbeiten && Button_Gruppe_Bearbeiten->hasFocus())
        Button_Gruppe_Anlegen->setFocus();
    Button_Gruppe_Bearbeiten->setEnabled(f.Gruppe_Bearbeiten);
    Button_Gruppe_Loeschen->setEnabled(f.Gruppe_Loeschen);
    Setze_Beschriftungen();
}

// Depends on step 1's grouping and price setting, so it must run again after either has changed.
void TForm_BRWAbleitung_Hauptformular::Setze_Beschriftungen()
{
    const int sortierung = Schritt1->Sortierung;
    Button_Zone_Neu->setText(BRWAbleitungsablauf::Zonenknopf_Neu(sortierung));
    Button_Zone_Loeschen->setText(BRWAbleitungsablauf::Zonenknopf_Loeschen(sortierung));
    // Index 2 is step 3; its text and hint differ with the kind of price chosen in step 1.
    Schrittknopf[2]->Setze_Beschriftung(BRWAbleitungsablauf::Knopftext(3, Schritt1->Kaufpreise_bereinigt));
    Schrittknopf[2]->setToolTip(BRWAbleitungsablauf::Knopfhinweis(3, Schritt1->Kaufpreise_bereinigt));
    // a grouping by another key than the zone has no previous values
    m_ansichten[S3_BRW]->setVisible(sortierung == 0);
    m_ansichten[S4_BRW]->setVisible(sortierung == 0);
    Schritt1->Setze_Spaltentitel();
}

void TForm_BRWAbleitung_Hauptformular::Hilfe_Aktualisieren()
{
    const int seite = PageControl->currentIndex();
    // The current index alone is not enough: when no page is released, it may point to a hidden
    // one.
    const int kontext = BRWAbleitungsablauf::Hilfekontext(seite, seite >= 0 && PageControl->isTabVisible(seite));
    setProperty("HelpContext", kontext);
    BitBtn_Std_Help->setProperty("HelpContext", kontext);
}

void TForm_BRWAbleitung_Hauptformular::Setze_Objektart(int Objektart_)
{
    // Keeps the three holders of the object kind in step: the window, step 1 and step 3. Step 3
    // also takes the price setting from step 1, so the parameters of step 1 must be set before
    // this call.
    Objektart = static_cast<qint16>(Objektart_);
    Schritt1->Objektart = Objektart_;
    Schritt3->Setze_Objektart(Objektart_, Schritt1->Kaufpreise_bereinigt);
}

// --- loading, saving, discarding ------------------------------------------------------------

void TForm_BRWAbleitung_Hauptformular::Leere_Schritt(int Schritt)
{
    switch (Schritt) {
    // Clears the rows alone; the parameters of step 1 are reset separately through Zuruecksetzen.
    case 1: Baum(S1).Leeren(); break;
    case 2: Schritt2->Leeren(); break;
    case 3: Schritt3->Leeren(); break;
    case 4: Schritt4->Leeren(); break;
    case 5: Schritt5->Leeren(); break;
    default: break;
    }
}

void TForm_BRWAbleitung_Hauptformular::Verwerfe_Ergebnisse(int Gruppe_, int Schritt)
{
    const BRWVerwerfen v = BRWAbleitungsablauf::Verwerfen(Schritt);
    // The database comes first: if the deletion fails, the trees still show what is stored. The
    // trees then follow from the last step backwards.
    BRWAbleitungsablauf::Verwerfe_Ergebnisse(m_dm, Gruppe_, Schritt);
    for (int s = kAnzahlSchritte; s >= 1; --s)
        if (v.Leeren[static_cast<size_t>(s - 1)])
            Leere_Schritt(s);
}

void TForm_BRWAbleitung_Hauptformular::Lade_Schritt1_Parameter()
{
    // Reads the parameters by way of the search form: it is created without being shown, filled
    // with the profile stored for the group, and then asked for its values.
    const int art = Gruppen_Art();
    TSucheAuswertung suche;
    suche.Stichtag = Stichtag();
    // The group's kind is the search kind plus 2000, so a group of kind 2208 uses search kind 208.
    suche.Suchformular_Erzeugen(false, art - 2000, 7);
    suche.Suchprofil_Anwenden(Gruppe(), 2000);
    QObject *form = suche.Suchformular_Ermitteln();
    if (auto *g = qobject_cast<TForm_Suche_BRWAbleitung *>(form)) {
        // Must precede Setze_Objektart, which passes the price setting just read on to step 3.
        hfParameter(*Schritt1, *g);
        Setze_Objektart(g->GetBRWAbleitung_Objektart());
    } else if (auto *f = qobject_cast<TForm_Suchen_FreieSelektion *>(form)) {
        hfParameter(*Schritt1, *f);
    }
}

void TForm_BRWAbleitung_Hauptformular::Lade_Gruppe()
{
    Sperre_Gruppenauswahl();
    // Releases the group choice on every way out, including the early return without groups and an
    // exception during loading.
    const hfAm_Ende frei([this] { Gib_Gruppenauswahl_frei(); });
    Setze_Schrittfreigaben();
    // Empties the trees before anything is loaded, so that results of the previous group do not
    // remain in steps the new group has not reached.
    for (int s = 1; s <= kAnzahlSchritte; ++s)
        Leere_Schritt(s);
    if (!Hat_Gruppen()) {
        Schritt1->Zuruecksetzen();
        Setze_Objektart(0);
        return;
    }
    const int g = Gruppe();
    const int F = Zaehler();
    Schritt1->Zuruecksetzen();
    // a group that has not chosen its sales yet has no stored criteria:
    // its parameters stay those of a new selection
    if (F > 0)
        Lade_Schritt1_Parameter();
    // Set before Laden, so that step 1 loads with the group's own key date.
    Schritt1->Stichtag = Stichtag();
    Schritt1->Laden(g, Gruppen_Art());
    // Loading may have determined the object kind in step 1; from there it goes to the window and
    // to step 3.
    Setze_Objektart(Schritt1->Objektart);
    // Later steps follow in ascending order, as far as the counter allows, so that a step finds
    // the trees of its predecessors filled.
    if (BRWAbleitungsablauf::Schritt_Laden(2, F))
        Schritt2->Laden(g);
    if (BRWAbleitungsablauf::Schritt_Laden(3, F))
        Schritt3->Laden(g);
    if (BRWAbleitungsablauf::Schritt_Laden(4, F))
        Schritt4->Laden(g);
    if (BRWAbleitungsablauf::Schritt_Laden(5, F))
        Schritt5->Laden(g);
}

void TForm_BRWAbleitung_Hauptformular::Speichere_Gruppe()
{
    // the group being left is the one whose results the trees hold
    const int g = Gruppierung ? Gruppierung->Aktuelle_ID : -9999;
    if (g <= 0 || !Hat_Gruppen())
        return;
    data::ClientDataSet &c = m_ableitung.cds(TDM_Bodenrichtwertableitung::Gruppierung);
    // Looks the counter up by the ID of the group being left, for the same reason.
    const QVariant f = c.lookup(hfID, {g}, hfZaehler);
    if (f.isNull())
        return; // the group is gone
    // Takes over a value still being typed in step 2, which would otherwise be missing from what
    // is saved below.
    m_ansichten[S2]->Bearbeitung_Beenden();
    for (QTreeView *v : {static_cast<QTreeView *>(m_ansichten[S4_Vertraege]),
                         static_cast<QTreeView *>(m_ansichten[S4_BRW]), static_cast<QTreeView *>(m_ansichten[S5])})
        v->setCurrentIndex(v->currentIndex()); // a running edit is committed
    // Steps 2, 4 and 5 are saved here because values can be typed into their trees. Step 1 stores
    // its zones and sales as soon as they change.
    if (BRWAbleitungsablauf::Schritt_Speichern(2, f.toInt()))
        Schritt2->Speichern(g);
    if (BRWAbleitungsablauf::Schritt_Speichern(4, f.toInt()))
        Schritt4->Speichern(g);
    if (BRWAbleitungsablauf::Schritt_Speichern(5, f.toInt()))
        Schritt5->Speichern(g);
}

void TForm_BRWAbleitung_Hauptformular::Gruppen_Aktualisieren()
{
    // Rebuilds the group tree first; the releases and buttons are then set for the group that is
    // current afterwards.
    Gruppierung->Aktualisieren();
    Setze_Schrittfreigaben();
    Gib_Gruppenauswahl_frei();
}

void TForm_BRWAbleitung_Hauptformular::FormShow()
{
    TForm_StdDlg::FormShow();
    Gruppierung->DataSet = &m_ableitung.cds(TDM_Bodenrichtwertableitung::Gruppierung);
    // Both callbacks are set after the dataset and before the refresh, so that a group change
    // during the first fill already loads the group.
    Gruppierung->OnNachGruppenwechsel = [this] { Lade_Gruppe(); };
    Gruppierung->OnVorGruppenwechsel = [this] { Speichere_Gruppe(); };
    Gruppen_Aktualisieren();
    // Return in the window presses no button of its own
    m_ansichten[Gruppen]->setFocus();
}

// --- steps ---------------------------------------------------------------------------------------

bool TForm_BRWAbleitung_Hauptformular::Pruefe_Objektarten(data::DataSet *ausgabe)
{
    // Stays empty when there are no hits or the dataset is closed; the judgement on that is left
    // to BRWAbleitungsablauf.
    QList<int> arten;
    if (ausgabe && ausgabe->isActive()) {
        // The loop has no first() of its own and relies on Walk for the starting row.
        for (data::Walk walk(*ausgabe); !ausgabe->eof(); ausgabe->next()) {
            arten << ausgabe->fieldByName(hfART).asInteger();
        }
    }
    const BRWObjektartpruefung p = BRWAbleitungsablauf::Pruefe_Objektarten(arten);
    if (!p.Ok) {
        MessageDlg(p.Meldung, MessageType::Information, DialogButton::Ok);
        return false;
    }
    // 0 means that the hits give no object kind; the present one is then kept.
    if (p.Objektart != 0)
        Setze_Objektart(p.Objektart);
    return true;
}

bool TForm_BRWAbleitung_Hauptformular::Schritt1_Auswahl()
{
    // Runs the selection of sales for the group. It returns true after the hits have been stored;
    // on false, Schritt1Click leaves the counter alone.
    const int g = Gruppe();
    const int art = Gruppen_Art();
    const int suchart = art - 2000;
    TSucheAuswertung suche;
    suche.Stichtag = Stichtag();
    Schritt1->Stichtag = suche.Stichtag;
    suche.Suchformular_Erzeugen(false, suchart, 7);
    suche.Suchprofil_Anwenden(g, 2000);
    auto *form = qobject_cast<QDialog *>(suche.Suchformular_Ermitteln());
    // The button for opening another profile must be there, since it is hidden during the dialog.
    // Without the form or the button, the step ends.
    auto *profil = form ? form->findChild<QWidget *>(QStringLiteral("BitBtnOpenProfil")) : nullptr;
    if (!profil)
        return false;
    profil->hide();
    const int r = Zeige(*form);
    // Shown again at once, since the hiding is meant just for the use of the form within the
    // derivation.
    profil->show();
    if (!hfOk(r))
        return false;

    // Reached after the criteria form has been confirmed; cancelling that form leaves the old
    // results as they are.
    Verwerfe_Ergebnisse(g, 1);
    Schritt1->Zuruecksetzen();
    if (auto *frei = qobject_cast<TForm_Suchen_FreieSelektion *>(form)) {
        // With the free selection, the parameters of the derivation are asked for in a second
        // dialog, which starts with the values held by the form.
        TForm_BRWAbleitungFreiZusatz z(m_ableitung.Sortierungen(), this);
        z.CB_Sortierung->setCurrentIndex(frei->GetBRWAbleitung_Sortierung());
        z.Sortierung_Anpassen();
        z.SE_Mindestanzahl->setValue(frei->GetBRWAbleitung_KaufpreisMindestanzahl());
        z.SE_Rueckschau_KP->setValue(frei->GetBRWAbleitung_MaximaleRueckschau_KP());
        z.SE_Rueckschau_BRW->setValue(frei->GetBRWAbleitung_MaximaleRueckschau_BRW());
        (frei->GetBRWAbleitung_RegJahr() ? z.RB_RegNr : z.RB_Vertragsdatum)->setChecked(true);
        (frei->GetBRWAbleitung_BereinigterKP() ? z.RB_BerKP : z.RB_AngKP)->setChecked(true);
        if (!hfOk(Zeige(z)))
            return false;
        // The values go back into the form because the form is what is stored as the group's
        // profile below; Lade_Schritt1_Parameter reads them from there next time.
        frei->SetBRWAbleitung_Sortierung(z.CB_Sortierung->currentIndex());
        frei->SetBRWAbleitung_KaufpreisMindestanzahl(z.SE_Mindestanzahl->value());
        frei->SetBRWAbleitung_MaximaleRueckschau_KP(z.SE_Rueckschau_KP->value());
        frei->SetBRWAbleitung_MaximaleRueckschau_BRW(z.SE_Rueckschau_BRW->value());
        frei->SetBRWAbleitung_RegJahr(z.RB_RegNr->isChecked());
        frei->SetBRWAbleitung_BereinigterKP(z.RB_BerKP->isChecked());
        // A combo box without a selection gives -1, which becomes 0, the grouping by zone.
        Schritt1->Sortierung = std::max(0, z.CB_Sortierung->currentIndex());
        Schritt1->Mindestanzahl = z.SE_Mindestanzahl->value();
        Schritt1->Rueckschau_KP = z.SE_Rueckschau_KP->value();
        Schritt1->Rueckschau_BRW = z.SE_Rueckschau_BRW->value();
        Schritt1->Rueckschau_RegJahr = z.RB_RegNr->isChecked();
        Schritt1->Kaufpreise_bereinigt = z.RB_BerKP->isChecked();
    } else if (auto *gez = qobject_cast<TForm_Suche_BRWAbleitung *>(form)) {
        hfParameter(*Schritt1, *gez);
        Setze_Objektart(gez->GetBRWAbleitung_Objektart());
    }
    // Without the profile module the criteria are not stored, but the search still runs.
    if (DM_Suchprofile)
        DM_Suchprofile->Suchprofil_Ueberschreiben(g, art, form);
    // Creates the request from the criteria just entered and runs it; its hits are read below.
    suche.Suchformular_Erzeugen(true, suchart, 0);
    // the hits of the group's search, in the list of its run
    const std::shared_ptr<qz::search::Trefferliste> &liste = suche.Anfrage().Treffer;
    // May be null when the search has left no list; the calls below receive it like that.
    data::DataSet *treffer = liste ? liste->Treffer() : nullptr;
    // For this search kind the form supplies no object kind, so it is derived from the hits, which
    // must fit together.
    if (suchart == 208 && !Pruefe_Objektarten(treffer))
        return false;
    // First the hits are taken over, then they are cut to the look-back period, and what remains
    // is stored.
    Schritt1->Uebernehme_Suchergebnis(treffer);
    Schritt1->Begrenze_Rueckschau();
    Schritt1->Speichern(g, art);
    return true;
}

void TForm_BRWAbleitung_Hauptformular::Schritt_Ausfuehren(int Schritt, const std::function<void()> &Titel,
                                                          const std::function<void(int Gruppe)> &Lauf)
{
    // The common frame of steps 1 to 5: it tests for a group, locks the button, runs the step and
    // tidies up. Lauf receives the group's ID, so that the step works with one fixed group
    // throughout.
    if (!Hat_Gruppen())
        return;
    // the button waits for the step's end; the titles are renewed also after an error
    BRWSchrittknopf *knopf = Schrittknopf[static_cast<size_t>(Schritt - 1)];
    knopf->setEnabled(false);
    // Titel is held by reference, which is enough because the guard ends before this method
    // returns.
    const hfAm_Ende ende([&Titel, knopf] {
        Titel();
        knopf->setEnabled(true);
    });
    Lauf(Gruppe());
}

void TForm_BRWAbleitung_Hauptformular::Schritt1Click()
{
    Schritt_Ausfuehren(
        1, [this] { Setze_Beschriftungen(); },
        [this](int) {
            // The warning appears when the tree already has entries; the first selection in a
            // group starts without a question.
            if (Baum(S1).Anzahl_Oben() > 0
                && MessageDlg(hfWarnungNeueAuswahl, MessageType::Warning, DialogButton::Yes | DialogButton::No)
                       != ModalResult::Yes)
                return;
            if (!Schritt1_Auswahl())
                return;
            // The counter must be set before Lade_Gruppe, which reads it to decide on the criteria
            // and the pages. The group is then built again from the stored data.
            Setze_Zaehler(1);
            Lade_Gruppe();
        });
}

void TForm_BRWAbleitung_Hauptformular::Schritt2Click()
{
    Schritt_Ausfuehren(
        2, [this] { Schritt2->Setze_Spaltentitel(); },
        [this](int g) {
            TForm_BRWAbleitungMittelwertAnpassungAuswahl d(m_ableitung, m_vorgaben, this);
            d.Setze_Gruppe(g);
            d.Setze_Objektart(Objektart);
            d.Setze_Mittelwertmodus(true);
            if (!hfOk(Zeige(d)))
                return;
            // Old results of this step and those that follow from it go before the counter is set
            // back, so that none of them is taken for current.
            Verwerfe_Ergebnisse(g, 2);
            Setze_Zaehler(2);
            // Releases the page before the calculation, so the result appears on a visible page.
            Setze_Schrittfreigaben();
            Schritt2->Berechnen(Baum(S1), g);
            Schritt2->Speichern(g);
        });
}

void TForm_BRWAbleitung_Hauptformular::Schritt3Click()
{
    Schritt_Ausfuehren(
        3, [this] { Schritt3->Setze_Spaltentitel(); },
        [this](int g) {
            // new definitions typed into the step-2 tree count for the adjustment
            m_ansichten[S2]->Bearbeitung_Beenden();
            Schritt2->Speichern(g);
            TForm_BRWAbleitungMittelwertAnpassungAuswahl d(m_ableitung, m_vorgaben, this);
            d.Setze_Gruppe(g);
            // The dialog expects the opposite meaning of step 1's flag.
            d.Setze_Preise_angepasst(!Schritt1->Kaufpreise_bereinigt);
            d.Setze_Objektart(Objektart);
            d.Setze_Mittelwertmodus(false);
            if (!hfOk(Zeige(d)))
                return;
            Schritt3->Setze_Objektart(Objektart, Schritt1->Kaufpreise_bereinigt);
            // The calculation is itself a dialog. It fills the two trees of step 3 directly, so
            // they are handed over together with the settings from step 1.
            TForm_BRWAbleitungAnpassungenBerechnen lauf(m_ableitung, m_dm, this);
            lauf.Kaufpreise_bereinigt = Schritt1->Kaufpreise_bereinigt;
            lauf.Baum_Vertraege = &Baum(S3_Vertraege);
            lauf.Baum_Bodenrichtwerte = &Baum(S3_BRW);
            lauf.Rueckschau_BRW = static_cast<quint16>(Schritt1->Rueckschau_BRW);
            lauf.Gruppen_ID = g;
            if (!hfOk(Zeige(lauf)))
                return;
            // Set after the run was completed; a cancelled run leaves the counter untouched.
            Setze_Zaehler(3);
            Setze_Schrittfreigaben();
        });
}

void TForm_BRWAbleitung_Hauptformular::Schritt4Click()
{
    Schritt_Ausfuehren(
        4,
        [this] {
            Schritt4->Setze_Spaltentitel();
            // The views are repainted explicitly after the step, whether it succeeded or not.
            m_ansichten[S4_Vertraege]->viewport()->update();
            m_ansichten[S4_BRW]->viewport()->update();
        },
        [this](int g) {
            TForm_BRWAbleitungSchritt4 d(m_ableitung, m_vorgaben, this);
            d.Setze_Gruppe(g);
            // A grouping by something other than the zone has no previous land values, so their
            // settings are hidden in the dialog.
            if (Schritt1->Sortierung != 0)
                d.Verberge_BRW();
            if (!hfOk(Zeige(d)))
                return;
            Schritt4->Ausschlussgrenze_KP = d.Ausschlussgrenze_KP();
            Schritt4->Ausschlussgrenze_BRW = d.Ausschlussgrenze_BRW();
            // The dialog asks for equal weights and step 4 for reciprocal ones, hence the
            // negation.
            Schritt4->KP_reziprok = !d.KP_gleichgewichtig();
            Schritt4->BRW_reziprok = !d.BRW_gleichgewichtig();
            // Calculates from the adjusted sales and values of step 3. The result is stored after
            // the counter has been raised and the page released.
            Schritt4->Berechnen(g, Baum(S3_Vertraege), Baum(S3_BRW));
            Setze_Zaehler(4);
            Setze_Schrittfreigaben();
            Schritt4->Speichern(g);
        });
}

void TForm_BRWAbleitung_Hauptformular::Schritt5Click()
{
    Schritt_Ausfuehren(
        5, [this] { Schritt5->Setze_Spaltentitel(); },
        [this](int g) {
            TForm_BRWAbleitungSchritt5 d(m_ableitung, m_vorgaben, this);
            d.Gruppe = g;
            d.Setze_Sortierung(Schritt1->Sortierung);
            if (!hfOk(Zeige(d)))
                return;
            // Transfers the settings of the dialog to step 5, so it must precede the calculation,
            // which works from both trees of step 4.
            d.Uebergeben(*Schritt5);
            Schritt5->Berechnen(Baum(S4_Vertraege), Baum(S4_BRW));
            Setze_Zaehler(5);
            Setze_Schrittfreigaben();
            Schritt5->Speichern(g);
        });
}

void TForm_BRWAbleitung_Hauptformular::Schritt6Click()
{
    if (!Hat_Gruppen())
        return;
    // Does not use Schritt_Ausfuehren: the takeover has no page and no column titles, and the
    // counter stays at its value.
    TForm_BRWAbleitung_UebernahmeBRW d(m_dm, this);
    // The takeover reads the characteristics from step 2 and the proposals from step 5 as they
    // stand in the trees.
    d.Uebernimm_Schritte(Baum(S2), Baum(S5));
    d.Stichtag = Stichtag();
    if (!d.Stichtag.isValid())
        d.Zeigen(); // says that the key date is missing
    else
        Zeige(d);
}

void TForm_BRWAbleitung_Hauptformular::AusgebenClick()
{
    if (!Hat_Gruppen())
        return;
    const int g = Gruppe();
    const int F = Zaehler();
    // the characteristic choice of step 2, loaded for the group and not shown
    TForm_BRWAbleitungMittelwertAnpassungAuswahl auswahl(m_ableitung, m_vorgaben, this);
    auswahl.Setze_Gruppe(g);
    auswahl.Setze_Objektart(Objektart);
    auswahl.Setze_Mittelwertmodus(true);
    auswahl.Laden();
    // Declared after auswahl and before the report dialog. Locals end in reverse order, so the
    // choice is closed after the report has gone and while auswahl still exists.
    const hfAm_Ende schliessen([&auswahl] { auswahl.Schliessen(); });
    // the group's search with its stored criteria
    TSucheAuswertung suche;
    suche.Stichtag = Stichtag();
    const int suchart = Gruppen_Art() - 2000;
    suche.Suchformular_Erzeugen(false, suchart, 7);
    suche.Suchprofil_Anwenden(g, 2000);
    suche.Suchformular_Erzeugen(true, suchart, 8);
    // the collected criteria go to the request, whose criteria the report lists
    suche.Kriterien_Uebernehmen();

    TForm_Texterzeugung_BRWAbleitung d(m_dm.Dienste(), BRWBerichtQuellen::Datenbank(m_ableitung, m_dm), this);
    BRWBerichtEingabe &e = d.Eingabe;
    e.Gruppe = g;
    e.Gruppenname =
        m_ableitung.cds(TDM_Bodenrichtwertableitung::Gruppierung).fieldByName(QStringLiteral("BEZEICHNUNG")).asString();
    e.Stichtag = Stichtag();
    d.Setze_Auswahl(&auswahl);
    // The report receives the trees of the steps done. With a counter of 3 these are the trees of
    // steps 1 and 2 and both of step 3, while the pointers for steps 4 and 5 stay unset.
    if (F > 0) {
        // The report holds pointers to local objects and trees, so it must be finished before this
        // method ends, as the modal call ensures.
        e.Suche = &suche;
        e.Schritt1 = Schritt1.get();
        e.Baum1 = &Baum(S1);
    }
    if (F > 1)
        e.Baum2 = &Baum(S2);
    if (F > 2) {
        e.Vertraege3 = &Baum(S3_Vertraege);
        e.BRW3 = &Baum(S3_BRW);
    }
    if (F > 3) {
        e.Vertraege4 = &Baum(S4_Vertraege);
        e.BRW4 = &Baum(S4_BRW);
    }
    if (F > 4)
        e.Schritt5 = &Baum(S5);
    Zeige(d);
}

// --- groups ------------------------------------------------------------------------------------------

void TForm_BRWAbleitung_Hauptformular::Gruppe_Dialog(bool Neuanlage)
{
    // The dialog works on the grouping dataset itself. After consent the change is written, and
    // the tree and the releases are renewed.
    TForm_BRWAbleitungGruppe d(m_ableitung.cds(TDM_Bodenrichtwertableitung::Gruppierung), this);
    d.Neuanlage = Neuanlage;
    if (!hfOk(Zeige(d)))
        return;
    m_ableitung.Speichern_Gruppierung();
    Gruppen_Aktualisieren();
}

void TForm_BRWAbleitung_Hauptformular::Gruppe_AnlegenClick()
{
    Gruppe_Dialog(true);
}

void TForm_BRWAbleitung_Hauptformular::Gruppe_BearbeitenClick()
{
    if (Hat_Gruppen())
        Gruppe_Dialog(false);
}

void TForm_BRWAbleitung_Hauptformular::Gruppe_LoeschenClick()
{
    if (!Hat_Gruppen())
        return;
    // Uses a full request instead of MessageDlg so that No is the default: a careless Return does
    // not delete the group.
    MessageRequest frage;
    frage.text = QStringLiteral("Sind Sie sicher, dass Sie die Gruppe löschen wollen?");
    frage.type = MessageType::Confirmation;
    frage.buttons = DialogButton::Yes | DialogButton::No;
    frage.defaultButton = DialogButton::No;
    frage.caption = QStringLiteral("Bestätigung");
    if (Dialogs::current().message(frage) != ModalResult::Yes)
        return;
    // the group's results go with it: nothing of it is saved when it is left
    Gruppierung->Aktuelle_ID = -9999;
    m_ableitung.cds(TDM_Bodenrichtwertableitung::Gruppierung).deleteRecord();
    m_ableitung.Speichern_Gruppierung();
    Gruppen_Aktualisieren();
    // With the last group gone there is no other group to change to, so the trees are emptied by
    // this direct call.
    if (!Hat_Gruppen())
        Lade_Gruppe();
}

// --- zones of step 1 ----------------------------------------------------------------------------------

void TForm_BRWAbleitung_Hauptformular::Zone_NeuClick()
{
    if (!Hat_Gruppen())
        return;
    // The count tells whether Neue_Zone has created an entry. With 3 zones before and 4 after, the
    // zone is new and needs a profile; with 3 still, the name existed.
    const int vorher = Baum(S1).Anzahl_Oben();
    const QString name = Schritt1->Neue_Zone();
    if (name.isEmpty())
        return;
    const int g = Gruppe();
    const int art = Gruppen_Art();
    // a name already in the tree keeps its profile
    if (Baum(S1).Anzahl_Oben() > vorher)
        m_ableitung.Insert_Schritt1(m_dm.Get_Next_Key(QStringLiteral("P_SUCHPROFILE")), g, art + kArtZoneVersatz, true,
                                    name);
    Schritt1->Speichern(g, art);
    Setze_Beschriftungen();
}

void TForm_BRWAbleitung_Hauptformular::Zone_LoeschenClick()
{
    BRWKnoten *k = Baum(S1).Fokus();
    if (!k || !Hat_Gruppen())
        return;
    const int sortierung = Schritt1->Sortierung;
    // A sale may have the focus as well; it is not deleted here, and the user is told so.
    if (k->Daten_als<TVertragNodeData>()) {
        MessageDlg(BRWAbleitungsablauf::Meldung_Nur_Zone(sortierung), MessageType::Information, DialogButton::Ok);
        return;
    }
    const auto *z = k->Daten_als<TBRWNodeData>();
    if (!z)
        return;
    // A copy, because Loesche_Knoten destroys the node and z with it, while the name is still
    // needed to delete the stored zone.
    const QString name = z->Zone;
    if (MessageDlg(BRWAbleitungsablauf::Frage_Zone_Loeschen(sortierung, name), MessageType::Confirmation,
                   DialogButton::Yes | DialogButton::No)
        != ModalResult::Yes)
        return;
    Schritt1->Loesche_Knoten(k);
    m_ableitung.Delete_Schritt1(Gruppe(), name);
    Schritt1->Speichern(Gruppe(), Gruppen_Art());
    Setze_Beschriftungen();
}

void TForm_BRWAbleitung_Hauptformular::Bearbeite_Schritt1(BRWKnoten *Knoten, int Spalte)
{
    const auto *z = Knoten ? Knoten->Daten_als<TBRWNodeData>() : nullptr;
    if (!z || Spalte != 0)
        return;
    // An edit of another zone is finished first, since there is just one edit field for the whole
    // tree.
    Beende_Zonenname();
    // Created at the first use and kept. Its parent is the viewport, so that the cell rectangle
    // can be used as its position without conversion.
    if (!m_zonenname) {
        m_zonenname = new QLineEdit(m_ansichten[S1]->viewport());
        m_zonenname->setObjectName(QStringLiteral("Edit_Zonenname"));
        m_zonenname->setMaxLength(20);
        connect(m_zonenname, &QLineEdit::editingFinished, this, [this] { Beende_Zonenname(); });
    }
    // Remembers the zone for Beende_Zonenname; without it the end of the edit would have no
    // target.
    m_zonenknoten = Knoten;
    m_zonenname->setText(z->Zone);
    m_zonenname->setGeometry(m_ansichten[S1]->Zellrechteck(Knoten, 0));
    m_zonenname->show();
    m_zonenname->setFocus();
    m_zonenname->selectAll();
}

bool TForm_BRWAbleitung_Hauptformular::Beende_Zonenname()
{
    // Returns false when no edit is running, which makes repeated calls harmless.
    if (!m_zonenname || !m_zonenname->isVisible() || !m_zonenknoten)
        return false;
    BRWKnoten *k = m_zonenknoten;
    // Cleared before hide(): hiding takes the focus from the field, which can send editingFinished
    // and call this method again. The inner call then finds no node and returns, so the zone is
    // renamed once.
    m_zonenknoten = nullptr;
    m_zonenname->hide();
    Zone_Umbenennen(k, m_zonenname->text());
    m_ansichten[S1]->setFocus();
    return true;
}

bool TForm_BRWAbleitung_Hauptformular::Zone_Umbenennen(BRWKnoten *Zone, const QString &Name)
{
    auto *z = Zone ? Zone->Daten_als<TBRWNodeData>() : nullptr;
    // Blanks at both ends are dropped. An empty or unchanged name ends without a message and
    // without writing.
    const QString neu = Name.trimmed();
    if (!z || !Hat_Gruppen() || neu.isEmpty() || neu == z->Zone)
        return false;
    // two zones of one name would share their profile
    for (int i = 0; i < Baum(S1).Anzahl_Oben(); ++i) {
        if (Baum(S1).Oben(i) != Zone && Baum(S1).Oben(i)->Daten()->Get_Bezeichnung() == neu) {
            MessageDlg(QStringLiteral("Die Bezeichnung \"%1\" ist in dieser Gruppe bereits vorhanden.").arg(neu),
                       MessageType::Information, DialogButton::Ok);
            return false;
        }
    }
    // The database goes first: if it fails, the tree keeps the old name and still matches what is
    // stored.
    BRWAbleitungsablauf::Zone_Umbenennen(m_dm, Gruppe(), Gruppen_Art(), z->Zone, neu);
    z->Zone = neu;
    Baum(S1).Knoten_Geaendert(Zone);
    return true;
}

void TForm_BRWAbleitung_Hauptformular::Vertrag_Ablegen(BRWKnoten *Vertrag, BRWKnoten *Zone, bool Kopieren)
{
    auto *v = Vertrag ? Vertrag->Daten_als<TVertragNodeData>() : nullptr;
    auto *neu = Zone ? Zone->Daten_als<TBRWNodeData>() : nullptr;
    // The old zone is the parent of the dragged node. A drop on that same zone, or one with a node
    // of the wrong type, changes nothing.
    auto *alt = v && Vertrag->Eltern() ? Vertrag->Eltern()->Daten_als<TBRWNodeData>() : nullptr;
    if (!v || !neu || !alt || Vertrag->Eltern() == Zone || !Hat_Gruppen())
        return;
    const int g = Gruppe();
    const int art = Gruppen_Art();
    const int vertrag = v->ID;
    const QString altName = alt->Zone;
    if (Kopieren) {
        // A zone takes a copied sale just once: if its ID is already among the children, the tree
        // stays as it is.
        bool schon = false;
        for (int i = 0; i < Zone->Anzahl_Kinder(); ++i)
            if (const auto *w = Zone->Kind(i)->Daten_als<TVertragNodeData>(); w && w->ID == vertrag)
                schon = true;
        // The copy gets its own data object, so the two entries can later be changed separately;
        // the mark is carried over as well.
        if (!schon)
            Baum(S1).Anhaengen(Zone, std::make_unique<TVertragNodeData>(*v))->Markierung = Vertrag->Markierung;
    } else {
        Baum(S1).Verschieben(Vertrag, Zone);
    }
    // The profiles are looked up by the zone names, with the old name noted before the tree was
    // changed.
    const int altesProfil = BRWAbleitungsablauf::Zonenprofil(m_dm, g, art, altName);
    const int neuesProfil = BRWAbleitungsablauf::Zonenprofil(m_dm, g, art, neu->Zone);
    // An ID of 0 or below means that a zone has no stored profile; the stored hits are then left
    // alone.
    if (altesProfil > 0 && neuesProfil > 0)
        m_ableitung.Update_Suchergebnis(neuesProfil, vertrag, altesProfil);
    Schritt1->Speichern(g, art);
    Schritt1->Setze_Spaltentitel();
}

// --- step 2's tree ---------------------------------------------------------------------------------------

void TForm_BRWAbleitung_Hauptformular::Bearbeite_Schritt2(BRWKnoten *Knoten, int Spalte)
{
    // Two checks in turn: step 2 decides whether the cell may be edited, and the editor whether it
    // has a field for it. Either can refuse.
    if (!Schritt2->Baum_CreateEditor(Knoten, Spalte) || !m_editor->PrepareEdit(Knoten, Spalte))
        return;
    // The position is set before the edit begins, so that the field opens over its cell.
    m_editor->SetBounds(m_ansichten[S2]->Zellrechteck(Knoten, Spalte));
    m_editor->BeginEdit();
}

// --- closing ------------------------------------------------------------------------------------------------

void TForm_BRWAbleitung_Hauptformular::SchliessenClick()
{
    // The disabled button also serves as a sign that closing is under way; reject looks at it.
    Button_Schliessen->setEnabled(false);
    try {
        Speichere_Gruppe();
    } catch (...) {
        // If saving fails, the window stays open with its data, and the button works again for
        // another attempt.
        Button_Schliessen->setEnabled(true);
        throw;
    }
    done(QDialog::Accepted);
}

void TForm_BRWAbleitung_Hauptformular::reject()
{
    // Escape and the window's close box close like "&Schließen"
    if (Button_Schliessen->isEnabled())
        SchliessenClick();
}

void TForm_BRWAbleitung_Hauptformular::done(int r)
{
    // The flag makes the grouping close once, even if done is called again.
    if (!m_geschlossen) {
        m_geschlossen = true;
        // Removed before the dataset closes: otherwise a group change reported by the closing
        // could save or load a group without open data.
        Gruppierung->OnNachGruppenwechsel = nullptr;
        Gruppierung->OnVorGruppenwechsel = nullptr;
        if (m_ableitung.cds(TDM_Bodenrichtwertableitung::Gruppierung).isActive())
            m_ableitung.Speichern_Gruppierung();
        m_ableitung.Close_Gruppierung();
    }
    TForm_StdDlg::done(r);
}

/*
 * Builds four search sub-dialogs on the shared TForm_StdSuchForm. Each constructor puts its own
 * area above the buttons and lets Suchgruppe_Anlegen create the edits and combos from tables of
 * field descriptions. The widgets are found again by object name, so these names tie the tables to
 * the member pointers and lookups. The two dialogs that take Dienste fill their selection lists in
 * FormShow. They also override done: one puts its old texts back unless OK was given, the other
 * can refuse OK, and both otherwise hand over to the base class.
 */
#include "search/ui/freieselektion_dialoge.h"

#include "core/dialogs.h"
#include "search/ui/freieselektion_regeln.h"
#include "search/ui/kaufpreisauskunft_formulare.h"
#include "widgets/controls/ui/hinweisfeld.h"
#include "widgets/controls/ui/tqz_searchcombo.h"
#include "widgets/controls/ui/tqz_searchedit.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <functional>
#include <initializer_list>

using namespace qz;
using namespace qz::search;

namespace {

using P = kfPruef;
using Q = kfQuelle;
using G = kfGruppe;

// The area above the button panel.
QVBoxLayout *fsdOben(QWidget *Dialog, QVBoxLayout *Hauptlayout)
{
    auto *oben = new QWidget(Dialog);
    // Index 0 places the area ahead of what the base constructor has already put into Hauptlayout.
    // Stretch 1 lets it take the spare height when the dialog grows.
    Hauptlayout->insertWidget(0, oben, 1);
    // The layout is installed on oben, which owns it, so callers only add to it and must not
    // delete it.
    return new QVBoxLayout(oben);
}

} // namespace

// --- special features -------------------------------------------------------------------

TForm_Suche_Besonderheiten::TForm_Suche_Besonderheiten(qz::Dienste &Dienste, QWidget *owner)
    : TForm_StdSuchForm(owner)
    , m_dienste(Dienste)
{
    setObjectName(QStringLiteral("Form_Suche_Besonderheiten"));
    setWindowTitle(QStringLiteral("Besonderheiten (Erfassung incl. ggf. Kaufpreisbereinigung)"));
    QVBoxLayout *l = fsdOben(this, Hauptlayout);
    // An entry gives the edit's object name, its caption and the check on its text, then the
    // combo's object name with the source and name of its list where it has one, and last the
    // group and the search type. Entries that stop early, such as SE_Teilb_Nummer below, leave the
    // rest to the defaults.
    Suchgruppe_Anlegen(
        this, l, " ungewöhnliche und persönliche Verhältnisse ",
        {{"SE_Verhaelt_Nummer", "Nummer", P::Ganzzahl, true, nullptr, Q::Keine, nullptr, G::Haupt, stNumber},
         {"SE_Verhaelt_Beschr", "Beschreibung", P::Keine, true, "SC_Verhaelt_Beschr", Q::Liste, "N_VERHAELTNISSE",
          G::Haupt, stString}});
    Suchgruppe_Anlegen(
        this, l, " abweichende Teilbereiche (werden vom Gesamtgrundstückswert in Abzug gebracht) ",
        {{"SE_Teilb_Nummer", "Nummer", P::Ganzzahl},
         {"SE_Teilb_Beschr", "Beschreibung", P::Keine, true, "SC_Teilb_Beschr", Q::Liste, "N_ABW_TEILBEREICHE",
          G::Haupt, stString},
         {"SE_Teilb_Flaeche", "Fläche [m²]", P::Dezimal, true, nullptr, Q::Keine, nullptr, G::Haupt, stNumber},
         {"SE_Teilb_Wert_qm", "Wert [€/m²]", P::Dezimal, true, nullptr, Q::Keine, nullptr, G::Haupt, stNumber},
         {"SE_Teilb_Wert", "Wert [€]", P::Dezimal, true, nullptr, Q::Keine, nullptr, G::Haupt, stNumber}});
    Suchgruppe_Anlegen(this, l, " sonstige Besonderheiten (werden den Kaufpreis korrigierend berücksichtigt) ",
                       {{"SE_Bes_Nummer", "Nummer", P::Ganzzahl, true, nullptr, Q::Keine, nullptr, G::Haupt, stNumber},
                        {"SE_Bes_Beschr", "Beschreibung", P::Keine, true, "SC_Bes_Beschr", Q::Liste, "N_BESONDERHEITEN",
                         G::Haupt, stString},
                        {"SE_Bes_Wert", "Wert [€]", P::Dezimal, true, nullptr, Q::Keine, nullptr, G::Haupt, stNumber}});
    Suchgruppe_Anlegen(
        this, l, "Werteinfluss d. marktangep. Modernisierungskosten",
        {{"SE_Bes_Wert_Nummer", "Nummer", P::Ganzzahl, true, nullptr, Q::Keine, nullptr, G::Haupt, stNumber},
         {"SE_Bes_Wert_Beschr", "Beschreibung", P::Keine, true, "SC_Bes_Wert_Beschr", Q::Liste, "N_BESONDERHEITEN_WERT",
          G::Haupt, stString},
         {"SE_Bes_Wert_Wert", "Wert [€]", P::Dezimal, true, nullptr, Q::Keine, nullptr, G::Haupt, stNumber}});
    resize(620, 560);
}

// Collects the edits of all groups, since findChildren also searches nested widgets. FormShow and
// done both rely on getting them in the same order, so no edit may be added or removed while the
// dialog is open.
QList<TQZ_SearchEdit *> TForm_Suche_Besonderheiten::Suchedits() const
{
    return findChildren<TQZ_SearchEdit *>();
}

// Returns null when no edit has this object name. The names are the first strings in the
// constructor's tables and are compared with case.
TQZ_SearchEdit *TForm_Suche_Besonderheiten::Suchedit(const QString &Name) const
{
    return findChild<TQZ_SearchEdit *>(Name);
}

// Takes the snapshot that done falls back on. It is taken after the base FormShow and before the
// lists are filled, so a cancel also undoes whatever the filling might do to the texts.
void TForm_Suche_Besonderheiten::FormShow()
{
    TForm_StdSuchForm::FormShow();
    // The dialog is shown many times in its life. Without clearing, the texts of the first showing
    // would stay at the front of the list and done would restore those.
    m_gemerkt.clear();
    for (TQZ_SearchEdit *e : Suchedits())
        m_gemerkt << e->text();
    Auswahllisten_Fuellen(this, m_dienste);
}

// The edits are read directly by others, so leaving them changed after a cancel would change the
// search. With "5" in SE_Verhaelt_Nummer at showing time and "7" typed since, Cancel brings "5"
// back while OK keeps "7".
void TForm_Suche_Besonderheiten::done(int r)
{
    if (r != static_cast<int>(ModalResult::Ok)) {
        const QList<TQZ_SearchEdit *> edits = Suchedits();
        // Texts are matched by position, not by name. The second bound covers a close before any
        // FormShow: m_gemerkt is then empty and the edits keep their texts.
        for (int i = 0; i < edits.size() && i < m_gemerkt.size(); ++i)
            edits[i]->setText(m_gemerkt[i]);
    }
    TForm_StdSuchForm::done(r);
}

// --- party addresses --------------------------------------------------------------------

TForm_Suche_VKaeufer::TForm_Suche_VKaeufer(QWidget *owner)
    : TForm_StdSuchForm(owner)
{
    setObjectName(QStringLiteral("Form_Suche_VKaeufer"));
    setWindowTitle(QStringLiteral("Suche Käufer / Verkäufer / Sonstige"));
    QVBoxLayout *l = fsdOben(this, Hauptlayout);
    // The panel has its own object name and holds the edits and the party boxes. The lookups
    // further down still start at the dialog, because findChild descends into nested widgets.
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pn_suche"));
    l->addWidget(panel);
    auto *pl = new QVBoxLayout(panel);
    Suchgruppe_Anlegen(
        panel, pl, nullptr,
        {{"SE_Kaeufer_Vorname", "Vorname", P::Keine, true, nullptr, Q::Keine, nullptr, G::Haupt, stNumber},
         {"SE_Kaeufer_Nachname", "Nachname", P::Keine, true, nullptr, Q::Keine, nullptr, G::Haupt, stNumber},
         {"SE_Kaeufer_Strasse", "Straße", P::Keine, true, nullptr, Q::Keine, nullptr, G::Haupt, stString},
         {"SE_Kaeufer_Hausnr", "Haus-Nr.", P::Keine, true, nullptr, Q::Keine, nullptr, G::Haupt, stString},
         {"SE_Kaeufer_PLZ", "Postleitzahl", P::Keine, true, nullptr, Q::Keine, nullptr, G::Haupt, stNumber},
         {"SE_Kaeufer_Ort", "Ort", P::Keine, true, nullptr, Q::Keine, nullptr, G::Haupt, stString},
         {"SE_Kaeufer_Firma", "Firma: ", P::Keine, true, nullptr, Q::Keine, nullptr, G::Haupt, stNumber}});
    auto *kaesten = new QHBoxLayout;
    ckb_Kaeufer = Suchkasten_Anlegen(panel, "ckb_Kaeufer", "Käufer", false);
    ckb_Verkaeufer = Suchkasten_Anlegen(panel, "ckb_Verkaeufer", "Verkäufer", false);
    ckb_Sonstige = Suchkasten_Anlegen(panel, "ckb_Sonstige", "Sonstige", false);
    for (QCheckBox *c : {ckb_Kaeufer, ckb_Verkaeufer, ckb_Sonstige})
        kaesten->addWidget(c);
    kaesten->addStretch(1);
    pl->addLayout(kaesten);
    // The members can only be set once Suchgruppe_Anlegen has made the edits. A name that differs
    // from the table above would leave its member null.
    const auto edit = [this](const char *n) { return findChild<TQZ_SearchEdit *>(QString::fromLatin1(n)); };
    SE_Kaeufer_Vorname = edit("SE_Kaeufer_Vorname");
    SE_Kaeufer_Nachname = edit("SE_Kaeufer_Nachname");
    SE_Kaeufer_Strasse = edit("SE_Kaeufer_Strasse");
    SE_Kaeufer_Hausnr = edit("SE_Kaeufer_Hausnr");
    SE_Kaeufer_PLZ = edit("SE_Kaeufer_PLZ");
    SE_Kaeufer_Ort = edit("SE_Kaeufer_Ort");
    SE_Kaeufer_Firma = edit("SE_Kaeufer_Firma");
    resize(460, 340);
}

// The base class does not know the three boxes as members of this dialog, so they are cleared here
// by hand. A further party box has to be added to this loop as well as to the constructor.
void TForm_Suche_VKaeufer::Zuruecksetzen()
{
    TForm_StdSuchForm::Zuruecksetzen();
    for (QCheckBox *c : {ckb_Kaeufer, ckb_Verkaeufer, ckb_Sonstige})
        c->setChecked(false);
}

// --- cadastre data and radius -------------------------------------------------------------

TForm_Suchen_Frei_Kataster::TForm_Suchen_Frei_Kataster(qz::Dienste &Dienste, QWidget *owner)
    : TForm_StdSuchForm(owner)
    , m_dienste(Dienste)
{
    setObjectName(QStringLiteral("Form_Suchen_Frei_Kataster"));
    setWindowTitle(QStringLiteral("zusätzliche Katasterangaben"));
    QVBoxLayout *l = fsdOben(this, Hauptlayout);
    Suchgruppe_Anlegen(
        this, l, nullptr,
        {{"SE_Gemarkungsschluessel", "Gemarkungsschlüssel:"},
         {"SE_Katasterkarte", "Bezeichnung der Katasterkarte:"},
         {"SE_Lagebezeichnung", "Lagebezeichnung:"},
         {"SE_Nutzung", "Nutzung:", P::Keine, true, "SC_Nutzung", Q::Liste, "N_FLURST_NUTZUNG", G::Haupt, stString},
         {"SE_Bodenschaetzung", "Bodenschätzung:"},
         {"SE_Hinweis", "Hinweis:", P::Keine, true, "SC_Hinweis", Q::Liste, "N_FLURST_HINWEIS", G::Haupt, stString}});
    auto *kaesten = new QHBoxLayout;
    CheckBox_Bruchteilseigentum = Suchkasten_Anlegen(this, "CheckBox_Bruchteilseigentum", "Bruchteilseigentum", true);
    CheckBox_Hauptflurstueck = Suchkasten_Anlegen(this, "CheckBox_Hauptflurstueck", "Hauptflurstück", true);
    kaesten->addWidget(CheckBox_Bruchteilseigentum);
    kaesten->addWidget(CheckBox_Hauptflurstueck);
    kaesten->addStretch(1);
    l->addLayout(kaesten);
    Suchgruppe_Anlegen(this, l, " Mittelpunktskoordinate ",
                       {{"Ed_EntfX", "Rechtswert", P::Dezimal},
                        {"Ed_EntfY", "Hochwert", P::Dezimal},
                        {"ED_Radius", "Radius", P::Dezimal}});
    auto *unten = new QHBoxLayout;
    l->addLayout(unten);
    auto *nutzung = new QVBoxLayout;
    // The stretches 3 here and 2 for the hint below share the width of the lower row: of 600 spare
    // pixels about 360 go to the usage group and 240 to the hint, as far as minimum sizes allow.
    unten->addLayout(nutzung, 3);
    Suchgruppe_Anlegen(
        this, nutzung, " Nutzung(en) und Bodenqualität ",
        {{"SE_Nutzung_Teilflaeche", "Teilfläche:"},
         {"SE_Nutzung_Art", "Nutzungsart:", P::Keine, true, "SC_Nutzung_Art", Q::Liste, "N_NUTZ_TEILFLAECHE", G::Haupt,
          stString},
         {"SE_Nutzung_Flaeche", "Fläche (m²):", P::Dezimal},
         {"SE_Nutzung_Bodenschaetzung", "Ergebnis der Bodenschätzung:", P::Keine, true, "SC_Nutzung_Bodenschaetzung",
          Q::Liste, "N_NUTZ_BODENSCHAETZ", G::Haupt, stString},
         {"SE_Nutzung_AZ", "AZ:", P::Ganzzahl, true, nullptr, Q::Keine, nullptr, G::Haupt, stNumber},
         {"SE_Nutzung_GZ", "GZ:", P::Ganzzahl, true, nullptr, Q::Keine, nullptr, G::Haupt, stNumber},
         {"SE_Nutzung_EMZ", "EMZ (m²):", P::Dezimal, true, nullptr, Q::Keine, nullptr, G::Haupt, stNumber},
         {"SE_Nutzung_BONITAET", "Bonität:", P::Dezimal, true, nullptr, Q::Keine, nullptr, G::Haupt, stNumber}});
    auto *hinweis = new QPlainTextEdit(this);
    hinweis->setObjectName(QStringLiteral("Memo1"));
    hinweis->setPlainText(QStringLiteral("Diese Angaben werden nur bei der Objektart\n"
                                         "\"Flächen der Land- und Forstwirtschaft\"\n"
                                         "berücksichtigt."));
    qz::Als_Hinweis(hinweis);
    hinweis->setMaximumHeight(90);
    unten->addWidget(hinweis, 2, Qt::AlignTop);

    // These members must be set before the connections below, which use them both as senders and
    // inside the checks.
    Ed_EntfX = Suchedit(QStringLiteral("Ed_EntfX"));
    Ed_EntfY = Suchedit(QStringLiteral("Ed_EntfY"));
    ED_Radius = Suchedit(QStringLiteral("ED_Radius"));
    // Each coordinate is checked together with the radius, on every change of its text and again
    // when it gets the focus. textChanged also fires for setText, so values copied in by code are
    // checked like typed ones.
    for (TQZ_SearchEdit *k : {Ed_EntfX, Ed_EntfY}) {
        const bool rechts = k == Ed_EntfX;
        // k and rechts are captured by value because they end with the loop pass, while ED_Radius
        // is read through this when the check runs.
        const auto pruefen = [this, k, rechts] { Radius_Koordinate_Pruefen(k, rechts, ED_Radius); };
        connect(k, &QLineEdit::textChanged, this, pruefen);
        Bei_Fokus(k, QEvent::FocusIn, pruefen);
    }
    // The radius depends on both coordinates, so its check gets all three edits. Changing a
    // coordinate does not run this one, only the coordinate's own check.
    const auto radius = [this] { Radius_Pruefen(Ed_EntfX, Ed_EntfY, ED_Radius); };
    connect(ED_Radius, &QLineEdit::textChanged, this, radius);
    Bei_Fokus(ED_Radius, QEvent::FocusIn, radius);
    resize(640, 600);
}

TQZ_SearchEdit *TForm_Suchen_Frei_Kataster::Suchedit(const QString &Name) const
{
    return findChild<TQZ_SearchEdit *>(Name);
}

// The lists are filled at each showing, not in the constructor, so they are read anew every time
// the dialog opens.
void TForm_Suchen_Frei_Kataster::FormShow()
{
    TForm_StdSuchForm::FormShow();
    Auswahllisten_Fuellen(this, m_dienste);
}

// Only OK is checked; any other result closes the dialog whatever the edits hold. An empty or
// blank radius also passes, even with coordinates filled in.
void TForm_Suchen_Frei_Kataster::done(int r)
{
    const QString radius = ED_Radius->text();
    // The first call pairs the radius with the centre "0", which is a valid number, so it tests
    // the radius alone. The other two test each coordinate with that radius: with radius "500" and
    // Rechtswert "abc" the first passes and the second refuses the OK.
    if (r == static_cast<int>(ModalResult::Ok) && !radius.trimmed().isEmpty()
        && (!FS_Radiusbereich(QStringLiteral("0"), radius) || !FS_Radiusbereich(Ed_EntfX->text(), radius)
            || !FS_Radiusbereich(Ed_EntfY->text(), radius))) {
        MessageDlg(QStringLiteral("Für die Radiussuche müssen Rechtswert, Hochwert und Radius Zahlen sein.\n"
                                  "Bitte korrigieren Sie den Wert."),
                   MessageType::Information, DialogButton::Ok);
        ED_Radius->setFocus();
        // Leaving without the base done keeps the dialog open with its texts, so the user can
        // correct them.
        return;
    }
    TForm_StdSuchForm::done(r);
}

// --- public-use areas ---------------------------------------------------------------------

TForm_Suche_Gemeinbedarfsflaechen::TForm_Suche_Gemeinbedarfsflaechen(QWidget *owner)
    : TForm_StdSuchForm(owner)
{
    setObjectName(QStringLiteral("Form_Suche_Gemeinbedarfsflaechen"));
    setWindowTitle(QStringLiteral("Gemeinbedarfsflächen"));
    QVBoxLayout *l = fsdOben(this, Hauptlayout);
    // These combos are declared with Q::Keine and no list name, and the dialog takes no Dienste.
    // It therefore does not fill them itself; the public combo pointers set below give access to
    // them.
    Suchgruppe_Anlegen(this, l, nullptr,
                       {{"SE_Flaeche", "Die (Teil-)Fläche ist eine", P::Steuer, false, "SC_Flaeche", Q::Keine, nullptr,
                         G::Haupt, stString},
                        {"SE_Ehemalig", "Gemeinbedarfsfläche,\nmit der ehemaligen Nutzung:", P::Steuer, false,
                         "SC_Ehemalig", Q::Keine, nullptr, G::Haupt, stString},
                        {"SE_Zukunft", "und der zukünftigen Nutzung:", P::Steuer, false, "SC_Zukunft", Q::Keine,
                         nullptr, G::Haupt, stString}});
    // As in the other dialogs, the lookups have to follow Suchgruppe_Anlegen and use exactly the
    // names from its table.
    SE_Flaeche = findChild<TQZ_SearchEdit *>(QStringLiteral("SE_Flaeche"));
    SE_Ehemalig = findChild<TQZ_SearchEdit *>(QStringLiteral("SE_Ehemalig"));
    SE_Zukunft = findChild<TQZ_SearchEdit *>(QStringLiteral("SE_Zukunft"));
    SC_Flaeche = findChild<TQZ_SearchCombo *>(QStringLiteral("SC_Flaeche"));
    SC_Ehemalig = findChild<TQZ_SearchCombo *>(QStringLiteral("SC_Ehemalig"));
    SC_Zukunft = findChild<TQZ_SearchCombo *>(QStringLiteral("SC_Zukunft"));
    resize(520, 220);
}

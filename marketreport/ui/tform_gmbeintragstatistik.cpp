/*
 * Turns changes to an entry's profiles, time series and outlier bounds into recomputed preview
 * tables. The handlers write into the entry, call its Berechnen and then Ansicht_Aktualisieren,
 * which asks Tabelle_Zu_Grid what exists and has PageControl1Change fill the active page. Derived
 * editors steer this through the virtual methods for pages, tables and selections. A double-click
 * takes the opposite path: the cell's year and row title become a selection handed to the result
 * list. Pages, grids and bounds are numbered from 1 in the methods and from 0 in the containers.
 */
#include "marketreport/ui/tform_gmbeintragstatistik.h"

#include "core/dialogs.h"
#include "marketreport/entries/profilselektion.h"
#include "marketreport/entries/teintragnodedataeinzeltabelle.h"
#include "marketreport/entries/teintragnodedatastatistik.h"
#include "marketreport/entries/tgmb_selektion_helper.h"
#include "marketreport/store/tgmbergebnistabelle.h"
#include "search/engine/tsucheauswertung.h"
#include "search/profiles/tdm_suchprofile.h"
#include "search/ui/tform_stdsuchform.h"
#include "widgets/controls/ui/tqz_colorstringgrid.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kVorschlag = QStringLiteral(
    "Es wurde für die Ermittlung des arithmetischen Mittelwerts noch kein Suchprofil \r\ndefiniert.\r\nSoll das "
    "bereits für die Summenbildung erfasste Suchprofil vorgeschlagen werden?");

// Runs a handler with a button disabled, enabled again whatever happens.
struct Gesperrt {
    // Not owned, so the button must outlive the guard. It ends up enabled even if it was disabled
    // beforehand.
    QPushButton *knopf;
    explicit Gesperrt(QPushButton *k)
        : knopf(k)
    {
        knopf->setEnabled(false);
    }
    ~Gesperrt() { knopf->setEnabled(true); }
};

} // namespace

// Returns a reference to one shared function, so an assignment through it applies to every editor
// until it is replaced. It must stay callable: an empty function throws when Profil_Bearbeiten
// invokes it.
std::function<int(QDialog &)> &TForm_GMBEintragStatistik::Dialog_Ausfuehren()
{
    static std::function<int(QDialog &)> f = [](QDialog &d) { return d.exec(); };
    return f;
}

// Builds into Inhalt, which the base constructor has already created. The services are kept by
// reference and have to outlive the editor. Each title yields one page and one grid at the same
// index in Seiten and Grids.
TForm_GMBEintragStatistik::TForm_GMBEintragStatistik(qz::gmb::Editordienste &Dienste, const QStringList &Seitentitel,
                                                     bool Detailprofil, QWidget *owner)
    : TForm_GMBEintragAllgemein(owner)
    , m_dienste(Dienste)
{
    auto *haupt = new QVBoxLayout(Inhalt);
    haupt->setContentsMargins(0, 0, 0, 0);
    auto *oben = new QHBoxLayout;
    auto *knoepfe = new QVBoxLayout;
    btnSuchprofil1 = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                     QStringLiteral("&Suchprofil bearbeiten"), Inhalt);
    btnSuchprofil1->setObjectName(QStringLiteral("btnSuchprofil1"));
    btnSuchprofil1->setToolTip(QStringLiteral("Suchprofil bearbeiten"));
    knoepfe->addWidget(btnSuchprofil1);
    connect(btnSuchprofil1, &QPushButton::clicked, this, [this] { Profil_Bearbeiten(false); });
    if (Detailprofil) {
        btnUnterSuchprofil1 = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                              QStringLiteral("&Detailprofil bearbeiten"), Inhalt);
        btnUnterSuchprofil1->setObjectName(QStringLiteral("btnUnterSuchprofil1"));
        btnUnterSuchprofil1->setToolTip(QStringLiteral(
            "Detailprofil für die Ermittlung des durchschnittlichen \r\nbereinigten Kaufpreises bearbeiten"));
        knoepfe->addWidget(btnUnterSuchprofil1);
        connect(btnUnterSuchprofil1, &QPushButton::clicked, this, [this] { Profil_Bearbeiten(true); });
    }
    auto *zeitreihe = new QHBoxLayout;
    CBAnzahl = new QCheckBox(QStringLiteral("Zeitreihen über"), Inhalt);
    CBAnzahl->setObjectName(QStringLiteral("CBAnzahl"));
    edtAnzahl = new QSpinBox(Inhalt);
    edtAnzahl->setObjectName(QStringLiteral("edtAnzahl"));
    edtAnzahl->setRange(1, 99);
    Label4 = new QLabel(QStringLiteral("Jahre"), Inhalt);
    zeitreihe->addWidget(CBAnzahl);
    zeitreihe->addWidget(edtAnzahl);
    zeitreihe->addWidget(Label4);
    zeitreihe->addStretch();
    knoepfe->addLayout(zeitreihe);
    knoepfe->addStretch();
    oben->addLayout(knoepfe);
    // clicked answers the user and not setChecked, so loading an entry does not start a
    // computation.
    connect(CBAnzahl, &QCheckBox::clicked, this, [this] { CBAnzahlClick(); });
    connect(edtAnzahl, &QSpinBox::editingFinished, this, [this] { edtAnzahlExit(); });

    auto *rahmen = new QGroupBox(Inhalt);
    auto *schranken = new QGridLayout(rahmen);
    Label3 = new QLabel(QStringLiteral(" Ausreißerschranke "), rahmen);
    schranken->addWidget(Label3, 0, 0, 1, 4);
    for (int i = 0; i < 4; ++i) {
        Schranke &s = Schranken[static_cast<size_t>(i)];
        s.lbl = new QLabel(QStringLiteral("ber. Kaufpreis"), rahmen);
        s.lbl->setObjectName(QStringLiteral("lblSchranke_%1").arg(i + 1));
        s.pm = new QLabel(QStringLiteral("±"), rahmen);
        s.edt = new QSpinBox(rahmen);
        s.edt->setObjectName(QStringLiteral("edtSchranke_%1").arg(i + 1));
        s.edt->setRange(0, 100);
        s.proz = new QLabel(QStringLiteral("%"), rahmen);
        schranken->addWidget(s.lbl, i + 1, 0);
        schranken->addWidget(s.pm, i + 1, 1);
        schranken->addWidget(s.edt, i + 1, 2);
        schranken->addWidget(s.proz, i + 1, 3);
        connect(s.edt, &QSpinBox::editingFinished, this, [this, i] { edtSchrankeExit(i + 1); });
    }
    // All four bounds start hidden, and the group caption with them, until a derived editor shows
    // those its entry uses.
    for (int i = 1; i <= 4; ++i)
        Schranke_Zeigen(i, false);
    oben->addWidget(rahmen);
    haupt->addLayout(oben);

    Bevel1 = new QGroupBox(QStringLiteral(" Vorschau "), Inhalt);
    auto *vorschau = new QVBoxLayout(Bevel1);
    PageControl1 = new QTabWidget(Bevel1);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    for (int i = 0; i < Seitentitel.size(); ++i) {
        auto *seite = new QWidget(PageControl1);
        seite->setObjectName(QStringLiteral("TS_Tabelle%1").arg(i + 1));
        auto *l = new QVBoxLayout(seite);
        auto *grid = new TQZ_ColorStringGrid(seite);
        grid->setObjectName(QStringLiteral("QZ_ColorStringGrid%1").arg(i + 1));
        QFont schrift(QStringLiteral("Arial"));
        schrift.setPixelSize(13);
        Grid_Vorbereiten(grid, schrift);
        // Hidden marks a grid that has not been filled yet: Grid_Fuellen shows it, and
        // PageControl1Change passes over those still hidden.
        grid->setVisible(false);
        l->addWidget(grid);
        PageControl1->addTab(seite, Seitentitel[i]);
        Seiten << seite;
        Grids << grid;
        connect(grid, &QTableWidget::cellDoubleClicked, this,
                [this, i](int zeile, int spalte) { Grid_MouseDown(i + 1, zeile, spalte); });
    }
    vorschau->addWidget(PageControl1);
    haupt->addWidget(Bevel1, 1);
    // Connected after the pages are added, because the first addTab already changes the current
    // index. The handler would then run during construction, when overrides of Tabelle_Zu_Grid are
    // not yet in reach.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    resize(521, 438);
}

// The delegated constructor has to finish first, since it creates the page that gets its name
// here. The flag then makes the base versions of the tab caption and Tabelle_Zu_Grid serve the
// single table.
TForm_GMBEintragStatistik::TForm_GMBEintragStatistik(qz::gmb::Editordienste &Dienste, const QString &Formname,
                                                     const QString &Seitenname, QWidget *owner)
    : TForm_GMBEintragStatistik(Dienste, {QStringLiteral("Ergebnis")}, true, owner)
{
    m_einzeltabelle = true;
    setObjectName(Formname);
    Seiten[0]->setObjectName(Seitenname);
}

// The list may have been taken over by another editor in the meantime, so the link is cut only
// where it still points here.
TForm_GMBEintragStatistik::~TForm_GMBEintragStatistik()
{
    // a result list still open must not call back into a freed editor
    if (TForm_Suchergebnis *f = TForm_Suchergebnis::Instanz.data(); f && f->GMB_Eintrag == this)
        f->GMB_Eintrag = nullptr;
}

// Throws without an entry, so callers need no null check of their own. The cast is unchecked: only
// statistics entries may be bound to these editors.
TEintragNodeDataStatistik *TForm_GMBEintragStatistik::Statistik() const
{
    Pruefe_Eintrag();
    return static_cast<TEintragNodeDataStatistik *>(Get_Eintrag());
}

void TForm_GMBEintragStatistik::Schranke_Zeigen(int Nr, bool Sichtbar, const QString &Text)
{
    Schranke &s = Schranken[static_cast<size_t>(Nr - 1)];
    // A null text, the default, keeps the present caption, whereas an empty but non-null one
    // clears it.
    if (!Text.isNull())
        s.lbl->setText(Text);
    for (QWidget *w : std::initializer_list<QWidget *> {s.lbl, s.pm, s.edt, s.proz})
        w->setVisible(Sichtbar);
    // The group caption shows as long as one bound does. isHidden is asked because isVisible would
    // be false for every bound while the editor itself is not on screen.
    bool eine = false;
    for (const Schranke &t : Schranken)
        eine = eine || !t.edt->isHidden();
    Label3->setVisible(eine);
}

// The base call already displays the entry through the virtual Eintrag_Anzeigen, so values are
// loaded before Seiten_Einrichten arranges pages and bounds. That method can therefore rely on a
// bound entry.
void TForm_GMBEintragStatistik::Set_Eintrag(TEintragNodeData *Eintrag)
{
    TForm_GMBEintragAllgemein::Set_Eintrag(Eintrag);
    if (Eintrag)
        Seiten_Einrichten();
}

void TForm_GMBEintragStatistik::Eintrag_Anzeigen()
{
    TForm_GMBEintragAllgemein::Eintrag_Anzeigen();
    TEintragNodeDataStatistik *e = Statistik();
    for (int i = 0; i < 4; ++i) {
        const QSignalBlocker sperre(Schranken[static_cast<size_t>(i)].edt);
        Schranken[static_cast<size_t>(i)].edt->setValue(e->Get_Ausreisserschranke(i + 1));
    }
    const QSignalBlocker s1(CBAnzahl), s2(edtAnzahl);
    CBAnzahl->setChecked(e->Get_CBZeitraum() == 1);
    // The spin box holds 1 to 99. A stored 0 would appear as 1, and leaving the field would then
    // store that 1.
    edtAnzahl->setValue(e->Get_Zeitraum());
    if (m_einzeltabelle)
        PageControl1->setTabText(0, Get_Eintrag()->Get_Text_Individuell());
}

void TForm_GMBEintragStatistik::EditBezeichnungChange()
{
    TForm_GMBEintragAllgemein::EditBezeichnungChange();
    if (m_einzeltabelle)
        PageControl1->setTabText(0, EditBezeichnung->text());
}

// The table belongs to the entry. Callers ask for it again at each refresh or click and do not
// keep the pointer.
TGMBErgebnisTabelle *TForm_GMBEintragStatistik::Tabelle_Zu_Grid(int Nr) const
{
    if (!m_einzeltabelle)
        return nullptr;
    auto *e = static_cast<TEintragNodeDataEinzeltabelle *>(Statistik());
    return Nr == 1 && e->Tabelle_Vorhanden() ? &e->Get_Tabelle() : nullptr;
}

// Without a search profile there is nothing to select by. closeEvent asks the same question before
// it releases the tables.
bool TForm_GMBEintragStatistik::Beim_Zeigen_Berechnen() const
{
    return !Statistik()->ID_Suchprofil_Ist_Null();
}

// The base call comes first and throws without an entry. The refresh runs even when nothing was
// computed, so that pages without a table are hidden.
void TForm_GMBEintragStatistik::FormShow()
{
    TForm_GMBEintragAllgemein::FormShow();
    if (Beim_Zeigen_Berechnen())
        Statistik()->Berechnen(true);
    Ansicht_Aktualisieren();
}

// The pages go out of sight first and stay so if no grid has a table. They must be visible again
// before PageControl1Change, because Spaltenbreiten_Anpassen skips grids that are not on screen.
void TForm_GMBEintragStatistik::Ansicht_Aktualisieren()
{
    PageControl1->setVisible(false);
    bool eine = false;
    for (int i = 0; i < Grids.size(); ++i)
        eine = eine || Tabelle_Zu_Grid(i + 1);
    if (!eine)
        return;
    Seiten_Beschriften();
    PageControl1->setVisible(true);
    PageControl1Change();
}

// Fills the active page alone; another page gets its texts when its tab is chosen. The index is -1
// when there are no tabs, hence the range checks.
void TForm_GMBEintragStatistik::PageControl1Change()
{
    const int aktiv = PageControl1->currentIndex();
    if (aktiv >= 0 && aktiv < Grids.size())
        if (TGMBErgebnisTabelle *t = Tabelle_Zu_Grid(aktiv + 1))
            Grid_Fuellen(Grids[aktiv], t);
    // Grids filled earlier but lying on an inactive page are reached too, but
    // Spaltenbreiten_Anpassen returns at once for them.
    for (TQZ_ColorStringGrid *g : std::as_const(Grids))
        if (!g->isHidden())
            Spaltenbreiten_Anpassen(g);
    if (aktiv >= 0 && aktiv < Grids.size() && !Grids[aktiv]->isHidden())
        Grids[aktiv]->setFocus();
}

// editingFinished also fires when the field merely loses focus. With the time series off the
// number is just stored; with it on the entry is recomputed even if the number is the same.
void TForm_GMBEintragStatistik::edtAnzahlExit()
{
    TEintragNodeDataStatistik *e = Statistik();
    if (edtAnzahl->value() != e->Get_Zeitraum())
        e->Set_Zeitraum(edtAnzahl->value());
    if (e->Get_CBZeitraum() != 0) {
        e->Berechnen(true);
        Ansicht_Aktualisieren();
    }
}

void TForm_GMBEintragStatistik::CBAnzahlClick()
{
    TEintragNodeDataStatistik *e = Statistik();
    e->Set_CBZeitraum(CBAnzahl->isChecked() ? 1 : 0);
    e->Berechnen(true);
    Ansicht_Aktualisieren();
}

void TForm_GMBEintragStatistik::edtSchrankeExit(int Nr)
{
    TEintragNodeDataStatistik *e = Statistik();
    const int wert = Schranken[static_cast<size_t>(Nr - 1)].edt->value();
    // Passing through the field without a change ends here, which spares a recomputation: 30 left
    // at 30 does nothing, 30 changed to 25 is stored and computed.
    if (wert == e->Get_Ausreisserschranke(Nr))
        return;
    e->Set_Ausreisserschranke(Nr, wert);
    e->Berechnen(true);
    Ansicht_Aktualisieren();
}

// Two ids are kept apart: laden is the profile the dialog opens with, ziel the one OK overwrites.
// If the search profile is 12, the new detail profile 15 and the proposal is accepted, the dialog
// starts with the criteria of 12 and saves them under 15.
void TForm_GMBEintragStatistik::Profil_Bearbeiten(bool Detail)
{
    TEintragNodeDataStatistik *e = Statistik();
    const Gesperrt gesperrt(Detail ? btnUnterSuchprofil1 : btnSuchprofil1);
    int laden = 0;
    if (!Detail) {
        e->Suchprofil_Anlegen();
        laden = e->Get_ID_Suchprofil();
    } else if (e->ID_Suchprofil_Detail_Ist_Null()) {
        // The detail profile is created before the dialog opens, and cancelling does not take it
        // back here.
        e->Detailprofil_Anlegen();
        laden = e->Get_ID_Suchprofil_Detail();
        if (Mit_Vorschlag() && !e->ID_Suchprofil_Ist_Null()
            && qz::MessageDlg(kVorschlag, qz::MessageType::Confirmation, qz::DialogButton::Yes | qz::DialogButton::No)
                   == qz::ModalResult::Yes)
            laden = e->Get_ID_Suchprofil();
    } else {
        laden = e->Get_ID_Suchprofil_Detail();
    }
    // Read after the profiles were created above, since a new profile has no id before that.
    const int ziel = Detail ? e->Get_ID_Suchprofil_Detail() : e->Get_ID_Suchprofil();
    bool ok = false;
    {
        // The block ends the search object's life before the entry is recomputed; ok carries the
        // answer out of it.
        TSucheAuswertung suche(this);
        if (GAAKennung_Gesetzt)
            suche.GAAKennung_Festlegen(GAAKennung);
        suche.Suchformular_Erzeugen(true, 209, 9);
        suche.Suchprofil_Anwenden(laden, 0);
        auto *form = qobject_cast<TForm_StdSuchForm *>(suche.Suchformular_Ermitteln());
        // Without a criteria form nothing is stored or computed, and the guard enables the button
        // again on the way out.
        if (!form)
            return;
        QWidget *speichern = form->findChild<QWidget *>(QStringLiteral("BitBtnSaveProfile"));
        if (speichern)
            speichern->setVisible(true);
        // the dialog's own profile buttons work on the market report's profiles
        form->Profil_Art = 2000;
        ok = Dialog_Ausfuehren()(*form) == static_cast<int>(qz::ModalResult::Ok);
        form->Profil_Art = 0;
        // Saving takes the form that came from suche, so it has to happen inside this block. A
        // missing profile service skips the saving alone.
        if (ok && m_dienste.Profile)
            m_dienste.Profile->Suchprofil_Ueberschreiben(ziel, 209, form);
        if (speichern)
            speichern->setVisible(false);
    }
    if (ok) {
        e->Berechnen(true);
        Ansicht_Aktualisieren();
    }
}

bool TForm_GMBEintragStatistik::Basisselektion(const QString &Zeilentitel, QStringList &Text) const
{
    // Rows whose title contains the average sign are drawn from the detail profile, all others
    // from the search profile. This version accepts every row; an override returns false to make a
    // row inert.
    const bool mittel = Zeilentitel.contains(QStringLiteral("Ø"), Qt::CaseInsensitive);
    Text = (mittel ? Statistik()->Detailprofil_SQL() : Statistik()->Suchprofil_SQL()).Text;
    return true;
}

// Grid positions count from 0 and Element from 1. A double-click at row 2, column 3 reads the
// value from Element(3, 4), the year from Element(1, 4) and the row title from Element(3, 1).
// Heading row and caption column are turned away first.
void TForm_GMBEintragStatistik::Grid_MouseDown(int Nr, int Zeile, int Spalte)
{
    if (Zeile < 1 || Spalte < 1)
        return;
    TGMBErgebnisTabelle *t = Tabelle_Zu_Grid(Nr);
    if (!t || Zeile >= t->Zeilenanzahl() || Spalte >= t->Spaltenanzahl())
        return;
    if (t->Element(Zeile + 1, Spalte + 1).Get_Text().isEmpty())
        return;
    // a year column: the caption column and the change column select nothing
    const QString jahrText = t->Element(1, Spalte + 1).Get_Text();
    bool ganz = false;
    const int jahr = jahrText.toInt(&ganz);
    // The heading must be four characters long and a whole number: "2019" passes, "19" fails on
    // length and "Diff" on conversion.
    if (jahrText.size() != 4 || !ganz)
        return;
    const QString zeilentitel = t->Element(Zeile + 1, 1).Get_Text();
    QStringList liste;
    if (!Basisselektion(zeilentitel, liste))
        return;
    TGMB_Selektion_Helper h;
    // The tab caption acts as data here, so renaming that page would change which selection is
    // built.
    const bool neubauten = PageControl1->tabText(Nr - 1) == QLatin1String("Neubauten");
    liste = qz::gmb::Ergebnislistenauswahl(liste, h.Bedingungen_Erzeugen(liste.join(u'\n'), Get_Eintrag(), jahr,
                                                                         neubauten, Seitennummer(Nr), zeilentitel));
    TForm_Suchergebnis *f = m_dienste.Ergebnisliste ? m_dienste.Ergebnisliste(this) : nullptr;
    if (!f)
        return;
    // This editor is handed over with the selection; the destructor cuts the link again if the
    // list outlives it.
    f->GMB_Eintrag_Suchen(this, false, liste, 128);
    if (f->Button_Details)
        f->Button_Details->setEnabled(false);
    // A list left minimised or maximised returns to its normal state.
    f->setWindowState(Qt::WindowNoState);
}

// Tolerates a missing entry, where Statistik() would throw. It computes without repainting, which
// is left to Ergebnis_Anzeigen.
void TForm_GMBEintragStatistik::Ergebnis_Berechnen(bool Fortschritt)
{
    if (Get_Eintrag())
        Statistik()->Berechnen(Fortschritt);
}

void TForm_GMBEintragStatistik::closeEvent(QCloseEvent *event)
{
    // Releases the tables under the same condition under which FormShow computes them, so they are
    // rebuilt at the next showing. The entry is tested first because the base version of
    // Beim_Zeigen_Berechnen throws without one.
    if (Get_Eintrag() && Beim_Zeigen_Berechnen())
        Statistik()->Tabellen_Freigeben();
    TForm_GMBEintragAllgemein::closeEvent(event);
}

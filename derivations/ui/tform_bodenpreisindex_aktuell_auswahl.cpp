/*
 * Shows the stored land price index derivations with their groups and extrapolates the index of
 * the current group to a day the user enters. Both grids read queries owned by the Gruppierung
 * passed in, which therefore has to outlive the dialog. The first show hooks the afterScroll
 * handlers of both queries, opens the data and sets today's date; from then on a row change or an
 * edited date leads to Berechne_Tagesindex. done() notes the chosen derivation, puts the previous
 * handlers back and closes the queries, in that order.
 */
#include "derivations/ui/tform_bodenpreisindex_aktuell_auswahl.h"

#include "derivations/tagesindex.h"
#include "derivations/ui/tagesindexfelder.h"
#include "landindex/bodenpreisindexgruppierung.h"
#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/text/numberformat.h"
#include "widgets/controls/ui/tbmdateedit.h"
#include "widgets/controls/ui/tcheckdbgrid.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using qz::data::Field;
using qz::data::Query;

namespace {

// Keeps a null field apart from a stored 0, so the index calculation can tell a missing
// coefficient from one that is zero.
std::optional<double> taWert(const Field &f)
{
    return f.isNull() ? std::nullopt : std::optional<double>(f.asFloat());
}

} // namespace

TForm_Bodenpreisindex_Aktuell_Auswahl::TForm_Bodenpreisindex_Aktuell_Auswahl(
    qz::landindex::Bodenpreisindex_Gruppierung &Gruppierung, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_g(Gruppierung)
    , m_quelleAbleitungen(new qz::data::DataSource(nullptr, this))
    , m_quelleGruppen(new qz::data::DataSource(nullptr, this))
{
    setObjectName(QStringLiteral("Form_Bodenpreisindex_Aktuell_Auswahl"));
    setWindowTitle(QStringLiteral("Aktueller (Tages-)Bodenpreisindex anzeigen"));
    setProperty("HelpContext", 1200120);
    // The sources are bound to the queries before these are opened; the grids get their rows once
    // showEvent opens the data.
    m_quelleAbleitungen->setDataSet(&Gruppierung.Ableitungen());
    m_quelleGruppen->setDataSet(&Gruppierung.Ableitungsgruppen());
    auto *flaeche = new QWidget(this);
    auto *l = new QVBoxLayout(flaeche);
    auto *oben = new QGroupBox(QStringLiteral("bestehende Ableitungen"), flaeche);
    auto *ol = new QVBoxLayout(oben);
    Grid_Ableitungen = new TCheckDBGrid(oben);
    Grid_Ableitungen->setObjectName(QStringLiteral("DBGrid_Ableitungen"));
    Grid_Ableitungen->setDataSource(m_quelleAbleitungen);
    Grid_Ableitungen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_Ableitungen->setColumnLayout({{QStringLiteral("BEZEICHNUNG"), 320, QStringLiteral("Bezeichnung"), true}});
    ol->addWidget(Grid_Ableitungen);
    l->addWidget(oben, 1);
    auto *unten = new QGroupBox(QStringLiteral("Gruppen zur ausgewählten Ableitung"), flaeche);
    auto *ul = new QVBoxLayout(unten);
    Grid_Gruppen = new TCheckDBGrid(unten);
    Grid_Gruppen->setObjectName(QStringLiteral("DBGrid_Gruppen"));
    Grid_Gruppen->setDataSource(m_quelleGruppen);
    Grid_Gruppen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_Gruppen->setColumnLayout({{QStringLiteral("BEZEICHNUNG"), 200, QStringLiteral("Bezeichnung"), true},
                                   {QStringLiteral("INDEXSTICHTAG"), 100, QStringLiteral("Indexstichtag"), true},
                                   {QStringLiteral("INDEXSTICHTAG_WERT"), 80, QStringLiteral("Wert"), true}});
    ul->addWidget(Grid_Gruppen);
    l->addWidget(unten, 1);
    Felder = new Tagesindexfelder(QStringLiteral("Ausgangs BPI der akt. Gruppe"), QStringLiteral("Tagesindex"), false,
                                  flaeche);
    l->addWidget(Felder);
    l->addWidget(Gelber_Hinweis(QStringLiteral("Der angezeigte Bodenpreisindex gilt nur für Tage nach dem letzten "
                                               "festgestellten Index; er wird mit der ausgewählten Ableitung "
                                               "hochgerechnet."),
                                flaeche));
    Hauptlayout->insertWidget(0, flaeche, 1);
    // The OK button serves as the close button, so leaving through it yields Accepted and lets
    // done() record the chosen derivation.
    Button_OK->setText(QStringLiteral("S&chließen"));
    Button_Cancel->setVisible(false);
    connect(Felder->BmDateEdit1, &QLineEdit::editingFinished, this,
            [this] { Fehler_Anzeigen([this] { Berechne_Tagesindex(); }); });
    resize(620, 560);
}

TForm_Bodenpreisindex_Aktuell_Auswahl::~TForm_Bodenpreisindex_Aktuell_Auswahl()
{
    // The queries belong to the Gruppierung and live on, while the sources are children of this
    // dialog; they are detached before Qt deletes them.
    m_quelleAbleitungen->setDataSet(nullptr);
    m_quelleGruppen->setDataSet(nullptr);
}

bool TForm_Bodenpreisindex_Aktuell_Auswahl::Ausfuehren()
{
    return exec() == QDialog::Accepted;
}

void TForm_Bodenpreisindex_Aktuell_Auswahl::showEvent(QShowEvent *e)
{
    TForm_StdDlg::showEvent(e);
    // A show event can come more than once. A second pass would save the dialog's own handlers as
    // the previous ones, and these would then call themselves without end.
    if (m_offen)
        return;
    m_offen = true;
    Query &a = m_g.Ableitungen();
    Query &g = m_g.Ableitungsgruppen();
    m_vorherAbleitungen = a.afterScroll;
    m_vorherGruppen = g.afterScroll;
    // The earlier handler runs first, so whatever it does on a row change is done before the index
    // is computed from the group query.
    a.afterScroll = [this](qz::data::DataSet &ds) {
        if (m_vorherAbleitungen)
            m_vorherAbleitungen(ds);
        Berechne_Tagesindex();
    };
    g.afterScroll = [this](qz::data::DataSet &ds) {
        if (m_vorherGruppen)
            m_vorherGruppen(ds);
        Berechne_Tagesindex();
    };
    Fehler_Anzeigen([this, &a] {
        m_g.Open_Gespeicherte_Ableitungen();
        Felder->BmDateEdit1->SetDate(QDate::currentDate());
        // Leaves the first derivation current; the explicit calculation after it fills the fields
        // whether or not these moves reached the handlers.
        a.last();
        a.first();
        Berechne_Tagesindex();
    });
}

void TForm_Bodenpreisindex_Aktuell_Auswahl::done(int r)
{
    Query &a = m_g.Ableitungen();
    // ID and ART have to be read before the queries are closed below. With another result, or
    // without a derivation, both members keep their values, 0 in a fresh dialog.
    if (r == QDialog::Accepted && a.isActive() && !a.isEmpty()) {
        Ableitung_ID = a.fieldByName(QStringLiteral("ID")).asInteger();
        // The stored kind carries an offset of 2000: an ART of 2003 gives 3.
        Ableitung_Art = a.fieldByName(QStringLiteral("ART")).asInteger() - 2000;
    }
    // The handlers capture this dialog, so they must be gone before it is. They are removed ahead
    // of the closing, which then cannot trigger a calculation.
    if (m_offen) {
        a.afterScroll = m_vorherAbleitungen;
        m_g.Ableitungsgruppen().afterScroll = m_vorherGruppen;
        m_vorherAbleitungen = nullptr;
        m_vorherGruppen = nullptr;
        m_g.Close_Gespeicherte_Ableitungen();
        m_offen = false;
    }
    TForm_StdDlg::done(r);
}

void TForm_Bodenpreisindex_Aktuell_Auswahl::Berechne_Tagesindex()
{
    // The old result is cleared first, so a return further down leaves no index on screen that
    // belongs to another group or day.
    Felder->Ergebnis_Anzeigen(std::nullopt);
    Query &g = m_g.Ableitungsgruppen();
    Felder->Gruppe_Anzeigen(&g);
    if (!g.isActive() || g.isEmpty() || g.fieldByName(QStringLiteral("BODENPREISINDEX_DATUM")).isNull()
        || Felder->BmDateEdit1->text().trimmed().isEmpty())
        return;
    std::array<std::optional<double>, 4> p;
    // The order matters: A to D land in p[0] to p[3], the positions in which the calculation
    // receives the coefficients.
    const char *const namen[] = {"MARKTANPASSUNG_A", "MARKTANPASSUNG_B", "MARKTANPASSUNG_C", "MARKTANPASSUNG_D"};
    for (int i = 0; i < 4; ++i)
        p[i] = taWert(g.fieldByName(QString::fromLatin1(namen[i])));
    const Field &art = g.fieldByName(QStringLiteral("ART_FUNKTION"));
    Felder->Ergebnis_Anzeigen(qz::derivations::Berechne_Tagesindex(
        art.isNull() ? std::nullopt : std::optional<int>(art.asInteger()), p,
        taWert(g.fieldByName(QStringLiteral("BODENPREISINDEX"))), Felder->BmDateEdit1->Date()));
}

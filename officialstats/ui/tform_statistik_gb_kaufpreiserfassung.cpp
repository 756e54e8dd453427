/*
 * Provides the criteria window for one search form of the search engine and runs it on request.
 * Registrieren hands the engine three callbacks: one to run the search, one to find the window and
 * one to delete it. All of them share the single window held by gbFenster, which is created on the
 * first run and kept, so its entries survive between runs. gbLauf resets and shows that window if
 * asked to, then lets the engine collect the criteria from its widgets. FormActivate and Exit_Edit
 * keep the registration range filled with the values of Vorgabe.
 */
#include "officialstats/ui/tform_statistik_gb_kaufpreiserfassung.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "search/engine/kriteriensammler.h"
#include "search/engine/tsucheauswertung.h"
#include "search/ui/kaufpreisauskunft_formulare.h"
#include "widgets/controls/ui/tbmdateedit.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace qz::search;

TForm_Statistik_GB_Kaufpreiserfassung::TForm_Statistik_GB_Kaufpreiserfassung(qz::Dienste &dienste, QWidget *owner)
    : TForm_StdSuchForm(owner)
    , m_jahr(Heute()().year())
    , m_dienste(dienste)
{
    setObjectName(QStringLiteral("Form_Statistik_GB_Kaufpreiserfassung"));
    setWindowTitle(QStringLiteral("Statistiken: Geschäftsbuch : Kaufpreiserfassung"));
    setProperty("HelpContext", 307000);
    BitBtn_Std_Help->setProperty("HelpContext", 307000);

    auto *flaeche = new QWidget(this);
    flaeche->setObjectName(QStringLiteral("Panel_Kriterien"));
    auto *spalte = new QVBoxLayout(flaeche);
    auto *raster = new QGridLayout;
    spalte->addLayout(raster);
    auto edit = [this](const char *name, int breite) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaximumWidth(breite);
        return e;
    };
    rbRegNr = new QRadioButton(QStringLiteral("Reg.-Nr.:"), this);
    rbRegNr->setObjectName(QStringLiteral("rbRegNr"));
    // Both radio buttons end up with the same parent through the layout, which makes them exclude
    // each other; the registration range is the preset.
    rbRegNr->setChecked(true);
    ED_RegNr_Von = edit("ED_RegNr_Von", 70);
    ED_RegJahr_Von = edit("ED_RegJahr_Von", 60);
    ED_RegNr_Bis = edit("ED_RegNr_Bis", 70);
    ED_RegJahr_Bis = edit("ED_RegJahr_Bis", 60);
    raster->addWidget(rbRegNr, 0, 0);
    raster->addWidget(new QLabel(QStringLiteral("von"), this), 0, 1);
    raster->addWidget(ED_RegNr_Von, 0, 2);
    raster->addWidget(new QLabel(QStringLiteral("/"), this), 0, 3);
    raster->addWidget(ED_RegJahr_Von, 0, 4);
    raster->addWidget(new QLabel(QStringLiteral("bis"), this), 0, 5);
    raster->addWidget(ED_RegNr_Bis, 0, 6);
    raster->addWidget(new QLabel(QStringLiteral("/"), this), 0, 7);
    raster->addWidget(ED_RegJahr_Bis, 0, 8);

    rbKaufvertrag = new QRadioButton(QStringLiteral("Kaufvertrag erfasst"), this);
    rbKaufvertrag->setObjectName(QStringLiteral("rbKaufvertrag"));
    Ed_Von = new TBmDateEdit(this);
    Ed_Von->setObjectName(QStringLiteral("Ed_Von"));
    ED_Bis = new TBmDateEdit(this);
    ED_Bis->setObjectName(QStringLiteral("ED_Bis"));
    raster->addWidget(rbKaufvertrag, 1, 0);
    raster->addWidget(new QLabel(QStringLiteral("vom"), this), 1, 1);
    raster->addWidget(Ed_Von, 1, 2, 1, 3);
    raster->addWidget(new QLabel(QStringLiteral("bis"), this), 1, 5);
    raster->addWidget(ED_Bis, 1, 6, 1, 3);
    raster->setColumnStretch(9, 1);

    pnlGAAKennung = new QWidget(this);
    pnlGAAKennung->setObjectName(QStringLiteral("pnlGAAKennung"));
    auto *gaa = new QVBoxLayout(pnlGAAKennung);
    gaa->setContentsMargins(0, 0, 0, 0);
    Suchgruppe_Anlegen(pnlGAAKennung, gaa, nullptr,
                       {{"SE_GAAKennung", "Gutachterausschusskennung", kfPruef::Steuer, false, "SC_GAAKennung",
                         kfQuelle::GAA, nullptr, kfGruppe::Haupt, stString, "lbl_GAAKennung"}});
    spalte->addWidget(pnlGAAKennung);
    spalte->addStretch(1);
    Hauptlayout->insertWidget(0, flaeche, 1);
    Knoepfe_Rechts(*this);

    const bool kennungen = m_dienste.Anmeldung.GAA_Kennung_Aktiv();
    // The selection lists are filled just when committee codes are in use; otherwise the panel is
    // hidden and needs no data.
    if (kennungen)
        Auswahllisten_Fuellen(this, m_dienste);
    pnlGAAKennung->setVisible(kennungen);

    // Leaving one of the four range edits fills and checks it. The lambda takes e by value,
    // because the loop variable is gone when the event arrives.
    for (QLineEdit *e : {ED_RegNr_Von, ED_RegJahr_Von, ED_RegNr_Bis, ED_RegJahr_Bis})
        Bei_Fokus(e, QEvent::FocusOut, [this, e] { Exit_Edit(e); });
    resize(560, 200);
}

// Returns the clock by reference, so that assigning to Heute() replaces it for the whole process.
// Heute()() reads the day: the first pair of brackets fetches the function, the second calls it.
std::function<QDate()> &TForm_Statistik_GB_Kaufpreiserfassung::Heute()
{
    static std::function<QDate()> heute = [] { return QDate::currentDate(); };
    return heute;
}

// Tells the edits apart by pointer. Both year edits fall through to m_jahr, so in 2024 the full
// range is 1/2024 to 9999/2024.
QString TForm_Statistik_GB_Kaufpreiserfassung::Vorgabe(const QLineEdit *edit) const
{
    if (edit == ED_RegNr_Von)
        return QStringLiteral("1");
    if (edit == ED_RegNr_Bis)
        return QStringLiteral("9999");
    return QString::number(m_jahr);
}

void TForm_Statistik_GB_Kaufpreiserfassung::FormActivate()
{
    TForm_StdSuchForm::FormActivate();
    // The window outlives a single run, so the year is read again; otherwise a program left open
    // over New Year would offer the old one. This has to come before the loop, as Vorgabe uses
    // m_jahr.
    m_jahr = Heute()().year();
    // after the reset every edit is empty and takes its default; what the
    // clerk typed stays when the window comes back from a message
    for (QLineEdit *e : {ED_RegNr_Von, ED_RegJahr_Von, ED_RegNr_Bis, ED_RegJahr_Bis})
        if (e->text().isEmpty())
            e->setText(Vorgabe(e));
    ED_RegNr_Von->setFocus();
}

void TForm_Statistik_GB_Kaufpreiserfassung::Exit_Edit(QLineEdit *edit)
{
    // The default goes in before the check, so Check_Integer gets a number and not an empty text.
    if (edit->text().isEmpty())
        edit->setText(Vorgabe(edit));
    Check_Integer(edit);
}

namespace {

// Holds the one window of the process. The QPointer turns null by itself when the window is
// destroyed elsewhere, and the next run then creates a new one instead of using a dead pointer.
QPointer<TForm_Statistik_GB_Kaufpreiserfassung> &gbFenster()
{
    static QPointer<TForm_Statistik_GB_Kaufpreiserfassung> fenster;
    return fenster;
}

// Runs the window for the engine. With direkt the entries of the previous run are kept and used
// without showing the dialog; otherwise they are reset and the clerk is asked.
int gbLauf(qz::Dienste &dienste, TSucheAuswertung &engine, bool direkt, int suchart, int modus)
{
    QPointer<TForm_Statistik_GB_Kaufpreiserfassung> &dlg = gbFenster();
    if (!dlg)
        dlg = new TForm_Statistik_GB_Kaufpreiserfassung(dienste);
    if (!direkt)
        dlg->Bb_ZuruecksetzenClick();
    // Any other mode than 0 ends here: the window exists and may have been reset, but no dialog is
    // shown, no criteria are collected and the engine's present result is returned.
    if (modus != 0)
        return engine.Ergebnis;
    // A direct run stands in for the clerk's consent with 1. Any answer of the dialog other than
    // Ok goes back to the caller unchanged, before the engine is touched.
    const int ergebnis = direkt ? 1 : dlg->exec();
    if (ergebnis != static_cast<int>(qz::ModalResult::Ok))
        return ergebnis;
    engine.Ergebnis = 1;
    // The lambda captures the locals by reference and is therefore valid only until gbLauf
    // returns.
    engine.Sammeln_Und_Oeffnen([&] {
        Sammelumgebung umgebung;
        umgebung.Suchart = suchart;
        umgebung.GAA_Kennung_Aktiv = dienste.Anmeldung.GAA_Kennung_Aktiv();
        Kriterien_Sammeln(*engine.Hilfslisten, Formular_Kriterienquelle(dlg.data()), umgebung);
    });
    return 1;
}

} // namespace

void TForm_Statistik_GB_Kaufpreiserfassung::Registrieren(std::function<qz::Dienste *()> dienste)
{
    TSucheAuswertung::Dialog_Registrieren(
        Suchformular::Geschaeftsbuch,
        [dienste](TSucheAuswertung &engine, bool direkt, int suchart, int modus) {
            // The services are asked for at each run, not at registration, so registering is
            // possible before they exist. An empty function or a null result ends the run with 0.
            qz::Dienste *d = dienste ? dienste() : nullptr;
            return d ? gbLauf(*d, engine, direkt, suchart, modus) : 0;
        },
        []() -> QObject * { return gbFenster().data(); },
        [] {
            // The window holds a reference to the services it was created with, so it must be
            // deleted before they go. Deleting is harmless when no window was ever opened, since
            // delete ignores a null pointer.
            delete gbFenster().data();
            gbFenster() = nullptr;
        });
}

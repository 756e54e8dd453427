/*
 * Connects the result list with the main window in both directions. The main window's services go
 * into the static hooks of the result window and its outputs, and factories for the result window,
 * the register window and the selection object go into the main window's table. The table's
 * entries are looked up when a hook is called, so they may be filled later. Everything that needs
 * the central data module asks for it at that moment and creates nothing while it is null.
 */
#include "search/ui/suchergebnis_anbindung.h"
#include "search/ui/suchergebnis_navigation.h"

#include "core/dialogs.h"
#include "core/mainwindowlink.h"
#include "core/tdm_datenbanken.h"
#include "search/engine/tsucheauswertung.h"
#include "search/ui/freieselektion_lauf.h"
#include "search/ui/kaufpreisauskunft_formulare.h"
#include "search/ui/kaufpreisauskunft_laeufe.h"
#include "search/ui/selektionsanbindung.h"
#include "search/ui/selektionsraster.h"
#include "search/ui/suchergebnis_trefferliste.h"
#include "search/ui/tform_kp_auskunft.h"
#include "search/ui/tform_suchergebnis.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace qz::search {

void Suchergebnis_Anbinden(qz::mainf::TMainF_Anbindung &anbindung, const Suchergebnis_Hauptfenster &hauptfenster,
                           std::function<TDM_Datenbanken *()> zentrale)
{
    // An empty zentrale counts as no data module, so callers test just the pointer.
    const auto dm = [zentrale] { return zentrale ? zentrale() : nullptr; };
    // the engines work on the run's central data module
    TSucheAuswertung::Datenquelle_Setzen(dm);
    // the criteria windows of the purchase-price enquiry, the hits for the
    // entry window
    Kaufpreisauskunft_Registrieren();
    FreieSelektion_Registrieren();
    Trefferliste_Anbieten();
    // The table is captured by reference here and in the hooks below, so it must outlive them.
    Kaufpreisauskunft_Dienste_().Anzeigeprofil_Waehlen = [&anbindung](QWidget *besitzer, int &profil, QString &name) {
        if (!anbindung.ProfileAllgemein || !anbindung.ProfileAllgemein(besitzer, 3, 1, profil))
            return false;
        // The name is made from the number alone, for example "Anzeigeprofil 7" for profile 7.
        name = QStringLiteral("Anzeigeprofil %1").arg(profil);
        return true;
    };
    TForm_Suchergebnis::Dienste &d = TForm_Suchergebnis::Dienste_();
    // the entry window walks the hits of the list
    Suchergebnis_Navigation_Anbinden();
    d.Selektion_Aktualisieren = hauptfenster.selektionAktualisieren;
    d.Selektion_Freigeben = hauptfenster.selektionFreigeben;
    // the outputs call what the other subsystems registered in the table
    Suchergebnis_Ausgaben::Anbindung() = &anbindung;
    // the register of issued information is a document of the document dialog
    TForm_Suchergebnis_KP_Auskunft::Registerdokument = [&anbindung](QWidget *besitzer) {
        if (!anbindung.Textdokument_Suchergebnis) {
            Funktion_Nicht_Verfuegbar();
            return;
        }
        anbindung.Textdokument_Suchergebnis(besitzer, 0, 102);
    };
    Suchergebnis_Ausgaben::Start() = hauptfenster.programmstart;
    Suchergebnis_Ausgaben::Selektion() = hauptfenster.selektion;
    Suchergebnis_Ausgaben::Fragebogenaktionen() = hauptfenster.fragebogenaktionen;
    // the entry window as the main window's table has it when asked
    d.Erfassung = [&anbindung](bool erzeugen) -> qz::mainf::Erfassungsfenster * {
        return anbindung.Erfassung ? anbindung.Erfassung(erzeugen) : nullptr;
    };
    d.Erfassung_Formular = [&anbindung](QWidget *besitzer) -> qz::mainf::Erfassungsfenster * {
        return anbindung.Erfassung_Als_Formular ? anbindung.Erfassung_Als_Formular(besitzer) : nullptr;
    };
    // Copied, because the lambdas outlive this call while hauptfenster is only a reference.
    auto mdi = hauptfenster.mdiBereich;
    d.MDI_Groesse = [mdi]() {
        QMdiArea *bereich = mdi ? mdi() : nullptr;
        // Without an MDI area 800 by 600 stands in for its size.
        return bereich ? bereich->viewport()->size() : QSize(800, 600);
    };
    anbindung.Suchergebnis = [mdi, dm](bool erzeugen) -> qz::mainf::Suchergebnisfenster * {
        TDM_Datenbanken *zentral = dm();
        // A window is built only when none exists, the caller wants one and the data module is
        // there; otherwise the existing window or null is returned.
        if (!TForm_Suchergebnis::Instanz && erzeugen && zentral) {
            auto *fenster = new TForm_Suchergebnis(zentral);
            // Without an MDI area the window opens on its own.
            if (QMdiArea *bereich = mdi ? mdi() : nullptr)
                bereich->addSubWindow(fenster)->show();
            else
                fenster->show();
        }
        return TForm_Suchergebnis::Instanz.data();
    };
    // the register of issued purchase-price information: one window, asked
    // for a new period each time
    anbindung.KP_Auskunft = [mdi, dm](bool erzeugen) -> qz::mainf::KP_Auskunftfenster * {
        TDM_Datenbanken *zentral = dm();
        // The same conditions as for the result window: a call with erzeugen false only looks the
        // window up.
        if (!TForm_Suchergebnis_KP_Auskunft::Instanz && erzeugen && zentral) {
            auto *fenster = new TForm_Suchergebnis_KP_Auskunft(zentral);
            if (QMdiArea *bereich = mdi ? mdi() : nullptr)
                bereich->addSubWindow(fenster)->show();
            else
                fenster->show();
        }
        return TForm_Suchergebnis_KP_Auskunft::Instanz.data();
    };
    anbindung.Selektion_Erzeugen = [dm](QObject *baum) -> std::unique_ptr<qz::mainf::Selektionsobjekt> {
        // The cast gives null for an object that is no Selektionsraster, and then no selection is
        // made.
        auto *raster = qobject_cast<Selektionsraster *>(baum);
        TDM_Datenbanken *zentral = dm();
        if (!raster || !zentral)
            return nullptr;
        // The caller owns the selection object; it keeps the settings pointer as it is at this
        // moment.
        return std::make_unique<Selektionsanbindung>(*zentral, raster,
                                                     MainWindowLink::current().Modulspezifische_Einstellungen());
    };
}

} // namespace qz::search

/*
 * Hooks the contract dialogs, data modules and the entry window into the table of functions
 * through which the main window reaches them. Anbinden only registers lambdas; modules and windows
 * come into being when one of these is called. Modules that dialogs need later are remembered in
 * shared weak pointers, so such a dialog opens only after its module was created and while it
 * still lives. Als_Formular_Zeigen is the alternative to the MDI area for showing the entry
 * window.
 */
#include "contract/anbindung.h"

#include "contract/tdm_besonderheiten.h"
#include "contract/tdm_kaeufer.h"
#include "contract/tdm_nachschlagelisten_erbbau.h"
#include "contract/tdm_wohnungsteileigentum.h"
#include "contract/ui/tform_einstellungauswahlgrossraumlage.h"
#include "contract/ui/tform_erfunb.h"
#include "contract/ui/tform_erfunb_befehle.h"
#include "contract/ui/tform_ergebnisuebersicht.h"
#include "contract/ui/tform_grundbuch.h"
#include "contract/ui/tform_kaeufer.h"
#include "contract/ui/tform_kunden.h"
#include "contract/ui/tform_landseiten.h"
#include "contract/ui/tform_objektart_objekt.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/mainf_anbindung.h"
#include "core/tdm_datenbanken.h"
#include "landindex/tdm_bodenpreisindex.h"
#include "landindex/ui/anpassung_an_brw.h"
#include "landindex/ui/tform_umrechnung_faktor.h"
#include "landvalues/tdm_nachschlagelisten_ubbl.h"
#include "landvalues/ui/tform_bodenrichtwerte.h"
#include "landvalues/ui/tform_immobilienrichtwerte.h"
#include "lookup/tdm_nachschlagelisten.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <memory>

namespace qz::contract {

// The address of anbindung is kept in many of the lambdas, so the table must outlive everything
// registered here. zentrale and mdiBereich are asked again at each use, so their results may
// change or still be null at this point.
void Anbinden(qz::mainf::TMainF_Anbindung &anbindung, std::function<TDM_Datenbanken *()> zentrale,
              std::function<QMdiArea *()> mdiBereich)
{
    const auto dm = [zentrale] { return zentrale ? zentrale() : nullptr; };
    using qz::mainf::Datenmodul_Eintragen;
    // the UBBL lists are kept at hand for the settings of the two-level lists
    auto ubbl = std::make_shared<QPointer<TDM_Nachschlagelisten_ubbl>>();
    // The caller owns the module through the returned unique_ptr. The lambdas share one QPointer,
    // which turns null by itself when the module is destroyed, so the window functions below can
    // test it.
    anbindung.Datenmodule[QStringLiteral("TDM_Nachschlagelisten_ubbl")] =
        [ubbl](TDM_Datenbanken *dm) -> std::unique_ptr<QObject> {
        auto modul = std::make_unique<TDM_Nachschlagelisten_ubbl>(dm);
        *ubbl = modul.get();
        return modul;
    };
    // Without the module the answer is 0, the same as a rejected dialog.
    anbindung.Fenster[QStringLiteral("TForm_EinstellungAuswahlGrossraumLage")] = [ubbl](QWidget *besitzer, int) {
        if (!*ubbl)
            return 0;
        TForm_EinstellungAuswahlGrossraumLage dialog(*ubbl, besitzer);
        return dialog.exec();
    };
    // the table of standard land values (the menu asks for the right to
    // change lookup tables first)
    anbindung.Fenster[QStringLiteral("TForm_Bodenrichtwerte")] = [ubbl](QWidget *besitzer, int) {
        // The services come from the module itself, so a missing module and one without services
        // both end in 0.
        qz::Dienste *d = *ubbl ? (*ubbl)->Dienste() : nullptr;
        if (!d)
            return 0;
        TForm_Bodenrichtwerte fenster(*d, **ubbl, besitzer);
        return fenster.exec();
    };
    anbindung.Fenster[QStringLiteral("TForm_Immobilienrichtwerte")] = [ubbl](QWidget *besitzer, int) {
        qz::Dienste *d = *ubbl ? (*ubbl)->Dienste() : nullptr;
        if (!d)
            return 0;
        TForm_Immobilienrichtwerte fenster(*d, **ubbl, besitzer);
        return fenster.exec();
    };
    // Captured as a pointer so that the lambdas read the table when they run and also see hooks
    // entered after this function.
    qz::mainf::TMainF_Anbindung *tabelle = &anbindung;
    anbindung.Datenmodule[QStringLiteral("TDM_Besonderheiten")] =
        [tabelle](TDM_Datenbanken *dm) -> std::unique_ptr<QObject> {
        auto modul = std::make_unique<TDM_Besonderheiten>(dm);
        // Taken over at the creation of the module, so the hook has to be in the table by then.
        modul->Berechne_Sachwert = tabelle->Gebaeude_Sachwert_Berechnen;
        return modul;
    };
    Datenmodul_Eintragen<TDM_WohnungsTeileigentum>(anbindung, QStringLiteral("TDM_WohnungsTeileigentum"));
    // the parties dialog works on the run's parties module
    auto kaeufer = std::make_shared<QPointer<TDM_Kaeufer>>();
    anbindung.Datenmodule[QStringLiteral("TDM_Kaeufer")] = [kaeufer](TDM_Datenbanken *dm) -> std::unique_ptr<QObject> {
        auto modul = std::make_unique<TDM_Kaeufer>(dm);
        *kaeufer = modul.get();
        return modul;
    };
    // the dialogs of the first page, on the entry window's services
    const auto dienste = [](QWidget *besitzer) -> qz::Dienste * {
        // Any owner other than the entry window, a null one included, gives null, and the dialogs
        // below then return without opening.
        auto *f = qobject_cast<TForm_erfunb *>(besitzer);
        return f ? &f->Dienste() : nullptr;
    };
    // Needs both the parties module created above and the services of the entry window; if either
    // is absent, nothing is shown.
    Dialog_Registrieren(QStringLiteral("TForm_Kaeufer"), [kaeufer, dienste](QWidget *besitzer, int hilfe) {
        qz::Dienste *d = dienste(besitzer);
        if (!*kaeufer || !d)
            return;
        TForm_Kaeufer dialog(*d, *kaeufer, besitzer);
        // Without a positive help number the dialog keeps the context it has set itself, if any.
        if (hilfe > 0)
            dialog.setProperty("HelpContext", hilfe);
        dialog.exec();
    });
    // the land-register and cadastre details of the first page
    Dialog_Registrieren(QStringLiteral("TForm_Grundbuch"), [dienste](QWidget *besitzer, int hilfe) {
        qz::Dienste *d = dienste(besitzer);
        if (!d)
            return;
        TForm_Grundbuch dialog(*d, besitzer);
        if (hilfe > 0)
            dialog.setProperty("HelpContext", hilfe);
        dialog.exec();
    });
    Dialog_Registrieren(QStringLiteral("TForm_zuskat"), [dienste](QWidget *besitzer, int hilfe) {
        qz::Dienste *d = dienste(besitzer);
        if (!d)
            return;
        TForm_zuskat dialog(*d, besitzer);
        if (hilfe > 0)
            dialog.setProperty("HelpContext", hilfe);
        dialog.exec();
    });
    // the main window's address database: the module lives while the window shows
    auto infodaten = std::make_shared<QPointer<TDM_Infodaten>>();
    // The weak pointer is set only after the lookup data could be opened. On failure the new
    // module is destroyed on return and the caller gets null.
    anbindung.Infodaten_Oeffnen = [infodaten, dm]() -> std::unique_ptr<QObject> {
        auto modul = std::make_unique<TDM_Infodaten>(dm());
        if (!modul->Open_Nachschlag())
            return nullptr;
        *infodaten = modul.get();
        return modul;
    };
    // Works on the module handed out by Infodaten_Oeffnen and does nothing once that has been
    // destroyed. The table's Dienste is tested before the call, because calling an empty
    // std::function throws.
    anbindung.Kunden_Zeigen = [infodaten, tabelle](QWidget *besitzer, const QString &aufrufer) {
        qz::Dienste *d = tabelle->Dienste ? tabelle->Dienste() : nullptr;
        if (!*infodaten || !d)
            return;
        TForm_Kunden kunden(*d, *infodaten, aufrufer, nullptr, besitzer);
        kunden.exec();
    };
    // the deletion of addresses runs over the hits of the search list
    TForm_Kunden::Suchergebnis_Aktiv = [tabelle] {
        // Without services there is no search list to ask, so the answer is false.
        qz::Dienste *d = tabelle->Dienste ? tabelle->Dienste() : nullptr;
        return d && d->Suchliste.Liste();
    };
    qz::mainf::Datenmodul_Aus_Diensten(anbindung, QStringLiteral("TDM_Bodenpreisindex"),
                                       [](qz::Dienste &d) { return std::make_unique<TDM_Bodenpreisindex>(&d); });
    // the conversion assistants start the formula assistant with their factor
    qz::landindex::Formelassistent_Wert = [tabelle](QWidget *besitzer, double &wert) {
        // The assistant may be unregistered; wert then keeps the caller's value and false is
        // returned.
        if (!tabelle->Formelassistent) {
            qz::Funktion_Nicht_Verfuegbar();
            return false;
        }
        return tabelle->Formelassistent(besitzer, 0, wert);
    };
    anbindung.Anpassung_an_BRW = [dm](QWidget *besitzer, const QList<int> &vertraege) {
        if (TDM_Datenbanken *zentral = dm())
            qz::landindex::Anpassung_an_BRW(besitzer, *zentral, vertraege);
    };
    Datenmodul_Eintragen<TDM_Nachschlagelisten_Erbbau>(anbindung, QStringLiteral("TDM_Nachschlagelisten_Erbbau"));
    Ergebnisseiten_Registrieren();
    // Passes a function and not the pointer, since the module may be created after this
    // registration and destroyed before a page asks for it.
    Landseiten_Registrieren([ubbl]() -> TDM_Nachschlagelisten_ubbl * { return *ubbl; });
    Befehlsdialoge_Registrieren();
    // the equipment-standard forms of a condominium, as the standards module registered them
    TForm_Objektart_Objekt::Ausstattungsstandard = [tabelle](QWidget *besitzer, bool nhk2010) {
        // Looked up by name when the form is requested, so the order of registration does not
        // matter. A missing entry and an entry with an empty function are treated alike.
        const auto it = tabelle->Fenster.find(nhk2010 ? QStringLiteral("TForm_NHK2010_Std_Text_WTE")
                                                      : QStringLiteral("TForm_WTE_Standard_Texte"));
        if (it == tabelle->Fenster.end() || !it->second) {
            qz::Funktion_Nicht_Verfuegbar();
            return;
        }
        it->second(besitzer, 0);
    };

    // the entry window: at most one, with the hooks of the other subsystems
    // (registered in the table before any window opens)
    const auto erzeugen = [tabelle, dm]() {
        // zentral is used without a test here, so callers must have checked dm() first, as both
        // functions below do.
        TDM_Datenbanken *zentral = dm();
        auto *fenster = new TForm_erfunb(zentral->Dienste(), zentral, DM_Nachschlagelisten);
        fenster->GAA_Kennung_Waehlen = [tabelle, fenster](int &kennung) {
            // With no chooser registered, kennung stays as it is and true reports success.
            if (!tabelle->GAA_Kennung_Waehlen)
                return true;
            return tabelle->GAA_Kennung_Waehlen(fenster, QString(), kennung);
        };
        // These hooks are handed over as they stand when the window is created, whereas the
        // lambdas for GAA_Kennung_Waehlen and ALKIS_Aktiv look into the table at each call.
        fenster->NHK_Berechnungsart = tabelle->Gebaeude_NHK_Berechnungsart;
        fenster->Sachwert_Berechnen = tabelle->Gebaeude_Sachwert_Berechnen;
        fenster->Mietflaechen_Leeren = tabelle->Gebaeude_Mietflaechen_Leeren;
        fenster->Wohnungs_Teileigentum_Wechseln = tabelle->Gebaeude_Wohnungs_Teileigentum_Wechseln;
        fenster->GIS_Vertraege_Zeigen = tabelle->GIS_Vertraege_Zeigen;
        fenster->XML_Grafiksystem = tabelle->XML_Grafiksystem;
        fenster->WebOffice_Vertrag_Schreiben = tabelle->WebOffice_Vertrag_Schreiben;
        fenster->Korvel_Aktualisiere_Einheit = tabelle->Korvel_Aktualisiere_Einheit;
        fenster->Starte_Oracle_Abgleich = tabelle->Starte_Oracle_Abgleich;
        Befehle_Anbinden(*fenster);
        // A negative kind means not active. Otherwise the table's ALKIS_Aktiv decides, and where
        // that is not registered the answer is true: kind -1 gives false, kind 0 without the
        // function gives true.
        fenster->ALKIS_Aktiv = [tabelle, dm]() {
            TDM_Datenbanken *zentral = dm();
            if (!tabelle->ALKIS_Art || !zentral)
                return false;
            try {
                if (tabelle->ALKIS_Art(zentral->Dienste().Datenbank) < 0)
                    return false;
                return !tabelle->ALKIS_Aktiv || tabelle->ALKIS_Aktiv();
            } catch (...) {
                // An error while asking counts as not active and does not reach the window.
                return false;
            }
        };
        return fenster;
    };
    // created on request into the MDI area
    anbindung.Erfassung = [erzeugen, mdiBereich, dm](bool neu) -> qz::mainf::Erfassungsfenster * {
        // An existing window is returned even when neu is true, which keeps it to one instance.
        // With neu false nothing is created, so the result is null if no window is open.
        if (!Form_erfunb && neu && dm()) {
            TForm_erfunb *fenster = erzeugen();
            // Without an MDI area the window appears as a top-level window of its own.
            if (QMdiArea *bereich = mdiBereich ? mdiBereich() : nullptr)
                bereich->addSubWindow(fenster)->show();
            else
                fenster->show();
        }
        return Form_erfunb.data();
    };
    // the result list's modal pick mode: a normal form over its owner
    anbindung.Erfassung_Als_Formular = [erzeugen, dm](QWidget *besitzer) -> qz::mainf::Erfassungsfenster * {
        // A window that is already open is returned where it is and not moved over besitzer.
        if (!Form_erfunb && dm())
            Als_Formular_Zeigen(erzeugen(), besitzer);
        return Form_erfunb.data();
    };
}

// Qt::Window keeps the form a separate window although it has a parent, which also deletes it
// along with itself. setParent hides a widget, so show has to come after it.
void Als_Formular_Zeigen(TForm_erfunb *Fenster, QWidget *Besitzer)
{
    // stays above its owner like a popup of it, outside the MDI area
    Fenster->setParent(Besitzer, Qt::Window);
    Fenster->show();
    Fenster->raise();
    Fenster->activateWindow();
}

} // namespace qz::contract

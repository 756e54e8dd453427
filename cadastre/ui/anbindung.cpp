/*
 * Hands the main window its cadastre callbacks and registers window openers under string names, so
 * that callers need neither the dialog classes nor the settings manager. The window handlers ask
 * for the services when they run, not at registration, because the connection may be missing then.
 * Without services the main-menu handlers report it and return 0, while the entry window's openers
 * simply return. The dialogs are local to their handler and are shown modally, so they end with
 * the call.
 */
#include "cadastre/ui/anbindung.h"

#include "cadastre/ialkiseinstellungenmanager.h"
#include "cadastre/talkiseinstellungen.h"
#include "cadastre/talkisschnittstelle.h"
#include "cadastre/tdm_alb_odbc.h"
#include "cadastre/ui/talkiseinstellungendialog.h"
#include "cadastre/ui/tform_alb_flurstuecksliste.h"
#include "cadastre/ui/tform_alb_grundbuch.h"
#include "cadastre/ui/tform_alb_odbc_einstellungen.h"
#include "cadastre/ui/tform_alkis_such_dialog.h"
#include "contract/ui/tform_erfunb.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/mainf_anbindung.h"
#include "core/tmodulspezifische_einstellungen.h"

namespace qz::cadastre {

// The handlers outlive this call, so they capture dienste by value; a reference to the parameter
// would dangle.
void Anbinden(mainf::TMainF_Anbindung &anbindung, std::function<qz::Dienste *()> dienste)
{
    // the main window's first show initialises the shared settings manager
    // on the main database
    anbindung.ALKIS_Art = [](qz::Datenbankdienst &datenbank) {
        std::shared_ptr<IAlkisEinstellungenManager> m = GetAlkisEinstellungenManager();
        m->Initialisiere(datenbank);
        // Asked after Initialisiere, since the interface comes from the manager just set up;
        // without one the kind is -1, which no variant uses (they are 0 to 3).
        const TAlkisSchnittstelle *s = m->Get_Schnittstelle();
        return s ? s->Art : -1;
    };
    anbindung.ALKIS_Aktiv = [] {
        const TAlkisEinstellungen *e = GetAlkisEinstellungenManager()->Get_Einstellungen();
        return e && e->AKTIV;
    };
    // On false both output texts keep what the caller put in them.
    anbindung.ALKIS_Infozeile = [](QString &name, QString &version) {
        const TAlkisSchnittstelle *s = GetAlkisEinstellungenManager()->Get_Schnittstelle();
        if (!s)
            return false;
        name = s->Bezeichnung;
        version = s->Version;
        return true;
    };
    anbindung.Fenster[QStringLiteral("TAlkisEinstellungenDialog")] = [dienste](QWidget *besitzer, int modus) {
        // Calling an empty std::function throws, so an unset dienste is treated like a missing
        // connection.
        qz::Dienste *d = dienste ? dienste() : nullptr;
        if (!d || !GetAlkisEinstellungenManager()->Get_Einstellungen()) {
            Funktion_Nicht_Verfuegbar();
            return 0;
        }
        // The settings must exist by now, because the dialog edits the shared object in place.
        TAlkisEinstellungenDialog dialog(besitzer, modus, d->Einstellungen);
        return TAlkisEinstellungenDialog::Dialog_Zeigen()(dialog);
    };
    // kind 1 parcels, kind 2 land-register sheets
    for (int art : {1, 2})
        contract::Dialog_Registrieren(QStringLiteral("TForm_Alkis_Such_Dialog_%1").arg(art),
                                      [dienste, art](QWidget *besitzer, int) {
                                          qz::Dienste *d = dienste ? dienste() : nullptr;
                                          if (!d)
                                              return;
                                          // art is captured by value: the opener ending in _1
                                          // keeps kind 1 and the one ending in _2 keeps kind 2
                                          // after the loop is over.
                                          TForm_Alkis_Such_Dialog dialog(besitzer, art, *d);
                                          TForm_Alkis_Such_Dialog::Dialog_Zeigen()(dialog);
                                      });

    // the ALB source: its settings in the main menu, its two lists in the
    // entry window (the ALB module lives while a list is open)
    anbindung.Fenster[QStringLiteral("TForm_alb_odbc_einstellungen")] = [dienste](QWidget *besitzer, int) {
        qz::Dienste *d = dienste ? dienste() : nullptr;
        if (!d) {
            Funktion_Nicht_Verfuegbar();
            return 0;
        }
        TForm_alb_odbc_einstellungen dialog(besitzer, d->Einstellungen.Modulspezifische_Einstellungen());
        return TForm_ALB_Liste::Dialog_Zeigen()(dialog);
    };
    // Builds an opener from a factory, so that both ALB lists share the service check and the
    // lifetime of the module; erzeugen gets the owner, the module and the services and returns a
    // unique_ptr to the window.
    const auto liste = [dienste](auto erzeugen) {
        return [dienste, erzeugen](QWidget *besitzer, int) {
            qz::Dienste *d = dienste ? dienste() : nullptr;
            if (!d)
                return;
            // Declared before the window, so it is destroyed after it; the window refers to this
            // module while it lives.
            TDM_ALB_ODBC modul(d->Einstellungen.Modulspezifische_Einstellungen(), d->Vertrag);
            auto fenster = erzeugen(besitzer, modul, *d);
            TForm_ALB_Liste::Dialog_Zeigen()(*fenster);
        };
    };
    contract::Dialog_Registrieren(QStringLiteral("TForm_ALB_Grundbuch"),
                                  liste([](QWidget *b, TDM_ALB_ODBC &m, qz::Dienste &d) {
                                      return std::make_unique<TForm_ALB_Grundbuch>(b, m, d);
                                  }));
    contract::Dialog_Registrieren(QStringLiteral("TForm_ALB_Flurstuecksliste"),
                                  liste([](QWidget *b, TDM_ALB_ODBC &m, qz::Dienste &d) {
                                      return std::make_unique<TForm_ALB_Flurstuecksliste>(b, m, d);
                                  }));
}

} // namespace qz::cadastre

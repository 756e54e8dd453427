/*
 * Hands the main window's link table the shared data module of the valuation database together
 * with the import and write-back callbacks, and installs the service that answers comparison-rent
 * requests. The creation function of the module records a pointer to it, and both callbacks reach
 * the module through that pointer, so they do nothing useful until it has been created. An import
 * first fills the module's public fields with the unit, the account and the number format, then
 * starts the copying; the write-back needs just the unit's key. The rent service shares none of
 * this state.
 */
#include "bewertung/ui/anbindung.h"

#include "bewertung/taufrufdatenkiosk.h"
#include "bewertung/tdm_wedb.h"
#include "buildings/vergleichsmiete.h"
#include "core/cipherconstants.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/geheimablage.h"
#include "core/mainf_anbindung.h"
#include "core/mainwindowlink.h"
#include "core/qz_allgemein.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/tstandardeinstellungen.h"
#include "platform/registry/registry.h"

#include <QCoreApplication>
#include <QPointer>

#include <memory>

namespace qz::bewertung {

namespace {

const QString kSchluessel = QStringLiteral("Software\\QZSoftware\\WEDatenbank");

// The link of the run, made with the shared data modules.
QPointer<Tdm_wedb> &link()
{
    // A QPointer turns null by itself when the module is destroyed, so a callback that runs later
    // finds null instead of a dangling address. The reference returned lets the creation function
    // below assign it.
    static QPointer<Tdm_wedb> l;
    return l;
}

QString fehlertext(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

void Anbinden(mainf::TMainF_Anbindung &anbindung)
{
    mainf::Datenmodul_Aus_Diensten(anbindung, QStringLiteral("Tdm_wedb"),
                                   [](qz::Dienste &d) -> std::unique_ptr<QObject> {
                                       auto modul = std::make_unique<Tdm_wedb>(d.Datenbank, d.Anmeldung);
                                       // Only observed here: ownership goes to the caller with the
                                       // unique_ptr. Creating the module again makes the callbacks
                                       // use the newer one.
                                       link() = modul.get();
                                       return modul;
                                   });

    // Returns what Importiere_Einheit delivers, or -1 for every way out before it and for a caught
    // exception, so the caller cannot tell a cancelled password prompt from a failed import by the
    // number.
    anbindung.Korvel_Importiere_Vertrag = [](const mainf::Korvelimport &import) {
        Tdm_wedb *wedb = link();
        if (!wedb) {
            Funktion_Nicht_Verfuegbar();
            return -1;
        }
        // a start with the login alone hands over no unit
        if (import.Einheit_ID.trimmed().isEmpty() || import.Einheit_ID.trimmed() == QLatin1String("-1"))
            return -1;
        wedb->FPfad = import.Pfad;
        wedb->FServer = import.Server;
        wedb->FID_Einheit = import.Einheit_ID;
        wedb->FBenutzer = import.Benutzer;
        wedb->FPasswort = import.Passwort;
        wedb->FUnix = import.Unix;
        wedb->FImport = true;
        // the account of the valuation database: its administrator unless
        // another user is set, with the password kept in the secret store; a
        // server asks for it when none is kept (a local file checks none)
        const Registry r;
        // Read anew on each import, so a changed user takes effect without a restart. It has to
        // come before the prompt below, which shows this name.
        wedb->DB_Benutzer = r.readString(kSchluessel, QStringLiteral("Benutzer"), QStringLiteral("SYSDBA"));
        wedb->DB_Passwort = Geheimablage::Lesen(Geheimablage::Name(kSchluessel, QStringLiteral("Passwort")));
        if (wedb->DB_Passwort.isEmpty() && !import.Server.isEmpty() && !import.Pfad.isEmpty()
            && !Dialogs::current().askPassword(
                QStringLiteral("Tarnholt-Korvel"),
                QStringLiteral("Passwort des Benutzers %1 der Tarnholt-Korvel Datenbank:").arg(wedb->DB_Benutzer),
                wedb->DB_Passwort))
            return -1;
        // Without display settings the two fields keep the values they already had in the module.
        if (const TStandardeinstellungen *s = MainWindowLink::current().Anzeigeeinstellungen()) {
            wedb->Nullen_Auffuellen = s->Korvel_Nullen_Auffuellen;
            wedb->Laenge_Nullen = s->Korvel_Laenge_Nullen;
        }
        try {
            return wedb->Importiere_Einheit();
        } catch (const std::exception &e) {
            MessageDlg(QStringLiteral("Der Vertrag konnte nicht aus Tarnholt-Korvel übernommen werden.\r\n")
                           + fehlertext(e),
                       MessageType::Error, DialogButton::Ok);
            return -1;
        }
    };

    anbindung.Korvel_Aktualisiere_Einheit = [](const QString &einheit) {
        Tdm_wedb *wedb = link();
        bool ok = false;
        // The key arrives as text: " 42 " gives 42, while an empty or non-numeric text clears ok.
        // "-1" parses well and therefore needs its own test. In all these cases, and without a
        // module, the write-back ends silently, unlike the import, which reports a missing module.
        const int id = einheit.trimmed().toInt(&ok);
        if (!wedb || !ok || id == -1)
            return;
        try {
            wedb->Schreibe_Veraeusserung(id);
        } catch (const std::exception &e) {
            MessageDlg(QStringLiteral("Die Einheit in Tarnholt-Korvel konnte nicht aktualisiert werden.\r\n")
                           + fehlertext(e),
                       MessageType::Error, DialogButton::Ok);
        }
    };

    // the income page asks the shop through the account and connection checks
    buildings::Vergleichsmiete_Dienst() = [](const buildings::Vergleichsmietenanfrage &anfrage,
                                             buildings::Vergleichsmietenantwort &antwort) {
        // Built afresh for each request, so no folder or account carries over from the one before.
        TAufrufDatenkiosk aufruf;
        aufruf.Ordner = {QCoreApplication::applicationDirPath()};
        TModulspezifische_Einstellungen *modul = MainWindowLink::current().Modulspezifische_Einstellungen();
        aufruf.Tempordner = modul ? modul->Pfad_Temp : QString();
        // Passed as a function, so the account is read when it is called, not while the request is
        // being set up. Without module settings it yields an empty account.
        aufruf.Konto_Lesen = [modul] {
            if (!modul)
                return TAufrufDatenkiosk::Konto {};
            return TAufrufDatenkiosk::Konto {
                modul->GetDatenkiosk_eMail(),
                Text_Verwuerfeln(modul->GetDatenkiosk_Passwort(), cipher::kZugangsparameterSeed, true)};
        };
        return aufruf.Aufrufen(anfrage, antwort);
    };
}

} // namespace qz::bewertung

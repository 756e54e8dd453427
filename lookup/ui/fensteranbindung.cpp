/*
 * Fills the main window's link table with callbacks that open the lookup dialogs, and sets the
 * static hooks those windows need. The dialogs built here are created when a callback runs, shown
 * modally and destroyed on return. anbindung.Dienste is copied during the binding, so it has to be
 * set before Fenster_Anbinden() runs.
 */
#include "lookup/ui/fensteranbindung.h"

#include "core/dienste.h"
#include "core/mainf_anbindung.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "lookup/tdm_nachschlag_allgemein.h"
#include "lookup/ui/tform_fremdliste.h"
#include "lookup/ui/tform_individualtabelle.h"
#include "lookup/ui/tform_plz_ort.h"
#include "lookup/ui/tform_quendra_db_check.h"
#include "lookup/ui/tnachschlagetabellenf.h"

namespace qz::lookup {

namespace {

QString individualordner()
{
    TModulspezifische_Einstellungen einstellungen;
    return einstellungen.GetPfad_Individualtabellen();
}

} // namespace

void Fenster_Anbinden(qz::mainf::TMainF_Anbindung &anbindung)
{
    // The services are fetched at each check, so a login after the binding counts. Without
    // services the right is denied.
    TNachschlagetabellenF::Aenderungsrecht = [dienste = anbindung.Dienste] {
        qz::Dienste *d = dienste ? dienste() : nullptr;
        return d && d->Anmeldung.Hat_Recht(qz::Benutzerrecht::Change_Nachschlag);
    };
    Quendra_DB_Check_Anbinden(anbindung.Dienste);
    anbindung.Wert_aus_Nachschlagetabelle_Waehlen = [](QWidget *besitzer, const QString &ordner, const QString &tabelle,
                                                       const QString &quelle, const QString &gruppe) {
        QString wert;
        ::Wert_aus_Nachschlagetabelle_Waehlen(besitzer, ordner, tabelle, quelle, wert, gruppe);
        return wert;
    };
    // name is written after OK only; a cancelled dialog leaves the caller's text as it was.
    anbindung.Individualtabelle_Neu = [](QWidget *besitzer, QString &name) {
        TForm_Individualtabelle_Neu dialog(individualordner(), besitzer);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        name = dialog.Tabellenname;
        return true;
    };
    TDM_Nachschlag_Allgemein::Dialoge_Einrichten = &Ortsdialoge_Einrichten;
    // The data module is tested when the window is opened, not at binding time. The 0 returned
    // without it equals QDialog::Rejected.
    anbindung.Fenster[QStringLiteral("TForm_Postleitzahlen")] = [](QWidget *besitzer, int) {
        if (!DM_Nachschlag_Allgemein)
            return 0;
        TForm_Postleitzahlen fenster(DM_Nachschlag_Allgemein, besitzer);
        fenster.Liste_Oeffnen();
        return fenster.exec();
    };
    Fremdlisten_Anbinden(anbindung);
    anbindung.Fenster[QStringLiteral("TForm_Quendra_DB_Check")] = [](QWidget *besitzer, int) {
        Quendra_DB_Check_Zeigen(besitzer, QString());
        return 0;
    };
    anbindung.Individualtabelle_Loeschen = [](QWidget *besitzer) {
        TForm_Individualtabelle_Loeschen dialog(individualordner(), besitzer);
        return dialog.exec() == QDialog::Accepted;
    };
}

} // namespace qz::lookup

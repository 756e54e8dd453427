/*
 * Hooks the import of older databases into the main window's link table by filling its
 * Altdatenimport_Zeigen slot. A call fetches the services, builds the data module and its window
 * on the stack, copies command-line settings into the window and shows it modally. The window
 * calls back into Neu_Verbinden during long runs.
 */
#include "altdaten/ui/anbindung.h"

#include "altdaten/tdm_old_db_import.h"
#include "altdaten/ui/tform_old_db_import.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/mainf_anbindung.h"
#include "platform/registry/registry.h"

namespace qz::altdaten {

namespace {
const QString kSchluessel = QStringLiteral("Software\\QZSoftware\\Quendra\\Import-Schnittstelle");
}

void Neu_Verbinden(const std::function<void()> &hauptdatenbankNeu, const mainf::TMainF_Anbindung &anbindung)
{
    // The lookup database closes before the main one is renewed and reopens last; a step whose
    // function is empty is skipped.
    if (anbindung.Nachschlag_Schliessen)
        anbindung.Nachschlag_Schliessen();
    if (hauptdatenbankNeu)
        hauptdatenbankNeu();
    if (anbindung.Nachschlag_Wieder_Oeffnen)
        anbindung.Nachschlag_Wieder_Oeffnen();
}

void Anbinden(mainf::TMainF_Anbindung &anbindung, std::function<qz::Dienste *()> dienste,
              std::function<void()> hauptdatenbankNeu)
{
    anbindung.Altdatenimport_Zeigen = [&anbindung, dienste, hauptdatenbankNeu](QWidget *besitzer,
                                                                               const mainf::Altdatenimport &import) {
        // Fetched at each opening, not at binding, so the slot can be filled before the services
        // exist.
        qz::Dienste *gefunden = dienste ? dienste() : nullptr;
        if (!gefunden) {
            Funktion_Nicht_Verfuegbar();
            return;
        }
        qz::Dienste &d = *gefunden;
        TDM_Old_DB_Import modul(d.Datenbank, d.Anmeldung, d.Vertrag);
        // the ODBC driver of the older files (mdbtools' driver unless the
        // installation names another one)
        const Registry r;
        // The module's own value is the default, so a missing entry leaves it as it was.
        modul.Treiber = r.readString(kSchluessel, QStringLiteral("ODBC-Treiber"), modul.Treiber);
        modul.Dateiattribut = r.readString(kSchluessel, QStringLiteral("Dateiattribut"), modul.Dateiattribut);
        TForm_Old_DB_Import fenster(modul, d.Einstellungen.Modulspezifische_Einstellungen(),
                                    d.Anmeldung.GAA_Kennung_Aktiv(), besitzer);
        if (import.Kommandozeile) {
            fenster.Batchmodus = true;
            fenster.Batch_Datei = import.Datei;
            fenster.Batch_Log = import.Protokoll;
            fenster.Unsichtbar = import.Unsichtbar;
            // Both bounds are set here, so a command-line run is limited at both ends.
            fenster.Set_Start_ID(import.Erste_RegNr);
            fenster.Set_Ende_ID(import.Letzte_RegNr);
        }
        fenster.Neu_Verbinden = [hauptdatenbankNeu, &anbindung] { Neu_Verbinden(hauptdatenbankNeu, anbindung); };
        TForm_Old_DB_Import::Zeigen()(fenster);
    };
}

} // namespace qz::altdaten

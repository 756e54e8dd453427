/*
 * Fills the static hooks of the two list windows and two entries of the main window's window table
 * with functions that open the matching dialogs. Except for the field choice, which is handed to
 * the caller, each dialog lives on the stack and runs modally inside its function. The functions
 * keep copies of the access functions, not of what those return, so services and data module are
 * asked for anew at each use and may be absent at one and present at the next.
 */
#include "landvalues/ui/richtwert_anbindung.h"

#include "core/dienste.h"
#include "core/mainf_anbindung.h"
#include "core/tdm_datenbanken.h"
#include "landvalues/ui/tform_bodenrichtwerte.h"
#include "landvalues/ui/tform_immobilienrichtwerte.h"
#include "landvalues/ui/tform_richtwert_einstellungen.h"
#include "landvalues/ui/tform_richtwert_import.h"
#include "landvalues/ui/tform_richtwerte_exportieren.h"
#include "search/ui/tform_feldauswahl.h"

namespace qz::brw {

void Richtwerte_Anbinden(qz::mainf::TMainF_Anbindung &Anbindung, std::function<TDM_Datenbanken *()> Zentrale)
{
    // Copied out so that the hooks do not refer to Anbindung later; a Dienste function set there
    // after this call is not picked up.
    const std::function<qz::Dienste *()> dienste = Anbindung.Dienste;
    TForm_Bodenrichtwerte::Export_Zeigen = [](QWidget *besitzer, qz::data::DataSet &liste) {
        TForm_Richtwerte_Exportieren dialog(TForm_Richtwerte_Exportieren::Art::Bodenrichtwerte, liste, besitzer);
        dialog.exec();
    };
    TForm_Immobilienrichtwerte::Export_Zeigen = [](QWidget *besitzer, qz::data::DataSet &liste) {
        TForm_Richtwerte_Exportieren dialog(TForm_Richtwerte_Exportieren::Art::Immobilienrichtwerte, liste, besitzer);
        dialog.exec();
    };
    TForm_Bodenrichtwerte::Import_Zeigen = [dienste](QWidget *besitzer) {
        qz::Dienste *d = dienste ? dienste() : nullptr;
        // Without services no dialog appears, and the answer is the same false as for a dialog
        // that imported nothing.
        if (!d)
            return false;
        TForm_Richtwert_Import dialog(d->Datenbank, TForm_Richtwert_Import::Art::Bodenrichtwerte, besitzer);
        dialog.exec();
        return dialog.Importiert;
    };
    TForm_Immobilienrichtwerte::Import_Zeigen = [dienste](QWidget *besitzer) {
        if (qz::Dienste *d = dienste ? dienste() : nullptr) {
            TForm_Richtwert_Import dialog(d->Datenbank, TForm_Richtwert_Import::Art::Immobilienrichtwerte, besitzer);
            dialog.exec();
        }
    };
    // The return type is spelled out because nullptr and the result of make_unique would not
    // deduce to one type. The caller owns the dialog and has to expect null.
    TForm_Immobilienrichtwerte::Feldauswahl_Erzeugen =
        [Zentrale](QWidget *besitzer, qz::data::DataSet &arten) -> std::unique_ptr<TForm_IRW_Feldauswahl> {
        TDM_Datenbanken *dm = Zentrale ? Zentrale() : nullptr;
        if (!dm)
            return nullptr;
        return std::make_unique<TForm_IRW_Feldauswahl>(besitzer, *dm, arten);
    };
    // One dialog class serves both names, told apart by Art; the number passed in is not used.
    Anbindung.Fenster[QStringLiteral("TForm_BRW_ODBC_Einstellungen")] = [](QWidget *besitzer, int) {
        TForm_Richtwert_Einstellungen dialog(TForm_Richtwert_Einstellungen::Art::Bodenrichtwerte, besitzer);
        return dialog.exec();
    };
    Anbindung.Fenster[QStringLiteral("TForm_IRW_ODBC_Einstellungen")] = [](QWidget *besitzer, int) {
        TForm_Richtwert_Einstellungen dialog(TForm_Richtwert_Einstellungen::Art::Immobilienrichtwerte, besitzer);
        return dialog.exec();
    };
}

void Richtwerte_Abbinden()
{
    // The hooks are static, so they would otherwise hold on to the copied access functions until
    // they are assigned again or the program ends.
    TForm_Bodenrichtwerte::Export_Zeigen = {};
    TForm_Immobilienrichtwerte::Export_Zeigen = {};
    TForm_Bodenrichtwerte::Import_Zeigen = {};
    TForm_Immobilienrichtwerte::Import_Zeigen = {};
    TForm_Immobilienrichtwerte::Feldauswahl_Erzeugen = {};
}

} // namespace qz::brw

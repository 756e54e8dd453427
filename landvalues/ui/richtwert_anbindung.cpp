#include "landvalues/ui/richtwert_anbindung.h"

#include "core/mainf_anbindung.h"
#include "landvalues/ui/tform_bodenrichtwerte.h"
#include "landvalues/ui/tform_immobilienrichtwerte.h"
#include "landvalues/ui/tform_richtwert_einstellungen.h"
#include "landvalues/ui/tform_richtwert_import.h"
#include "landvalues/ui/tform_richtwerte_exportieren.h"

namespace qz::brw {

void Richtwerte_Anbinden(qz::mainf::TMainF_Anbindung &Anbindung)
{
    TForm_Bodenrichtwerte::Export_Zeigen = [](QWidget *besitzer, qz::data::DataSet &liste) {
        TForm_Richtwerte_Exportieren dialog(TForm_Richtwerte_Exportieren::Art::Bodenrichtwerte, liste, besitzer);
        dialog.exec();
    };
    TForm_Immobilienrichtwerte::Export_Zeigen = [](QWidget *besitzer, qz::data::DataSet &liste) {
        TForm_Richtwerte_Exportieren dialog(TForm_Richtwerte_Exportieren::Art::Immobilienrichtwerte, liste, besitzer);
        dialog.exec();
    };
    TForm_Bodenrichtwerte::Import_Zeigen = [](QWidget *besitzer) {
        TForm_Richtwert_Import dialog(TForm_Richtwert_Import::Art::Bodenrichtwerte, besitzer);
        dialog.exec();
        return dialog.Importiert;
    };
    TForm_Immobilienrichtwerte::Import_Zeigen = [](QWidget *besitzer) {
        TForm_Richtwert_Import dialog(TForm_Richtwert_Import::Art::Immobilienrichtwerte, besitzer);
        dialog.exec();
    };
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
    TForm_Bodenrichtwerte::Export_Zeigen = {};
    TForm_Immobilienrichtwerte::Export_Zeigen = {};
    TForm_Bodenrichtwerte::Import_Zeigen = {};
    TForm_Immobilienrichtwerte::Import_Zeigen = {};
}

} // namespace qz::brw

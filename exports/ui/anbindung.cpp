#include "exports/ui/anbindung.h"

#include "core/dienste.h"
#include "core/mainf_anbindung.h"
#include "core/tdm_datenbanken.h"
#include "exports/ui/tform_export_talvo.h"
#include "exports/ui/tform_tabelle_exportieren.h"
#include "lookup/tdm_text.h"
#include "lookup/ui/tform_fremdliste.h"
#include "platform/data/datasource.h"

namespace qz::exports {

void Anbinden(mainf::TMainF_Anbindung &anbindung)
{
    // the hits chosen for output, read through a text module of the export's own
    anbindung.Export_Talvo = [](QWidget *besitzer, int exportart) {
        if (!DM_Datenbanken || !DM_Datenbanken->DS_Ausgabe || !DM_Datenbanken->DS_Ausgabe->dataSet())
            return;
        TDM_Text text(DM_Datenbanken);
        TForm_Export_Talvo f(besitzer, DM_Datenbanken->Dienste(), text, *DM_Datenbanken->DS_Ausgabe->dataSet(),
                             exportart);
        f.exec();
    };
    TForm_Fremdliste::Tabelle_Exportieren = [](QWidget *besitzer, const QString &tabelle, int spalten) {
        if (!DM_Datenbanken)
            return;
        TForm_Tabelle_Exportieren f(besitzer, DM_Datenbanken->Dienste(), tabelle, spalten);
        f.exec();
    };
}

} // namespace qz::exports

/*
 * Fills two hooks, one in the link table and one static in the lookup list window, with functions
 * that fetch the services on each call and run the matching export dialog modally, or return
 * without a window when something they need is missing.
 */
#include "exports/ui/anbindung.h"

#include "core/dienste.h"
#include "core/mainf_anbindung.h"
#include "exports/ui/tform_export_talvo.h"
#include "exports/ui/tform_tabelle_exportieren.h"
#include "lookup/tdm_text.h"
#include "lookup/ui/tform_fremdliste.h"

namespace qz::exports {

void Anbinden(mainf::TMainF_Anbindung &anbindung, Ausgabe ausgabe)
{
    // The function is copied here, so anbindung.Dienste must be set before this call; a later
    // change to it is not seen.
    const std::function<qz::Dienste *()> dienste = anbindung.Dienste;
    // the hits chosen for output, read through a text module of the export's own
    anbindung.Export_Talvo = [dienste, ausgabe](QWidget *besitzer, int exportart) {
        qz::Dienste *d = dienste ? dienste() : nullptr;
        data::DataSet *zeilen = ausgabe.Zeilen ? ausgabe.Zeilen() : nullptr;
        if (!d || !zeilen || !ausgabe.Textmodul)
            return;
        const std::unique_ptr<TDM_Text> text = ausgabe.Textmodul();
        TForm_Export_Talvo f(besitzer, *d, *text, *zeilen, exportart);
        f.exec();
    };
    TForm_Fremdliste::Tabelle_Exportieren = [dienste](QWidget *besitzer, const QString &tabelle, int spalten) {
        qz::Dienste *d = dienste ? dienste() : nullptr;
        if (!d)
            return;
        TForm_Tabelle_Exportieren f(besitzer, *d, tabelle, spalten);
        f.exec();
    };
}

} // namespace qz::exports

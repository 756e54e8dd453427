/*
 * Ends the editing of a dataset row when its dialog closes: OK posts it, and whatever is still in
 * edit state afterwards is cancelled.
 */
#include "contract/ui/tform_zeilendlg.h"

#include "core/db_utils.h"
#include "platform/data/dataset.h"
#include "platform/data/ui/editcommit.h"
#include "platform/text/ausnahmeprotokoll.h"

bool TForm_ZeilenDlg::Zeile_Beenden(qz::data::DataSet &DataSet, int r, bool Vorher_Bearbeiten)
{
    if (r == static_cast<int>(qz::ModalResult::Ok)) {
        // Becomes true only after Post_DataSet has returned, so an exception earlier in the block
        // leaves it false.
        bool gepostet = false;
        Fehler_Anzeigen([&] {
            qz::data::Offene_Eingaben_Uebernehmen(this);
            if (Vorher_Bearbeiten)
                Edit_DataSet(DataSet);
            Post_DataSet(DataSet);
            gepostet = true;
        });
        if (!gepostet)
            return false;
    }
    try {
        if (DataSet.isEditing())
            DataSet.cancel();
    } catch (...) {
        qz::Ausnahme_Protokollieren("Zeilendialog: Verwerfen der Eingabe");
    }
    return true;
}

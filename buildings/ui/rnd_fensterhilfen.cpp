/*
 * Runs the memo editor for one remark column of the remaining-life row and then brings the
 * button's glyph in line with the field, whether the editor was accepted or cancelled.
 */
#include "buildings/ui/rnd_fensterhilfen.h"

#include "core/db_utils.h"
#include "core/dienste.h"
#include "landindex/ui/tform_brw_anp_memo.h"
#include "platform/text/ausnahmeprotokoll.h"

namespace qz::buildings {

void RND_Bemerkung_Bearbeiten(QWidget *besitzer, TDM_Gebaeude &Gebaeude, const QString &Titel, const QString &Spalte,
                              QAbstractButton &Knopf)
{
    qz::Dienste *dienste = Gebaeude.Dienste();
    if (!dienste)
        return;
    data::Query &r = Gebaeude.IBQuery_RND_Bestimmung();
    TForm_BRW_Anp_Memo memo(*dienste, besitzer);
    memo.setWindowTitle(Titel);
    memo.Textbaustein_Gruppe = 20100;
    memo.Setze_Memo_ID_Feld(&r, Spalte);
    Edit_DataSet(r);
    if (memo.exec() == QDialog::Accepted) {
        try {
            // The row may have left edit state while the editor was open, so it is requested
            // again. A failure is only logged, and the button is still updated.
            Edit_DataSet(r);
        } catch (...) {
            qz::Ausnahme_Protokollieren("Restnutzungsdauer: Bearbeiten nach dem Text");
        }
    }
    TForm_BRW_Anp_Memo::Notiz_Button_Aktualisieren(dienste->Datenbank, r.fieldByName(Spalte), Knopf);
}

} // namespace qz::buildings

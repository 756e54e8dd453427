/*
 * Lets windows change an edit's text without setting off their own handlers, and fetches the
 * contract's condominium module as its concrete type through a dynamic_cast.
 */
#include "standards/ui/standardfenster_hilfen.h"

#include "contract/tdm_wohnungsteileigentum.h"
#include "core/dienste.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace qz::standards {

void Text_Still_Setzen(QLineEdit *Edit, const QString &Text)
{
    // setText also moves the cursor and drops the undo history, so an unchanged text is not
    // written again.
    if (Edit->text() != Text) {
        const QSignalBlocker b(Edit);
        Edit->setText(Text);
    }
}

TDM_WohnungsTeileigentum *Teileigentum_Modul(Vertragssitzung &vertrag)
{
    return dynamic_cast<TDM_WohnungsTeileigentum *>(vertrag.Teileigentum_Modul());
}

} // namespace qz::standards

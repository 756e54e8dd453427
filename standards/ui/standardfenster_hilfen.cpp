#include "standards/ui/standardfenster_hilfen.h"

#include "contract/tdm_wohnungsteileigentum.h"
#include "core/tdm_datenbanken.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace qz::standards {

void Text_Still_Setzen(QLineEdit *Edit, const QString &Text)
{
    if (Edit->text() != Text) {
        const QSignalBlocker b(Edit);
        Edit->setText(Text);
    }
}

TDM_WohnungsTeileigentum *Teileigentum_Modul()
{
    return DM_Datenbanken ? dynamic_cast<TDM_WohnungsTeileigentum *>(DM_Datenbanken->Get_Teileigentum_Dienst())
                          : nullptr;
}

} // namespace qz::standards

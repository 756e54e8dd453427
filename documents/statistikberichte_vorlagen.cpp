/*
 * Loads the compiled-in statistics templates once, then has the requested ones placed in the
 * folder.
 */
#include "documents/statistikberichte_vorlagen.h"

#include "documents/mitgelieferte_vorlagen.h"

#include <QtGlobal>

// Stays outside the namespace because Q_INIT_RESOURCE declares a global function.
static void Statistikvorlagen_Laden()
{
    Q_INIT_RESOURCE(statistikvorlagen);
}

namespace qz::documents {

void Statistikvorlagen_Bereitstellen(const QString &ordner, const QStringList &namen)
{
    static const bool geladen = [] {
        Statistikvorlagen_Laden();
        return true;
    }();
    (void)geladen;
    Mitgelieferte_Vorlagen::Bereitstellen(ordner, namen);
}

} // namespace qz::documents

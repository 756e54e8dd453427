/*
 * Copies the criteria of the search behind the open result window into two parallel lists, cleared
 * first so that no old entries survive.
 */
#include "documents/ui/suchkriterien.h"

#include "search/engine/suchanfrage.h"
#include "search/engine/tsucheauswertung.h"
#include "search/ui/tform_suchergebnis.h"

namespace qz::documents {

bool Suchkriterien_Lesen(QStringList &bezeichnungen, QStringList &kriterien)
{
    bezeichnungen.clear();
    kriterien.clear();
    TForm_Suchergebnis *fenster = TForm_Suchergebnis::Instanz;
    if (!fenster)
        return false;
    const search::Kriteriensammlung &l = fenster->Anfrage().Kriterien;
    // Kriterium_Tabellen sets the count; value() yields an empty string where another list is
    // shorter, keeping both outputs aligned.
    for (qsizetype i = 0; i < l.Kriterium_Tabellen.size(); ++i) {
        bezeichnungen << l.Kriterium_Beschriftungen.value(i);
        kriterien << l.Kriterium_Texte.value(i);
    }
    return true;
}

} // namespace qz::documents

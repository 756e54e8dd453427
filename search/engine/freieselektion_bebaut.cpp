#include "search/engine/freieselektion.h"

#include "search/engine/tsuchehilfslisten.h"

namespace qz::search {

void Lese_Kriterien_Erbbaurecht(TSucheHilfslisten &, const FreieSelektion_Quelle &, FreieSelektion_Umgebung &) { }
void Lese_Kriterien_Objekt(TSucheHilfslisten &, const FreieSelektion_Quelle &, FreieSelektion_Umgebung &) { }
void Lese_Kriterien_Gebaeude(TSucheHilfslisten &, const FreieSelektion_Quelle &, FreieSelektion_Umgebung &) { }
void Lese_Kriterien_Ergebnisuebersicht(TSucheHilfslisten &, const FreieSelektion_Quelle &, FreieSelektion_Umgebung &)
{ }

bool Kriterium_Auf_Tabelle_Bebaut(const FreieSelektion_Quelle &, const FreieSelektion_Umgebung &, FS_Seite,
                                  const QString &)
{
    return false;
}

} // namespace qz::search

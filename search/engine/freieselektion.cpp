#include "search/engine/freieselektion.h"

#include "search/engine/tsuchehilfslisten.h"

namespace qz::search {

void Erfasse_FreieSelektion(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &, FreieSelektion_Umgebung &)
{
    Listen.Listen_Leeren();
    Listen.Tabellen << QStringLiteral("VERTRAGSDATEN");
}

void Erfasse_FreieSelektion_IDs(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle,
                                FreieSelektion_Umgebung &Umgebung, const QString &)
{
    Erfasse_FreieSelektion(Listen, Quelle, Umgebung);
}

} // namespace qz::search

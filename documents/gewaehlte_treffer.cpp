/*
 * Walks a hit list and calls a step for each chosen hit while that hit's contract is open. Hits
 * with another DRUCKFLAG or ART, or whose contract does not open, are passed over but still count
 * in the progress. The step must take what it needs during the call, because lookup tables and
 * contract are closed right after it.
 */
#include "documents/gewaehlte_treffer.h"

#include "documents/nachschlagetexte.h"
#include "documents/ttexterzeugung.h"
#include "lookup/tdm_text.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"

namespace qz::documents {

bool Gewaehlte_Treffer(TTexterzeugung &t, data::DataSet &treffer, TDM_Text &text,
                       const std::function<void(int, int)> &fortschritt, const std::function<void(int, int)> &schritt,
                       int art)
{
    const int anzahl = treffer.recordCount();
    int position = 0;
    for (data::Walk walk(treffer); !treffer.eof() && !t.Abbruch; treffer.next()) {
        if (fortschritt)
            fortschritt(++position, anzahl);
        // The callback may have set Abbruch; without this test one more contract would be opened.
        if (t.Abbruch)
            break;
        if (treffer.fieldByName(QStringLiteral("DRUCKFLAG")).asInteger() != 1)
            continue;
        if (art > 0 && treffer.fieldByName(QStringLiteral("ART")).asInteger() != art)
            continue;
        if (!text.Open_Vertragsdaten(treffer.fieldByName(QStringLiteral("ID")).asInteger()))
            continue;
        Nachschlagetexte tabellen(text);
        tabellen.Tabellen_oeffnen();
        auto kind = [&](const char *name) {
            // A null value is treated like a missing column: both fall back to the contract's own
            // field.
            const data::Field *f = treffer.findField(QString::fromLatin1(name));
            return f && !f->isNull() ? f->asInteger()
                                     : text.IBQuery_Vertragsdaten().fieldByName(QString::fromLatin1(name)).asInteger();
        };
        schritt(kind("VIEW_TEILMARKT"), kind("VIEW_OBJEKTART"));
        tabellen.Tabellen_schliessen();
        text.Close_Vertragsdaten();
    }
    if (fortschritt)
        fortschritt(0, 0);
    return !t.Abbruch;
}

} // namespace qz::documents

/*
 * Describes the start menu of the land price indices as data for the base class: three sections
 * with the codes 1 to 5.
 */
#include "derivations/ui/tformbodenpreisindex.h"

// The numbering is particular to this menu: 3 and 4 open a stored derivation here, whereas in the
// other two start menus they begin a new one.
TFormBodenpreisindex::TFormBodenpreisindex(QWidget *owner)
    : TForm_Ableitungsmenue(
        QStringLiteral("Bodenpreisindizes"), 1200020,
        QStringLiteral(
            "Bodenpreisindizes werden aus den angepassten Kaufpreisen unbebauter baureifer Grundstücke abgeleitet. "
            "Wählen Sie die Daten über eine gezielte Datenauswahl oder eine freie Selektion aus, öffnen Sie eine "
            "gespeicherte Ableitung oder zeigen Sie den aktuellen (Tages-)Bodenpreisindex einer Ableitung an."),
        {
            {"Ableitung", {{1, "gezielte Datenaus&wahl"}, {2, "freie Se&lektion"}}},
            {"gespeicherte Ableitung öffnen", {{3, "aus &gezielter Datenauswahl"}, {4, "aus fre&ier Selektion"}}},
            {"Tagesindex", {{5, "a&ktueller (Tages-)Bodenpreisindex"}}},
        },
        owner)
{
    setObjectName(QStringLiteral("FormBodenpreisindex"));
}

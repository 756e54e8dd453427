/*
 * Describes a start menu as data: title, explanatory text and six sections of two buttons, which
 * the base class receives together with the code of each button. The constructor adds nothing but
 * the object name.
 */
#include "derivations/ui/tform_liegenschaftszinssatz.h"

// Within a section the odd code stands for the targeted selection and the even one for the free
// selection, from 1 and 2 up to 11 and 12. The pressed code ends up in Auswahl, so renumbering a
// button changes what the caller sees.
TForm_Liegenschaftszinssatz::TForm_Liegenschaftszinssatz(QWidget *owner)
    : TForm_Ableitungsmenue(
        QStringLiteral("Liegenschaftszinssatz"), 1100100,
        QStringLiteral(
            "Liegenschaftszinssätze werden aus den Kaufpreisen und Reinerträgen bebauter Grundstücke abgeleitet. "
            "Sichten Sie die Daten zuerst (Vorbereitung), leiten Sie die Liegenschaftszinssatzfunktion oder den "
            "mittleren Liegenschaftszinssatz ab, oder öffnen Sie eine gespeicherte Vorbereitung oder Ableitung."),
        {
            {"Vorbereitung", {{1, "gezielte Daten&sichtung"}, {2, "&freie Selektion"}}},
            {"Ableitung", {{3, "gezielte Datenaus&wahl"}, {4, "freie Se&lektion"}}},
            {"gespeicherte Ableitung öffnen", {{5, "aus &gezielter Datenauswahl"}, {6, "aus fre&ier Selektion"}}},
            {"gespeicherte Vorbereitung öffnen", {{7, "aus &gezielter Datenauswahl"}, {8, "aus fre&ier Selektion"}}},
            {"mittlerer Liegenschaftszinssatz", {{9, "gezielte Datenaus&wahl"}, {10, "freie Se&lektion"}}},
            {"gespeicherte Ableitung (Mittelwert) öffnen",
             {{11, "aus &gezielter Datenauswahl"}, {12, "aus fre&ier Selektion"}}},
        },
        owner)
{
    setObjectName(QStringLiteral("Form_Liegenschaftszinssatz"));
}

/*
 * Describes the start menu for the Sachwertfaktor as data handed to the base class: a title, a
 * text and four sections with two coded buttons each.
 */
#include "derivations/ui/tform_sachwertmarktanpassung.h"

// Codes 1 to 8 have the same section titles and button texts as in TForm_Liegenschaftszinssatz,
// which goes on to 12; odd codes are the targeted, even ones the free selection.
TForm_SachwertMarktanpassung::TForm_SachwertMarktanpassung(QWidget *owner)
    : TForm_Ableitungsmenue(
        QStringLiteral("Sachwertfaktor"), 1100100,
        QStringLiteral("Sachwertfaktoren werden aus den Kaufpreisen und vorläufigen Sachwerten bebauter Grundstücke "
                       "abgeleitet. Sichten Sie die Daten zuerst (Vorbereitung) und leiten Sie dann die "
                       "Marktanpassungsfunktion ab, oder öffnen Sie eine gespeicherte Vorbereitung oder Ableitung."),
        {
            {"Vorbereitung", {{1, "gezielte Daten&sichtung"}, {2, "&freie Selektion"}}},
            {"Ableitung", {{3, "gezielte Datenaus&wahl"}, {4, "freie Se&lektion"}}},
            {"gespeicherte Ableitung öffnen", {{5, "aus &gezielter Datenauswahl"}, {6, "aus fre&ier Selektion"}}},
            {"gespeicherte Vorbereitung öffnen", {{7, "aus &gezielter Datenauswahl"}, {8, "aus fre&ier Selektion"}}},
        },
        owner)
{
    setObjectName(QStringLiteral("Form_SachwertMarktanpassung"));
}

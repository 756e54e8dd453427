#pragma once

// The order of the steps of a derivation group, without windows: which
// step buttons, result tabs and group buttons the wizard enables for the
// group's counter ART_FUNKTION (the last step run), which steps load and
// save their results with the group, what running a step again discards,
// the check of the object types of a free selection and the captions,
// hints and help contexts that follow the state. The discarding and the
// zone edits of step 1 are statements on the main database, confined to
// the current group by bound parameters.

#include <QList>
#include <QString>

#include <array>

class TDM_Datenbanken;

namespace qz::brw {

inline constexpr int kAnzahlSchritte = 5; // computing steps; step 6 is the take-over

// What the wizard shows for a group.
struct BRWSchrittfreigaben {
    std::array<bool, kAnzahlSchritte + 1> Knopf {}; // step buttons 1 to 6
    std::array<bool, kAnzahlSchritte> Reiter {}; // tabs "Schritt 1" to "Schritt 5"
    bool Ausgeben = false; // "&Gruppe ausgeben"
    // the visible tab with the highest number (0 = "Schritt 1"); -1: none
    // is visible and the active page stays
    int Aktiver_Reiter = -1;
    bool Gruppe_Anlegen = true;
    bool Gruppe_Bearbeiten = false;
    bool Gruppe_Loeschen = false;
};

// The step whose results the wizard discards, and what that empties.
struct BRWVerwerfen {
    // the trees of steps 1 to 5 that are emptied (step 3 and 4: both trees)
    std::array<bool, kAnzahlSchritte> Leeren {};
    // the statements in the order they run; each binds :ID to the group
    QList<QString> Anweisungen;
};

// The result of the object-type check of a free selection.
struct BRWObjektartpruefung {
    bool Ok = true;
    int Objektart = 0; // the single type found (0: an empty result)
    QString Meldung; // the message when refused
};

class BRWAbleitungsablauf
{
public:
    // --- enabling --------------------------------------------------------------
    // F = ART_FUNKTION of the current group (ignored without groups).
    static BRWSchrittfreigaben Freigaben(bool Gruppen_Vorhanden, int F);
    // Steps 2 to 5 load with the group when the counter passed them.
    static bool Schritt_Laden(int Schritt, int F);
    // Steps 2, 4 and 5 keep edits in their trees and save them when the
    // group is left; steps 1 and 3 store themselves when they run.
    static bool Schritt_Speichern(int Schritt, int F);
    // The counter after running a step: the step's number.
    static int Neuer_Zaehler(int Schritt) { return Schritt; }

    // --- discarding ----------------------------------------------------------------
    static BRWVerwerfen Verwerfen(int Schritt);
    // Runs the statements of Verwerfen(Schritt) for the group, each
    // committed on its own in that order.
    static void Verwerfe_Ergebnisse(TDM_Datenbanken &Datenbanken, int Gruppe, int Schritt);

    // --- free selection ---------------------------------------------------------------
    // The object types of the sales of a search result (1 undeveloped
    // building land, 3 developing land, 4 agricultural and forest land).
    static BRWObjektartpruefung Pruefe_Objektarten(const QList<int> &Objektarten);
    static QString Meldung_Teilmarkt();
    static QString Meldung_Objektarten();

    // --- zones of step 1 ------------------------------------------------------------
    // Renames the zone profiles of the group (ART = group ART + 500).
    static void Zone_Umbenennen(TDM_Datenbanken &Datenbanken, int Gruppe, int Gruppen_Art, const QString &Alt,
                                const QString &Neu);
    // The zone profile of a name below the group; 0 when there is none.
    static int Zonenprofil(TDM_Datenbanken &Datenbanken, int Gruppe, int Gruppen_Art, const QString &Zone);

    // --- texts -------------------------------------------------------------------
    // Caption and hint of a step button (1 to 6); button 3 depends on the
    // prices step 1 works with.
    static QString Knopftext(int Schritt, bool Kaufpreise_bereinigt);
    static QString Knopfhinweis(int Schritt, bool Kaufpreise_bereinigt);
    static QString Zonenknopf_Neu(int Sortierung);
    static QString Zonenknopf_Loeschen(int Sortierung);
    static QString Frage_Zone_Loeschen(int Sortierung, const QString &Zone);
    static QString Meldung_Nur_Zone(int Sortierung);
    // The help context of the window: by the active page when it is a
    // visible result tab (0 = "Schritt 1"), else that of the window.
    static int Hilfekontext(int Aktiver_Reiter, bool Sichtbar);
};

} // namespace qz::brw

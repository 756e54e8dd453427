#pragma once

// The logic of the remaining-useful-life assistant: the tick boxes and
// their cascade, the enabled state of the sentence parts, the ages, the
// new year of construction after a core renovation and the runs of the
// chosen model, on the open rows of the buildings data module. The window
// shows this state and passes its events on; the logic asks its questions
// through qz::Dialogs, so it runs offscreen and silently as well.

#include "buildings/rnd_modelle.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

class TDM_Gebaeude;
namespace qz {
struct Dienste;
}
namespace qz::data {
class DataSet;
}

namespace qz::buildings {

class RND_Assistent
{
public:
    // The tick boxes by their numbers (3 is not used).
    enum Kaestchen {
        Baujahr_Ca = 1, // CHECK_BAUJAHR
        Kernsaniert = 2, // CHECK_KERNSANIERUNG
        Modernisiert = 4, // CHECK_MODERNISIERT
        Punktraster = 5, // CHECK_PUNKTRASTER
        Nicht_Wesentlich = 6, // CHECK_WESENTLICH
        Nutzbarkeit = 7, // CHECK_NUTZBARKEIT
        Modern_Erforderlich = 8, // CHECK_MODERN_ERFORFERLICH
        Modernisierung_Benannt = 9, // CHECK_EDIT_MODERN_ERFORFERLICH
        Kernsan_Erforderlich = 10, // CHECK_KERNSAN_ERFORDERLICH
        Drucken = 11, // CHECK_RND_DRUCKEN
        Textbaustein = 12, // CHECK_TEXTBAUSTEIN
    };
    struct Kasten {
        bool an = false;
        bool aktiv = true;
        bool schwarz = false; // caption black (ticked) or grey
    };

    RND_Assistent(TDM_Gebaeude &Gebaeude, qz::Dienste &Dienste);
    ~RND_Assistent();

    // --- state the window shows ---------------------------------------------------
    std::array<Kasten, 13> Kaesten;
    bool Beim_Oeffnen = false;
    bool Ohne_Rueckfragen = false;
    rnd::Hinweise Hinweise;
    std::optional<int> RND_OLD_beim_Oeffnen;
    std::optional<int> RND_beim_Oeffnen;
    std::optional<int> Jahr_Entkernung_alt;
    QString Stichtagsjahr; // the valuation year as shown
    QString Alterzeile;
    QString Ergebniszeile;
    int Vorlaeufige_RND = 0;
    bool Kernsanierung_Aktiv = false; // renovation year edit and "kernsaniert"
    bool Neues_Baujahr_Aktiv = false; // the new-year block
    bool Punkte_Aktiv = false; // the points block
    bool Und_Anschliessend_Aktiv = true;
    bool Modernisierungsart_Aktiv = false; // combo of the kind of modernisation
    bool Modernisierungen_Label_Aktiv = false;
    bool Kernsan_Label_Aktiv = false;
    bool Beschreibung_Aktiv = false; // description and text-module button
    bool Baujahr_Freigegeben = false; // year of construction editable ("tats. Bj.")
    bool Offen = false; // the RND data could be opened

    // Focus requests of the logic (the window moves the focus).
    std::function<void()> Fokus_Jahr_Entkernung;
    std::function<void()> Fokus_Baujahr;
    // The hint window about an RND below 0 (the window shows it modally).
    std::function<void()> Zeige_Hinweis_RND_Negativ;

    // --- events -------------------------------------------------------------------
    void Zeigen(); // show: restores the boxes and installs the change hook
    // The silent run for a valuation year (the window is never shown; the
    // caller has opened the RND data): the renovation boxes are ticked from
    // their columns, which recomputes the age and the RND without a question.
    void Verdeckt_Berechnen(int Jahr);
    void Setze(Kaestchen k, bool an); // ticking or unticking a box runs its handler
    void Checkboxen_Aktuallisieren();
    void Berechne_Gebalter();
    void Berechne_Neues_Baujahr();
    void Berechne_Modell(rnd::Modell m);
    void Berechne_Modell_Index(int index);
    void Jahr_Entkernung_Betreten();
    void Jahr_Entkernung_Verlassen();
    void Baujahr_Verlassen();
    void Neues_Baujahr_Verlassen();
    // Before the points assistant: asks whether the points of another
    // model are deleted, only when points were recorded (Punkte_Erfasst);
    // false when it must not open.
    bool Vor_Punkte_Assistent(const QString &Modell_Angezeigt);
    // Whether the row holds modernisation points (a sum, the remaining life
    // after modernisation, or an element's points that are not 0).
    static bool Punkte_Erfasst(const data::DataSet &RND_Bestimmung);
    // Before the new-year assistant; false when it must not open.
    bool Vor_Kernsanierung_Assistent();
    // The share recomputation after a change of the renovation year.
    void Anteile_Neu_Berechnen();
    void OK();
    void Abbrechen();
    void Schliessen();

    bool Nur_Lesen() const;
    int Stichtag() const; // the valuation year, 0 without contract date

private:
    void Klick(Kaestchen k);
    void Setze_Spalte(const char *spalte, int wert);
    bool Kernsanierung() const { return Kaesten[Kernsaniert].an || Kaesten[Kernsan_Erforderlich].an; }
    bool Frage_Anteile();
    bool Jahr_Vor_Baujahr_Frage(bool &weiter);

    TDM_Gebaeude &m_geb;
    qz::Dienste &m_dienste;
};

} // namespace qz::buildings

#pragma once

// Step 1 of the derivation: the sales a group's search found, sorted into
// zones (one per standard land value zone, or per value of another grouping
// key), each zone thinned to the most recent years needed for a minimum
// number of prices, stored as zone profiles with their sales and loaded
// again. The zones and sales are the two levels of the step's tree.

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class TDM_Datenbanken;

namespace qz::data {
class DataSet;
}

namespace qz::brw {

class BRWAbleitungsbaum;
class BRWKnoten;
class TDM_Bodenrichtwertableitung;

// How the step talks to the clerk while it works; the wizard connects its
// progress window and input box, tests record.
struct Schritt1Rueckmeldung {
    // An input box: caption, prompt, answer; false when cancelled.
    std::function<bool(const QString &, const QString &, QString &)> Eingabe;
    // The progress window "Bitte warten!": text and number of steps, one
    // step, moved off the screen (true) or back, closed.
    std::function<void(const QString &, int)> Fortschritt_Start;
    std::function<void()> Fortschritt_Schritt;
    std::function<void(bool)> Fortschritt_Verbergen;
    std::function<void()> Fortschritt_Ende;
};

class TBRWAbleitungSchritt1
{
public:
    enum Spalte { SpalteZone = 0, SpalteVertrag = 1, SpalteKaufpreis = 2, kSpalten = 3 };

    TBRWAbleitungSchritt1(BRWAbleitungsbaum &Baum, TDM_Bodenrichtwertableitung &Ableitung,
                          TDM_Datenbanken &Datenbanken);
    ~TBRWAbleitungSchritt1();

    // The options back to their values after creation (a new selection).
    void Zuruecksetzen();

    // Builds the zones from the contracts of a search's hits (none without
    // them), or from the given keys.
    void Uebernehme_Suchergebnis(qz::data::DataSet *Treffer);
    void Uebernehme_Suchergebnis(const QStringList &IDs);
    BRWKnoten *Finde_Zone(const QString &Schluessel);
    void Begrenze_Rueckschau();
    void Begrenze_Zone(BRWKnoten *Zone);
    static void Zaehle_Jahrgang(QMap<int, int> &Jahrgaenge, int Jahr);
    void Entferne_Jahrgang(BRWKnoten *Zone, int Jahr);
    // The year a sale counts in for the look-back.
    int Jahr_von(const BRWKnoten *Vertrag) const;
    // One line "contract=1" per sale of the zone.
    static QStringList Vertragsliste(const BRWKnoten *Zone);
    void Speichern(int Gruppe, int Gruppen_Art);
    void Speichere_Zone(BRWKnoten *Zone, int Gruppe, int Gruppen_Art);
    void Laden(int Gruppe, int Gruppen_Art);
    void Loesche_Schritt1(int Gruppe);
    QString Neue_Zone();
    void Loesche_Knoten(BRWKnoten *Knoten);
    QString Get_Sortierfeld(int Index, bool Bezeichnung);
    void Setze_Spaltentitel();
    QString Baum_GetText(const BRWKnoten &Knoten, int Spalte) const;

    bool Kaufpreise_bereinigt = true;
    bool Rueckschau_RegJahr = false;
    QDate Stichtag;
    int Rueckschau_BRW = 4;
    int Rueckschau_KP = 4;
    // kept whole: a grouping by another key asks for 100000000 prices
    int Mindestanzahl = 8;
    int Objektart = 0;
    int Sortierung = 0;
    QString Leergruppe;
    Schritt1Rueckmeldung Rueckmeldung;

private:
    QString Frage_Leergruppe();
    BRWAbleitungsbaum &m_baum;
    TDM_Bodenrichtwertableitung &m_ableitung;
    TDM_Datenbanken &m_dm;
};

} // namespace qz::brw

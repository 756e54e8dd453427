#pragma once

// What the NHK 2010 equipment-standard form does with the database, without
// its window: filling the grid from the lookup lists and the stored cells,
// closing with OK (checks, questions, storing the ticked cells and the row
// weights), and storing the current weights as the office's individual
// weights. Where the cells and weights live is the target: the NHK 2010
// record of the current building (Gebaeude_Ziel) or the condominium
// record of the open contract (WTE_Ziel, building kind 4).
//
// A contract open read-only is never written: the grid is not changeable,
// OK only closes, and the individual weights are not stored.

#include "standards/nhk2010_standardraster.h"

#include <QVariant>

#include <array>
#include <memory>
#include <vector>

namespace qz {
struct Dienste;
}
class TDM_NHK2010;
class TDM_WohnungsTeileigentum;

namespace qz::standards {

// One ticked cell as it is stored: row, level, row weight and share texts.
struct Gespeicherte_Zelle {
    int Zeile = 0;
    int Stufe = 0;
    QString Gewicht;
    QString Anteil;
};

class TStandard_Ziel
{
public:
    virtual ~TStandard_Ziel() = default;
    virtual int Gebaeudeart() const = 0;
    virtual bool Schreibgeschuetzt() const = 0;
    // opens the stored cells
    virtual void Zellen_Oeffnen() = 0;
    virtual bool Zelle_Vorhanden(int zeile, int stufe) = 0;
    // the stored share with one decimal ("0,5")
    virtual QString Anteil_Text(int zeile, int stufe) = 0;
    // the stored weight of a row (null: none)
    virtual QVariant Gespeichertes_Gewicht(int zeile) = 0;
    virtual void Loesche_Alte_Eintraege() = 0;
    // appends and posts one row per ticked cell
    virtual void Auswahl_Speichern(const std::vector<Gespeicherte_Zelle> &zellen) = 0;
    // Σ PROZ_WERT × ANTEIL / 100 over the stored cells
    virtual double Summe_Standardanteile() = 0;
    // the last step of OK: the row weights (and what else the target keeps)
    virtual void Abschliessen(const TStandardraster &raster) = 0;
};

// The kind of the condominium's cells.
constexpr int kWTE_Art = 4;

// The building's NHK 2010 record in TDM_NHK2010 (kind TDM_NHK2010.ID_Gebaeudeart).
std::unique_ptr<TStandard_Ziel> Gebaeude_Ziel(qz::Dienste &dienste, TDM_NHK2010 *nhk);
// The condominium record of the open contract (kind 4).
std::unique_ptr<TStandard_Ziel> WTE_Ziel(qz::Dienste &dienste, TDM_NHK2010 *nhk, TDM_WohnungsTeileigentum *wte);

class TNHK2010_Standardform
{
public:
    TNHK2010_Standardform(qz::Dienste &dienste, TStandard_Ziel &ziel);

    TStandardraster Raster;
    // the five level headings (BEZ of levels 1..5)
    std::array<QString, kStufen> Ueberschriften;
    // "Standard für "<group> / <kind>""
    QString Caption;

    // Fills headings, rows, descriptions and stored cells and starts the
    // transaction of the individual weights; the lines "- <row>" of the rows
    // whose weight differs from the SW-RL weight.
    QStringList Felder_Fuellen();
    // The message shown when the form opens with such lines (empty: none).
    static QString Abweichungsmeldung(const QStringList &zeilen);

    // OK: true when the form may close (everything stored), false when it
    // stays open (a check failed or a question kept it open).
    bool Schliessen_mit_OK();
    // "ind. Werte speichern": the office's weights of the kind, committed
    // as soon as they are stored.
    void Individuelle_Werte_Speichern();
    // Whether the user may store individual weights here.
    bool Individuell_Speichern_Erlaubt() const;
    // The user may fetch individual weights (right CHANGE_NACHSCHLAG).
    bool Individuell_Abrufen_Sichtbar() const;
    // LOGO_WAEGUNG of the kind (-1 when empty).
    int Logo_Waegung() const;

private:
    qz::Dienste &m_dienste;
    TStandard_Ziel &m_ziel;
};

// The check-box number of a cell as the form numbers them (row 1 level 1
// is 1, row 5 level 1 is 36, ...); the cells are stored in that order.
int Zellennummer(int zeile, int stufe);

} // namespace qz::standards

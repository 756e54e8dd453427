#pragma once

// The work of the land price index derivation on its open grouping: the
// new derivation's main row, the copy of a group's search hits into its
// result rows with the check of the standard land value date, the reset of
// a group's results, the deletion of a group or of the whole derivation,
// and the estimation, the mean and the index at any day of the current
// group with their calculation protocol. Messages and questions go through
// qz::Dialogs; nothing here opens a window.

#include "derivations/ableitungsdiagramm.h"
#include "derivations/gruppenloeschung.h"
#include "derivations/indexschaetzung.h"
#include "derivations/tagesindex.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class TDM_Suchprofile;
namespace qz::fb {
class Database;
}
namespace qz::landindex {
class Bodenpreisindex_Gruppierung;
}

namespace qz::derivations {

class Bodenpreisindex_Ableitung
{
public:
    // Profile store may be null: then no group has a contract-date criterion.
    Bodenpreisindex_Ableitung(qz::fb::Database *Datenbank, qz::landindex::Bodenpreisindex_Gruppierung &Gruppierung,
                              TDM_Suchprofile *Profile);

    qz::landindex::Bodenpreisindex_Gruppierung &Gruppierung() const { return m_g; }

    // The colours, symbols and display flag of a newly saved derivation's
    // main row (posted).
    void Hauptgruppe_Vorbelegen();

    int Gruppen_ID() const;
    // The hits of the current group in list order (the list returns to its row).
    QList<Indextreffer> Treffer() const;
    int Trefferzahl() const;
    std::optional<int> Funktionsart() const;
    std::array<std::optional<double>, 4> Parameter() const;

    enum class Kopie { Abgebrochen, Fehler, Kopiert };
    // Copies the hits of the search that Suche runs (it returns the
    // statement that ran) into the current group, each used and chosen for
    // the individual conversion. With Nachfragen a group that holds hits
    // asks first. Details receives "number/year" per hit when given.
    // Raises ETabelleGeschlossen when the grouping is closed.
    Kopie Suchergebnis_Kopieren(bool Nachfragen, const std::function<QString()> &Suche, QStringList *Details = nullptr);
    // Empties the current group's results and protocol; the count becomes
    // the number of its hits.
    void Ergebnisse_Zuruecksetzen();

    using Loeschung = Gruppenloeschung;
    // Deletes the current group after the question; on the main group the
    // whole derivation (Vorher runs first, then the grouping is closed).
    Loeschung Gruppe_Loeschen(const std::function<void()> &Vorher = {});
    // The derivation with its groups, hits, criteria and protocols, in one
    // transaction.
    static void Ableitung_Loeschen(qz::fb::Database *Datenbank, int ID);

    // Stores the function kind and the fix points of the current group
    // (dates as day numbers, 0 when empty).
    void Funktion_Setzen(int Art, const Fixpunkt &Fix1, const Fixpunkt &Fix2);
    // Estimation of the current group with its stored kind and fix points.
    Indexergebnis Ausgleichung();
    void Mittelwert();

    // The index at a day from the current group's base index and function;
    // empty when something is missing.
    std::optional<Tagesindex> Index_zum_Datum(const QDate &Datum) const;

    // The chart data of the current group, and the series of every group
    // drawn (display flag 1), in grouping order; the grouping returns to
    // its group. Schritt runs once per group.
    Diagrammgruppe Diagrammgruppe_Lesen() const;
    QList<Diagrammreihe> Diagramm_Reihen(bool Mit_30_Prozent, const std::function<void()> &Schritt = {}) const;

private:
    QString Datumskriterium() const;
    void Protokoll_Schreiben(const QStringList &Zeilen);
    void Stichtag_Setzen(int Art, const std::array<std::optional<double>, 4> &p, const QList<Indextreffer> &t);

    qz::fb::Database *m_db;
    qz::landindex::Bodenpreisindex_Gruppierung &m_g;
    TDM_Suchprofile *m_profile;
};

} // namespace qz::derivations

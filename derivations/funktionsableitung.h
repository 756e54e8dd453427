#pragma once

// A derivation that fits a two-parameter function to the ticked result rows
// of each group of its grouping (the Sachwertfaktor over the preliminary
// cost value, the capitalisation rate over the remaining useful life or the
// gross income): the estimation of the current group with its results on
// the group row and its calculation protocol, the copy of a search's hits
// into the group, and the chart series of the groups drawn. Messages go
// through qz::Dialogs; nothing here opens a window.

#include "derivations/ableitungsdiagramm.h"
#include "derivations/zweiparameterschaetzung.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qz::data {
class DataSet;
class Query;
} // namespace qz::data
namespace qz::fb {
class Database;
}
namespace qz::search {
class Suchprofilgruppierung;
}

namespace qz::derivations {

// What a derivation fits: the model, the regressor column (the model's x is
// its value divided by Teiler, the chart's x its value), the observed column,
// the information when no start values can be found, the protocol order and
// the name of the grouping in the message of a closed one.
struct Funktionsart {
    Zweiparametermodell Modell = Zweiparametermodell::Potenz;
    QString X_Spalte;
    double Teiler = 1;
    QString Y_Spalte;
    QString Keine_Startwerte;
    bool Residuen_Zuerst = false;
    QString Gruppierungsname;
};

class Funktionsableitung
{
public:
    Funktionsableitung(qz::fb::Database *Datenbank, qz::search::Suchprofilgruppierung &Gruppierung, Funktionsart Art);
    virtual ~Funktionsableitung();

    qz::search::Suchprofilgruppierung &Gruppierung() const { return m_g; }
    const Funktionsart &Art() const { return m_art; }
    bool Bereit() const;

    // The result rows of the current group in list order (the list returns
    // to its row); an empty column counts 0.
    QList<Beobachtung> Zeilen() const;

    // Estimation of the current group. A result is posted with the row's
    // count, parameters, their deviations and the correlation; any other
    // outcome cancels the row's edits, keeps its results and shows its
    // message. The protocol replaces the group's protocol in every case.
    Zweiparameterergebnis Schaetzung();

    // Copies the hits of the search that Suche runs into the current group
    // (each ticked; with Mit_Anpassung also chosen for the conversion), asking
    // Frage first when the group holds result rows and Frage is given, and
    // shows the rows again. Details receives "number/year" per hit when given.
    // Raises ETabelleGeschlossen on a closed grouping.
    bool Suchergebnis_Kopieren(const QString &Frage, bool Mit_Anpassung, const std::function<QString()> &Suche,
                               QStringList *Details = nullptr);
    // The same on any derivation grouping; Name names it in the message of
    // a closed one.
    static bool Treffer_Kopieren(qz::fb::Database *Datenbank, qz::search::Suchprofilgruppierung &Gruppierung,
                                 const QString &Name, const QString &Frage, bool Mit_Anpassung,
                                 const std::function<QString()> &Suche, QStringList *Details = nullptr);

    // The series of the current group: its rows as points (inactive and
    // active) over the regressor, its curve with the +/-30 % curves when
    // asked. Schritt runs once per row.
    QList<Diagrammreihe> Gruppe_Zeichnen(bool Mit_30_Prozent, const std::function<void()> &Schritt = {}) const;
    // The series of every group drawn (display flag 1), in grouping order;
    // the grouping returns to its group.
    QList<Diagrammreihe> Diagramm_Reihen(bool Mit_30_Prozent, const std::function<void()> &Schritt = {}) const;

protected:
    // Runs on the group row (in edit state) after a converged estimation.
    virtual void Ergebnis_Ergaenzen(qz::data::Query &Gruppe);

private:
    void Protokoll_Schreiben(const QStringList &Zeilen);

    qz::fb::Database *m_db;
    qz::search::Suchprofilgruppierung &m_g;
    Funktionsart m_art;
};

} // namespace qz::derivations

#pragma once

// The series of the land price index derivation chart: per group drawn, its
// hits as points (active and inactive) over their contract date, its index
// function with the optional +/-30 % curves, the mark of its index
// reference date and its fix points. The x values are day numbers (days
// since 30.12.1899); the window turns them into dates.

#include "derivations/indexschaetzung.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace qz::derivations {

struct Diagrammpunkt {
    double x = 0;
    double y = 0;
    QString Beschriftung;
};

struct Diagrammreihe {
    QString Titel;
    bool Linie = false;
    bool In_Legende = true;
    bool Gepunktet = false;
    quint32 Farbe = 0; // $00BBGGRR
    int Symbol = 0; // stored symbol code (points only)
    QList<Diagrammpunkt> Punkte;
};

// What the chart reads of one group.
struct Diagrammgruppe {
    QString Name;
    int Art = 1;
    std::array<std::optional<double>, 4> Parameter;
    std::optional<QDate> Indexstichtag;
    double Indexwert = 0;
    Fixpunkt Fix1, Fix2;
    quint32 Farbe_Aktiv = 0, Farbe_Passiv = 0, Farbe_Kurve = 0, Farbe_Fix = 0;
    int Symbol_Aktiv = 0, Symbol_Passiv = 0, Symbol_Fix = 0;
    QList<Indextreffer> Treffer;
};

class Ableitungsdiagramm
{
public:
    static constexpr int Kurvenpunkte = 100;
    // The series of one group, in drawing order; none for a group without hits.
    static QList<Diagrammreihe> Gruppe_Zeichnen(const Diagrammgruppe &Gruppe, bool Mit_30_Prozent);
    // The mark of the index at a day on the second page: a dotted purple
    // line from (day, 0) and a purple square at (day, change).
    static QList<Diagrammreihe> Tagesindex_Zeichnen(const QDate &Datum, double Aenderung, const QString &Datumstext,
                                                    const QString &Aenderungstext);
};

} // namespace qz::derivations

#pragma once

// A chart of the market report document: its data as a table text (rows
// separated by "#", cells each followed by ";", leading blanks of a cell
// left out) and how it is drawn. The picture itself comes from a drawer
// the window hands in.

#include <QString>
#include <QStringList>

namespace qz::gmb {

struct Diagramm {
    // Kinds of chart, numbered as the spreadsheet's chart types.
    static constexpr int Saeulen_3D = -4100;
    static constexpr int Torte_3D = -4102;
    static constexpr int Linien_Punkte = 65;

    // (each member has its default, so a call names only the ones it sets)
    QString Daten {};
    QString Wertachse {};
    QString Kategorieachse {};
    QString Titel {};
    int Legende = 2;
    // 1: each row is a series, 2: each column is a series
    int Reihen_In = 1;
    int Typ = Saeulen_3D;
    bool Datentabelle = false;

    // The cells of the data, row by row. For lines the first cell of each
    // row is not a value: the first row's is left out, the others' name
    // their series.
    QList<QStringList> Zellen() const;
    // The series of the chart: names and values (a cell that is no number
    // counts as missing), and the category labels.
    struct Reihe {
        QString Name;
        QList<double> Werte; // NaN for a missing value
    };
    QList<Reihe> Reihen() const;
    QStringList Kategorien() const;
    // Whether any series holds a value.
    bool Hat_Werte() const;
    // The decimals each series' texts show (the most of any of its values),
    // in the order of Reihen(): its labels show them so, as its table does.
    QList<int> Nachkommastellen() const;
};

// Draws a chart into a picture file (PNG); false when it could not.
class Diagrammzeichner
{
public:
    virtual ~Diagrammzeichner() = default;
    virtual bool Zeichnen(const Diagramm &D, const QString &Datei) = 0;
};

} // namespace qz::gmb

#pragma once

// The selection behind a value cell of an entry's result table: the lines
// that narrow the entry's selection (its search profile, or its detail
// profile for a mean row) to the contracts of the cell's row and year, and
// for a mean row the value range its outlier trimming kept, so that the
// result list shows exactly the contracts the cell stands for.

#include <QList>
#include <QString>

#include <utility>

class TEintragNodeData;
class TEintragNodeDataStatistik;

class TGMB_Selektion_Helper
{
public:
    TEintragNodeData *Eintrag = nullptr;
    int Jahr = 0;
    // The page of a type-1 editor (1 count, 2 area, 3 value) or of a type-4
    // editor (table n), 0 for the other types.
    int Seite = 0;
    bool Neubauten = false;
    bool Mittelwertzeile = false;
    QString Zeilentitel;
    // The base selection; types 2 to 4 append their lines, and the range
    // query runs on it.
    QString Selektion;

    // The condition lines of a cell (each ended by a line break), possibly
    // followed by a value range; empty for an entry of another class.
    QString Bedingungen_Erzeugen(const QString &Basis, TEintragNodeData *Eintrag, int Jahr, bool Neubauten, int Seite,
                                 const QString &Zeilentitel);

    // The fragment of a type-1 row ("IN (1)", "NOT IN (...) OR ..."), empty
    // for a caption the sub-type does not have.
    static QString Gruppenbedingung(int Untertyp, const QString &Zeilentitel);
    static QString Zahlen_Auflisten(const QList<int> &Zahlen);
    // The smallest and largest value the trimming with the bound keeps;
    // false when there is none.
    bool Wertebereich_Ermitteln(const QString &Spalte, int Schranke, double &Minimum, double &Maximum) const;
    // The construction years (from, to) of a type-4 page; raises for a group
    // without bounds.
    std::pair<int, int> Baujahrgrenzen(bool WTE, int Seite) const;

private:
    QString Bedingungen_Typ1() const;
    QString Bedingungen_Typ23(int Typ);
    QString Bedingungen_Typ4();
    // The range of a mean row: its column and bound by type and caption.
    QString Wertebereich(int Typ);
    TEintragNodeDataStatistik &Statistik() const;
};

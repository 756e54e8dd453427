#pragma once

#include "statistics/berechnungsbaum.h"
#include "widgets/controls/tqzfarbverlauf.h"

#include <QAbstractTableModel>

#include <functional>
#include <vector>

class TGridLine;
class TStatistikmodulBerechnungspalte;
class TStatistikmodulBerechnungspalten;

// The grid over a value matrix: column 0 names the contract (in the
// marker mode it is the narrow row column without text), then one column
// per matrix column, titled "[Kuerzel] caption" (or the caption alone). Rows are the matrix's grid
// lines, in an order of their own (sorting leaves the matrix alone). A
// matrix that is filled in chunks hands the model a loader: the view then
// fetches the next rows as it scrolls.
//
// What a view draws beyond the texts comes as roles: the images of column
// 0, the struck-out cells and the class colours. The mode decides what a
// click on a row's first column does (qz::statistics::Zeile_Umschalten).
class TStatistikmodulBerechnungBaumklasse : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Rolle {
        // column 0 in modes 1 and 2: 2 for an outlier, else 1
        Bildrolle = Qt::UserRole + 1,
        // column 0 in modes 1 and 2: the state image (even, 0 to 22)
        Zustandsbildrolle,
        // the row's images are drawn ghosted (a repeated row)
        Geisterrolle,
        // the cell is drawn struck out (a repeated value, column 0 of a
        // repeated row)
        Durchgestrichenrolle,
        // the class colour (0x00BBGGRR) of the cell; none without classes,
        // in mode 2 and in column 0 of mode 0
        Klassenfarbrolle,
    };

    explicit TStatistikmodulBerechnungBaumklasse(TStatistikmodulBerechnungspalten *matrix, QObject *parent = nullptr);

    // Loads up to n further rows into the matrix (n < 0: all) and rebuilds
    // their grid lines; returns whether rows remain.
    using Lader = std::function<bool(int n)>;
    void Setze_Lader(Lader lader, bool weitereZeilen);
    // The order of two lines in a column (negative: the first one first).
    // Without one the rows compare as the calculation tree orders them.
    using Vergleich = std::function<int(const TGridLine *, const TGridLine *, int spalte)>;
    void Setze_Vergleich(Vergleich vergleich) { m_vergleich = std::move(vergleich); }

    void Setze_Modus(qz::statistics::Baummodus modus);
    qz::statistics::Baummodus Modus() const { return m_modus; }
    // Whether clicks and the space key may change rows.
    void Setze_Bearbeitbar(bool bearbeitbar) { m_bearbeitbar = bearbeitbar; }
    bool Bearbeitbar() const { return m_bearbeitbar; }
    // The gradient of the class colours (0x00BBGGRR or system colours).
    void Setze_Klassenfarben(qint32 start, qint32 ende);

    // After the matrix changed: its columns and rows anew, or only rows
    // appended to its grid lines.
    void Neu_Aufbauen();
    void Zeilen_Angehaengt();
    void Leeren();
    // Every row drawn again (states, classes).
    void Neu_Zeichnen();
    void Spaltentitel_Aktualisieren();
    // "[" + Kuerzel + "] " + the formula or the field's caption.
    static QString Spaltentitel(const TStatistikmodulBerechnungspalte &spalte);
    // Without short names (grids where no formula names the columns): a
    // column is titled by the field's caption alone, its short name shows
    // in the title's tool tip.
    void Setze_Titel_ohne_Kuerzel(bool ohne) { m_ohneKuerzel = ohne; }

    TGridLine *Zeile(int row) const;
    // The row's index in the value matrix; -1 outside.
    int Matrixzeile(int row) const;
    // The first row showing the contract; -1 when none.
    int Zeile_von_Vertrag(int vertragsId) const;
    // Every row of the matrix, fetched now when a loader has more.
    void Alle_Laden();
    bool Weitere_Zeilen() const { return m_weitere; }

    // The mouse went down on (or up from) the row's first column: the
    // pressed look, passed to the contract's rows. Only first rows of an
    // editable tree in modes 1 and 2 take it; false otherwise.
    bool Setze_Gedrueckt(int row, bool gedrueckt);
    // A click (or the space key) on the row's first column: the row's state
    // changes as the mode says; false when it may not.
    bool Zeile_Umschalten(int row);

    // The outlier marks of an analysis: every row back to the automatic
    // test, loaded from or written into the records.
    void Ausreisser_Zuruecksetzen();
    void Lade_Ausreisser(const std::vector<qz::statistics::Ausreisser_Satz> &saetze);
    bool Speichere_Ausreisser(std::vector<qz::statistics::Ausreisser_Satz> &saetze);

    static constexpr int kBlock = 256;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    // Loads every row, then orders them by the comparison (stable).
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // A value column moves with its matrix column; column 0 stays first.
    bool moveColumns(const QModelIndex &sourceParent, int sourceColumn, int count, const QModelIndex &destinationParent,
                     int destinationChild) override;

private:
    TStatistikmodulBerechnungspalten *m_matrix;
    std::vector<int> m_reihenfolge; // view row -> grid line
    Lader m_lader;
    Vergleich m_vergleich;
    TQZFarbverlauf m_farbverlauf;
    qz::statistics::Baummodus m_modus = qz::statistics::Baummodus::Marker;
    bool m_bearbeitbar = false;
    bool m_ohneKuerzel = false;
    bool m_weitere = false;
    int m_spalten = 0;
};

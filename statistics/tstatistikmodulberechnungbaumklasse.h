#pragma once

#include <QAbstractTableModel>

#include <functional>
#include <vector>

class TGridLine;
class TStatistikmodulBerechnungspalten;

// The grid over a value matrix: column 0 is the narrow row column without
// text, then one column per matrix column, titled "[Kuerzel] caption".
// Rows are the matrix's grid lines, in an order of their own (sorting
// leaves the matrix alone). A matrix that is filled in chunks hands the
// model a loader: the view then fetches the next rows as it scrolls.
class TStatistikmodulBerechnungBaumklasse : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TStatistikmodulBerechnungBaumklasse(TStatistikmodulBerechnungspalten *matrix, QObject *parent = nullptr);

    // Loads up to n further rows into the matrix (n < 0: all) and rebuilds
    // their grid lines; returns whether rows remain.
    using Lader = std::function<bool(int n)>;
    void Setze_Lader(Lader lader, bool weitereZeilen);
    // The order of two lines in a column (negative: the first one first).
    using Vergleich = std::function<int(const TGridLine *, const TGridLine *, int spalte)>;
    void Setze_Vergleich(Vergleich vergleich) { m_vergleich = std::move(vergleich); }

    // After the matrix changed: its columns and rows anew, or only rows
    // appended to its grid lines.
    void Neu_Aufbauen();
    void Zeilen_Angehaengt();
    void Leeren();

    TGridLine *Zeile(int row) const;
    // The first row showing the contract; -1 when none.
    int Zeile_von_Vertrag(int vertragsId) const;
    // Every row of the matrix, fetched now when a loader has more.
    void Alle_Laden();
    bool Weitere_Zeilen() const { return m_weitere; }

    static constexpr int kBlock = 256;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    // Loads every row, then orders them by the comparison (stable).
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    TStatistikmodulBerechnungspalten *m_matrix;
    std::vector<int> m_reihenfolge; // view row -> grid line
    Lader m_lader;
    Vergleich m_vergleich;
    bool m_weitere = false;
    int m_spalten = 0;
};

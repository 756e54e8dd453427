/*
 * Presents the grid lines of a value matrix as a flat Qt table, going through m_reihenfolge, which
 * maps each view row to a grid line. Rows enter by Neu_Aufbauen, or in blocks when fetchMore or
 * Alle_Laden calls the loader and Zeilen_Angehaengt then announces the growth. Sorting permutes
 * only the mapping, while clicks, outlier marks and column moves are passed on to the matrix. The
 * row mapping and m_spalten are copies of the matrix's state, so whoever changes the matrix
 * directly has to call the matching update method.
 */
#include "statistics/tstatistikmodulberechnungbaumklasse.h"

#include "statistics/tstatistikmodulberechnungspalten.h"

#include <algorithm>
#include <numeric>

using namespace qz::statistics;

namespace {

// a row without class (no value, or no class takes it)
constexpr qint32 kRot = 0x0000FF;

} // namespace

// The matrix is only pointed to, not owned, and must outlive the model. The model has no rows
// until Neu_Aufbauen is called, even if the matrix is already filled.
TStatistikmodulBerechnungBaumklasse::TStatistikmodulBerechnungBaumklasse(TStatistikmodulBerechnungspalten *matrix,
                                                                         QObject *parent)
    : QAbstractTableModel(parent)
    , m_matrix(matrix)
    , m_farbverlauf(0x00C2FAFF, 0x002C489E)
{ }

void TStatistikmodulBerechnungBaumklasse::Setze_Modus(Baummodus modus)
{
    m_modus = modus;
    // The title of column 0 depends on the mode, so the header needs its own signal beside the
    // redrawn cells.
    emit headerDataChanged(Qt::Horizontal, 0, 0);
    Neu_Zeichnen();
}

void TStatistikmodulBerechnungBaumklasse::Setze_Klassenfarben(qint32 start, qint32 ende)
{
    m_farbverlauf.SetStartfarbe(start);
    m_farbverlauf.SetEndfarbe(ende);
    Neu_Zeichnen();
}

void TStatistikmodulBerechnungBaumklasse::Neu_Zeichnen()
{
    // Without rows the lower corner would be row -1, which is no valid index.
    if (!m_reihenfolge.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// The short name "a" with the caption "Betrag" gives "[a] Betrag"; the short name " betrag " gives
// just "Betrag".
QString TStatistikmodulBerechnungBaumklasse::Spaltentitel(const TStatistikmodulBerechnungspalte &spalte)
{
    // a short name that only repeats the caption is not shown twice
    const QString bezeichnung = spalte.Get_Bezeichnung();
    if (spalte.Kuerzel().trimmed().compare(bezeichnung.trimmed(), Qt::CaseInsensitive) == 0)
        return bezeichnung;
    return QLatin1Char('[') + spalte.Kuerzel() + QStringLiteral("] ") + bezeichnung;
}

void TStatistikmodulBerechnungBaumklasse::Spaltentitel_Aktualisieren()
{
    if (m_spalten > 0)
        emit headerDataChanged(Qt::Horizontal, 1, m_spalten);
}

int TStatistikmodulBerechnungBaumklasse::Matrixzeile(int row) const
{
    return row < 0 || row >= int(m_reihenfolge.size()) ? -1 : m_reihenfolge[size_t(row)];
}

// Takes the press only for a row that is not a repetition. All rows are redrawn because the change
// is carried over to the contract's other rows, which may stand anywhere in the view.
bool TStatistikmodulBerechnungBaumklasse::Setze_Gedrueckt(int row, bool gedrueckt)
{
    TGridLine *l = Zeile(row);
    if (!l || l->Doppelt || !m_bearbeitbar || m_modus == Baummodus::Marker)
        return false;
    l->Gedrueckt = gedrueckt;
    Vertragszeilen_Angleichen(*m_matrix, Matrixzeile(row), m_modus);
    Neu_Zeichnen();
    return true;
}

bool TStatistikmodulBerechnungBaumklasse::Zeile_Umschalten(int row)
{
    // The qualified name is needed: inside the class the member of the same name hides the free
    // function.
    if (!qz::statistics::Zeile_Umschalten(*m_matrix, Matrixzeile(row), m_modus, m_bearbeitbar))
        return false;
    Neu_Zeichnen();
    return true;
}

void TStatistikmodulBerechnungBaumklasse::Ausreisser_Zuruecksetzen()
{
    qz::statistics::Ausreisser_Zuruecksetzen(*m_matrix);
    Neu_Zeichnen();
}

void TStatistikmodulBerechnungBaumklasse::Lade_Ausreisser(const std::vector<Ausreisser_Satz> &saetze)
{
    Ausreisser_Laden(*m_matrix, saetze);
    Neu_Zeichnen();
}

bool TStatistikmodulBerechnungBaumklasse::Speichere_Ausreisser(std::vector<Ausreisser_Satz> &saetze)
{
    return Ausreisser_Speichern(*m_matrix, saetze);
}

void TStatistikmodulBerechnungBaumklasse::Setze_Lader(Lader lader, bool weitereZeilen)
{
    m_lader = std::move(lader);
    // Rows can remain only if there is a loader, so fetchMore and Alle_Laden never call an empty
    // function.
    m_weitere = weitereZeilen && m_lader;
}

// The rows return to the matrix's own order, so an earlier sorting is lost, and the reset
// invalidates the indexes a view holds.
void TStatistikmodulBerechnungBaumklasse::Neu_Aufbauen()
{
    beginResetModel();
    m_spalten = m_matrix->Spaltenanzahl();
    m_reihenfolge.resize(size_t(m_matrix->Anzahl_Gridzeilen()));
    std::iota(m_reihenfolge.begin(), m_reihenfolge.end(), 0);
    endResetModel();
}

// Handles growth only; a matrix that has shrunk needs Neu_Aufbauen. Going from 256 to 512 lines
// announces rows 256 to 511, since the last row is inclusive. New rows go to the end, whatever the
// current sorting.
void TStatistikmodulBerechnungBaumklasse::Zeilen_Angehaengt()
{
    const int vorher = int(m_reihenfolge.size());
    const int jetzt = m_matrix->Anzahl_Gridzeilen();
    if (jetzt <= vorher)
        return;
    beginInsertRows(QModelIndex(), vorher, jetzt - 1);
    for (int i = vorher; i < jetzt; ++i)
        m_reihenfolge.push_back(i);
    endInsertRows();
}

// Empties the view, not the matrix. The loader is dropped too and must be set again before further
// blocks can be fetched.
void TStatistikmodulBerechnungBaumklasse::Leeren()
{
    beginResetModel();
    m_reihenfolge.clear();
    m_lader = nullptr;
    m_weitere = false;
    m_spalten = m_matrix->Spaltenanzahl();
    endResetModel();
}

TGridLine *TStatistikmodulBerechnungBaumklasse::Zeile(int row) const
{
    if (row < 0 || row >= int(m_reihenfolge.size()))
        return nullptr;
    return m_matrix->Get_Zeile(m_reihenfolge[size_t(row)]);
}

// Searches the rows fetched so far in view order, so -1 does not rule the contract out while
// Weitere_Zeilen is true.
int TStatistikmodulBerechnungBaumklasse::Zeile_von_Vertrag(int vertragsId) const
{
    for (int r = 0; r < int(m_reihenfolge.size()); ++r)
        if (const TGridLine *l = Zeile(r); l && l->VertragsID == vertragsId)
            return r;
    return -1;
}

void TStatistikmodulBerechnungBaumklasse::Alle_Laden()
{
    if (!m_weitere)
        return;
    m_weitere = m_lader(-1);
    Zeilen_Angehaengt();
}

int TStatistikmodulBerechnungBaumklasse::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_reihenfolge.size());
}

int TStatistikmodulBerechnungBaumklasse::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_spalten + 1;
}

QVariant TStatistikmodulBerechnungBaumklasse::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const TGridLine *l = Zeile(index.row());
    if (!l)
        return {};
    const int spalte = index.column();
    const bool mitVertrag = m_modus != Baummodus::Marker;
    // Model column 0 has no matrix cell, so column 1 shows cell 0. The pointer may be null, and
    // the roles below have to allow for that.
    const TStatistikmodulBerechnungsWert *w = spalte > 0 ? l->Get_Zelle(spalte - 1) : nullptr;
    switch (role) {
    case Qt::DisplayRole:
        if (spalte == 0)
            return mitVertrag ? l->Registriernummer() : QVariant();
        return w ? w->Anzeigetext() : QString();
    case Bildrolle: return spalte == 0 && mitVertrag ? QVariant(l->Ist_Ausreisser() ? 2 : 1) : QVariant();
    case Zustandsbildrolle:
        return spalte == 0 && mitVertrag ? QVariant(Zustandsbild(*m_matrix, Matrixzeile(index.row()), m_modus))
                                         : QVariant();
    case Geisterrolle: return spalte == 0 && mitVertrag ? QVariant(l->Doppelt) : QVariant();
    case Durchgestrichenrolle: return spalte == 0 ? l->Doppelt : (w && w->Wiederholung);
    case Klassenfarbrolle: {
        const int klassen = m_matrix->Klassenliste().Anzahl();
        if (klassen == 0 || m_modus == Baummodus::Ausreisser || (spalte == 0 && !mitVertrag))
            return {};
        if (l->Klasse < 0)
            return kRot;
        // data is const and SetStufen changes the gradient, so the number of classes is set on a
        // copy.
        TQZFarbverlauf verlauf = m_farbverlauf;
        verlauf.SetStufen(quint16(klassen));
        return verlauf.GetFarbe(l->Klasse);
    }
    default: return {};
    }
}

QVariant TStatistikmodulBerechnungBaumklasse::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The tool tip is answered here only when short names are hidden: the title then reads
    // "Betrag" and the tip "[a] Betrag".
    const bool titel = role == Qt::DisplayRole || (m_ohneKuerzel && role == Qt::ToolTipRole);
    if (orientation != Qt::Horizontal || !titel)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == 0)
        return m_modus == Baummodus::Marker ? QString() : QStringLiteral("Vertrag");
    if (section < 0 || section > m_matrix->Spaltenanzahl())
        return QString();
    const TStatistikmodulBerechnungspalte &spalte = *m_matrix->GetSpalte(section - 1);
    return m_ohneKuerzel && role == Qt::DisplayRole ? spalte.Get_Bezeichnung() : Spaltentitel(spalte);
}

bool TStatistikmodulBerechnungBaumklasse::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_weitere;
}

void TStatistikmodulBerechnungBaumklasse::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || !m_weitere)
        return;
    // m_weitere is updated before the rows are announced, so a view that asks canFetchMore in
    // response gets the new answer.
    m_weitere = m_lader(kBlock);
    Zeilen_Angehaengt();
}

void TStatistikmodulBerechnungBaumklasse::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column > m_spalten || (column == 0 && m_modus == Baummodus::Marker))
        return;
    // Everything is loaded first, because blocks arriving later would be appended unsorted.
    Alle_Laden();
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList alt = persistentIndexList();
    std::vector<int> vorher = m_reihenfolge;
    // Equal rows keep their present order in both directions, so an earlier sorting by another
    // column survives as the second criterion.
    std::stable_sort(m_reihenfolge.begin(), m_reihenfolge.end(), [&](int a, int b) {
        const TGridLine *x = m_matrix->Get_Zeile(a);
        const TGridLine *y = m_matrix->Get_Zeile(b);
        const int v = m_vergleich ? m_vergleich(x, y, column) : Zeilen_Vergleichen(*x, *y, column);
        return order == Qt::AscendingOrder ? v < 0 : v > 0;
    });
    // old view row -> new view row, through the grid line each shows
    std::vector<int> linieNeu(vorher.size());
    for (size_t i = 0; i < m_reihenfolge.size(); ++i)
        linieNeu[size_t(m_reihenfolge[i])] = int(i);
    std::vector<int> neuePosition(vorher.size());
    for (size_t i = 0; i < vorher.size(); ++i)
        neuePosition[i] = linieNeu[size_t(vorher[i])];
    QModelIndexList neu;
    for (const QModelIndex &i : alt)
        neu << index(neuePosition[size_t(i.row())], i.column());
    changePersistentIndexList(alt, neu);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

bool TStatistikmodulBerechnungBaumklasse::moveColumns(const QModelIndex &sourceParent, int sourceColumn, int count,
                                                      const QModelIndex &destinationParent, int destinationChild)
{
    // only one value column at a time, never onto or before column 0
    if (sourceParent.isValid() || destinationParent.isValid() || count != 1 || sourceColumn < 1
        || sourceColumn > m_spalten || destinationChild < 1 || destinationChild > m_spalten + 1
        || destinationChild == sourceColumn || destinationChild == sourceColumn + 1)
        return false;
    // Qt gives the target as the column to insert before, counted with the source still in place.
    // Moving column 1 before column 4 therefore ends at 3, and the matrix moves its column 0 to 2.
    // Moving 4 before 2 needs no correction.
    const int nach = destinationChild > sourceColumn ? destinationChild - 1 : destinationChild;
    if (!beginMoveColumns(QModelIndex(), sourceColumn, sourceColumn, QModelIndex(), destinationChild))
        return false;
    m_matrix->Spalte_Verschieben(sourceColumn - 1, nach - 1);
    endMoveColumns();
    return true;
}

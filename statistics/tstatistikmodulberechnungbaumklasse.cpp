#include "statistics/tstatistikmodulberechnungbaumklasse.h"

#include "statistics/tstatistikmodulberechnungspalten.h"

#include <algorithm>
#include <numeric>

TStatistikmodulBerechnungBaumklasse::TStatistikmodulBerechnungBaumklasse(TStatistikmodulBerechnungspalten *matrix,
                                                                         QObject *parent)
    : QAbstractTableModel(parent)
    , m_matrix(matrix)
{ }

void TStatistikmodulBerechnungBaumklasse::Setze_Lader(Lader lader, bool weitereZeilen)
{
    m_lader = std::move(lader);
    m_weitere = weitereZeilen && m_lader;
}

void TStatistikmodulBerechnungBaumklasse::Neu_Aufbauen()
{
    beginResetModel();
    m_spalten = m_matrix->Spaltenanzahl();
    m_reihenfolge.resize(size_t(m_matrix->Anzahl_Gridzeilen()));
    std::iota(m_reihenfolge.begin(), m_reihenfolge.end(), 0);
    endResetModel();
}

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
    if (role != Qt::DisplayRole || !index.isValid() || index.column() == 0)
        return {};
    const TGridLine *l = Zeile(index.row());
    const TStatistikmodulBerechnungsWert *w = l ? l->Get_Zelle(index.column() - 1) : nullptr;
    return w ? w->Anzeigetext() : QString();
}

QVariant TStatistikmodulBerechnungBaumklasse::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section <= 0 || section > m_matrix->Spaltenanzahl())
        return QString();
    const TStatistikmodulBerechnungspalte *s = m_matrix->GetSpalte(section - 1);
    return QLatin1Char('[') + s->Kuerzel() + QStringLiteral("] ") + s->Get_Bezeichnung();
}

bool TStatistikmodulBerechnungBaumklasse::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_weitere;
}

void TStatistikmodulBerechnungBaumklasse::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || !m_weitere)
        return;
    m_weitere = m_lader(kBlock);
    Zeilen_Angehaengt();
}

void TStatistikmodulBerechnungBaumklasse::sort(int column, Qt::SortOrder order)
{
    if (!m_vergleich || column <= 0)
        return;
    Alle_Laden();
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList alt = persistentIndexList();
    std::vector<int> vorher = m_reihenfolge;
    std::stable_sort(m_reihenfolge.begin(), m_reihenfolge.end(), [&](int a, int b) {
        const int v = m_vergleich(m_matrix->Get_Zeile(a), m_matrix->Get_Zeile(b), column);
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

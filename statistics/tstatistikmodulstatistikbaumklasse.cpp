/*
 * Holds groups of value rows and serves them to Qt views as a two-level tree and to the export as
 * a flat table. New entries go into the last group, so a group must be created before its entries.
 * Added rows are announced as inserts, while column changes reset the whole model, which
 * invalidates the indexes views hold. m_spalten includes column 0 and stays at least 1.
 */
#include "statistics/tstatistikmodulstatistikbaumklasse.h"

#include "core/qzexception.h"
#include "statistics/tstatistikmodulberechnungspalten.h"

// Internal ids: 0 a group row, g + 1 a value row of group g.

TStatistikmodulStatistikBaumklasse::TStatistikmodulStatistikBaumklasse(QObject *parent)
    : QAbstractItemModel(parent)
{ }

void TStatistikmodulStatistikBaumklasse::Leeren()
{
    // The column count is kept, so columns set up earlier also apply to groups filled later.
    beginResetModel();
    m_gruppen.clear();
    endResetModel();
}

void TStatistikmodulStatistikBaumklasse::Neue_Gruppe(const QString &bezeichnung)
{
    const int n = Gruppenanzahl();
    // Must be called before the vector grows, because Qt expects the old row count until the
    // insert is announced.
    beginInsertRows(QModelIndex(), n, n);
    m_gruppen.push_back({bezeichnung, false, 0, {}});
    endInsertRows();
}

void TStatistikmodulStatistikBaumklasse::Neue_Gruppe_Farbe(const QString &bezeichnung, qint32 farbe)
{
    const int n = Gruppenanzahl();
    beginInsertRows(QModelIndex(), n, n);
    m_gruppen.push_back({bezeichnung, true, farbe, {}});
    endInsertRows();
}

void TStatistikmodulStatistikBaumklasse::Eintrag_Hinzufuegen(int spalte, quint8 art, const QString &wert,
                                                             const QString &freitext)
{
    if (m_gruppen.empty())
        throw qz::Exception(
            QStringLiteral("Es muss zuerst eine Zeile angelegt werden, bevor Einträge hinzugefügt werden können."));
    const int g = Gruppenanzahl() - 1;
    TStatistikBaumEintragKnoten &gruppe = m_gruppen.back();
    const int position = spalte + 1;
    int zeile = -1;
    // Entries of one column stack downwards, independently of the other columns. Two filled
    // entries for column 0 take rows 0 and 1 of a new group; a following one for column 1 goes
    // back to row 0.
    for (int z = 0; z < int(gruppe.Zeilen.size()) && zeile < 0; ++z) {
        const TStatistikBaumEintragEinzelWert *e = gruppe.Zeilen[size_t(z)].Eintrag(position);
        if (!e || e->Art() == TStatistikBaumEintragEinzelWert::Leer)
            zeile = z;
    }
    if (zeile < 0) {
        zeile = int(gruppe.Zeilen.size());
        beginInsertRows(index(g, 0), zeile, zeile);
        gruppe.Zeilen.emplace_back();
        // The row gets its full width before endInsertRows, since views may read it from then on.
        gruppe.Zeilen.back().Setze_Anzahl(m_spalten);
        endInsertRows();
    }
    TStatistikBaumEintragEinzelWert &e = gruppe.Zeilen[size_t(zeile)].Get_Eintrag(position);
    e.Setze_Art(art);
    // An entry of kind Leer stores no text, and the search above treats its slot as free for the
    // next entry.
    if (art != TStatistikBaumEintragEinzelWert::Leer)
        e.Wert = wert;
    if (art == TStatistikBaumEintragEinzelWert::Freitext)
        e.Setze_Freitext(freitext);
    const QModelIndex i = index(zeile, position, index(g, 0));
    emit dataChanged(i, i);
}

void TStatistikmodulStatistikBaumklasse::Spalte_Hinzufuegen()
{
    Setze_Spaltenanzahl(m_spalten + 1);
}

void TStatistikmodulStatistikBaumklasse::Spalte_Entfernen(int position)
{
    // Column 0 carries the captions and cannot be removed; positions beyond the last column are
    // ignored.
    if (position < 1 || position >= m_spalten)
        return;
    beginResetModel();
    for (TStatistikBaumEintragKnoten &g : m_gruppen)
        for (TStatistikBaumEintragWerteliste &z : g.Zeilen)
            z.Loeschen(position);
    --m_spalten;
    endResetModel();
}

void TStatistikmodulStatistikBaumklasse::Spalte_Verschieben(int von, int nach)
{
    // Column 0 stays in place, so neither end of a move may be 0.
    if (von == nach || von < 1 || nach < 1)
        return;
    beginResetModel();
    for (TStatistikBaumEintragKnoten &g : m_gruppen)
        for (TStatistikBaumEintragWerteliste &z : g.Zeilen)
            z.Verschieben(von, nach);
    endResetModel();
}

void TStatistikmodulStatistikBaumklasse::Setze_Spaltenanzahl(int n)
{
    n = std::max(1, n);
    // An unchanged count returns before the reset, which would cost views their selection and
    // expanded groups.
    if (n == m_spalten)
        return;
    beginResetModel();
    m_spalten = n;
    for (TStatistikBaumEintragKnoten &g : m_gruppen)
        for (TStatistikBaumEintragWerteliste &z : g.Zeilen)
            z.Setze_Anzahl(n);
    endResetModel();
}

TStatistikmodulStatistikBaumklasse::Tabelle_ TStatistikmodulStatistikBaumklasse::Tabelle(
    const TStatistikmodulBerechnungspalten *matrix, int klassenanzahl) const
{
    Tabelle_ t;
    // Two columns are the minimum, because a group row writes its caption to column 1 and its
    // marker to column 2.
    t.Spalten = std::max(2, m_spalten);
    int knoten = 0;
    for (const TStatistikBaumEintragKnoten &g : m_gruppen)
        knoten += 1 + int(g.Zeilen.size());
    // With a matrix each group takes one more row for column captions, and the extra rows here
    // provide that room. Two groups of 3 value rows with klassenanzahl 1 give 8 + 1 + 1 = 10 rows,
    // just what the loop below fills. Setze ignores cells past the end.
    t.Zeilen = knoten + 1 + std::max(0, klassenanzahl);
    t.Zellen.resize(size_t(t.Zeilen * t.Spalten));
    // r is the last table row used, so the next group starts at r + 1.
    int r = 0;
    for (const TStatistikBaumEintragKnoten &g : m_gruppen) {
        t.Setze(r + 1, 1, g.Bezeichnung);
        t.Setze(r + 1, 2, QStringLiteral("@NEU@"));
        if (matrix) {
            r += 2;
            // Tree position e shows matrix column e - 1 in table column e + 1, since the table
            // counts from 1. Matrix column 0 thus lands in table column 2.
            for (int e = 1; e < m_spalten && e - 1 < matrix->Spaltenanzahl(); ++e) {
                const TStatistikmodulBerechnungspalte &s = *matrix->GetSpalte(e - 1);
                t.Setze(r, e + 1, QStringLiteral("[%1] %2").arg(s.Kuerzel(), s.Get_Bezeichnung()) + QLatin1Char('\n'));
            }
        } else
            r += 1;
        for (const TStatistikBaumEintragWerteliste &z : g.Zeilen) {
            r += 1;
            for (int i = 0; i < t.Spalten; ++i) {
                const TStatistikBaumEintragEinzelWert *e = z.Eintrag(i);
                if (!e || e->Art() == TStatistikBaumEintragEinzelWert::Leer)
                    continue;
                t.Setze(r, i + 1, TStatistikBaumEintragEinzelWert::Exportbezeichnung(e->Art()) + e->Text());
            }
        }
    }
    return t;
}

QModelIndex TStatistikmodulStatistikBaumklasse::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column >= m_spalten)
        return {};
    if (!parent.isValid())
        return row < Gruppenanzahl() ? createIndex(row, column, quintptr(0)) : QModelIndex();
    // A nonzero id marks a value row, and nothing nests below those.
    if (parent.internalId() != 0 || parent.row() >= Gruppenanzahl())
        return {};
    const TStatistikBaumEintragKnoten &g = m_gruppen[size_t(parent.row())];
    // The id carries a group number instead of a pointer, which would dangle once m_gruppen
    // reallocates.
    return row < int(g.Zeilen.size()) ? createIndex(row, column, quintptr(parent.row() + 1)) : QModelIndex();
}

QModelIndex TStatistikmodulStatistikBaumklasse::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return {};
    // Undoes the id from index(): id 3 leads to group row 2. Parents use column 0, as Qt models do
    // by convention.
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

int TStatistikmodulStatistikBaumklasse::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return Gruppenanzahl();
    // Only column 0 of a group row reports children, matching the parent indexes that parent()
    // returns.
    if (parent.internalId() != 0 || parent.column() != 0 || parent.row() >= Gruppenanzahl())
        return 0;
    return int(m_gruppen[size_t(parent.row())].Zeilen.size());
}

int TStatistikmodulStatistikBaumklasse::columnCount(const QModelIndex &) const
{
    return m_spalten;
}

QVariant TStatistikmodulStatistikBaumklasse::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const bool gruppenzeile = index.internalId() == 0;
    const int gi = gruppenzeile ? index.row() : int(index.internalId() - 1);
    if (gi >= Gruppenanzahl())
        return {};
    const TStatistikBaumEintragKnoten &g = m_gruppen[size_t(gi)];
    // Stays null on group rows and for a row no longer present; the image index is then -1.
    const TStatistikBaumEintragWerteliste *z =
        gruppenzeile || index.row() >= int(g.Zeilen.size()) ? nullptr : &g.Zeilen[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        if (gruppenzeile)
            return index.column() == 0 ? g.Bezeichnung : QString();
        return z ? z->Text(index.column()) : QString();
    case Bildrolle: return z ? z->Bildindex(index.column()) : -1;
    case Gruppenfarbrolle: return g.Hat_Farbe ? QVariant(g.Farbe) : QVariant();
    case Gruppenrolle: return gruppenzeile;
    default: return {};
    }
}

QVariant TStatistikmodulStatistikBaumklasse::headerData(int, Qt::Orientation, int) const
{
    return {};
}

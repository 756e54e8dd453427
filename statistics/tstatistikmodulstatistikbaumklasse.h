#pragma once

#include "statistics/tstatistikbaumeintragknoten.h"

#include <QAbstractItemModel>
#include <QVariant>

#include <vector>

class TStatistikmodulBerechnungspalten;

// The statistics result tree as an item model: group rows at the top, their
// value rows below them. Column 0 holds the group captions and the group's
// row count, the column at position p >= 1 the statistics of matrix column
// p - 1, laid out like the calculation tree's columns.
class TStatistikmodulStatistikBaumklasse : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Rolle {
        // the image index of an entry (-1 none)
        Bildrolle = Qt::UserRole + 1,
        // the group's colour (0x00BBGGRR), on group and value rows of a
        // coloured group
        Gruppenfarbrolle,
        // true on group rows (drawn bold)
        Gruppenrolle,
    };

    explicit TStatistikmodulStatistikBaumklasse(QObject *parent = nullptr);

    void Leeren();
    void Neue_Gruppe(const QString &bezeichnung);
    void Neue_Gruppe_Farbe(const QString &bezeichnung, qint32 farbe);
    // An entry in the current group's first value row whose slot at column
    // k + 1 is empty (a new value row when none); k = -1 is column 0.
    // qz::Exception without a group.
    void Eintrag_Hinzufuegen(int spalte, quint8 art, const QString &wert, const QString &freitext = QString());
    void Spalte_Hinzufuegen();
    void Spalte_Entfernen(int position);
    void Spalte_Verschieben(int von, int nach);
    void Setze_Spaltenanzahl(int n);
    int Gruppenanzahl() const { return int(m_gruppen.size()); }
    const TStatistikBaumEintragKnoten &Gruppe(int i) const { return m_gruppen.at(size_t(i)); }

    // The table export: rows and columns from 1; a group row gives its
    // caption and "@NEU@" and, with a matrix, a row of column captions.
    struct Tabelle_ {
        int Zeilen = 0;
        int Spalten = 0;
        std::vector<QVariant> Zellen;
        QVariant Zelle(int zeile, int spalte) const
        {
            return zeile >= 1 && zeile <= Zeilen && spalte >= 1 && spalte <= Spalten
                       ? Zellen[size_t((zeile - 1) * Spalten + spalte - 1)]
                       : QVariant();
        }
        void Setze(int zeile, int spalte, const QVariant &v)
        {
            if (zeile >= 1 && zeile <= Zeilen && spalte >= 1 && spalte <= Spalten)
                Zellen[size_t((zeile - 1) * Spalten + spalte - 1)] = v;
        }
    };
    // klassenanzahl: the classes built, one header row of room per group.
    Tabelle_ Tabelle(const TStatistikmodulBerechnungspalten *matrix, int klassenanzahl) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<TStatistikBaumEintragKnoten> m_gruppen;
    int m_spalten = 1;
};

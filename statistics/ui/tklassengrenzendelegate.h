#pragma once

#include <QStyledItemDelegate>

#include <functional>

class TStatistikmodulKlassenliste;

// The in-place editors of the class bounds ("Von (>)" column 2, "Bis
// (<=)" column 3) of the class-building tree: a whole-number or decimal
// spin box or a date field, by the class's type. A new bound goes through
// the check; a refused one shows its reason and changes nothing.
class TKlassengrenzenDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // The list of the row's classes (row = class index).
    TKlassengrenzenDelegate(QObject *parent, std::function<TStatistikmodulKlassenliste *()> liste);

    // After a bound was taken: the row.
    std::function<void(int zeile)> Geaendert;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    // Cursor up and down end the edit as Enter does (a date's calendar
    // while open keeps them).
    bool eventFilter(QObject *editor, QEvent *event) override;

private:
    std::function<TStatistikmodulKlassenliste *()> m_liste;
};

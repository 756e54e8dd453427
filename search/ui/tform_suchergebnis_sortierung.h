#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

#include <QStringList>

class QListWidget;
class QRadioButton;

// "Sortierung für Suchergebnis ändern": the columns of the hit grid as a
// check list (the current sort columns checked) and the direction.
class TForm_Suchergebnis_Sortierung : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Suchergebnis_Sortierung(QWidget *owner = nullptr);

    // The grid's visible columns in order: titles, field names, and which
    // sort now.
    void Setze_Spalten(const QStringList &titel, const QStringList &felder, const QStringList &sortierfelder,
                       bool absteigend);
    // The checked columns' fields in list order, REG_NR_STR as REG_NR,
    // joined by ";" for the search result's index.
    QString Sortierfelder() const;
    // The checked columns' fields as listed.
    QStringList Gewaehlte_Felder() const;
    bool Aufsteigend() const;

    QListWidget *clbFelder;
    QRadioButton *rbAufsteigend;
    QRadioButton *rbAbsteigend;

private:
    QStringList m_felder;
};

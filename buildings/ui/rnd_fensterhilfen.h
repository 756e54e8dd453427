#pragma once

#include "buildings/tdm_gebaeude.h"
#include "platform/data/query.h"

#include <QDialog>

class QAbstractButton;
class QWidget;

namespace qz::buildings {

// The bound edits of the remaining-life windows write their pending text
// into the building row and the RND_BESTIMMUNG row (before the logic reads
// them, as leaving the edit would).
inline void RND_Eingaben_Uebernehmen(TDM_Gebaeude &Gebaeude)
{
    for (qz::data::Query *q : {&Gebaeude.Gebaeude(), &Gebaeude.IBQuery_RND_Bestimmung()})
        if (q->isActive() && q->state() != qz::data::DataSetState::Browse)
            q->updateRecord();
}

// The end of an assistant dialog: pending input taken, then the logic's OK
// or Cancel.
template <class Logik>
void RND_Dialog_Beenden(TDM_Gebaeude &Gebaeude, Logik &logik, int ergebnis)
{
    RND_Eingaben_Uebernehmen(Gebaeude);
    if (ergebnis == QDialog::Accepted)
        logik.OK();
    else
        logik.Abbrechen();
}

// A remark button of the remaining-life row: the memo editor on the text
// whose key the column holds (text-module group 20100), then the button's
// glyph.
void RND_Bemerkung_Bearbeiten(QWidget *besitzer, TDM_Gebaeude &Gebaeude, const QString &Titel, const QString &Spalte,
                              QAbstractButton &Knopf);

} // namespace qz::buildings

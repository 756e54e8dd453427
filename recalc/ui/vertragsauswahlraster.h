#pragma once

#include <QFrame>

class QCheckBox;
class TCheckDBGrid;
class TDM_Datenbanken;
namespace qz::data {
class DBNavigator;
}

// What the three selection dialogs of the result list share: a framed area
// with a navigator (first, prior, next, last) over a check grid on the
// central data module's selection list (DS_Vertraege_Auswaehlen), whose
// tick column DRUCKFLAG the user sets and clears, and the hidden photo
// option below it. A click on the tick column's title inverts every tick.
class Vertragsauswahlraster : public QFrame
{
    Q_OBJECT
public:
    // Druckflagbreite: the width of the tick column.
    Vertragsauswahlraster(TDM_Datenbanken &dm, int Druckflagbreite, QWidget *parent);

    qz::data::DBNavigator *DBNavigator1;
    TCheckDBGrid *CheckDBGrid1;
    QCheckBox *CBFotoExport;

    // The caption of the tick column (empty keeps "Drucken").
    void Setze_Titel(const QString &Titel);
    // The committee column shows only while committee codes are in use.
    void GAA_Spalte_Einrichten();
    void CheckDBGrid1TitleClick(int Spalte);
    // The confirmation of OK (caption "Bestätigung", Yes/No, No preset);
    // true on Yes.
    static bool Bestaetigt(const QString &Text);

private:
    TDM_Datenbanken &m_dm;
};

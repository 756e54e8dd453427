#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

class TCheckDBGrid;
namespace qz::data {
class DataSource;
class DBNavigator;
} // namespace qz::data

// "Profile Auswählen": a check grid over a pick list of profiles (columns
// DRUCKFLAG, BEZEICHNUNG, BESCHREIBUNG, ID) in which the user marks the
// profiles to export or import; a click on the title of the mark column
// inverts every mark.
class TForm_Profile_Auswaehlen : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Profile_Auswaehlen(QWidget *owner = nullptr);

    qz::data::DBNavigator *DBNavigator1;
    TCheckDBGrid *CheckDBGrid1;

    // Binds navigator and grid to the pick list; the title of the first
    // column ("Drucken" unless given).
    void Binden(qz::data::DataSource *Quelle, const QString &Titel = QString());
    void CheckDBGrid1TitleClick(int Spalte);
};

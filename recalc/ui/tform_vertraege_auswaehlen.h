#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

class QCheckBox;
class TDM_Datenbanken;
class Vertragsauswahlraster;

// "Verträge Auswählen" before printing and exports: the contracts of the
// search result with their ticks and, when the caller offers it, the export
// of photos stored in the database.
class TForm_Vertraege_Auswaehlen : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Vertraege_Auswaehlen(TDM_Datenbanken &dm, QWidget *owner = nullptr);

    Vertragsauswahlraster *Raster;
    QCheckBox *CBFotoExport;

    void FormShow() override;
};

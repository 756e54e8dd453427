#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

class QTimer;
class QTreeView;
class TEintragNodeData;
class TInhaltsverzeichnis;

// "Gliederungspunkt als Vorlage auswählen": the outline's entries, the one
// chosen becomes the template of a new entry. An empty outline says so and
// closes the dialog by itself.
class TForm_GMB_VorlageAuswaehlen : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_GMB_VorlageAuswaehlen(QWidget *owner = nullptr);

    QTreeView *VTInhaltsverzeichnis;
    QTimer *TimerClose;
    // Preset with the focused entry; the choice after OK.
    TEintragNodeData *Vorlage = nullptr;

    // The outline's tree (its entries are not owned by the dialog).
    void Vorlagen_Fuellen(TInhaltsverzeichnis &Quellbaum);
    void FormShow() override;
    void Button_OKClick();

private:
    TInhaltsverzeichnis *m_quelle = nullptr;
};

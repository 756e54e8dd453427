#pragma once

// "Diagramm-Datei öffnen (*.tee)": shows a stored chart file read-only
// apart from the view; the toolbar (print, 3D, copy, depth, settings, move,
// normal view, rotate, zoom) works once a file is loaded; a stored chart is
// never written again from here.

#include "widgets/forms/ui/tform_stddlg.h"

#include <QList>

class QAction;
class QPushButton;
class QToolBar;
class TDiagrammChart;

class TForm_TeeViewer : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_TeeViewer(QWidget *owner = nullptr);

    // Loads a stored chart; false (after the message) when it cannot be read.
    bool Laden(const QString &Pfad);
    // Switches the toolbar's buttons; the save button stays hidden.
    void Knoepfe_Schalten(bool An);

    TDiagrammChart *Chart1;
    QToolBar *TeeCommander1;
    QAction *AktionSpeichern;
    QList<QAction *> Aktionen;
    QPushButton *BtnOeffnen;
};

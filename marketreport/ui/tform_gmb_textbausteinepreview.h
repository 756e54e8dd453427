#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TDM_GmbTextbausteine;

// "Textbaustein-Vorschau": the modules of an entry type and sub-type, each
// shown when the mouse passes over it; a click takes it.
class TForm_GMB_TextbausteinePreview : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_GMB_TextbausteinePreview(TDM_GmbTextbausteine &Bausteine, QWidget *owner = nullptr);

    QTreeWidget *tvBausteine;
    QTextEdit *RichEdit1;

    // The modules listed (built-in ones with their image), shown modally;
    // the title clicked, empty when none was.
    QString Auswaehlen(int Typ, int Untertyp);
    // Lists the modules without showing the window.
    void Fuellen(int Typ, int Untertyp);
    void Vorschau(QTreeWidgetItem *Knoten);

private:
    TDM_GmbTextbausteine &m_bausteine;
    int m_typ = 0;
    int m_untertyp = 0;
    QString m_gewaehlt;
};

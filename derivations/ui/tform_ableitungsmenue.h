#pragma once

// Base of the start menus of the derivations: framed groups of buttons,
// each setting its code into Auswahl and closing the menu, a yellow note,
// and "S&chliessen", which closes with Auswahl 0.

#include "widgets/forms/ui/tform_stddlg.h"

#include <QList>

class TForm_Ableitungsmenue : public TForm_StdDlg
{
    Q_OBJECT
public:
    struct Knopf {
        int Code;
        const char *Caption;
    };
    struct Gruppe {
        const char *Titel;
        QList<Knopf> Knoepfe;
    };

    TForm_Ableitungsmenue(const QString &Caption, int Hilfekontext, const QString &Hinweis,
                          const QList<Gruppe> &Gruppen, QWidget *owner = nullptr);

    int Auswahl = 0;
    // The button of a code (null when none).
    QAbstractButton *Knopf_Von(int Code) const;
};

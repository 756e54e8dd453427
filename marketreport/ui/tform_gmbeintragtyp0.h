#pragma once

#include "marketreport/ui/tform_gmbeintragallgemein.h"

// The editor of a plain entry (a heading with its comment).
class TForm_GMBEintragTyp0 : public TForm_GMBEintragAllgemein
{
    Q_OBJECT
public:
    explicit TForm_GMBEintragTyp0(QWidget *owner = nullptr);

    QLabel *Hinweis;
};

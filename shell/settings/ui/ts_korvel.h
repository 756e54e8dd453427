#pragma once

// Settings page "Korvel": the running numbers of land-register entries
// imported from the valuation database Korvel, filled with leading zeros.

#include "shell/settings/ui/teinstellungsseite.h"

class QCheckBox;
class QSpinBox;

class TS_Korvel : public TEinstellungsseite
{
    Q_OBJECT
public:
    TS_Korvel(TEinstellungskontext &k, QWidget *parent = nullptr);

    void Beim_Zeigen() override;
    void Speichern() override;

    QCheckBox *CB_NullenAuffuellen;
    QSpinBox *SE_LaengeNullen; // enabled only while the box is ticked
};

TEinstellungsseite *Erzeuge_TS_Korvel(TEinstellungskontext &k, QWidget *parent);

#pragma once

// Settings page "Importbeschleunigung" (only with \FAST_IMPORT on the
// command line): whether the contract import uses the accelerated way.

#include "shell/settings/ui/teinstellungsseite.h"

class QCheckBox;

class TS_FastImport : public TEinstellungsseite
{
    Q_OBJECT
public:
    TS_FastImport(TEinstellungskontext &k, QWidget *parent = nullptr);

    bool Sichtbar() const override;
    void Beim_Zeigen() override;
    void Speichern() override;

    QCheckBox *CB_FastImport;
};

TEinstellungsseite *Erzeuge_TS_FastImport(TEinstellungskontext &k, QWidget *parent);

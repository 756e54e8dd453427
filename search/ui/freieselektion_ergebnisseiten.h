#pragma once

// The result-overview pages of the free selection: criteria on the
// computed results of a contract, one page per group of object types and
// one for permanent public-use areas.

#include "search/ui/freieselektion_aufbau.h"

class QFrame;

class TForm_Suchen_Ergebnisubersicht_UnBebaut : public TForm_FS_Seite
{
    Q_OBJECT
public:
    // Shows the block of the price normed to a floor-area ratio of 1.0 only
    // while the central setting INFOANZEIGEN/GFZ is on (read once here).
    explicit TForm_Suchen_Ergebnisubersicht_UnBebaut(qz::Dienste &Dienste, QWidget *owner = nullptr);
};

class TForm_Suchen_Ergebnisubersicht_Bebaut : public TForm_FS_Seite
{
    Q_OBJECT
public:
    explicit TForm_Suchen_Ergebnisubersicht_Bebaut(qz::Dienste &Dienste, QWidget *owner = nullptr);
};

class TForm_Suchen_Ergebnisubersicht_WohnungsTeileigentum : public TForm_FS_Seite
{
    Q_OBJECT
public:
    explicit TForm_Suchen_Ergebnisubersicht_WohnungsTeileigentum(qz::Dienste &Dienste, QWidget *owner = nullptr);
};

class TForm_Suchen_Ergebnisubersicht_FlaechenLandForst : public TForm_FS_Seite
{
    Q_OBJECT
public:
    explicit TForm_Suchen_Ergebnisubersicht_FlaechenLandForst(qz::Dienste &Dienste, QWidget *owner = nullptr);
};

class TForm_Suchen_Ergebnisubersicht_BleibendeGBF : public TForm_FS_Seite
{
    Q_OBJECT
public:
    // Its two layouts are set by the window (sub-market 1 or 2).
    explicit TForm_Suchen_Ergebnisubersicht_BleibendeGBF(qz::Dienste &Dienste, QWidget *owner = nullptr);
    QFrame *Bevel1;
};

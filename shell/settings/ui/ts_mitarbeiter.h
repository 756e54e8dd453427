#pragma once

#include "shell/settings/ui/teinstellungsseite.h"

class TS_Hinweistext;
class TS_UnterzeichnerGrid;

// Settings page "&Mitarbeiter": the staff list (abbreviation and name,
// standard settings Mitarbeiter_Kuerzel and Mitarbeiter_Namen). Every row
// is stored at OK, empty ones included, so the list keeps the shape the
// user gave it.
class TS_Mitarbeiter : public TEinstellungsseite
{
    Q_OBJECT
public:
    TS_Mitarbeiter(TEinstellungskontext &kontext, QWidget *parent = nullptr);

    TS_UnterzeichnerGrid *StringGrid_Mitarbeiter;
    TS_Hinweistext *Label_Hinweis;

    void Beim_Zeigen() override;
    void Laden() override;
    void Speichern() override;
    void Aktiviert() override;
};

TEinstellungsseite *Erzeuge_TS_Mitarbeiter(TEinstellungskontext &k, QWidget *parent);

#pragma once

// The small criteria dialogs the pages of the free selection open: the
// details of the development state, the contribution adjustment, the
// waiting times and risks of developing land, and the special building
// parts, fittings and inventory of a condominium. Each lives for one
// showing; its caller keeps the values as hidden criteria values, copies
// them in before and back after OK.

#include "search/ui/freieselektion_aufbau.h"

class QLabel;

// A criteria dialog built from a table (OK, Cancel, help and the reset
// button of the base); its pick lists are filled when it is created.
class TForm_FS_Dialog : public TForm_StdSuchForm
{
    Q_OBJECT
public:
    TForm_FS_Dialog(qz::Dienste &Dienste, QWidget *owner, const char *Name, const char *Titel,
                    const qz::search::fsTabelle &Tabelle);

protected:
    // The services the dialog fills its lists from.
    qz::Dienste &m_dienste;
};

class TForm_Suche_Erschliessung_Details : public TForm_FS_Dialog
{
    Q_OBJECT
public:
    explicit TForm_Suche_Erschliessung_Details(qz::Dienste &Dienste, QWidget *owner = nullptr);
};

class TForm_suchen_frei_erschliessung : public TForm_FS_Dialog
{
    Q_OBJECT
public:
    explicit TForm_suchen_frei_erschliessung(qz::Dienste &Dienste, QWidget *owner = nullptr);
};

class TForm_suchen_frei_wartezeiten : public TForm_FS_Dialog
{
    Q_OBJECT
public:
    explicit TForm_suchen_frei_wartezeiten(qz::Dienste &Dienste, QWidget *owner = nullptr);
};

class TForm_suchen_frei_risiken : public TForm_FS_Dialog
{
    Q_OBJECT
public:
    explicit TForm_suchen_frei_risiken(qz::Dienste &Dienste, QWidget *owner = nullptr);
};

class TForm_Suche_BauteilEinrichtung : public TForm_FS_Dialog
{
    Q_OBJECT
public:
    explicit TForm_Suche_BauteilEinrichtung(qz::Dienste &Dienste, QWidget *owner = nullptr);

    // 1 special building parts, 3 special fittings, 5 inventory.
    int Art = 0;
    // Called from the condominium page.
    bool Von_Teileigentum = false;

    // Caption, value label and pick list of the kind (any other kind
    // leaves them as they are).
    void Anzeige_Einrichten();

    QLabel *Label_Sondernutzung_Wert;
};

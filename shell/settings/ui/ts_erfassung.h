#pragma once

// Settings page "Erfassung": the default registration year of new
// contracts and the committee code the capture starts with.

#include "shell/settings/ui/teinstellungsseite.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

class TS_Erfassung : public TEinstellungsseite
{
    Q_OBJECT
public:
    TS_Erfassung(TEinstellungskontext &k, QWidget *parent = nullptr);

    void Beim_Zeigen() override;
    bool Pruefen(QString &meldung, QWidget *&feld) override;
    void Speichern() override;

    // Whether the settings table's switch GAA_KENNUNG is on.
    bool GAA_Kennung_Aktiv() const;

    // --- controls ------------------------------------------------------------
    QGroupBox *GB_RegNr, *GB_Gutachterausschuss;
    QLineEdit *Edit_RegJahr;
    QComboBox *CB_GAAKennung;
    QCheckBox *CB_BPI_Letzten; // never shown; its value is kept

private:
    // The year typed, 0 for an empty edit, -1 for anything else than 1..9999.
    int Jahr() const;
};

TEinstellungsseite *Erzeuge_TS_Erfassung(TEinstellungskontext &k, QWidget *parent);

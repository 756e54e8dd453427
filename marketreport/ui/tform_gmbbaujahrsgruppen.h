#pragma once

// "Baujahrsgruppen": the construction-year groups of the open market report,
// one column for built-up plots and one for condominium and part ownership,
// each with the new-building years and whether the groups refer to the
// fictitious construction year. The dialog writes only into the settings
// object it is handed; storing them with the report is the caller's.

#include "widgets/forms/ui/tform_stddlg.h"

#include <array>

class QCheckBox;
class QLineEdit;
class TIndividualeinstellungen;

class TForm_GMBBaujahrsgruppen : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_GMBBaujahrsgruppen(QWidget *owner = nullptr);

    TIndividualeinstellungen *Einstellungen = nullptr;

    // One column of controls (index 0 built-up plots, 1 condominiums); the
    // arrays are indexed by group 1 to 6 (index 0 unused).
    struct Spalte {
        std::array<QCheckBox *, 7> Aktiv {};
        std::array<QLineEdit *, 7> Von {};
        std::array<QLineEdit *, 7> Bis {};
        QLineEdit *Neubau = nullptr;
        QCheckBox *Fiktiv = nullptr;
    };
    std::array<Spalte, 2> Spalten;

    void FormShow() override;
    // Checks and writes the built-up column, then the condominium one; the
    // first invalid entry shows its message and keeps the dialog open.
    void Button_OKClick();

private:
    bool Spalte_Schreiben(int Nr);
};

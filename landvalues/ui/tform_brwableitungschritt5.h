#pragma once

// "Schritt 5": how step 5 weights the price mean and the mean of the
// previous standard land values, by count or individually. The weights of
// the group's settings row win over the remembered defaults; OK stores
// both. The wizard hands the choice to the step object afterwards.

#include "landvalues/ableitung/brwschritt5gewichtung.h"
#include "widgets/forms/ui/tform_stddlg.h"

class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class TDM_DefaultValues;

namespace qz::brw {
class BRWBaumAnsicht;
class TBRWAbleitungSchritt5;
class TDM_Bodenrichtwertableitung;
} // namespace qz::brw

class TForm_BRWAbleitungSchritt5 : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_BRWAbleitungSchritt5(qz::brw::TDM_Bodenrichtwertableitung &Ableitung, TDM_DefaultValues &Vorgaben,
                               QWidget *owner = nullptr);
    ~TForm_BRWAbleitungSchritt5() override;

    int Gruppe = 0;
    // Zones grouped by another key than the standard land value zone have
    // no previous values: only the price weight is shown.
    void Setze_Sortierung(int Sortierung);

    bool KP_individuell() const;
    bool BRW_individuell() const;
    double KP_Gewicht() const;
    double BRW_Gewicht() const;
    // The choice into the step object.
    void Uebergeben(qz::brw::TBRWAbleitungSchritt5 &Schritt5) const;
    // The step-5 tree of the wizard: the proposal is edited in place.
    static void Ansicht_Einrichten(qz::brw::BRWBaumAnsicht &Ansicht, qz::brw::TBRWAbleitungSchritt5 &Schritt5);

    QLabel *Label_Ueberschrift;
    QGroupBox *GroupBox_KP;
    QGroupBox *GroupBox_BRW;
    QRadioButton *rbKPAnzahl;
    QRadioButton *rbKPIndividuell;
    QDoubleSpinBox *edtKPIndividuell;
    QRadioButton *rbBRWAnzahl;
    QRadioButton *rbBRWIndividuell;
    QDoubleSpinBox *edtBRWIndividuell;

protected:
    void FormShow() override;
    void done(int r) override;

private:
    void Zeige(const qz::brw::BRWSchritt5Gewichtung &g);
    qz::brw::BRWSchritt5Gewichtung Gewichtung() const;
    qz::brw::TDM_Bodenrichtwertableitung &m_ableitung;
    TDM_DefaultValues &m_vorgaben;
    bool m_offen = false;
};

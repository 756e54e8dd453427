#pragma once

// "Schritt 4": the exclusion limits and the weighting of the adjusted
// prices and of the adjusted previous standard land values for the means
// of step 4 of the derivation. Shown with the remembered defaults,
// overridden by the group's settings; OK writes both. When the group sorts
// its sales by another key than the zone, the wizard hides the half of the
// previous values (Verberge_BRW); its values still count.

#include "landvalues/ableitung/brwschritt4einstellung.h"
#include "widgets/forms/ui/tform_stddlg.h"

class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QSpinBox;
class TDM_DefaultValues;

namespace qz::brw {
class TDM_Bodenrichtwertableitung;
}

class TForm_BRWAbleitungSchritt4 : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_BRWAbleitungSchritt4(qz::brw::TDM_Bodenrichtwertableitung &Ableitung, TDM_DefaultValues &Vorgaben,
                               QWidget *owner = nullptr);

    void Setze_Gruppe(int Gruppe) { m_gruppe = Gruppe; }
    // Hides the controls of the previous values: frame height 129, client
    // height 190.
    void Verberge_BRW();

    // The spin values rounded to whole numbers.
    int Ausschlussgrenze_KP() const;
    int Ausschlussgrenze_BRW() const;
    // Item 0 of the choice.
    bool KP_gleichgewichtig() const;
    bool BRW_gleichgewichtig() const;

    // Fills the controls (as on showing); OK writes the defaults and the
    // group's row.
    void Laden();
    void Button_OKClick();

    QFrame *Panel_Rahmen;
    QSpinBox *JvSpinEditVertrag;
    QSpinBox *JvSpinEditBRW;
    QGroupBox *rgVertrag;
    QGroupBox *rgBRW;
    QButtonGroup *Wahl_Vertrag;
    QButtonGroup *Wahl_BRW;
    QLabel *Label_Hinweis;

protected:
    void FormShow() override;
    void done(int r) override;

private:
    qz::brw::BRWSchritt4Einstellung Einstellung() const;
    void Zeige(const qz::brw::BRWSchritt4Einstellung &e);
    qz::brw::TDM_Bodenrichtwertableitung &m_ableitung;
    TDM_DefaultValues &m_vorgaben;
    int m_gruppe = -1;
    QList<QWidget *> m_brwTeil;
};

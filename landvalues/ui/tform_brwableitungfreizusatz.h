#pragma once

// "Datenauswahl (Bodenrichtwerte)": the options of a derivation group whose
// sales come from the free selection: grouping key, minimum number of
// prices per zone, look-backs for prices and standard land values, the
// basis of the look-back and the kind of prices used. The wizard fills it
// from the options the free selection keeps and reads it back after OK.

#include "widgets/forms/ui/tform_stddlg.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;

class TForm_BRWAbleitungFreiZusatz : public TForm_StdDlg
{
    Q_OBJECT
public:
    // The grouping keys (captions of BRWABLEITUNGSORTIERUNG in the order of
    // their ID).
    explicit TForm_BRWAbleitungFreiZusatz(const QStringList &Sortierungen, QWidget *owner = nullptr);

    // The zone asks for a minimum count and a land value look-back; any
    // other key (or none) takes 100000000 and 1 and hides both.
    void Sortierung_Anpassen();

    QComboBox *CB_Sortierung;
    QSpinBox *SE_Mindestanzahl;
    QSpinBox *SE_Rueckschau_KP;
    QSpinBox *SE_Rueckschau_BRW;
    QRadioButton *RB_Vertragsdatum;
    QRadioButton *RB_RegNr;
    QRadioButton *RB_AngKP;
    QRadioButton *RB_BerKP;
    QLabel *Label_Mindestanzahl;
    QLabel *Label_Rueckschau_KP;
    QLabel *Label_Rueckschau_BRW;
    QLabel *Label_Jahre_BRW;

protected:
    void FormShow() override;
};

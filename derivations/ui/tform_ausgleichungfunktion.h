#pragma once

// "Ausgleichung": the index function of a group (linear, logarithmic,
// second or third degree) and up to two fix points (date and land price
// change) the function is to pass through. OK checks the values first.

#include "derivations/indexschaetzung.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <array>

class QLineEdit;
class QRadioButton;
class TBmDateEdit;

class TForm_AusgleichungFunktion : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_AusgleichungFunktion(QWidget *owner = nullptr);

    // Kind 2 to 4 select their button, anything else the linear one.
    void Setze_Funktion(int Art, const qz::derivations::Fixpunkt &Fix1, const qz::derivations::Fixpunkt &Fix2);
    int Art() const;
    qz::derivations::Fixpunkt Fixpunkt1() const;
    qz::derivations::Fixpunkt Fixpunkt2() const;

    std::array<QRadioButton *, 4> Funktionen {};
    std::array<TBmDateEdit *, 2> Datum {};
    std::array<QLineEdit *, 2> Wert {};

    void accept() override;
};

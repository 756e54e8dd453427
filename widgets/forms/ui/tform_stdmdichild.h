#pragma once

#include "widgets/forms/ui/tform_std.h"

// Base of the MDI child windows: the main window puts them into its MDI
// area; created, they centre themselves in it, and closing frees them.
class TForm_StdMDIChild : public TForm_Std
{
    Q_OBJECT
public:
    explicit TForm_StdMDIChild(QWidget *owner = nullptr);

    // Centres the window in the usable MDI area (a window larger than the
    // area gets a negative position).
    void FormCreate() override;

protected:
    void closeEvent(QCloseEvent *e) override;
};

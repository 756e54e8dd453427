/*
 * Puts the caller's take-over step between a click on OK and the closing of the dialog.
 */
#include "landvalues/ui/brwdialog_ok.h"

#include "widgets/forms/ui/tform_stddlg.h"

#include <utility>

namespace qz::brw {

void OK_Nach_Uebernahme(TForm_StdDlg &Dialog, std::function<bool()> Uebernehmen)
{
    // Both ways in which the button closes the dialog by itself are removed first, or it would
    // close whatever Uebernehmen answers.
    Dialog.Button_OK->SetModalResult(qz::ModalResult::None);
    QObject::disconnect(Dialog.Button_OK, &QPushButton::clicked, &Dialog, &QDialog::accept);
    QObject::connect(Dialog.Button_OK, &QPushButton::clicked, &Dialog, [&Dialog, Uebernehmen = std::move(Uebernehmen)] {
        if (Uebernehmen())
            Dialog.accept();
    });
}

} // namespace qz::brw

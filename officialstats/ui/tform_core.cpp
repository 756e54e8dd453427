/*
 * Puts the delivery frame above the dialog's own buttons and ends its work when the dialog closes.
 */
#include "officialstats/ui/tform_core.h"

#include <QVBoxLayout>

TForm_Core::TForm_Core(QWidget *owner, qz::Datenbankdienst &datenbank, int id, TCoreSenden::Umgebung umgebung)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("Form_Core"));
    setWindowTitle(QStringLiteral("eSTATISTIK.core"));
    setProperty("HelpContext", 10542);
    Frame_CoreSenden = new TFrame_CoreSenden(this, datenbank, id, std::move(umgebung));
    Hauptlayout->insertWidget(0, Frame_CoreSenden, 1);
    Button_OK->setText(QStringLiteral("&Schließen"));
    Button_Cancel->hide();
    resize(720, 571);
}

void TForm_Core::Button_CancelClick()
{
    Frame_CoreSenden->Beenden();
}

// QDialog sends accept and reject through here, so both ways of closing end the frame first.
void TForm_Core::done(int r)
{
    Button_CancelClick();
    TForm_StdDlg::done(r);
}

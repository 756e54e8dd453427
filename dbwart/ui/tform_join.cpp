/*
 * Shows join text in a read-only, unwrapped memo that takes all the spare height; the caller fills
 * Memo1 itself.
 */
#include "dbwart/ui/tform_join.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qz::dbwart {

TForm_Join::TForm_Join(QWidget *owner)
    : TForm_StdDlg(owner)
    , Memo1(new QPlainTextEdit)
{
    setObjectName(QStringLiteral("Form_Join"));
    setWindowTitle(QStringLiteral("Join-Bedingung"));
    // Not modal, so with show() the other windows stay usable.
    setModal(false);
    setSizeGripEnabled(true);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Inhalt->addWidget(Memo1, 1);
    Hauptlayout->setStretch(0, 1);
    Hauptlayout->setStretch(1, 0);
    resize(560, 320);
}

} // namespace qz::dbwart

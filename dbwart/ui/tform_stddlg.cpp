/*
 * Builds the frame that the modal dialogs share: a content layout on top, a stretch, and the
 * button panel at the bottom. Descendants fill Inhalt in their own constructors, after this one
 * has wired the buttons. OK and Cancel go through QDialog's accept and reject, the help buttons
 * through the base form.
 */
#include "dbwart/ui/tform_stddlg.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace qz::dbwart {

namespace {

QPushButton *dlgKnopf(QWidget *eltern, const char *name, const char *text)
{
    auto *b = new QPushButton(QString::fromUtf8(text), eltern);
    b->setObjectName(QLatin1String(name));
    // Push buttons in a dialog are auto-default otherwise, and a focused one would take the
    // default role from OK, the button Enter_Weiter looks for.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TForm_StdDlg::TForm_StdDlg(QWidget *owner)
    : TForm_Std(owner)
    , Panel_X(new QFrame(this))
    , Hauptlayout(new QVBoxLayout(this))
    , Inhalt(new QVBoxLayout)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    Panel_X->setObjectName(QStringLiteral("Panel_X"));
    Panel_X->setFrameShape(QFrame::Panel);
    Panel_X->setFrameShadow(QFrame::Sunken);
    Button_OK = dlgKnopf(Panel_X, "Button_OK", "&OK");
    Button_OK->setDefault(true);
    Button_Cancel = dlgKnopf(Panel_X, "Button_Cancel", "&Abbrechen");
    BitBtn_Std_Help = dlgKnopf(Panel_X, "BitBtn_Std_Help", "&Hilfe");
    Button_FHelp = dlgKnopf(Panel_X, "Button_FHelp", "?");
    Button_FHelp->setToolTip(QStringLiteral("fachbezogene Hilfe"));
    Button_FHelp->hide();
    auto *leiste = new QHBoxLayout(Panel_X);
    leiste->addWidget(Button_FHelp);
    leiste->addStretch();
    for (QPushButton *b : {Button_OK, Button_Cancel, BitBtn_Std_Help})
        leiste->addWidget(b);
    // The order fixes the layout indexes: 0 is Inhalt, 1 the stretch, 2 the panel.
    // TForm_Vertraege_Auswaehlen sets its stretch factors by these numbers.
    Hauptlayout->addLayout(Inhalt);
    Hauptlayout->addStretch();
    Hauptlayout->addWidget(Panel_X);
    connect(Button_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn_Std_Help, &QPushButton::clicked, this, [this] { Starte_Hilfe(BitBtn_Std_Help); });
    connect(Button_FHelp, &QPushButton::clicked, this, [this] { Starte_Fachhilfe(Button_FHelp); });
}

} // namespace qz::dbwart

#include "widgets/forms/ui/tform_stdmdiformular.h"

#include "widgets/controls/ui/buttonglyphs.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TForm_StdMDIFormular::TForm_StdMDIFormular(QWidget *owner)
    : TForm_Std(owner)
{
    Hauptlayout = new QVBoxLayout(this);
    Hauptlayout->setContentsMargins(0, 0, 0, 0);
    Hauptlayout->setSpacing(0);
    // keeps the panel at the bottom; content a descendant inserts with a
    // stretch takes all the room
    Hauptlayout->addStretch(0);

    Panel_X = new QFrame(this);
    Panel_X->setObjectName(QStringLiteral("Panel_X"));
    Panel_X->setFixedHeight(39);
    Hauptlayout->addWidget(Panel_X);
    auto *knoepfe = new QHBoxLayout(Panel_X);
    knoepfe->setContentsMargins(4, 4, 4, 4);
    knoepfe->addStretch(1);

    BitBtn_Std_Help = new TQZBitBtn(QStringLiteral("&Hilfe"), Panel_X);
    BitBtn_Std_Help->SetGlyph(QLatin1String(qz::glyphInfo(bkHelp).name), 2);
    BitBtn_Std_Help->setObjectName(QStringLiteral("BitBtn_Std_Help"));
    connect(BitBtn_Std_Help, &QPushButton::clicked, this, [this] { Starte_Hilfe(BitBtn_Std_Help); });
    knoepfe->addWidget(BitBtn_Std_Help);

    BitBtn2 = new TQZBitBtn(QStringLiteral("&Schließen"), Panel_X);
    BitBtn2->SetGlyph(QLatin1String(qz::glyphInfo(bkClose).name), 2);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    knoepfe->addWidget(BitBtn2);
    for (QPushButton *b : std::initializer_list<QPushButton *> {BitBtn_Std_Help, BitBtn2})
        b->setAutoDefault(false);
}

void TForm_StdMDIFormular::BitBtn2Click()
{
    close();
}

void TForm_StdMDIFormular::closeEvent(QCloseEvent *e)
{
    TForm_Std::closeEvent(e);
    if (e->isAccepted())
        Beim_Schliessen_Freigeben();
}

#include "widgets/forms/ui/tform_stdmdichild.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

TForm_StdMDIChild::TForm_StdMDIChild(QWidget *owner)
    : TForm_Std(owner)
{ }

void TForm_StdMDIChild::FormCreate()
{
    TForm_Std::FormCreate();
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    QMdiArea *area = sub ? sub->mdiArea() : nullptr;
    if (!area)
        return;
    if (Entwurfsgroesse().isValid())
        sub->resize(Entwurfsgroesse() + (sub->size() - size())); // the frame around the designed size
    // centred; a window larger than the area keeps its title bar and its
    // left edge inside it (the rest is reached by scrolling)
    const QSize mdi = area->viewport()->size();
    sub->move(std::max(0, (mdi.width() - sub->width()) / 2), std::max(0, (mdi.height() - sub->height()) / 2));
}

void TForm_StdMDIChild::closeEvent(QCloseEvent *e)
{
    TForm_Std::closeEvent(e);
    if (e->isAccepted())
        Beim_Schliessen_Freigeben();
}

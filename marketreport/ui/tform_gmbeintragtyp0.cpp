/*
 * Builds the editor for an entry that has nothing to select: one highlighted notice at the top of
 * the inherited Inhalt area, with stretch below it.
 */
#include "marketreport/ui/tform_gmbeintragtyp0.h"

#include <QLabel>
#include <QVBoxLayout>

TForm_GMBEintragTyp0::TForm_GMBEintragTyp0(QWidget *owner)
    : TForm_GMBEintragAllgemein(owner)
{
    setObjectName(QStringLiteral("Form_GMBEintragTyp0"));
    auto *l = new QVBoxLayout(Inhalt);
    Hinweis = new QLabel(QStringLiteral("Für diesen Eintrag sind keine Selektionen verfügbar."), Inhalt);
    Hinweis->setStyleSheet(QStringLiteral("background-color: #ffff80; padding: 4px;"));
    l->addWidget(Hinweis);
    l->addStretch();
}

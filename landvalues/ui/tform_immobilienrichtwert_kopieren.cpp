/*
 * Adapts the inherited dialog for copying a Bodenrichtwert to Immobilienrichtwerte by replacing
 * the object name, the title and the captions of both zone fields and hiding the help button; all
 * other behaviour comes from the base class.
 */
#include "landvalues/ui/tform_immobilienrichtwert_kopieren.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

TForm_Immobilienrichtwert_Kopieren::TForm_Immobilienrichtwert_Kopieren(QWidget *owner)
    : TForm_Bodenrichtwert_Kopieren(owner)
{
    setObjectName(QStringLiteral("Form_Immobilienrichtwert_Kopieren"));
    setWindowTitle(QStringLiteral("Immobilienrichtwert kopieren"));
    // the zone of a reference value is its number
    for (QLineEdit *zone : {Edit_Zone_Alt, Edit_Zone_Neu})
        if (auto *form = qobject_cast<QFormLayout *>(zone->parentWidget()->layout()))
            if (auto *label = qobject_cast<QLabel *>(form->labelForField(zone)))
                label->setText(QStringLiteral("IRW-Nr:"));
    BitBtn_Std_Help->hide();
}

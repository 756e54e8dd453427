/*
 * Describes the land-register assistant to its base class by texts and column names.
 */
#include "cadastre/ui/tform_alb_assistent_grundbuch.h"

// Each pair names a column first and its label second; the fields follow this order.
TForm_alb_Assistent_Grundbuch::TForm_alb_Assistent_Grundbuch(QWidget *owner, qz::data::DataSet &Tabelle)
    : TForm_ALKIS_Assistent(owner, Tabelle,
                            {"Grundbuch Assistent",
                             "Grundbuchsbezeichnung",
                             "Grundbuchbezirk",
                             "Grundbuchbezirk",
                             {{"Band", "Band"}, {"Blatt", "Blatt"}, {"lfdNr", "lfdNr"}}})
{
    setObjectName(QStringLiteral("Form_alb_Assistent_Grundbuch"));
}

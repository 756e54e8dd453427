/*
 * Sets up the shared assistant for a land-register search: Grundbuchbezirk as the pick list, Blatt
 * and lfdNr as edits; the base class does everything else.
 */
#include "cadastre/ui/tform_alkis_assistent_grundbuch.h"

using namespace qz;

TForm_ALKIS_Assistent_Grundbuch::TForm_ALKIS_Assistent_Grundbuch(QWidget *owner, data::DataSet &Tabelle)
    : TForm_ALKIS_Assistent(owner, Tabelle,
                            {"Grundbuch Assistent",
                             " Grundbuchsbezeichnung ",
                             "Grundbuchbezirk",
                             "Grundbuchbezirk",
                             {{"Blatt", "Blatt"}, {"lfdNr", "lfdNr"}}})
{
    setObjectName(QStringLiteral("Form_ALKIS_Assistent_Grundbuch"));
}

/*
 * Supplies the shared assistant with the titles, field names and labels of a parcel search:
 * Gemarkung as the pick list, Flur and Flurstück as the edits below it.
 */
#include "cadastre/ui/tform_alkis_assistent_flurstueck.h"

using namespace qz;

TForm_ALKIS_Assistent_Flurstueck::TForm_ALKIS_Assistent_Flurstueck(QWidget *owner, data::DataSet &Tabelle)
    : TForm_ALKIS_Assistent(owner, Tabelle,
                            {"Flurstück Assistent",
                             " Flurstücksbezeichnung ",
                             "Gemarkung",
                             "Gemarkung:",
                             {{"Flur", "Flur:"}, {"Flurstück", "Flurstück"}}})
{
    setObjectName(QStringLiteral("Form_ALKIS_Assistent_Flurstueck"));
}

/*
 * Describes the parcel assistant to its base class, which receives the texts and the column names.
 */
#include "cadastre/ui/tform_alb_assistent_flurstueck.h"

// Key mode changes the label alone; the column names match those of TForm_ALB_Flurstuecksliste in
// both modes.
TForm_alb_Assistent_Flurstueck::TForm_alb_Assistent_Flurstueck(QWidget *owner, qz::data::DataSet &Tabelle,
                                                               bool Schluesselmodus)
    : TForm_ALKIS_Assistent(owner, Tabelle,
                            {"Flurstück Assistent",
                             " Flurstücksbezeichnung ",
                             "Gemarkung",
                             Schluesselmodus ? "Gemarkungsschlüssel:" : "Gemarkung:",
                             {{"Flur", "Flur:"}, {"Flurstueck", "Flurstück:"}}})
{
    setObjectName(QStringLiteral("Form_alb_Assistent_Flurstueck"));
}

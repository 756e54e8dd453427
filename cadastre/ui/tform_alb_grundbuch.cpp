/*
 * Supplies the land-register variant of the shared list form. The base class builds table, grid
 * and buttons from the description passed here, then calls back for the pick list, the search and
 * the assistant. Both dialogs get the base's in-memory table, so they work on the rows typed into
 * the grid.
 */
#include "cadastre/ui/tform_alb_grundbuch.h"

#include "cadastre/ui/tform_alb_assistent_grundbuch.h"
#include "cadastre/ui/tform_alb_grundbuch_search.h"
#include "core/db_utils.h"
#include "core/dienste.h"
#include "platform/data/field.h"
#include "platform/data/memorydataset.h"
#include "platform/data/query.h"

// Of the two numbers of a column, the first is the field length in characters, the second the grid
// width in pixels.
TForm_ALB_Grundbuch::TForm_ALB_Grundbuch(QWidget *owner, TDM_ALB_ODBC &Modul, qz::Dienste &Dienste)
    : TForm_ALB_Liste(owner, Modul, Dienste,
                      {"Form_ALB_Grundbuch",
                       "ALB Grundbucheinträge übernehmen",
                       " Zu importierende Grundbucheinträge ",
                       "Grundbucheinträge im ALB suchen",
                       "Grundbuch Assistent",
                       802220,
                       {{"Grundbuchbezirk", 50, 182, QStringLiteral("Grundbuchbezirk")},
                        {"Band", 20, 78, QStringLiteral("Band")},
                        {"Blatt", 20, 68, QStringLiteral("Blatt")},
                        {"lfdNr", 20, 67, QStringLiteral("lfdNr")}}})
{ }

QStringList TForm_ALB_Grundbuch::Auswahlliste() const
{
    QStringList liste;
    qz::data::Query &v = m_dienste.Vertrag.Vertragsdaten();
    // The place name is read only from an active query with a row; otherwise it stays empty.
    const QString ort =
        v.isActive() && !v.isEmpty() ? v.fieldByName(QStringLiteral("GR_ORTSNAME")).asString() : QString();
    Fill_Liste_Filter(m_dienste.Datenbank.Hauptdatenbank(), QStringLiteral("N_ORT_GRUNDBUCHBEZ"),
                      QStringLiteral("ORTNAME"), liste, ort);
    return liste;
}

int TForm_ALB_Grundbuch::Suche_Zeigen()
{
    TForm_alb_Grundbuch_search suche(this, m_modul, *m_tabelle);
    return Dialog_Zeigen()(suche);
}

void TForm_ALB_Grundbuch::Assistent_Zeigen()
{
    TForm_alb_Assistent_Grundbuch a(this, *m_tabelle);
    // Must be set before the modal call below.
    a.Auswahl = Auswahlliste();
    Dialog_Zeigen()(a);
}

/*
 * Supplies the parcel-specific parts of the ALB list: columns, pick list, search window and
 * assistant. The user's rows sit in the table inherited from the base, which search and assistant
 * both work on.
 */
#include "cadastre/ui/tform_alb_flurstuecksliste.h"

#include "cadastre/tdm_alb_odbc.h"
#include "cadastre/ui/tform_alb_assistent_flurstueck.h"
#include "cadastre/ui/tform_alb_flurstueck_search.h"
#include "core/db_utils.h"
#include "core/dienste.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "platform/data/field.h"
#include "platform/data/memorydataset.h"
#include "platform/data/query.h"

namespace {

QString gemarkungstitel(const TDM_ALB_ODBC &m)
{
    return m.Einstellungen().ALB_Gemarkungsschluessel ? QStringLiteral("Gemarkungsschlüssel")
                                                      : QStringLiteral("Gemarkung");
}

} // namespace

// The column names are also the ones TForm_alb_Flurstueck_search::Zeilen reads, so they must
// change together; the key setting affects just the visible title.
TForm_ALB_Flurstuecksliste::TForm_ALB_Flurstuecksliste(QWidget *owner, TDM_ALB_ODBC &Modul, qz::Dienste &Dienste)
    : TForm_ALB_Liste(owner, Modul, Dienste,
                      {"Form_ALB_Flurstuecksliste",
                       "ALB Daten übernehmen",
                       " Zu importierende Flurstückseinträge ",
                       "Flurstücke im ALB suchen",
                       "Flurstück Assistent",
                       802230,
                       {{"Gemarkung", 50, 255, gemarkungstitel(Modul)},
                        {"Flur", 10, 77, QStringLiteral("Flur")},
                        {"Flurstueck", 10, 65, QStringLiteral("Flurstück")}}})
{ }

bool TForm_ALB_Flurstuecksliste::Schluesselmodus() const
{
    return m_modul.Einstellungen().ALB_Gemarkungsschluessel;
}

QStringList TForm_ALB_Flurstuecksliste::Auswahlliste() const
{
    QStringList liste;
    // district keys have no pick list
    if (Schluesselmodus())
        return liste;
    qz::data::Query &g = m_dienste.Vertrag.Grundbuch();
    // The current register entry narrows the districts offered. An inactive or empty query has no
    // record to read, hence the check before fieldByName.
    const QString bezirk =
        g.isActive() && !g.isEmpty() ? g.fieldByName(QStringLiteral("GRUNDBUCHBEZIRK")).asString() : QString();
    Fill_Liste_Filter(m_dienste.Datenbank.Hauptdatenbank(), QStringLiteral("N_GRUBU_GEMARKUNG"),
                      QStringLiteral("GRUNDBUCHBEZIRK"), liste, bezirk);
    return liste;
}

// Returns the result code of the modal search, which works directly on this list's table.
int TForm_ALB_Flurstuecksliste::Suche_Zeigen()
{
    TForm_alb_Flurstueck_search suche(this, m_modul, *m_tabelle);
    return Dialog_Zeigen()(suche);
}

void TForm_ALB_Flurstuecksliste::Assistent_Zeigen()
{
    TForm_alb_Assistent_Flurstueck a(this, *m_tabelle, Schluesselmodus());
    // Has to be set before the assistant is shown; in key mode the list is empty.
    a.Auswahl = Auswahlliste();
    Dialog_Zeigen()(a);
}

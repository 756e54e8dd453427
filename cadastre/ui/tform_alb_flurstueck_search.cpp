/*
 * Connects the typed parcel list to the ALB search, turning its rows into search input for preview
 * and import.
 */
#include "cadastre/ui/tform_alb_flurstueck_search.h"

#include "cadastre/alkiseingaben.h"

using qz::cadastre::Feldtext;

QList<TALB_Flurstueckssuche::Zeile> TForm_alb_Flurstueck_search::Zeilen(qz::data::DataSet &Tabelle)
{
    QList<TALB_Flurstueckssuche::Zeile> z;
    qz::cadastre::Alle_Zeilen(Tabelle, [&] {
        z << TALB_Flurstueckssuche::Zeile {Feldtext(Tabelle, QStringLiteral("Gemarkung")),
                                           Feldtext(Tabelle, QStringLiteral("Flur")),
                                           Feldtext(Tabelle, QStringLiteral("Flurstueck"))};
    });
    return z;
}

// The table is read anew for each run, so an import sees its current rows. m_suche is constructed
// after the base class, which must therefore not call these functions from its constructor.
TForm_alb_Flurstueck_search::TForm_alb_Flurstueck_search(QWidget *owner, TDM_ALB_ODBC &Modul,
                                                         qz::data::DataSet &Tabelle)
    : TForm_ALB_Suche(
        owner, QStringLiteral("ALB Flurstückseinträge übernehmen"),
        [this, &Tabelle](TALBUebernahme &lauf) { m_suche.Vorschau(Zeilen(Tabelle), lauf); },
        [this, &Tabelle](TALBUebernahme &lauf) { m_suche.Importiere(Zeilen(Tabelle), lauf); })
    , m_suche(Modul)
{
    setObjectName(QStringLiteral("Form_alb_Flurstueck_search"));
}

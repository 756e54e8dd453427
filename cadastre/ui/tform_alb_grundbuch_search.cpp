/*
 * Turns the rows of the list's table into search keys and hands them to the land-register search,
 * for the preview and again for the import.
 */
#include "cadastre/ui/tform_alb_grundbuch_search.h"

#include "cadastre/alkiseingaben.h"

using qz::cadastre::Feldtext;

QList<TALB_Grundbuchsuche::Zeile> TForm_alb_Grundbuch_search::Zeilen(qz::data::DataSet &Tabelle)
{
    QList<TALB_Grundbuchsuche::Zeile> z;
    qz::cadastre::Alle_Zeilen(Tabelle, [&] {
        z << TALB_Grundbuchsuche::Zeile {
            Feldtext(Tabelle, QStringLiteral("Grundbuchbezirk")), Feldtext(Tabelle, QStringLiteral("Band")),
            Feldtext(Tabelle, QStringLiteral("Blatt")), Feldtext(Tabelle, QStringLiteral("lfdNr"))};
    });
    return z;
}

// Both callbacks reread the table on each run. They use m_suche, which is constructed after the
// base; this works because the base constructor only stores them.
TForm_alb_Grundbuch_search::TForm_alb_Grundbuch_search(QWidget *owner, TDM_ALB_ODBC &Modul, qz::data::DataSet &Tabelle)
    : TForm_ALB_Suche(
        owner, QStringLiteral("ALB Grundbucheinträge übernehmen"),
        [this, &Tabelle](TALBUebernahme &lauf) { m_suche.Vorschau(Zeilen(Tabelle), lauf); },
        [this, &Tabelle](TALBUebernahme &lauf) { m_suche.Importiere(Zeilen(Tabelle), lauf); })
    , m_suche(Modul)
{
    setObjectName(QStringLiteral("Form_alb_Grundbuch_search"));
}

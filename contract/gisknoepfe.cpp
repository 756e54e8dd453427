/*
 * Derives the state of the GIS buttons from the contract type and the active links, in steps where
 * a later one overrides an earlier one.
 */
#include "contract/gisknoepfe.h"

namespace qz::contract {

GIS_Knopfzustand GIS_Knoepfe_Bestimmen(int Art, const MainWindowLink::Erfassungsumgebung &Umgebung)
{
    GIS_Knopfzustand z;
    z.Grafiksystem =
        (Art >= 1 && Art <= 11) || (Art >= 13 && Art <= 16) || Umgebung.CSOGIS_Aktiv || Umgebung.GIS_Link_Aktiv;
    // Two separate buttons replace the single one.
    if (Umgebung.GIS_Link_Aktiv && Umgebung.GIS_Zwei_Knoepfe) {
        z.Grafiksystem = false;
        z.Grafik1 = z.Grafik2 = true;
        z.Text1 = Umgebung.Knopf1_Text;
        z.Hinweis1 = Umgebung.Knopf1_Hinweis;
        z.Text2 = Umgebung.Knopf2_Text;
        z.Hinweis2 = Umgebung.Knopf2_Hinweis;
    }
    // Comes last, so its texts win when both pairs apply, and it empties the hints set before.
    if (Umgebung.VADIR_Aktiv && Umgebung.RBGIS_Aktiv) {
        z.Grafiksystem = false;
        z.Grafik1 = z.Grafik2 = true;
        z.Text1 = QStringLiteral("VA-DIR");
        z.Hinweis1 = QString();
        z.Text2 = kRBGIS_Knopftext;
        z.Hinweis2 = QString();
    }
    z.Bemerkungen = Art == 10 || Art == 11;
    return z;
}

} // namespace qz::contract

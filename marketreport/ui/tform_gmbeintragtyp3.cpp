/*
 * Adapts the shared statistics editor to its sub-types by choosing the outlier bounds and their
 * captions.
 */
#include "marketreport/ui/tform_gmbeintragtyp3.h"

#include "marketreport/entries/teintragnodedatatyp3.h"

TForm_GMBEintragTyp3::TForm_GMBEintragTyp3(qz::gmb::Editordienste &Dienste, QWidget *owner)
    : TForm_GMBEintragStatistik(Dienste, QStringLiteral("Form_GMBEintragTyp3"), QStringLiteral("TS_Tabelle"), owner)
{ }

void TForm_GMBEintragTyp3::Seiten_Einrichten()
{
    // A missing sub-type counts as 0 and gets no bounds. Sub-type 6 uses bounds 1 and 2 with
    // captions of its own, 3 and 4 use bounds 1 to 3, and 1 and 2 only the first.
    const int u = Statistik()->Untertyp_Ist_Null() ? 0 : Statistik()->Get_Untertyp();
    const bool wte = u == 6;
    Schranke_Zeigen(1, (u >= 1 && u <= 4) || wte,
                    wte ? QStringLiteral("rel. Kaufpreis €/m²") : QStringLiteral("ber. Kaufpreis"));
    Schranke_Zeigen(2, u == 3 || u == 4 || wte, wte ? QStringLiteral("Wohnfläche") : QStringLiteral("Wartezeit insg."));
    Schranke_Zeigen(3, u == 3 || u == 4, QStringLiteral("Risiken insg."));
    Schranke_Zeigen(4, false);
}

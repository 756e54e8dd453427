/*
 * Adapts the shared statistics editor to the sub-types 1 to 15: which outlier bounds are offered
 * and under which caption, when results are computed on showing, and which table rows can be
 * traced back to contracts.
 */
#include "marketreport/ui/tform_gmbeintragtyp2.h"

#include "marketreport/entries/teintragnodedatatyp2.h"

TForm_GMBEintragTyp2::TForm_GMBEintragTyp2(qz::gmb::Editordienste &Dienste, QWidget *owner)
    : TForm_GMBEintragStatistik(Dienste, QStringLiteral("Form_GMBEintragTyp2"), QStringLiteral("TS_Ergebnis"), owner)
{ }

void TForm_GMBEintragTyp2::Seiten_Einrichten()
{
    // A missing sub-type becomes 0, which lies outside both ranges and so switches off every
    // bound. Sub-type 13 gets bounds 1 to 3 with Grünlandzahl as the third, 14 only bounds 1 and
    // 2, and 5 only bound 1.
    const int u = Statistik()->Untertyp_Ist_Null() ? 0 : Statistik()->Get_Untertyp();
    const bool bekannt = u >= 1 && u <= 15;
    const bool mittel = u >= 12 && u <= 15;
    Schranke_Zeigen(1, bekannt, bekannt ? QStringLiteral("ber. Kaufpreis") : QStringLiteral(""));
    Schranke_Zeigen(2, mittel, QStringLiteral("Gesamt(teil)fläche"));
    Schranke_Zeigen(3, mittel && u != 14, u == 13 ? QStringLiteral("Grünlandzahl") : QStringLiteral("Ackerzahl"));
    Schranke_Zeigen(4, false);
}

bool TForm_GMBEintragTyp2::Beim_Zeigen_Berechnen() const
{
    return !Statistik()->ID_Suchprofil_Ist_Null() || !Statistik()->ID_Suchprofil_Detail_Ist_Null();
}

bool TForm_GMBEintragTyp2::Basisselektion(const QString &Zeilentitel, QStringList &Text) const
{
    // the soil numbers are no selection of contracts
    if (Zeilentitel == QStringLiteral("Ø Ackerzahl") || Zeilentitel == QStringLiteral("Ø Grünlandzahl"))
        return false;
    return TForm_GMBEintragStatistik::Basisselektion(Zeilentitel, Text);
}

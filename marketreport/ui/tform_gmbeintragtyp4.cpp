/*
 * Spreads an entry's results over six table pages and decides by sub-type, and partly by the
 * entry's own settings, which pages and outlier bounds appear. Page titles taken from the entry
 * are applied only to pages that are visible, so the visibility has to be settled before the
 * labelling.
 */
#include "marketreport/ui/tform_gmbeintragtyp4.h"

#include "marketreport/entries/teintragnodedatatyp4.h"
#include "marketreport/store/tindividualeinstellungen.h"

#include <QTabWidget>

TForm_GMBEintragTyp4::TForm_GMBEintragTyp4(qz::gmb::Editordienste &Dienste, QWidget *owner)
    : TForm_GMBEintragStatistik(Dienste,
                                {QStringLiteral("Ergebnis"), QStringLiteral("Tabelle 2"), QStringLiteral("Tabelle 3"),
                                 QStringLiteral("Tabelle 4"), QStringLiteral("Tabelle 5"), QStringLiteral("Tabelle 6")},
                                true, owner)
{
    setObjectName(QStringLiteral("Form_GMBEintragTyp4"));
}

TEintragNodeDataTyp4 *TForm_GMBEintragTyp4::Typ4() const
{
    return static_cast<TEintragNodeDataTyp4 *>(Statistik());
}

TGMBErgebnisTabelle *TForm_GMBEintragTyp4::Tabelle_Zu_Grid(int Nr) const
{
    TEintragNodeDataTyp4 *e = Typ4();
    // The range check comes first, so Tabelle_Vorhanden() is not asked about a number outside 1 to
    // 6.
    return Nr >= 1 && Nr <= 6 && e->Tabelle_Vorhanden(Nr) ? &e->Get_Tabelle(Nr) : nullptr;
}

void TForm_GMBEintragTyp4::Seiten_Einrichten()
{
    TEintragNodeDataTyp4 *e = Typ4();
    const int u = e->Untertyp_Ist_Null() ? 0 : e->Get_Untertyp();
    const bool wte = u == 10 || u == 11;
    std::array<bool, 6> seiten {};
    if ((u >= 1 && u <= 5) || wte) {
        seiten = {true, true, false, false, false, true};
        // Pages 3 to 5 follow the groups set in the entry's settings; without settings they stay
        // hidden. Group g belongs to index g - 1, so group 4 switches the tab at index 3.
        if (e->Einstellungen)
            for (int g : {3, 4, 5})
                seiten[static_cast<size_t>(g - 1)] = e->Einstellungen->Gruppen(wte).Gesetzt(g);
    } else if (u == 6) {
        seiten = {true, true, true, true, false, false};
    } else if (u >= 7 && u <= 9) {
        seiten = {true, true, false, false, false, false};
    }
    for (int i = 0; i < 6; ++i)
        PageControl1->setTabVisible(i, seiten[static_cast<size_t>(i)]);
    // Sub-type 10 gets two bounds, sub-type 8 all four with Nutzfläche as the last. A missing
    // sub-type, read as 0, gets no bounds and no pages.
    const bool bekannt = u >= 1 && u <= 11;
    Schranke_Zeigen(1, bekannt, wte ? QStringLiteral("rel. Kaufpreis €/m²") : QStringLiteral("ber. Kaufpreis"));
    Schranke_Zeigen(2, bekannt, wte ? QStringLiteral("Wohnfläche") : QStringLiteral("Gesamt(teil)fläche"));
    Schranke_Zeigen(3, bekannt && !wte, QStringLiteral("ber. Kaufpreis €/m²"));
    Schranke_Zeigen(4, bekannt && !wte, u >= 6 ? QStringLiteral("Nutzfläche") : QStringLiteral("Wohnfläche"));
}

void TForm_GMBEintragTyp4::Seiten_Beschriften()
{
    TEintragNodeDataTyp4 *e = Typ4();
    // A page whose title is empty keeps the caption it already has.
    for (int i = 0; i < 6; ++i)
        if (PageControl1->isTabVisible(i) && !e->Tabellentitel[static_cast<size_t>(i)].isEmpty())
            PageControl1->setTabText(i, e->Tabellentitel[static_cast<size_t>(i)]);
}

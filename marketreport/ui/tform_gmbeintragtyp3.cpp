#include "marketreport/ui/tform_gmbeintragtyp3.h"

#include "marketreport/entries/teintragnodedatatyp3.h"

#include <QLineEdit>
#include <QTabWidget>

TForm_GMBEintragTyp3::TForm_GMBEintragTyp3(qz::gmb::Editordienste &Dienste, QWidget *owner)
    : TForm_GMBEintragStatistik(Dienste, {QStringLiteral("Ergebnis")}, true, owner)
{
    setObjectName(QStringLiteral("Form_GMBEintragTyp3"));
    Seiten[0]->setObjectName(QStringLiteral("TS_Tabelle"));
}

TGMBErgebnisTabelle *TForm_GMBEintragTyp3::Tabelle_Zu_Grid(int Nr) const
{
    auto *e = static_cast<TEintragNodeDataTyp3 *>(Statistik());
    return Nr == 1 && e->Tabelle_Vorhanden() ? &e->Get_Tabelle() : nullptr;
}

void TForm_GMBEintragTyp3::Seiten_Einrichten()
{
    const int u = Statistik()->Untertyp_Ist_Null() ? 0 : Statistik()->Get_Untertyp();
    const bool wte = u == 6;
    Schranke_Zeigen(1, (u >= 1 && u <= 4) || wte,
                    wte ? QStringLiteral("rel. Kaufpreis €/m²") : QStringLiteral("ber. Kaufpreis"));
    Schranke_Zeigen(2, u == 3 || u == 4 || wte, wte ? QStringLiteral("Wohnfläche") : QStringLiteral("Wartezeit insg."));
    Schranke_Zeigen(3, u == 3 || u == 4, QStringLiteral("Risiken insg."));
    Schranke_Zeigen(4, false);
}

void TForm_GMBEintragTyp3::Eintrag_Anzeigen()
{
    TForm_GMBEintragStatistik::Eintrag_Anzeigen();
    PageControl1->setTabText(0, Get_Eintrag()->Get_Text_Individuell());
}

void TForm_GMBEintragTyp3::EditBezeichnungChange()
{
    TForm_GMBEintragStatistik::EditBezeichnungChange();
    PageControl1->setTabText(0, EditBezeichnung->text());
}

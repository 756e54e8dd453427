/*
 * Sets up three result pages on the shared statistics editor and tells it which of the entry's
 * tables belongs on which page. The table getters are called only after the matching Hat_ check.
 */
#include "marketreport/ui/tform_gmbeintragtyp1.h"

#include "marketreport/entries/teintragnodedatatyp1.h"
#include "widgets/controls/ui/tqz_colorstringgrid.h"

#include <QLabel>
#include <QLayout>
#include <QTabWidget>

TForm_GMBEintragTyp1::TForm_GMBEintragTyp1(qz::gmb::Editordienste &Dienste, QWidget *owner)
    : TForm_GMBEintragStatistik(Dienste, {QStringLiteral("Anzahl"), QStringLiteral("Fläche"), QStringLiteral("Wert")},
                                false, owner)
{
    setObjectName(QStringLiteral("Form_GMBEintragTyp1"));
    Seiten[0]->setObjectName(QStringLiteral("TS_Anzahl"));
    Seiten[1]->setObjectName(QStringLiteral("TS_Flaeche"));
    Seiten[2]->setObjectName(QStringLiteral("TS_Wert"));
    Seiten[1]->layout()->addWidget(new QLabel(QStringLiteral(" Alle Flächenangaben in ha."), Seiten[1]));
    Seiten[2]->layout()->addWidget(new QLabel(QStringLiteral(" Alle Wertangaben in Million €."), Seiten[2]));
}

TEintragNodeDataTyp1 *TForm_GMBEintragTyp1::Typ1() const
{
    // The cast is unchecked, so this editor may only be given entries of type 1.
    return static_cast<TEintragNodeDataTyp1 *>(Statistik());
}

// Nr counts from 1, while Seiten and the tab indices count from 0: Nr 2 is the area table on tab
// 1. The result points into the entry, or is null if that table does not exist.
TGMBErgebnisTabelle *TForm_GMBEintragTyp1::Tabelle_Zu_Grid(int Nr) const
{
    TEintragNodeDataTyp1 *e = Typ1();
    switch (Nr) {
    case 1: return e->Hat_Tabelle_Anzahl() ? &e->Tabelle_Anzahl() : nullptr;
    case 2: return e->Hat_Tabelle_Flaeche() ? &e->Tabelle_Flaeche() : nullptr;
    case 3: return e->Hat_Tabelle_Wert() ? &e->Tabelle_Wert() : nullptr;
    default: return nullptr;
    }
}

void TForm_GMBEintragTyp1::Seiten_Einrichten()
{
    // condominiums have no area table
    PageControl1->setTabVisible(1, Typ1()->Untertyp_Ist_Null() || Typ1()->Get_Untertyp() != 5);
}

/*
 * Sets up the statistics editor with a single page, supplies the entry's one table to it, and
 * keeps the tab caption equal to the heading.
 */
#include "marketreport/ui/tform_gmbeintrageinzeltabelle.h"

#include "marketreport/entries/teintragnodedataeinzeltabelle.h"

#include <QLineEdit>
#include <QTabWidget>

TForm_GMBEintragEinzeltabelle::TForm_GMBEintragEinzeltabelle(qz::gmb::Editordienste &Dienste, const QString &Formname,
                                                             const QString &Seitenname, QWidget *owner)
    : TForm_GMBEintragStatistik(Dienste, {QStringLiteral("Ergebnis")}, true, owner)
{
    setObjectName(Formname);
    Seiten[0]->setObjectName(Seitenname);
}

TGMBErgebnisTabelle *TForm_GMBEintragEinzeltabelle::Tabelle_Zu_Grid(int Nr) const
{
    // The cast is unchecked, so the bound entry must be of the single-table type. Without an entry
    // Statistik() throws.
    auto *e = static_cast<TEintragNodeDataEinzeltabelle *>(Statistik());
    return Nr == 1 && e->Tabelle_Vorhanden() ? &e->Get_Tabelle() : nullptr;
}

void TForm_GMBEintragEinzeltabelle::Eintrag_Anzeigen()
{
    TForm_GMBEintragStatistik::Eintrag_Anzeigen();
    PageControl1->setTabText(0, Get_Eintrag()->Get_Text_Individuell());
}

void TForm_GMBEintragEinzeltabelle::EditBezeichnungChange()
{
    // The base call comes first: it restores the field after a refused heading, so the tab then
    // gets the stored text.
    TForm_GMBEintragStatistik::EditBezeichnungChange();
    PageControl1->setTabText(0, EditBezeichnung->text());
}

/*
 * Builds the criteria dialog of a report and hands its entries over as an options record. The
 * constructor adds rows for registration years, contract dates and the names of the responsible
 * offices to the form of the base class, then finishes it with Abschliessen. Optionen reads the
 * widgets anew at each call and keeps no state, so it returns what is on view at that moment.
 */
#include "officialstats/ui/tform_statistik_ogaa.h"

#include "widgets/controls/ui/tbmdateedit.h"

#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>

TForm_Statistik_OGAA::TForm_Statistik_OGAA(qz::Dienste &dienste, QWidget *owner)
    : TForm_Statistikkriterien(dienste, 107, false, true, owner)
{
    setObjectName(QStringLiteral("Form_Statistik_OGAA"));
    setWindowTitle(QStringLiteral("Statistiken: OGAA"));
    setProperty("HelpContext", 307000);
    SE_REG_Jahr_Von = Zeile(QStringLiteral("SE_REG_Jahr_Von"), QStringLiteral("Reg.-Jahr von"), 80);
    SE_REG_Jahr_Bis = Zeile(QStringLiteral("SE_REG_Jahr_Bis"), QStringLiteral("Reg.-Jahr bis"), 80);
    SE_REG_NR_Von = Zeile(QStringLiteral("SE_REG_NR_Von"), QStringLiteral("Reg.-Nr. von"), 80);
    SE_REG_NR_Bis = Zeile(QStringLiteral("SE_REG_NR_Bis"), QStringLiteral("Reg.-Nr. bis"), 80);
    SE_REG_NR_Von->setEnabled(false);
    SE_REG_NR_Bis->setEnabled(false);
    Ed_Von = Datum(QStringLiteral("Ed_Von"), QStringLiteral("Vertragsdatum von"));
    ED_Bis = Datum(QStringLiteral("ED_Bis"), QStringLiteral("Vertragsdatum bis"));
    ED_Regierungsbezirk = Zeile(QStringLiteral("ED_Regierungsbezirk"), QStringLiteral("Regierungsbezirk"));
    ED_Gebietsk = Zeile(QStringLiteral("ED_Gebietsk"), QStringLiteral("Gebietskörperschaft"));
    ED_Geschaeftsst = Zeile(QStringLiteral("ED_Geschaeftsst"), QStringLiteral("Geschäftsstelle"));
    // Comes after the last row, as it completes the form that Zeile and Datum have been filling;
    // new rows belong above it.
    Abschliessen();
}

qz::documents::Bericht_OGAA::Optionen TForm_Statistik_OGAA::Optionen() const
{
    qz::documents::Bericht_OGAA::Optionen o;
    // The years are handed over as typed; this method neither trims nor converts nor compares
    // them.
    o.Reg_Jahr_Von = SE_REG_Jahr_Von->text();
    o.Reg_Jahr_Bis = SE_REG_Jahr_Bis->text();
    // An empty date edit gives a null QDate and each end is treated on its own, so a period may
    // have just a start or just an end.
    o.Von = Ed_Von->text().trimmed().isEmpty() ? QDate() : Ed_Von->Date();
    o.Bis = ED_Bis->text().trimmed().isEmpty() ? QDate() : ED_Bis->Date();
    // This constructor does not create the button; it has to exist from the base class before the
    // options are read.
    o.Geeignet_Ja_Bedingt = rbGeeignetJaBedingt->isChecked();
    o.Regierungsbezirk = ED_Regierungsbezirk->text();
    o.Gebietsk = ED_Gebietsk->text();
    o.Geschaeftsst = ED_Geschaeftsst->text();
    return o;
}

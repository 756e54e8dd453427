#include "officialstats/ui/gaa_kennungen.h"

#include "core/dienste.h"
#include "platform/data/field.h"
#include "platform/data/query.h"

#include <QComboBox>

namespace qz::officialstats {

bool Kennungen_Fuellen(QComboBox *box, Dienste &dienste)
{
    box->clear();
    if (!dienste.Anmeldung.GAA_Kennung_Aktiv())
        return false;
    auto q = dienste.Datenbank.Create_IBQuery();
    q->sql() << QStringLiteral("SELECT ID,BEZ,SORT_ORDER FROM N_GUTACHTERAUSSCHUSSKENNUNG");
    q->open();
    for (; !q->eof(); q->next())
        box->addItem(q->fieldByName(QStringLiteral("BEZ")).asString(),
                     q->fieldByName(QStringLiteral("ID")).asInteger());
    q->close();
    box->setCurrentIndex(-1);
    return true;
}

int Gewaehlte_Kennung(const QComboBox *box)
{
    return box->currentIndex() < 0 ? -1 : box->currentData().toInt();
}

} // namespace qz::officialstats

/*
 * Reads one field of a building's record through whichever NHK module nhk2010 selects, opening and
 * closing that module around each single read.
 */
#include "documents/ui/nhk_werte.h"

#include "nhk/tdm_nhk_text.h"
#include "platform/data/query.h"

namespace qz::documents {

namespace {

QString nhk_feldtext(data::DataSet &q, const QString &feld)
{
    const data::Field *f = q.eof() ? nullptr : q.findField(feld);
    return f ? f->displayText() : QString();
}

} // namespace

QString NHK_Wert(int gebaeude, bool nhk2010, const QString &feld)
{
    // Stays empty when the chosen module is null, the open fails, no row is found or the field is
    // unknown.
    QString wert;
    if (nhk2010 && DM_NHK2010_Text) {
        if (DM_NHK2010_Text->Open_NHK2010(gebaeude))
            wert = nhk_feldtext(DM_NHK2010_Text->IBQuery_NHK_2010(), feld);
        DM_NHK2010_Text->Close_NHK2010();
    } else if (!nhk2010 && DM_NHK2000_Text) {
        if (DM_NHK2000_Text->Open_NHK2000(gebaeude))
            wert = nhk_feldtext(DM_NHK2000_Text->IBQuery_NHK_2000(), feld);
        DM_NHK2000_Text->Close_NHK2000();
    }
    return wert;
}

} // namespace qz::documents

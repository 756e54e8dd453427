/*
 * Walks a dataset for a callback and reads fields of its current row as text.
 */
#include "cadastre/alkiseingaben.h"

#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/data/rowkeeper.h"

namespace qz::cadastre {

void Alle_Zeilen(qz::data::DataSet &Eingaben, const std::function<void()> &Schritt)
{
    Eingaben.checkBrowseMode();
    // Schritt must not move the cursor itself, or the following next() would skip rows.
    for (data::Walk walk(Eingaben); !Eingaben.eof(); Eingaben.next())
        Schritt();
}

QString Feldtext(qz::data::DataSet &Eingaben, const QString &Feld)
{
    const qz::data::Field *f = Eingaben.findField(Feld);
    return f ? f->asString() : QString();
}

} // namespace qz::cadastre

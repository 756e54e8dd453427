#include "cadastre/alkiseingaben.h"

#include "platform/data/dataset.h"
#include "platform/data/field.h"

namespace qz::cadastre {

void Alle_Zeilen(qz::data::DataSet &Eingaben, const std::function<void()> &Schritt)
{
    Eingaben.checkBrowseMode();
    for (Eingaben.first(); !Eingaben.eof(); Eingaben.next())
        Schritt();
}

QString Feldtext(qz::data::DataSet &Eingaben, const QString &Feld)
{
    const qz::data::Field *f = Eingaben.findField(Feld);
    return f ? f->asString() : QString();
}

} // namespace qz::cadastre

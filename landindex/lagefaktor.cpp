/*
 * Computes the texts of the location factor dialog from the land row; an inactive dataset, a
 * missing column or no factor other than zero ends the calculation early with both texts empty.
 */
#include "landindex/lagefaktor.h"

#include "core/calcrout.h"
#include "platform/data/dataset.h"

#include <QList>

#include <cmath>

namespace qz::landindex {

QString Format_000(double Wert)
{
    // Formats three decimals and drops at most one trailing zero, so two always remain: 1.2 gives
    // 1.20, 1.234 stays.
    QString t = QString::number(static_cast<double>(Runden(3, Wert)), 'f', 3);
    if (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    return t;
}

Lagefaktor_Anzeige Lagefaktor_Anzeige_von(const qz::data::DataSet &Land, int Modus, bool Nur_Lesen)
{
    Lagefaktor_Anzeige a;
    a.Anpassung_Sichtbar = Modus == 1;
    if (!Land.isActive())
        return a;
    double produkt = 0;
    if (Nur_Lesen) {
        const qz::data::Field *f = Land.findField(QStringLiteral("BW_ANP_LAGE_FAKT"));
        produkt = f && !f->isNull() ? static_cast<double>(Runden(2, f->asFloat())) : 0.0;
        if (Ist_Null(produkt))
            return a;
    } else {
        QList<qz::data::Field *> felder;
        bool einer = false;
        for (const char *n : {"LAGE_RELATIV_FAKT", "LAGE_HIMMEL_FAKT", "LAGE_ERSCHLIESS_FAKT", "LAGE_SONSTIGE_FAKT"}) {
            qz::data::Field *f = Land.findField(QString::fromLatin1(n));
            if (!f)
                return a;
            felder << f;
            // One partial factor that is neither null nor zero is enough to go on.
            einer = einer || (!f->isNull() && !Ist_Null(f->asFloat()));
        }
        if (!einer)
            return a;
        produkt = Produkt_der_Felder(felder, 2, 2);
    }
    if (Modus != 0 && Modus != 1)
        return a;
    a.Produkt = Format_000(produkt);
    // The zero check guards the division; a product of 1.25 gives 0.80.
    if (Modus == 1 && !Ist_Null(produkt))
        a.Anpassung = Format_000(static_cast<double>(Runden(2, 1.0L / produkt)));
    return a;
}

} // namespace qz::landindex

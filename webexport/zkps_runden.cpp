#include "webexport/zkps_runden.h"

#include "core/calcrout.h"

#include <QString>

#include <cmath>

namespace qz::webexport {

double Runde_auf_Stellen(int n, double x)
{
    // the decimal value of x (15 significant digits), then half away from
    // zero at the n-th decimal
    const double dezimal = QString::number(x, 'g', 15).toDouble();
    const double faktor = std::pow(10.0, n);
    const double skaliert = QString::number(dezimal * faktor, 'g', 15).toDouble();
    return std::round(skaliert) / faktor;
}

double Runde_Ganzzahl(double x)
{
    const double zwei = Runde_auf_Stellen(2, x);
    const double ganz = std::floor(zwei);
    const long long hundertstel = std::llround((zwei - ganz) * 100.0);
    const bool ungerade = std::fmod(ganz, 2.0) != 0.0;
    if (hundertstel > 50 || (hundertstel == 50 && ungerade))
        return ganz + 1;
    return ganz;
}

double Runde_Halb_Gerade(double x)
{
    return double(Runden(0, x));
}

} // namespace qz::webexport

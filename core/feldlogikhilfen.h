#pragma once

// Small helpers of the contract field logic of the central data module:
// field access by name, numbers with an empty value read as 0, and the one
// division that never yields an infinity or NaN.

#include "core/ematherror.h"
#include "platform/data/dataset.h"

#include <QDate>

#include <cmath>
#include <functional>
#include <utility>

namespace qz::feldlogik {

inline data::Field &F(const data::DataSet &ds, const char *name)
{
    return ds.fieldByNameLatin1(name);
}

// The value of a number field, an empty field read as 0.
inline long double Zahl(const data::Field &f)
{
    return f.isNull() ? 0.0L : static_cast<long double>(f.asFloat());
}

inline long double Zahl(const data::DataSet &ds, const char *name)
{
    return Zahl(F(ds, name));
}

// An empty text field, or one holding the empty text.
inline bool Leer(const data::Field &f)
{
    return f.isNull() || f.asString().isEmpty();
}

// a / b; a zero divisor, or a quotient that is no finite number, raises
// EMathError as the floating-point unit would have.
inline long double Quotient(long double a, long double b)
{
    if (b == 0.0L)
        throw EMathError(EMathError::divisionDurchNull());
    const long double q = a / b;
    if (!std::isfinite(q))
        throw EMathError(EMathError::ueberlauf());
    return q;
}

inline void Setze(data::Field &f, long double wert)
{
    if (!std::isfinite(wert))
        throw EMathError(EMathError::ungueltigeOperation());
    f.setAsFloat(static_cast<double>(wert));
}

// Day numbers of the settings and lookup tables count from 30.12.1899.
inline QDate Datum_aus_Tageszahl(int tage)
{
    return QDate(1899, 12, 30).addDays(tage);
}

inline int Tageszahl(const QDate &datum)
{
    return static_cast<int>(QDate(1899, 12, 30).daysTo(datum));
}

// Our handler after whatever handler the dataset had already.
inline void danach(data::DataSet::Handler &slot, data::DataSet::Handler eigener)
{
    data::DataSet::Handler alt = std::move(slot);
    slot = [alt, eigener](data::DataSet &ds) {
        if (alt)
            alt(ds);
        eigener(ds);
    };
}

// Our handler before the one the dataset had already.
inline void davor(data::DataSet::Handler &slot, data::DataSet::Handler eigener)
{
    data::DataSet::Handler alt = std::move(slot);
    slot = [alt, eigener](data::DataSet &ds) {
        eigener(ds);
        if (alt)
            alt(ds);
    };
}

// A change handler of a declared field, after the one it had.
inline void beiAenderung(data::DataSet &ds, const char *feld, std::function<void(data::Field &)> eigener)
{
    data::Field &f = ds.declareField(QString::fromLatin1(feld));
    std::function<void(data::Field &)> alt = std::move(f.onChange);
    f.onChange = [alt, eigener](data::Field &x) {
        if (alt)
            alt(x);
        eigener(x);
    };
}

} // namespace qz::feldlogik

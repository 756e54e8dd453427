#pragma once

// The four options of a recalculation: a set option means that the run
// computes the value, a cleared one that the captured value stays.

#include <QVariant>

namespace qz::recalc {

struct Neuberechnungsoptionen {
    bool GND = false; // total useful life
    bool NHK = false; // building price index and NHK value
    bool BWK = false; // operating costs
    bool FBJ = false; // fictitious build year with the remaining useful life

    bool operator==(const Neuberechnungsoptionen &) const = default;

    // The options as the result list carries them from one contract of a
    // batch to the next.
    QVariant alsVariant() const { return QVariantList {GND, NHK, BWK, FBJ}; }
    static Neuberechnungsoptionen ausVariant(const QVariant &v)
    {
        const QVariantList l = v.toList();
        Neuberechnungsoptionen o;
        if (l.size() == 4) {
            o.GND = l[0].toBool();
            o.NHK = l[1].toBool();
            o.BWK = l[2].toBool();
            o.FBJ = l[3].toBool();
        }
        return o;
    }
};

} // namespace qz::recalc

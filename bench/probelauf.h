#pragma once

// The probe run of a benchmark program (QZ_BENCH_PROBE=1, as CTest starts
// it): every case once, on a tiny size and a database made afresh in a
// temporary folder, so that a benchmark that no longer runs shows; its
// times mean nothing.

#include <QtGlobal>

namespace qz::bench {

inline bool Probelauf()
{
    static const bool probe = qEnvironmentVariableIntValue("QZ_BENCH_PROBE") == 1;
    return probe;
}

// The size of a measurement: `voll`, or `probe` in a probe run.
inline int Umfang(int voll, int probe)
{
    return Probelauf() ? probe : voll;
}

} // namespace qz::bench

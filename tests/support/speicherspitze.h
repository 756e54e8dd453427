#pragma once

// The peak of the test process's resident memory around one step, for the
// tests that bound what a reader or an import keeps: the peak is reset to
// what the process holds now, so nothing the test did before counts.

#include <QByteArray>
#include <QFile>

namespace qz::test {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QZ_SPEICHERSPITZE_ASAN 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define QZ_SPEICHERSPITZE_ASAN 1
#endif

// AddressSanitizer keeps a guard zone around each block and holds freed
// blocks back: an import of a million short rows costs it hundreds of MB that
// the program itself never keeps, so under it nothing is measured.
#ifdef QZ_SPEICHERSPITZE_ASAN
inline constexpr bool kSpeicherMessbar = false;
#else
inline constexpr bool kSpeicherMessbar = true;
#endif

// A line of the process status ("VmHWM", "VmRSS") in kB; -1 without one.
inline long Statuswert_KB(const char *name)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray kopf = QByteArray(name) + ':';
    for (const QByteArray &zeile : f.readAll().split('\n'))
        if (zeile.startsWith(kopf))
            return zeile.mid(kopf.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Measures how far the peak rises above the resident memory while it lives.
class Speicherspitze
{
public:
    Speicherspitze()
        : m_vorher(Statuswert_KB("VmRSS"))
    {
        QFile zuruecksetzen(QStringLiteral("/proc/self/clear_refs"));
        m_gemessen = kSpeicherMessbar && zuruecksetzen.open(QIODevice::WriteOnly) && zuruecksetzen.write("5") == 1;
    }
    // False where the system does not let the peak be reset, and under
    // AddressSanitizer.
    bool Gemessen() const { return m_gemessen; }
    long Zuwachs_MB() const { return (Statuswert_KB("VmHWM") - m_vorher) / 1024; }

private:
    long m_vorher;
    bool m_gemessen = false;
};

} // namespace qz::test

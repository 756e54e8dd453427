#include "platform/data/caselessname.h"

namespace qz::data {

// Each UTF-16 unit case-folded (a low surrogate as the folded code point of
// its pair), an ASCII result with its 0x20 bit set, so that names equal
// without case hash alike; three such units of 21 bits go into one step.
size_t CaselessNameHash::operator()(const QString &name) const
{
    size_t h = 14695981039346656037ULL;
    char32_t last = 0;
    quint64 paket = 0;
    int imPaket = 0;
    for (const QChar ch : name) {
        const char32_t u = ch.unicode();
        char32_t folded;
        if (u < 0x80) {
            folded = u | 0x20;
        } else {
            const char32_t ucs4 = QChar::isLowSurrogate(u) && QChar::isHighSurrogate(last)
                                      ? QChar::surrogateToUcs4(static_cast<char16_t>(last), static_cast<char16_t>(u))
                                      : u;
            folded = QChar::toCaseFolded(ucs4);
            if (folded < 0x80)
                folded |= 0x20;
        }
        last = u;
        paket = paket << 21 | folded;
        if (++imPaket == 3) {
            h = (h ^ paket) * 1099511628211ULL;
            paket = 0;
            imPaket = 0;
        }
    }
    if (imPaket)
        h = (h ^ paket) * 1099511628211ULL;
    return h ^ (h >> 29);
}

} // namespace qz::data

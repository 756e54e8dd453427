#include "platform/data/caselessname.h"

namespace qz::data {

// Each UTF-16 unit case-folded, a low surrogate as the folded code point of
// its pair: names equal without case hash alike.
size_t CaselessNameHash::operator()(const QString &name) const
{
    size_t h = 14695981039346656037ULL;
    char32_t last = 0;
    for (const QChar ch : name) {
        const char32_t u = ch.unicode();
        char32_t folded;
        if (u < 0x80) {
            folded = u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u;
        } else {
            const char32_t ucs4 = QChar::isLowSurrogate(u) && QChar::isHighSurrogate(last)
                                      ? QChar::surrogateToUcs4(static_cast<char16_t>(last), static_cast<char16_t>(u))
                                      : u;
            folded = QChar::toCaseFolded(ucs4);
        }
        last = u;
        h = (h ^ folded) * 1099511628211ULL;
    }
    return h;
}

} // namespace qz::data

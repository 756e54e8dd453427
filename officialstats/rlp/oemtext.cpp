/*
 * Converts a text to code page 850 through iconv, one character at a time. A failing character
 * therefore costs only itself, and the handle is opened and closed within each call.
 */
#include "officialstats/rlp/oemtext.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace qz::officialstats {

QByteArray OEM_Text(const QString &text)
{
    iconv_t cd = iconv_open("CP850", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("Zeichensatz CP850 ist nicht verfügbar");
    struct Schliessen {
        iconv_t cd;
        ~Schliessen() { iconv_close(cd); }
    } schliessen {cd};
    QByteArray ergebnis;
    // character by character, so that one the code page lacks is replaced
    // and the rest goes on
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is converted as one unit, so a character outside the basic plane gives
        // one "?" and not two.
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QByteArray ein = text.mid(i, n).toUtf8();
        i += n - 1;
        char aus[8];
        char *von = ein.data();
        size_t rest = static_cast<size_t>(ein.size());
        char *nach = aus;
        size_t platz = sizeof aus;
        if (iconv(cd, &von, &rest, &nach, &platz) == static_cast<size_t>(-1)) {
            // Puts the converter back into its initial state before the next character.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            ergebnis += '?';
            continue;
        }
        ergebnis.append(aus, static_cast<qsizetype>(nach - aus));
    }
    return ergebnis;
}

} // namespace qz::officialstats

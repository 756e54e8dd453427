/*
 * Maps each QChar to exactly one byte, so the result is as long as the input.
 */
#include "core/win1252text.h"

#include "core/qz_allgemein.h"

namespace qz {

QByteArray win1252Text(const QString &text)
{
    QByteArray b;
    b.reserve(text.size());
    for (const QChar c : text) {
        const int z = win1252Byte(c);
        b.append(z < 0 ? '?' : static_cast<char>(z));
    }
    return b;
}

} // namespace qz

/*
 * Asks the server for the attachment's insert, update and delete counts and adds them up per
 * relation id. The answer is parsed clump by clump; if it did not fit, the request is repeated
 * with a larger buffer, which the thread keeps for later calls.
 */
#include "platform/firebird/recordwrites.h"

#include "platform/firebird/database.h"
#include "platform/firebird/error.h"
#include "platform/firebird/fbapi_p.h"

#include <ibase.h>

#include <vector>

namespace qz::fb {

using namespace Firebird;
using detail::call;

QHash<int, qint64> recordWrites(Database &database)
{
    if (!database.isConnected())
        throw Error(QStringLiteral("Die Datenbank ist nicht geöffnet."));
    static const unsigned char items[] = {isc_info_insert_count, isc_info_update_count, isc_info_delete_count,
                                          isc_info_end};
    IAttachment *att = database.attachment();
    // one clump per item: pairs of a relation id (2 bytes) and its count
    // (4 bytes); a buffer too small for all is answered as truncated
    thread_local std::vector<unsigned char> buffer(4096);
    for (;;) {
        call([&](ThrowStatusWrapper *st) {
            att->getInfo(st, sizeof items, items, static_cast<unsigned>(buffer.size()), buffer.data());
        });
        const unsigned char *p = buffer.data();
        const unsigned char *end = p + buffer.size();
        // Starts empty on each pass, so counts from a truncated answer are not added a second
        // time.
        QHash<int, qint64> writes;
        bool truncated = false;
        while (p + 3 <= end && *p != isc_info_end) {
            if (*p == isc_info_truncated) {
                truncated = true;
                break;
            }
            // A clump is an item byte, a 2-byte length and the data: length bytes 0C 00 mean 12,
            // two pairs. A pair 05 00 03 00 00 00 adds 3 to relation 5, whichever of the three
            // items it stands under.
            const unsigned len = static_cast<unsigned>(p[1]) | static_cast<unsigned>(p[2]) << 8;
            const unsigned char *data = p + 3;
            if (data + len > end) {
                truncated = true;
                break;
            }
            // both little-endian
            for (const unsigned char *e = data; e + 6 <= data + len; e += 6)
                writes[e[0] | e[1] << 8] +=
                    static_cast<qint64>(quint32(e[2]) | quint32(e[3]) << 8 | quint32(e[4]) << 16 | quint32(e[5]) << 24);
            p = data + len;
        }
        if (!truncated)
            return writes;
        // Grows from 4096 to 16384, then 65536 bytes, until the answer fits.
        buffer.resize(buffer.size() * 4);
    }
}

} // namespace qz::fb

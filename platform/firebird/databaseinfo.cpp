/*
 * Asks the engine for several facts about an attached database in one call and unpacks the reply
 * into a DatabaseInfo. The reply is a run of records, each an item byte, a two-byte length with
 * the low byte first, and the data. Two helpers turn the data bytes into numbers, one keeping the
 * sign, the other not.
 */
#include "platform/firebird/databaseinfo.h"

#include "platform/firebird/database.h"
#include "platform/firebird/error.h"
#include "platform/firebird/fbapi_p.h"

#include <ibase.h>

#include <vector>

namespace qz::fb {

using namespace Firebird;
using detail::call;

namespace {

// Bytes come lowest first. FE FF with len 2 gives 0xFFFE; the top byte has its high bit set, so
// the upper 48 bits are filled with ones and the result is -2. Length 0 gives 0, and bytes past
// the eighth are ignored.
qint64 littleEndian(const unsigned char *p, unsigned len)
{
    quint64 v = 0;
    for (unsigned i = 0; i < len && i < 8; ++i)
        v |= static_cast<quint64>(p[i]) << (8 * i);
    // a short value carries its sign in its top byte
    if (len > 0 && len < 8 && (p[len - 1] & 0x80))
        v |= ~quint64(0) << (8 * len);
    return static_cast<qint64>(v);
}

// A number that is never negative (a transaction's), in as many bytes as
// the engine sends.
qint64 ohneVorzeichen(const unsigned char *p, unsigned len)
{
    quint64 v = 0;
    for (unsigned i = 0; i < len && i < 8; ++i)
        v |= static_cast<quint64>(p[i]) << (8 * i);
    // Clearing bit 63 keeps the result non-negative even for eight bytes. A single byte 0x80 gives
    // 128 here, where littleEndian() would give -128.
    return static_cast<qint64>(v & 0x7fffffffffffffff);
}

} // namespace

DatabaseInfo databaseInfo(Database &database)
{
    if (!database.isConnected())
        throw Error(QStringLiteral("Die Datenbank ist nicht geöffnet."));
    const unsigned char items[] = {
        isc_info_user_names,     isc_info_db_id,         isc_info_fetches, isc_info_current_memory,
        isc_info_sweep_interval, isc_info_oldest_active, isc_info_end};
    std::vector<unsigned char> buffer(65535);
    IAttachment *att = database.attachment();
    call([&](ThrowStatusWrapper *st) {
        att->getInfo(st, sizeof items, items, static_cast<unsigned>(buffer.size()), buffer.data());
    });
    DatabaseInfo info;
    const unsigned char *p = buffer.data();
    const unsigned char *end = p + buffer.size();
    // The three bytes are the record's header. Fields whose record is not reached keep their
    // defaults.
    while (p + 3 <= end && *p != isc_info_end && *p != isc_info_truncated) {
        const unsigned char item = *p;
        const unsigned len = static_cast<unsigned>(p[1]) | static_cast<unsigned>(p[2]) << 8;
        const unsigned char *data = p + 3;
        if (data + len > end)
            break;
        switch (item) {
        case isc_info_user_names:
            // one clump per attachment: a counted name
            if (len > 0)
                info.userNames << QString::fromUtf8(reinterpret_cast<const char *>(data + 1),
                                                    std::min<int>(data[0], static_cast<int>(len) - 1));
            break;
        case isc_info_db_id:
            // count, then counted texts: the file name, the site
            if (len > 1)
                info.fileName = QString::fromUtf8(reinterpret_cast<const char *>(data + 2),
                                                  std::min<int>(data[1], static_cast<int>(len) - 2));
            break;
        case isc_info_fetches: info.fetches = littleEndian(data, len); break;
        case isc_info_current_memory: info.currentMemory = littleEndian(data, len); break;
        // The mask undoes the sign extension of a four-byte value, so it reads as unsigned 32 bit.
        case isc_info_sweep_interval: info.sweepInterval = littleEndian(data, len) & 0xffffffff; break;
        case isc_info_oldest_active: info.oldestActive = ohneVorzeichen(data, len); break;
        default: break;
        }
        p = data + len;
    }
    return info;
}

} // namespace qz::fb

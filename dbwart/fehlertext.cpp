#include "dbwart/fehlertext.h"

#include "platform/firebird/error.h"

namespace qz::dbwart {

QString Fehlertext(const std::exception &e)
{
    if (const auto *f = dynamic_cast<const fb::Error *>(&e))
        return f->germanMessage();
    return QString::fromUtf8(e.what());
}

} // namespace qz::dbwart

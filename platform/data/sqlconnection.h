#pragma once

#include "platform/firebird/database.h"

namespace qz::data {

// The light second kind of connection: an attachment on which statements
// run without a transaction the caller manages. A query on it (see
// Query::setAutoCommit) starts its own transaction and commits it when it
// is closed or its statement has run, so each statement takes effect at
// once.
class SqlConnection : public fb::Database
{
    Q_OBJECT
public:
    using fb::Database::Database;
};

} // namespace qz::data

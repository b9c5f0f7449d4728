#pragma once

// What the two database engines share, and how Database::open reaches them; not for use outside
// the store.

#include "store/database.h"

#include <QString>
#include <memory>
#include <string_view>

namespace dbengine {

// Parses decimal text into a count of 10^-decimals, exactly. Extra trailing zeros are allowed.
qint64 parseFixed(std::string_view text, int decimals);
// The message for a database another connection keeps locked past the wait, with the engine's text.
QString busyMessage(const QString &text);

// An existing SQLite file (the caller has seen that it exists), or a new one with create.
std::unique_ptr<Database> openSqlite(const QString &path, bool create);
std::unique_ptr<Database> openPostgres(const QString &url);

} // namespace dbengine

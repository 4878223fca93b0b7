#pragma once

#include <QString>

class Database;

// What the builds ask of the saved employee and payee rows.
namespace filing::detail {

// How many rows a table holds.
qint64 countRows(Database& db, const QString& table);

// An SQL test that a stored amount column holds something other than zero: a number other than
// 0, or any text that is not blank. NULL counts as zero.
QString holdsAmount(const QString& column);

} // namespace filing::detail

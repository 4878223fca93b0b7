/*
 * Two SQL helpers for the builds: the row count of a named table, and a text test that an amount
 * column holds something.
 */
#include "filing/SavedRows.h"

#include "platform/Database.h"

namespace filing::detail {

qint64 countRows(Database& db, const QString& table)
{
    Statement count =
        db.prepare(QStringLiteral("SELECT COUNT(*) FROM %1").arg(quotedIdentifier(table)));
    count.step();
    // COUNT(*) yields exactly one row, so a single step reaches it.
    return count.integer(0);
}

QString holdsAmount(const QString& column)
{
    return QStringLiteral("((typeof(%1) IN ('integer','real') AND %1 <> 0) OR "
                          "(typeof(%1) = 'text' AND trim(%1) <> ''))")
        .arg(column);
}

} // namespace filing::detail

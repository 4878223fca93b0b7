#pragma once

#include "platform/Database.h"
#include "support/QStringPrinter.h"

#include <QTemporaryDir>

#include <memory>

// The first column of the first row of a query, as text.
inline QString scalarOf(Database& db, const QString& sql, const QVariantList& values = {})
{
    Statement query = db.prepare(sql, values);
    return query.step() ? query.text(0) : QStringLiteral("<no row>");
}

// The column names of a table, in the table's order.
inline QStringList columnsOf(Database& db, const QString& table)
{
    QStringList names;
    Statement rows = db.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    while (rows.step())
        names << rows.text(0);
    return names;
}

// A company file in a temporary folder that is removed after the test.
struct TempDb {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Wickbook.db"));
    std::unique_ptr<Database> db = Database::open(path);

    QString scalar(const QString& sql, const QVariantList& values = {})
    {
        return scalarOf(*db, sql, values);
    }
};

#pragma once

#include "platform/Database.h"
#include "support/QStringPrinter.h"

#include <QTemporaryDir>

#include <memory>

// A company file in a temporary folder that is removed after the test.
struct TempDb {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Wickbook.db"));
    std::unique_ptr<Database> db = Database::open(path);

    // The first column of the first row of a query, as text.
    QString scalar(const QString& sql, const QVariantList& values = {})
    {
        Statement query = db->prepare(sql, values);
        return query.step() ? query.text(0) : QStringLiteral("<no row>");
    }
};

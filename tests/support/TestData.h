#pragma once

#include "platform/Database.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Writes the bytes into a file of the folder, replacing a file of that name; returns its path.
inline QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
}

// The bytes of a file, or "<no file>" when it cannot be read.
inline QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

// How many rows the table holds.
inline int rowCount(Database& db, const QString& table)
{
    Statement count = db.prepare(QStringLiteral("SELECT count(*) FROM %1").arg(table));
    return count.step() ? static_cast<int>(count.integer(0)) : 0;
}

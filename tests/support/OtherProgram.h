#pragma once

#include "platform/Database.h"

#include <QString>

#include <chrono>
#include <memory>

// Another program that has the database file open (a backup tool, a spreadsheet's link, a
// second copy of this program): its own connection to the file, which waits for no one.
class OtherProgram {
public:
    explicit OtherProgram(const QString& path) : db_(Database::open(path))
    {
        db_->setBusyTimeout(std::chrono::milliseconds(0));
    }

    // Begins a read and keeps it open: until letGo(), no connection can commit a write.
    void holdRead()
    {
        db_->execute(QStringLiteral("BEGIN"));
        db_->execute(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    }
    // Begins a write and keeps it open: until letGo(), no other connection can write.
    void holdWrite() { db_->execute(QStringLiteral("BEGIN IMMEDIATE")); }
    void letGo() { db_->execute(QStringLiteral("COMMIT")); }

    // Whether it can read the file now, or write it: whether another connection holds a lock
    // that keeps it out.
    bool canRead()
    {
        try {
            db_->execute(QStringLiteral("SELECT count(*) FROM sqlite_master"));
            return true;
        } catch (const DbError&) {
            return false;
        }
    }
    bool canWrite()
    {
        try {
            db_->execute(QStringLiteral("CREATE TABLE other_program(x)"));
            db_->execute(QStringLiteral("DROP TABLE other_program"));
            return true;
        } catch (const DbError&) {
            return false;
        }
    }

    Database& db() { return *db_; }

private:
    std::unique_ptr<Database> db_;
};

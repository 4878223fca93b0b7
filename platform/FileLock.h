#pragma once

#include "platform/Files.h"

#include <QLockFile>
#include <QString>

#include <memory>

// Another copy of the program has the file open.
class FileInUseError : public FileError {
public:
    using FileError::FileError;
};

// This copy of the program's claim on a database file: the lock file "<file>.lock" beside it,
// which no other copy can take while this one holds it, so that two copies never write over
// each other's rows. A lock left behind by a copy that ended without letting it go (killed, or
// a crash) is taken over. The claim ends when the last holder lets go of it.
class FileLock {
public:
    // Claims the file at databasePath. Within this copy a file is claimed once: a second claim
    // on the same file shares the first. Fails with FileInUseError when another copy holds it,
    // and with a FileError when no lock file can be made there. Where the folder takes no new
    // file, or is missing, there is no claim (null): no copy can write the database file through
    // that folder either, since SQLite writes its journal beside it.
    static std::shared_ptr<FileLock> take(const QString& databasePath);

    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    explicit FileLock(const QString& lockPath);

    QLockFile lock_;
};

#pragma once

#include "platform/Files.h"

#include <QString>

#include <memory>

// Another copy of the program has the file open: on this computer, or on another one that
// reaches the same file through a shared folder.
class FileInUseError : public FileError {
public:
    explicit FileInUseError(QString message, bool onOtherComputer = false)
        : FileError(std::move(message)), onOtherComputer_(onOtherComputer)
    {
    }
    bool onOtherComputer() const { return onOtherComputer_; }

private:
    bool onOtherComputer_;
};

// This copy of the program's claim on a database file: the lock file "<file>.lock" beside it,
// which this copy keeps open under an advisory lock (flock) for as long as it holds the claim.
// The system lets that lock go when the holder ends in any way, a kill or a crash included, so
// a lock file whose lock can be taken is held by nobody and is taken over, whatever it holds.
// The lock file also names the holder's computer: one that names another computer is respected
// all the same, since the lock of a copy there need not reach this computer through a shared
// folder. The claim ends, and its lock file goes, when the last holder lets go of it.
class FileLock {
public:
    // Claims the file at databasePath. Within this copy a file is claimed once: a second claim
    // on the same file shares the first. Fails with FileInUseError when another copy holds it,
    // and with a FileError when no lock file can be made there (a full disk says so). Where the
    // folder takes no new file, or is missing, there is no claim (null): no copy can write the
    // database file through that folder either, since SQLite writes its journal beside it.
    static std::shared_ptr<FileLock> take(const QString& databasePath);
    // Whether a copy of the program, this one included, holds the claim on the file; a lock
    // file naming another computer counts as held.
    static bool isClaimed(const QString& databasePath);

    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    FileLock(QString lockPath, int handle);

    QString lockPath_;
    int handle_;
};

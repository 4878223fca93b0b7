#pragma once

#include "platform/Files.h"

#include <QString>

#include <functional>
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

// What a database file's name takes at its end to name its lock file ("Wickbook.db.lock").
inline constexpr QLatin1String kLockFileEnding(".lock");

// This copy of the program's claim on a database file: the lock file "<file>.lock" beside it,
// which this copy keeps open under advisory locks for as long as it holds the claim: a lock of
// the open file (fcntl's F_OFD_SETLK, which a look at it can test without taking it) and an
// flock() lock, with which a copy of the release before this one claims the file; a lock of
// either kind held elsewhere keeps this copy out. The system lets the locks go when the holder
// ends in any way, a kill or a crash included, so a lock file whose locks can be taken is held by
// nobody and is taken over, whatever it holds. Only a plain file of one name is a lock file: a
// link, a hard link, a folder, a pipe or a device at its path is refused, untouched.
// The lock file also names the holder's computer: one that names another computer is respected
// all the same, since the lock of a copy there need not reach this computer through a shared
// folder. The claim ends when the last holder lets go of it, and its lock file goes with it
// unless the path leads to another file by then (one that a copy started since may hold).
class FileLock {
public:
    // Claims the file at databasePath. Within this copy a file is claimed once: a second claim
    // on the same file shares the first. Fails with FileInUseError when another copy holds it,
    // and with a FileError when no lock file can be made there (a full disk says so) or what is
    // at its path is no plain file. Where the folder takes no new file, or is missing, there is
    // no claim (null): no copy can write the database file through that folder either, since
    // SQLite writes its journal beside it.
    static std::shared_ptr<FileLock> take(const QString& databasePath);
    // Whether a copy of the program, this one or one of the earlier release included, holds the
    // claim on the file; a lock file naming another computer counts as held. Asking takes no
    // lock, so it never keeps a copy that starts meanwhile out.
    static bool isClaimed(const QString& databasePath);

    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    FileLock(QString lockPath, int handle);

    QString lockPath_;
    int handle_;
};

// Run by FileLock::take() with the lock file's path right after it has locked that file and
// before it checks that the path still leads there, so that a test can replace the file at that
// moment. Empty in the program.
extern std::function<void(const QString& lockPath)> fileLockAfterLocking;

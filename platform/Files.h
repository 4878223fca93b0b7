#pragma once

#include "platform/MessageError.h"

#include <QFileDevice>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>

// Every failure to read or write a file the user named.
class FileError : public MessageError {
public:
    using MessageError::MessageError;
};

constexpr QFileDevice::Permissions kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// What a file that the program writes may replace. Never a folder, a named pipe, a device or a
// socket, a read-only file, nor the lock file or an SQLite companion ("-journal", "-wal", "-shm")
// of a database file beside it (a file of the name without the ending that begins as an SQLite
// database does, or cannot be read to tell); besides these, the databases below.
struct TargetRules {
    // The database files of the connection in use: its own first, then those whose claims it
    // keeps (the company file while a backup is open). Each is refused as the target, and its
    // lock file and companions by whatever name they are reached (a link, a second name).
    QStringList databases;
    // Whether a file of `databases` after the first may be replaced: a backup copied over the
    // company file is how a person restores it.
    bool keptDatabasesReplaceable = false;
    // Whether every other database is refused as well: one that a copy of the program has open,
    // and any SQLite file.
    bool otherDatabasesRefused = false;
};

// A target that may not be replaced, and what it is. The work that was refused (a build, a
// backup) words the refusal; message() is only a plain account.
class TargetRefusal : public FileError {
public:
    enum class Problem {
        Folder,
        NamedPipe,
        Device,
        Socket,
        ReadOnlyFile,
        FolderNotWritable, // other(): the folder, reason(): the system's
        LockFile,          // other(): the database file it belongs to, as for the next three
        Journal,
        WriteAheadLog,
        SharedMemory,
        DatabaseInUse,
        DatabaseClaimed, // one that a copy of the program has open, this one included
        AnyDatabase,
    };

    TargetRefusal(Problem problem, QString target, QString other = {}, QString reason = {});
    Problem problem() const { return problem_; }
    // The file as the person chose it.
    const QString& target() const { return target_; }
    const QString& other() const { return other_; }
    const QString& reason() const { return reason_; }
    bool isDatabase() const;

private:
    Problem problem_;
    QString target_;
    QString other_;
    QString reason_;
};

// The file is in its target's place, but the folder it was renamed in could not be synced: until
// the folder reaches the disk, a power cut can bring the old file back, or none. The work that
// put it there words the account; message() is only a plain one.
class FolderNotSynced : public FileError {
public:
    FolderNotSynced(QString target, QString folder, QString reason);
    // The file as the person chose it.
    const QString& target() const { return target_; }
    const QString& folder() const { return folder_; }
    // The system's ("Input/output error").
    const QString& reason() const { return reason_; }

private:
    QString target_;
    QString folder_;
    QString reason_;
};

// A file beside the target, which takes the target's place only when moved there; until then the
// target stays as it was, and the file is removed unless it was moved.
//
// The target is resolved once: a final symbolic link is followed to where it leads, and its
// folder is taken by its real path and held open. The target is checked (TargetRules) before the
// file is made in that folder and again just before the move, so that what another program puts
// at the name meanwhile (a link to the company file, say) is refused as well. The move renames
// within the held folder: what is put there after the last check is replaced, never followed,
// and never the file of another folder. Every failure is a file error naming the target as
// chosen; a target that may not be replaced is a TargetRefusal.
class TemporarySibling {
public:
    explicit TemporarySibling(const QString& target, TargetRules rules = {});
    ~TemporarySibling();
    TemporarySibling(const TemporarySibling&) = delete;
    TemporarySibling& operator=(const TemporarySibling&) = delete;

    // The file itself, created empty and owner-only: a path for a writer that needs one (SQLite,
    // for a backup), which then syncs what it writes, and a handle open for writing.
    const QString& path() const { return path_; }
    int handle() const { return handle_; }
    // The resolved target.
    const QString& target() const { return target_; }
    const QString& chosenTarget() const { return chosen_; }

    // Checks the target once more, then replaces it, at once and whole, and syncs the folder it
    // was renamed in; a failure before the rename leaves the target as it was, and one of the
    // sync after it is a FolderNotSynced.
    void moveIntoPlace();

private:
    void checkTarget() const;
    [[noreturn]] void fail(int error) const;

    QString chosen_;
    TargetRules rules_;
    QString folderPath_;
    QString name_;
    QString target_;
    QString temporaryName_;
    QString path_;
    int folder_ = -1;
    int handle_ = -1;
    bool moved_ = false;
};

// A file that takes the place of its target only once every byte of it has reached the disk:
// a TemporarySibling written through its handle. It is the owner's alone from its first byte
// (what the program writes holds taxpayers' data). A failed write, or an end without commit(),
// removes it. Every failure is a file error that names the target and gives the system's reason
// ("No space left on device").
class ReplacementFile {
public:
    explicit ReplacementFile(const QString& target, TargetRules rules = {});
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // The target as chosen.
    const QString& target() const { return file_.chosenTarget(); }
    void write(const QByteArray& bytes);
    // Syncs the written bytes to the disk, then puts the file in the target's place.
    void commit();

private:
    TemporarySibling file_;
};

// Called, when set, with the target as chosen just before a file is checked for the last time
// and moved into its place: the moment at which another program could change what stands there.
// For tests, which make that change here; none is set otherwise.
void setBeforeMovingIntoPlace(std::function<void(const QString& target)> hook);

// Whether two paths lead to the same existing file on the disk, through links, other names or
// another mount of its folder.
bool isSameFile(const QString& first, const QString& second);

// Folders and files that hold taxpayers' data are their owner's alone. A missing folder is
// created 0700 (its parents as usual), a missing file empty and 0600; an existing one is left
// as it is. Failures are file errors.
void createPrivateFolder(const QString& path);
void createPrivateFile(const QString& path);
// Takes from an existing file or folder every right of its group and of others, and adds
// none: what the person made read-only stays so. A missing path is left alone.
void narrowToOwner(const QString& path);

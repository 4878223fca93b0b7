#pragma once

#include "platform/MessageError.h"

#include <QFileDevice>
#include <QSaveFile>
#include <QString>

#include <exception>

// Every failure to read or write a file the user named.
class FileError : public MessageError {
public:
    using MessageError::MessageError;
};

constexpr QFileDevice::Permissions kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// A file that takes the place of its target only once every byte of it has reached the disk.
// It is written under a temporary name beside the target, which stays as it was until commit();
// a failed write, or an end without commit(), removes the temporary file. The permissions are
// set before a byte is written (by default its owner's alone: what the program writes holds
// taxpayers' data). Every failure is a file error that names the target and gives the system's
// reason ("No space left on device").
class ReplacementFile {
public:
    explicit ReplacementFile(const QString& target,
                             QFileDevice::Permissions permissions = kOwnerOnlyFile);
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    void write(const QByteArray& bytes);
    // Syncs the written bytes to the disk, then puts the file in the target's place and syncs its
    // folder.
    void commit();

private:
    [[noreturn]] void fail(const QString& reason);

    QString target_;
    QSaveFile file_;
};

// A file beside the target for a writer that needs a path of its own (SQLite, for a backup):
// created empty and owner-only, removed again unless moveIntoPlace() put it in the target's
// place. The writer syncs what it writes before it is moved.
class TemporarySibling {
public:
    explicit TemporarySibling(const QString& target);
    ~TemporarySibling();
    TemporarySibling(const TemporarySibling&) = delete;
    TemporarySibling& operator=(const TemporarySibling&) = delete;

    const QString& path() const { return path_; }
    // Replaces the target, at once and whole, and syncs its folder; a failure of the rename
    // leaves the target as it was.
    void moveIntoPlace();

private:
    QString target_;
    QString path_;
    bool moved_ = false;
};

// Syncs the folder that holds the path, so that a file just put in place there by a rename or a
// link is still there after a power cut. A failure is a file error naming the path.
void syncFolderOf(const QString& path);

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

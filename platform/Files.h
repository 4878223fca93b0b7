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
    // Syncs the written bytes to the disk, then puts the file in the target's place.
    void commit();

private:
    [[noreturn]] void fail(const QString& reason);

    QString target_;
    QSaveFile file_;
};

// Copies a file through a temporary file beside the target, which replaces the target only once
// the whole copy is written: a failure leaves the target as it was. Refuses to copy a file onto
// itself. The copy gets the given permissions, by default its owner's alone.
void copyFileReplacing(const QString& source, const QString& target,
                       QFileDevice::Permissions permissions = kOwnerOnlyFile);

// Folders and files that hold taxpayers' data are their owner's alone: a folder 0700, a file
// 0600. With createMissing a missing one is created so (the folder's parents as usual, the file
// empty); an existing one is narrowed to that. Failures are file errors.
void makeFolderPrivate(const QString& path, bool createMissing);
void makeFilePrivate(const QString& path, bool createMissing);

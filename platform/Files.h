#pragma once

#include "platform/MessageError.h"

#include <QFileDevice>
#include <QString>

#include <exception>

class QSaveFile;

// Every failure to read or write a file the user named.
class FileError : public MessageError {
public:
    using MessageError::MessageError;
};

constexpr QFileDevice::Permissions kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Opens a file for writing that replaces its target only when committed, with the permissions
// set on the temporary file before a byte is written (by default its owner's alone: what the
// program writes holds taxpayers' data). A failure is a file error naming the target.
void openReplacement(QSaveFile& file, QFileDevice::Permissions permissions = kOwnerOnlyFile);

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

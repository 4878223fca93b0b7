#pragma once

#include <QString>
#include <QStringList>

#include <cerrno>

// The folders that the program syncs while it lives, seen in the system call that it makes: this
// test program's own fsync() stands in front of the system's for the program's code, notes each
// folder that it syncs and passes the call on, or fails it for the one folder it was told to.
class FolderSyncs {
public:
    FolderSyncs();
    ~FolderSyncs();
    FolderSyncs(const FolderSyncs&) = delete;
    FolderSyncs& operator=(const FolderSyncs&) = delete;

    // The folders synced so far, by their resolved paths, in the order of the calls.
    QStringList synced() const;
    // From now on a sync of this folder fails with the system's error `error` (EIO, say).
    void failFor(const QString& folder, int error);
};

// Failures of a folder's sync that a write reports alike, whatever the system's reason, with the
// words the system gives for each.
struct FolderSyncFailure {
    const char* name;
    int error;
    const char* reason;
};
inline const FolderSyncFailure kFolderSyncFailures[] = {
    {"input_output_error", EIO, "Input/output error"},
    {"read_only_file_system", EROFS, "Read-only file system"},
};

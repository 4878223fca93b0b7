#include "platform/FileLock.h"

#include <QDir>
#include <QFileInfo>

#include <map>

namespace {

// The lock file of a database file, named from its resolved path so that two copies that reach
// the file through different paths (a link, a relative path) still meet at one lock.
QString lockPathOf(const QString& databasePath)
{
    const QFileInfo file(databasePath);
    QString resolved = file.canonicalFilePath();
    if (resolved.isEmpty()) { // a file about to be created
        const QDir folder(QFileInfo(file.absolutePath()).canonicalFilePath());
        resolved = folder.filePath(file.fileName());
    }
    return resolved + QStringLiteral(".lock");
}

// The claims of this copy, by lock file.
std::map<QString, std::weak_ptr<FileLock>>& claims()
{
    static std::map<QString, std::weak_ptr<FileLock>> held;
    return held;
}

} // namespace

FileLock::FileLock(const QString& lockPath) : lock_(lockPath)
{
    // The lock is held for as long as the file is open, however long that is: only the death of
    // its holder makes it stale, never its age.
    lock_.setStaleLockTime(0);
}

std::shared_ptr<FileLock> FileLock::take(const QString& databasePath)
{
    // Without its folder there is no file to open, nor anyone to keep out of it.
    if (!QFileInfo(QFileInfo(databasePath).absolutePath()).isDir())
        return nullptr;
    const QString lockPath = lockPathOf(databasePath);
    std::weak_ptr<FileLock>& held = claims()[lockPath];
    if (std::shared_ptr<FileLock> shared = held.lock())
        return shared;
    std::shared_ptr<FileLock> claim(new FileLock(lockPath));
    if (claim->lock_.tryLock(0)) {
        held = claim;
        return claim;
    }
    switch (claim->lock_.error()) {
    case QLockFile::LockFailedError:
        throw FileInUseError(
            QStringLiteral("%1 is open in another window of Ledgerwick.").arg(databasePath));
    case QLockFile::PermissionError: // a folder that takes no new file, the journal included
        return nullptr;
    default:
        throw FileError(QStringLiteral("%1 could not be claimed for this window: its lock file %2 "
                                       "could not be made.")
                            .arg(databasePath, lockPath));
    }
}

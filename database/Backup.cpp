/*
 * Backs up the open database to a file the user names and turns each refusal or failure of the
 * copy into a message built by whatTargetIs, whatWasNotSynced or the error itself; openBackupDb
 * reloads the company screen and announces it.
 */
#include "database/Messages.h"
#include "database/UtlData.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"

#include <QDir>

namespace utlData {

void backupDb(Database& db)
{
    const QString target = dialogs().saveFile(QStringLiteral("Backup"), QStringLiteral("backup.db"),
                                              QString());
    // An empty name ends the backup with no copy and no message.
    if (target.isEmpty())
        return;
    // The specific refusals are caught ahead of FileError so each keeps its own wording; any other
    // FileError shows its message as it is.
    try {
        db.backupTo(target);
    } catch (const TargetRefusal& refusal) {
        // Only a target that is the database in use gets the extra ending; every refusal message
        // closes with a full stop.
        const QString ending = refusal.problem() == TargetRefusal::Problem::DatabaseInUse
                                   ? msg::NotReplacedByItsOwnCopy
                                   : QString();
        dialogs().showMessage(msg::BackupError + whatTargetIs(refusal) + ending + QLatin1Char('.'));
        return;
    } catch (const FolderNotSynced& error) {
        dialogs().showMessage(msg::BackupError + whatWasNotSynced(error));
        return;
    } catch (const FileError& error) {
        dialogs().showMessage(msg::BackupError + error.message());
        return;
    }
    // Reached only when backupTo returned without throwing any of the caught types.
    dialogs().showMessage(msg::BackupFinished);
}

// Shows both paths with the platform's separators. Folder, pipe, device and socket share one
// message naming the kind; the lock, journal, write-ahead and shared-memory cases name the file
// kind and fill in the second path; FolderNotWritable uses only the second path and the reason.
QString whatTargetIs(const TargetRefusal& refusal)
{
    using Problem = TargetRefusal::Problem;
    const QString target = QDir::toNativeSeparators(refusal.target());
    const QString other = QDir::toNativeSeparators(refusal.other());
    switch (refusal.problem()) {
    case Problem::Folder:
        return msg::TargetNotAFile.arg(target, msg::AFolder);
    case Problem::NamedPipe:
        return msg::TargetNotAFile.arg(target, msg::ANamedPipe);
    case Problem::Device:
        return msg::TargetNotAFile.arg(target, msg::ADevice);
    case Problem::Socket:
        return msg::TargetNotAFile.arg(target, msg::ASocket);
    case Problem::ReadOnlyFile:
        return msg::TargetReadOnly.arg(target);
    case Problem::FolderNotWritable:
        return msg::FolderNotWritable.arg(other, refusal.reason());
    case Problem::LockFile:
        return msg::TargetOfDatabase.arg(target, msg::TheLockFile, other);
    case Problem::Journal:
        return msg::TargetOfDatabase.arg(target, msg::TheJournal, other);
    case Problem::WriteAheadLog:
        return msg::TargetOfDatabase.arg(target, msg::TheWriteAheadLog, other);
    case Problem::SharedMemory:
        return msg::TargetOfDatabase.arg(target, msg::TheSharedMemoryFile, other);
    case Problem::DatabaseInUse:
        return msg::TargetIsDatabase.arg(target, msg::DatabaseInUse);
    case Problem::DatabaseClaimed:
        return msg::TargetIsDatabase.arg(target, msg::DatabaseClaimed);
    case Problem::AnyDatabase:
        return msg::TargetIsDatabase.arg(target, msg::AnyDatabase);
    }
    // A problem value that no case returns for falls back to the exception's own message.
    return refusal.message();
}

QString whatWasNotSynced(const FolderNotSynced& error)
{
    return msg::FolderNotSynced.arg(QDir::toNativeSeparators(error.target()),
                                    QDir::toNativeSeparators(error.folder()), error.reason());
}

// Reloads every list and panel from db before announcing the reload.
void openBackupDb(Database* db, CompanyScreen& screen)
{
    reloadScreen(db, screen);
    dialogs().showMessage(msg::ReloadFinished);
}

} // namespace utlData

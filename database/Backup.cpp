#include "database/Messages.h"
#include "database/UtlData.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"

namespace utlData {

void backupDb(Database& db)
{
    const QString target = dialogs().saveFile(QStringLiteral("Backup"), QStringLiteral("backup.db"),
                                              QString());
    if (target.isEmpty())
        return;
    try {
        db.backupTo(target);
    } catch (const FileError& error) {
        dialogs().showMessage(msg::BackupError + error.message());
        return;
    }
    dialogs().showMessage(msg::BackupFinished);
}

void openBackupDb(Database* db, CompanyScreen& screen)
{
    reloadScreen(db, screen);
    dialogs().showMessage(msg::ReloadFinished);
}

} // namespace utlData

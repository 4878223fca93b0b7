#include "database/CompanyScreen.h"
#include "database/Messages.h"
#include "database/Queries.h"
#include "database/UtlData.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"

namespace {

// Blanked first: a load leaves a pop-up menu as it was where the file stores no text, and the
// panel must show nothing of the file used before, nor keep its row id for the next "Save".
void reloadSingleRowPanel(Database* db, const QString& query, BindablePanel& panel)
{
    utlData::clearDTC(panel);
    utlData::loadDTC(db, query, 0, panel);
}

} // namespace

namespace utlData {

void backupDb(Database& db)
{
    const QString target = dialogs().saveFile(QStringLiteral("Backup"), QStringLiteral("backup.db"),
                                              QString());
    if (target.isEmpty())
        return;
    try {
        // No transaction is ever left open between handlers, so the file on disk is complete.
        copyFileReplacing(db.filePath(), target);
    } catch (const FileError& error) {
        dialogs().showMessage(msg::BackupError + error.message());
        return;
    }
    dialogs().showMessage(msg::BackupFinished);
}

void openBackupDb(Database* db, CompanyScreen& screen)
{
    try {
        loadList(db, queries::EmployeeList, 0, screen.employeeList());
        loadList(db, queries::VendorList, 0, screen.vendorList());
        reloadSingleRowPanel(db, queries::CompanyPanel, screen.companyPanel());
        reloadSingleRowPanel(db, queries::PreparerPanel, screen.preparerPanel());
        reloadSingleRowPanel(db, queries::ParamsW2Panel, screen.paramsW2Panel());
        // The return type's own load fills the 1099 parameters, so they are only blanked here.
        // Unticking the "Federal / State" box that way changes the screen only.
        clearDTC(screen.params1099Panel());
        screen.restoreReturnType(db);
        screen.startNewRecords();
    } catch (const FileError& error) {
        dialogs().showMessage(msg::ReloadError + error.message());
        return;
    }
    dialogs().showMessage(msg::ReloadFinished);
}

} // namespace utlData

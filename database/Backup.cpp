#include "database/CompanyScreen.h"
#include "database/Messages.h"
#include "database/Queries.h"
#include "database/UtlData.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"

namespace {

// A single-row panel whose table holds no row in the file just connected is blanked, so that it
// neither shows the other file's values nor keeps that file's row id for the next "Save".
bool tableHasRow(Database& db, const char* table)
{
    try {
        Statement query =
            db.prepare(QStringLiteral("SELECT EXISTS(SELECT 1 FROM %1)").arg(QLatin1String(table)));
        return query.step() && query.integer(0) != 0;
    } catch (const DbError&) {
        return true; // the panel's own load reports the missing table
    }
}

void reloadSingleRowPanel(Database* db, const char* table, const QString& query,
                          BindablePanel& panel)
{
    if (tableHasRow(*db, table))
        utlData::loadDTC(db, query, 0, panel);
    else
        utlData::clearDTC(panel);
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
        reloadSingleRowPanel(db, "Company", queries::CompanyPanel, screen.companyPanel());
        reloadSingleRowPanel(db, "Preparer", queries::PreparerPanel, screen.preparerPanel());
        reloadSingleRowPanel(db, "Params", queries::ParamsW2Panel, screen.paramsW2Panel());
        // The return type's own load fills the 1099 parameters; a file without them only blanks
        // the panel first. Unticking its "Federal / State" box here changes the screen only.
        if (!tableHasRow(*db, "Params1099"))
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

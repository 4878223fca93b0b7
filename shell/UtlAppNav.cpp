#include "shell/UtlAppNav.h"

#include "database/Messages.h"
#include "database/Queries.h"
#include "database/UtlData.h"
#include "filing/FrmFile.h"
#include "import/FrmImport.h"
#include "panels/PnlCompany.h"
#include "panels/PnlEmployee.h"
#include "panels/PnlParam1099.h"
#include "panels/PnlParamW2.h"
#include "panels/PnlPreparer.h"
#include "panels/PnlVendor.h"
#include "platform/Controls.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "shell/CompanyFile.h"
#include "shell/FrmHelp.h"
#include "shell/FrmMain.h"
#include "shell/Ledgerwick.h"
#include "shell/ReturnTypes.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace {

const QString OpenBackupText = QStringLiteral("Open Backup");
const QString CloseBackupText = QStringLiteral("Close Backup");
const QString NewCompanyError = QStringLiteral("New Company Error: ");
const QString BackupOpenError = QStringLiteral("The backup file could not be opened: ");
const QString CompanyOpenError = QStringLiteral("The Ledgerwick database could not be opened: ");
const QString ReloadError = QStringLiteral("The database file could not be opened: ");
const QString ReloadFinished = QStringLiteral("The database file has finished loading!");

template <class Window>
void showFor(const char* type)
{
    App().gType = QString::fromLatin1(type);
    dialogs().showModal(*Window::instance());
}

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

void reloadSingleRowPanel(Database* db, const char* table, const QString& query, Panel& panel)
{
    if (tableHasRow(*db, table))
        utlData::loadDTC(db, query, 0, panel);
    else
        utlData::clearDTC(panel);
}

void connectInPlace(std::unique_ptr<Database> db, const QString& itemText)
{
    App().gDB = std::move(db); // the connection used until now closes here
    utlData::openBackupDb(App().gDB.get());
    frmMain::instance()->FileOpenBackup()->setText(itemText);
}

// An Edit item on a text field or a text area; the two differ only in how they delete.
template <class TextWidget, class Delete>
void editText(TextWidget& widget, const QString& itemName, Delete deleteSelection)
{
    if (itemName == QLatin1String("EditUndo"))
        widget.undo();
    else if (itemName == QLatin1String("EditCut"))
        widget.cut();
    else if (itemName == QLatin1String("EditCopy"))
        widget.copy();
    else if (itemName == QLatin1String("EditPaste"))
        widget.paste();
    else if (itemName == QLatin1String("EditClear"))
        deleteSelection();
    else if (itemName == QLatin1String("EditSelectAll"))
        widget.selectAll();
}

} // namespace

namespace utlAppNav {

void openImportW2()
{
    showFor<frmImport>("W2");
}

void openImport1099()
{
    showFor<frmImport>("1099");
}

void openFileW2()
{
    showFor<frmFile>("W2");
}

void openFile1099()
{
    showFor<frmFile>("1099");
}

void openNewCompany()
{
    Ledgerwick& app = App();
    if (!dialogs().confirm(
            QStringLiteral("Are you sure you want to create a new company?"),
            QStringLiteral("This will delete all existing data and cannot reversed! If you want to "
                           "keep a copy of this data do a backup before creating a new company."),
            QStringLiteral("Create"), QStringLiteral("Cancel")))
        return;
    if (!utlData::IsDbOpen(app.gDB.get()))
        return;
    try {
        utlData::clearDb(*app.gDB);
    } catch (const DbError& error) {
        // The screen stays as it was: what it shows is still in the file, at least in part.
        dialogs().showMessage(NewCompanyError + error.message());
        return;
    }
    frmMain& window = *frmMain::instance();
    for (Panel* panel : std::initializer_list<Panel*>{window.pnlCompany1, window.pnlEmployee1,
                                                      window.pnlParam1, window.pnlParam10991,
                                                      window.pnlPreparer1, window.pnlVendor1})
        utlData::clearDTC(*panel);
    utlData::clearList(*window.lstEmployee);
    utlData::clearList(*window.lstVendor);
    window.pnlParam10991->n_ReturnType->selectNone();
    app.g1099Type.clear();
    app.param1099Loading = false;
    app.vendorLoading = false;
    window.pnlEmployee1->btnEmpAdd->press();
    window.pnlVendor1->btnAdd->press();
}

void backupInUse()
{
    if (utlData::IsDbOpen(App().gDB.get()))
        utlData::backupDb(*App().gDB);
}

void switchBackup()
{
    QAction* item = frmMain::instance()->FileOpenBackup();
    // The new file is opened and checked before the one in use is let go: on a failure the
    // user stays on the file they had.
    if (item->text() == OpenBackupText) {
        const QString path = dialogs().openFile(OpenBackupText, QStringLiteral("*.db"));
        if (path.isEmpty())
            return;
        std::unique_ptr<Database> backup;
        try {
            backup = Database::openExisting(path);
        } catch (const DbError& error) {
            dialogs().showMessage(BackupOpenError + error.message());
            return;
        }
        connectInPlace(std::move(backup), CloseBackupText);
        return;
    }
    std::unique_ptr<Database> company;
    try {
        company = Database::openExisting(companyFilePath(false));
    } catch (const DbError& error) {
        dialogs().showMessage(CompanyOpenError + error.message());
        return;
    } catch (const FileError& error) {
        dialogs().showMessage(CompanyOpenError + error.message());
        return;
    }
    connectInPlace(std::move(company), OpenBackupText);
}

void runEditCommand(const QString& itemName)
{
    QWidget* active = QApplication::activeWindow();
    if (auto* help = qobject_cast<frmHelp*>(active)) {
        help->handleMenuItem(itemName);
        return;
    }
    if (auto* import = qobject_cast<frmImport*>(active)) {
        import->handleMenuItem(itemName);
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focus))
        editText(*line, itemName, [line] { line->del(); });
    else if (auto* area = qobject_cast<QPlainTextEdit*>(focus))
        editText(*area, itemName, [area] { area->textCursor().removeSelectedText(); });
}

} // namespace utlAppNav

namespace utlData {

void openBackupDb(Database* db)
{
    frmMain& window = *frmMain::instance();
    try {
        utlData::loadList(db, queries::EmployeeList, 0, *window.lstEmployee);
        utlData::loadList(db, queries::VendorList, 0, *window.lstVendor);
        reloadSingleRowPanel(db, "Company", queries::CompanyPanel, *window.pnlCompany1);
        reloadSingleRowPanel(db, "Preparer", queries::PreparerPanel, *window.pnlPreparer1);
        reloadSingleRowPanel(db, "Params", queries::ParamsW2Panel, *window.pnlParam1);
        if (!tableHasRow(*db, "Params1099")) {
            // Unticking "Federal / State" here must not clear the state codes of the payees of
            // a file that merely has no parameters yet: only the screen follows the blank box.
            const QSignalBlocker quiet(window.pnlParam10991->s_FedState);
            utlData::clearDTC(*window.pnlParam10991);
            window.pnlVendor1->i_FedStCd->setEnabled(false);
            window.pnlVendor1->lblFedState->setEnabled(false);
        }
        restoreReturnType(window, db);
        window.pnlEmployee1->btnEmpAdd->press();
        window.pnlVendor1->btnAdd->press();
    } catch (const FileError& error) {
        dialogs().showMessage(ReloadError + error.message());
        return;
    }
    dialogs().showMessage(ReloadFinished);
}

} // namespace utlData

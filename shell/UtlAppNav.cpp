#include "shell/UtlAppNav.h"

#include "database/Messages.h"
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
#include "platform/Ledgerwick.h"
#include "shell/CompanyFile.h"
#include "shell/FrmHelp.h"
#include "shell/FrmMain.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The File menu item's two texts: which one it shows tells which command it runs.
const QString OpenBackupText = QStringLiteral("Open Backup");
const QString CloseBackupText = QStringLiteral("Close Backup");

void showFiling(const char* type)
{
    App().gType = QString::fromLatin1(type);
    frmMain* main = frmMain::instance();
    frmFile* window = frmFile::instance();
    window->unsavedGeneralPanels = [main](Database& db, filing::FilingKind kind) {
        return main->unsavedGeneralPanels(db, kind);
    };
    window->unsavedRecord = [main](Database& db, filing::FilingKind kind) {
        return main->unsavedRecord(db, kind);
    };
    dialogs().showModal(*window);
}

void showImport(const char* type)
{
    App().gType = QString::fromLatin1(type);
    frmMain* main = frmMain::instance();
    const frmImport::UnsavedRecord unsavedRecord = [main](Database& db, filing::FilingKind kind) {
        return main->unsavedRecord(db, kind);
    };
    // Without a connection the window opens and says so itself.
    Database* db = App().gDB.get();
    if (db && frmImport::refusedForUnsavedRecord(unsavedRecord, *db))
        return;
    frmImport* window = frmImport::instance();
    window->takeEditItems([main](const QString& name) { return main->menuItem(name); });
    window->showImportedRows = [main](bool employees) { main->showImportedRows(employees); };
    window->unsavedRecord = unsavedRecord;
    dialogs().showModal(*window);
}

void connectInPlace(std::unique_ptr<Database> db, const QString& itemText)
{
    App().gDB = std::move(db); // the connection used until now closes here
    utlData::openBackupDb(App().gDB.get(), *frmMain::instance());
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
    showImport("W2");
}

void openImport1099()
{
    showImport("1099");
}

void openFileW2()
{
    showFiling("W2");
}

void openFile1099()
{
    showFiling("1099");
}

void openNewCompany()
{
    Ledgerwick& app = App();
    if (!dialogs().confirm(msg::NewCompanyQuestion, msg::NewCompanyExplanation,
                           msg::CreateButton, msg::CancelButton))
        return;
    if (!utlData::IsDbOpen(app.gDB.get()))
        return;
    try {
        utlData::clearDb(*app.gDB);
    } catch (const DbError& error) {
        // Nothing was deleted, so the screen stays as it was: it still shows what the file holds.
        dialogs().showMessage(msg::NewCompanyError + error.message());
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
    window.startNewRecords();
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
            backup = openPickedFile(path, App().gDB.get());
        } catch (const MessageError& error) { // the file, its claim or the connection
            dialogs().showMessage(msg::BackupOpenError + error.message());
            return;
        }
        // The company file stays claimed while the backup is open: no other copy takes it
        // meanwhile, so "Close Backup" always finds it free.
        if (App().gDB)
            backup->holdLocksOf(*App().gDB);
        connectInPlace(std::move(backup), CloseBackupText);
        return;
    }
    std::unique_ptr<Database> company;
    try {
        company = openCompanyFile(false);
    } catch (const MessageError& error) { // the folder, the file or the connection
        dialogs().showMessage(msg::CompanyOpenError + error.message());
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

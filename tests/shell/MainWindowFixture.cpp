/*
 * Test fixture for the main window. The constructor points XDG_DATA_HOME at dataHome so the window
 * and database resolve their files there. The destructor deletes the window, drops the global
 * database, resets app state and restores the variable. Helpers build database files with tables
 * created, query the open global database, and drive the open-backup action with scripted
 * expectations.
 */
#include "shell/MainWindowFixture.h"

#include "database/UtlData.h"
#include "platform/Ledgerwick.h"
#include "support/AppState.h"
#include "support/TempDb.h"

#include <QAction>
#include <QDir>

namespace {

const QString kReloadNotice = QStringLiteral("The database file has finished loading!");

} // namespace

MainWindowTest::MainWindowTest()
{
    // Records whether the variable existed so the destructor can unset it rather than leave it set
    // to an empty value.
    hadDataHome_ = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    previousDataHome_ = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
}

MainWindowTest::~MainWindowTest()
{
    delete window;
    App().gDB.reset();
    resetAppState();
    if (hadDataHome_)
        qputenv("XDG_DATA_HOME", previousDataHome_);
    else
        qunsetenv("XDG_DATA_HOME");
}

frmMain& MainWindowTest::open()
{
    // open() must run before openBackup or closeBackup, which dereference window.
    window = frmMain::instance();
    return *window;
}

QString MainWindowTest::companyFile() const
{
    return QDir(dataHome.path()).filePath(QStringLiteral("Ledgerwick/Wickbook.db"));
}

std::unique_ptr<Database> MainWindowTest::prepareCompanyFile()
{
    QDir(dataHome.path()).mkpath(QStringLiteral("Ledgerwick"));
    auto db = Database::open(companyFile());
    utlData::createTables(*db);
    return db;
}

QString MainWindowTest::scalar(const QString& sql, const QVariantList& values)
{
    return scalarOf(*App().gDB, sql, values);
}

QString MainWindowTest::makeDatabaseFile(const QString& name, const QStringList& statements)
{
    const QString path = dataHome.filePath(name);
    auto db = Database::open(path);
    utlData::createTables(*db);
    for (const QString& statement : statements)
        db->execute(statement);
    return path;
}

void MainWindowTest::openBackup(const QString& path)
{
    // Both expectations are registered before the trigger so they are in place when the action
    // runs.
    script->expectOpenFile(path);
    script->expectMessage(kReloadNotice);
    window->FileOpenBackup()->trigger();
}

void MainWindowTest::closeBackup()
{
    // Unlike openBackup, only the notice is expected, with no file path, and the same action is
    // triggered again.
    script->expectMessage(kReloadNotice);
    window->FileOpenBackup()->trigger();
}

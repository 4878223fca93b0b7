#include "database/UtlData.h"
#include "panels/PnlCompany.h"
#include "platform/Controls.h"
#include "platform/TextField.h"
#include "shell/Ledgerwick.h"
#include "shell/MainWindowFixture.h"
#include "support/TestData.h"

#include <QAction>
#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using CompanyFileTest = MainWindowTest;

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

// The rights as the file system keeps them: Qt also reports the owner's as the user's.
QFileDevice::Permissions rightsOf(const QString& path)
{
    return QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

TEST_F(CompanyFileTest, OpenBackupRefusesAFileWithoutTheCompanyTablesBeforeSwitching)
{
    frmMain& w = open();
    App().gDB->execute("INSERT INTO Company(CompanyName) VALUES('Mine')");
    const QString notes = dataHome.filePath("notes.db");
    Database::open(notes)->execute("CREATE TABLE Notes(Text text)");
    const QString partial = dataHome.filePath("partial.db");
    Database::open(partial)->executeScript("CREATE TABLE Company(CompanyName text);"
                                           "CREATE TABLE Employee(FirstName text);");
    const struct {
        const char* name;
        QString path;
        const char* missing;
    } cases[] = {
        {"empty_file", writeFile(dataHome, "empty.db", ""),
         "Company, Employee, FileLayout, FileOut, FileOutWrk, Params, Params1099, Preparer, "
         "Vendor, SysParam"},
        {"other_database", notes,
         "Company, Employee, FileLayout, FileOut, FileOutWrk, Params, Params1099, Preparer, "
         "Vendor, SysParam"},
        {"some_tables_only", partial,
         "FileLayout, FileOut, FileOutWrk, Params, Params1099, Preparer, Vendor, SysParam"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray before = bytesOf(c.path);
        script->expectOpenFile(c.path);
        script->expectMessage("The backup file could not be opened: " + c.path
                              + " is not a Ledgerwick database: it lacks the tables "
                              + QString::fromLatin1(c.missing) + ".");
        w.FileOpenBackup()->trigger();
        EXPECT_EQ(w.FileOpenBackup()->text(), "Open Backup");
        EXPECT_EQ(scalar("SELECT CompanyName FROM Company"), "Mine");
        EXPECT_EQ(bytesOf(c.path), before);
    }
}

TEST_F(CompanyFileTest, ACompanyFileAndFolderMadeReadOnlyStaySoAndSavesSayWhy)
{
    {
        auto db = prepareCompanyFile();
        utlData::loadFileDef(*db);
        db->execute("INSERT INTO Company(CompanyName) VALUES('Read Only Co')");
    }
    const QString folder = dataHome.filePath("Ledgerwick");
    const auto readOnlyFolder = QFile::ReadOwner | QFile::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(companyFile(), QFile::ReadOwner));
    ASSERT_TRUE(QFile::setPermissions(folder, readOnlyFolder));
    // The superuser writes whatever the rights say; for anyone else they hold.
    const bool rightsHold = geteuid() != 0;
    if (rightsHold)
        script->expectMessage("File Def Load Error: attempt to write a readonly database");
    frmMain& w = open();
    EXPECT_EQ(rightsOf(companyFile()), QFile::ReadOwner);
    EXPECT_EQ(rightsOf(folder), readOnlyFolder);
    EXPECT_EQ(w.pnlCompany1->CompanyName->value(), "Read Only Co");
    if (rightsHold) {
        w.pnlCompany1->CompanyName->setValue("Changed");
        for (int panel = 0; panel < 4; ++panel)
            script->expectMessage("Form Save Error: attempt to write a readonly database");
        w.btnGenSave->press();
    }
    QFile::setPermissions(folder, readOnlyFolder | QFile::WriteOwner); // so that it can be removed
}

} // namespace

#include "database/UtlData.h"
#include "panels/PnlCompany.h"
#include "platform/Controls.h"
#include "platform/TextField.h"
#include "shell/MainWindowFixture.h"

#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using CompanyFileTest = MainWindowTest;

// The rights as the file system keeps them: Qt also reports the owner's as the user's.
QFileDevice::Permissions rightsOf(const QString& path)
{
    return QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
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

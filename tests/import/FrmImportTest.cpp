#include "import/FrmImport.h"

#include "platform/Dialogs.h"
#include "shell/Ledgerwick.h"
#include "support/ScriptedDialogs.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

class FrmImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = frmImport::instance();
        window->dvMatch->setRowCount(2);
        window->dvMatch->setItem(0, 0, new QTableWidgetItem("LastName"));
        window->dvMatch->setItem(1, 0, new QTableWidgetItem("FirstName"));
    }

    void TearDown() override
    {
        if (frmImport* open = frmImport::existing())
            open->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        App().gType.clear();
    }

    QString cell(int row, int column)
    {
        QTableWidgetItem* item = window->dvMatch->item(row, column);
        return item ? item->text() : QString();
    }

    DialogScript script;
    frmImport* window = nullptr;
};

TEST_F(FrmImportTest, TheTitleFollowsTheImportType)
{
    window->close();
    const std::pair<const char*, const char*> cases[] = {{"W2", "Import W2"},
                                                         {"1099", "Import 1099"}};
    for (const auto& [type, title] : cases) {
        SCOPED_TRACE(type);
        App().gType = type;
        QString shownTitle;
        script->expectModal([&](QDialog& shown) { shownTitle = shown.windowTitle(); });
        dialogs().showModal(*frmImport::instance());
        EXPECT_EQ(shownTitle, title);
    }
    EXPECT_EQ(frmImport::instance()->dvMatch->objectName(), "dvMatch");
}

TEST_F(FrmImportTest, EditItemsWorkOnTheGridsCurrentCell)
{
    window->dvMatch->setCurrentCell(0, 0);
    EXPECT_TRUE(window->handleMenuItem("EditCopy"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "LastName");

    window->dvMatch->setCurrentCell(1, 1);
    EXPECT_TRUE(window->handleMenuItem("EditPaste"));
    EXPECT_EQ(cell(1, 1), "LastName") << "pasting into an empty cell fills it";

    window->dvMatch->setCurrentCell(1, 0);
    EXPECT_TRUE(window->handleMenuItem("EditCut"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "FirstName");
    EXPECT_EQ(cell(1, 0), "");

    EXPECT_TRUE(window->handleMenuItem("EditSelectAll"));
    EXPECT_EQ(window->dvMatch->selectedItems().size(), 3);

    EXPECT_FALSE(window->handleMenuItem("EditUndo"));
    EXPECT_FALSE(window->handleMenuItem("FileQuit"));
}

} // namespace

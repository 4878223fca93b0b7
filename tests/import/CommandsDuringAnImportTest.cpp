#include "database/Messages.h"
#include "import/FrmImport.h"
#include "import/ImportWindowFixture.h"
#include "panels/PnlEmployee.h"
#include "platform/Database.h"
#include "platform/Ledgerwick.h"
#include "platform/LongWork.h"
#include "support/Accessibility.h"
#include "support/DuringWork.h"
#include "support/TempDb.h"
#include "support/TestData.h"
#include "support/WindowSystemInput.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kRows = 2000;
// Keyed in before the import, which adds to them.
constexpr int kEmployeesBefore = 3;

// The main window on a company with a few employees, importing many more from a file while
// commands arrive as an accessibility client sends them.
class CommandsDuringAnImport : public ImportWindowTest {
protected:
    CommandsDuringAnImport()
    {
        auto db = prepareCompanyFile();
        for (int i = 1; i <= kEmployeesBefore; ++i)
            db->execute("INSERT INTO Employee(LastName) VALUES(?)", {QStringLiteral("Kept %1").arg(i)});
        QByteArray rows = "LastName,FedWages\n";
        for (int i = 0; i < kRows; ++i)
            rows += "Name " + QByteArray::number(i) + "," + QByteArray::number(i) + ".25\n";
        path = writeFile("employees.csv", rows);
        LongWork::keepAliveInterval = std::chrono::milliseconds(0);
    }
    ~CommandsDuringAnImport() override { LongWork::keepAliveInterval = keepAliveInterval_; }

    // Imports the file's rows as employees, with `act` run when half of them are stored.
    void importWhile(const std::function<void(frmImport&)>& act)
    {
        // The import lets events through after each row.
        int rowsStored = 0;
        importWhen([&](frmImport&) { return ++rowsStored == kRows / 2; }, act);
    }

    // The same, with `act` run the first time that events get through once `ready` holds.
    void importWhen(const std::function<bool(frmImport&)>& ready,
                    const std::function<void(frmImport&)>& act)
    {
        withImportWindow("ActionImportW2", [&](frmImport& w) {
            find(w, path);
            const DuringWork hook([&] { return ready(w); }, [&] { act(w); });
            click(w.btnImport);
        });
    }

    QString path;

private:
    const std::chrono::milliseconds keepAliveInterval_ = LongWork::keepAliveInterval;
};

TEST_F(CommandsDuringAnImport, QuitAndClosingTheMainWindowWaitForEveryRowThenEndTheProgram)
{
    struct Way {
        const char* name;
        std::function<void(frmMain&)> ask;
    };
    const Way ways[] = {
        {"Quit from the File menu", [](frmMain& w) { pressAccessibly(w.menuItem("FileQuit")); }},
        {"the main window closed", [](frmMain& w) { EXPECT_FALSE(w.close()); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        open();
        const Database* connection = App().gDB.get();
        const int exitCode = runUntilQuit([&] {
            importWhile([&](frmImport&) {
                way.ask(*window);
                EXPECT_EQ(App().gDB.get(), connection) << "the import keeps its connection";
            });
            EXPECT_EQ(App().gDB.get(), connection) << "until the import's handler has returned";
        });
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(App().gDB, nullptr);
        // Committed whole before the program ended.
        auto db = Database::open(companyFile());
        EXPECT_EQ(rowCount(*db, "Employee"), kEmployeesBefore + kRows);
        EXPECT_EQ(scalarOf(*db, "SELECT sum(FedWages) FROM Employee"), "1999500.0");
        db->execute("DELETE FROM Employee WHERE LastName LIKE 'Name %'");
        delete window;
        window = nullptr;
    }
}

TEST_F(CommandsDuringAnImport, EveryOtherCommandIsRefusedAndTheImportWindowWaitsForItsEnd)
{
    open();
    const Database* connection = App().gDB.get();
    const QString refusal = msg::ImportStillRunning;
    EXPECT_EQ(refusal, "The rows are still being imported. Try again once the import has finished.");
    importWhile([&](frmImport& w) {
        for (const char* item : {"FileOpenBackup", "ActionNewCompany", "ActionBackup", "ActionImportW2",
                                 "ActionImport1099", "ActionFileW2", "ActionFile1099"}) {
            SCOPED_TRACE(item);
            const qsizetype shownBefore = script->shown().size();
            script->expectMessage(refusal);
            pressAccessibly(window->menuItem(item));
            EXPECT_EQ(script->shown().mid(shownBefore), QStringList{"message: " + refusal});
        }
        // Another file, another import or closing the window would pull the rows from under
        // the import: its buttons wait, and so does its close.
        for (QPushButton* button : {w.btnFind, w.btnImport, w.btnClose}) {
            SCOPED_TRACE(button->objectName().toStdString());
            EXPECT_FALSE(button->isEnabled());
            EXPECT_FALSE(offersAccessiblePress(button));
        }
        EXPECT_FALSE(w.close());
        EXPECT_TRUE(w.isVisible());
    });
    EXPECT_TRUE(script->allAnswered());
    EXPECT_EQ(frmImport::existing(), nullptr) << "closed once the rows were in";
    EXPECT_EQ(App().gDB.get(), connection);
    EXPECT_EQ(window->FileOpenBackup()->text(), "Open Backup");
    EXPECT_EQ(rowCount(*App().gDB, "Employee"), kEmployeesBefore + kRows);
    EXPECT_EQ(window->lstEmployee->rowCount(), kEmployeesBefore + kRows);
}

// A click on the employee panel's Save while the rows come in goes nowhere: kept for later, it
// would run once the import had refilled the list and started the panel on a new record, and
// store an empty employee.
TEST_F(CommandsDuringAnImport, AClickDuringTheImportIsDroppedNotRunAfterIt)
{
    open();
    QApplication::setActiveWindow(window);
    window->tpW2->setCurrentIndex(1);
    window->lstEmployee->selectRow(0);
    ASSERT_EQ(window->pnlEmployee1->fEditType, "u");
    bool busy = false;
    importWhile([&](frmImport&) {
        busy = busyCursorShown();
        queueClick(window->pnlEmployee1->btnSave);
        queueClick(window->pnlEmployee1->btnEmpDel);
    });
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(busy) << "a busy cursor shows while the import runs";
    EXPECT_FALSE(busyCursorShown());
    EXPECT_EQ(rowCount(*App().gDB, "Employee"), kEmployeesBefore + kRows);
    EXPECT_EQ(scalarOf(*App().gDB, "SELECT count(*) FROM Employee WHERE LastName IS NULL OR LastName = ''"), "0");
    EXPECT_EQ(window->pnlEmployee1->fEditType, "i") << "the panel the import reset stays so";
    EXPECT_TRUE(script->allAnswered());
}

// An accessibility client's press of the employee panel's Save and Delete that arrives as the
// import ends, with its rows in, the list refilled and the panel started on a new record, clicks
// while the import still holds the file: each is refused, and nothing of them runs once the
// import is over (a Save of an empty employee, a Delete's question).
TEST_F(CommandsDuringAnImport, SaveAndDeletePressedAccessiblyAsTheImportEndsAreRefusedNotRunAfterIt)
{
    open();
    window->tpW2->setCurrentIndex(1);
    window->lstEmployee->selectRow(0);
    ASSERT_EQ(window->pnlEmployee1->fEditType, "u");
    const QString refusal = msg::ImportStillRunning;
    bool panelReset = false;
    importWhen([&](frmImport&) { return window->lstEmployee->rowCount() == kEmployeesBefore + kRows; },
               [&](frmImport& w) {
                   panelReset = window->pnlEmployee1->fEditType == "i"
                                && w.lblMsg->text() == QString::number(kRows) + msg::RowsLoaded;
                   startRefusedPresses(*script, refusal,
                                       {window->pnlEmployee1->btnSave, window->pnlEmployee1->btnEmpDel});
               });
    EXPECT_TRUE(panelReset) << "pressed as the import ends, not earlier";
    expectOnlyTheRefusals(*script, refusal, 2);
    EXPECT_EQ(rowCount(*App().gDB, "Employee"), kEmployeesBefore + kRows) << "no Save or Delete ran";
    EXPECT_EQ(scalarOf(*App().gDB, "SELECT count(*) FROM Employee WHERE LastName IS NULL OR LastName = ''"), "0");
    EXPECT_EQ(window->pnlEmployee1->fEditType, "i");
}

} // namespace

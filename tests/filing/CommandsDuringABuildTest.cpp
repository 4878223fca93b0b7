#include "database/Messages.h"
#include "filing/FilingFixture.h"
#include "filing/FrmFile.h"
#include "panels/PnlEmployee.h"
#include "panels/PnlParam1099.h"
#include "panels/PnlVendor.h"
#include "platform/Database.h"
#include "platform/Ledgerwick.h"
#include "platform/LongWork.h"
#include "shell/MainWindowFixture.h"
#include "shell/TbMain.h"
#include "support/Accessibility.h"
#include "support/DuringWork.h"
#include "support/TestData.h"
#include "support/WindowSystemInput.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// More employees than the record builder builds between two reports of its progress (4096), so
// that the build lets events through in the middle of the employees' records.
constexpr int kEmployees = 5000;

// The main window on a saved company of many employees, whose W-2 file is built from the menu
// while commands arrive as an accessibility client sends them.
class CommandsDuringABuild : public MainWindowTest {
protected:
    CommandsDuringABuild() : outPath(outDir.filePath("W2REPORT.txt"))
    {
        auto db = prepareCompanyFile();
        saveGeneralPage(*db);
        Transaction keying(*db);
        for (int i = 1; i <= kEmployees; ++i)
            insertRow(*db, "Employee",
                      {{"FirstName", "Ann"},
                       {"LastName", QStringLiteral("Lee %1").arg(i)},
                       {"SSN", QStringLiteral("123-45-%1").arg(i, 4, 10, QLatin1Char('0'))},
                       {"FedWages", 1000}});
        insertRow(*db, "Vendor", {{"Name1", "Acme"}, {"TIN", "361234567"}, {"Box1", 10}});
        keying.commit();
        LongWork::keepAliveInterval = std::chrono::milliseconds(0);
    }
    ~CommandsDuringABuild() override { LongWork::keepAliveInterval = keepAliveInterval_; }

    // Opens the W-2 filing window from the menu, chooses the file and presses "Build", with
    // `act` run in the middle of the employees' records.
    void buildWhile(const std::function<void()>& act)
    {
        // Events get through once for the "Building RW record..." line; the next time is inside
        // the employees' query.
        bool rwLineShown = false;
        buildWhen(
            [&](frmFile& filing) {
                const bool rwLast =
                    filing.taMsg->toPlainText().endsWith(QLatin1String("Building RW record...\n"));
                const bool insideTheQuery = rwLineShown && rwLast;
                rwLineShown = rwLast;
                return insideTheQuery;
            },
            act);
    }

    // The same, with `act` run the first time that events get through once `ready` holds.
    void buildWhen(const std::function<bool(frmFile&)>& ready, const std::function<void()>& act)
    {
        script->expectModal([&](QDialog& shown) {
            auto& filing = static_cast<frmFile&>(shown);
            script->expectSaveFile(outPath);
            filing.btnFind->press();
            const DuringWork hook([&] { return ready(filing); }, act);
            filing.btnBuild->press();
        });
        window->menuItem("ActionFileW2")->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A complete W-2 file of every employee: counted from the records themselves.
    void expectWholeFile()
    {
        const QStringList records = readRecords(outPath, 512);
        ASSERT_GE(records.size(), 2);
        EXPECT_TRUE(records.first().startsWith("RA"));
        EXPECT_TRUE(records.last().startsWith("RF"));
        EXPECT_EQ(recordsOf(records, "RW").size(), kEmployees);
        const QStringList totals = recordsOf(records, "RT");
        ASSERT_EQ(totals.size(), 1);
        EXPECT_EQ(totals.first().mid(2, 7), QStringLiteral("%1").arg(kEmployees, 7, 10, QLatin1Char('0')))
            << "RT 3-9, Number of RW Records";
    }

    QTemporaryDir outDir;
    QString outPath;

private:
    const std::chrono::milliseconds keepAliveInterval_ = LongWork::keepAliveInterval;
};

TEST_F(CommandsDuringABuild, QuitAndClosingTheMainWindowWaitForTheBuildThenEndTheProgram)
{
    struct Way {
        const char* name;
        std::function<void(frmMain&)> ask;
    };
    const Way ways[] = {
        {"Quit from the File menu", [](frmMain& w) { pressAccessibly(w.menuItem("FileQuit")); }},
        {"the main window closed",
         [](frmMain& w) {
             EXPECT_FALSE(w.close());
             EXPECT_TRUE(w.isVisible());
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        QFile::remove(outPath);
        open();
        const Database* connection = App().gDB.get();
        const int exitCode = runUntilQuit([&] {
            buildWhile([&] {
                way.ask(*window);
                EXPECT_EQ(App().gDB.get(), connection) << "the build keeps its connection";
            });
            EXPECT_EQ(App().gDB.get(), connection) << "until the build's handler has returned";
        });
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(App().gDB, nullptr);
        expectWholeFile();
        // The build's work tables were committed before the file was written; nothing was lost.
        auto db = Database::open(companyFile());
        EXPECT_EQ(rowCount(*db, "Employee"), kEmployees);
        EXPECT_EQ(rowCount(*db, "FileOut"), readRecords(outPath, 512).size());
        delete window;
        window = nullptr;
    }
}

TEST_F(CommandsDuringABuild, EveryOtherCommandThatWouldChangeTheFileIsRefusedAndTheBuildGoesOn)
{
    open();
    const Database* connection = App().gDB.get();
    const QString refusal = msg::BuildStillRunning.arg("W2");
    EXPECT_EQ(refusal, "The W2 file is still being built. Try again once the build has finished.");

    struct Command {
        QString name;
        std::function<void()> press;
    };
    std::vector<Command> commands;
    // The menu items and the toolbar buttons, the other build and the imports included.
    for (const char* item : {"FileOpenBackup", "ActionNewCompany", "ActionBackup", "ActionImportW2",
                             "ActionImport1099", "ActionFileW2", "ActionFile1099"})
        commands.push_back({item, [this, item] { pressAccessibly(window->menuItem(item)); }});
    for (QAction* item : window->tbMain1->items())
        if (!item->isSeparator())
            commands.push_back({item->objectName(), [item] { pressAccessibly(item); }});
    // The Saves, and the Deletes that save a deletion.
    const std::pair<const char*, QWidget*> buttons[] = {
        {"General Save", window->btnGenSave},
        {"employee Save", window->pnlEmployee1->btnSave},
        {"employee Delete", window->pnlEmployee1->btnEmpDel},
        {"payee Save", window->pnlVendor1->btnSave},
        {"payee Delete", window->pnlVendor1->btnDelete},
        // Unticked, it would clear every payee's Fed/State code.
        {"Federal / State", window->pnlParam10991->s_FedState},
    };
    App().gDB->execute("UPDATE Vendor SET CombineFedStateCd = '39'");
    window->pnlParam10991->s_FedState->click();
    ASSERT_TRUE(window->pnlParam10991->s_FedState->isChecked());
    for (const auto& [name, button] : buttons)
        commands.push_back({name, [button = button] { pressAccessibly(button); }});

    buildWhile([&] {
        for (const Command& command : commands) {
            SCOPED_TRACE(command.name.toStdString());
            const qsizetype shownBefore = script->shown().size();
            script->expectMessage(refusal);
            command.press();
            EXPECT_EQ(script->shown().mid(shownBefore), QStringList{"message: " + refusal});
        }
    });
    EXPECT_TRUE(script->allAnswered());
    expectWholeFile();
    EXPECT_EQ(App().gDB.get(), connection);
    EXPECT_EQ(window->FileOpenBackup()->text(), "Open Backup");
    EXPECT_EQ(rowCount(*App().gDB, "Employee"), kEmployees);
    EXPECT_EQ(rowCount(*App().gDB, "Vendor"), 1);
    EXPECT_EQ(window->lstEmployee->rowCount(), kEmployees);
    EXPECT_TRUE(window->pnlParam10991->s_FedState->isChecked());
    EXPECT_EQ(scalarOf(*App().gDB, "SELECT CombineFedStateCd FROM Vendor"), "39");
}

// What the person clicks or types while the build runs goes nowhere. The window system hands it
// over while the build lets events through, and it is dropped there, not kept for later, where
// it would land on what the build has left: here a Save of the new, empty employee record and a
// Quit.
TEST_F(CommandsDuringABuild, ClicksAndKeysPressedDuringTheBuildAreDroppedNotRunAfterIt)
{
    open();
    QApplication::setActiveWindow(window);
    window->tpW2->setCurrentIndex(1);
    ASSERT_EQ(window->pnlEmployee1->fEditType, "i");
    bool busy = false;
    buildWhile([&] {
        busy = busyCursorShown();
        queueClick(window->pnlEmployee1->btnSave);
        queueKey(window, Qt::Key_Q, Qt::ControlModifier);
    });
    // As the program's event loop goes on once the filing window is closed, with the main
    // window active again.
    QApplication::setActiveWindow(window);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(busy) << "a busy cursor shows while the build runs";
    EXPECT_FALSE(busyCursorShown());
    expectWholeFile();
    ASSERT_NE(App().gDB, nullptr) << "no Quit ran";
    EXPECT_EQ(rowCount(*App().gDB, "Employee"), kEmployees) << "no Save ran";
    EXPECT_TRUE(script->allAnswered());
}

// An accessibility client's press of the employee panel's Save and Delete that arrives as the
// build ends, with its file already written, clicks while the build still holds the file: each
// is refused, and nothing of them runs once the build is over (a Save of the new, empty record,
// a Delete's question).
TEST_F(CommandsDuringABuild, SaveAndDeletePressedAccessiblyAsTheBuildEndsAreRefusedNotRunAfterIt)
{
    open();
    window->tpW2->setCurrentIndex(1);
    ASSERT_EQ(window->pnlEmployee1->fEditType, "i");
    const QString refusal = msg::BuildStillRunning.arg("W2");
    bool fileWritten = false;
    buildWhen([&](frmFile&) { return QFile::exists(outPath); },
              [&] {
                  const QStringList records = readRecords(outPath, 512);
                  fileWritten = !records.isEmpty() && records.last().startsWith("RF");
                  startRefusedPresses(*script, refusal,
                                      {window->pnlEmployee1->btnSave, window->pnlEmployee1->btnEmpDel});
              });
    EXPECT_TRUE(fileWritten) << "pressed as the build ends, not earlier";
    expectOnlyTheRefusals(*script, refusal, 2);
    EXPECT_EQ(rowCount(*App().gDB, "Employee"), kEmployees) << "no Save ran";
    EXPECT_FALSE(window->pnlEmployee1->btnSave->isDown());
}

} // namespace

#include "filing/FrmFile.h"

#include "database/Messages.h"
#include "filing/FilingFixture.h"
#include "panels/PnlCompany.h"
#include "panels/PnlEmployee.h"
#include "panels/PnlParam1099.h"
#include "panels/PnlParamW2.h"
#include "panels/PnlPreparer.h"
#include "panels/PnlVendor.h"
#include "platform/Dialogs.h"
#include "platform/Ledgerwick.h"
#include "platform/QtDialogService.h"
#include "shell/MainWindowFixture.h"
#include "support/Accessibility.h"
#include "support/ChangeBeforeMove.h"
#include "support/FileRights.h"
#include "support/FolderSyncs.h"
#include "support/OtherCopy.h"
#include "support/RectPrinter.h"
#include "support/RefusedTargets.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDb.h"
#include "support/TestData.h"
#include "support/UserInput.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

class FrmFileTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (frmFile* window = frmFile::existing())
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        App().gType.clear();
    }

    DialogScript script;
};

TEST_F(FrmFileTest, TheTitleFollowsTheFilingType)
{
    const std::pair<const char*, const char*> cases[] = {
        {"W2", "File W2"}, {"1099", "File 1099"}, {"", "File 1099"}};
    for (const auto& [type, title] : cases) {
        SCOPED_TRACE(type);
        App().gType = type;
        QString shownTitle;
        script->expectModal([&](QDialog& window) { shownTitle = window.windowTitle(); });
        dialogs().showModal(*frmFile::instance());
        EXPECT_EQ(shownTitle, title);
    }
}

TEST_F(FrmFileTest, TheWindowShowsItsControlsAsDesigned)
{
    frmFile* window = frmFile::instance();
    EXPECT_EQ(window->size(), QSize(618, 422));
    EXPECT_EQ(window->minimumSize(), QSize(64, 64));
    EXPECT_EQ(window->windowTitle(), "File");
    EXPECT_EQ(window->Label1->text(), "File Path");
    EXPECT_EQ(window->btnFind->text(), "Browse");
    EXPECT_EQ(window->btnBuild->text(), "Build");
    EXPECT_EQ(window->btnClose->text(), "Close");
    EXPECT_EQ(window->lblMsg->text(), "Messages");
    EXPECT_EQ(window->txtFileName->width(), 451);
    EXPECT_EQ(window->taMsg->size(), QSize(543, 273));
    EXPECT_TRUE(window->taMsg->isReadOnly());
    EXPECT_EQ(window->taMsg->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_FALSE(window->taMsg->focusPolicy() & Qt::TabFocus) << "Tab skips the message area";
    for (PushButton* button : {window->btnFind, window->btnBuild, window->btnClose}) {
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }
    EXPECT_EQ(window->txtFileName->nextInFocusChain(), window->btnFind);
    EXPECT_EQ(window->btnFind->nextInFocusChain(), window->btnBuild);
    EXPECT_EQ(window->btnBuild->nextInFocusChain(), window->btnClose);
    // Every control lies inside the window and none overlaps another.
    const QList<QWidget*> controls = {window->Label1, window->txtFileName, window->btnFind,
                                      window->lblMsg, window->taMsg, window->btnBuild,
                                      window->btnClose};
    for (QWidget* control : controls) {
        EXPECT_TRUE(window->rect().contains(control->geometry())) << control->objectName().toStdString();
        for (QWidget* other : controls) {
            if (other != control) {
                EXPECT_FALSE(control->geometry().intersects(other->geometry()))
                    << control->objectName().toStdString() << " / "
                    << other->objectName().toStdString();
            }
        }
    }
}

TEST_F(FrmFileTest, NeitherReturnNorEscapePressesAButtonOrClosesTheWindow)
{
    App().gType = "W2";
    script->expectModal([](QDialog& shown) {
        auto& window = static_cast<frmFile&>(shown);
        for (PushButton* button : {window.btnFind, window.btnBuild, window.btnClose}) {
            SCOPED_TRACE(button->text().toStdString());
            button->setFocus();
            // Build without a chosen file and Browse would show a dialog the script does not
            // expect; Close would close the window.
            QTest::keyClick(button, Qt::Key_Return);
            QTest::keyClick(button, Qt::Key_Escape);
            EXPECT_TRUE(window.isVisible());
        }
    });
    dialogs().showModal(*frmFile::instance());
}

TEST_F(FrmFileTest, BrowseOffersTheModesFileNameAndCancelKeepsTheChoice)
{
    App().gType = "W2";
    frmFile* window = frmFile::instance();
    script->expectSaveFile("/tmp/first/W2REPORT.txt");
    window->btnFind->press();
    EXPECT_EQ(script->lastSuggestedName, "W2REPORT.txt");
    EXPECT_EQ(window->outFile, "/tmp/first/W2REPORT.txt");
    EXPECT_EQ(window->txtFileName->text(), QDir::toNativeSeparators("/tmp/first/W2REPORT.txt"));

    script->expectSaveFile(""); // cancelled
    window->btnFind->press();
    EXPECT_EQ(window->outFile, "/tmp/first/W2REPORT.txt");
    EXPECT_EQ(window->txtFileName->text(), QDir::toNativeSeparators("/tmp/first/W2REPORT.txt"));

    App().gType = "1099";
    script->expectSaveFile("");
    window->btnFind->press();
    EXPECT_EQ(script->lastSuggestedName, "IRSTax.txt");
}

TEST_F(FrmFileTest, BuildWithoutAChosenFileSaysSo)
{
    App().gType = "W2";
    frmFile* window = frmFile::instance();
    window->txtFileName->setText("/tmp/typed-not-chosen.txt"); // typing is never read
    script->expectMessage("Choose the file to write with \"Browse\" first, then press \"Build\".");
    window->btnBuild->press();
    EXPECT_TRUE(window->taMsg->toPlainText().isEmpty());
    EXPECT_FALSE(QFile::exists("/tmp/typed-not-chosen.txt"));
}

TEST_F(FrmFileTest, OneWindowAtATimeAndAFreshOneAfterClosing)
{
    App().gType = "W2";
    QPointer<frmFile> first = frmFile::instance();
    EXPECT_EQ(frmFile::instance(), first.data());
    script->expectModal([](QDialog& window) {
        static_cast<frmFile&>(window).btnClose->press();
        EXPECT_FALSE(window.isVisible());
    });
    dialogs().showModal(*first);
    EXPECT_EQ(frmFile::existing(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "a closed window is deleted";
    frmFile* second = frmFile::instance();
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(second->btnClose->text(), "Close");
}

TEST_F(FrmFileTest, TheRecordBuilderReachesItsRowCount)
{
    frmFile* window = frmFile::instance();
    EXPECT_EQ(window->recCount, 0);
    ASSERT_EQ(utlData::recCountSink(), window);
    utlData::recCountSink()->setRecCount(7);
    EXPECT_EQ(window->recCount, 7);

    window->close();
    frmFile* next = frmFile::instance();
    EXPECT_EQ(utlData::recCountSink(), next);
    // The first window is deleted only now, after the next one registered itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(utlData::recCountSink(), next);
    next->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(utlData::recCountSink(), nullptr);
}

// The filing window opened from the main window's Actions menu on a saved company, as a person
// uses it: Browse, Build, read the messages.
class FilingFromMainWindow : public MainWindowTest {
protected:
    FilingFromMainWindow() : outPath(outDir.filePath("W2REPORT.txt"))
    {
        auto db = prepareCompanyFile();
        saveGeneralPage(*db);
        insertRow(*db, "Employee", {{"FirstName", "Ann"}, {"LastName", "O'Neil"},
                                    {"SSN", "123-45-6789"}, {"FedWages", 1000}, {"AllocTips", 5}});
        insertRow(*db, "Vendor", {{"Name1", "Acme"}, {"TIN", "361234567"}, {"Addr", "9 Forge Ln"},
                                  {"City", "Gary"}, {"State", "IN"}, {"Zip", "46402"},
                                  {"Box1", 10}, {"Box7", 99}});
    }

    // Opens the filing window with the menu item and runs `whileOpen` in it.
    void fileFromMenu(const char* item, std::function<void(frmFile&)> whileOpen)
    {
        script->expectModal([&](QDialog& window) { whileOpen(static_cast<frmFile&>(window)); });
        window->menuItem(QString::fromLatin1(item))->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens the filing window with the menu item, chooses `path` and presses "Build": the file is
    // written, or the build refuses with `refusal` and builds nothing.
    void buildFromMenu(const char* item, const QString& path, const QString& refusal)
    {
        QFile::remove(path);
        fileFromMenu(item, [&](frmFile& filing) {
            script->expectSaveFile(path);
            filing.btnFind->press();
            if (!refusal.isEmpty())
                script->expectMessage(refusal);
            filing.btnBuild->press();
            if (!refusal.isEmpty()) {
                EXPECT_TRUE(filing.taMsg->toPlainText().isEmpty()) << "nothing was built";
            }
        });
        EXPECT_EQ(QFile::exists(path), refusal.isEmpty());
    }

    QTemporaryDir outDir;
    QString outPath;
};

// Counts the paints of the message label, and notes whether the buttons were enabled then.
struct PaintWatch : QObject {
    explicit PaintWatch(frmFile& window) : window(window) { window.lblMsg->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            buttonsEnabled = buttonsEnabled || window.btnBuild->isEnabled() || window.btnClose->isEnabled();
        }
        return false;
    }
    frmFile& window;
    int paints = 0;
    bool buttonsEnabled = false;
};

TEST_F(FilingFromMainWindow, BuildWritesTheFileAndShowsItsProgress)
{
    open();
    fileFromMenu("ActionFileW2", [&](frmFile& filing) {
        script->expectSaveFile(outPath);
        filing.btnFind->press();
        {
            PaintWatch watch(filing);
            filing.btnBuild->press();
            EXPECT_GE(watch.paints, 7) << "each progress line shows at once, during the build";
            EXPECT_FALSE(watch.buttonsEnabled) << "no button works while the build runs";
        }
        EXPECT_TRUE(filing.btnBuild->isEnabled());
        EXPECT_EQ(filing.taMsg->toPlainText(),
                  "Building RA record...\nBuilding RE record...\nBuilding RW record...\n"
                  "Building RO record...\nBuilding RT record...\nBuilding RU record...\n"
                  "Building RF record...\n");
        EXPECT_EQ(readRecords(outPath, 512).size(), 7);
        // Pressed again: a second set of lines below the first, the file replaced, not appended.
        filing.btnBuild->press();
        EXPECT_EQ(filing.taMsg->toPlainText().count("Building RA record..."), 2);
        EXPECT_EQ(readRecords(outPath, 512).size(), 7);
    });
    EXPECT_TRUE(script->allAnswered());
}

TEST_F(FilingFromMainWindow, The1099BuildListsAmountsItCannotReport)
{
    open();
    const QString path = outDir.filePath("IRSTax.txt");
    fileFromMenu("ActionFile1099", [&](frmFile& filing) {
        script->expectSaveFile(path);
        filing.btnFind->press();
        filing.btnBuild->press();
        EXPECT_TRUE(filing.taMsg->toPlainText().contains(
            "Not reported for 1099-NEC, written as zeros: Box7 99.00 of payee Acme (TIN 361234567)."));
        const QStringList records = readRecords(path, 748);
        ASSERT_EQ(records.size(), 5);
        EXPECT_EQ(records[2].mid(126, 12), "000000000000") << "box 7 of a 1099-NEC";
    });
}

TEST_F(FilingFromMainWindow, ChangesOnTheGeneralPageMustBeSavedFirst)
{
    frmMain& w = open();
    QTest::keyClick(w.pnlParam1->TaxYear, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w.pnlParam1->TaxYear, "2025"); // typed, not saved
    QTest::keyClicks(w.pnlCompany1->control<TextField>("CompanyName"), " Ltd");
    fileFromMenu("ActionFileW2", [&](frmFile& filing) {
        script->expectSaveFile(outPath);
        filing.btnFind->press();
        script->expectMessage(
            "The General page shows changes that are not saved (Employer, W2 Parameters). The "
            "file is built from the saved data: press \"Save\" on the General page first, then "
            "build the file.");
        filing.btnBuild->press();
        EXPECT_TRUE(filing.taMsg->toPlainText().isEmpty());
    });
    EXPECT_FALSE(QFile::exists(outPath));

    // Once saved, the build goes ahead with what was saved.
    w.btnGenSave->press();
    fileFromMenu("ActionFileW2", [&](frmFile& filing) {
        script->expectSaveFile(outPath);
        filing.btnFind->press();
        filing.btnBuild->press();
    });
    const QStringList records = readRecords(outPath, 512);
    ASSERT_GE(records.size(), 2);
    EXPECT_EQ(records[1].mid(2, 4), "2025") << "the RE tax year";
    EXPECT_EQ(records[1].mid(39, 20), "HARBOR  PINE INC LTD");
}

// The file is built from the saved rows: an employee's or payee's change typed on its panel and
// not saved would be left out without a word, so the build refuses until it is saved. A row
// picked and left as it was is no change.
TEST_F(FilingFromMainWindow, ChangesOnTheEmployeeOrPayeePanelMustBeSavedFirst)
{
    {
        auto db = Database::open(companyFile());
        db->execute("UPDATE Employee SET FedWages = 22100.10, RetirePlan = 1");
        db->execute("UPDATE Vendor SET Box1 = 1250.5, TINType = 1");
    }
    frmMain& w = open();
    const QString w2Path = outDir.filePath("W2REPORT.txt");
    const QString path1099 = outDir.filePath("IRSTax.txt");
    // Picks the first row of the list and types a new amount into the field.
    const auto typeAmount = [](ListBox& list, TextField& field, const char* amount) {
        list.selectRow(0);
        field.setFocus();
        QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&field, amount);
    };
    const QString saveFirst = " that are not saved. The file is built from the saved data: press "
                              "\"Save\" on the %1 page first, then build the file.";

    w.lstEmployee->selectRow(0);
    w.lstVendor->selectRow(0);
    buildFromMenu("ActionFileW2", w2Path, QString());
    buildFromMenu("ActionFile1099", path1099, QString());
    ASSERT_TRUE(QFile::remove(w2Path));
    ASSERT_TRUE(QFile::remove(path1099));

    typeAmount(*w.lstEmployee, *w.pnlEmployee1->FedWages, "22200.10");
    const QString ann = "The W2 page shows changes to employee O'Neil, Ann (SSN 123-45-6789)";
    buildFromMenu("ActionFileW2", w2Path, ann + saveFirst.arg("W2"));
    EXPECT_FALSE(QFile::exists(w2Path));
    typeAmount(*w.lstVendor, *w.pnlVendor1->Box1, "1300.25");
    buildFromMenu("ActionFile1099", path1099,
          "The 1099 page shows changes to payee Acme (TIN 361234567)" + saveFirst.arg("1099"));
    EXPECT_FALSE(QFile::exists(path1099));

    // With the General page changed as well, one message asks for both.
    QTest::keyClicks(w.pnlCompany1->control<TextField>("CompanyName"), " Ltd");
    buildFromMenu("ActionFileW2", w2Path,
          "The General page shows changes that are not saved (Employer). The file is built from "
          "the saved data: press \"Save\" on the General page first, then build the file.\n\n"
              + ann + saveFirst.arg("W2"));
    w.btnGenSave->press();

    // Saved, the change is what the file carries.
    w.pnlEmployee1->btnSave->press();
    buildFromMenu("ActionFileW2", w2Path, QString());
    const QStringList w2 = readRecords(w2Path, 512);
    ASSERT_GE(w2.size(), 3);
    EXPECT_EQ(w2[2].mid(187, 11), "00002220010") << "RW wages";
    w.pnlVendor1->btnSave->press();
    buildFromMenu("ActionFile1099", path1099, QString());
    const QStringList f1099 = readRecords(path1099, 748);
    ASSERT_GE(f1099.size(), 3);
    EXPECT_EQ(f1099[2].mid(54, 12), "000000130025") << "B box 1";

    // A new employee typed in and not saved.
    w.pnlEmployee1->btnEmpAdd->press();
    QTest::keyClicks(w.pnlEmployee1->FirstName, "Bo");
    QTest::keyClicks(w.pnlEmployee1->LastName, "Baker");
    buildFromMenu("ActionFileW2", w2Path,
          "The W2 page shows changes to employee Baker, Bo" + saveFirst.arg("W2"));
}

// Entering and leaving fields without typing is no change, whatever form the file stores a
// value in: a field that completes its value on leaving (an SSN gets its hyphens) or reads it as
// an amount still holds the stored value. A typed change is still refused.
TEST_F(FilingFromMainWindow, FieldsEnteredAndLeftWithoutTypingAreNoChange)
{
    struct StoredForm {
        const char* name;
        const char* employeeSsn;
        const char* employerSsn;
        const char* wages;
        const char* box1;
        const char* tin;
    };
    const StoredForm forms[] = {
        // As an import stores them: the digits alone, an amount as its text.
        {"bare", "111223333", "222334444", "1250", "1,300.5", "361234567"},
        // As the panels store them, and a TIN typed by another program with its hyphen.
        {"hyphenated", "111-22-3333", "222-33-4444", "1250.00", "1300.50", "36-1234567"},
    };
    // Tab leads once round every field of the page, then a click goes into the SSN and out.
    const auto enterAndLeave = [](frmMain& w, int page, QWidget* first, TextField* ssn) {
        w.tpW2->setCurrentIndex(page);
        enterAndLeaveEveryField(first, ssn);
    };
    const QString w2Path = outDir.filePath("W2REPORT.txt");
    const QString path1099 = outDir.filePath("IRSTax.txt");

    for (const StoredForm& form : forms) {
        SCOPED_TRACE(form.name);
        {
            auto db = Database::open(companyFile());
            db->execute("UPDATE Employee SET SSN = ?, FedWages = ?", {form.employeeSsn, form.wages});
            db->execute("UPDATE Company SET SSN = ?", {form.employerSsn});
            db->execute("UPDATE Vendor SET Box1 = ?, TIN = ?", {form.box1, form.tin});
        }
        frmMain& w = open();
        QApplication::setActiveWindow(&w);
        w.lstEmployee->selectRow(0);
        w.lstVendor->selectRow(0);
        ASSERT_EQ(w.pnlEmployee1->SSN->value(), form.employeeSsn);

        enterAndLeave(w, 0, w.pnlPreparer1->Preparer, w.pnlCompany1->SSN);
        enterAndLeave(w, 1, w.pnlEmployee1->FirstName, w.pnlEmployee1->SSN);
        enterAndLeave(w, 2, w.pnlVendor1->Name1, nullptr);
        EXPECT_EQ(w.pnlEmployee1->SSN->text(), "111-22-3333") << "completed on leaving";
        EXPECT_EQ(w.pnlCompany1->SSN->text(), "222-33-4444");
        EXPECT_EQ(w.pnlVendor1->TIN->text(), form.tin) << "shown as stored, as Save stores it";
        buildFromMenu("ActionFileW2", w2Path, QString());
        buildFromMenu("ActionFile1099", path1099, QString());

        // A real change is refused, named by what the panel shows.
        QApplication::setActiveWindow(&w);
        w.tpW2->setCurrentIndex(1);
        retype(w.pnlEmployee1->SSN, "111223334");
        buildFromMenu("ActionFileW2", w2Path,
              "The W2 page shows changes to employee O'Neil, Ann (SSN 111-22-3334) that are not "
              "saved. The file is built from the saved data: press \"Save\" on the W2 page "
              "first, then build the file.");
        QApplication::setActiveWindow(&w);
        w.tpW2->setCurrentIndex(0);
        retype(w.pnlCompany1->SSN, "222334445");
        buildFromMenu("ActionFile1099", path1099,
              "The General page shows changes that are not saved (Employer). The file is built "
              "from the saved data: press \"Save\" on the General page first, then build the "
              "file.");
        delete window;
        window = nullptr;
    }
    EXPECT_TRUE(script->allAnswered());
}

// The message that asks to save first is no build: while it is on the screen, a Save pressed
// (here by an accessibility client) runs as at any other time, and is not told that the file is
// still being built.
TEST_F(FilingFromMainWindow, WhileTheSaveFirstMessageShowsASaveRuns)
{
    frmMain& w = open();
    QApplication::setActiveWindow(&w);
    w.tpW2->setCurrentIndex(1);
    w.lstEmployee->selectRow(0);
    retype(w.pnlEmployee1->FedWages, "2500");
    fileFromMenu("ActionFileW2", [&](frmFile& filing) {
        script->expectSaveFile(outPath);
        filing.btnFind->press();
        script->expectMessage(msg::SaveRecordFirst.arg("W2", "employee O'Neil, Ann (SSN 123-45-6789)"),
                              [&] { pressAccessibly(w.pnlEmployee1->btnSave); });
        filing.btnBuild->press();
    });
    EXPECT_TRUE(script->allAnswered());
    EXPECT_EQ(scalar("SELECT FedWages = 2500 FROM Employee"), "1");
    EXPECT_FALSE(QFile::exists(outPath));
}

TEST_F(FilingFromMainWindow, RequiredFieldsAreCheckedOnTheSavedValues)
{
    {
        auto db = Database::open(companyFile());
        db->execute("UPDATE Params SET SubContactEmail = ''");
    }
    open();
    fileFromMenu("ActionFileW2", [&](frmFile& filing) {
        script->expectSaveFile(outPath);
        filing.btnFind->press();
        script->expectMessage(
            "The following fields are required. The W2 file cannot be created until all these "
            "fields have been completed. Fields: SubContactName, SubContactPhone, "
            "SubContactEmail, EmpContactName, EmpContactPhone, TaxYear, EmploymentCode, "
            "TaxJurisdictionCode, KindEmployer\n\n"
            "The W2 file cannot be created: these values are missing or not in the form that the "
            "file needs. Put them right and save them, then build the file again.\n\n"
            "- General page, W2 Parameters: \"Submitter Contact Email\" is empty.");
        filing.btnBuild->press();
    });
    EXPECT_FALSE(QFile::exists(outPath));
}

// Spoiled values of several kinds, the SSNs of two employees among them: one refusal lists them
// all, the fixed list of required fields first as a contact phone of hyphens is none.
TEST_F(FilingFromMainWindow, SavedValuesThatTheFileRequiresAreListedTogether)
{
    {
        auto db = Database::open(companyFile());
        db->execute("UPDATE Preparer SET PIN = '', State = 'Illinois'");
        db->execute("UPDATE Params SET SubContactPhone = '---'");
        db->execute("UPDATE Employee SET LastName = '', SSN = '123-45-67890'");
        insertRow(*db, "Employee", {{"FirstName", "Bo"}, {"LastName", "Baker"},
                                    {"SSN", "98-765-432"}});
    }
    open();
    fileFromMenu("ActionFileW2", [&](frmFile& filing) {
        script->expectSaveFile(outPath);
        filing.btnFind->press();
        script->expectMessage(listedRefusal(
            filing::FilingKind::W2,
            {"General page, Preparer: \"State\" holds \"Illinois\", which is not the postal "
             "abbreviation of a state, territory or military post office.",
             "General page, Preparer: \"SSA BSO User ID\" is empty.",
             "General page, W2 Parameters: \"Submitter Contact Phone\" holds \"---\", which has "
             "no letter or digit that the file can carry.",
             "W2 page, employee Ann (SSN 123-45-67890): \"Name (Last)\" is empty.",
             "W2 page, employee Ann (SSN 123-45-67890): \"SSN\" holds \"123-45-67890\", which is "
             "not nine digits once its hyphens are removed.",
             "W2 page, employee Baker, Bo (SSN 98-765-432): \"SSN\" holds \"98-765-432\", which "
             "is not nine digits once its hyphens are removed."},
            true));
        filing.btnBuild->press();
        EXPECT_TRUE(filing.taMsg->toPlainText().isEmpty()) << "nothing was built";
    });
    EXPECT_FALSE(QFile::exists(outPath));
}

// A company spoiled as people spoil them: a short SSN or TIN and, each on another person, an
// amount that is negative, one that is no number and one wider than its field. One press of
// Build lists them all, in the order of the rows, by the captions the panels show.
TEST_F(FilingFromMainWindow, EveryAmountTheFileCannotCarryIsInTheOneRefusal)
{
    {
        auto db = Database::open(companyFile());
        db->execute("DELETE FROM Employee");
        db->execute("DELETE FROM Vendor");
        insertRow(*db, "Employee", {{"FirstName", "Ann"}, {"LastName", "Ames"},
                                    {"SSN", "12345678"}, {"FedWages", 1000}});
        insertRow(*db, "Employee", {{"FirstName", "Bo"}, {"LastName", "Baker"},
                                    {"SSN", "234-56-7890"}, {"FedWages", -5}});
        insertRow(*db, "Employee", {{"FirstName", "Cy"}, {"LastName", "Cole"},
                                    {"SSN", "345-67-8901"}, {"SSTax", "abc"}});
        // Stored as a real, whose text would add ".0".
        insertRow(*db, "Employee", {{"FirstName", "Di"}, {"LastName", "Dunn"},
                                    {"SSN", "456-78-9012"}, {"McareWages", 123456789012345.0}});
        const QVariantMap address = {{"Addr", "9 Forge Ln"}, {"City", "Gary"}, {"State", "IN"},
                                     {"Zip", "46402"}};
        QVariantMap payees[] = {
            {{"Name1", "Acme"}, {"TIN", "36-123456"}, {"Box1", 10}},
            {{"Name1", "Bea"}, {"TIN", "361234568"}, {"Box1", -5}},
            {{"Name1", "Cal"}, {"TIN", "361234569"}, {"Box4", "abc"}},
            {{"Name1", "Dee"}, {"TIN", "361234560"}, {"Box1", 12345678901234.0}},
        };
        for (QVariantMap& payee : payees) {
            payee.insert(address);
            insertRow(*db, "Vendor", payee);
        }
    }
    open();
    const struct {
        const char* item;
        const char* file;
        filing::FilingKind kind;
        QStringList lines;
    } cases[] = {
        {"ActionFileW2", "W2REPORT.txt", filing::FilingKind::W2,
         {"W2 page, employee Ames, Ann (SSN 12345678): \"SSN\" holds \"12345678\", which is not "
          "nine digits once its hyphens are removed.",
          "W2 page, employee Baker, Bo (SSN 234-56-7890): \"Wages, Tips\" holds \"-5\", which is "
          "negative: the file carries no negative amount.",
          "W2 page, employee Cole, Cy (SSN 345-67-8901): \"SS Tax\" holds \"abc\", which is not "
          "an amount.",
          "W2 page, employee Dunn, Di (SSN 456-78-9012): \"Mcare Wages\" holds "
          "\"123456789012345\", which is more than its field in the file holds: at most "
          "999,999,999.99."}},
        {"ActionFile1099", "IRSTax.txt", filing::FilingKind::Form1099,
         {"1099 page, payee Acme (TIN 36-123456): \"TIN\" holds \"36-123456\", which is not nine "
          "digits once its hyphens are removed.",
          "1099 page, payee Bea (TIN 361234568): \"Nonemployee Compensation\" holds \"-5\", which "
          "is negative: the file carries no negative amount.",
          "1099 page, payee Cal (TIN 361234569): \"Federal Income Tax Withheld\" holds \"abc\", "
          "which is not an amount.",
          "1099 page, payee Dee (TIN 361234560): \"Nonemployee Compensation\" holds "
          "\"12345678901234\", which is more than its field in the file holds: at most "
          "9,999,999,999.99."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const QString path = outDir.filePath(QLatin1String(c.file));
        fileFromMenu(c.item, [&](frmFile& filing) {
            script->expectSaveFile(path);
            filing.btnFind->press();
            script->expectMessage(listedRefusal(c.kind, c.lines));
            filing.btnBuild->press();
            EXPECT_TRUE(filing.taMsg->toPlainText().isEmpty()) << "nothing was built";
        });
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM FileOutWrk"), "0");
    }
}

// A new user's company on a laptop screen: forty employees keyed in with the state spelt out, a
// ZIP code short of a digit and an SSN short of one, some pasted with line breaks, and the tax
// year left blank. The refusal lists every problem, each on its line, in a box that fits the
// screen and keeps its OK button there.
TEST_F(FilingFromMainWindow, ALongRefusalFitsTheScreenAndShowsEveryLine)
{
    {
        auto db = Database::open(companyFile());
        db->execute("DELETE FROM Employee");
        db->execute("UPDATE Params SET TaxYear = ''");
        db->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
                    "INSERT INTO Employee(FirstName, LastName, State, Zip, SSN, FedWages) "
                    "SELECT 'Ann', 'Lee ' || i, 'Calif', '9370', "
                    "CASE WHEN i % 2 = 0 THEN '1234' || char(13, 10) || '567' || (i % 10) "
                    "ELSE 12345670 + i % 10 END, 1000 FROM n");
        // A name of eighty characters with line breaks, quoted in part on one line.
        db->execute("UPDATE Employee SET LastName = replace(hex(zeroblob(20)), '00', "
                    "'Ab' || char(10) || 'c') WHERE rowid = 1");
    }
    open();
    QString refusal;
    fileFromMenu("ActionFileW2", [&](frmFile& filing) {
        script->expectSaveFile(outPath);
        filing.btnFind->press();
        script->expectMessageStartingWith(msg::RequiredW2Fields);
        filing.btnBuild->press();
        refusal = script->shown().constLast().mid(QStringLiteral("message: ").size());
    });
    const QStringList lines = refusal.split('\n');
    ASSERT_EQ(lines.size(), 5 + 3 * 40) << refusal.toStdString();
    EXPECT_EQ(lines[4], "- General page, W2 Parameters: \"Tax Year\" is empty.");
    EXPECT_EQ(lines[10], "- W2 page, employee Lee 2, Ann (SSN 1234↵5672): \"SSN\" holds \"1234↵5672\", "
                        "which is not nine digits once its hyphens are removed.");
    EXPECT_EQ(lines.last(), "- W2 page, employee Lee 40, Ann (SSN 1234↵5670): \"SSN\" holds "
                            "\"1234↵5670\", which is not nine digits once its hyphens are removed.");
    EXPECT_EQ(lines[5], "- W2 page, employee Ab↵cAb↵cAb↵cAb↵cAb↵cAb↵cAb↵cAb↵cAb↵cAb↵c… (SSN 12345671): "
                        "\"State\" holds \"Calif\", which is not the postal abbreviation of a "
                        "state, territory or military post office.");

    // A 1366 x 768 screen whose task bar takes the bottom 40 points.
    const QRect screenArea(0, 0, 1366, 728);
    std::unique_ptr<QDialog> box = QtDialogService::messageBox(refusal, screenArea, nullptr);
    box->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    EXPECT_TRUE(screenArea.contains(box->frameGeometry())) << shown(box->frameGeometry());
    QPushButton* ok = box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    ASSERT_NE(ok, nullptr);
    const QRect okOnScreen(ok->mapToGlobal(QPoint(0, 0)), ok->size());
    EXPECT_TRUE(screenArea.contains(okOnScreen)) << shown(okOnScreen);
    auto* text = box->findChild<QPlainTextEdit*>("messageText");
    ASSERT_NE(text, nullptr) << "a long refusal scrolls";
    EXPECT_EQ(text->toPlainText(), refusal);
    EXPECT_EQ(text->document()->blockCount(), lines.size()) << "no value starts a line";
    EXPECT_GT(text->verticalScrollBar()->maximum(), 0) << "the rest of the list is scrolled to";
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->result(), QDialog::Accepted);

    // Shorter lists up to where Qt's own message box still holds them, whole on the screen.
    int inQtsBox = 0;
    for (qsizetype count = 1; count <= lines.size(); ++count) {
        SCOPED_TRACE(count);
        std::unique_ptr<QDialog> shorter =
            QtDialogService::messageBox(lines.first(count).join('\n'), screenArea, nullptr);
        if (!qobject_cast<QMessageBox*>(shorter.get()))
            continue;
        ++inQtsBox;
        shorter->show();
        EXPECT_LE(shorter->frameGeometry().height(), screenArea.height());
    }
    EXPECT_GT(inQtsBox, 5) << "a short refusal keeps Qt's message box";
}

// The save dialog lets the person pick any file and confirm its replacement; a database picked
// there (the company file above all) would be lost whole, so the build refuses it untouched.
TEST_F(FilingFromMainWindow, ABuildNeverWritesOverADatabaseFile)
{
    open();
    const QString backup = makeDatabaseFile("older.db", {"INSERT INTO Company(CompanyName) VALUES('Older')"});
    const QString other = makeDatabaseFile("other.db", {});
    const QString claimedByAnother = makeDatabaseFile("theirs.db", {});
    const QString link = outDir.filePath("link-to-company.db");
    ASSERT_TRUE(QFile::link(companyFile(), link));
    const QString secondName = outDir.filePath("second-name.db");
    ASSERT_EQ(::link(QFile::encodeName(companyFile()).constData(),
                     QFile::encodeName(secondName).constData()), 0);
    OtherCopy another(claimedByAnother);

    const QString inUse = " is the database file in use. Written there, the file would take its "
                          "place and every record in it would be lost: choose another file with "
                          "\"Browse\".";
    const QString claimed = " is a database file that Ledgerwick has open. Written there, the file "
                            "would take its place and every record in it would be lost: choose "
                            "another file with \"Browse\".";
    const QString database = " is a database file. Written there, the file would take its place "
                             "and every record in it would be lost: choose another file with "
                             "\"Browse\".";
    const struct {
        const char* name;
        bool backupOpen;
        const char* item;
        QString target;
        QString reason;
    } cases[] = {
        {"the_company_file", false, "ActionFileW2", companyFile(), inUse},
        {"the_company_file_through_a_link", false, "ActionFile1099", link, inUse},
        {"the_company_file_by_a_second_name", false, "ActionFileW2", secondName, inUse},
        {"a_file_another_copy_has_open", false, "ActionFileW2", claimedByAnother, claimed},
        {"another_database", false, "ActionFile1099", other, database},
        {"the_open_backup", true, "ActionFileW2", backup, inUse},
        {"the_company_file_while_a_backup_is_open", true, "ActionFile1099", companyFile(), claimed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.backupOpen)
            openBackup(backup);
        const QByteArray companyBefore = bytesOf(companyFile());
        const QByteArray backupBefore = bytesOf(backup);
        const QByteArray targetBefore = bytesOf(c.target);
        const QString kind = QString::fromLatin1(c.item).endsWith("W2") ? "W2" : "1099";
        fileFromMenu(c.item, [&](frmFile& filing) {
            script->expectSaveFile(c.target);
            filing.btnFind->press();
            script->expectMessage("The " + kind + " file cannot be created: " + c.target + c.reason);
            filing.btnBuild->press();
            EXPECT_TRUE(filing.taMsg->toPlainText().isEmpty()) << "nothing was built";
        });
        EXPECT_EQ(bytesOf(companyFile()), companyBefore);
        EXPECT_EQ(bytesOf(backup), backupBefore);
        EXPECT_EQ(bytesOf(c.target), targetBefore);
        if (c.backupOpen)
            closeBackup();
    }
    EXPECT_EQ(scalar("SELECT CompanyName FROM Company"), "Harbor & Pine, Inc.");
}

TEST_F(FilingFromMainWindow, AFolderThatCannotBeWrittenIsReportedAndNothingIsWritten)
{
    open();
    // A "folder" that is a plain file: no file can be created in it, whoever runs the test.
    const QString notAFolder = outDir.filePath("plain-file");
    {
        QFile blocker(notAFolder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    const QString path = notAFolder + "/W2REPORT.txt";
    fileFromMenu("ActionFileW2", [&](frmFile& filing) {
        script->expectSaveFile(path);
        filing.btnFind->press();
        script->expectMessageStartingWith("Export Error: " + path + ": ");
        filing.btnBuild->press();
    });
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(QDir(outDir.path()).entryList(QDir::Files), QStringList{"plain-file"})
        << "no temporary file is left behind";
}

} // namespace

namespace {

const QString kChooseAnother = QStringLiteral(": choose another file with \"Browse\".");

// Whatever name the person picks, what is no file at all and the files that a database needs
// beside it are never replaced by the written file: the build is refused before it starts. The
// same holds while a backup is open, for the company file kept meanwhile.
TEST_F(FilingFromMainWindow, ABuildNeverReplacesWhatIsNoFileNorWhatADatabaseKeepsBesideIt)
{
    open();
    RefusedTargets targets(outDir.path(), companyFile());
    const QString backup = makeDatabaseFile("older.db", {});
    const QStringList folders = {outDir.path(), QFileInfo(companyFile()).absolutePath()};
    bool w2 = true;
    for (const bool backupOpen : {false, true}) {
        if (backupOpen)
            openBackup(backup);
        for (const RefusedTargets::Case& c : targets.cases()) {
            SCOPED_TRACE((c.name + (backupOpen ? " while a backup is open" : "")).toStdString());
            const QStringList before = contentsOf(folders);
            const QString kind = w2 ? "W2" : "1099";
            fileFromMenu(w2 ? "ActionFileW2" : "ActionFile1099", [&](frmFile& filing) {
                script->expectSaveFile(c.path);
                filing.btnFind->press();
                script->expectMessage("The " + kind + " file cannot be created: " + c.path
                                      + c.whatItIs + kChooseAnother);
                filing.btnBuild->press();
                EXPECT_TRUE(filing.taMsg->toPlainText().isEmpty()) << "nothing was built";
            });
            EXPECT_EQ(contentsOf(folders), before);
            w2 = !w2;
        }
        if (backupOpen)
            closeBackup();
    }
    EXPECT_EQ(targets.pipe().drain(), targets.pipe().bytes()) << "nobody read the pipe";
}

// A name that ends as a database's companions do is refused only beside a database: beside what
// is none, the file is written there and what stands beside it is left as it was.
TEST_F(FilingFromMainWindow, ACompanionsNameBesideWhatIsNoDatabaseIsWritten)
{
    open();
    bool w2 = true;
    for (const CompanionName& c : companionNamesOfNoDatabase(outDir.path(), companyFile())) {
        SCOPED_TRACE(c.name.toStdString());
        // A link by where it leads: the build itself writes into the company file.
        const auto besideNow = [&c] {
            const QFileInfo beside(c.beside);
            return beside.isSymLink() ? beside.symLinkTarget() : whatStandsAt(c.beside);
        };
        const QString besideBefore = besideNow();
        fileFromMenu(w2 ? "ActionFileW2" : "ActionFile1099", [&](frmFile& filing) {
            script->expectSaveFile(c.path);
            filing.btnFind->press();
            filing.btnBuild->press();
        });
        EXPECT_EQ(readRecords(c.path, w2 ? 512 : 748).size(), w2 ? 7 : 5);
        EXPECT_EQ(besideNow(), besideBefore);
        w2 = !w2;
    }
    EXPECT_TRUE(script->allAnswered());
}

// Once the file is renamed into place, a failed sync of its folder leaves it there but perhaps
// not on the disk: the build says so, whatever the system's reason, and not that the folder
// takes no file.
TEST_F(FilingFromMainWindow, AFolderNotSyncedAfterTheFileIsInPlaceIsSaidSo)
{
    open();
    const QString folder = QFileInfo(outDir.path()).canonicalFilePath();
    for (const FolderSyncFailure& c : kFolderSyncFailures) {
        SCOPED_TRACE(c.name);
        QFile::remove(outPath);
        FolderSyncs syncs;
        syncs.failFor(outDir.path(), c.error);
        fileFromMenu("ActionFileW2", [&](frmFile& filing) {
            script->expectSaveFile(outPath);
            filing.btnFind->press();
            script->expectMessage("Export Error: " + outPath + " is in place, but its folder "
                                  + folder + " could not be synced (" + c.reason
                                  + "), so the file may not survive a power cut.");
            filing.btnBuild->press();
        });
        EXPECT_EQ(readRecords(outPath, 512).size(), 7);
        EXPECT_EQ(QDir(outDir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"W2REPORT.txt"})
            << "no temporary file is left";
    }
}

// Another program makes a link at the chosen name after the build has begun. A link to the
// company file is seen in the last look before the file is put in place, and the build is
// refused: the person chose a name that now leads to the company file, which is kept whole. A
// link to a plain file is replaced by the written file, as the rename puts it at the chosen name
// without following the link; the file the link led to stays as it was.
TEST_F(FilingFromMainWindow, ALinkMadeAtTheChosenNameWhileTheBuildRunsIsNeverFollowed)
{
    open();
    const QString chosen = outDir.filePath("race.txt");
    const QString plainFile = writeFile(outDir, "plain.txt", "a file of the person's");
    const struct {
        const char* name;
        QString linkTo;
        QString message; // empty: the build goes through
    } cases[] = {
        {"to_the_company_file", companyFile(),
         "The W2 file cannot be created: " + chosen
             + " is the database file in use. Written there, the file would take its place and "
               "every record in it would be lost"
             + kChooseAnother},
        {"to_a_plain_file", plainFile, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(chosen);
        QByteArray linkedBefore;
        fileFromMenu("ActionFileW2", [&](frmFile& filing) {
            script->expectSaveFile(chosen);
            filing.btnFind->press();
            const ChangeBeforeMove linkMade([&] {
                linkedBefore = bytesOf(c.linkTo);
                ASSERT_TRUE(QFile::link(c.linkTo, chosen));
            });
            if (!c.message.isEmpty())
                script->expectMessage(c.message);
            filing.btnBuild->press();
            EXPECT_EQ(filing.taMsg->toPlainText().count("Building RA record..."), 1)
                << "the build ran before the link was made";
        });
        EXPECT_EQ(bytesOf(c.linkTo), linkedBefore);
        if (c.message.isEmpty()) {
            EXPECT_FALSE(QFileInfo(chosen).isSymLink());
            EXPECT_EQ(readRecords(chosen, 512).size(), 7);
        } else {
            EXPECT_EQ(QFileInfo(chosen).symLinkTarget(), c.linkTo);
        }
        EXPECT_EQ(QDir(outDir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList({"plain.txt", "race.txt"}))
            << "no temporary file is left";
    }
    EXPECT_EQ(scalar("SELECT CompanyName FROM Company"), "Harbor & Pine, Inc.");
    EXPECT_EQ(scalar("PRAGMA quick_check"), "ok");
}

// A chosen file reached through a link is written where the link leads, and the folder synced
// after the rename is the one the file was renamed in.
TEST_F(FilingFromMainWindow, TheFileIsWrittenWhereALinkLeadsAndThatFolderIsSynced)
{
    open();
    QDir(outDir.path()).mkpath("real");
    QDir(outDir.path()).mkpath("links");
    const QString realFolder = QFileInfo(outDir.filePath("real")).canonicalFilePath();
    const QString linkFolder = QFileInfo(outDir.filePath("links")).canonicalFilePath();
    const QString link = outDir.filePath("links/W2REPORT.txt");
    ASSERT_TRUE(QFile::link(outDir.filePath("real/W2REPORT.txt"), link)); // leads nowhere yet
    FolderSyncs syncs;
    fileFromMenu("ActionFileW2", [&](frmFile& filing) {
        script->expectSaveFile(link);
        filing.btnFind->press();
        filing.btnBuild->press();
    });
    EXPECT_EQ(readRecords(link, 512).size(), 7);
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link stays";
    EXPECT_TRUE(syncs.synced().contains(realFolder)) << syncs.synced().join(", ").toStdString();
    EXPECT_FALSE(syncs.synced().contains(linkFolder));
}

// A folder that takes no new file is named as the folder, whether the chosen file exists there
// or not; a read-only file in a folder that could take it is named as the file.
TEST_F(FilingFromMainWindow, AReadOnlyFolderOrFileIsNamedForWhatItIs)
{
    open();
    const QString folder = outDir.filePath("read-only");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString existing = writeFile(outDir, "read-only/W2REPORT.txt", "an earlier file");
    const QString readOnlyFile = writeFile(outDir, "kept.txt", "a file made read-only");
    ASSERT_TRUE(QFile::setPermissions(readOnlyFile, QFile::ReadOwner));
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const auto writableAgain = qScopeGuard([&] {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    if (overridesFileRights())
        GTEST_SKIP() << "this process writes whatever the rights say";
    const QString folderRefused =
        "the folder " + folder + " does not let Ledgerwick write in it (Permission denied)";
    const struct {
        const char* name;
        QString target;
        QString whatItIs;
    } cases[] = {
        {"a_new_file_in_a_read_only_folder", folder + "/new.txt", folderRefused},
        {"an_existing_file_in_a_read_only_folder", existing, folderRefused},
        {"a_read_only_file", readOnlyFile, readOnlyFile + " is read-only"},
    };
    const QStringList before = contentsOf({outDir.path()});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fileFromMenu("ActionFileW2", [&](frmFile& filing) {
            script->expectSaveFile(c.target);
            filing.btnFind->press();
            script->expectMessage("The W2 file cannot be created: " + c.whatItIs + kChooseAnother);
            filing.btnBuild->press();
            EXPECT_TRUE(filing.taMsg->toPlainText().isEmpty()) << "nothing was built";
        });
        EXPECT_EQ(contentsOf({outDir.path()}), before);
    }
}

} // namespace

/*
 * Tests the import window, which reads a delimited file and stores its rows in the Employee or
 * Vendor table. A test opens the window from a main-window menu action with withImportWindow and
 * works inside the callback. Find reads the file and fills the grid with one row per file column:
 * the source name, then a guessed destination. The user can change a destination through a pick
 * list or the Edit shortcuts before Import stores the rows. Dialogs are set up in advance on
 * script, and the database and the main window's lists and panels are checked afterwards.
 */
#include "import/FrmImport.h"

#include "database/Messages.h"
#include "database/Queries.h"
#include "database/UtlData.h"
#include "import/ImportWindowFixture.h"
#include "panels/PnlEmployee.h"
#include "panels/PnlVendor.h"
#include "platform/CsvReader.h"
#include "platform/Dialogs.h"
#include "platform/Ledgerwick.h"
#include "platform/PickListDelegate.h"
#include "support/TestData.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Runs open() before every test and adds helpers that read the match grid and drive it by mouse
// and keyboard, as a user does.
class FrmImportTest : public ImportWindowTest {
protected:
    // Opens the main window first, so every test can use App().gDB and window before it opens the
    // import window.
    void SetUp() override { open(); }

    // Returns one grid column's texts from top to bottom. A row with no item in that column gives
    // "", so the list always has one entry per row and can be compared position by position with
    // an expected list.
    static QStringList gridColumn(const frmImport& w, int column)
    {
        QStringList texts;
        for (int row = 0; row < w.dvMatch->rowCount(); ++row)
            texts << (w.dvMatch->item(row, column) ? w.dvMatch->item(row, column)->text() : "");
        return texts;
    }

    // Clicks a destination cell and picks an option of the list that pops up.
    static void pick(frmImport& w, int row, const QString& option)
    {
        QTableWidget* grid = w.dvMatch;
        // Column 1 is the destination. A real mouse click at the cell's centre opens the
        // delegate's editor, as a user's click does.
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        // The ASSERTs here end only this helper, not the calling test. A failed pick therefore
        // shows up again in the test's later checks on the grid.
        auto* list = grid->viewport()->findChild<QComboBox*>("pickList");
        ASSERT_NE(list, nullptr) << "no pick list opened on row " << row;
        QCoreApplication::processEvents(); // the list pops up once the editor stands
        QAbstractItemView* options = list->view();
        ASSERT_TRUE(options->isVisible());
        // findText gives -1 for a text that is not offered, and the model turns -1 into an invalid
        // index, which the next line reports.
        const QModelIndex choice = options->model()->index(list->findText(option), 0);
        ASSERT_TRUE(choice.isValid()) << option.toStdString() << " is not offered";
        // The list can hold up to 61 options. Scrolling first makes sure the option's visualRect
        // lies inside the viewport; a late option such as "Zip" needs this before the click.
        options->scrollTo(choice);
        QTest::mouseClick(options->viewport(), Qt::LeftButton, {}, options->visualRect(choice).center());
        // The closed editor goes, so that the next pick finds the one it opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Clicks a cell, as the user picks the cell that an Edit command acts on; a destination cell
    // opens its list at once, which the user closes again with Escape.
    static void clickCell(frmImport& w, int row, int column)
    {
        QTableWidget* grid = w.dvMatch;
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCoreApplication::processEvents(); // a destination's list pops up once its editor stands
        // Only a destination cell opens a list, so Escape is pressed only when a popup is actually
        // showing. A source cell is left as clicked.
        if (QWidget* list = QApplication::activePopupWidget())
            QTest::keyClick(list, Qt::Key_Escape);
        // These checks confirm that Escape closed the list without moving the current cell. The
        // Edit command that follows acts on exactly this cell.
        ASSERT_EQ(grid->currentRow(), row);
        ASSERT_EQ(grid->currentColumn(), column);
    }

    // Presses Ctrl and a key where the keyboard focus is, as the user does.
    static void pressWithCtrl(frmImport& w, Qt::Key key)
    {
        QWidget* focus = QApplication::focusWidget();
        // The keys go to the focused widget only when it belongs to the import window. Otherwise
        // they go to the window itself. This is why Ctrl+V lands in the separator field once that
        // field has the focus.
        QTest::keyClick(focus && focus->window() == &w ? focus : &w, key, Qt::ControlModifier);
    }

    static QStringList optionsOf(const frmImport& w)
    {
        // The destination choices live in column 1's delegate. If that delegate is of another
        // type, the cast gives null and the helper returns an empty list.
        auto* list = qobject_cast<PickListDelegate*>(w.dvMatch->itemDelegateForColumn(1));
        return list ? list->options() : QStringList();
    }
};

TEST_F(FrmImportTest, OpensForEmployeesOrPayeesWithTheTablesColumnsOnOffer)
{
    withImportWindow("ActionImportW2", [&](frmImport& w) {
        EXPECT_EQ(w.windowTitle(), "Import W2");
        // The window and its grid are expected at fixed sizes on every showing.
        EXPECT_EQ(w.size(), QSize(686, 476));
        EXPECT_EQ(w.dvMatch->size(), QSize(471, 357));
        EXPECT_EQ(w.dvMatch->rowCount(), 0);
        EXPECT_EQ(w.dvMatch->horizontalHeaderItem(0)->text(), "Source");
        EXPECT_EQ(w.dvMatch->horizontalHeaderItem(1)->text(), "Destination");
        EXPECT_EQ(w.txtFile->text(), "");
        EXPECT_EQ(w.txtSeperator->text(), ",");
        EXPECT_TRUE(w.chkHeader->isChecked());
        EXPECT_FALSE(w.chkRemove->isChecked());
        EXPECT_EQ(w.lblMsg->text(), "Select the file to load");
        EXPECT_EQ(w.csv, nullptr);
        const QStringList options = optionsOf(w);
        // The 61 options include a leading "" that stands for no destination.
        ASSERT_EQ(options.size(), 61);
        EXPECT_EQ(options.mid(0, 9), (QStringList{"", "Add1", "Add2", "Adoption", "AggDefer",
                                                  "AllocTips", "City", "Country", "DepCare"}));
        // SQLite's byte order: capitals before small letters.
        EXPECT_EQ(options.indexOf("ISWages"), options.indexOf("ISTax") + 1);
        EXPECT_EQ(options.indexOf("Inc409A"), options.indexOf("ISWages") + 1);
        EXPECT_LT(options.indexOf("MI"), options.indexOf("McaidWaiver"));
        // The options are 61 long, so mid(55) takes the last six. All six begin with a small
        // letter, which sorts after every capital in byte order.
        EXPECT_EQ(options.mid(55), (QStringList{"a409", "b403", "b457", "c501", "k401", "k408"}));
    });
    withImportWindow("ActionImport1099", [&](frmImport& w) {
        EXPECT_EQ(w.windowTitle(), "Import 1099");
        const QStringList options = optionsOf(w);
        // The payee options are 38 long, so mid(34) takes the last four.
        ASSERT_EQ(options.size(), 38);
        EXPECT_EQ(options.mid(0, 4), (QStringList{"", "AccountNo", "Addr", "Box1"}));
        EXPECT_EQ(options.mid(34), (QStringList{"TIN", "TIN2", "TINType", "Zip"}));
    });
    // Any case of "W2" means employees.
    App().gType = "w2";
    // The window from instance() is expected to open as the employee import, even though gType is
    // written in small letters.
    script->expectModal([](QDialog& shown) { EXPECT_EQ(shown.windowTitle(), "Import W2"); });
    dialogs().showModal(*frmImport::instance());
}

TEST_F(FrmImportTest, AFileWithoutTheTableOffersNoDestinationAndSaysNothing)
{
    // Without a Vendor table, the payee window can offer only the empty destination.
    App().gDB->execute("DROP TABLE Vendor");
    const QString path = writeFile("payees.csv", "Name1,TIN\nAcme,1\n");
    withImportWindow("ActionImport1099", [&](frmImport& w) {
        EXPECT_EQ(optionsOf(w), QStringList({""}));
        find(w, path);
        // Find still lists both file columns, Name1 and TIN. Each gets an empty destination, and
        // no message box is expected.
        EXPECT_EQ(gridColumn(w, 1), QStringList({"", ""}));
    });
}

// The expected presets show three kinds of guess. A heading that is a column name in any case
// takes that column, so "ssn" becomes SSN. Some other headings get a column they contain: "Home
// City" becomes City, "Foreign State" becomes State and "Vendor Name1" becomes Name1. The rest get
// nothing, as "First Name" and "Name" do.
TEST_F(FrmImportTest, FindListsTheColumnsWithAFirstGuessOfEachDestination)
{
    const struct {
        const char* item;
        QByteArray file;
        QStringList sources;
        QStringList presets;
    } cases[] = {
        // The byte-order mark that a spreadsheet puts first must not hide the first name.
        {"ActionImportW2",
         "\xEF\xBB\xBF" "FirstName,LastName,ssn,City,First Name,Home City,ForeignState,"
         "Foreign State\r\n"
         "Ann,Lee,1,Rome,,,,\r\nBo,Ng,2,Oslo,,,,\r\n",
         {"FirstName", "LastName", "ssn", "City", "First Name", "Home City", "ForeignState",
          "Foreign State"},
         {"FirstName", "LastName", "SSN", "City", "", "City", "ForeignState", "State"}},
        {"ActionImport1099", "TIN2,StateIncomeTax,Vendor Name1,Address,Name\n1,2,3,4,5\n7,8,9,0,1\n",
         {"TIN2", "StateIncomeTax", "Vendor Name1", "Address", "Name"},
         {"TIN2", "StateIncomeTax", "Name1", "Addr", ""}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.item);
        // Every case writes the same file name, and each case's own content is what Find must
        // read.
        const QString path = writeFile("columns.csv", test.file);
        withImportWindow(test.item, [&](frmImport& w) {
            find(w, path);
            // The path field shows the path with the platform's separators.
            EXPECT_EQ(w.txtFile->text(), QDir::toNativeSeparators(path));
            EXPECT_EQ(gridColumn(w, 0), test.sources);
            EXPECT_EQ(gridColumn(w, 1), test.presets);
            // Each file has a heading line and two data lines, and only the data lines are
            // counted.
            EXPECT_EQ(w.lblMsg->text(), "2 rows found");
            // A second Find replaces every row, destinations picked by hand included.
            pick(w, 0, "Zip");
            find(w, path);
            EXPECT_EQ(gridColumn(w, 1), test.presets);
        });
    }
}

TEST_F(FrmImportTest, WithoutAHeaderRowEveryLineIsImportedWhateverTheBoxShowsLater)
{
    // The file has no heading line, so all three lines are data.
    const QString path = writeFile("noheader.csv", "Lee,100\nNg,200\nPark,300\n");
    withImportWindow("ActionImportW2", [&](frmImport& w) {
        QTest::mouseClick(w.chkHeader, Qt::LeftButton);
        ASSERT_FALSE(w.chkHeader->isChecked());
        find(w, path);
        // Without headings, the columns are named by position from 1, and no destination is
        // guessed for them.
        EXPECT_EQ(gridColumn(w, 0), QStringList({"Column 1", "Column 2"}));
        EXPECT_EQ(w.lblMsg->text(), "3 rows found");
        pick(w, 0, "LastName");
        pick(w, 1, "FedWages");
        EXPECT_EQ(gridColumn(w, 1), QStringList({"LastName", "FedWages"}));
        QTest::mouseClick(w.chkHeader, Qt::LeftButton); // counts only when Find reads the file
        click(w.btnImport);
    });
    // FedWages comes back as 100.0 and so on, which shows the amounts were stored as real numbers.
    EXPECT_EQ(scalar("SELECT group_concat(LastName || '=' || FedWages, ' ') FROM Employee"),
              "Lee=100.0 Ng=200.0 Park=300.0");
}

TEST_F(FrmImportTest, TheSeparatorFieldChoosesTheDelimiter)
{
    const struct {
        const char* name;
        const char* typed;
        QByteArray file;
    } cases[] = {
        {"semicolon", ";", "LastName;FedWages\nO'Neil, Pat;1,234.50\n"},
        {"tab written as \\t", "\\t", "LastName\tFedWages\nO'Neil, Pat\t1,234.50\n"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const QString path = writeFile("separated.csv", test.file);
        withImportWindow("ActionImportW2", [&](frmImport& w) {
            // Selecting the field first lets the typed text replace the default ",".
            w.txtSeperator->selectAll();
            // The tab case types two characters, a backslash and a t, which the field takes to
            // mean a tab.
            QTest::keyClicks(w.txtSeperator, test.typed);
            find(w, path);
            EXPECT_EQ(gridColumn(w, 1), QStringList({"LastName", "FedWages"}));
            click(w.btnImport);
        });
        // The Employee table keeps the rows of earlier cases within this test. Ordering by rowid
        // descending reads the row this case just added, and "1,234.50" comes back as 1234.5.
        EXPECT_EQ(scalar("SELECT LastName || '=' || FedWages FROM Employee ORDER BY rowid DESC"),
                  "O'Neil, Pat=1234.5");
    }
}

TEST_F(FrmImportTest, AFileThatCannotBeReadKeepsTheFileReadBefore)
{
    const QString good = writeFile("good.csv", "LastName\nLee\nNg\n");
    const QString empty = writeFile("empty.csv", "");
    const QString missing = files.filePath("missing.csv");
    withImportWindow("ActionImportW2", [&](frmImport& w) {
        find(w, good);
        // An empty path stands for a cancelled file dialog.
        script->expectOpenFile(""); // cancelled: nothing changes
        click(w.btnFind);
        EXPECT_EQ(w.txtFile->text(), QDir::toNativeSeparators(good));

        script->expectOpenFile(empty);
        script->expectMessage("File Load Issue: " + empty + " holds no data.");
        click(w.btnFind);
        script->expectOpenFile(missing);
        script->expectMessageStartingWith("File Load Issue: " + missing + " could not be opened: ");
        click(w.btnFind);
        // The field now shows the path that failed, while the grid and the row count still
        // describe good.csv. Import then stores Lee and Ng from the file read before.
        EXPECT_EQ(w.txtFile->text(), QDir::toNativeSeparators(missing));
        EXPECT_EQ(gridColumn(w, 0), QStringList({"LastName"}));
        EXPECT_EQ(w.lblMsg->text(), "2 rows found");
        click(w.btnImport);
    });
    EXPECT_EQ(scalar("SELECT group_concat(LastName, ',') FROM Employee"), "Lee,Ng");
}

// An employee line with four of the heading's nine fields once went in without SSN and
// amounts, and on into the W-2 file with a zero SSN. Find now refuses the file, so Import has
// nothing to store.
TEST_F(FrmImportTest, FindRefusesAFileWhoseLineHasFewerFieldsThanItsHeading)
{
    const QString path = writeFile(
        "staff.csv",
        "FirstName,LastName,SSN,Add1,City,State,Zip,FedWages,FedTax\r\n"
        "Ann,Lee,123456789,1 Main St,Rome,GA,30161,50000.00,4000.00\r\n"
        "Bo,Ng,987654321,2 Oak St\r\n");
    withImportWindow("ActionImportW2", [&](frmImport& w) {
        script->expectOpenFile(path);
        script->expectMessage(
            "File Load Issue: Line 3 has only 4 fields, but the heading line names 9 columns.");
        click(w.btnFind);
        // The refused file leaves no file loaded. Import then asks for a Find, and the window
        // stays open.
        EXPECT_EQ(w.csv, nullptr);
        EXPECT_EQ(w.dvMatch->rowCount(), 0);
        EXPECT_EQ(w.lblMsg->text(), "Select the file to load");
        script->expectMessage("Choose the file to import with Find first.");
        click(w.btnImport);
        EXPECT_EQ(frmImport::existing(), &w);
    });
    EXPECT_EQ(rowCount(*App().gDB, "Employee"), 0);
}

// A spreadsheet that writes a delimiter after the last heading: the empty heading names no
// column, so the lines without it match and go in.
TEST_F(FrmImportTest, AHeadingLineEndingInADelimiterListsOnlyItsNamedColumns)
{
    // The heading ends in a delimiter and so has four fields, the last one empty. Ann's line has
    // three fields and Bo's has four, with an empty fourth. Both lines are accepted.
    const QString path = writeFile("staff.csv",
                                   "FirstName,LastName,SSN,\r\n"
                                   "Ann,Lee,200000001\r\n"
                                   "Bo,Ng,200000002,\r\n");
    withImportWindow("ActionImportW2", [&](frmImport& w) {
        find(w, path);
        EXPECT_EQ(gridColumn(w, 0), QStringList({"FirstName", "LastName", "SSN"}));
        EXPECT_EQ(gridColumn(w, 1), QStringList({"FirstName", "LastName", "SSN"}));
        EXPECT_EQ(w.lblMsg->text(), "2 rows found");
        click(w.btnImport);
        EXPECT_EQ(frmImport::existing(), nullptr) << "the import closes the window";
    });
    EXPECT_EQ(scalar("SELECT group_concat(FirstName || ' ' || LastName || ' ' || SSN, ', ') "
                     "FROM Employee"),
              "Ann Lee 200000001, Bo Ng 200000002");
}

TEST_F(FrmImportTest, EmployeesGoInExactlyAndThePanelStartsANewRecord)
{
    // With one employee at rowid 1 selected, the panel is in update mode "u" before the import.
    App().gDB->execute("INSERT INTO Employee(FirstName, LastName) VALUES('Al', 'Old')");
    utlData::loadList(App().gDB.get(), queries::EmployeeList, 0, *window->lstEmployee);
    window->lstEmployee->selectRow(0);
    ASSERT_EQ(window->pnlEmployee1->Id->value(), "1");
    ASSERT_EQ(window->pnlEmployee1->fEditType, "u");

    const QString path = writeFile(
        "staff.csv",
        "LastName,FirstName,FedWages,RetirePlan,Notes\r\n"
        // An apostrophe, a semicolon and SQL in a name go in as they stand.
        "\"O'Neil; Jr.\",\"x'); DROP TABLE Employee; --\",\"$1,234.50\",yes,a\r\n"
        "Baker,Bo,,no,b\r\n"
        "Cole,,,,\r\n"); // empty fields are stored as the empty text
    withImportWindow("ActionImportW2", [&](frmImport& w) {
        find(w, path);
        // Notes gets no destination, so its column is not stored.
        EXPECT_EQ(gridColumn(w, 1), QStringList({"LastName", "FirstName", "FedWages", "RetirePlan", ""}));
        // Ticking Remove Existing Records deletes Al Old. The imported rows are then expected to
        // take rowids 1 to 3.
        QTest::mouseClick(w.chkRemove, Qt::LeftButton);
        click(w.btnImport);
        EXPECT_EQ(w.lblMsg->text(), "3 rows loaded");
        EXPECT_EQ(frmImport::existing(), nullptr) << "the import closes the window";
    });

    Statement rows = App().gDB->prepare(
        "SELECT rowid, LastName, FirstName, typeof(FedWages), FedWages, RetirePlan FROM Employee "
        "ORDER BY rowid");
    // The expected rows show how each kind of cell is stored. "$1,234.50" becomes the real 1234.5.
    // A tick box turns "yes" into 1, and "no" or an empty cell into 0. An empty amount becomes
    // null, while an empty name stays empty text.
    const QStringList expected[] = {
        {"1", "O'Neil; Jr.", "x'); DROP TABLE Employee; --", "real", "1234.5", "1"},
        {"2", "Baker", "Bo", "null", "", "0"},
        {"3", "Cole", "", "null", "", "0"},
    };
    for (const QStringList& row : expected) {
        ASSERT_TRUE(rows.step());
        QStringList stored;
        for (int column = 0; column < 6; ++column)
            stored << rows.text(column);
        EXPECT_EQ(stored, row);
    }
    EXPECT_FALSE(rows.step());

    ASSERT_EQ(window->lstEmployee->rowCount(), 3);
    // The refilled list begins with Baker, whose row is id 2.
    EXPECT_EQ(window->lstEmployee->rowTexts(0), (QStringList{"2", "Baker, Bo "}));
    // After the import, the panel is in insert mode "i" with an empty Id.
    EXPECT_EQ(window->pnlEmployee1->fEditType, "i");
    EXPECT_EQ(window->pnlEmployee1->Id->value(), "");
    // The old employee's row id now belongs to an imported row: the panel's next Save adds a
    // new employee instead of overwriting it.
    window->pnlEmployee1->LastName->setValue("Dunn");
    window->pnlEmployee1->btnSave->press();
    EXPECT_EQ(scalar("SELECT LastName FROM Employee WHERE rowid = 1"), "O'Neil; Jr.");
    // The Save of Dunn adds a fourth row, and rowid 1 still belongs to the imported O'Neil.
    EXPECT_EQ(rowCount(*App().gDB, "Employee"), 4);
}

TEST_F(FrmImportTest, PayeesGoIntoVendorAndTheirListOnly)
{
    App().gDB->execute("INSERT INTO Employee(LastName) VALUES('Lee')");
    // The employee list is filled here only so that the test can later show the payee import
    // leaves it alone.
    utlData::loadList(App().gDB.get(), "SELECT rowid AS Id, LastName AS Name FROM Employee", 0,
                      *window->lstEmployee);
    const QString path = writeFile("payees.csv",
                                   "Name1,TIN,TINType,Box1,TIN2,CombineFedStateCd\n"
                                   "Zeta LLC,123456789,1,$500.00,yes,6\n"
                                   "Acme,987654321,2,12.5,,\n");
    withImportWindow("ActionImport1099", [&](frmImport& w) {
        find(w, path);
        // Headings that are the table's own names go to those columns, although "State" occurs
        // in "CombineFedStateCd".
        EXPECT_EQ(gridColumn(w, 1),
                  QStringList({"Name1", "TIN", "TINType", "Box1", "TIN2", "CombineFedStateCd"}));
        click(w.btnImport);
    });
    // Box1's "$500.00" is stored as 500.0 and TIN2's "yes" as 1. CombineFedStateCd's "6" comes
    // back as "06". Acme's empty TIN2 and code must be stored as empty text rather than null. If
    // either were null, the whole concatenation for Acme would be null and group_concat would
    // leave Acme out.
    EXPECT_EQ(scalar("SELECT group_concat(Name1 || '|' || TINType || '|' || Box1 || '|' || TIN2 "
                     "|| '|' || CombineFedStateCd, ' / ') FROM Vendor"),
              "Zeta LLC|1|500.0|1|06 / Acme|2|12.5||");
    ASSERT_EQ(window->lstVendor->rowCount(), 2);
    EXPECT_EQ(window->lstVendor->rowTexts(0), (QStringList{"2", "Acme"}));
    // The employee list keeps its one row, so only the vendor list was refilled.
    EXPECT_EQ(window->lstEmployee->rowCount(), 1);
    EXPECT_EQ(window->pnlVendor1->fEditType, "i");
}

// Each refusal leaves the table as it was, "Remove Existing Records" ticked, and the window
// open with the file read.
TEST_F(FrmImportTest, EveryRefusalImportsNothingAndRemovesNothing)
{
    App().gDB->execute("INSERT INTO Employee(LastName) VALUES('Old 1'), ('Old 2')");
    // The trigger aborts the insert of a row named Bad. This makes the database refuse one chosen
    // line.
    App().gDB->execute("CREATE TRIGGER refuse BEFORE INSERT ON Employee WHEN NEW.LastName = 'Bad' "
                       "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    const struct {
        const char* name;
        QByteArray file;
        std::function<void(frmImport&)> match; // changes the presets in the grid
        QString message;
    } cases[] = {
        {"no destination", "Surname,Pay\nLee,1\n", {},
         "Nothing was imported: no column of the file has a destination. Choose the table column "
         "that receives each file column in the grid's Destination column."},
        {"a pasted name the table lacks", "LastName,Pay\nLee,1\n",
         [](frmImport& w) {
             // A paste puts "Salary" straight into Pay's destination cell. This sets a name the
             // pick list never offers.
             QGuiApplication::clipboard()->setText("Salary");
             clickCell(w, 1, 1);
             pressWithCtrl(w, Qt::Key_V);
         },
         "Nothing was imported: the table Employee has no column \"Salary\" (the destination of "
         "column \"Pay\")."},
        {"two columns to one", "Surname,Family\nLee,Lee\n",
         [](frmImport& w) {
             pick(w, 0, "LastName");
             pick(w, 1, "LastName");
         },
         "Nothing was imported: LastName is the destination of both column \"Surname\" and column "
         "\"Family\"; choose it for one column only."},
        {"an amount that is none", "LastName,FedWages\nLee,1\nNg,\"12,34\"\n", {},
         "Nothing was imported: line 3, column \"FedWages\" (FedWages): \"12,34\" is not an "
         "amount."},
        {"a negative amount", "LastName,FedTax\nLee,-1\n", {},
         "Nothing was imported: line 2, column \"FedTax\" (FedTax): \"-1\" is a negative amount."},
        {"an amount too wide", "LastName,SSWages\nLee,\"$1,000,000,000\"\n", {},
         "Nothing was imported: line 2, column \"SSWages\" (SSWages): \"$1,000,000,000\" is more "
         "than the submission file can hold in this field (999,999,999.99)."},
        {"a tick box with another mark", "LastName,Statutory\nLee,maybe\n", {},
         "Nothing was imported: line 2, column \"Statutory\" (Statutory): \"maybe\" cannot be "
         "stored: a tick box takes 1 or 0, yes or no, true or false, x or nothing."},
        {"a control character", "LastName\nLee\nA\x1b" "B\n", {},
         "Nothing was imported: line 3, column \"LastName\" (LastName): the cell holds the "
         "control character U+001B; a cell may hold tabs and, within quotes, line breaks, but no "
         "other control character."},
        {"the database refusing the last line", "LastName\nNew 1\nNew 2\nBad\n", {},
         "File Open Error: Line 4 could not be stored, so nothing was imported: refused by the "
         "test"},
        // As a backup on a read-only medium: the file is to blame, not a line.
        {"the file read-only", "LastName\nNew 1\n",
         [](frmImport&) { App().gDB->execute("PRAGMA query_only = 1"); },
         "File Open Error: The company file " + QDir::toNativeSeparators(companyFile())
             + " could not be written, so nothing was imported: attempt to write a readonly "
               "database"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const QString path = writeFile("refused.csv", test.file);
        withImportWindow("ActionImportW2", [&](frmImport& w) {
            find(w, path);
            // The label text after Find is kept, so the test can show that a refusal leaves the
            // label as Find left it.
            const QString found = w.lblMsg->text();
            if (test.match)
                test.match(w);
            QTest::mouseClick(w.chkRemove, Qt::LeftButton);
            script->expectMessage(test.message);
            click(w.btnImport);
            EXPECT_EQ(frmImport::existing(), &w);
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(w.lblMsg->text(), found);
        });
        App().gDB->execute("PRAGMA query_only = 0");
        EXPECT_EQ(scalar("SELECT group_concat(LastName, ',') FROM Employee"), "Old 1,Old 2");
    }
}

// A refusal quotes 40 characters of a huge cell or heading, then "…": a message of a few lines,
// which a box shows at once.
TEST_F(FrmImportTest, ARefusalQuotesOnlyTheBeginningOfAHugeValue)
{
    // The cell is these 10 MB of sevens followed by an x, so it is not an amount. The message
    // quotes only its first 40 characters.
    const QByteArray huge(10 * 1024 * 1024, '7');
    const QString forty(40, QLatin1Char('7'));
    // A heading that names its destination and goes on for a thousand characters.
    const QByteArray longHeading = "SSTax" + QByteArray(1000, 'x');
    const struct {
        const char* name;
        QByteArray file;
        QString message;
    } cases[] = {
        {"an amount cell of 10 MB", "LastName,FedWages\nLee,\"" + huge + "x\"\n",
         "Nothing was imported: line 2, column \"FedWages\" (FedWages): \"" + forty
             + "…\" is not an amount."},
        {"a heading of a thousand characters", "LastName," + longHeading + "\nLee,-1\n",
         "Nothing was imported: line 2, column \"SSTax" + QString(35, QLatin1Char('x'))
             + "…\" (SSTax): \"-1\" is a negative amount."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const QString path = writeFile("huge.csv", test.file);
        withImportWindow("ActionImportW2", [&](frmImport& w) {
            find(w, path);
            script->expectMessage(test.message);
            click(w.btnImport);
        });
        ASSERT_FALSE(script->shown().isEmpty());
        // Even with 10 MB of input, the message shown stays within 200 characters.
        EXPECT_LE(script->shown().last().size(), 200) << "the message as shown";
    }
    EXPECT_EQ(rowCount(*App().gDB, "Employee"), 0);
}

TEST_F(FrmImportTest, ImportBeforeFindChangesNothing)
{
    App().gDB->execute("INSERT INTO Employee(LastName) VALUES('Old')");
    withImportWindow("ActionImportW2", [&](frmImport& w) {
        // Remove is ticked here, but the Old row stays, because Import without a file stops before
        // removing anything.
        QTest::mouseClick(w.chkRemove, Qt::LeftButton);
        script->expectMessage("Choose the file to import with Find first.");
        click(w.btnImport);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.lblMsg->text(), "Select the file to load");
    });
    EXPECT_EQ(rowCount(*App().gDB, "Employee"), 1);
}

// The label shows "Loading..." while the rows go in, painted at once.
TEST_F(FrmImportTest, ALongImportShowsItsLoadingState)
{
    // The amounts are i plus 0.25 for i from 0 to 2999. Their sum is 2999·3000/2 + 3000·0.25 =
    // 4498500 + 750 = 4499250.
    QByteArray file = "LastName,FedWages\n";
    for (int i = 0; i < 3000; ++i)
        file += "Name " + QByteArray::number(i) + "," + QByteArray::number(i) + ".25\n";
    const QString path = writeFile("long.csv", file);

    struct PaintWatch : QObject {
        QStringList painted;
        // The filter records the label's text each time it is painted. It returns false, so the
        // paint still happens.
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                painted << static_cast<QLabel*>(watched)->text();
            return false;
        }
    } watch;
    withImportWindow("ActionImportW2", [&](frmImport& w) {
        find(w, path);
        // The filter is installed after Find, so only paints from the import onward are recorded.
        w.lblMsg->installEventFilter(&watch);
        click(w.btnImport);
    });
    EXPECT_TRUE(watch.painted.contains("Loading...")) << watch.painted.join('|').toStdString();
    EXPECT_EQ(rowCount(*App().gDB, "Employee"), 3000);
    EXPECT_EQ(scalar("SELECT sum(FedWages) FROM Employee"), "4499250.0");
}

// The Edit menu belongs to the main window, which takes no input while the import window is
// open: its shortcuts work on the grid all the same.
TEST_F(FrmImportTest, TheEditShortcutsWorkOnTheGridsCurrentCell)
{
    const QString path = writeFile("edit.csv", "LastName,Pay\nLee,1\n");
    withImportWindow("ActionImportW2", [&](frmImport& w) {
        find(w, path);
        ASSERT_EQ(gridColumn(w, 1), QStringList({"LastName", ""}));
        QGuiApplication::clipboard()->clear();

        clickCell(w, 0, 0);
        // The current cell is the source "LastName", so Copy puts that name on the clipboard.
        pressWithCtrl(w, Qt::Key_C);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "LastName");

        clickCell(w, 1, 1);
        pressWithCtrl(w, Qt::Key_V);
        EXPECT_EQ(gridColumn(w, 1), QStringList({"LastName", "LastName"}));

        clickCell(w, 0, 1);
        QGuiApplication::clipboard()->setText("FirstName");
        // Cut replaces the clipboard's "FirstName" with the cell's "LastName" and empties the
        // destination.
        pressWithCtrl(w, Qt::Key_X);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "LastName");
        EXPECT_EQ(gridColumn(w, 1), QStringList({"", "LastName"}));

        // The source names stand for the file's columns and take no paste or cut.
        clickCell(w, 1, 0);
        pressWithCtrl(w, Qt::Key_V);
        pressWithCtrl(w, Qt::Key_X);
        EXPECT_EQ(gridColumn(w, 0), QStringList({"LastName", "Pay"}));
        // Ctrl+V left the source cell as it was. Ctrl+X copied "Pay" but did not empty the cell.
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "Pay");

        pressWithCtrl(w, Qt::Key_A);
        // Select All takes both rows of both columns, four cells in all.
        EXPECT_EQ(w.dvMatch->selectedItems().size(), 4);

        // In the separator field the shortcuts edit the field's own text.
        w.txtSeperator->setFocus();
        w.txtSeperator->selectAll();
        pressWithCtrl(w, Qt::Key_V);
        EXPECT_EQ(w.txtSeperator->text(), "Pay");
        EXPECT_EQ(gridColumn(w, 1), QStringList({"", "LastName"}));
    });
}

// After Select All, Copy takes every cell as a spreadsheet does (a row a line, its cells
// separated by tabs) and Cut empties the destinations, never the file's own column names.
TEST_F(FrmImportTest, CopyAndCutTakeTheWholeSelection)
{
    const QString path = writeFile("selection.csv", "LastName,Pay\nLee,1\n");
    withImportWindow("ActionImportW2", [&](frmImport& w) {
        find(w, path);
        ASSERT_EQ(gridColumn(w, 1), QStringList({"LastName", ""}));
        clickCell(w, 0, 0);
        pressWithCtrl(w, Qt::Key_A);
        pressWithCtrl(w, Qt::Key_C);
        // The second row ends in a tab followed by nothing, because Pay has no destination. No
        // line break follows the last row.
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "LastName\tLastName\nPay\t");

        QGuiApplication::clipboard()->clear();
        pressWithCtrl(w, Qt::Key_X);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "LastName\tLastName\nPay\t");
        EXPECT_EQ(gridColumn(w, 0), QStringList({"LastName", "Pay"}));
        EXPECT_EQ(gridColumn(w, 1), QStringList({"", ""}));
    });
}

TEST_F(FrmImportTest, KeysFocusAndResizingLeaveTheWindowAsDesigned)
{
    const QString path = writeFile("keys.csv", "LastName\nLee\n");
    withImportWindow("ActionImportW2", [&](frmImport& w) {
        find(w, path);
        // The Tab order: the controls that take the focus by Tab, from Find on.
        QStringList chain;
        // The loop walks the focus chain from Find and collects only widgets that take the focus
        // by Tab, stopping at six names. The grid is expected to be absent from the six.
        for (QWidget* next = w.btnFind; chain.size() < 6; next = next->nextInFocusChain())
            if (next->focusPolicy() & Qt::TabFocus)
                chain << next->objectName();
        EXPECT_EQ(chain, QStringList({"btnFind", "txtSeperator", "chkHeader", "chkRemove",
                                      "btnImport", "btnClose"}));

        w.btnImport->setFocus();
        // Neither Return with Import focused nor Escape imports a row or closes the window.
        QTest::keyClick(&w, Qt::Key_Return);
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(rowCount(*App().gDB, "Employee"), 0);

        const QRect grid = w.dvMatch->geometry();
        const QRect close = w.btnClose->geometry();
        // After the window is enlarged, the grid and the Close button keep their size and place.
        w.resize(900, 700);
        EXPECT_EQ(w.dvMatch->geometry(), grid);
        EXPECT_EQ(w.btnClose->geometry(), close);
    });
}

TEST_F(FrmImportTest, EachShowingStartsAfresh)
{
    const QString path = writeFile("again.csv", "LastName;City\nLee;Rome\n");
    withImportWindow("ActionImportW2", [&](frmImport& w) {
        w.txtSeperator->setText(";");
        QTest::mouseClick(w.chkRemove, Qt::LeftButton);
        find(w, path);
        ASSERT_EQ(w.dvMatch->rowCount(), 2);
        // Close leaves the window without importing anything, so Employee stays empty.
        click(w.btnClose);
        EXPECT_EQ(frmImport::existing(), nullptr);
    });
    withImportWindow("ActionImport1099", [&](frmImport& w) {
        // The payee window shows none of the file, separator or Remove settings left by the
        // employee window.
        EXPECT_EQ(w.dvMatch->rowCount(), 0);
        EXPECT_EQ(w.csv, nullptr);
        EXPECT_EQ(w.txtFile->text(), "");
        EXPECT_EQ(w.txtSeperator->text(), ",");
        EXPECT_FALSE(w.chkRemove->isChecked());
        EXPECT_EQ(w.lblMsg->text(), "Select the file to load");
    });
    EXPECT_EQ(rowCount(*App().gDB, "Employee"), 0);
}

} // namespace

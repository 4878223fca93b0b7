#include "import/FrmImport.h"
#include "import/ImportWindowFixture.h"
#include "panels/PnlEmployee.h"
#include "panels/PnlVendor.h"
#include "platform/Ledgerwick.h"
#include "shell/TbMain.h"
#include "support/Accessibility.h"
#include "support/TestData.h"
#include "support/UserInput.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// An import ends with the employee or payee panel on a new record. What the panel shows and has
// not saved would go with it, so the import waits until it is saved.
struct ImportKind {
    const char* name;
    const char* menuItem;
    const char* toolItem;
    int page;
    const char* table;
    // The two rows that the file adds.
    QByteArray file;
    QString refusal;
};

const ImportKind kKinds[] = {
    {"employees", "ActionImportW2", "tiImportW2", 1, "Employee",
     "LastName,FirstName\nNg,Bo\nPark,Cy\n",
     "The W2 page shows changes to employee Lee, Ann (SSN 123456789) that are not saved. An import "
     "starts the W2 page on a new record, so they would be lost: press \"Save\" on the W2 page "
     "first, then import."},
    {"payees", "ActionImport1099", "tiImport1099", 2, "Vendor",
     "Name1,TIN\nZeta LLC,111111111\nAcme,222222222\n",
     "The 1099 page shows changes to payee Nec Payee (TIN 123456789) that are not saved. An import "
     "starts the 1099 page on a new record, so they would be lost: press \"Save\" on the 1099 "
     "page first, then import."},
};

// A company with one employee and one payee, stored as an import stores them: the SSN as bare
// digits, which its field shows with hyphens once entered and left, and the amounts as numbers,
// which their fields show with thousands separators. The return type enables the payee panel.
class UnsavedPanelBeforeAnImport : public ImportWindowTest {
protected:
    void SetUp() override
    {
        prepareCompanyFile()->executeScript(
            "INSERT INTO Employee(FirstName, LastName, SSN, City, FedWages) "
            "VALUES('Ann', 'Lee', '123456789', 'Rome', 1250);"
            "INSERT INTO Params1099(ReturnType) VALUES('NE');"
            "INSERT INTO Vendor(Name1, TIN, TINType, City, Box1) "
            "VALUES('Nec Payee', '123456789', 1, 'Rome', 12500);");
        open();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(window->pnlVendor1->isEnabled());
    }

    static bool employees(const ImportKind& kind) { return kind.page == 1; }
    ListBox* list(const ImportKind& kind) const
    {
        return employees(kind) ? window->lstEmployee : window->lstVendor;
    }
    TextField* city(const ImportKind& kind) const
    {
        return employees(kind) ? window->pnlEmployee1->City : window->pnlVendor1->City;
    }
    PushButton* save(const ImportKind& kind) const
    {
        return employees(kind) ? window->pnlEmployee1->btnSave : window->pnlVendor1->btnSave;
    }
    QString editType(const ImportKind& kind) const
    {
        return employees(kind) ? window->pnlEmployee1->fEditType : window->pnlVendor1->fEditType;
    }
    QString storedCity(const ImportKind& kind)
    {
        return scalar(QStringLiteral("SELECT City FROM %1 WHERE rowid = 1").arg(kind.table));
    }

    // Shows the record stored first on its page, wherever the list sorts it.
    void showStoredRecord(const ImportKind& kind)
    {
        window->tpW2->setCurrentIndex(kind.page);
        ListBox& rows = *list(kind);
        for (int row = 0; row < rows.rowCount(); ++row)
            if (rows.rowTexts(row).value(0) == "1")
                rows.selectRow(row);
        ASSERT_EQ(rows.selectedRowId(), "1");
        ASSERT_EQ(editType(kind), "u");
        ASSERT_EQ(city(kind)->value(), "Rome");
    }

    // The whole import through the window: Find, then Import, which closes it.
    void importFile(const ImportKind& kind, const QString& path)
    {
        withImportWindow(kind.menuItem, [&](frmImport& w) {
            find(w, path);
            click(w.btnImport);
            EXPECT_EQ(frmImport::existing(), nullptr) << "the import closes the window";
        });
    }
};

// Typed into the panel, the change holds up the import command, by the menu or the toolbar,
// before any window opens; once saved, it does not.
TEST_F(UnsavedPanelBeforeAnImport, ATypedChangeRefusesTheImportCommandUntilItIsSaved)
{
    for (const ImportKind& kind : kKinds) {
        for (const bool fromToolbar : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (fromToolbar ? " from the toolbar" : " from the menu"));
            const QString path = writeFile("rows.csv", kind.file);
            showStoredRecord(kind);
            retype(city(kind), "Dayton");
            const int rowsBefore = rowCount(*App().gDB, kind.table);

            const qsizetype shownBefore = script->shown().size();
            script->expectMessage(kind.refusal);
            if (fromToolbar)
                window->tbMain1->pressItem(kind.toolItem);
            else
                window->menuItem(kind.menuItem)->trigger();
            EXPECT_EQ(script->shown().mid(shownBefore), QStringList{"message: " + kind.refusal})
                << "no import window opened";
            EXPECT_EQ(frmImport::existing(), nullptr);
            EXPECT_EQ(rowCount(*App().gDB, kind.table), rowsBefore);
            EXPECT_EQ(city(kind)->text(), "Dayton");
            EXPECT_EQ(editType(kind), "u");
            EXPECT_EQ(storedCity(kind), "Rome") << "still not saved";

            QTest::mouseClick(save(kind), Qt::LeftButton);
            ASSERT_EQ(storedCity(kind), "Dayton");
            importFile(kind, path);
            EXPECT_EQ(rowCount(*App().gDB, kind.table), rowsBefore + 2);
            EXPECT_EQ(storedCity(kind), "Dayton");
            EXPECT_EQ(editType(kind), "i") << "the import starts the panel on a new record";

            // Back to the record as stored for the next round.
            App().gDB->execute(QStringLiteral("UPDATE %1 SET City = 'Rome'").arg(kind.table));
        }
    }
    EXPECT_TRUE(script->allAnswered());
}

// The main window's panels still change while the import window is open (an accessibility
// client, as dictation, writes into a field): Import checks again before it stores a row.
TEST_F(UnsavedPanelBeforeAnImport, APanelChangedWhileTheWindowIsOpenRefusesImportUntilItIsSaved)
{
    for (const ImportKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const QString path = writeFile("rows.csv", kind.file);
        showStoredRecord(kind);
        const int rowsBefore = rowCount(*App().gDB, kind.table);
        withImportWindow(kind.menuItem, [&](frmImport& w) {
            find(w, path);
            QAccessibleInterface* field = QAccessible::queryAccessibleInterface(city(kind));
            ASSERT_NE(field, nullptr);
            field->setText(QAccessible::Value, "Dayton");
            ASSERT_EQ(city(kind)->value(), "Dayton");

            script->expectMessage(kind.refusal);
            click(w.btnImport);
            EXPECT_EQ(frmImport::existing(), &w);
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(w.lblMsg->text(), "2 rows found");
            EXPECT_EQ(rowCount(*App().gDB, kind.table), rowsBefore);
            EXPECT_EQ(city(kind)->value(), "Dayton");
            EXPECT_EQ(editType(kind), "u");
            EXPECT_EQ(storedCity(kind), "Rome");

            // Saved behind the window, the change no longer holds the import up.
            pressAccessibly(save(kind));
            ASSERT_EQ(storedCity(kind), "Dayton");
            click(w.btnImport);
            EXPECT_EQ(frmImport::existing(), nullptr) << "the import closes the window";
        });
        EXPECT_EQ(rowCount(*App().gDB, kind.table), rowsBefore + 2);
        EXPECT_EQ(editType(kind), "i");
    }
    EXPECT_TRUE(script->allAnswered());
}

// Entering and leaving the fields of a loaded record without typing is no change, although the
// SSN field then shows the stored digits with hyphens: the import runs.
TEST_F(UnsavedPanelBeforeAnImport, FieldsEnteredAndLeftWithoutTypingLetTheImportRun)
{
    struct Visit {
        const ImportKind& kind;
        TextField* first;
        TextField* number; // the SSN or TIN
        const char* numberShown; // once entered and left
    };
    const Visit visits[] = {
        {kKinds[0], window->pnlEmployee1->FirstName, window->pnlEmployee1->SSN, "123-45-6789"},
        {kKinds[1], window->pnlVendor1->Name1, window->pnlVendor1->TIN, "123456789"},
    };
    for (const Visit& visit : visits) {
        SCOPED_TRACE(visit.kind.name);
        const QString path = writeFile("rows.csv", visit.kind.file);
        showStoredRecord(visit.kind);
        const int rowsBefore = rowCount(*App().gDB, visit.kind.table);
        // Tab leads once round every field of the page, then a click goes into the number and
        // out. The main window is active again after the import window of the round before.
        QApplication::setActiveWindow(window);
        enterAndLeaveEveryField(visit.first, visit.number);
        EXPECT_EQ(visit.number->text(), visit.numberShown);

        importFile(visit.kind, path);
        EXPECT_EQ(rowCount(*App().gDB, visit.kind.table), rowsBefore + 2);
        EXPECT_EQ(editType(visit.kind), "i");
    }
    EXPECT_TRUE(script->allAnswered());
}

} // namespace

#include "filing/FilingFixture.h"
#include "filing/FrmFile.h"
#include "import/FrmImport.h"
#include "import/ImportWindowFixture.h"
#include "platform/Ledgerwick.h"

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A company whose General page is saved, whose employees and payees come from a spreadsheet's
// CSV export through the import window, and whose files are then built through the filing
// window: what a person does who keys in nothing but the company.
class ImportThenFile : public ImportWindowTest {
protected:
    void SetUp() override
    {
        {
            auto db = prepareCompanyFile();
            saveGeneralPage(*db); // the 1099 return type saved is 1099-NEC
        }
        open();
    }

    // Imports the file with the destinations that Find presets from its headings.
    void importFile(const char* item, const QString& path)
    {
        withImportWindow(item, [&](frmImport& importWindow) {
            find(importWindow, path);
            click(importWindow.btnImport);
        });
    }

    // Builds the file through the filing window into `outPath`; no dialog may appear.
    void buildFile(const char* item)
    {
        script->expectModal([&](QDialog& shown) {
            auto& filingWindow = static_cast<frmFile&>(shown);
            script->expectSaveFile(outPath);
            QTest::mouseClick(filingWindow.btnFind, Qt::LeftButton);
            QTest::mouseClick(filingWindow.btnBuild, Qt::LeftButton);
        });
        window->menuItem(item)->trigger();
    }

    QString outPath = files.filePath(QStringLiteral("submission.txt"));
};

TEST_F(ImportThenFile, ImportedEmployeesAreFiledWithTotalsThatAreTheSumsOfTheCsvAmounts)
{
    // Grouping commas and dollar signs as a spreadsheet writes them, an empty cell (no amount)
    // and an employee without optional amounts, so that only two RO records are written.
    const QString path = writeFile(
        "staff.csv",
        "FirstName,LastName,SSN,FedWages,FedTax,SSWages,SSTax,AllocTips\r\n"
        "Ann,Lee,123-45-6789,\"$52,000.25\",\"8,123.40\",\"52,000.25\",3224.02,125.50\r\n"
        "Bo,Baker,234567890,1000.10,,1000.10,62.01,\r\n"
        "Cy,Cole,345678901,\"$999,999.99\",0.01,\"$999,999.99\",\"$1,234.56\",0.99\r\n");
    importFile("ActionImportW2", path);
    ASSERT_EQ(scalar("SELECT count(*) FROM Employee"), "3");

    buildFile("ActionFileW2");
    const QStringList records = readRecords(outPath, 512);
    const QStringList rw = recordsOf(records, "RW");
    const QStringList ro = recordsOf(records, "RO");
    ASSERT_EQ(rw.size(), 3);
    ASSERT_EQ(ro.size(), 2);
    const QString rt = recordsOf(records, "RT").value(0);
    const QString ru = recordsOf(records, "RU").value(0);

    struct Total {
        const char* column;
        int rwStart;  // its field in RW (or RO), 11 digits
        int rtStart;  // its total in RT (or RU), 15 digits
        qint64 csvCents;
    };
    const Total wageTotals[] = {
        {"FedWages", 188, 10, 5200025 + 100010 + 99999999},
        {"FedTax", 199, 25, 812340 + 0 + 1},
        {"SSWages", 210, 40, 5200025 + 100010 + 99999999},
        {"SSTax", 221, 55, 322402 + 6201 + 123456},
    };
    for (const Total& total : wageTotals) {
        SCOPED_TRACE(total.column);
        EXPECT_EQ(sumAt(rw, total.rwStart, 11), total.csvCents);
        EXPECT_EQ(amountAt(rt, total.rtStart, 15), total.csvCents);
    }
    EXPECT_EQ(sumAt(ro, 12, 11), 12550 + 99) << "AllocTips in RO";
    EXPECT_EQ(amountAt(ru, 10, 15), 12550 + 99) << "AllocTips in RU";
    EXPECT_EQ(rt.mid(2, 7), "0000003") << "number of RW records";
    EXPECT_EQ(ru.mid(2, 7), "0000002") << "number of RO records";
}

TEST_F(ImportThenFile, ImportedPayeesAreFiledWithControlTotalsThatAreTheSumsOfTheCsvAmounts)
{
    // 1099-NEC: nonemployee compensation in box 1, federal income tax withheld in box 4.
    const QString path = writeFile(
        "payees.csv",
        "Name1,TIN,TINType,Addr,City,State,Zip,Box1,Box4\n"
        "Acme Tool & Die,36-1234567,1,9 Forge Ln,Gary,IN,46402,\"$12,500.00\",\"1,250.00\"\n"
        "Bea Ortiz,123456789,2,1 Elm St,Peoria,IL,61602,600.01,\n"
        "Cal's Lawn Care,987654321,1,5 Oak Ave,Normal,IL,61761,\"$9,999,999.99\",0.50\n");
    importFile("ActionImport1099", path);
    ASSERT_EQ(scalar("SELECT count(*) FROM Vendor"), "3");

    buildFile("ActionFile1099");
    const QStringList records = readRecords(outPath, 748);
    const QStringList b = recordsOf(records, "B");
    ASSERT_EQ(b.size(), 3);
    const QString c = recordsOf(records, "C").value(0);
    const QString f = recordsOf(records, "F").value(0);

    const qint64 box1 = 1250000 + 60001 + 999999999;
    const qint64 box4 = 125000 + 0 + 50;
    EXPECT_EQ(sumAt(b, 55, 12), box1) << "payment amount 1 of the B records";
    EXPECT_EQ(sumAt(b, 91, 12), box4) << "payment amount 4 of the B records";
    EXPECT_EQ(amountAt(c, 16, 18), box1) << "control total 1";
    EXPECT_EQ(amountAt(c, 70, 18), box4) << "control total 4";
    EXPECT_EQ(c.mid(1, 8), "00000003") << "number of payees";
    EXPECT_EQ(f.mid(49, 8), "00000003") << "total number of payees";
}

} // namespace

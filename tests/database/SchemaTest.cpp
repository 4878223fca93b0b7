#include "database/UtlData.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDb.h"

#include <gtest/gtest.h>

namespace {

QStringList tableNames(TempDb& file)
{
    QStringList names;
    Statement rows = file.db->prepare("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid");
    while (rows.step())
        names << rows.text(0);
    return names;
}

TEST(Schema, AFreshFileGetsTheTenTablesInOrderEmpty)
{
    TempDb file;
    utlData::createTables(*file.db);
    EXPECT_EQ(tableNames(file).join(',').toStdString(),
              "Company,Employee,FileLayout,FileOut,FileOutWrk,Params,Params1099,Preparer,Vendor,"
              "SysParam");
    EXPECT_EQ(columnsOf(*file.db, "Employee").size(), 60);
    EXPECT_EQ(columnsOf(*file.db, "Vendor").size(), 37);
    EXPECT_EQ(columnsOf(*file.db, "Company").at(4), "State");
    for (const QString& table : tableNames(file))
        EXPECT_EQ(file.scalar(QStringLiteral("SELECT count(*) FROM '%1'").arg(table)), "0") << table.toStdString();
    // The three flags default to 0; amounts typed as text land as numbers.
    file.db->execute("INSERT INTO Employee(FirstName, FedWages) VALUES('Ann', '1500.5')");
    EXPECT_EQ(file.scalar("SELECT RetirePlan || Statutory || ThirdParty FROM Employee"), "000");
    EXPECT_EQ(file.scalar("SELECT typeof(FedWages) FROM Employee"), "real");
}

TEST(Schema, AnExistingFilePassesUnchangedEvenWithFewerColumns)
{
    TempDb file;
    file.db->execute("CREATE TABLE Company (CompanyName text)");
    file.db->execute("INSERT INTO Company VALUES('Old Co')");
    utlData::createTables(*file.db);
    utlData::createTables(*file.db);
    EXPECT_EQ(columnsOf(*file.db, "Company").join(',').toStdString(), "CompanyName");
    EXPECT_EQ(file.scalar("SELECT CompanyName FROM Company"), "Old Co");
    EXPECT_EQ(tableNames(file).size(), 10);
}

TEST(Schema, ACreateFailureIsShownAndTheLaterTablesAreNotAttempted)
{
    TempDb file;
    DialogScript script;
    // An index named like the fourth table makes its CREATE fail.
    file.db->execute("CREATE TABLE Scratch(x)");
    file.db->execute("CREATE INDEX FileOut ON Scratch(x)");
    script->expectMessageStartingWith("Table Create Error: ");
    utlData::createTables(*file.db);
    EXPECT_EQ(tableNames(file).join(',').toStdString(), "Scratch,Company,Employee,FileLayout");
}

// A new company keeps nothing of the old one's people and amounts, the last build's work rows
// (names, TINs, amounts) included; the layouts and the program's own values stay.
TEST(Schema, ClearDbEmptiesTheCompanyTablesAndKeepsLayoutsAndSysParam)
{
    TempDb file;
    utlData::createTables(*file.db);
    utlData::loadFileDef(*file.db);
    const char* const emptied[] = {"Company", "Employee", "FileOut", "FileOutWrk", "Params",
                                   "Params1099", "Preparer", "Vendor"};
    for (const char* table : emptied) {
        file.db->execute(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table));
        file.db->execute(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table));
    }
    utlData::savSysParam(*file.db, "Year", "2026");

    utlData::clearDb(*file.db);

    for (const char* table : emptied)
        EXPECT_EQ(file.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)), "0") << table;
    EXPECT_EQ(file.scalar("SELECT count(*) FROM FileLayout"), "438");
    EXPECT_EQ(utlData::getSysParam(*file.db, "Year"), "2026");
    // New rows start again from row id 1.
    file.db->execute("INSERT INTO Employee(FirstName) VALUES('Ann')");
    EXPECT_EQ(file.db->lastInsertRowId(), 1);
    // A second clear of empty tables succeeds.
    utlData::clearDb(*file.db);
}

TEST(Schema, ClearDbThatFailsOnItsLastTableDeletesNothing)
{
    TempDb file;
    utlData::createTables(*file.db);
    for (const char* table : {"Company", "Employee", "FileOut", "Params", "Params1099",
                              "Preparer", "Vendor"})
        file.db->execute(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table));
    // Vendor is emptied last; refusing its delete fails the clear after six tables.
    file.db->execute("CREATE TRIGGER keep BEFORE DELETE ON Vendor BEGIN "
                     "SELECT RAISE(ABORT, 'locked by the test'); END");
    try {
        utlData::clearDb(*file.db);
        ADD_FAILURE() << "the clear did not fail";
    } catch (const DbError& error) {
        EXPECT_EQ(error.message(), "locked by the test");
    }
    for (const char* table : {"Company", "Employee", "FileOut", "Params", "Params1099",
                              "Preparer", "Vendor"})
        EXPECT_EQ(file.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)), "1") << table;
    // No transaction is left open behind the failure.
    file.db->execute("INSERT INTO Company DEFAULT VALUES");
    file.db->execute("BEGIN");
    file.db->execute("COMMIT");
}

TEST(SysParams, ValuesRoundTripWithQuotesAndTheNameStaysOneRow)
{
    TempDb file;
    utlData::createTables(*file.db);
    EXPECT_EQ(utlData::getSysParam(*file.db, "never stored"), "");
    utlData::savSysParam(*file.db, "Owner", "first");
    utlData::savSysParam(*file.db, "Owner", "O'Neil");
    EXPECT_EQ(utlData::getSysParam(*file.db, "Owner"), "O'Neil");
    EXPECT_EQ(file.scalar("SELECT count(*) FROM SysParam WHERE ParamName = 'Owner'"), "1");
    // A name that would end the quoted text of a spliced statement stays a plain name.
    const QString sly = "x' OR '1'='1";
    utlData::savSysParam(*file.db, sly, "sly");
    EXPECT_EQ(utlData::getSysParam(*file.db, "Owner"), "O'Neil");
    EXPECT_EQ(utlData::getSysParam(*file.db, sly), "sly");
}

TEST(SysParams, ErrorsAreShownWithTheirPrefixes)
{
    TempDb file; // no tables at all
    DialogScript script;
    script->expectMessage("SysValue Get Error: no such table: SysParam");
    EXPECT_EQ(utlData::getSysParam(*file.db, "Owner"), "");
    script->expectMessage("SysValue Save Error: no such table: SysParam");
    utlData::savSysParam(*file.db, "Owner", "x");
}

} // namespace

/*
 * Tests of the FileLayout table that utlData::loadFileDef fills. Each named layout must run
 * without gaps from its first start to its last end, with its expected field count. Repeated loads
 * must leave exactly the built-in rows. Selected fields and the B-record joins are checked by
 * value. A load that fails, by a refusing trigger or another program's read lock, must show its
 * message and leave the previous rows whole, with no transaction left open.
 */
#include "database/UtlData.h"
#include "support/OtherProgram.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDb.h"

#include <gtest/gtest.h>

namespace {

// Each test starts from tables that already hold one load of the layouts, because SetUp runs
// loadFileDef once.
class Layouts : public ::testing::Test {
protected:
    void SetUp() override
    {
        utlData::createTables(*file.db);
        utlData::loadFileDef(*file.db);
    }
    TempDb file;
};

// The expected shape of one layout: how many fields it has, where the first one starts and where
// the last one ends, all counted from 1.
struct LayoutShape {
    const char* name;
    int fields;
    int firstStart;
    int lastEnd;
};

TEST_F(Layouts, EveryLayoutIsContiguousAndHasItsPublishedFieldCountAndLength)
{
    // The B-1099 tails start at 544, one past the common B part's end at 543, so the common part
    // and each tail together cover 1 to 748.
    const LayoutShape shapes[] = {
        {"W2-RA", 40, 1, 512},      {"W2-RE", 29, 1, 512},      {"W2-RW", 49, 1, 512},
        {"W2-RO", 27, 1, 512},      {"W2-RS", 39, 1, 512},      {"W2-RT", 30, 1, 512},
        {"W2-RU", 26, 1, 512},      {"W2-RV", 2, 1, 512},       {"W2-RF", 4, 1, 512},
        {"T-1099", 35, 1, 748},     {"A-1099", 22, 1, 748},     {"B-1099", 39, 1, 543},
        {"B-1099Misc", 9, 544, 748}, {"B-1099Int", 10, 544, 748}, {"B-1099NEC", 8, 544, 748},
        {"B-1099DIV", 9, 544, 748}, {"C-1099", 24, 1, 748},     {"K-1099", 28, 1, 748},
        {"F-1099", 8, 1, 748},
    };
    for (const LayoutShape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        Statement rows = file.db->prepare(
            "SELECT FieldName, FieldStart, FieldSize FROM FileLayout WHERE FileName = ? "
            "ORDER BY FieldStart",
            {QString::fromLatin1(shape.name)});
        int count = 0;
        // next is where the following field must start. For example, a first field at 1 of size 2
        // moves next to 3. After the last row, next minus 1 is the layout's end.
        qint64 next = shape.firstStart;
        while (rows.step()) {
            ++count;
            EXPECT_EQ(rows.integer(1), next) << "field " << count << " "
                                             << rows.text(0).toStdString() << " leaves a gap";
            next = rows.integer(1) + rows.integer(2);
        }
        EXPECT_EQ(count, shape.fields);
        EXPECT_EQ(next - 1, shape.lastEnd);
    }
}

// A hand-added row is gone and the count stays 438 after two more loads, so each load replaces the
// table's rows rather than appending to them.
TEST_F(Layouts, TheTableHoldsExactlyTheBuiltInRowsAfterEveryStart)
{
    file.db->execute("INSERT INTO FileLayout(FileName) VALUES('added by hand')");
    utlData::loadFileDef(*file.db);
    utlData::loadFileDef(*file.db);
    EXPECT_EQ(file.scalar("SELECT count(*) FROM FileLayout"), "438");
    EXPECT_EQ(file.scalar("SELECT count(*) FROM FileLayout WHERE FileName LIKE 'W2-%'"), "246");
    EXPECT_EQ(file.scalar("SELECT count(*) FROM FileLayout WHERE FileName = 'added by hand'"), "0");
    EXPECT_EQ(file.scalar("SELECT group_concat(FieldType || ':' || n) FROM (SELECT FieldType, "
                          "count(*) n FROM FileLayout GROUP BY FieldType ORDER BY FieldType)"),
              "N:1,c:163,d:2,n:24,s:248");
}

TEST_F(Layouts, SpotCheckedFieldsAndPublishedQuirks)
{
    struct Spot {
        const char* layout;
        int start;
        const char* name;
        int end;
        int size;
        const char* type;
    };
    const Spot spots[] = {
        {"W2-RA", 1, "RecId", 2, 2, "s"},
        {"W2-RA", 20, "VendorCode", 23, 4, "n"},
        {"W2-RE", 7, "AgentIndCode", 1, 1, "s"}, // stored with FieldEnd 1
        {"W2-RE", 221, "SickPay", 221, 1, "N"},
        {"W2-RS", 1, "RecID", 2, 2, "s"},
        {"W2-RT", 115, "Blank", 129, 15, "c"},
        {"B-1099", 271, "Blank", 286, 16, "c"},
        {"B-1099", 500, "RecSeqNo", 507, 8, "n"},
        {"B-1099Int", 587, "CUSIP", 599, 13, "s"},
        {"B-1099DIV", 747, "CombineFedStateCd", 748, 2, "s"},
        {"K-1099", 508, "blank", 706, 199, "s"},
        {"F-1099", 500, "RecSeqNo", 507, 8, "n"},
    };
    // Each spot is looked up by layout and start, so the ASSERT fails when no field starts there.
    for (const Spot& spot : spots) {
        SCOPED_TRACE(std::string(spot.layout) + " " + spot.name);
        Statement row = file.db->prepare(
            "SELECT FieldName, FieldEnd, FieldSize, FieldType FROM FileLayout "
            "WHERE FileName = ? AND FieldStart = ?",
            {QString::fromLatin1(spot.layout), spot.start});
        ASSERT_TRUE(row.step());
        EXPECT_EQ(row.text(0).toStdString(), spot.name);
        EXPECT_EQ(row.integer(1), spot.end);
        EXPECT_EQ(row.integer(2), spot.size);
        EXPECT_EQ(row.text(3).toStdString(), spot.type);
    }
}

TEST_F(Layouts, BRecordCommonPartAndEachTailJoinTo748)
{
    for (const char* tail : {"B-1099DIV", "B-1099Int", "B-1099Misc", "B-1099NEC"}) {
        SCOPED_TRACE(tail);
        EXPECT_EQ(file.scalar("SELECT sum(FieldSize) FROM FileLayout WHERE FileName IN('B-1099', ?)",
                              {QString::fromLatin1(tail)}),
                  "748");
        // OFFSET 39 takes the 40th field by start. B-1099 has 39 fields, so this is the tail's
        // first field.
        EXPECT_EQ(file.scalar("SELECT FieldName FROM FileLayout WHERE FileName IN('B-1099', ?) "
                              "ORDER BY FieldStart LIMIT 1 OFFSET 39",
                              {QString::fromLatin1(tail)}),
                  "TIN2");
    }
}

TEST_F(Layouts, AFailureIsShownAndTheLayoutsOfTheLastLoadStayWhole)
{
    DialogScript script;
    utlData::loadFileDef(*file.db);
    // Marking W2-RA's rows 'old' tells the first load's rows apart from any the failing load
    // rewrites.
    file.db->execute("UPDATE FileLayout SET FieldType = 'old' WHERE FileName = 'W2-RA'");
    // A trigger refuses the first B row, after the W-2 rows and the T and A rows were written.
    file.db->execute("CREATE TRIGGER refuse BEFORE INSERT ON FileLayout WHEN NEW.FileName = "
                     "'B-1099' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    script->expectMessage("File Def Load Error: refused");
    utlData::loadFileDef(*file.db);
    EXPECT_EQ(file.scalar("SELECT count(*) FROM FileLayout"), "438");
    // Every W2-RA row still reads 'old', although the W-2 rows were rewritten before the trigger
    // fired. So the failed load was undone as a whole.
    EXPECT_EQ(file.scalar("SELECT count(*) FROM FileLayout WHERE FieldType = 'old'"),
              file.scalar("SELECT count(*) FROM FileLayout WHERE FileName = 'W2-RA'"))
        << "the layouts from before the failed load";
    EXPECT_FALSE(file.db->inTransaction());
}

// Another program reads the file throughout the start: the layouts stay as they were.
TEST_F(Layouts, ALoadThatMeetsAnotherProgramsReadLeavesTheLayoutsAndNoLock)
{
    DialogScript script;
    // The short busy timeout makes the load give up quickly instead of waiting out the reader's
    // hold.
    file.db->setBusyTimeout(std::chrono::milliseconds(10));
    OtherProgram reader(file.path);
    reader.holdRead();
    script->expectMessage("File Def Load Error: database is locked");
    utlData::loadFileDef(*file.db);
    EXPECT_FALSE(file.db->inTransaction());
    reader.letGo();
    // After letting go, the reader still counts the 438 rows of the load that SetUp made.
    EXPECT_EQ(scalarOf(reader.db(), "SELECT count(*) FROM FileLayout"), "438");
}

} // namespace

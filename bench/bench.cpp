// Timings of the start-up layout load and of the record builder against a plain SQLite insert.
#include "database/UtlData.h"
#include "platform/Database.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct BenchFile {
    QTemporaryDir dir;
    std::unique_ptr<Database> db = Database::open(dir.filePath(QStringLiteral("Wickbook.db")));
    BenchFile() { utlData::createTables(*db); }
};

void BM_loadFileDefOnFreshFile(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        BenchFile file;
        state.ResumeTiming();
        utlData::loadFileDef(*file.db);
    }
}
BENCHMARK(BM_loadFileDefOnFreshFile)->Unit(benchmark::kMillisecond);

void fillEmployees(Database& db, int count)
{
    Transaction transaction(db);
    Statement insert = db.prepare(QStringLiteral(
        "INSERT INTO Employee(FirstName, LastName, Add1, City, State, Zip, SSN, FedWages, FedTax, "
        "SSWages, SSTax) VALUES(?,?,?,?,?,?,?,?,?,?,?)"));
    for (int i = 0; i < count; ++i) {
        insert.reset();
        insert.bind({QStringLiteral("Ann %1").arg(i), QStringLiteral("O'Neil"),
                     QStringLiteral("12 Main St. Apt 4-B"), QStringLiteral("Springfield"),
                     QStringLiteral("IL"), QStringLiteral("62704"), QStringLiteral("123-45-6789"),
                     52000.25 + i, 8123.4, 52000.25, 3224.02});
        insert.run();
    }
    transaction.commit();
}

// One value per field of the RW layout: text fields from the name and address, money fields
// from the amounts, as the W-2 build's own query does.
QString wageQuery(Database& db)
{
    QStringList columns{QStringLiteral("rowid AS EmpKey")};
    Statement fields = db.prepare(QStringLiteral(
        "SELECT FieldType FROM FileLayout WHERE FileName = 'W2-RW' ORDER BY FieldStart"));
    const QStringList textColumns{"FirstName", "LastName", "Add1", "City", "State", "Zip", "SSN"};
    const QStringList amountColumns{"FedWages", "FedTax", "SSWages", "SSTax"};
    for (int i = 0; fields.step(); ++i) {
        const bool money = fields.text(0) == QLatin1String("c");
        const QStringList& from = money ? amountColumns : textColumns;
        columns << QStringLiteral("%1 AS v%2").arg(from.at(i % from.size())).arg(i);
    }
    return QStringLiteral("SELECT %1 FROM Employee ORDER BY rowid").arg(columns.join(','));
}

void BM_addFileRecSql(benchmark::State& state)
{
    BenchFile file;
    utlData::loadFileDef(*file.db);
    fillEmployees(*file.db, static_cast<int>(state.range(0)));
    const QString query = wageQuery(*file.db);
    for (auto _ : state) {
        state.PauseTiming();
        file.db->execute(QStringLiteral("DELETE FROM FileOutWrk"));
        state.ResumeTiming();
        utlData::addFileRec(*file.db, query, QStringLiteral("'W2-RW'"), QStringLiteral("SQL"), 1, 1,
                            QStringLiteral("W2-RW"));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_addFileRecSql)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same number of 512-character rows inserted with one prepared statement in one transaction.
void BM_plainInsert(benchmark::State& state)
{
    BenchFile file;
    const QString record(512, QLatin1Char('X'));
    for (auto _ : state) {
        state.PauseTiming();
        file.db->execute(QStringLiteral("DELETE FROM FileOutWrk"));
        state.ResumeTiming();
        Transaction transaction(*file.db);
        Statement insert = file.db->prepare(QStringLiteral(
            "INSERT INTO FileOutWrk (SeqNo,FileName,EmpKey,Record) VALUES(?,?,?,?)"));
        for (qint64 i = 0; i < state.range(0); ++i) {
            insert.reset();
            insert.bind({i + 1, QStringLiteral("W2-RW"), i + 1, record});
            insert.run();
        }
        transaction.commit();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_plainInsert)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Timings of the start-up layout load, of the record builder against two baselines, and of whole
// W-2 and 1099 builds through to the written file. Other files of this folder may register
// timings of their own; this one holds the main function.
//
// The record builder's figures: every iteration runs the builder and both baselines on the same
// rows, in an order that turns from one iteration to the next, each on an emptied work table.
//   raw      inserts the same number of 512-character records, prepared in advance, with static
//            binds in one transaction: what storing the records costs.
//   ceiling  steps the builder's data query (the W-2 build's own query of the RW records) and
//            inserts a constant record for each row: the most any builder of them could reach.
// Reported per size: rows a second (wall), the builder's share of each baseline by wall and by
// CPU time, and the peak resident memory of the process during the builder's run.
#include "Measure.h"

#include "database/UtlData.h"
#include "filing/FilingBuild.h"
#include "filing/W2Build.h"
#include "platform/Database.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <string>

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

double toCents(double amount)
{
    return std::round(amount * 100.0) / 100.0;
}

// Employees as people key them in: names and addresses, an SSN, wages and taxes to the cent, a
// few elective deferrals, optional amounts for one in four. One in fifty has an amount that is no
// exact number of cents, one in a hundred an amount typed as text with a thousands separator.
void fillEmployees(Database& db, int count)
{
    Transaction transaction(db);
    Statement insert = db.prepare(QStringLiteral(
        "INSERT INTO Employee(FirstName, MI, LastName, Add1, Add2, City, State, Zip, SSN, "
        "FedWages, FedTax, SSWages, SSTax, McareWages, McareTax, DepCare, k401, HealthCoverage, "
        "RetirePlan, Statutory, ThirdParty, AllocTips, ISWages) "
        "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    for (int i = 0; i < count; ++i) {
        const double wages = toCents(30000 + (i % 997) * 71.37);
        insert.reset();
        insert.bind({QStringLiteral("Ann %1").arg(i), QStringLiteral("Q"), QStringLiteral("O'Neil"),
                     QStringLiteral("12 Main St. Apt 4-B"), QString(), QStringLiteral("Springfield"),
                     QStringLiteral("IL"), QStringLiteral("62704"),
                     QStringLiteral("123-45-%1").arg(i % 10000, 4, 10, QLatin1Char('0')),
                     i % 100 == 0 ? QVariant(QStringLiteral("52,000.25")) : QVariant(wages),
                     i % 50 == 1 ? 8123.405 : 8123.4, wages, toCents(wages * 0.062), wages,
                     toCents(wages * 0.0145),
                     1500.0, 2000.5, 1234.56, 1, 0, 0,
                     i % 4 == 0 ? QVariant(125.5) : QVariant(), i % 4 == 0 ? QVariant(10) : QVariant()});
        insert.run();
    }
    transaction.commit();
}

const std::string kFileName = "W2-RW";

void insertConstantRecords(Database& db, qint64 count, const std::string& record)
{
    Transaction transaction(db);
    Statement insert = db.prepare(QStringLiteral(
        "INSERT INTO FileOutWrk (SeqNo,FileName,EmpKey,Record) VALUES(?,?,?,?)"));
    insert.bindStaticText(2, kFileName);
    insert.bindStaticText(4, record);
    for (qint64 i = 0; i < count; ++i) {
        insert.bindInteger(1, i + 1);
        insert.bindInteger(3, i + 1);
        insert.run();
        insert.rewind();
    }
    transaction.commit();
}

void insertConstantRecordPerRow(Database& db, const QString& query, const std::string& record)
{
    Transaction transaction(db);
    Statement rows = db.prepare(query);
    Statement insert = db.prepare(QStringLiteral(
        "INSERT INTO FileOutWrk (SeqNo,FileName,EmpKey,Record) VALUES(?,?,?,?)"));
    insert.bindStaticText(2, kFileName);
    insert.bindStaticText(4, record);
    for (qint64 i = 0; rows.step(); ++i) {
        insert.bindInteger(1, i + 1);
        insert.bindInteger(3, rows.integer(0));
        insert.run();
        insert.rewind();
    }
    transaction.commit();
}

void BM_recordBuilder(benchmark::State& state)
{
    const qint64 rows = state.range(0);
    BenchFile file;
    utlData::loadFileDef(*file.db);
    fillEmployees(*file.db, static_cast<int>(rows));
    const QString query = filing::detail::wageRecordsQuery();
    const std::string record(512, 'X');

    enum Variant { Builder, Raw, Ceiling };
    Totals totals[3];
    const std::function<void()> runs[3] = {
        [&] {
            utlData::addFileRec(*file.db, query, QStringLiteral("'W2-RW'"), QStringLiteral("SQL"), 1,
                                1, QStringLiteral("W2-RW"));
        },
        [&] { insertConstantRecords(*file.db, rows, record); },
        [&] { insertConstantRecordPerRow(*file.db, query, record); },
    };
    int turn = 0;
    for (auto _ : state) {
        // The benchmark's own CPU column counts the builder alone.
        state.PauseTiming();
        for (int k = 0; k < 3; ++k) {
            const int variant = (turn + k) % 3;
            file.db->execute(QStringLiteral("DELETE FROM FileOutWrk"));
            if (variant == Builder)
                state.ResumeTiming();
            const Sample sample = measure(runs[variant]);
            if (variant == Builder) {
                state.PauseTiming();
                state.SetIterationTime(sample.wallSeconds);
            }
            totals[variant].add(sample);
        }
        state.ResumeTiming();
        ++turn;
    }
    const double n = static_cast<double>(state.iterations());
    const auto rate = [&](int variant) { return static_cast<double>(rows) * n / totals[variant].wall; };
    state.counters["builder_rows_s"] = rate(Builder);
    state.counters["raw_rows_s"] = rate(Raw);
    state.counters["ceiling_rows_s"] = rate(Ceiling);
    state.counters["pct_of_raw_wall"] = 100.0 * totals[Raw].wall / totals[Builder].wall;
    state.counters["pct_of_ceiling_wall"] = 100.0 * totals[Ceiling].wall / totals[Builder].wall;
    state.counters["pct_of_raw_cpu"] = 100.0 * totals[Raw].cpu / totals[Builder].cpu;
    state.counters["pct_of_ceiling_cpu"] = 100.0 * totals[Ceiling].cpu / totals[Builder].cpu;
    state.counters["builder_cpu_ms"] = 1000.0 * totals[Builder].cpu / n;
    state.counters["builder_peak_MB"] = totals[Builder].peakMb;
    state.counters["builder_growth_MB"] = totals[Builder].growthMb;
    state.counters["ceiling_growth_MB"] = totals[Ceiling].growthMb;
}
BENCHMARK(BM_recordBuilder)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A whole company: employer, preparer, both parameter rows, and employees or payees.
void fillCompany(Database& db)
{
    db.execute(QStringLiteral(
        "INSERT INTO Company(CompanyName, Add1, City, State, Zip, Phone, FederalId) "
        "VALUES('Harbor & Pine, Inc.', '12 Main St', 'Springfield', 'IL', '62704', "
        "'217-555-0142', '12-3456789')"));
    db.execute(QStringLiteral(
        "INSERT INTO Preparer(Preparer, Add1, City, State, Zip, EIN, PIN) "
        "VALUES('Ledger Prep LLC', '400 Elm St', 'Peoria', 'IL', '61602', '98-7654321', 'ABCD1234')"));
    db.execute(QStringLiteral(
        "INSERT INTO Params(SubContactName, SubContactPhone, SubContactEmail, EmpContactName, "
        "EmpContactPhone, EmploymentCode, TaxJurisdictionCode, KindEmployer, PreparerCode, "
        "TaxYear) "
        "VALUES('Pat', '3095550111', 'pat@x.com', 'Dana', '2175550142', 'Regular', '50 States', "
        "'None Apply', 'Accounting Firm', '2024')"));
    db.execute(QStringLiteral(
        "INSERT INTO Params1099(PayYr, TransTIN, TransCtrlCd, ContactName, ContactPhone, "
        "ContactEmail, FedState, ReturnType) "
        "VALUES('2024', '987654321', '5A123', 'Pat', '3095550111', 'pat@x.com', '1', 'A')"));
}

void fillPayees(Database& db, int count)
{
    const char* const states[] = {"06", "13", "25", ""};
    Transaction transaction(db);
    Statement insert = db.prepare(QStringLiteral(
        "INSERT INTO Vendor(TINType, TIN, AccountNo, Name1, Addr, City, State, Zip, Box1, Box2, "
        "Box3, Box4, Box6, BoxA, StateIncomeTax, CombineFedStateCd) "
        "VALUES(1,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    for (int i = 0; i < count; ++i) {
        insert.reset();
        insert.bind({QStringLiteral("36-%1").arg(i % 10000000, 7, 10, QLatin1Char('0')),
                     QStringLiteral("A-%1").arg(i), QStringLiteral("Acme Tool & Die %1").arg(i),
                     QStringLiteral("9 Forge Ln"), QStringLiteral("Gary"), QStringLiteral("IN"),
                     QStringLiteral("46402"), 1200.0 + i % 500, 15.25, 0.0, 100.0, 7.5, 3.0, 12.5,
                     QString::fromLatin1(states[i % 4])});
        insert.run();
    }
    transaction.commit();
}

struct NoProgress : filing::BuildProgress {
    void showLine(const QString&) override {}
};

void timeWholeBuild(benchmark::State& state, filing::FilingKind kind)
{
    const int count = static_cast<int>(state.range(0));
    BenchFile file;
    utlData::loadFileDef(*file.db);
    fillCompany(*file.db);
    if (kind == filing::FilingKind::W2)
        fillEmployees(*file.db, count);
    else
        fillPayees(*file.db, count);
    const QString path = file.dir.filePath(QStringLiteral("submission.txt"));
    NoProgress progress;
    Totals totals;
    for (auto _ : state) {
        const Sample sample =
            measure([&] { filing::buildSubmissionFile(*file.db, kind, path, progress); });
        totals.add(sample);
        state.SetIterationTime(sample.wallSeconds);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["records_s"] = static_cast<double>(count) * n / totals.wall;
    state.counters["cpu_ms"] = 1000.0 * totals.cpu / n;
    state.counters["peak_MB"] = totals.peakMb;
    state.counters["growth_MB"] = totals.growthMb;
    state.counters["file_MB"] = static_cast<double>(QFile(path).size()) / (1024.0 * 1024.0);
}

void BM_wholeW2Build(benchmark::State& state)
{
    timeWholeBuild(state, filing::FilingKind::W2);
}
BENCHMARK(BM_wholeW2Build)->Arg(10000)->Arg(100000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_whole1099Build(benchmark::State& state)
{
    timeWholeBuild(state, filing::FilingKind::Form1099);
}
BENCHMARK(BM_whole1099Build)->Arg(10000)->Arg(100000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

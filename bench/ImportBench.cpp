// Timing of the import against its floor: libcsv's parse of the same file feeding a raw SQLite
// insert of the same rows, one transaction, text bound in place. Both run in turn within each
// iteration, so that a change of machine load touches both alike, and both on a connection
// opened beforehand, so that neither pays for opening one.
#include "Measure.h"

#include "database/UtlData.h"
#include "import/RowImporter.h"
#include "platform/CsvReader.h"
#include "platform/Database.h"
#include "platform/Files.h"

#include <csv.h>
#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 20;

// 20 columns as a payroll export writes them: names and address, nine amounts (some with a
// dollar sign and grouping commas, one often empty) and a yes/no tick box.
const char* const kHeading =
    "LastName,FirstName,MI,Add1,Add2,City,State,Zip,SSN,Country,FedWages,FedTax,SSWages,SSTax,"
    "McareWages,McareTax,SSTips,DepCare,k401,RetirePlan\n";

QString writeFile(const QString& path, int rows)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    std::string line;
    file.write(kHeading);
    for (int i = 0; i < rows; ++i) {
        const std::string n = std::to_string(i);
        line = "\"O'Neil " + n + "\",Patricia,Q,\"12 Main St, Apt " + n
               + "\",,Springfield,IL,62704,123456789,US,\"$52," + std::to_string(100 + i % 900)
               + ".25\",8123.40,52000.25,3224.02,52000.25,754.00," + (i % 3 ? "" : "120.50")
               + ",0,\"$1,500.00\"," + (i % 2 ? "yes" : "no") + "\n";
        file.write(line.data(), static_cast<qint64>(line.size()));
    }
    return path;
}

// The floor: every field of a line bound as it is, without a check or a conversion.
struct RawInsert {
    sqlite3_stmt* insert = nullptr;
    std::vector<std::string> fields;
    bool heading = true;

    static void onField(void* bytes, size_t size, void* data)
    {
        static_cast<RawInsert*>(data)->fields.emplace_back(static_cast<const char*>(bytes), size);
    }

    static void onRecordEnd(int, void* data)
    {
        auto& raw = *static_cast<RawInsert*>(data);
        if (raw.heading) {
            raw.heading = false;
        } else {
            sqlite3_reset(raw.insert);
            for (int i = 0; i < kColumns && i < static_cast<int>(raw.fields.size()); ++i)
                sqlite3_bind_text(raw.insert, i + 1, raw.fields[i].data(),
                                  static_cast<int>(raw.fields[i].size()), SQLITE_STATIC);
            sqlite3_step(raw.insert);
        }
        raw.fields.clear();
    }
};

struct CloseConnection {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using RawConnection = std::unique_ptr<sqlite3, CloseConnection>;

RawConnection openRaw(const QString& dbPath)
{
    sqlite3* db = nullptr;
    sqlite3_open(dbPath.toUtf8().constData(), &db);
    return RawConnection(db);
}

void runRawImport(const QString& csvPath, sqlite3* db)
{
    RawInsert raw;
    std::string sql = "INSERT INTO Employee (LastName,FirstName,MI,Add1,Add2,City,State,Zip,SSN,"
                      "Country,FedWages,FedTax,SSWages,SSTax,McareWages,McareTax,SSTips,DepCare,"
                      "k401,RetirePlan) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db, sql.c_str(), -1, &raw.insert, nullptr);
    csv_parser parser{};
    csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
    QFile file(csvPath);
    file.open(QIODevice::ReadOnly);
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(1 << 20);
        csv_parse(&parser, chunk.constData(), static_cast<size_t>(chunk.size()), RawInsert::onField,
                  RawInsert::onRecordEnd, &raw);
    }
    csv_fini(&parser, RawInsert::onField, RawInsert::onRecordEnd, &raw);
    csv_free(&parser);
    sqlite3_finalize(raw.insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

int runImport(const QString& csvPath, Database& db)
{
    CsvReader reader;
    if (!reader.LoadFile(csvPath))
        throw FileError(reader.LastErrorText());
    QStringList destinations;
    for (int column = 0; column < reader.NumColumns(); ++column)
        destinations << reader.GetColumnName(column);
    return RowImporter(db, QStringLiteral("Employee"), reader, destinations).storeRows(false);
}

void BM_importAgainstRawParseAndInsert(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString csvPath = writeFile(dir.filePath(QStringLiteral("payroll.csv")), rows);
    const QString rawPath = dir.filePath(QStringLiteral("raw.db"));
    const QString importPath = dir.filePath(QStringLiteral("Wickbook.db"));
    for (const QString& path : {rawPath, importPath})
        utlData::createTables(*Database::open(path));
    const RawConnection rawDb = openRaw(rawPath);
    auto importDb = Database::open(importPath);

    Totals raw;
    Totals import;
    for (auto _ : state) {
        raw.add(measure([&] { runRawImport(csvPath, rawDb.get()); }));
        import.add(measure([&] { benchmark::DoNotOptimize(runImport(csvPath, *importDb)); }));
        state.PauseTiming();
        importDb->execute(QStringLiteral("DELETE FROM Employee"));
        sqlite3_exec(rawDb.get(), "DELETE FROM Employee", nullptr, nullptr, nullptr);
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations()) * rows;
    state.counters["import_rows_per_s_wall"] = n / import.wall;
    state.counters["raw_rows_per_s_wall"] = n / raw.wall;
    state.counters["ratio_wall"] = raw.wall / import.wall;
    state.counters["import_rows_per_s_cpu"] = n / import.cpu;
    state.counters["raw_rows_per_s_cpu"] = n / raw.cpu;
    state.counters["ratio_cpu"] = raw.cpu / import.cpu;
    state.counters["file_MB"] = static_cast<double>(QFile(csvPath).size()) / (1024.0 * 1024.0);
    // The peak of the import's own runs: the reader holds the whole file while its rows go in.
    state.counters["peak_rss_MB"] = import.peakMb;
}
// The growth of the peak from the smaller file to the larger is what a row costs.
BENCHMARK(BM_importAgainstRawParseAndInsert)
    ->Arg(50000)
    ->Arg(100000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace

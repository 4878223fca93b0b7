/*
 * Shared helpers for the filing tests. FilingTest sets up a temporary database with its tables and
 * file definitions. The save functions insert one row of known-good values per table, with
 * per-test overrides, and build runs the submission build, turning a FilingError into its message.
 * On the reading side, readRecords splits an output file into fixed-length records while checking
 * CR LF and printable ASCII. ExpectedRecord and expectRecord compare a record with fields placed
 * by position and name the field where the first difference lies, while amountAt and sumAt read
 * zero-padded cent amounts for total checks.
 */
#include "filing/FilingFixture.h"

#include "database/UtlData.h"
#include "platform/Database.h"

#include <QFile>

#include <algorithm>

namespace {

// values is taken by copy, so the defaults passed in stay unchanged; a key in changes replaces a
// default or adds a column.
QVariantMap withChanges(QVariantMap values, const QVariantMap& changes)
{
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

} // namespace

FilingTest::FilingTest() : outPath(file.dir.filePath(QStringLiteral("submission.txt")))
{
    // The file definitions are loaded only after the tables exist.
    utlData::createTables(*file.db);
    utlData::loadFileDef(*file.db);
}

// Uses one "?" per value. QVariantMap keeps its keys sorted, and keys() and values() follow that
// same order, so the column list and the bound values line up. The keys are pasted into the SQL as
// column names while the values are bound, and the new row's id is returned.
qint64 insertRow(Database& db, const QString& table, const QVariantMap& values)
{
    QStringList placeholders;
    for (int i = 0; i < values.size(); ++i)
        placeholders << QStringLiteral("?");
    db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(table, values.keys().join(QLatin1Char(',')),
                        placeholders.join(QLatin1Char(','))),
               values.values());
    return db.lastInsertRowId();
}

void saveCompany(Database& db, const QVariantMap& changes)
{
    // "&", "," and "." are punctuation the file leaves out.
    insertRow(db, "Company", withChanges({{"CompanyName", "Harbor & Pine, Inc."},
                                      {"Add1", "12 Main St. Apt 4-B"},
                                      {"Add2", "Suite 100"},
                                      {"City", "Springfield"},
                                      {"State", "IL"},
                                      {"Zip", "62704"},
                                      {"Phone", "217-555-0142"},
                                      {"FederalId", "12-3456789"},
                                      {"StateTaxId", "IL-99"},
                                      {"SSN", ""}},
                                     changes));
}

void savePreparer(Database& db, const QVariantMap& changes)
{
    insertRow(db, "Preparer", withChanges({{"Preparer", "Ledger Prep LLC"},
                                       {"Add1", "400 Elm St"},
                                       {"Add2", ""},
                                       {"City", "Peoria"},
                                       {"State", "IL"},
                                       {"Zip", "61602"},
                                       {"Phone", "309-555-0111"},
                                       {"EIN", "98-7654321"},
                                       {"PIN", "ABCD1234"},
                                       {"Email", "office@ledgerprep.com"}},
                                      changes));
}

void saveW2Params(Database& db, const QVariantMap& changes)
{
    // The submitter's e-mail keeps its apostrophe and points in the file.
    insertRow(db, "Params", withChanges({{"SubContactName", "Pat O'Neil"},
                                     {"SubContactPhone", "3095550111"},
                                     {"SubContactEmail", "pat.o'neil@ledgerprep.com"},
                                     {"EmpContactName", "Dana Smith"},
                                     {"EmpContactPhone", "2175550142"},
                                     {"EmpContactEmail", "dana@harborpine.com"},
                                     {"TerminatingBusiness", "No"},
                                     {"EmploymentCode", "Regular (all others)"},
                                     {"TaxJurisdictionCode", "50 States"},
                                     {"KindEmployer", "None Apply"},
                                     {"PreparerCode", "Accounting Firm"},
                                     {"OtherEIN", ""},
                                     {"TaxYear", "2024"}},
                                    changes));
}

void save1099Params(Database& db, const QVariantMap& changes)
{
    insertRow(db, "Params1099", withChanges({{"PayYr", "2024"},
                                         {"PriorYr", ""},
                                         {"TransTIN", "98-7654321"},
                                         {"TransCtrlCd", "5A123"},
                                         {"ContactName", "Pat O'Neil"},
                                         {"ContactPhone", "3095550111"},
                                         {"ContactEmail", "pat@ledgerprep.com"},
                                         {"FedState", ""},
                                         {"ReturnType", "NE"},
                                         {"ForeignInd", ""},
                                         {"TransAgentInd", ""},
                                         {"LastFilingInd", ""},
                                         {"TestInd", "T"}},
                                        changes));
}

// Saves all four parameter rows with their defaults, so the 1099 type is "NE".
void saveGeneralPage(Database& db)
{
    saveCompany(db);
    savePreparer(db);
    saveW2Params(db);
    save1099Params(db);
}

QString FilingTest::build(filing::FilingKind kind)
{
    try {
        // An empty string means success, which the tests check with ASSERT_EQ against "".
        filing::buildSubmissionFile(*file.db, kind, outPath, progress);
        return QString();
    } catch (const filing::FilingError& error) {
        return error.message();
    }
}

// Writes a known earlier file at outPath before building. After a refusal the file must still hold
// exactly those bytes; after a success its content is not checked here.
QString FilingTest::buildOverAnOldFile(filing::FilingKind kind)
{
    const QByteArray old = "the file of an earlier build\r\n";
    {
        QFile earlier(outPath);
        EXPECT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write(old);
    }
    const QString message = build(kind);
    QFile kept(outPath);
    EXPECT_TRUE(kept.open(QIODevice::ReadOnly));
    if (!message.isEmpty()) {
        EXPECT_EQ(kept.readAll(), old) << "a refused build replaced the file";
    }
    return message;
}

void FilingTest::clearCompany()
{
    // Only these six tables are emptied; other tables keep their rows.
    for (const char* table : {"Company", "Preparer", "Params", "Params1099", "Employee", "Vendor"})
        file.db->execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
}

// Builds the exact refusal text: a header naming W2 or 1099, then each line after "- ", one per
// line. With requiredFieldMissing, the required-fields paragraph for that kind comes first,
// followed by a blank line.
QString listedRefusal(filing::FilingKind kind, const QStringList& lines, bool requiredFieldMissing)
{
    const bool w2 = kind == filing::FilingKind::W2;
    const QString refusal =
        QStringLiteral("The %1 file cannot be created: these values are missing or not in the "
                       "form that the file needs. Put them right and save them, then build the "
                       "file again.\n\n- ")
            .arg(w2 ? "W2" : "1099")
        + lines.join("\n- ");
    if (!requiredFieldMissing)
        return refusal;
    const QString requiredFields =
        w2 ? "The following fields are required. The W2 file cannot be created until all these "
             "fields have been completed. Fields: SubContactName, SubContactPhone, "
             "SubContactEmail, EmpContactName, EmpContactPhone, TaxYear, EmploymentCode, "
             "TaxJurisdictionCode, KindEmployer"
           : "The following fields are required. The 1099 file cannot be created until all these "
             "fields have been completed. Fields: Return Type, Pay Year, Transmitter TIN, "
             "Transmitter Control Code, Contact Name, Contact Phone Contact Email";
    return requiredFields + "\n\n" + refusal;
}

QStringList readRecords(const QString& path, int recordLength)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    const QByteArray bytes = in.readAll();
    QStringList records;
    // Each line is the record plus CR LF, e.g. 748 + 2 = 750 bytes, so five records make 3750
    // bytes.
    const int lineLength = recordLength + 2;
    if (bytes.size() % lineLength != 0)
        ADD_FAILURE() << "the file holds " << bytes.size() << " bytes, not whole lines of "
                      << lineLength;
    // A trailing partial line is reported above and left out of the result.
    for (qsizetype at = 0; at + lineLength <= bytes.size(); at += lineLength) {
        const QByteArray line = bytes.mid(at, lineLength);
        const int number = static_cast<int>(at / lineLength) + 1;
        EXPECT_EQ(line.right(2), QByteArray("\r\n")) << "line " << number << " ends without CR LF";
        const QByteArray record = line.left(recordLength);
        // Accepts only blank through tilde, so a tab, a stray CR or LF, or any byte above 127
        // inside a record fails.
        EXPECT_TRUE(std::all_of(record.begin(), record.end(), [](char c) { return c >= ' ' && c <= '~'; }))
            << "line " << number << " holds a character outside printable ASCII";
        // Latin-1 decoding maps each byte to one character, so string positions match byte
        // positions.
        records << QString::fromLatin1(record);
    }
    return records;
}

// Every position starts as a blank, so a position that no field covers is expected to be blank.
ExpectedRecord::ExpectedRecord(int length) : text_(length, QLatin1Char(' ')) {}

// start is 1-based, as in the layout. Text that would run past the record's end fails the
// expectation, and the field's name is kept for fieldAt.
ExpectedRecord& ExpectedRecord::put(int start, const QString& field, const QString& text)
{
    EXPECT_LE(start - 1 + text.size(), text_.size()) << "field " << field.toStdString();
    text_.replace(start - 1, text.size(), text);
    fields_.emplace_back(start, field);
    return *this;
}

ExpectedRecord& ExpectedRecord::zeros(std::initializer_list<int> starts, int size, const QString& field)
{
    for (const int start : starts)
        put(start, field, QString(size, QLatin1Char('0')));
    return *this;
}

// Names the field with the latest start at or before position, e.g. with fields at 55 and 67,
// position 60 gives the one from 55. A position after a field's end but before the next start
// still names that field, and one before every field gives "a blank position".
QString ExpectedRecord::fieldAt(int position) const
{
    QString name = QStringLiteral("a blank position");
    int bestStart = 0;
    for (const auto& [start, field] : fields_)
        if (start <= position && start > bestStart) {
            bestStart = start;
            name = field + QStringLiteral(" (from ") + QString::number(start) + QLatin1Char(')');
        }
    return name;
}

// A wrong length is reported, then only the first differing character, with 20 characters of each
// record from there and the whole actual record; later differences stay unreported until that one
// is fixed.
void expectRecord(const QString& actual, const ExpectedRecord& expected)
{
    const QString& want = expected.text();
    EXPECT_EQ(actual.size(), want.size()) << "record length";
    for (int i = 0; i < std::min(actual.size(), want.size()); ++i) {
        if (actual[i] != want[i]) {
            ADD_FAILURE() << "position " << i + 1 << ", " << expected.fieldAt(i + 1).toStdString()
                          << ": got \"" << actual.mid(i, 20).toStdString() << "\", expected \""
                          << want.mid(i, 20).toStdString() << "\"\n"
                          << "record: \"" << actual.toStdString() << "\"";
            return;
        }
    }
}

// start is 1-based. Besides failing on non-digits, any blank in the field fails, so a number
// padded with spaces does not count as an amount.
qint64 amountAt(const QString& record, int start, int size)
{
    const QString digits = record.mid(start - 1, size);
    bool ok = false;
    const qint64 cents = digits.toLongLong(&ok);
    EXPECT_TRUE(ok && !digits.contains(QLatin1Char(' ')))
        << "\"" << digits.toStdString() << "\" at " << start << " is no amount";
    return cents;
}

// Keeps the records whose text begins with id, e.g. "K" for the state totals.
QStringList recordsOf(const QStringList& records, const QString& id)
{
    QStringList kind;
    for (const QString& record : records)
        if (record.startsWith(id))
            kind << record;
    return kind;
}

// Adds amountAt over every record, so an empty list sums to 0.
qint64 sumAt(const QStringList& records, int start, int size)
{
    qint64 sum = 0;
    for (const QString& record : records)
        sum += amountAt(record, start, size);
    return sum;
}

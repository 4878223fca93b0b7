/*
 * Creates, inspects and empties the company file's ten tables, all from one list of CREATE
 * statements. The statements do two jobs. Run against the file, they add only the tables it lacks.
 * Run once against an in-memory database, they give the expected columns that missingColumns
 * compares with the file. clearDb and clearFedStateCodes let a DbError pass to the caller, while
 * createTables, getSysParam and savSysParam catch it and show a message. SysParam holds name/value
 * pairs, written by update-or-insert.
 */
#include "database/Messages.h"
#include "database/UtlData.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

// The company file's ten tables, in the order they are created. The statements are the file
// format: older files were made by exactly these, so a table that exists is never altered.
const char* const kCreateStatements[] = {
    "CREATE TABLE IF NOT EXISTS 'Company' (CompanyName text NULL, Add1 text NULL, Add2 text NULL, "
    "City text NULL, [State] text NULL, Zip text NULL, Phone text NULL, FederalId text NULL, "
    "StateTaxId text NULL, SSN text NULL)",
    "CREATE TABLE IF NOT EXISTS 'Employee' (FirstName text NULL, MI text NULL, LastName text NULL, "
    "Add1 text NULL, Add2 text NULL, City text NULL, State text NULL, Zip text NULL, SSN text NULL, "
    "ForeignState text NULL, ForeignPostCode text NULL, Country text NULL, FedWages real NULL, "
    "FedTax real NULL, SSWages real NULL, SSTax real NULL, McareWages real NULL, McareTax real NULL, "
    "SSTips real NULL, DepCare real NULL, k401 real NULL, b403 real NULL, k408 real NULL, "
    "b457 real NULL, c501 real NULL, Sec457 real NULL, NQPD real NULL, NonTaxCombat real NULL, "
    "TermLife real NULL, Stock real NULL, Simple real NULL, RetirePlan int NULL DEFAULT 0, "
    "Statutory int NULL DEFAULT 0, ThirdParty int NULL DEFAULT 0, HealthSavings real NULL, "
    "Roth401k real NULL, Roth403b real NULL, a409 real NULL, AllocTips real NULL, "
    "UncolTips real NULL, MedSav real NULL, Adoption real NULL, HealthCoverage real NULL, "
    "SmallEmpHealth real NULL, QualEquity real NULL, AggDefer real NULL, McaidWaiver real NULL, "
    "UncolSSLifeIns real NULL, UncolMcareLifeIns real NULL, Inc409A real NULL, Roth457 real NULL, "
    "PRTaxWages real NULL, PRComm real NULL, PRAllow real NULL, PRTips real NULL, "
    "PRTtlWages real NULL, PRTax real NULL, RetireFund real NULL, ISWages real NULL, "
    "ISTax real NULL)",
    "CREATE TABLE IF NOT EXISTS 'FileLayout' (FileName text NULL, FieldName text NULL, "
    "FieldStart integer NULL, FieldEnd integer NULL, FieldSize integer NULL, FieldType text NULL)",
    "CREATE TABLE IF NOT EXISTS 'FileOut' (SeqNo integer NULL, FileName text NULL, "
    "EmpKey integer NULL, Record text NULL)",
    "CREATE TABLE IF NOT EXISTS 'FileOutWrk' (SeqNo integer NULL, FileName text NULL, "
    "EmpKey integer NULL, Record text NULL)",
    "CREATE TABLE IF NOT EXISTS 'Params' (SubContactName text NULL, SubContactPhone text NULL, "
    "SubContactEmail text NULL, EmpContactName text NULL, EmpContactPhone text NULL, "
    "EmpContactEmail text NULL, TerminatingBusiness text NULL, EmploymentCode text NULL, "
    "TaxJurisdictionCode text NULL, KindEmployer text NULL, PreparerCode text NULL, "
    "OtherEIN text NULL, TaxYear text NULL)",
    "CREATE TABLE IF NOT EXISTS 'Params1099' (PayYr text NULL, PriorYr text, TransTIN text, "
    "TransCtrlCd text, ContactName text, ContactPhone text, ContactEmail text, FedState text, "
    "ReturnType text, ForeignInd text, TransAgentInd text, LastFilingInd text, TestInd text)",
    "CREATE TABLE IF NOT EXISTS 'Preparer' (Preparer text NULL, Add1 text NULL, Add2 text NULL, "
    "City text NULL, State text NULL, Zip text NULL, Phone text NULL, EIN text NULL, "
    "PIN text NULL, Email text NULL)",
    "CREATE TABLE IF NOT EXISTS 'Vendor' (CorReturnInd text NULL, TINType int NULL, TIN text NULL, "
    "AccountNo text NULL, Box1 real NULL, Box2 real NULL, Box3 real NULL, Box4 real NULL, "
    "Box5 real NULL, Box6 real NULL, Box7 real NULL, Box8 real NULL, Box9 real NULL, "
    "BoxA real NULL, BoxB real NULL, BoxC real NULL, BoxD real NULL, BoxE real NULL, "
    "BoxF real NULL, BoxG real NULL, BoxH real NULL, BoxJ real NULL, ForeignInd text NULL, "
    "Name1 text NULL, Name2 text NULL, Addr text NULL, City text NULL, State text NULL, "
    "Zip text NULL, TIN2 text NULL, ForeignCountry text NULL, DirectSales text NULL, "
    "CUSIP text NULL, FATCA text NULL, StateIncomeTax real NULL, LocalIncomeTax real NULL, "
    "CombineFedStateCd text NULL)",
    "CREATE TABLE IF NOT EXISTS 'SysParam' (ParamName text, ParamValue text);",
};

// The names of the ten tables, in the order of the statements above.
const char* const kTableNames[] = {"Company",    "Employee", "FileLayout", "FileOut",
                                   "FileOutWrk", "Params",   "Params1099", "Preparer",
                                   "Vendor",     "SysParam"};

// The tables that hold the company's people and amounts, the build's work tables among them; a
// new company starts with them empty.
const char* const kCompanyTables[] = {"Company",    "Employee", "FileOut",  "FileOutWrk",
                                      "Params",     "Params1099", "Preparer", "Vendor"};

} // namespace

namespace utlData {

void createMissingTables(Database& db)
{
    // IF NOT EXISTS makes each statement do nothing for a table already present, so this can run
    // on any file. A DbError stops the loop with the earlier tables already created, and passes
    // on.
    for (const char* statement : kCreateStatements)
        db.execute(QString::fromLatin1(statement));
}

void createTables(Database& db)
{
    // The error is shown and swallowed: the caller goes on with whatever tables existed or were
    // created before the failing statement.
    try {
        createMissingTables(db);
    } catch (const DbError& error) {
        dialogs().showMessage(msg::TableCreateError + error.message());
    }
}

QStringList missingTables(Database& db)
{
    QStringList missing;
    for (const char* table : kTableNames) {
        // A table counts as missing when tableColumns finds no column for it. The list keeps
        // kTableNames' order: a file lacking SysParam and Params1099 yields "Params1099" then
        // "SysParam".
        if (tableColumns(db, QLatin1String(table)).isEmpty())
            missing << QLatin1String(table);
    }
    return missing;
}

namespace {

// The columns of each of the ten tables as the program creates them, read once from a database
// in memory made by the very statements above.
const std::vector<std::pair<QString, QStringList>>& createdColumns()
{
    // A function-local static is initialised once, thread-safely, so the model database is opened
    // and filled only on the first call and released when the lambda returns. Later calls reuse
    // the vector. The columns are the names SQLite stores, so the bracketed [State] of Company
    // comes out as State.
    static const std::vector<std::pair<QString, QStringList>> columns = [] {
        std::unique_ptr<Database> model = Database::open(QStringLiteral(":memory:"));
        for (const char* statement : kCreateStatements)
            model->execute(QString::fromLatin1(statement));
        std::vector<std::pair<QString, QStringList>> tables;
        for (const char* table : kTableNames)
            tables.emplace_back(QLatin1String(table), tableColumns(*model, QLatin1String(table)));
        return tables;
    }();
    return columns;
}

} // namespace

QStringList missingColumns(Database& db)
{
    QStringList missing;
    // Only columns the model has are looked for; extra columns in the file are not reported. A
    // Vendor table lacking CUSIP and FATCA yields "Vendor.CUSIP", "Vendor.FATCA", in the
    // statement's column order.
    for (const auto& [table, columns] : createdColumns()) {
        const QStringList present = tableColumns(db, table);
        if (present.isEmpty()) // a missing table, which missingTables() names
            continue;
        for (const QString& column : columns)
            if (!present.contains(column, Qt::CaseInsensitive))
                missing << table + QLatin1Char('.') + column;
    }
    return missing;
}

namespace {

// The company tables whose entry in SQLite's table list of the file meets the condition, which
// tests the entry's type ("table", "view") and its WITHOUT ROWID mark "wr".
QStringList companyTablesWhere(Database& db, const char* condition)
{
    QStringList found;
    for (const char* table : kTableNames) {
        Statement kind = db.prepare(
            QStringLiteral("SELECT 1 FROM pragma_table_list(?) WHERE schema = 'main' AND %1")
                .arg(QLatin1String(condition)),
            {QLatin1String(table)});
        if (kind.step())
            found << QLatin1String(table);
    }
    return found;
}

} // namespace

QStringList viewTables(Database& db)
{
    return companyTablesWhere(db, "type = 'view'");
}

QStringList tablesWithoutRowid(Database& db)
{
    // wr is 1 only for a WITHOUT ROWID table; the type test keeps views out.
    return companyTablesWhere(db, "type = 'table' AND wr");
}

QStringList triggerNames(Database& db)
{
    QStringList names;
    // Lists every trigger in the main schema, on any table, not just the company tables, in
    // sqlite_master's rowid order.
    Statement triggers = db.prepare(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' ORDER BY rowid"));
    while (triggers.step())
        names << triggers.text(0);
    return names;
}

void clearDb(Database& db)
{
    // All or nothing: a table left full beside emptied ones would leave the screen showing ids
    // of rows that are gone.
    Transaction transaction(db);
    // kCompanyTables leaves out FileLayout and SysParam, so the record layouts and stored settings
    // survive a new company.
    for (const char* table : kCompanyTables) {
        const QString name = quotedIdentifier(QLatin1String(table));
        db.execute(QStringLiteral("DELETE FROM %1").arg(name));
        // Each table's indexes are rebuilt right after its rows are deleted, inside the same
        // transaction.
        db.execute(QStringLiteral("REINDEX %1").arg(name));
    }
    // Reached only when every DELETE and REINDEX succeeded; a throw before it skips the commit, so
    // no deletion is committed.
    transaction.commit();
}

void clearFedStateCodes(Database& db)
{
    // No WHERE clause: every Vendor row loses its code, and a DbError passes on.
    db.execute(QStringLiteral("UPDATE Vendor SET CombineFedStateCd = NULL"));
}

QString getSysParam(Database& db, const QString& name)
{
    try {
        Statement query = db.prepare(
            QStringLiteral("SELECT ParamValue FROM SysParam WHERE ParamName = ?"), {name});
        // With no matching row the result is an empty QString, the same as after a shown error. So
        // a caller cannot tell an absent parameter from an empty one or a failed read. With
        // duplicate names, the first row returned is used.
        return query.step() ? query.text(0) : QString();
    } catch (const DbError& error) {
        dialogs().showMessage(msg::SysValueGetError + error.message());
        return QString();
    }
}

void savSysParam(Database& db, const QString& name, const QString& value)
{
    try {
        bool exists = false;
        {
            Statement query = db.prepare(
                QStringLiteral("SELECT ParamValue FROM SysParam WHERE ParamName = ?"), {name});
            exists = query.step();
        }
        // An existing name is updated (every row with that name, if there are duplicates);
        // otherwise one row is inserted.
        if (exists)
            db.execute(QStringLiteral("UPDATE SysParam SET ParamValue = ? WHERE ParamName = ?"),
                       {value, name});
        else
            db.execute(QStringLiteral("INSERT INTO SysParam(ParamName, ParamValue) VALUES(?, ?)"),
                       {name, value});
    } catch (const DbError& error) {
        // The error is shown and swallowed; the caller gets no sign that nothing was saved.
        dialogs().showMessage(msg::SysValueSaveError + error.message());
    }
}

} // namespace utlData

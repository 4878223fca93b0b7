#include "import/RowImporter.h"

#include "database/AmountFields.h"
#include "database/FieldFormatter.h"
#include "database/FilingCodes.h"
#include "database/Messages.h"
#include "platform/Cents.h"
#include "platform/CsvReader.h"
#include "platform/Database.h"

#include <QDir>
#include <QVariant>

#include <algorithm>

namespace {

std::string_view trimmedAscii(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// "A", "A or B", "A, B or C".
QString inWords(const QStringList& items)
{
    if (items.size() < 2)
        return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ")
           + items.last();
}

// The TIN-type codes as the payee panel's menu gives them: "1 for an EIN, 2 for an SSN, ITIN
// or ATIN".
QString tinTypesInWords()
{
    QStringList codes;
    QList<QStringList> typesOfCode;
    for (const auto& [type, code] : utlData::tinTypeCodes()) {
        if (code.isEmpty())
            continue;
        const qsizetype known = codes.indexOf(code);
        if (known >= 0) {
            typesOfCode[known] << type;
        } else {
            codes << code;
            typesOfCode << QStringList{type};
        }
    }
    QStringList words;
    for (qsizetype i = 0; i < codes.size(); ++i)
        words << QStringLiteral("%1 for an %2").arg(codes.at(i), inWords(typesOfCode.at(i)));
    return words.join(QStringLiteral(", "));
}

// The corrected-return marks other than none: "G or C".
QString correctedMarksInWords()
{
    QStringList marks = utlData::correctedReturnMarks();
    marks.removeAll(QString());
    return inWords(marks);
}

std::string lowerAscii(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// An amount as a spreadsheet writes it: digits with grouping commas in threes and a decimal
// point, a dollar sign and a minus sign in front. Blanks and tabs around it are the cell's, and
// trimmed before; a line break is no part of an amount.
constexpr cents::Rules kSpreadsheetAmount{2,
                                          cents::Commas::InThrees,
                                          cents::PastTheDecimals::Refuse,
                                          cents::Signs::MinusOnly,
                                          cents::DollarSign::Allowed,
                                          cents::BlanksAround::Refused};

// Compares a cell with an accepted spelling, which is in lower case, without regard to case.
bool equalsIgnoringCase(std::string_view cell, const std::string& lowerSpelling)
{
    if (cell.size() != lowerSpelling.size())
        return false;
    for (size_t i = 0; i < cell.size(); ++i) {
        char c = cell[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerSpelling[i])
            return false;
    }
    return true;
}

// Whether the record builder can write the amount into a field of that many digits: the
// builder's own writer decides. An amount too long for 64-bit cents has more digits than any
// field of the files holds.
bool fitsField(const cents::Amount& amount, int width)
{
    char digits[19]; // as many as any 64-bit number of cents has: a wider field takes them all
    return amount.cents
           && (width > static_cast<int>(sizeof digits)
               || utlData::detail::writeCents(digits, *amount.cents, static_cast<size_t>(width))
                      != utlData::AmountProblem::TooWide);
}

bool sameName(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The first control character of a cell other than a tab and the line breaks that a quoted field
// holds: the C0 controls (NUL to U+001F), DEL and the C1 controls (U+0080 to U+009F, two bytes in
// UTF-8, "\xC2" and the code's own byte). Returns its byte offset and code, or npos.
std::pair<size_t, unsigned> firstControlCharacter(std::string_view cell)
{
    for (size_t i = 0; i < cell.size(); ++i) {
        const auto byte = static_cast<unsigned char>(cell[i]);
        if ((byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || byte == 0x7F)
            return {i, byte};
        if (byte == 0xC2 && i + 1 < cell.size()) {
            const auto next = static_cast<unsigned char>(cell[i + 1]);
            if (next >= 0x80 && next <= 0x9F)
                return {i, next};
        }
    }
    return {std::string_view::npos, 0};
}

// A column of the file as a refusal names it: its heading is a cell of the file like any other.
QString quotedColumnName(const CsvReader& csv, int column)
{
    return msg::excerpt(csv.GetColumnName(column));
}

// A character as the user finds it in a character table: "U+001B".
QString codePointName(unsigned code)
{
    return QStringLiteral("U+%1").arg(code, 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QString presetDestination(const QString& sourceName, const QStringList& options)
{
    // A heading that is a column's own name means that column, even where other names occur
    // in it ("ForeignState" holds "State").
    for (const QString& option : options)
        if (!option.isEmpty() && sourceName.compare(option, Qt::CaseInsensitive) == 0)
            return option;
    QString preset;
    for (const QString& option : options)
        if (!option.isEmpty() && sourceName.contains(option, Qt::CaseInsensitive))
            preset = option;
    return preset;
}

enum class ColumnKind { Text, Amount, Coded };

struct RowImporter::Column {
    int fileColumn = 0;
    QString name;   // the table column as the database spells it
    ColumnKind kind = ColumnKind::Text;
    int width = 0;  // of an amount's field in the submission file
    // What a coded column accepts (trimmed, in lower case) and the code it stores for each.
    std::vector<std::pair<std::string, std::string>> codes;
    QString accepted; // says what the column takes, for a refusal
};

namespace {

void addCode(std::vector<std::pair<std::string, std::string>>& codes, std::string_view spelling,
             const std::string& code)
{
    codes.emplace_back(lowerAscii(spelling), code);
}

} // namespace

RowImporter::RowImporter(Database& db, const QString& table, const CsvReader& csv,
                         const QStringList& destinations)
    : db_(db), table_(table), csv_(csv)
{
    const QStringList realColumns = tableColumns(db, table);
    if (realColumns.isEmpty())
        throw ImportError(msg::ImportTableMissing.arg(table));

    for (int i = 0; i < destinations.size() && i < csv.NumColumns(); ++i) {
        const QString wanted = destinations.at(i).trimmed();
        if (wanted.isEmpty())
            continue;
        const auto real = std::find_if(realColumns.begin(), realColumns.end(), [&](const QString& name) {
            return name.compare(wanted, Qt::CaseInsensitive) == 0;
        });
        if (real == realColumns.end())
            throw ImportError(msg::ImportNoSuchColumn.arg(table, msg::excerpt(wanted),
                                                          quotedColumnName(csv, i)));
        for (const Column& earlier : columns_) {
            if (earlier.name == *real)
                throw ImportError(msg::ImportDestinationTwice
                                      .arg(*real, quotedColumnName(csv, earlier.fileColumn),
                                           quotedColumnName(csv, i)));
        }

        Column column;
        column.fileColumn = i;
        column.name = *real;
        if (const int width = utlData::amountFieldWidth(table, column.name); width > 0) {
            column.kind = ColumnKind::Amount;
            column.width = width;
        }
        for (const utlData::TickBoxColumn& box : utlData::tickBoxColumns()) {
            if (!sameName(table, box.table) || !sameName(column.name, box.column))
                continue;
            column.kind = ColumnKind::Coded;
            for (const char* spelling : {"1", "yes", "true", "x"})
                addCode(column.codes, spelling, box.ticked);
            for (const char* spelling : {"0", "no", "false", ""})
                addCode(column.codes, spelling, box.unticked);
            column.accepted = msg::TickBoxTakes;
        }
        if (sameName(table, "Vendor") && sameName(column.name, "TINType")) {
            column.kind = ColumnKind::Coded;
            for (const auto& [type, code] : utlData::tinTypeCodes())
                addCode(column.codes, code.toStdString(), code.toStdString());
            column.accepted = msg::TinTypeTakes.arg(tinTypesInWords());
        }
        if (sameName(table, "Vendor") && sameName(column.name, "CombineFedStateCd")) {
            column.kind = ColumnKind::Coded;
            for (const auto& [state, code] : utlData::fedStateCodes()) {
                const std::string stored = code.toStdString();
                addCode(column.codes, stored, stored);
                if (stored.front() == '0') // a spreadsheet drops the leading zero: 6 is 06
                    addCode(column.codes, stored.substr(1), stored);
            }
            addCode(column.codes, "", "");
            column.accepted = msg::FedStateCodeTakes;
        }
        if (sameName(table, "Vendor") && sameName(column.name, "CorReturnInd")) {
            column.kind = ColumnKind::Coded;
            for (const QString& mark : utlData::correctedReturnMarks())
                addCode(column.codes, mark.toStdString(), mark.toStdString());
            column.accepted = msg::CorrectedMarkTakes.arg(correctedMarksInWords());
        }
        columns_.push_back(std::move(column));
    }
    if (columns_.empty())
        throw ImportError(msg::ImportNoDestination);
}

RowImporter::~RowImporter() = default;

void RowImporter::refuseCell(const Column& column, int row, std::string_view cell,
                             const QString& why) const
{
    throw ImportError(msg::ImportCellRefused
                          .arg(csv_.lineOfRow(row))
                          .arg(quotedColumnName(csv_, column.fileColumn), column.name,
                               msg::excerpt(QString::fromUtf8(
                                   cell.data(), static_cast<qsizetype>(cell.size()))),
                               why));
}

void RowImporter::bindCell(Statement& insert, int position, const Column& column, int row) const
{
    // The cell's bytes stay in the reader, and the codes in columns_, until the import is over:
    // both are bound where they are, without a copy.
    const std::string_view cell = csv_.cellUtf8(row, column.fileColumn);
    // A control character is no part of a name, an address or an amount; in the submission file
    // it would move or break the record.
    if (const auto [offset, code] = firstControlCharacter(cell); offset != std::string_view::npos)
        throw ImportError(msg::ImportControlCharacter
                              .arg(csv_.lineOf(row, column.fileColumn, offset))
                              .arg(quotedColumnName(csv_, column.fileColumn), column.name,
                                   codePointName(code)));
    switch (column.kind) {
    case ColumnKind::Text:
        insert.bindStaticText(position, cell);
        return;

    case ColumnKind::Coded: {
        const std::string_view spelling = trimmedAscii(cell);
        for (const auto& [accepted, code] : column.codes) {
            if (equalsIgnoringCase(spelling, accepted)) {
                insert.bindStaticText(position, code);
                return;
            }
        }
        refuseCell(column, row, cell, msg::ImportCodeRefused.arg(column.accepted));
    }

    case ColumnKind::Amount: {
        const cents::Amount amount = cents::read(trimmedAscii(cell), kSpreadsheetAmount);
        if (amount.form == cents::Form::Blank) {
            insert.bindValue(position, QVariant()); // no amount, which the file builder writes as zeros
            return;
        }
        if (amount.form == cents::Form::NotANumber)
            refuseCell(column, row, cell, msg::ImportNotAnAmount);
        if (amount.negative())
            refuseCell(column, row, cell, msg::ImportNegativeAmount);
        if (amount.refusedDecimals)
            refuseCell(column, row, cell, msg::ImportPastTheCents);
        if (!fitsField(amount, column.width))
            refuseCell(column, row, cell,
                       msg::ImportAmountTooWide.arg(utlData::largestAmount(column.width)));
        // Whole cents divided once by 100 give the double nearest to the written amount.
        insert.bindValue(position, static_cast<double>(*amount.cents) / 100.0);
        return;
    }
    }
}

int RowImporter::storeRows(bool removeExisting, const std::function<void()>& keepPainted)
{
    try {
        return storeEveryRow(removeExisting, keepPainted);
    } catch (const DbError& error) {
        // Locked by another program, read-only, full: no line of the file is to blame.
        if (!error.isFileFailure())
            throw;
        throw error.rephrased(msg::ImportFileNotWritten.arg(
            QDir::toNativeSeparators(db_.filePath()), error.message()));
    }
}

int RowImporter::storeEveryRow(bool removeExisting, const std::function<void()>& keepPainted)
{
    Transaction transaction(db_);
    const QString table = quotedIdentifier(table_);
    if (removeExisting)
        db_.execute(QStringLiteral("DELETE FROM %1").arg(table));

    QStringList names;
    for (const Column& column : columns_)
        names << quotedIdentifier(column.name);
    Statement insert = db_.prepare(insertSql(table, names));
    const int rows = csv_.NumRows();
    for (int row = 0; row < rows; ++row) {
        // Every column is bound again for each row: the bindings need no clearing.
        insert.rewind();
        for (size_t i = 0; i < columns_.size(); ++i) {
            const Column& column = columns_[i];
            try {
                bindCell(insert, static_cast<int>(i) + 1, column, row);
            } catch (const DbError& error) { // a cell larger than SQLite takes
                throw ImportError(msg::ImportCellNotStored.arg(csv_.lineOfRow(row))
                                      .arg(quotedColumnName(csv_, column.fileColumn),
                                           column.name, error.message()));
            }
        }
        try {
            insert.run();
        } catch (const DbError& error) {
            if (error.isFileFailure())
                throw;
            throw DbError(msg::ImportLineNotStored.arg(csv_.lineOfRow(row)).arg(error.message()));
        }
        if (keepPainted)
            keepPainted();
    }
    transaction.commit();
    return rows;
}

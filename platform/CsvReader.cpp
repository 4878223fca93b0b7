#include "platform/CsvReader.h"

#include "platform/CsvParser.h"

#include <QByteArrayView>
#include <QFile>

#include <climits>
#include <cstring>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isAscii(const char* bytes, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            return false;
    return true;
}

// Calls `onLine` with each line of `text`, that is each piece between line breaks (CR, LF or
// CRLF), until it returns false; returns the number of line breaks passed by then.
template <class OnLine>
int walkLines(std::string_view text, OnLine onLine)
{
    int breaks = 0;
    for (;;) {
        const size_t end = text.find_first_of("\r\n");
        if (!onLine(text.substr(0, end)) || end == std::string_view::npos)
            return breaks;
        const size_t next = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
        text.remove_prefix(next);
        ++breaks;
    }
}

// "1 field", "3 fields".
QString counted(int count, const char* thing)
{
    return QStringLiteral("%1 %2%3")
        .arg(count)
        .arg(QLatin1String(thing), count == 1 ? QString() : QStringLiteral("s"));
}

int lineBreaks(std::string_view text)
{
    return walkLines(text, [](std::string_view) { return true; });
}

// The end of the piece of `bytes` that runs to its first line break (CR, LF or CRLF) included,
// or to the end of `bytes` when there is none.
size_t pieceEnd(const char* bytes, size_t size)
{
    const auto* lf = static_cast<const char*>(std::memchr(bytes, '\n', size));
    const size_t lfAt = lf ? static_cast<size_t>(lf - bytes) : size;
    // A CR right before the LF belongs to it; a CR before that ends a line of its own.
    const size_t crArea = lf && lfAt > 0 && bytes[lfAt - 1] == '\r' ? lfAt - 1 : lfAt;
    if (const auto* cr = static_cast<const char*>(std::memchr(bytes, '\r', crArea)))
        return static_cast<size_t>(cr - bytes) + 1;
    return lf ? lfAt + 1 : size;
}

} // namespace

// One reading of a file into a reader: the libcsv parser, the line being read, and the record
// being collected.
struct CsvParse {
    CsvParse(CsvReader& reader, unsigned char delimiter)
        : reader(reader), delimiter(delimiter), parser(delimiter)
    {
    }
    CsvParse(const CsvParse&) = delete;
    CsvParse& operator=(const CsvParse&) = delete;

    // Feeds a chunk of the file, piece by piece, one line break at most in each piece, so that
    // the line of every record and every error is known.
    bool feed(const char* bytes, size_t size)
    {
        while (size > 0 && error.isEmpty()) {
            const size_t length = pieceEnd(bytes, size);
            // Text has no NUL: a file that holds one is binary, or text in a two-byte encoding
            // (UTF-16), whose every other byte would otherwise go into the cells as NUL.
            if (std::memchr(bytes, '\0', length)) {
                error = QStringLiteral("Line %1 holds a NUL character, so the file is not text (a "
                                       "file saved as UTF-16 looks like this). Save the file with "
                                       "the encoding UTF-8 and load it again.")
                            .arg(line);
                return false;
            }
            if (!recordOpen && !isBlank(bytes, length)) {
                recordOpen = true;
                recordLine = line;
            }
            if (parser.parse(bytes, length, onField, onRecordEnd, this) != length
                && error.isEmpty())
                error = QStringLiteral("Line %1: a quote stands inside a field that does not begin "
                                       "with one, or text follows the closing quote of a field.")
                            .arg(line);
            const char last = bytes[length - 1];
            if (last == '\r' || (last == '\n' && !(length == 1 && afterCR)))
                ++line;
            afterCR = last == '\r';
            bytes += length;
            size -= length;
        }
        return error.isEmpty();
    }

    bool finish()
    {
        if (!parser.finish(onField, onRecordEnd, this) && error.isEmpty())
            error = QStringLiteral("Line %1: a quoted field is never closed.").arg(recordLine);
        return error.isEmpty();
    }

    // Blank lines hold no record: libcsv skips them, and so does the line count of records.
    bool isBlank(const char* bytes, size_t size) const
    {
        for (size_t i = 0; i < size; ++i) {
            const char c = bytes[i];
            const bool blank = c == '\r' || c == '\n' || ((c == ' ' || c == '\t') && c != delimiter);
            if (!blank)
                return false;
        }
        return true;
    }

    static void onField(void* bytes, size_t size, void* data)
    {
        auto& parse = *static_cast<CsvParse*>(data);
        if (!parse.error.isEmpty())
            return;
        const auto* text = static_cast<const char*>(bytes);
        if (size > 0 && !isAscii(text, size) && !QByteArrayView(text, static_cast<qsizetype>(size)).isValidUtf8()) {
            parse.error = QStringLiteral("Line %1 is not UTF-8 text. Save the file with the "
                                         "encoding UTF-8 and load it again.")
                              .arg(parse.lineOfFirstNonUtf8(std::string_view(text, size)));
            return;
        }
        CsvReader& reader = parse.reader;
        reader.cellStarts_.push_back(static_cast<uint32_t>(reader.cellText_.size()));
        reader.cellText_.append(text, size);
        ++parse.recordFields;
    }

    // The field ends on the current line; a quoted field that holds line breaks began that many
    // lines further up. No UTF-8 sequence spans a line break, so each line is checked alone.
    int lineOfFirstNonUtf8(std::string_view field) const
    {
        const int linesBefore = walkLines(field, [](std::string_view text) {
            return QByteArrayView(text.data(), static_cast<qsizetype>(text.size())).isValidUtf8();
        });
        return line - lineBreaks(field) + linesBefore;
    }

    static void onRecordEnd(int, void* data)
    {
        auto& parse = *static_cast<CsvParse*>(data);
        if (parse.error.isEmpty())
            parse.endRecord();
        parse.recordOpen = false;
        parse.recordFields = 0;
        parse.recordFirstCell = parse.reader.cellStarts_.size();
    }

    void endRecord()
    {
        if (headingExpected) {
            headingExpected = false;
            // Empty headings at the end (a delimiter closing the heading line) name no column,
            // as empty fields at the end of a data line hold no value. A heading line of nothing
            // but empty fields still sets the count of its fields.
            size_t end = reader.cellStarts_.size();
            while (end > recordFirstCell && cellBytes(end - 1).empty())
                --end;
            if (end == recordFirstCell)
                end = reader.cellStarts_.size();
            for (size_t cell = recordFirstCell; cell < end; ++cell)
                reader.columnNames_ << QString::fromUtf8(cellBytes(cell).data(),
                                                         static_cast<qsizetype>(cellBytes(cell).size()));
            dropCellsFrom(recordFirstCell);
            columns = static_cast<int>(end - recordFirstCell);
            return;
        }
        if (reader.rowLines_.size() >= static_cast<size_t>(INT_MAX)) {
            error = QStringLiteral("The file has more lines than can be imported.");
            return;
        }
        // Without a heading line the first line sets the count that every later line is held to.
        if (!reader.HasColumnNames && reader.rowLines_.empty())
            columns = recordFields;
        if (recordFields < columns) {
            // The missing fields would be stored as blank: an SSN or an amount lost without a word.
            refuseFieldCount();
            return;
        }
        if (recordFields > columns) {
            // Empty fields beyond the last column (a delimiter at the end of each line) lose
            // nothing; a value there would belong to no column.
            for (size_t cell = recordFirstCell + static_cast<size_t>(columns);
                 cell < reader.cellStarts_.size(); ++cell) {
                if (!cellBytes(cell).empty()) {
                    refuseFieldCount();
                    return;
                }
            }
            dropCellsFrom(recordFirstCell + static_cast<size_t>(columns));
        }
        reader.rowFirstCells_.push_back(static_cast<uint32_t>(recordFirstCell));
        reader.rowLines_.push_back(recordLine);
    }

    void refuseFieldCount()
    {
        const bool fewer = recordFields < columns;
        const QString fields = counted(recordFields, "field");
        if (reader.HasColumnNames)
            error = (fewer ? QStringLiteral("Line %1 has only %2, but the heading line names %3.")
                           : QStringLiteral("Line %1 has %2, but the heading line names only %3."))
                        .arg(recordLine)
                        .arg(fields, counted(columns, "column"));
        else
            error = (fewer ? QStringLiteral("Line %1 has only %2, but the first line has %3.")
                           : QStringLiteral("Line %1 has %2, but the first line has only %3."))
                        .arg(recordLine)
                        .arg(fields, counted(columns, "field"));
    }

    std::string_view cellBytes(size_t cell) const
    {
        const size_t start = reader.cellStarts_[cell];
        const size_t end = cell + 1 < reader.cellStarts_.size() ? reader.cellStarts_[cell + 1]
                                                                : reader.cellText_.size();
        return std::string_view(reader.cellText_).substr(start, end - start);
    }

    void dropCellsFrom(size_t cell)
    {
        if (cell >= reader.cellStarts_.size())
            return;
        reader.cellText_.resize(reader.cellStarts_[cell]);
        reader.cellStarts_.resize(cell);
    }

    CsvReader& reader;
    const unsigned char delimiter;
    CsvParser parser;
    QString error;
    bool headingExpected = reader.HasColumnNames;
    int columns = 0;
    int line = 1;
    bool afterCR = false;
    bool recordOpen = false;
    int recordLine = 0;
    int recordFields = 0;
    size_t recordFirstCell = 0;
};

namespace {

// The delimiter byte the separator text stands for, or 0 when it stands for none that works.
unsigned char delimiterOf(const QString& separator)
{
    if (separator.isEmpty())
        return ',';
    if (separator.startsWith(QLatin1String("\\t")))
        return '\t';
    const char16_t first = separator.at(0).unicode();
    if (first >= 0x80 || first == '"' || first == '\r' || first == '\n' || first == 0)
        return 0;
    return static_cast<unsigned char>(first);
}

} // namespace

bool CsvReader::LoadFile(const QString& path)
{
    discardFile();
    const auto fail = [this](const QString& why) {
        discardFile();
        lastError_ = why;
        return false;
    };

    const unsigned char delimiter = delimiterOf(Delimiter);
    if (delimiter == 0)
        return fail(QStringLiteral("The separator \"%1\" cannot be used: it must begin with a "
                                   "character of the ASCII set other than a quote, such as , ; | "
                                   "or \\t for a tab.")
                        .arg(Delimiter));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1 could not be opened: %2").arg(path, file.errorString()));
    if (file.size() >= static_cast<qint64>(UINT32_MAX))
        return fail(QStringLiteral("%1 is too large to import: a file of 4 GB or more.").arg(path));
    cellText_.reserve(static_cast<size_t>(file.size()));

    CsvParse parse(*this, delimiter);
    bool first = true;
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(static_cast<qint64>(CsvParser::kPieceSize));
        if (chunk.isEmpty() && file.error() != QFileDevice::NoError)
            return fail(QStringLiteral("%1 could not be read: %2").arg(path, file.errorString()));
        std::string_view bytes(chunk.constData(), static_cast<size_t>(chunk.size()));
        if (first && bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark)
            bytes.remove_prefix(kByteOrderMark.size());
        if (!parse.feed(bytes.data(), bytes.size()))
            return fail(parse.error);
        if (first)
            reserveLike(chunk.size(), file.size());
        first = false;
    }
    if (!parse.finish())
        return fail(parse.error);
    if (parse.columns == 0)
        return fail(QStringLiteral("%1 holds no data.").arg(path));

    for (int column = columnNames_.size(); column < parse.columns; ++column)
        columnNames_ << QStringLiteral("Column %1").arg(column + 1);
    rowFirstCells_.push_back(static_cast<uint32_t>(cellStarts_.size()));
    cellStarts_.push_back(static_cast<uint32_t>(cellText_.size()));
    return true;
}

void CsvReader::reserveLike(qint64 bytesRead, qint64 fileSize)
{
    // The rest of the file is taken to be like its first part, with a tenth to spare: the arrays
    // then grow, and are copied, seldom or never on the way.
    if (bytesRead <= 0 || fileSize <= bytesRead)
        return;
    const double scale = 1.1 * static_cast<double>(fileSize) / static_cast<double>(bytesRead);
    cellStarts_.reserve(static_cast<size_t>(static_cast<double>(cellStarts_.size()) * scale) + 16);
    rowFirstCells_.reserve(static_cast<size_t>(static_cast<double>(rowFirstCells_.size()) * scale) + 16);
    rowLines_.reserve(static_cast<size_t>(static_cast<double>(rowLines_.size()) * scale) + 16);
}

void CsvReader::discardFile()
{
    lastError_.clear();
    columnNames_.clear();
    std::string().swap(cellText_);
    std::vector<uint32_t>().swap(cellStarts_);
    std::vector<uint32_t>().swap(rowFirstCells_);
    std::vector<int>().swap(rowLines_);
}

QString CsvReader::GetColumnName(int index) const
{
    return columnNames_.value(index);
}

std::string_view CsvReader::cellUtf8(int row, int col) const
{
    // A cell outside the file is empty text, not "no text": a view with a null pointer would be
    // bound as NULL where the import stores the empty text of every other empty cell.
    const std::string_view missing(cellText_.data(), 0);
    if (row < 0 || row >= NumRows() || col < 0)
        return missing;
    const size_t cell = rowFirstCells_[static_cast<size_t>(row)] + static_cast<size_t>(col);
    if (cell >= rowFirstCells_[static_cast<size_t>(row) + 1])
        return missing;
    return std::string_view(cellText_).substr(cellStarts_[cell],
                                              cellStarts_[cell + 1] - cellStarts_[cell]);
}

int CsvReader::lineOf(int row, int col, size_t byteInCell) const
{
    int line = lineOfRow(row);
    for (int before = 0; before < col; ++before)
        line += lineBreaks(cellUtf8(row, before));
    return line + lineBreaks(cellUtf8(row, col).substr(0, byteInCell));
}

QString CsvReader::GetCell(int row, int col) const
{
    const std::string_view bytes = cellUtf8(row, col);
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The delimited-text reader of the import: reads a whole file with libcsv and keeps every cell.
//
// Fields may be quoted with '"'; a quoted field may hold the delimiter, line breaks and doubled
// quotes. Lines end in LF, CRLF or CR; blank lines are skipped; a UTF-8 byte-order mark at the
// start is dropped; blanks around an unquoted field are dropped. The heading line, or without
// one the first line, sets the number of columns; empty fields beyond it (a delimiter at the
// end of a line) are dropped. Empty headings at the end of the heading line name no column
// (unless every heading is empty); an empty heading between names is a column of its own. The
// file must be UTF-8 text.
//
// The reader refuses (LoadFile answers false and LastErrorText says why, naming the line) a
// file it cannot open, an empty file, a quote inside an unquoted field or after a closing quote,
// a quoted field that never closes, text that is not UTF-8, a file holding a NUL character
// (which no text holds), and a line with fewer fields than the columns, or with a value beyond
// them: each of those would otherwise move or lose values without a word.
class CsvReader {
public:
    // Set before LoadFile. True: the first line names the columns and is no data row.
    bool HasColumnNames = true;
    // Set before LoadFile: its first character separates the fields; "\t" (backslash and t)
    // means a tab, and an empty text a comma.
    QString Delimiter = QStringLiteral(",");

    bool LoadFile(const QString& path);
    QString LastErrorText() const { return lastError_; }

    int NumColumns() const { return static_cast<int>(columnNames_.size()); }
    int NumRows() const { return static_cast<int>(rowLines_.size()); }
    // With a heading line its field of that column, else "Column 1", "Column 2", ...
    QString GetColumnName(int index) const;
    // The text of a cell, row and column counted from 0; empty outside the rows and columns.
    QString GetCell(int row, int col) const;

    // The same cell as UTF-8 bytes, valid as long as the reader holds this file. A cell outside
    // the rows and columns is an empty view that still points into the reader, never a null
    // pointer.
    std::string_view cellUtf8(int row, int col) const;
    // The line of the file on which data row `row` begins, counted from 1 (a quoted field with
    // line breaks makes a row span several lines).
    int lineOfRow(int row) const { return rowLines_.at(static_cast<size_t>(row)); }
    // The line of the file that holds byte `byteInCell` of a cell (of its UTF-8 text).
    int lineOf(int row, int col, size_t byteInCell) const;

private:
    friend struct CsvParse;
    void discardFile();
    void reserveLike(qint64 bytesRead, qint64 fileSize);

    QString lastError_;
    QStringList columnNames_;
    // Every cell's bytes, one after the other; cell k spans cellStarts_[k] to cellStarts_[k + 1].
    // 32-bit offsets halve what a cell costs; a file too large for them is refused.
    std::string cellText_;
    std::vector<uint32_t> cellStarts_;
    // Data row r holds cells rowFirstCells_[r] to rowFirstCells_[r + 1] - 1.
    std::vector<uint32_t> rowFirstCells_;
    std::vector<int> rowLines_;
};

#pragma once

#include "platform/MessageError.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CsvReader;
class Database;
class Statement;

// The import refused the file's data or the matching of its columns; nothing was imported.
class ImportError : public MessageError {
public:
    using MessageError::MessageError;
};

// The first guess of a file column's destination, of the options (the table's column names in
// the order the grid offers them), compared without regard to case: the option that the
// column's name is, else the last one that occurs in it; empty when none does. In the grid's
// order a longer name comes after every name it begins with, so "TIN2" wins over "TIN".
QString presetDestination(const QString& sourceName, const QStringList& options);

// The core of the import window, free of widgets: stores the data rows of a delimited file as
// new rows of Employee or Vendor, each file column that has a destination into that column.
//
// Every value is bound, never spliced into the statement. Amount columns take numbers written
// as a spreadsheet shows them ("$1,234.50") and store them as numbers, an empty cell as NULL;
// tick-box columns and the payee's TIN-type, state and corrected-return codes take only what
// their controls store (with yes/no, true/false, 1/0 and x/empty for a tick box); every other
// column takes the cell's text exactly. No column takes a control character other than a tab
// and the line breaks of a quoted field.
class RowImporter {
public:
    // `destinations` names, for each column of the file in order, the table column that
    // receives it, or is empty where the column is not imported. Each destination must be a
    // column of the table (compared without regard to case) and may stand only once, and at
    // least one must be given; throws ImportError otherwise, and DbError when the table's
    // columns cannot be read.
    RowImporter(Database& db, const QString& table, const CsvReader& csv,
                const QStringList& destinations);
    ~RowImporter();

    // Stores every data row in one transaction, after deleting every earlier row of the table
    // when `removeExisting` is set: either all of it takes effect or nothing does. A cell that
    // its column cannot take throws ImportError, naming its line and column; a statement that
    // fails for a line throws DbError naming the line, and a failure of the database file as a
    // whole (locked by another program, read-only) DbError naming the file. `keepPainted` is
    // called after each row, so that the window can repaint itself during a long import, as
    // often as it sees fit. Returns the number of rows stored.
    int storeRows(bool removeExisting, const std::function<void()>& keepPainted = {});

private:
    struct Column;

    int storeEveryRow(bool removeExisting, const std::function<void()>& keepPainted);

    // Binds the row's cell of the column, as the column stores it, at the insert's position.
    void bindCell(Statement& insert, int position, const Column& column, int row) const;
    [[noreturn]] void refuseCell(const Column& column, int row, std::string_view cell,
                                 const QString& why) const;

    Database& db_;
    QString table_;
    const CsvReader& csv_;
    std::vector<Column> columns_;
};

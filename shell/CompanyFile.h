#pragma once

#include <QString>

#include <memory>

class Database;

// The company file: "Wickbook.db" in the folder "Ledgerwick" of the user's data folder
// ($XDG_DATA_HOME, usually ~/.local/share).
QString companyFilePath();

// Connects the company file and reads its schema. With createMissing the folder and the file
// are created when they are missing; otherwise a missing file is a database error, as are a
// file that is no database and one that another program keeps locked past the wait. The connection holds this copy's
// claim on the file (FileLock), taken before anything of the folder or the file changes: when
// another copy of the program has the file open, the error is a FileInUseError and both are
// left as they were. The folder and the file hold taxpayers' data: a new one is made its
// owner's alone (0700 and 0600), an existing one loses what rights its group and others had.
// A folder or file that cannot be made so is a file error.
std::unique_ptr<Database> openCompanyFile(bool createMissing);

// Connects a database file that the user picked in place of the company file, with this copy's
// claim on it. Refuses, before anything is switched, the file of the connection in use under
// any name (a file error), a file that another copy has open (FileInUseError), a file that is
// no database and one that lacks a table or a column of the company file, holds a company table
// as a view or a WITHOUT ROWID table, or carries a trigger (database errors), an empty file
// among them. A refused file is neither claimed nor changed.
std::unique_ptr<Database> openPickedFile(const QString& path, const Database* inUse);

#pragma once

#include <QString>

// A value that a refusal quotes, of the import or of a build: whole when short, else its first
// characters and a mark that it goes on. A cell or field of megabytes would make a message box
// that takes minutes to show and is wider than the screen. A line break shows as a mark and a
// tab or other control character as a blank: a quoted value never starts a line of its own.
namespace msg {
inline const QString CutMark = QStringLiteral("\u2026");
inline const QChar LineBreakMark = QChar(0x21B5);
inline constexpr qsizetype kMostQuoted = 40;

inline bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x0B) || c == QChar(0x0C)
           || c == QChar(0x85) || c == QChar(QChar::LineSeparator)
           || c == QChar(QChar::ParagraphSeparator);
}

inline QString excerpt(const QString& value)
{
    qsizetype cut = value.size();
    if (cut > kMostQuoted) {
        cut = kMostQuoted;
        if (value.at(cut - 1).isHighSurrogate()) // never half a character
            --cut;
    }
    QString quoted;
    quoted.reserve(cut + 1);
    for (qsizetype i = 0; i < cut; ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('\r') && i + 1 < cut && value.at(i + 1) == QLatin1Char('\n'))
            continue; // CR LF is one line break
        if (isLineBreak(c))
            quoted += LineBreakMark;
        else if (c.category() == QChar::Other_Control)
            quoted += QLatin1Char(' ');
        else
            quoted += c;
    }
    if (cut < value.size())
        quoted += CutMark;
    return quoted;
}
} // namespace msg

// The fixed beginnings of the messages the company database shows; the error's own text follows.
namespace msg {
inline const QString TableCreateError = QStringLiteral("Table Create Error: ");
inline const QString FileDefLoadError = QStringLiteral("File Def Load Error: ");
inline const QString SysValueGetError = QStringLiteral("SysValue Get Error: ");
inline const QString SysValueSaveError = QStringLiteral("SysValue Save Error: ");
inline const QString AddFileRecError = QStringLiteral("addFileRec Error: ");
inline const QString BackupError = QStringLiteral("Failed to create backup database. Error: ");
// Follows TargetIsDatabase with DatabaseInUse when the backup would replace the file it copies.
inline const QString NotReplacedByItsOwnCopy =
    QStringLiteral(" and cannot be replaced by its own copy");
inline const QString BackupFinished = QStringLiteral("Backup finished!");
inline const QString NotConnected = QStringLiteral("You are not connected to the database!");
inline const QString FormLoadError = QStringLiteral("Form Load Error: ");
inline const QString FormSaveError = QStringLiteral("Form Save Error: ");
// A list that cannot be filled, and the payees' federal/state codes that cannot be cleared.
inline const QString ListError = QStringLiteral("DBError: ");
} // namespace msg

// The fixed texts of the windows and panels: message boxes, confirmations and their buttons.
// They live here, with the refusals of the builds and of the import, so that tests assert the
// very text. What follows a prefix as the failure's own account comes from where it arose:
// SQLite, the file system, the reader of delimited files, or a check for what should never be.
namespace msg {
inline const QString DbConnectionError = QStringLiteral("DB Connection Error: ");
// Follows FormSaveError when the General page's Save fails and stores nothing. %1: the panel
// that failed ("Employer"), or the General page when its commit did; %2: the reason.
inline const QString GeneralPageNotSaved = QStringLiteral(
    "%1: %2. Nothing on the General page was saved; its values are still shown, to be saved "
    "again.");
inline const QString GeneralPage = QStringLiteral("General page");
// Follows FormSaveError when an update finds no row to change.
inline const QString RecordNotFound =
    QStringLiteral("the record is no longer in the database file, so nothing was saved.");

inline const QString CancelButton = QStringLiteral("Cancel");
inline const QString OkButton = QStringLiteral("OK");

inline const QString DeleteQuestion = QStringLiteral("Are you sure you want to delete this record?");
inline const QString DeleteExplanation =
    QStringLiteral("The record cannot be recovered once deleted.");
inline const QString DeleteButton = QStringLiteral("Delete");

inline const QString ClearFedStateQuestion =
    QStringLiteral("Clear the Federal/State code of every payee?");
inline const QString ClearFedStateExplanation =
    QStringLiteral("Every payee in the database file loses its Fed/State choice at once. This "
                   "cannot be undone.");
inline const QString ClearButton = QStringLiteral("Clear");

inline const QString NewCompanyQuestion =
    QStringLiteral("Are you sure you want to create a new company?");
inline const QString NewCompanyExplanation =
    QStringLiteral("This will delete all existing data and cannot reversed! If you want to keep a "
                   "copy of this data do a backup before creating a new company.");
inline const QString CreateButton = QStringLiteral("Create");
inline const QString NewCompanyError = QStringLiteral("New Company Error: ");

inline const QString ReturnTypeFirst =
    QStringLiteral("You need to select a Return Type in the 1099 Parameters screen before adding "
                   "1099s!");
inline const QString ReturnTypeFirstExplanation =
    QStringLiteral("The 1099 Return Type needs to be selected first");

inline const QString BackupOpenError = QStringLiteral("The backup file could not be opened: ");
// %1: the picked file, %2: what is wrong with it, of the findings below joined by "; ".
inline const QString NotACompanyFile = QStringLiteral("%1 is not a Ledgerwick database: %2.");
// %1: MissingTables and MissingColumns joined by " and ".
inline const QString FileLacks = QStringLiteral("it lacks %1");
// %1: the company tables, or the columns ("Employee.SSN") that the file lacks.
inline const QString MissingTables = QStringLiteral("the tables %1");
inline const QString MissingColumns = QStringLiteral("the columns %1");
// %1: the company tables that the file holds in a form that a Save cannot write into or whose
// rows it cannot name.
inline const QString TablesAsViews = QStringLiteral("it holds the tables %1 as views");
inline const QString TablesWithoutRowid =
    QStringLiteral("it holds the tables %1 as WITHOUT ROWID tables");
// %1: the triggers' names.
inline const QString CarriesTriggers =
    QStringLiteral("it carries the triggers %1, which a Ledgerwick database never has");
// %1: the picked file, under whatever name it was picked.
inline const QString PickedFileInUse =
    QStringLiteral("%1 is the database file in use, not a backup of it.");
// Ends a list cut short. %1: how many more there are.
inline const QString AndMore = QStringLiteral(" and %1 more");
// Follows DbConnectionError and the reason when another copy has the company file open, here
// or on another computer.
inline const QString OtherWindowKeepsFile =
    QStringLiteral(" This window closes; go on working in the other one.");
inline const QString OtherComputerKeepsFile = QStringLiteral(" This window closes.");
// Follows DbConnectionError at a start that another program's lock outlasts. %1: the company
// file, %2: SQLite's reason.
inline const QString CompanyFileHeld = QStringLiteral(
    "The company file %1 is held by another program, which has kept it locked for longer than "
    "Ledgerwick waits (%2). Close that program, then quit Ledgerwick and start it again.");
// Shown at a start on a company file that cannot be written. %1: the company file.
inline const QString CompanyFileReadOnly = QStringLiteral(
    "The company file %1 is read-only: Ledgerwick shows what it holds, but changes cannot be "
    "saved. To work on it, make the file and its folder writable, then start Ledgerwick again.");
inline const QString CompanyOpenError =
    QStringLiteral("The Ledgerwick database could not be opened: ");
inline const QString ReloadFinished = QStringLiteral("The database file has finished loading!");

inline const QString HelpPageFailed =
    QStringLiteral("The help page could not be loaded. Check your network connection, then close "
                   "this window and choose Help again.");
inline const QString HelpEngineFailed =
    QStringLiteral("The help page could not be shown. Close this window and choose Help again.");
} // namespace msg

// The import window's texts.
namespace msg {
inline const QString FieldListError = QStringLiteral("Field List Error: ");
inline const QString FileLoadIssue = QStringLiteral("File Load Issue: ");
inline const QString FileOpenError = QStringLiteral("File Open Error: ");
inline const QString ImportRefused = QStringLiteral("Nothing was imported: ");
inline const QString ImportNeedsFile = QStringLiteral("Choose the file to import with Find first.");
inline const QString SelectFileToLoad = QStringLiteral("Select the file to load");
inline const QString Loading = QStringLiteral("Loading...");
inline const QString RowsFound = QStringLiteral(" rows found");
inline const QString RowsLoaded = QStringLiteral(" rows loaded");
// An import ends with the employee or payee panel on a new record, so what it shows unsaved would
// be lost. %1: "W2" or "1099", %2: the employee or payee, as refusals name them.
inline const QString SaveRecordBeforeImport = QStringLiteral(
    "The %1 page shows changes to %2 that are not saved. An import starts the %1 page on a new "
    "record, so they would be lost: press \"Save\" on the %1 page first, then import.");
// Follow FileOpenError. %1: the database file in use, %2: SQLite's account of the failure.
inline const QString ImportFileNotWritten =
    QStringLiteral("The company file %1 could not be written, so nothing was imported: %2");
// %1: the line of the file, %2: SQLite's account of the failure.
inline const QString ImportLineNotStored =
    QStringLiteral("Line %1 could not be stored, so nothing was imported: %2");
// Follow ImportRefused. %1: the line, %2: the file's column, %3: the table's column, then %4:
// SQLite's account of the failure, or the character as U+ and four hexadecimal digits.
inline const QString ImportCellNotStored =
    QStringLiteral("line %1, column \"%2\" (%3): the cell cannot be stored: %4.");
inline const QString ImportControlCharacter = QStringLiteral(
    "line %1, column \"%2\" (%3): the cell holds the control character %4; a cell may hold "
    "tabs and, within quotes, line breaks, but no other control character.");
// Follow ImportRefused: what is wrong with the columns chosen. %1: the table; then the
// column the destination names and the file's column(s).
inline const QString ImportTableMissing = QStringLiteral("the database file in use has no table %1.");
inline const QString ImportNoSuchColumn =
    QStringLiteral("the table %1 has no column \"%2\" (the destination of column \"%3\").");
inline const QString ImportDestinationTwice = QStringLiteral(
    "%1 is the destination of both column \"%2\" and column \"%3\"; choose it for one column only.");
inline const QString ImportNoDestination = QStringLiteral(
    "no column of the file has a destination. Choose the table column that receives each file "
    "column in the grid's Destination column.");
// Follows ImportRefused: a cell that cannot be stored. %1: the line, %2: the file's column,
// %3: the table's column, %4: the cell, %5: why. The file's columns and cells are quoted as
// excerpts.
inline const QString ImportCellRefused = QStringLiteral("line %1, column \"%2\" (%3): \"%4\" %5");
inline const QString ImportNotAnAmount = QStringLiteral("is not an amount.");
inline const QString ImportNegativeAmount = QStringLiteral("is a negative amount.");
inline const QString ImportPastTheCents = QStringLiteral("has more than two decimal places.");
// %1: the largest amount the field holds, as "999,999,999.99".
inline const QString ImportAmountTooWide =
    QStringLiteral("is more than the submission file can hold in this field (%1).");
// A coded column's cell that no code matches: "cannot be stored: " and what the column takes.
inline const QString ImportCodeRefused = QStringLiteral("cannot be stored: %1");
inline const QString TickBoxTakes =
    QStringLiteral("a tick box takes 1 or 0, yes or no, true or false, x or nothing.");
// %1: the codes, as "1 for an EIN, 2 for an SSN, ITIN or ATIN".
inline const QString TinTypeTakes = QStringLiteral("the TIN type is %1, or nothing.");
inline const QString FedStateCodeTakes = QStringLiteral(
    "the state is the two-digit code of a state of the Combined Federal/State Filing Program, or "
    "nothing.");
// %1: the marks, as "G or C".
inline const QString CorrectedMarkTakes = QStringLiteral(
    "a corrected return is marked %1, as the payee panel's Corrected menu offers, or not at all.");
} // namespace msg

// The filing window and the W-2 and 1099 builds. The refusals complete "The W2 file cannot be
// created: " or "The 1099 file cannot be created: ".
namespace msg {
inline const QString CreateW2Error = QStringLiteral("Create W2 Error: ");
inline const QString Create1099Error = QStringLiteral("Create 1099 Error: ");
inline const QString ExportError = QStringLiteral("Export Error: ");
inline const QString RequiredW2Fields = QStringLiteral(
    "The following fields are required. The W2 file cannot be created until all these fields "
    "have been completed. Fields: SubContactName, SubContactPhone, SubContactEmail, "
    "EmpContactName, EmpContactPhone, TaxYear, EmploymentCode, TaxJurisdictionCode, KindEmployer");
inline const QString Required1099Fields = QStringLiteral(
    "The following fields are required. The 1099 file cannot be created until all these fields "
    "have been completed. Fields: Return Type, Pay Year, Transmitter TIN, Transmitter Control "
    "Code, Contact Name, Contact Phone Contact Email");
inline const QString ChooseFileFirst =
    QStringLiteral("Choose the file to write with \"Browse\" first, then press \"Build\".");
// %1: the panels with changes, such as "Employer, W2 Parameters".
inline const QString SaveGeneralPageFirst = QStringLiteral(
    "The General page shows changes that are not saved (%1). The file is built from the saved "
    "data: press \"Save\" on the General page first, then build the file.");
// The same of the employee or payee panel; both follow one another when both have changes.
// %1: "W2" or "1099", %2: the employee or payee, as refusals name them.
inline const QString SaveRecordFirst = QStringLiteral(
    "The %1 page shows changes to %2 that are not saved. The file is built from the saved data: "
    "press \"Save\" on the %1 page first, then build the file.");
// %1: "W2" or "1099".
inline const QString FileCannotBeCreated = QStringLiteral("The %1 file cannot be created: ");
// What a chosen file is that neither a build nor Backup replaces: a build follows it with why,
// if the kind does not say, and ChooseAnotherFile; Backup with a full stop. %1: the chosen file.
// A database: %2 is one of the three below.
inline const QString TargetIsDatabase = QStringLiteral("%1 is %2");
inline const QString DatabaseInUse = QStringLiteral("the database file in use");
inline const QString DatabaseClaimed = QStringLiteral("a database file that Ledgerwick has open");
inline const QString AnyDatabase = QStringLiteral("a database file");
inline const QString RecordsWouldBeLost = QStringLiteral(
    ". Written there, the file would take its place and every record in it would be lost");
// No file at all: %2 is one of the four below.
inline const QString TargetNotAFile = QStringLiteral("%1 is %2, not a file");
inline const QString AFolder = QStringLiteral("a folder");
inline const QString ANamedPipe = QStringLiteral("a named pipe");
inline const QString ADevice = QStringLiteral("a device");
inline const QString ASocket = QStringLiteral("a socket");
// A file that a database needs beside it: %2 is one of the four below, %3 the database file.
inline const QString TargetOfDatabase =
    QStringLiteral("%1 is %2 of the database file %3, which could be spoiled without it");
inline const QString TheLockFile = QStringLiteral("the lock file");
inline const QString TheJournal = QStringLiteral("the journal");
inline const QString TheWriteAheadLog = QStringLiteral("the write-ahead log");
inline const QString TheSharedMemoryFile = QStringLiteral("the shared-memory file");
inline const QString TargetReadOnly = QStringLiteral("%1 is read-only");
// %1: the folder, %2: the system's reason ("Permission denied").
inline const QString FolderNotWritable =
    QStringLiteral("the folder %1 does not let Ledgerwick write in it (%2)");
inline const QString ChooseAnotherFile = QStringLiteral(": choose another file with \"Browse\".");
// A written file that is in place while its folder is not yet on the disk: follows ExportError
// or BackupError. %1: the chosen file, %2: its folder, %3: the system's reason.
inline const QString FolderNotSynced = QStringLiteral(
    "%1 is in place, but its folder %2 could not be synced (%3), so the file may not survive a "
    "power cut.");
// %1: the owner, %2: the field, %3: the value, then one of the three reasons.
inline const QString AmountRefused = QStringLiteral("%1 has \"%3\" in %2: %4.");
inline const QString AmountNegative =
    QStringLiteral("a negative amount, which the file cannot carry");
inline const QString AmountNotANumber = QStringLiteral("that is not an amount");
inline const QString AmountTooWide = QStringLiteral("more than the %1 digits that its field holds");
// %1: the layout field, %2: the record ("RT"), %3: the total, %4: the field's digits.
inline const QString TotalTooWide = QStringLiteral(
    "the %1 total of the %2 record comes to %3, more than the %4 digits that its field holds.");
// %1: the payee, %2: the boxes with their amounts, %3: the return type ("1099-NEC").
inline const QString HiddenBoxAmounts =
    QStringLiteral("Not reported for %3, written as zeros: %2 of %1.");

// Everything that stops a build before it begins, listed at once in the order of the pages: the
// lead, an empty line, then one line per problem with the place where it lives and what is
// wrong there. %1: the lines.
inline const QString RequiredValuesLacking = QStringLiteral(
    "these values are missing or not in the form that the file needs. Put them right and save "
    "them, then build the file again.\n\n%1");
// When a field of the parameter panel's fixed list is missing, that list leads and the lines
// follow. %1: RequiredW2Fields or Required1099Fields, %2: the refusal with its lines.
inline const QString RequiredFieldsThenValues = QStringLiteral("%1\n\n%2");
inline const QString RequiredValueLine = QStringLiteral("- %1: %2");
// The places: the General page's blocks, a page, and an employee or payee on its page. %1: "W2"
// or "1099"; %2: the employee or payee ("employee Lee, Ann (SSN 123-45-6789)").
inline const QString PlaceEmployer = QStringLiteral("General page, Employer");
inline const QString PlacePreparer = QStringLiteral("General page, Preparer");
inline const QString PlaceParameters = QStringLiteral("General page, %1 Parameters");
inline const QString PlacePage = QStringLiteral("%1 page");
inline const QString PlaceRow = QStringLiteral("%1 page, %2");
// What is wrong with a block or a page as a whole.
inline const QString NothingSaved =
    QStringLiteral("nothing has been saved yet: fill it in and press \"Save\".");
inline const QString NoEmployees = QStringLiteral("there is no employee.");
inline const QString NoPayees = QStringLiteral("there is no payee.");
// What is wrong with a value. %1: the caption, %2: the saved value as an excerpt.
inline const QString ValueEmpty = QStringLiteral("\"%1\" is empty.");
inline const QString ValueNotChosen = QStringLiteral("\"%1\" is not chosen.");
inline const QString ValueNotOffered =
    QStringLiteral("\"%1\" is not chosen: \"%2\" is none of its menu's choices.");
inline const QString ValueWithoutLetterOrDigit =
    QStringLiteral("\"%1\" holds \"%2\", which has no letter or digit that the file can carry.");
inline const QString ValueNotNineDigits = QStringLiteral(
    "\"%1\" holds \"%2\", which is not nine digits once its hyphens are removed.");
// %3: how many.
inline const QString ValueNotLettersOrDigits =
    QStringLiteral("\"%1\" holds \"%2\", which is not %3 letters or digits.");
// %3: the first year, %4: the current one.
inline const QString ValueNotAYear =
    QStringLiteral("\"%1\" holds \"%2\", which is not a year from %3 to %4.");
inline const QString ValueNotAZipCode = QStringLiteral(
    "\"%1\" holds \"%2\", which is not a ZIP code: five digits, or nine with at most one "
    "hyphen, after the fifth.");
inline const QString ValueNotAState = QStringLiteral(
    "\"%1\" holds \"%2\", which is not the postal abbreviation of a state, territory or "
    "military post office.");
// What is wrong with an amount of an employee or payee. %1: the caption, %2: the saved value as
// an excerpt, %3: the largest amount that its field holds, as "999,999,999.99".
inline const QString AmountIsNegative = QStringLiteral(
    "\"%1\" holds \"%2\", which is negative: the file carries no negative amount.");
inline const QString AmountIsNoNumber =
    QStringLiteral("\"%1\" holds \"%2\", which is not an amount.");
inline const QString AmountIsTooWide = QStringLiteral(
    "\"%1\" holds \"%2\", which is more than its field in the file holds: at most %3.");
// A total of the amounts of every employee or payee that its totals record cannot carry. %1: the
// caption, %2: the total, %3: the largest amount that its field holds.
inline const QString AmountsTotalTooWide = QStringLiteral(
    "the total of \"%1\" comes to %2, more than its field in the file holds: at most %3.");
// The same of the payees of one state of the Combined Federal/State Filing Program. %4: the
// state's code.
inline const QString StateTotalTooWide = QStringLiteral(
    "the total of \"%1\" of the payees with the state code %4 comes to %2, more than its field "
    "in the file holds: at most %3.");
} // namespace msg

// What a command that would close, switch, clear or write the company file says while a build or
// an import holds the file.
namespace msg {
// %1: "W2" or "1099".
inline const QString BuildStillRunning =
    QStringLiteral("The %1 file is still being built. Try again once the build has finished.");
inline const QString ImportStillRunning =
    QStringLiteral("The rows are still being imported. Try again once the import has finished.");
} // namespace msg

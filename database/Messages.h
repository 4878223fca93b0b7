#pragma once

#include <QString>

// The fixed beginnings of the messages the company database shows; the error's own text follows.
namespace msg {
inline const QString TableCreateError = QStringLiteral("Table Create Error: ");
inline const QString FileDefLoadError = QStringLiteral("File Def Load Error: ");
inline const QString SysValueGetError = QStringLiteral("SysValue Get Error: ");
inline const QString SysValueSaveError = QStringLiteral("SysValue Save Error: ");
inline const QString AddFileRecError = QStringLiteral("addFileRec Error: ");
inline const QString BackupError = QStringLiteral("Failed to create backup database. Error: ");
inline const QString BackupFinished = QStringLiteral("Backup finished!");
} // namespace msg

namespace msg {
inline const QString NotConnected = QStringLiteral("You are not connected to the database!");
inline const QString FormLoadError = QStringLiteral("Form Load Error: ");
inline const QString FormSaveError = QStringLiteral("Form Save Error: ");
inline const QString ListError = QStringLiteral("DBError: ");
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
} // namespace msg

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

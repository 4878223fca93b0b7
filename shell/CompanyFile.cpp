#include "shell/CompanyFile.h"

#include "platform/Files.h"

#include <QDir>
#include <QStandardPaths>

QString companyFilePath(bool createFolder)
{
    const QDir dataFolder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    const QString folder = dataFolder.filePath(QStringLiteral("Ledgerwick"));
    if (createFolder && !QDir(folder).exists() && !QDir().mkpath(folder))
        throw FileError(QStringLiteral("The folder %1 could not be created.").arg(folder));
    return QDir(folder).filePath(QStringLiteral("Wickbook.db"));
}

#include "shell/CompanyFile.h"

#include "platform/Database.h"
#include "platform/Files.h"

#include <QDir>
#include <QStandardPaths>

namespace {

QString companyFolderPath()
{
    const QDir dataFolder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    return dataFolder.filePath(QStringLiteral("Ledgerwick"));
}

} // namespace

QString companyFilePath()
{
    return QDir(companyFolderPath()).filePath(QStringLiteral("Wickbook.db"));
}

std::unique_ptr<Database> openCompanyFile(bool createMissing)
{
    makeFolderPrivate(companyFolderPath(), createMissing);
    const QString file = companyFilePath();
    // Made before SQLite opens it, so that the file is never readable by others, not even
    // between its creation and its first write.
    makeFilePrivate(file, createMissing);
    return createMissing ? Database::open(file) : Database::openExisting(file);
}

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
    const QString folder = companyFolderPath();
    const QString file = companyFilePath();
    if (createMissing)
        createPrivateFolder(folder);
    narrowToOwner(folder);
    // Made before SQLite opens it, so that the file is never readable by others, not even
    // between its creation and its first write.
    if (createMissing)
        createPrivateFile(file);
    narrowToOwner(file);
    return createMissing ? Database::open(file) : Database::openExisting(file);
}

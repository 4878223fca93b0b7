#include "shell/CompanyFile.h"

#include "database/Messages.h"
#include "database/UtlData.h"
#include "platform/Database.h"
#include "platform/FileLock.h"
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
    std::shared_ptr<FileLock> lock = FileLock::take(file);
    narrowToOwner(folder);
    // Made before SQLite opens it, so that the file is never readable by others, not even
    // between its creation and its first write.
    if (createMissing)
        createPrivateFile(file);
    narrowToOwner(file);
    auto db = createMissing ? Database::open(file) : Database::openExisting(file);
    // SQLite opens lazily: reading the schema now makes a file that is no database, or one that
    // another program keeps locked, fail here, once, rather than in every step after.
    db->execute(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    db->holdLock(std::move(lock));
    return db;
}

namespace {

// Names at most the first few, so that a file of some other program does not fill the screen.
QString shortList(const QStringList& names)
{
    constexpr qsizetype kShown = 10;
    QString list = names.mid(0, kShown).join(QStringLiteral(", "));
    if (names.size() > kShown)
        list += msg::AndMore.arg(names.size() - kShown);
    return list;
}

} // namespace

std::unique_ptr<Database> openPickedFile(const QString& path, const Database* inUse)
{
    // Connected a second time, the file in use would stand for its own backup: the menu would
    // offer to close a backup while every Save went to the live file. Asked before the claim,
    // which this copy already holds and would share.
    if (inUse && inUse->isOpen() && isSameFile(inUse->filePath(), path))
        throw FileError(msg::PickedFileInUse.arg(path));
    std::shared_ptr<FileLock> lock = FileLock::take(path);
    auto db = Database::openExisting(path);
    // An empty file is a database without tables to SQLite, and a file of another program may
    // have tables of the same names; connected, every list and panel would fail to load and
    // every save after it. A view takes no Save, a table without rowid has no row for a panel
    // to name, and a trigger changes rows that nobody saved.
    QStringList lacks;
    if (const QStringList tables = utlData::missingTables(*db); !tables.isEmpty())
        lacks << msg::MissingTables.arg(shortList(tables));
    if (const QStringList columns = utlData::missingColumns(*db); !columns.isEmpty())
        lacks << msg::MissingColumns.arg(shortList(columns));
    QStringList findings;
    if (!lacks.isEmpty())
        findings << msg::FileLacks.arg(lacks.join(QStringLiteral(" and ")));
    if (const QStringList views = utlData::viewTables(*db); !views.isEmpty())
        findings << msg::TablesAsViews.arg(shortList(views));
    if (const QStringList tables = utlData::tablesWithoutRowid(*db); !tables.isEmpty())
        findings << msg::TablesWithoutRowid.arg(shortList(tables));
    if (const QStringList triggers = utlData::triggerNames(*db); !triggers.isEmpty())
        findings << msg::CarriesTriggers.arg(shortList(triggers));
    if (!findings.isEmpty())
        throw DbError(msg::NotACompanyFile.arg(path, findings.join(QStringLiteral("; "))));
    db->holdLock(std::move(lock));
    return db;
}

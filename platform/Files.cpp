#include "platform/Files.h"

#include "platform/FileLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr QFileDevice::Permissions kOwnerRights =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kGroupAndOtherRights =
    QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

using Problem = TargetRefusal::Problem;

// The files that the program and SQLite keep beside a database file, by the ending they add to
// its name.
struct Companion {
    QLatin1String ending;
    Problem problem;
};
const Companion kCompanions[] = {
    {kLockFileEnding, Problem::LockFile},
    {QLatin1String("-journal"), Problem::Journal},
    {QLatin1String("-wal"), Problem::WriteAheadLog},
    {QLatin1String("-shm"), Problem::SharedMemory},
};

// How many links in a row a target may pass through, as the system allows.
constexpr int kMostLinks = 40;

std::function<void(const QString&)>& beforeMovingIntoPlace()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

// What a file that is not a regular one is, seen through any link: the system knows no other
// kind than these four.
Problem kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return Problem::Folder;
    if (S_ISFIFO(mode))
        return Problem::NamedPipe;
    if (S_ISSOCK(mode))
        return Problem::Socket;
    return Problem::Device;
}

QString realPath(const QString& path)
{
    const QString real = QFileInfo(path).canonicalFilePath();
    return real.isEmpty() ? path : real;
}

// Whether the path leads to the file: the same file on the disk, however it is reached (a link,
// a second name, the same folder mounted in two places).
bool leadsTo(const QString& path, const struct stat& file)
{
    struct stat other {};
    return ::stat(QFile::encodeName(path).constData(), &other) == 0 && other.st_dev == file.st_dev
           && other.st_ino == file.st_ino;
}

// What the start of a file says of it.
enum class Start { Database, Other, Unreadable };

// Reads the start of an open file, only when it is a regular one: a named pipe put at its name
// meanwhile must not be read. The 16 bytes with which every SQLite database begins, its final
// zero included, tell a database.
Start startOf(int handle)
{
    struct stat file {};
    if (::fstat(handle, &file) != 0)
        return Start::Unreadable;
    if (!S_ISREG(file.st_mode))
        return Start::Other;
    char start[16] = {};
    const ssize_t read = ::pread(handle, start, sizeof start, 0);
    if (read < 0)
        return Start::Unreadable;
    return read == static_cast<ssize_t>(sizeof start)
                   && std::memcmp(start, "SQLite format 3", sizeof start) == 0
               ? Start::Database
               : Start::Other;
}

// Whether the file begins as every SQLite database does. Opened without waiting: a named pipe
// put there meanwhile must not hang the program.
bool beginsAsDatabase(int folder, const QByteArray& name)
{
    const int handle =
        ::openat(folder, name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0)
        return false;
    const auto closeHandle = qScopeGuard([handle] { ::close(handle); });
    return startOf(handle) == Start::Database;
}

// Whether a file of the name is a database whose companions SQLite keeps beside it by their
// names. Only a regular file of that very name is: SQLite names the companions of a database
// reached through a symbolic link after the file the link leads to, and beside it. A regular file
// that cannot be read is taken as a database: nothing tells that it is none, and replacing a
// database's journal or write-ahead log can spoil it, while a refusal only asks for another name.
bool isDatabaseBeside(int folder, const QByteArray& name)
{
    struct stat beside {};
    if (::fstatat(folder, name.constData(), &beside, AT_SYMLINK_NOFOLLOW) != 0
        || !S_ISREG(beside.st_mode))
        return false;
    const int handle = ::openat(folder, name.constData(),
                                O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (handle < 0)
        return errno != ENOENT && errno != ELOOP; // gone, or a link put there meanwhile
    const auto closeHandle = qScopeGuard([handle] { ::close(handle); });
    return startOf(handle) != Start::Other;
}

QString randomSuffix()
{
    static const QLatin1String letters(
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix += letters.at(QRandomGenerator::global()->bounded(static_cast<int>(letters.size())));
    return suffix;
}

} // namespace

FolderNotSynced::FolderNotSynced(QString target, QString folder, QString reason)
    : FileError(
          QStringLiteral("%1: the folder %2 could not be synced: %3").arg(target, folder, reason)),
      target_(std::move(target)), folder_(std::move(folder)), reason_(std::move(reason))
{
}

TargetRefusal::TargetRefusal(Problem problem, QString target, QString other, QString reason)
    : FileError(QStringLiteral("%1 cannot be replaced.").arg(target)), problem_(problem),
      target_(std::move(target)), other_(std::move(other)), reason_(std::move(reason))
{
}

bool TargetRefusal::isDatabase() const
{
    return problem_ == Problem::DatabaseInUse || problem_ == Problem::DatabaseClaimed
           || problem_ == Problem::AnyDatabase;
}

void setBeforeMovingIntoPlace(std::function<void(const QString&)> hook)
{
    beforeMovingIntoPlace() = std::move(hook);
}

TemporarySibling::TemporarySibling(const QString& target, TargetRules rules)
    : chosen_(target), rules_(std::move(rules))
{
    // What a link names is the file the person chose, even where it does not exist yet.
    QFileInfo resolved(QFileInfo(target).absoluteFilePath());
    for (int links = 0; resolved.isSymLink(); ++links) {
        if (links == kMostLinks)
            fail(ELOOP);
        resolved.setFile(resolved.symLinkTarget());
    }
    folderPath_ = realPath(resolved.absolutePath());
    name_ = resolved.fileName();
    target_ = QDir(folderPath_).filePath(name_);
    folder_ =
        ::open(QFile::encodeName(folderPath_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0)
        fail(errno);
    auto closeFolder = qScopeGuard([this] { ::close(folder_); });
    checkTarget();
    for (int attempt = 1; handle_ < 0; ++attempt) {
        temporaryName_ = name_ + QLatin1Char('.') + randomSuffix();
        // Owner-only from the start: the file is never readable by others, not even while it is
        // written.
        handle_ = ::openat(folder_, QFile::encodeName(temporaryName_).constData(),
                           O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (handle_ < 0 && (errno != EEXIST || attempt == 100))
            fail(errno);
    }
    path_ = QDir(folderPath_).filePath(temporaryName_);
    // The umask may have taken some of the owner's rights.
    if (::fchmod(handle_, 0600) != 0) {
        const int error = errno;
        ::unlinkat(folder_, QFile::encodeName(temporaryName_).constData(), 0);
        ::close(handle_);
        fail(error);
    }
    closeFolder.dismiss();
}

TemporarySibling::~TemporarySibling()
{
    if (!moved_)
        ::unlinkat(folder_, QFile::encodeName(temporaryName_).constData(), 0);
    ::close(handle_);
    ::close(folder_);
}

void TemporarySibling::moveIntoPlace()
{
    if (beforeMovingIntoPlace())
        beforeMovingIntoPlace()(chosen_);
    // Another program may have put something at the name since the first check.
    checkTarget();
    if (::renameat(folder_, QFile::encodeName(temporaryName_).constData(), folder_,
                   QFile::encodeName(name_).constData())
        != 0)
        fail(errno);
    moved_ = true;
    // A rename is a change of the folder, which reaches the disk only when the folder is synced:
    // until then a power cut can bring the old file back, or none.
    if (::fsync(folder_) != 0)
        throw FolderNotSynced(chosen_, folderPath_, systemReason(errno));
}

// The one check of a target, for every file that the program puts in place: before it is written
// and again just before it is moved there. It looks through the held folder and follows a link
// at the name, so it sees what the person would reach by the name chosen. The target is opened
// only when it is a regular file, and then without waiting: a named pipe or a device there must
// not hang the program.
void TemporarySibling::checkTarget() const
{
    auto refuse = [this](Problem problem, const QString& other = QString(),
                         const QString& reason = QString()) {
        throw TargetRefusal(problem, chosen_, other, reason);
    };
    const QByteArray name = QFile::encodeName(name_);
    struct stat file {};
    const bool exists = ::fstatat(folder_, name.constData(), &file, 0) == 0;
    if (exists && !S_ISREG(file.st_mode))
        refuse(kindOf(file.st_mode));
    for (const Companion& companion : kCompanions) {
        if (!name_.endsWith(companion.ending) || name_.size() == companion.ending.size())
            continue;
        const QString database = name_.chopped(companion.ending.size());
        if (isDatabaseBeside(folder_, QFile::encodeName(database)))
            refuse(companion.problem, QDir(folderPath_).filePath(database));
    }
    if (exists) {
        for (qsizetype i = 0; i < rules_.databases.size(); ++i) {
            const QString& database = rules_.databases.at(i);
            const QString real = realPath(database);
            for (const Companion& companion : kCompanions) {
                if (leadsTo(real + companion.ending, file))
                    refuse(companion.problem, database);
            }
            if (leadsTo(real, file) && (i == 0 || !rules_.keptDatabasesReplaceable))
                refuse(i == 0 ? Problem::DatabaseInUse : Problem::DatabaseClaimed);
        }
        if (rules_.otherDatabasesRefused) {
            if (FileLock::isClaimed(target_))
                refuse(Problem::DatabaseClaimed);
            if (beginsAsDatabase(folder_, name))
                refuse(Problem::AnyDatabase);
        }
    }
    if (::faccessat(folder_, ".", W_OK | X_OK, AT_EACCESS) != 0)
        refuse(Problem::FolderNotWritable, folderPath_, systemReason(errno));
    if (exists && ::faccessat(folder_, name.constData(), W_OK, AT_EACCESS) != 0)
        refuse(Problem::ReadOnlyFile);
}

void TemporarySibling::fail(int error) const
{
    if (error == EACCES || error == EPERM || error == EROFS)
        throw TargetRefusal(Problem::FolderNotWritable, chosen_, folderPath_, systemReason(error));
    throw FileError(QStringLiteral("%1: %2").arg(chosen_, systemReason(error)));
}

ReplacementFile::ReplacementFile(const QString& target, TargetRules rules)
    : file_(target, std::move(rules))
{
}

void ReplacementFile::write(const QByteArray& bytes)
{
    const char* next = bytes.constData();
    size_t left = static_cast<size_t>(bytes.size());
    // A full disk first takes part of the bytes; only the write of the rest fails, and it is
    // that failure which carries the system's reason.
    while (left > 0) {
        const ssize_t written = ::write(file_.handle(), next, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw FileError(QStringLiteral("%1: %2").arg(
                target(), systemReason(written < 0 ? errno : ENOSPC)));
        next += written;
        left -= static_cast<size_t>(written);
    }
}

void ReplacementFile::commit()
{
    // The disk may still refuse the bytes when they are synced: checked before the old file is
    // given up.
    if (::fsync(file_.handle()) != 0)
        throw FileError(QStringLiteral("%1: %2").arg(target(), systemReason(errno)));
    file_.moveIntoPlace();
}

bool isSameFile(const QString& first, const QString& second)
{
    struct stat file {};
    return ::stat(QFile::encodeName(first).constData(), &file) == 0 && leadsTo(second, file);
}

void createPrivateFolder(const QString& path)
{
    // Made without asking first whether it exists: another copy starting at the same moment may
    // make it in between, and a folder that is there afterwards is what was asked for.
    const QFileInfo folder(path);
    const bool made = QDir().mkpath(folder.absolutePath()) && QDir().mkdir(path, kOwnerRights);
    if (!made && !QFileInfo(path).isDir())
        throw FileError(QStringLiteral("The folder %1 could not be created.").arg(path));
}

void createPrivateFile(const QString& path)
{
    if (QFileInfo::exists(path))
        return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnlyFile))
        throw FileError(QStringLiteral("%1: %2").arg(path, file.errorString()));
}

void narrowToOwner(const QString& path)
{
    if (!QFileInfo::exists(path))
        return;
    const QFileDevice::Permissions rights = QFile::permissions(path);
    if (!(rights & kGroupAndOtherRights))
        return;
    // Only the owner's own rights are kept, exactly as they were: Qt's "user" rights describe
    // whoever runs the program, who need not be the owner.
    if (!QFile::setPermissions(path, rights & kOwnerRights))
        throw FileError(
            QStringLiteral("The access rights of %1 could not be limited to its owner.").arg(path));
}

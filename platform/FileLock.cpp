#include "platform/FileLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <map>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// The lock file of a database file, named from its resolved path so that two copies that reach
// the file through different paths (a link, a relative path) still meet at one lock.
QString lockPathOf(const QString& databasePath)
{
    const QFileInfo file(databasePath);
    QString resolved = file.canonicalFilePath();
    if (resolved.isEmpty()) { // a file about to be created
        const QDir folder(QFileInfo(file.absolutePath()).canonicalFilePath());
        resolved = folder.filePath(file.fileName());
    }
    return resolved + kLockFileEnding;
}

// The claims of this copy, by lock file.
std::map<QString, std::weak_ptr<FileLock>>& claims()
{
    static std::map<QString, std::weak_ptr<FileLock>> held;
    return held;
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString thisComputer()
{
    return QSysInfo::machineHostName();
}

// What a copy writes into its lock file: its process id, its program's name and its computer,
// a line each, as the lock files of earlier versions of the program hold them.
QByteArray holderRecord()
{
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' + program.toUtf8() + '\n'
           + thisComputer().toUtf8() + '\n';
}

// The start of what a lock file holds: enough for its three lines, whatever else it holds.
QByteArray readRecord(int handle)
{
    QByteArray content(4096, '\0');
    const ssize_t read = ::pread(handle, content.data(), static_cast<size_t>(content.size()), 0);
    content.truncate(read > 0 ? static_cast<qsizetype>(read) : 0);
    return content;
}

// The computer that a lock file names when it is not this one; empty otherwise. A file that is
// not a holder's record (empty, cut short, garbage) names no computer.
QString otherComputerIn(const QByteArray& record)
{
    static const QRegularExpression processId(QStringLiteral("^[0-9]{1,10}$"));
    static const QRegularExpression hostName(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]{0,252}$"));
    const QList<QByteArray> lines = record.split('\n');
    if (lines.size() < 4 || !processId.match(QString::fromLatin1(lines.at(0))).hasMatch())
        return QString();
    const QString computer = QString::fromLatin1(lines.at(2));
    if (!hostName.match(computer).hasMatch() || computer == thisComputer())
        return QString();
    return computer;
}

FileInUseError inUse(const QString& databasePath, const QString& lockPath, const QString& computer)
{
    if (computer.isEmpty())
        return FileInUseError(
            QStringLiteral("%1 is open in another window of Ledgerwick.").arg(databasePath));
    return FileInUseError(QStringLiteral("%1 is open in Ledgerwick on the computer %2. If Ledgerwick "
                                         "is not running there, delete the lock file %3, then try "
                                         "again.")
                              .arg(databasePath, computer, lockPath),
                          true);
}

FileError notMade(const QString& databasePath, const QString& lockPath, int error)
{
    const QString reason = error == ENOSPC || error == EDQUOT
                               ? QStringLiteral("the disk is full (%1)").arg(systemReason(error))
                               : systemReason(error);
    return FileError(QStringLiteral("%1 could not be claimed for this window: its lock file %2 "
                                    "could not be made: %3.")
                         .arg(databasePath, lockPath, reason));
}

// What stands at the lock file's path when it is no lock file, in the person's words.
QString kindOf(mode_t mode)
{
    if (S_ISLNK(mode))
        return QStringLiteral("a symbolic link");
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("a device");
}

// A plain file that has another name as well: the program makes its lock file with one name
// and never links it, so whatever the second name is (a person's own file, say) must not be
// written through this one. Deleting this name leaves the file under the other.
const QString kHardLink = QStringLiteral("a hard link to another file");

// Something other than a plain file of one name at the lock file's path: not a lock file of the
// program, whoever put it there, and never opened through, read or written.
FileError notALockFile(const QString& databasePath, const QString& lockPath, const QString& kind)
{
    return FileError(QStringLiteral("%1 could not be claimed for this window: %2 is %3, not a "
                                    "lock file of Ledgerwick. Delete it, then try again.")
                         .arg(databasePath, lockPath, kind));
}

// The whole of a file, for a lock of the open file (its description, not its process): the
// claim of this copy is one such lock, and a look from any other open of the file, in this
// process or another, meets it.
struct flock wholeFile(short type)
{
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    range.l_len = 0;
    return range;
}

// Whether some open of the file holds an flock() lock of it, as the claim of this release does
// and as a copy of the release before it claims the file. Told by the system's list of locks,
// which names each by its file's device and inode: flock() itself has no way to ask, and a lock
// taken to ask, however short, would refuse a copy that claims the file at that moment. A list
// that cannot be read is taken as showing a holder.
bool heldByFlock(const struct stat& file)
{
    const int list = ::open("/proc/locks", O_RDONLY | O_CLOEXEC);
    if (list < 0)
        return true;
    const auto closeList = qScopeGuard([list] { ::close(list); });
    QByteArray locks;
    char chunk[4096];
    for (;;) {
        const ssize_t read = ::read(list, chunk, sizeof chunk);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return true;
        if (read == 0)
            break;
        locks.append(chunk, static_cast<qsizetype>(read));
    }
    // "1: FLOCK  ADVISORY  WRITE 4242 fe:00:10953458 0 EOF"; a lock still waited for has "->"
    // before its kind and holds nothing.
    const QByteArray inode = QByteArray::number(major(file.st_dev), 16).rightJustified(2, '0') + ':'
                             + QByteArray::number(minor(file.st_dev), 16).rightJustified(2, '0')
                             + ':' + QByteArray::number(static_cast<qulonglong>(file.st_ino));
    for (const QByteArray& line : locks.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 6 && fields.at(1) == "FLOCK" && fields.at(5) == inode)
            return true;
    }
    return false;
}

// Whether the name still leads to the open lock file. A holder that lets go removes its lock
// file, perhaps between another copy's open and its lock: that copy then holds the lock of a
// file that nobody else will find, and must start again.
bool stillInPlace(int handle, const QByteArray& path)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(handle, &opened) == 0 && ::stat(path.constData(), &named) == 0
           && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// How many names the open file has; none once it has been removed.
nlink_t linkCount(int handle)
{
    struct stat file {};
    return ::fstat(handle, &file) == 0 ? file.st_nlink : 0;
}

// Replaces what the lock file holds with this copy's record; returns 0 or the system's error.
// Written before the old length is cut, so that a write that fails leaves the file as it was.
int writeRecord(int handle)
{
    const QByteArray record = holderRecord();
    const char* next = record.constData();
    qsizetype left = record.size();
    off_t offset = 0;
    while (left > 0) {
        const ssize_t written = ::pwrite(handle, next, static_cast<size_t>(left), offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : ENOSPC;
        next += written;
        left -= written;
        offset += written;
    }
    return ::ftruncate(handle, offset) == 0 ? 0 : errno;
}

// How often a claim starts again after the lock file it locked was removed by its holder.
constexpr int kAttempts = 100;

} // namespace

FileLock::FileLock(QString lockPath, int handle) : lockPath_(std::move(lockPath)), handle_(handle) {}

FileLock::~FileLock()
{
    claims().erase(lockPath_);
    // Removed while still locked, so that a copy that opened it meanwhile sees, once it has the
    // lock, that the name no longer leads to it. A file that has taken its place (written over
    // by some other program, and perhaps claimed by a copy started since) is not this copy's.
    const QByteArray name = QFile::encodeName(lockPath_);
    if (stillInPlace(handle_, name))
        ::unlink(name.constData());
    ::close(handle_);
}

std::function<void(const QString& lockPath)> fileLockAfterLocking;

std::shared_ptr<FileLock> FileLock::take(const QString& databasePath)
{
    // Without its folder there is no file to open, nor anyone to keep out of it.
    if (!QFileInfo(QFileInfo(databasePath).absolutePath()).isDir())
        return nullptr;
    const QString lockPath = lockPathOf(databasePath);
    std::weak_ptr<FileLock>& held = claims()[lockPath];
    if (std::shared_ptr<FileLock> shared = held.lock())
        return shared;
    const QByteArray name = QFile::encodeName(lockPath);
    for (int attempt = 1;; ++attempt) {
        // Not through a link, whose target would be written over; without waiting on a pipe.
        const int handle =
            ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
        if (handle < 0) {
            const int error = errno;
            struct stat there {};
            const bool present = ::lstat(name.constData(), &there) == 0;
            if (present && !S_ISREG(there.st_mode))
                throw notALockFile(databasePath, lockPath, kindOf(there.st_mode));
            // A folder that takes no new file, the journal included
            if (error == EROFS || ((error == EACCES || error == EPERM) && !present))
                return nullptr;
            throw notMade(databasePath, lockPath, error);
        }
        auto closeHandle = qScopeGuard([handle] { ::close(handle); });
        struct stat opened {};
        if (::fstat(handle, &opened) != 0)
            throw notMade(databasePath, lockPath, errno);
        if (!S_ISREG(opened.st_mode))
            throw notALockFile(databasePath, lockPath, kindOf(opened.st_mode));
        // Both kinds of lock, which the system keeps apart: the lock of the open file that this
        // release tests, and the flock() lock with which a copy of the release before it claimed
        // the file and which is all that such a copy sees.
        struct flock exclusive = wholeFile(F_WRLCK);
        if (::fcntl(handle, F_OFD_SETLK, &exclusive) != 0) {
            const int error = errno;
            if (error == EAGAIN || error == EACCES)
                throw inUse(databasePath, lockPath, otherComputerIn(readRecord(handle)));
            throw notMade(databasePath, lockPath, error);
        }
        if (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            if (error == EWOULDBLOCK)
                throw inUse(databasePath, lockPath, otherComputerIn(readRecord(handle)));
            throw notMade(databasePath, lockPath, error);
        }
        if (fileLockAfterLocking)
            fileLockAfterLocking(lockPath);
        if (!stillInPlace(handle, name)) {
            if (attempt < kAttempts)
                continue;
            throw notMade(databasePath, lockPath, EAGAIN);
        }
        // Told only once the file is locked: a copy that holds its lock file while another
        // program gives it a second name keeps the file, and a start then says it is in use
        // rather than that it is to be deleted.
        if (linkCount(handle) > 1)
            throw notALockFile(databasePath, lockPath, kHardLink);
        const QString otherComputer = otherComputerIn(readRecord(handle));
        if (!otherComputer.isEmpty())
            throw inUse(databasePath, lockPath, otherComputer);
        if (const int error = writeRecord(handle)) {
            ::unlink(name.constData());
            throw notMade(databasePath, lockPath, error);
        }
        closeHandle.dismiss();
        std::shared_ptr<FileLock> claim(new FileLock(lockPath, handle));
        held = claim;
        return claim;
    }
}

bool FileLock::isClaimed(const QString& databasePath)
{
    const int handle = ::open(QFile::encodeName(lockPathOf(databasePath)).constData(),
                              O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (handle < 0)
        return false;
    const auto closeHandle = qScopeGuard([handle] { ::close(handle); });
    struct stat opened {};
    if (::fstat(handle, &opened) != 0)
        return true; // a lock that cannot be tested: taken as held
    if (!S_ISREG(opened.st_mode))
        return false; // no copy claims a file through it
    // Tested, not taken: a lock taken for a look, however short, refuses a copy starting then.
    struct flock holder = wholeFile(F_WRLCK);
    if (::fcntl(handle, F_OFD_GETLK, &holder) != 0 || holder.l_type != F_UNLCK)
        return true; // held, or a lock that cannot be tested: taken as held
    if (heldByFlock(opened))
        return true;
    return !otherComputerIn(readRecord(handle)).isEmpty();
}

#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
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

QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

ReplacementFile::ReplacementFile(const QString& target, QFileDevice::Permissions permissions)
    : target_(target), file_(target)
{
    // Unbuffered, so that every write reaches the system at once and a failure is seen where it
    // happens. Buffered, the last bytes would go out in the flush of commit(), whose failure
    // QSaveFile does not report: it would put a short file in the target's place.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(file_.errorString());
    // Set on the temporary file, which otherwise takes the rights of the file it replaces or the
    // umask's: the new file is never readable by others, not even while it is written.
    if (!file_.setPermissions(permissions))
        fail(file_.errorString());
}

void ReplacementFile::write(const QByteArray& bytes)
{
    const char* next = bytes.constData();
    qint64 left = bytes.size();
    // A full disk first takes part of the bytes; only the write of the rest fails, and it is
    // that failure which carries the system's reason.
    while (left > 0) {
        const qint64 written = file_.write(next, left);
        if (written <= 0)
            fail(file_.errorString());
        next += written;
        left -= written;
    }
}

void ReplacementFile::commit()
{
    // The disk may still refuse the bytes when they are synced; QSaveFile ignores that, so it is
    // checked here, before the old file is given up.
    if (::fsync(file_.handle()) != 0)
        fail(systemReason());
    if (!file_.commit())
        fail(file_.errorString());
    syncFolderOf(target_);
}

void ReplacementFile::fail(const QString& reason)
{
    // The temporary file goes when file_ does, which never replaced the target.
    throw FileError(QStringLiteral("%1: %2").arg(target_, reason));
}

TemporarySibling::TemporarySibling(const QString& target) : target_(target)
{
    // Created 0600, so the copy is never readable by others, not even while it is written.
    QTemporaryFile file(target + QStringLiteral(".XXXXXX"));
    file.setAutoRemove(false);
    if (!file.open())
        throw FileError(QStringLiteral("%1: %2").arg(target, file.errorString()));
    path_ = file.fileName();
}

TemporarySibling::~TemporarySibling()
{
    if (!moved_)
        QFile::remove(path_);
}

void TemporarySibling::moveIntoPlace()
{
    // rename() replaces an existing target in one step, where QFile::rename() would refuse it.
    const QByteArray from = QFile::encodeName(path_);
    const QByteArray to = QFile::encodeName(target_);
    if (std::rename(from.constData(), to.constData()) != 0)
        throw FileError(QStringLiteral("%1: %2").arg(target_, systemReason()));
    moved_ = true;
    syncFolderOf(target_);
}

void syncFolderOf(const QString& path)
{
    // A rename is a change of the folder, which reaches the disk only when the folder is synced:
    // until then a power cut can bring the old file back, or none.
    const QString folder = QFileInfo(path).absolutePath();
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0 || ::fsync(handle) != 0) {
        const QString reason = systemReason();
        if (handle >= 0)
            ::close(handle);
        throw FileError(QStringLiteral("%1: %2").arg(path, reason));
    }
    ::close(handle);
}

bool isSameFile(const QString& first, const QString& second)
{
    // The same file on the disk, however it is reached: a link, a second name (a hard link), or
    // the same folder mounted in two places.
    struct stat a {};
    struct stat b {};
    return ::stat(QFile::encodeName(first).constData(), &a) == 0
           && ::stat(QFile::encodeName(second).constData(), &b) == 0 && a.st_dev == b.st_dev
           && a.st_ino == b.st_ino;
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

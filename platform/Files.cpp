#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr QFileDevice::Permissions kPrivateFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

void narrow(const QString& path, QFileDevice::Permissions permissions)
{
    if (!QFile::setPermissions(path, permissions))
        throw FileError(
            QStringLiteral("The access rights of %1 could not be limited to its owner.").arg(path));
}

// Whether two paths name the same file once links and relative parts are resolved.
bool isSameFile(const QString& first, const QString& second)
{
    const QString a = QFileInfo(first).canonicalFilePath();
    const QString b = QFileInfo(second).canonicalFilePath();
    return !a.isEmpty() && a == b;
}

} // namespace

void openReplacement(QSaveFile& file, QFileDevice::Permissions permissions)
{
    // Set on the temporary file, which otherwise takes the rights of the file it replaces or the
    // umask's: the new file is never readable by others, not even while it is written.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(permissions))
        throw FileError(QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));
}

void copyFileReplacing(const QString& source, const QString& target,
                       QFileDevice::Permissions permissions)
{
    if (isSameFile(source, target))
        throw FileError(QStringLiteral("%1 is the database file in use and cannot be replaced by "
                                       "its own copy.")
                            .arg(target));
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("%1: %2").arg(source, in.errorString()));
    QSaveFile out(target);
    openReplacement(out, permissions);
    constexpr qint64 chunkSize = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(chunkSize);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            throw FileError(QStringLiteral("%1: %2").arg(source, in.errorString()));
        if (out.write(chunk) != chunk.size())
            throw FileError(QStringLiteral("%1: %2").arg(target, out.errorString()));
    }
    if (!out.commit())
        throw FileError(QStringLiteral("%1: %2").arg(target, out.errorString()));
}

void makeFolderPrivate(const QString& path, bool createMissing)
{
    const QFileInfo folder(path);
    if (folder.isDir()) {
        narrow(path, kPrivateFolder);
        return;
    }
    if (!createMissing)
        return;
    const QString parent = folder.absolutePath();
    if (!QDir().mkpath(parent) || !QDir().mkdir(path, kPrivateFolder))
        throw FileError(QStringLiteral("The folder %1 could not be created.").arg(path));
}

void makeFilePrivate(const QString& path, bool createMissing)
{
    if (QFileInfo::exists(path)) {
        narrow(path, kOwnerOnlyFile);
        return;
    }
    if (!createMissing)
        return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnlyFile))
        throw FileError(QStringLiteral("%1: %2").arg(path, file.errorString()));
}

#include "platform/Files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

FileError::FileError(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}

bool isSameFile(const QString& first, const QString& second)
{
    const QString a = QFileInfo(first).canonicalFilePath();
    const QString b = QFileInfo(second).canonicalFilePath();
    return !a.isEmpty() && a == b;
}

void copyFileReplacing(const QString& source, const QString& target)
{
    if (isSameFile(source, target))
        throw FileError(QStringLiteral("%1 is the database file in use and cannot be replaced by "
                                       "its own copy.")
                            .arg(target));
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("%1: %2").arg(source, in.errorString()));
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw FileError(QStringLiteral("%1: %2").arg(target, out.errorString()));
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

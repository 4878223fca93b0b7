#include "support/OtherCopy.h"

#include "platform/FileLock.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {

const char* const kClaimedFile = "LEDGERWICK_TEST_OTHER_COPY_OF";
const QByteArray kClaimed = QByteArrayLiteral("claimed");

} // namespace

namespace {

void startClaiming(QProcess& process, const QString& databasePath)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kClaimedFile), databasePath);
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationFilePath(), {});
}

} // namespace

QString claimInAnotherCopy(const QString& databasePath)
{
    QProcess process;
    startClaiming(process, databasePath);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(30000));
    const QByteArray claimed = process.readAllStandardOutput().trimmed();
    return claimed == kClaimed ? QString::fromUtf8(claimed)
                               : QString::fromUtf8(process.readAllStandardError().trimmed());
}

OtherCopy::OtherCopy(const QString& databasePath)
{
    startClaiming(process_, databasePath);
    const bool claimed =
        process_.waitForReadyRead(30000) && process_.readLine().trimmed() == kClaimed;
    EXPECT_TRUE(claimed) << "the other copy could not claim " << databasePath.toStdString() << ": "
                         << process_.readAllStandardError().toStdString();
}

OtherCopy::~OtherCopy()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.closeWriteChannel();
    if (!process_.waitForFinished(30000))
        kill();
}

void OtherCopy::kill()
{
    process_.kill();
    process_.waitForFinished(30000);
}

std::optional<int> runAsOtherCopy(int& argc, char** argv)
{
    const QString path = qEnvironmentVariable(kClaimedFile);
    if (path.isEmpty())
        return std::nullopt;
    // The lock file records the program's name, as the real program's does.
    QCoreApplication app(argc, argv);
    std::shared_ptr<FileLock> claim;
    try {
        claim = FileLock::take(path);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    std::printf("%s\n", kClaimed.constData());
    std::fflush(stdout);
    // Held until the test closes this process's input.
    while (std::getchar() != EOF) {
    }
    return 0;
}

bool isClaimed(const QString& databasePath)
{
    // A claim is the lock of an open of the lock file, which a probe of its own open meets.
    const int probe = ::open(QFile::encodeName(databasePath + ".lock").constData(), O_RDONLY);
    if (probe < 0)
        return false;
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    const bool held = ::fcntl(probe, F_OFD_GETLK, &whole) == 0 && whole.l_type != F_UNLCK;
    ::close(probe);
    return held;
}

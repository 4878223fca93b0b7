/*
 * Simulates another running copy of the program by starting this test executable again with
 * environment variables that name the database file. main() hands such a process to
 * runAsOtherCopy, which takes the claim, prints "claimed" and holds it until its standard input
 * closes. claimInAnotherCopy closes that input at once, so the child claims and ends, while
 * OtherCopy keeps the child running until it is destroyed or killed. isClaimed probes the lock
 * file from this process.
 */
#include "support/OtherCopy.h"

#include "platform/FileLock.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const char* const kClaimedFile = "LEDGERWICK_TEST_OTHER_COPY_OF";
const char* const kEarlierRelease = "LEDGERWICK_TEST_OTHER_COPY_EARLIER";
const QByteArray kClaimed = QByteArrayLiteral("claimed");

} // namespace

namespace {

void startClaiming(QProcess& process, const QString& databasePath, Release release)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kClaimedFile), databasePath);
    // Removed otherwise, so that a setting inherited from this process's environment cannot turn a
    // claim of this release into one of the earlier release.
    if (release == Release::Earlier)
        environment.insert(QString::fromLatin1(kEarlierRelease), QStringLiteral("1"));
    else
        environment.remove(QString::fromLatin1(kEarlierRelease));
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationFilePath(), {});
}

} // namespace

QString claimInAnotherCopy(const QString& databasePath, Release release)
{
    QProcess process;
    startClaiming(process, databasePath, release);
    // Closing the input before the child reads it lets holdClaim return at once, so the child
    // releases its claim and exits.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(30000));
    const QByteArray claimed = process.readAllStandardOutput().trimmed();
    // The refusal's text comes from the child's standard error, where both kinds of claim print
    // it.
    return claimed == kClaimed ? QString::fromUtf8(claimed)
                               : QString::fromUtf8(process.readAllStandardError().trimmed());
}

OtherCopy::OtherCopy(const QString& databasePath, Release release)
{
    startClaiming(process_, databasePath, release);
    // Only the first line is read: it is "claimed" once the child holds the lock, and anything
    // else, or nothing within 30 s, fails the test.
    const bool claimed =
        process_.waitForReadyRead(30000) && process_.readLine().trimmed() == kClaimed;
    EXPECT_TRUE(claimed) << "the other copy could not claim " << databasePath.toStdString() << ": "
                         << process_.readAllStandardError().toStdString();
}

OtherCopy::~OtherCopy()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    // End of input makes holdClaim return in the child, which then exits normally and lets the
    // claim go; a child still running after 30 s is killed.
    process_.closeWriteChannel();
    if (!process_.waitForFinished(30000))
        kill();
}

void OtherCopy::kill()
{
    process_.kill();
    process_.waitForFinished(30000);
}

namespace {

// Until the test closes this process's input.
void holdClaim()
{
    std::printf("%s\n", kClaimed.constData());
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
}

// The claim of the release before this one: an flock() lock of the lock file, which holds the
// holder's process id, program and computer as this release's does.
int claimAsEarlierRelease(const QString& databasePath)
{
    const QByteArray lockPath = QFile::encodeName(databasePath + QStringLiteral(".lock"));
    const int handle = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // LOCK_NB makes a lock already held elsewhere refuse at once instead of waiting.
    if (handle < 0 || ::flock(handle, LOCK_EX | LOCK_NB) != 0) {
        std::fprintf(stderr, "%s\n", kEarlierReleaseRefused.toUtf8().constData());
        return 1;
    }
    // Three lines: process id, program file name and host name, each ended by a newline.
    const QByteArray record = QByteArray::number(QCoreApplication::applicationPid()) + '\n'
                              + QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8()
                              + '\n' + QSysInfo::machineHostName().toUtf8() + '\n';
    if (::ftruncate(handle, 0) != 0
        || ::pwrite(handle, record.constData(), static_cast<size_t>(record.size()), 0)
               != record.size())
        return 1;
    holdClaim();
    ::unlink(lockPath.constData());
    ::close(handle);
    return 0;
}

} // namespace

std::optional<int> runAsOtherCopy(int& argc, char** argv)
{
    const QString path = qEnvironmentVariable(kClaimedFile);
    if (path.isEmpty())
        return std::nullopt;
    // The lock file records the program's name, as the real program's does.
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kEarlierRelease))
        return claimAsEarlierRelease(path);
    // Kept alive in this scope for as long as holdClaim runs.
    std::shared_ptr<FileLock> claim;
    try {
        claim = FileLock::take(path);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    holdClaim();
    return 0;
}

bool isClaimed(const QString& databasePath)
{
    // A claim is the lock of an open of the lock file, which a probe of its own open meets.
    const int probe = ::open(QFile::encodeName(databasePath + ".lock").constData(), O_RDONLY);
    if (probe < 0)
        return false;
    // The zeroed start and length cover the whole file; the query reports any lock that would
    // conflict with a write lock, and leaves F_UNLCK when none does.
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    const bool held = ::fcntl(probe, F_OFD_GETLK, &whole) == 0 && whole.l_type != F_UNLCK;
    ::close(probe);
    return held;
}

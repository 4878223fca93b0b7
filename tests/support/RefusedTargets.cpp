/*
 * Builds the fixtures for tests of where the program must refuse to write. RefusedTargets fills a
 * folder with the company database's companion files, links and a second hard name to them, a
 * companion of another database, a pipe, a folder, a socket and, where possible, a device, each
 * paired with the end of the message its refusal should give. companionNamesOfNoDatabase makes
 * companion names whose base is no database. whatStandsAt and contentsOf describe what is at a
 * path, so a test can compare a folder before and after a write and see that nothing was replaced.
 */
#include "support/RefusedTargets.h"

#include "support/FileRights.h"
#include "support/TestData.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

QString whatStandsAt(const QString& path)
{
    struct stat entry {};
    if (::lstat(QFile::encodeName(path).constData(), &entry) != 0)
        return QStringLiteral("nothing");
    // A link is described together with what stands at its target, so a link to a folder lists
    // that folder's contents as well.
    if (S_ISLNK(entry.st_mode)) {
        const QString leadsTo = QFileInfo(path).symLinkTarget();
        return QStringLiteral("link to %1, where stands %2").arg(leadsTo, whatStandsAt(leadsTo));
    }
    if (S_ISREG(entry.st_mode)) {
        // Size and MD5 digest make two descriptions differ whenever the file's bytes do.
        const QByteArray bytes = bytesOf(path);
        return QStringLiteral("file of %1 bytes, digest %2")
            .arg(bytes.size())
            .arg(QString::fromLatin1(
                QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()));
    }
    // Through contentsOf, each entry of the folder is described in turn, so nested folders are
    // listed to any depth.
    if (S_ISDIR(entry.st_mode))
        return QStringLiteral("folder of [%1]")
            .arg(contentsOf({path}).join(QStringLiteral("; ")));
    if (S_ISFIFO(entry.st_mode))
        return QStringLiteral("named pipe");
    if (S_ISSOCK(entry.st_mode))
        return QStringLiteral("socket");
    // Anything else left, character and block devices included, is reported as a device.
    return QStringLiteral("device");
}

QStringList contentsOf(const QStringList& folders)
{
    QStringList contents;
    for (const QString& folder : folders) {
        // Hidden and system entries are included and names are sorted, so two listings of an
        // unchanged folder compare equal.
        const QStringList names = QDir(folder).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& name : names) {
            const QString path = QDir(folder).filePath(name);
            contents << path + QStringLiteral(": ") + whatStandsAt(path);
        }
    }
    return contents;
}

FilledPipe::FilledPipe(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    EXPECT_EQ(::mkfifo(name.constData(), 0600), 0) << std::strerror(errno);
    // Both ends at once: the open does not wait for a reader or a writer.
    handle_ = ::open(name.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    EXPECT_GE(handle_, 0) << std::strerror(errno);
    // Full: a reader that asks for a buffer's worth (Qt's files do) is never kept waiting.
    const int capacity = ::fcntl(handle_, F_GETPIPE_SZ);
    EXPECT_GT(capacity, 0) << std::strerror(errno);
    // Repeated digits until the capacity is reached: a capacity of 12 would give "012345678901".
    for (int i = 0; bytes_.size() < capacity; ++i)
        bytes_ += QByteArray::number(i % 10);
    EXPECT_EQ(::write(handle_, bytes_.constData(), static_cast<size_t>(bytes_.size())),
              bytes_.size());
}

FilledPipe::~FilledPipe()
{
    ::close(handle_);
}

QByteArray FilledPipe::drain()
{
    QByteArray drained;
    char chunk[4096];
    ssize_t read = 0;
    // The handle is non-blocking, so the loop ends once the pipe is empty instead of waiting; the
    // bytes come back in the order they were written.
    while ((read = ::read(handle_, chunk, sizeof chunk)) > 0)
        drained.append(chunk, static_cast<qsizetype>(read));
    return drained;
}

BoundSocket::BoundSocket(const QString& path)
{
    handle_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // The path and its terminating zero must fit in sun_path; the zeroed address keeps the last
    // byte zero after strncpy.
    EXPECT_LT(static_cast<size_t>(name.size()), sizeof address.sun_path)
        << "a shorter folder is needed";
    std::strncpy(address.sun_path, name.constData(), sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(handle_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
        << std::strerror(errno);
}

BoundSocket::~BoundSocket()
{
    ::close(handle_);
}

namespace {

QString inFolder(const QString& folder, const char* name)
{
    return QDir(folder).filePath(QString::fromLatin1(name));
}

QString linkTo(const QString& folder, const char* name, const QString& target)
{
    const QString link = inFolder(folder, name);
    // QFile::link makes a symbolic link; its path is returned even when making it failed, which
    // the test has then recorded.
    EXPECT_TRUE(QFile::link(target, link)) << name;
    return link;
}

} // namespace

RefusedTargets::RefusedTargets(const QString& folder, const QString& companyFile)
    : pipe_(inFolder(folder, "pipe")), socket_(inFolder(folder, "socket"))
{
    // The pipe and the socket already exist here, made by the member initialisers, before the
    // cases name their paths.
    const QString lockFile = companyFile + QStringLiteral(".lock");
    const QString journal = companyFile + QStringLiteral("-journal");
    const QString writeAheadLog = companyFile + QStringLiteral("-wal");
    const QString sharedMemory = companyFile + QStringLiteral("-shm");
    // The lock-file cases need the lock file to exist already.
    EXPECT_TRUE(QFileInfo::exists(lockFile)) << "the company file is in use";
    // Empty, as SQLite leaves them between writes of a database in rollback mode.
    for (const QString& companion : {journal, writeAheadLog}) {
        QFile file(companion);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString secondName = inFolder(folder, "second-name-of-the-lock-file");
    // A hard link, so the second name leads to the very same file as the lock file rather than to
    // a link.
    EXPECT_EQ(::link(QFile::encodeName(lockFile).constData(),
                     QFile::encodeName(secondName).constData()),
              0);
    // Some other program's database: a file that begins as one.
    const QString otherDatabase = inFolder(folder, "other.db");
    Database::open(otherDatabase)->execute(QStringLiteral("CREATE TABLE Notes(Text)"));
    const QString subfolder = inFolder(folder, "folder");
    EXPECT_TRUE(QDir().mkdir(subfolder));

    auto ofCompanyFile = [&companyFile](const char* what) {
        return QStringLiteral(" is %1 of the database file %2, which could be spoiled without it")
            .arg(QString::fromLatin1(what), companyFile);
    };
    auto notAFile = [](const char* what) {
        return QStringLiteral(" is %1, not a file").arg(QString::fromLatin1(what));
    };
    // Each case is a test name, the path that a write is aimed at, and the end of the message its
    // refusal should show.
    cases_ = {
        {"the_lock_file", lockFile, ofCompanyFile("the lock file")},
        {"a_link_to_the_lock_file", linkTo(folder, "lock-link", lockFile),
         ofCompanyFile("the lock file")},
        {"a_second_name_of_the_lock_file", secondName, ofCompanyFile("the lock file")},
        {"the_journal", journal, ofCompanyFile("the journal")},
        {"a_link_to_the_journal", linkTo(folder, "journal-link", journal),
         ofCompanyFile("the journal")},
        {"the_write_ahead_log", writeAheadLog, ofCompanyFile("the write-ahead log")},
        {"a_link_to_the_write_ahead_log", linkTo(folder, "wal-link", writeAheadLog),
         ofCompanyFile("the write-ahead log")},
        {"the_shared_memory_file_not_made_yet", sharedMemory,
         ofCompanyFile("the shared-memory file")},
        {"the_write_ahead_log_of_another_database", otherDatabase + QStringLiteral("-wal"),
         QStringLiteral(" is the write-ahead log of the database file %1, which could be spoiled "
                        "without it")
             .arg(otherDatabase)},
        {"a_named_pipe", inFolder(folder, "pipe"), notAFile("a named pipe")},
        {"a_link_to_a_named_pipe", linkTo(folder, "pipe-link", inFolder(folder, "pipe")),
         notAFile("a named pipe")},
        {"a_folder", subfolder, notAFile("a folder")},
        {"a_link_to_a_folder", linkTo(folder, "folder-link", subfolder), notAFile("a folder")},
        {"a_socket", inFolder(folder, "socket"), notAFile("a socket")},
    };
    // Nothing tells what a file is that cannot be read: it may be a database.
    const QString unreadable = inFolder(folder, "unreadable");
    {
        QFile file(unreadable);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The 16 bytes include the trailing zero of SQLite's file header.
        file.write("SQLite format 3\0", 16);
    }
    EXPECT_TRUE(QFile::setPermissions(unreadable, QFile::WriteOwner));
    // A process that overrides file rights could read the file after all, so the case is added
    // only when rights are enforced.
    if (!overridesFileRights())
        cases_.push_back({"the_journal_of_a_file_that_cannot_be_read",
                          unreadable + QStringLiteral("-journal"),
                          QStringLiteral(" is the journal of the database file %1, which could be "
                                         "spoiled without it")
                              .arg(unreadable)});
    // A null device of the test's own, never one of the system's, which a failing case would
    // replace. Only the superuser may make one; elsewhere the two cases are left out.
    const QString device = inFolder(folder, "device");
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
        cases_.push_back({"a_device", device, notAFile("a device")});
        cases_.push_back(
            {"a_link_to_a_device", linkTo(folder, "device-link", device), notAFile("a device")});
    }
}

// Makes companion names whose base is a text file, a file whose first line reads like a database
// header, a folder and a symbolic link to the company file; each case pairs the companion's path
// with the path of the base it names.
std::vector<CompanionName> companionNamesOfNoDatabase(const QString& folder,
                                                      const QString& companyFile)
{
    const QString notes = inFolder(folder, "notes");
    {
        QFile file(notes);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the person's own notes\n");
    }
    const QString readme = inFolder(folder, "readme");
    {
        QFile file(readme);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // Unlike the real header, this one ends in a newline rather than a zero byte, so the file
        // only reads like a database.
        file.write("SQLite format 3\n");
    }
    const QString drafts = inFolder(folder, "drafts");
    EXPECT_TRUE(QDir().mkdir(drafts));
    const QString link = linkTo(folder, "company", companyFile);
    return {
        {"the_write_ahead_log_of_a_text_file", notes + QStringLiteral("-wal"), notes},
        {"the_lock_file_of_a_file_that_only_reads_like_a_database", readme + QStringLiteral(".lock"),
         readme},
        {"the_journal_of_a_folder", drafts + QStringLiteral("-journal"), drafts},
        {"the_shared_memory_file_of_a_link_to_a_database", link + QStringLiteral("-shm"), link},
    };
}

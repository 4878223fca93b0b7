#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// What stands at a path, told without opening anything that could block: a file by its size and
// a digest of its bytes, a link by where it leads and what stands there, a folder with its
// entries, a named pipe, a socket, a device, or nothing.
QString whatStandsAt(const QString& path);
// Every entry of the folders, hidden ones included, each with what stands there.
QStringList contentsOf(const QStringList& folders);

// A named pipe filled to the brim, which keeps an end of its own open: a program that wrongly
// opens and reads it gets its bytes at once instead of waiting for ever, and takes them out of it.
class FilledPipe {
public:
    explicit FilledPipe(const QString& path);
    ~FilledPipe();
    FilledPipe(const FilledPipe&) = delete;
    FilledPipe& operator=(const FilledPipe&) = delete;

    const QByteArray& bytes() const { return bytes_; }
    // The bytes still in the pipe, taken out: all of bytes() when nobody read it.
    QByteArray drain();

private:
    int handle_ = -1;
    QByteArray bytes_;
};

// A socket bound at a path for as long as this lives.
class BoundSocket {
public:
    explicit BoundSocket(const QString& path);
    ~BoundSocket();
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;

private:
    int handle_ = -1;
};

// The places that no file the program writes may take, made beside a company file in use and in
// a folder of the test's: the company file's lock file, journal, write-ahead log and
// shared-memory file, the first three also through a link and the lock file by a second name as
// well; the write-ahead log of another database, and the journal of a file that cannot be read
// (only where the rights are enforced); a named pipe, a folder, a socket and a device, all but
// the socket also through a link. Each comes with what a refusal says it is, following the
// target's path (" is a named pipe, not a file").
class RefusedTargets {
public:
    RefusedTargets(const QString& folder, const QString& companyFile);

    struct Case {
        QString name;
        QString path;
        QString whatItIs;
    };
    const std::vector<Case>& cases() const { return cases_; }
    FilledPipe& pipe() { return pipe_; }

private:
    std::vector<Case> cases_;
    FilledPipe pipe_;
    BoundSocket socket_;
};

// A name that ends as a database's companions do, with what stands beside it under the name
// without the ending.
struct CompanionName {
    QString name;
    QString path;
    QString beside;
};

// Names ending in ".lock", "-journal", "-wal" and "-shm" beside what is no database, made in a
// folder of the test's: a text file, a file that begins with the words of SQLite's header but
// not its final zero, a folder, and a link to the company file, whose companions SQLite keeps
// beside the file the link leads to. A file may be written at each.
std::vector<CompanionName> companionNamesOfNoDatabase(const QString& folder,
                                                      const QString& companyFile);

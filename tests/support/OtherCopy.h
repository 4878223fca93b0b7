#pragma once

#include <QProcess>
#include <QString>

#include <optional>

// How another copy claims a database file: as this release does (FileLock), or as the release
// before it did, with an flock() lock of the lock file alone, which sees no other kind of lock.
enum class Release { This, Earlier };

// What a copy of the earlier release says when the lock file is locked.
inline const QString kEarlierReleaseRefused = QStringLiteral("the lock file is locked");

// Another copy of the program with a database file open: this test program started again as a
// process of its own that claims the file as the release does and holds the claim until it ends.
class OtherCopy {
public:
    // Starts it and waits until it holds the claim on the file.
    explicit OtherCopy(const QString& databasePath, Release release = Release::This);
    // Ends it the ordinary way, which lets the claim go.
    ~OtherCopy();
    OtherCopy(const OtherCopy&) = delete;
    OtherCopy& operator=(const OtherCopy&) = delete;

    // Ends it as "kill -9" or a crash does: its lock file stays behind.
    void kill();

private:
    QProcess process_;
};

// What another copy of the program started now meets when it claims the file: "claimed", or
// the message of its refusal. It ends at once either way.
QString claimInAnotherCopy(const QString& databasePath, Release release = Release::This);

// Whether some copy of the program, this one included, holds its claim on the database file.
bool isClaimed(const QString& databasePath);

// Run first by the test program's main(): in a process started as another copy, holds the claim
// and returns the process's exit code; in any other, nothing.
std::optional<int> runAsOtherCopy(int& argc, char** argv);

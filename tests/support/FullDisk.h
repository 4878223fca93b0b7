#pragma once

#include <QString>

// While it lives, every write of the program into the file at the path fails as a write fails
// on a full disk ("No space left on device"), while the file itself can still be made, opened
// and locked: this test program's own pwrite() stands in front of the system's for the
// program's code and refuses the writes into that one file.
class FullDisk {
public:
    explicit FullDisk(const QString& path);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
};

#pragma once

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

// While it lives, a write that would take a file of this process past the given size fails with
// "File too large", as a write fails on a full disk, and the signal that the system sends with
// it is ignored instead of ending the process. Only the soft limit is lowered, so the old limit
// comes back afterwards. Check results once it has gone: gtest's own output may be a file too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &previous_), 0);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = previous_;
        lowered.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &lowered), 0);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

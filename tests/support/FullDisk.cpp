#include "support/FullDisk.h"

#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <mutex>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

struct Refusal {
    std::mutex guard;
    QString path;
};

// Never freed, so that a call that another thread makes while a refusal ends finds it whole.
Refusal& refusal()
{
    static Refusal* const the = new Refusal;
    return *the;
}
std::atomic<bool> refusing{false};

bool isRefused(int handle)
{
    const QString file = QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(handle)).symLinkTarget();
    Refusal& active = refusal();
    const std::lock_guard<std::mutex> lock(active.guard);
    return file == active.path;
}

} // namespace

// The program's code is linked into this test program, so its calls reach this definition
// before the C library's.
extern "C" ssize_t pwrite(int handle, const void* bytes, size_t count, off_t offset)
{
    if (refusing.load() && isRefused(handle)) {
        errno = ENOSPC;
        return -1;
    }
    return static_cast<ssize_t>(::syscall(SYS_pwrite64, handle, bytes, count, offset));
}

FullDisk::FullDisk(const QString& path)
{
    // The path as the system names an open file: its folder resolved.
    const QFileInfo file(path);
    Refusal& active = refusal();
    const std::lock_guard<std::mutex> lock(active.guard);
    active.path = QDir(file.absoluteDir().canonicalPath()).filePath(file.fileName());
    refusing.store(true);
}

FullDisk::~FullDisk()
{
    refusing.store(false);
}

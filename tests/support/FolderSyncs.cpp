#include "support/FolderSyncs.h"

#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <mutex>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

struct Watch {
    std::mutex guard;
    QStringList synced;
    QString failing;
    int error = 0;
};

// Never freed, so that a call that another thread makes while a watch ends finds it whole.
Watch& watch()
{
    static Watch* const the = new Watch;
    return *the;
}
std::atomic<bool> watching{false};

QString folderOf(int handle)
{
    struct stat info {};
    if (::fstat(handle, &info) != 0 || !S_ISDIR(info.st_mode))
        return QString();
    return QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(handle)).symLinkTarget();
}

} // namespace

// The program's code is linked into this test program, so its calls reach this definition
// before the C library's.
extern "C" int fsync(int handle)
{
    if (watching.load()) {
        const QString folder = folderOf(handle);
        if (!folder.isEmpty()) {
            Watch& active = watch();
            const std::lock_guard<std::mutex> lock(active.guard);
            active.synced << folder;
            if (folder == active.failing) {
                errno = active.error;
                return -1;
            }
        }
    }
    return static_cast<int>(::syscall(SYS_fsync, handle));
}

FolderSyncs::FolderSyncs()
{
    Watch& active = watch();
    const std::lock_guard<std::mutex> lock(active.guard);
    active.synced.clear();
    active.failing.clear();
    watching.store(true);
}

FolderSyncs::~FolderSyncs()
{
    watching.store(false);
}

QStringList FolderSyncs::synced() const
{
    Watch& active = watch();
    const std::lock_guard<std::mutex> lock(active.guard);
    return active.synced;
}

void FolderSyncs::failFor(const QString& folder, int error)
{
    Watch& active = watch();
    const std::lock_guard<std::mutex> lock(active.guard);
    active.failing = QFileInfo(folder).canonicalFilePath();
    active.error = error;
}

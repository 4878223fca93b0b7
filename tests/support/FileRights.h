#pragma once

#include <QFile>

#include <unistd.h>

// Whether this process reads and writes files and folders whatever their rights say: the
// superuser's override (the capability CAP_DAC_OVERRIDE, bit 1 of CapEff in /proc/self/status).
// A test of what the rights refuse skips itself then; tests/with-rights-enforced.sh runs the
// tests again as the superuser without it.
inline bool overridesFileRights()
{
    QFile status(QStringLiteral("/proc/self/status"));
    // Read whole: the system gives its files under /proc no size, so Qt sees them end at once.
    const QByteArray lines = status.open(QIODevice::ReadOnly) ? status.readAll() : QByteArray();
    for (const QByteArray& line : lines.split('\n')) {
        if (line.startsWith("CapEff:")) {
            bool read = false;
            const qulonglong capabilities = line.mid(7).trimmed().toULongLong(&read, 16);
            if (read)
                return (capabilities >> 1) & 1;
        }
    }
    return geteuid() == 0;
}

/*
 * Times one run of the given work by the steady clock and the process CPU clock, and reads the
 * process's resident set before the run and its peak after it from the kernel's status file under
 * /proc, so its memory figures exist only on Linux.
 */
#include "Measure.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <string>

namespace {

double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double statusMb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // Takes the first line that starts with the field name; stod skips the spaces after it and
    // stops at the unit, so "VmHWM:   2048 kB" gives 2.0, and no such line gives 0.
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(std::string(field).size())) / 1024.0;
    return 0;
}

} // namespace

Sample measure(const std::function<void()>& run)
{
    // Lets the kernel's peak resident set start again from the present one.
    std::ofstream("/proc/self/clear_refs") << "5";
    Sample sample;
    sample.startMb = statusMb("VmRSS:");
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = cpuSeconds();
    run();
    sample.cpuSeconds = cpuSeconds() - cpuStart;
    sample.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    sample.peakMb = statusMb("VmHWM:");
    return sample;
}

#pragma once

#include <algorithm>
#include <functional>

// Wall time, process CPU time and peak resident memory of one run.
struct Sample {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double peakMb = 0;      // the process's peak resident set during the run
    double startMb = 0;     // its resident set when the run began
};

// Runs the work once and measures it. The kernel's peak resident set starts again from the
// present one first, so that the peak is this run's own, whatever ran before it.
Sample measure(const std::function<void()>& run);

// The samples of one variant over the iterations: the times add up, the memory keeps its largest.
struct Totals {
    double wall = 0;
    double cpu = 0;
    double peakMb = 0;
    double growthMb = 0;
    void add(const Sample& sample)
    {
        wall += sample.wallSeconds;
        cpu += sample.cpuSeconds;
        peakMb = std::max(peakMb, sample.peakMb);
        growthMb = std::max(growthMb, sample.peakMb - sample.startMb);
    }
};

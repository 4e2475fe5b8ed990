#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

// Pushes the benchmark's data out of the per-core caches, so that a small text
// does not run from a cache that a large one cannot fit in: a command never
// starts with the document in them after the user has clicked a menu.
inline void evictCoreCaches()
{
    static std::vector<char> junk(32 << 20);
    for (size_t i = 0; i < junk.size(); i += 64)
        junk[i] = char(junk[i] + 1);
}

// The best of several runs, in seconds: the figure least disturbed by the
// rest of the machine.
template <typename Work>
double bestSeconds(int runs, Work work)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        evictCoreCaches();
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    return best;
}

inline bool report(const char *what, double seconds, double limit)
{
    const bool ok = seconds <= limit;
    std::printf("%-48s %9.4f s   (target <= %.4f s) %s\n", what, seconds, limit,
                ok ? "ok" : "MISSED");
    return ok;
}

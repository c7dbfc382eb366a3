#pragma once
// Small pieces the benchmarks share: filling a text field, timing a piece of work, and
// printing a figure with its ratio to the load measured in the same run.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

inline void CopyText(char* field, std::size_t size, const std::string& text)
{
    std::strncpy(field, text.c_str(), size - 1);
    field[size - 1] = '\0';
}

inline double Seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The shortest of repeats runs of the work.
inline double BestOf(int repeats, const std::function<void()>& work)
{
    double best = 1e30;
    for (int r = 0; r < repeats; ++r) {
        const double s = Seconds(work);
        best = s < best ? s : best;
    }
    return best;
}

// The fastest of several runs of a piece of work, in seconds.
inline double Best(int rounds, const std::function<void()>& work)
{
    double fastest = 1e9;
    for (int i = 0; i < rounds; ++i)
        fastest = std::min(fastest, Seconds(work));
    return fastest;
}

// One figure: its time and, when a load time is given, its ratio to that load.
inline void Line(const std::string& what, double seconds, double load)
{
    if (load > 0.0)
        std::printf("  %-44s %8.3f s   ratio to load %.2f\n", what.c_str(), seconds, seconds / load);
    else
        std::printf("  %-44s %8.3f s\n", what.c_str(), seconds);
}

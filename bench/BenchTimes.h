// CQZ_BenchTimes: the milliseconds of one kind of step, printed as their median, 95th and 99th percentiles and worst.
#pragma once

#include <algorithm>
#include <cstdio>
#include <vector>

class CQZ_BenchTimes
{
public:
    void Add(double milliseconds) { mTimes.push_back(milliseconds); }
    // The time below which that share of the steps took.
    double At(double share) const
    {
        if (mTimes.empty())
            return 0;
        std::vector<double> sorted(mTimes);
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::min(sorted.size() - 1, static_cast<size_t>(static_cast<double>(sorted.size()) * share))];
    }
    double Median() const { return At(0.5); }
    // One line, the label padded to `width`.
    void Print(const char* what, int width = 40) const
    {
        if (mTimes.empty()) {
            std::printf("  %-*s none\n", width, what);
            return;
        }
        std::printf("  %-*s %5zu: median %7.3f ms, 95th %7.3f ms, 99th %7.3f ms, worst %7.3f ms\n", width, what,
                    mTimes.size(), At(0.5), At(0.95), At(0.99), At(1.0));
    }

private:
    std::vector<double> mTimes;
};

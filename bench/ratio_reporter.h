// The console report, then each benchmark's median time as a ratio to its
// yardstick measured in the same run: the figures the speed goals are set
// in, free of how fast the machine happens to be.
#pragma once

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Pairs of (benchmark, yardstick) name prefixes: "BM_DrawFractal/" and
    // "BM_PlainFractal/" pair every argument of one with the other's.
    explicit RatioReporter(std::vector<std::pair<std::string, std::string>> pairs) : m_pairs(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                m_medians[run.run_name.str()] = run.GetAdjustedRealTime();
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto& [measured, yardstick] : m_pairs) {
            std::vector<double> ratios;
            for (const auto& [name, time] : m_medians) {
                if (name.rfind(measured, 0) != 0)
                    continue;
                const std::string other = yardstick + name.substr(measured.size());
                const auto found = m_medians.find(other);
                if (found == m_medians.end() || found->second <= 0)
                    continue;
                ratios.push_back(time / found->second);
                std::printf("ratio %-28s / %-28s = %.3f\n", name.c_str(), other.c_str(), ratios.back());
            }
            if (ratios.size() > 1) {
                std::sort(ratios.begin(), ratios.end());
                std::printf("ratio %s* / %s*, median of %zu = %.3f\n", measured.c_str(), yardstick.c_str(),
                            ratios.size(), ratios[ratios.size() / 2]);
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::string>> m_pairs;
    std::map<std::string, double> m_medians;
};

// Console reporters that add a bench's own summary lines from the benchmarks' medians.
#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

// The console reporter that keeps each benchmark's median over its repetitions (CPU time in the
// benchmark's unit: the machine is shared) with its counters, and hands them at the end to
// `summary`, which prints the bench's own lines.
class MediansReporter : public benchmark::ConsoleReporter {
public:
    struct Median {
        double cpu = 0;
        std::map<std::string, double> counters;
        double Counter(const std::string& name) const {
            const auto found = counters.find(name);
            return found != counters.end() ? found->second : 0;
        }
    };
    using Medians = std::map<std::string, Median>;

    explicit MediansReporter(std::function<void(const Medians&)> summary)
        : summary_(std::move(summary)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.aggregate_name != "median")
                continue;
            Median& median = medians_[run.run_name.function_name];
            median.cpu = run.GetAdjustedCPUTime();
            for (const auto& [name, counter] : run.counters)
                median.counters[name] = counter.value;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (summary_)
            summary_(medians_);
    }

private:
    std::function<void(const Medians&)> summary_;
    Medians medians_;
};

// Prints "<label>: <numerator / denominator><suffix>" from the two benchmarks' medians.
class MedianRatioReporter final : public MediansReporter {
public:
    MedianRatioReporter(std::string numerator, std::string denominator, std::string label,
                        std::string suffix)
        : MediansReporter([numerator = std::move(numerator), denominator = std::move(denominator),
                           label = std::move(label),
                           suffix = std::move(suffix)](const Medians& medians) {
              const auto top = medians.find(numerator);
              const auto bottom = medians.find(denominator);
              if (top != medians.end() && bottom != medians.end() && top->second.cpu > 0 &&
                  bottom->second.cpu > 0)
                  std::printf("%s: %.2f%s\n", label.c_str(), top->second.cpu / bottom->second.cpu,
                              suffix.c_str());
          }) {}
};

// Runs the benchmarks interleaved at random (a slow phase of a shared machine spreads over every
// benchmark alike; a flag given on the command line still wins), reporting through `reporter`.
inline int RunInterleaved(int argc, char** argv, benchmark::BenchmarkReporter& reporter) {
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args(argv, argv + argc);
    args.insert(args.begin() + 1, interleave.data());
    argc = static_cast<int>(args.size());
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

// The console reporter plus one line at the end: the ratio of two benchmarks' medians over their
// repetitions, in CPU time (the machine is shared).
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

class MedianRatioReporter final : public benchmark::ConsoleReporter {
public:
    // Prints "<label>: <numerator / denominator><suffix>".
    MedianRatioReporter(std::string numerator, std::string denominator, std::string label,
                        std::string suffix)
        : numeratorName_(std::move(numerator)),
          denominatorName_(std::move(denominator)),
          label_(std::move(label)),
          suffix_(std::move(suffix)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.aggregate_name != "median")
                continue;
            const std::string& name = run.run_name.function_name;
            if (name == numeratorName_)
                numerator_ = run.GetAdjustedCPUTime();
            else if (name == denominatorName_)
                denominator_ = run.GetAdjustedCPUTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (numerator_ > 0 && denominator_ > 0)
            std::printf("%s: %.2f%s\n", label_.c_str(), numerator_ / denominator_, suffix_.c_str());
    }

private:
    std::string numeratorName_, denominatorName_, label_, suffix_;
    double numerator_ = 0, denominator_ = 0;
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

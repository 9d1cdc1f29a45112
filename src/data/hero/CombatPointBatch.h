// Several equipment or line-up writes in a row announced as one combat-power change. The installed
// batch (the buff aggregate's) copies the attribute list and the combat power, suspends the change
// notice, runs the writes, ends the suspension and shows one notice for the whole change. Until one
// is installed the writes just run, and the first batch logs that none is.
#pragma once

#include <functional>
#include <memory>

namespace Orvex::Data {

class CombatPointBatch {
public:
    virtual ~CombatPointBatch() = default;
    // Runs `writes` once inside the suspension; a write that throws still ends it.
    virtual void Run(const std::function<void()>& writes) = 0;
    // Runs `writes` once inside the suspension and shows no notice after it (a change the player
    // is still arranging).
    virtual void RunWithoutNotice(const std::function<void()>& writes) { writes(); }

    // `writes` through the installed batch, else plainly. Main thread.
    static void Apply(const std::function<void()>& writes);
    static void ApplyWithoutNotice(const std::function<void()>& writes);
    // Installs `batch`; null restores the plain run.
    static void Install(std::shared_ptr<CombatPointBatch> batch);
};

}  // namespace Orvex::Data

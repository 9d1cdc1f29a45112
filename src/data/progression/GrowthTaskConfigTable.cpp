/*
 * Measures a character on each growth line and relates values to the line's steps. Prepare caches
 * the steps for GetCurrentTask and GetNextTask, which return null for a row it has not seen. The
 * measuring and target methods read the rows directly and use the claim count as a zero-based step
 * index. GetCurrentGrowth wraps GetCurrentGrowthTask so that its result can be compared with
 * GetGrowthTaskTarget.
 */
#include "data/progression/GrowthTaskConfigTable.h"

#include <limits>
#include <map>
#include <stdexcept>

#include "data/core/ICharacterData.h"
#include "data/idle/UniqueKey.h"
#include "framework/FlintLog.h"
#include "platform/base/StringFormat.h"

namespace Orvex::Config {

void GrowthTaskConfigTable::Prepare() {
    _cachedTaskInfo.clear();
    for (const auto& e : Contents()) {
        // Serves only to reject a repeated param; the vector keeps the list order, which this map
        // would lose.
        std::map<std::int32_t, const Step*> seen;
        std::vector<const Step*> steps;
        for (const Step& step : e.value().growthtask()) {
            UniqueKey::Add(seen, step.param(), &step);
            steps.push_back(&step);
        }
        _cachedTaskInfo[&e.value()] = std::move(steps);
    }
}

const GrowthTaskConfigTable::Step* GrowthTaskConfigTable::GetCurrentTask(
    const OneGrowthTaskConfig& row, std::int32_t value) const {
    const Step* reached = nullptr;
    auto it = _cachedTaskInfo.find(&row);
    if (it == _cachedTaskInfo.end())
        return nullptr;
    // Scans to the end, so list order decides and not the largest param: steps 10, 5 with value 12
    // give the step of 5. Null means no step is reached yet.
    for (const Step* step : it->second) {
        if (step->param() <= value)
            reached = step;
    }
    return reached;
}

const GrowthTaskConfigTable::Step* GrowthTaskConfigTable::GetNextTask(
    const OneGrowthTaskConfig& row, std::int32_t value) const {
    auto it = _cachedTaskInfo.find(&row);
    if (it == _cachedTaskInfo.end())
        return nullptr;
    // Returns the first larger param in list order, which need not be the nearest: steps 5, 30, 20
    // with value 10 give 30.
    for (const Step* step : it->second) {
        if (step->param() > value)
            return step;
    }
    return nullptr;
}

std::string GrowthTaskConfigTable::GetDescription(const Step& step) const {
    return platform::SafeFormat(GetTranslation(step.desc()), step.param());
}

std::int32_t GrowthTaskConfigTable::GetCurrentGrowthTask(std::uint32_t taskID,
                                                         const Data::ICharacterData& cdata,
                                                         std::int32_t& total) const {
    // A lambda, so lines that need no step also need no row. A claim count outside the list reads
    // the last step: with 4 steps, both 4 and -1 use index 3.
    const auto currentStep = [&]() -> const Step& {
        const OneGrowthTaskConfig& row = GetGrowthTaskConfig(taskID);
        const std::int32_t claimed = cdata.GetGrowthTaskReward(taskID);
        if (row.growthtask_size() == 0)
            throw std::out_of_range("Index was out of range.");
        const int index =
            claimed < 0 || claimed >= row.growthtask_size() ? row.growthtask_size() - 1 : claimed;
        return row.growthtask(index);
    };
    switch (taskID) {
        case 1:
            return static_cast<std::int32_t>(cdata.GetRank());
        case 2:
            return cdata.GetDungeonProgress() - 1;
        case 4:
            return cdata.GetSupporterCount();
        case 5:
            return static_cast<std::int32_t>(cdata.GetArtifactLevels().size());
        case 6: {
            const OneGrowthTaskConfig& row = GetGrowthTaskConfig(taskID);
            const std::int32_t claimed = cdata.GetGrowthTaskReward(taskID);
            // Not clamped as in currentStep: once all steps are claimed there is no gem level left
            // to count, so the measure is 0.
            if (claimed < 0 || claimed >= row.growthtask_size())
                return 0;
            return static_cast<std::int32_t>(cdata.GetGemCountByLevel(
                static_cast<std::uint32_t>(row.growthtask(claimed).param())));
        }
        case 7: {
            const Step& step = currentStep();
            total = 1;
            // Three consecutive params share a stage: 1 to 3 give stage 1, 4 to 6 give stage 2.
            const std::uint32_t stage = static_cast<std::uint32_t>(step.param() - 1) / 3 + 1;
            return cdata.GetBossFightProgress(stage);
        }
        case 8: {
            const Step& step = currentStep();
            // Puts the param above the low 16 bits, on the scale the trial progress is compared
            // in: param 2 gives 2 * 65536 + 512 = 131584. Unsigned arithmetic avoids signed
            // overflow for a large param.
            total =
                static_cast<std::int32_t>(static_cast<std::uint32_t>(step.param()) * 65536u + 512u);
            return cdata.GetTrialProgress();
        }
        case 9:
            return static_cast<std::int32_t>(cdata.GetBuildingLevelByID(MAIN_CASTLE_ID));
        case 12:
            return static_cast<std::int32_t>(cdata.GetTotalLogin());
        case 13:
            return cdata.GetInviteCodeUseCount();
        default:
            return 0;
    }
}

std::int32_t GrowthTaskConfigTable::GetCurrentGrowth(std::uint32_t taskID,
                                                     const Data::ICharacterData& cdata) const {
    try {
        std::int32_t total = 0;
        const std::int32_t measure = GetCurrentGrowthTask(taskID, cdata, total);
        return (taskID == 7 || taskID == 8) && measure < total ? 0 : measure;
    } catch (const std::exception& e) {
        // A missing row or an empty step list ends here, so one faulty line does not stop a caller
        // that goes through several.
        Flint::FlintLog::LogError("growth line " + std::to_string(taskID) + ": " + e.what());
        return 0;
    }
}

std::int32_t GrowthTaskConfigTable::GetGrowthTaskTarget(std::uint32_t taskID,
                                                        std::int32_t claimed) const {
    const OneGrowthTaskConfig& row = GetGrowthTaskConfig(taskID);
    if (claimed >= row.growthtask_size())
        return std::numeric_limits<std::int32_t>::max();
    if (taskID == 6 || taskID == 7 || taskID == 8)
        return 1;
    // A claim count below 0 is not sent; it reads as the first step rather than past the list.
    return row.growthtask(claimed < 0 ? 0 : claimed).param();
}

}  // namespace Orvex::Config

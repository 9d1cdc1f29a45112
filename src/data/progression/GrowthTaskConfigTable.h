// Growth lines: steps in claim order (indexed by target), the measured value of each line for a
// character, and the step rules of a progress value.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "Configs/GrowthTaskConfig.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Data {
class ICharacterData;
}

namespace Orvex::Config {

class GrowthTaskConfigTable final
    : public ConfigSingleton<GrowthTaskConfigTable, GrowthTaskConfig> {
public:
    ORVEX_CONFIG_TABLE(GrowthTaskConfigTable)

    using Step = OneGrowthTaskConfig::GrowthTaskInfo;
    static constexpr std::int32_t MAIN_CASTLE_ID = 3;

    // Indexes every line's steps by Param in list order; a repeated Param fails with the duplicate-key
    // error.
    void Prepare() override;

    // "没有id为<id>的成长任务" for a line without row.
    const OneGrowthTaskConfig& GetGrowthTaskConfig(std::uint32_t id) const {
        return RowOrThrow(id, "没有id为", "的成长任务");
    }
    // The measured value of line taskID for the character; lines 7 and 8 overwrite total with their
    // target, the others leave it as passed.
    std::int32_t GetCurrentGrowthTask(std::uint32_t taskID, const Data::ICharacterData& cdata,
                                      std::int32_t& total) const;
    // What a growth cell and the achievement red points compare: the line's measure (lines 7 and
    // 8 below their threshold count 0; a failure is logged and counts 0), and the target of the step
    // at index `claimed` (the largest int32 once every step is taken, 1 for lines 6, 7 and 8).
    std::int32_t GetCurrentGrowth(std::uint32_t taskID, const Data::ICharacterData& cdata) const;
    std::int32_t GetGrowthTaskTarget(std::uint32_t taskID, std::int32_t claimed) const;

    // Row operations: the last step (list order) reached by value, the first step beyond it.
    const Step* GetCurrentTask(const OneGrowthTaskConfig& row, std::int32_t value) const;
    const Step* GetNextTask(const OneGrowthTaskConfig& row, std::int32_t value) const;
    static std::int32_t GetCount(const Step& step) { return step.param(); }
    // The step's text with its target in {0}; a broken template stays as written.
    std::string GetDescription(const Step& step) const;

private:
    std::unordered_map<const OneGrowthTaskConfig*, std::vector<const Step*>> _cachedTaskInfo;
};

}  // namespace Orvex::Config

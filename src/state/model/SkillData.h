// One learned skill of the player: id, level and the rune set into it.
#pragma once

#include <cstdint>
#include <memory>

#include "data/core/ISkillData.h"
#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class SkillData final : public ISkillData {
public:
#define ORVEX_SKILL_DATA_MEMBERS(X) \
    X(V, std::uint32_t, ID, 0)      \
    X(R, std::uint32_t, Level, 1)   \
    X(R, std::uint32_t, Rune, 0)

    SkillData();
    ~SkillData() override;
    ORVEX_RECORD_MEMBERS(ORVEX_SKILL_DATA_MEMBERS)
    std::uint32_t GetLevel() const override {
        return Level_->Value();
    }
    std::uint32_t GetId() const override {
        return ID_;
    }
    std::uint32_t GetRune() const override {
        return Rune_->Value();
    }
};

}  // namespace Orvex::Data

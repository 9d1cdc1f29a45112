// One god word: instance id, config id, level and its six compound slots (reactive: the buff
// aggregate recomputes when an entry is inserted).
#pragma once

#include <cstdint>
#include <memory>

#include "data/core/IGodWordData.h"
#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class GodWordData final : public IGodWordData {
public:
#define ORVEX_GOD_WORD_DATA_MEMBERS(X) \
    X(V, std::uint32_t, Id, 0)         \
    X(V, std::uint32_t, Eid, 0)        \
    X(R, std::uint32_t, Level, 0)      \
    X(R, bool, Inserted1, false)       \
    X(R, bool, Inserted2, false)       \
    X(R, bool, Inserted3, false)       \
    X(R, bool, Inserted4, false)       \
    X(R, bool, Inserted5, false)       \
    X(R, bool, Inserted6, false)

    GodWordData();
    ~GodWordData() override;
    ORVEX_RECORD_MEMBERS(ORVEX_GOD_WORD_DATA_MEMBERS)
    std::uint32_t GetLevel() const override {
        return Level_->Value();
    }
    std::array<bool, 6> GetInsertState() const override {
        return {Inserted1_->Value(), Inserted2_->Value(), Inserted3_->Value(),
                Inserted4_->Value(), Inserted5_->Value(), Inserted6_->Value()};
    }
};

}  // namespace Orvex::Data

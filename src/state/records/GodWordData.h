// One god word: instance id, config id, level and its six compound slots.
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
    X(V, bool, Inserted1, false)       \
    X(V, bool, Inserted2, false)       \
    X(V, bool, Inserted3, false)       \
    X(V, bool, Inserted4, false)       \
    X(V, bool, Inserted5, false)       \
    X(V, bool, Inserted6, false)

    GodWordData();
    ~GodWordData() override;
    ORVEX_RECORD_MEMBERS(ORVEX_GOD_WORD_DATA_MEMBERS)
    std::uint32_t GetLevel() const override {
        return Level_->Value();
    }
    std::array<bool, 6> GetInsertState() const override {
        return {Inserted1_, Inserted2_, Inserted3_, Inserted4_, Inserted5_, Inserted6_};
    }
};

}  // namespace Orvex::Data

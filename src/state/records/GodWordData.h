// One god word: instance id, config id, level and its six compound slots (reactive: the buff
// aggregate recomputes when an entry is inserted).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>

#include "data/core/IGodWordData.h"
#include "data/gear/SupporterCareer.h"
#include "state/model/SortType.h"
#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class GodWordData final : public IGodWordData {
public:
#define ORVEX_GOD_WORD_DATA_MEMBERS(X) \
    X(V, std::uint32_t, Id, 0)         \
    X(V, std::uint32_t, Eid, 0)        \
    X(R, std::uint32_t, Level, 1)      \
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
    // The six slot flags themselves, in slot order, for watchers of every slot.
    std::array<Reactive<bool>, 6> GetInserts() const {
        return {Inserted1_, Inserted2_, Inserted3_, Inserted4_, Inserted5_, Inserted6_};
    }

    // Level and the six slot flags merged: a subscription hears the seven current values at once,
    // then every change of any of them.
    platform::rx::Observable<platform::rx::Unit> ObserveChanges() const;

    // Special: inserted slots; Rank: level; Profession: the suit's career (an unknown suit throws
    // the table's error); any other type 0.
    std::int32_t GetSortOrder(SortType type) const;
    void SetMainSortType(SortType) {}
    // Only the career map counts: a suit whose career it holds takes that entry, any other matches.
    using CareerFilter = std::map<Config::SupporterCareer, bool>;
    void ApplyFilter(const CareerFilter* careers);
    bool IsMatch() const {
        return _isMatch;
    }

private:
    std::uint32_t SuitCareer() const;

    bool _isMatch = false;
};

}  // namespace Orvex::Data

// The list wrapper of one supporter artifact: the record, its kind's row, whether a team supporter
// carries it, and the filter and sort rules every supporter-artifact list applies.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "data/gear/ElementType.h"
#include "data/gear/SupporterCareer.h"
#include "state/model/ModelMembers.h"
#include "state/model/SortType.h"

namespace Orvex::Config {
class OneSupporterArtifactConfig;
}

namespace Orvex::Data {

class SupporterArtifactData;

class SupporterArtifactDataForUI final {
public:
#define ORVEX_SUPPORTER_ARTIFACT_DATA_FORUI_MEMBERS(X) \
    X(P, SupporterArtifactData, Data, )                \
    X(V, bool, InBattle, false)

    using QualityFilter = std::map<std::uint32_t, bool>;
    using ElementFilter = std::map<Config::ElementType, bool>;
    using CareerFilter = std::map<Config::SupporterCareer, bool>;

    SupporterArtifactDataForUI();
    ORVEX_RECORD_MEMBERS(ORVEX_SUPPORTER_ARTIFACT_DATA_FORUI_MEMBERS)
    // Takes the kind's row when the published table has it; Cfg stays empty otherwise.
    explicit SupporterArtifactDataForUI(std::shared_ptr<SupporterArtifactData> data);

    // A kind the player does not own: ID kind × 10000, level 1, unlocked, not in battle.
    static std::shared_ptr<SupporterArtifactDataForUI> Preview(std::uint32_t kindId);

    // The row of Data's kind, fixed when the wrapper is built; null for a kind the table lacks.
    const Config::OneSupporterArtifactConfig* Cfg() const {
        return _cfg.get();
    }

    // Result of the last ApplyFilter and ApplySlot.
    bool IsMatch() const {
        return _isMatch;
    }
    // Unmatched when the quality map says false for the kind's rank, when the career map is empty
    // or says false for the kind's career; a rank or career the maps lack passes. The element map
    // is not read. A wrapper without a row never matches.
    void ApplyFilter(const QualityFilter& quality, const ElementFilter& element,
                     const CareerFilter& career);
    // After ApplyFilter: a match stays one only when the kind's slot is listed.
    void ApplySlot(const std::vector<std::uint32_t>& slots);
    // Special: 1 in battle; Rank: the level; Quality: the kind's rank; ID: the kind id; else 0
    // (and 0 for every key of a wrapper without a row, except Special and Rank).
    std::int32_t GetSortOrder(SortType type) const;
    void SetMainSortType(SortType) {}

private:
    std::shared_ptr<const Config::OneSupporterArtifactConfig> _cfg;
    bool _isMatch = false;
};

}  // namespace Orvex::Data

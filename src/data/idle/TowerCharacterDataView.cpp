/*
 * Answers the tower character queries from the record on each call, caching nothing. The supporter
 * getters share Slots, so an index means the same slot in the ids, the ranks and the skill levels.
 * Only the ranks need configuration tables; the other answers come from the record alone.
 */
#include "data/idle/TowerCharacterDataView.h"

#include <stdexcept>

#include "DataStructs/UserData.pb.h"
#include "data/gear/SupportTable.h"
#include "data/gear/SupportUpgradeTable.h"
#include "data/idle/TowerLoadedTable.h"

namespace Orvex::Data {
namespace {

// The three supporter slots of a record, null where a slot is empty.
std::array<const SupporterProto*, 3> Slots(const TowerCharacterDataProto& record) {
    // Presence is tested first because protobuf returns a default instance, not null, for an unset
    // message. The pointers lead into the record, so the array must not outlive it.
    return {record.has_supporter1() ? &record.supporter1() : nullptr,
            record.has_supporter2() ? &record.supporter2() : nullptr,
            record.has_supporter3() ? &record.supporter3() : nullptr};
}

}  // namespace

std::uint32_t TowerCharacterDataView::GetRank() const {
    return record_.currentlevel();
}

std::vector<std::pair<std::uint32_t, std::uint32_t>> TowerCharacterDataView::GetPassiveSkills()
    const {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> passives;
    for (const TowerPassiveProto& passive : record_.passiveskills())
        passives.emplace_back(passive.id(), passive.level());
    return passives;
}

std::uint32_t TowerCharacterDataView::GetWeeklyBuffProgress() const {
    return record_.towerweeklybuffprogress();
}

std::array<std::uint32_t, 3> TowerCharacterDataView::GetSupporters() const {
    std::array<std::uint32_t, 3> ids{};
    const auto slots = Slots(record_);
    // An empty slot and a supporter stored with id 0 both come out as 0, so a caller cannot tell
    // them apart here.
    for (std::size_t i = 0; i < slots.size(); ++i)
        ids[i] = slots[i] ? slots[i]->id() : 0;
    return ids;
}

std::array<std::uint32_t, 3> TowerCharacterDataView::GetSupporterRanks() const {
    // The braces zero the array, which is what gives a skipped slot its rank of 0.
    std::array<std::uint32_t, 3> ranks{};
    const auto slots = Slots(record_);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i] == nullptr || slots[i]->id() == 0)
            continue;
        using Config::TowerLoadedTable;
        // Two steps in a fixed order: the id leads to the quality, and the quality selects the
        // upgrade steps against which the slot's total experience is measured.
        const auto& row =
            TowerLoadedTable::Of<Config::SupportTable>()->GetSupporterConfigById(slots[i]->id());
        const auto quality = static_cast<std::uint32_t>(Config::SupportTable::GetQuality(row));
        ranks[i] = TowerLoadedTable::Of<Config::SupportUpgradeTable>()->GetRankByTotalExp(
            quality, slots[i]->exp());
    }
    return ranks;
}

std::uint32_t TowerCharacterDataView::GetFloor() const {
    return record_.floor();
}

std::array<std::uint32_t, 3> TowerCharacterDataView::GetSupporterSkillLevels() const {
    std::array<std::uint32_t, 3> levels{};
    const auto slots = Slots(record_);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // A supporter of id 0 reports level 0 even if its record carries a skill level, in step
        // with its rank.
        if (slots[i] != nullptr && slots[i]->id() != 0)
            levels[i] = slots[i]->skilllevel();
    }
    return levels;
}

double TowerCharacterDataView::GetMagicCoreConsume() const {
    return record_.magiccoreconsume();
}

std::uint32_t TowerCharacterDataView::GetArtifactId() const {
    // Without this test an unset artifact would read as protobuf's default instance, and its id
    // would pass for a real answer.
    if (!record_.has_artifact())
        throw std::logic_error("the tower character has no artifact");
    return record_.artifact().id();
}

std::uint32_t TowerCharacterDataView::GetArtifactLevel() const {
    if (!record_.has_artifact())
        throw std::logic_error("the tower character has no artifact");
    return record_.artifact().level();
}

}  // namespace Orvex::Data

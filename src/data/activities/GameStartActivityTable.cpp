/*
 * Measures a character against the launch activity's ranking lists and turns the result into
 * reached targets, rewards and display texts. Prepare must run first: it indexes the rows by list
 * type and stores each row's key and boundary targets under the row's address. The progress
 * calculation picks its formula by that stored key, and the resulting number is what the target
 * count and the rewards take as their point. The static point helpers look up quality and grade in
 * the gear tables and keep no state of their own.
 */
#include "data/activities/GameStartActivityTable.h"

#include <cmath>
#include <stdexcept>

#include "data/core/ICharacterData.h"
#include "data/core/ISupporterArtifactData.h"
#include "data/core/ISupporterData.h"
#include "data/gear/GemTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "data/hero/BattlePointRules.h"
#include "data/idle/TowerLoadedTable.h"
#include "data/modes/PreparedPart.h"
#include "platform/base/StringFormat.h"

namespace Orvex::Config {

std::string ToString(RankListType type) {
    static constexpr const char* names[] = {
        "Supporter", "Artifact", "Gem", "SupporterArtifact", "Duel", "SupporterCount", "Floor"};
    const auto value = static_cast<std::uint32_t>(type);
    // Zero is ruled out before the index is lowered by one, and a value without a name prints as
    // its digits, so 9 gives "9".
    return value >= 1 && value <= 7 ? names[value - 1] : std::to_string(value);
}

void GameStartActivityTable::Prepare() {
    _rows.clear();
    _entries.clear();
    // Both maps keep addresses of rows inside the contents, so they must be rebuilt whenever the
    // contents are replaced.
    for (const auto& e : Contents()) {
        const GameStartActivityEntry& row = e.value();
        // Without this check, the reads of the first and last target below would index an empty
        // list.
        if (row.dailytarget().empty())
            throw std::out_of_range(
                "Index was out of range. Must be non-negative and less than "
                "the size of the collection.");
        // A row with a single target gets the same number for both points.
        _rows[&row] = {e.key(), row.dailytarget(0).targetnum(),
                       row.dailytarget(row.dailytarget_size() - 1).targetnum()};
        // The key serves both as the day and as the list type: key 5 is day 5 and also the list
        // that ToString prints as "Duel".
        _entries[static_cast<RankListType>(e.key())] = &row;
    }
}

const GameStartActivityEntry& GameStartActivityTable::GetConfig(std::int32_t day) const {
    return RowOrThrow(static_cast<std::uint32_t>(day), "没有第", "天的开服活动配置");
}

const GameStartActivityEntry& GameStartActivityTable::GetConfig(RankListType type) const {
    const auto it = _entries.find(type);
    if (it == _entries.end())
        ThrowMissing(ToString(type), "没有", "的开服活动配置");
    // This dereference relies on ThrowMissing not returning.
    return *it->second;
}

const GameStartActivityTable::RowPart& GameStartActivityTable::Part(
    const GameStartActivityEntry& row) const {
    // The lookup goes by address, so the row must be a reference obtained from this table; a copy
    // with equal contents has a different address.
    return PreparedPart(_rows, row, "launch activity row");
}
RankListType GameStartActivityTable::RankType(const GameStartActivityEntry& row) const {
    return static_cast<RankListType>(Part(row).Id);
}
std::int32_t GameStartActivityTable::MinPoint(const GameStartActivityEntry& row) const {
    return Part(row).MinPoint;
}
std::int32_t GameStartActivityTable::MinRankPoint(const GameStartActivityEntry& row) const {
    return Part(row).MinRankPoint;
}
std::string GameStartActivityTable::GetListName(const GameStartActivityEntry& row) const {
    return GetTranslation(row.list());
}
std::string GameStartActivityTable::Description(const GameStartAcitivityTarget& target) const {
    return platform::SafeFormat(GetTranslation(target.targetdescription()), target.targetnum());
}

std::int32_t GameStartActivityTable::GetCurrentProgress(const GameStartActivityEntry& row,
                                                        const Data::ICharacterData& cData) const {
    // The level is read before the list type is known, so the character needs a first level entry
    // even for lists that ignore it.
    const auto level = static_cast<std::int32_t>(cData.GetLevel()[0]);
    std::int32_t sum = 0;
    switch (RankType(row)) {
        case RankListType::Supporter:
            return static_cast<std::int32_t>(
                BattlePointRules::CalculateSupporter(cData, level) +
                BattlePointRules::CalculateAssistSupporter(cData, level));
        case RankListType::Artifact: {
            BattlePointRules::BuffDictionary all, artifacts;
            // This call is made for the buffs it collects in all; its result is dropped. It has to
            // precede Calculate, which rates the artifact buffs alone but receives the full set as
            // well.
            BattlePointRules::CalculateBattlePoint(cData, &all);
            BattlePointRules::AddArtifactBuffs(cData, artifacts);
            return static_cast<std::int32_t>(BattlePointRules::Calculate(artifacts, level, &all));
        }
        case RankListType::Gem: {
            const auto gems = TowerLoadedTable::Of<GemTable>();
            for (std::uint32_t id : cData.GetEquipedGems()) {
                // An id of 0 adds nothing. Each gem counts 3 to the power of its level less one,
                // so levels 1, 2 and 4 give 1, 3 and 27. Converting the level to double before
                // subtracting keeps an unsigned 0 from wrapping.
                if (id != 0)
                    sum += static_cast<std::int32_t>(
                        std::pow(3.0, static_cast<double>(gems->GetGemById(id).level()) - 1.0));
            }
            return sum;
        }
        case RankListType::SupporterArtifact:
            for (std::uint32_t sid : cData.GetSupportersInTeam())
                sum += CalculateSupporterArtifactPoint(cData, sid);
            // Assisting supporters count the same as those in the team.
            for (std::uint32_t sid : cData.GetAssistSupporters())
                sum += CalculateSupporterArtifactPoint(cData, sid);
            return sum;
        case RankListType::Duel:
            // This value is a rank, where smaller is better, so GetCompletedCount compares it the
            // other way round.
            return cData.GetBestPvpRank();
        case RankListType::SupporterCount:
            for (const auto& supporter : cData.GetSupporters())
                sum += CalculateSupporterPoint(supporter.get());
            return sum;
        case RankListType::Floor:
            return static_cast<std::int32_t>(cData.GetFloor());
    }
    return 0;
}

std::string GameStartActivityTable::GetPlayerDescription(const GameStartActivityEntry& row,
                                                         const Data::ICharacterData& cData,
                                                         const Formater& formater) const {
    const std::int32_t progress = GetCurrentProgress(row, cData);
    return platform::SafeFormat(row.playernum(),
                                formater ? formater(progress) : std::to_string(progress));
}

std::string GameStartActivityTable::GetPlayerDescriptionWithEmpty(const GameStartActivityEntry& row,
                                                                  const Data::ICharacterData& cData,
                                                                  const Formater& formater) const {
    // The test is on the raw progress, before the formater, so a formater that would print
    // something for 0 is not asked.
    return GetCurrentProgress(row, cData) == 0 ? std::string()
                                               : GetPlayerDescription(row, cData, formater);
}

std::int32_t GameStartActivityTable::GetCompletedCount(const GameStartActivityEntry& row,
                                                       std::int32_t point) const {
    const bool duel = RankType(row) == RankListType::Duel;
    std::int32_t count = 0;
    for (const GameStartAcitivityTarget& target : row.dailytarget()) {
        // For the duel list, targets 100, 50 and 10 with rank 30 give 2, since 100 and 50 are at
        // or above 30. For the other lists, targets 10, 20 and 30 with point 25 also give 2.
        if (duel ? target.targetnum() >= point : point >= target.targetnum())
            ++count;
    }
    return count;
}

platform::OrderedMap<std::uint32_t, std::int64_t> GameStartActivityTable::GetRewards(
    const GameStartActivityEntry& row, std::int32_t point) const {
    platform::OrderedMap<std::uint32_t, std::int64_t> rewards;
    const std::int32_t reached = GetCompletedCount(row, point);
    // The count is used as a prefix length, so the rewards match the reached targets only if the
    // row lists its easiest target first: rising points, or falling ranks for the duel list.
    for (std::int32_t i = 0; i < reached && i < row.dailytarget_size(); ++i) {
        // An item granted by several targets is added up: 100 from the first and 50 from the
        // second give 150 under one id.
        for (const ItemInfo& item : row.dailytarget(i).targetreward())
            rewards[item.item()] += item.num();
    }
    return rewards;
}

std::int32_t GameStartActivityTable::CalculateSupporterPoint(
    const Data::ISupporterData* supporter) {
    if (supporter == nullptr || supporter->ID() == 0)
        return 0;
    const auto quality =
        TowerLoadedTable::Of<SupportTable>()->GetSupporterConfigById(supporter->ID()).quality();
    const auto skill = static_cast<std::int32_t>(supporter->GetSkillLevel());
    // Skill level 6 is worth 18 at quality 4, 60 at quality 5 and 6 at any other quality.
    return quality == 4 ? 3 * skill : quality == 5 ? 10 * skill : skill;
}

std::int32_t GameStartActivityTable::CalculateSupporterArtifactPoint(
    const Data::ICharacterData& cData, std::uint32_t sid) {
    if (sid == 0)
        return 0;
    // The four equipped pieces are added up, an absent one counting 0. A smart pointer returned by
    // value lives until this whole expression ends, so the raw pointers stay valid during the
    // calls.
    return CalculateOneSupporterArtifactPoint(cData.GetEquipedSupporterArtifact(sid).get()) +
           CalculateOneSupporterArtifactPoint(cData.GetEquipedSupporterArtifact2(sid).get()) +
           CalculateOneSupporterArtifactPoint(cData.GetEquipedSupporterArtifact3(sid).get()) +
           CalculateOneSupporterArtifactPoint(cData.GetEquipedSupporterArtifact4(sid).get());
}

std::int32_t GameStartActivityTable::CalculateOneSupporterArtifactPoint(
    const Data::ISupporterArtifactData* artifact) {
    if (artifact == nullptr || artifact->EID() == 0)
        return 0;
    const auto table = TowerLoadedTable::Of<SupportArtifactTable>();
    const OneSupporterArtifactConfig& row = table->GetSupporterArtifactConfig(artifact->EID());
    // A level 10 piece of grade 3 and quality 5 gives 10 * (5 + 4) = 90.
    return static_cast<std::int32_t>(artifact->GetLevel()) *
           GetSupporterArtifactPointByGradeAndQuality(SupportArtifactTable::GetGrade(row),
                                                      row.rank());
}

std::int32_t GameStartActivityTable::GetSupporterArtifactPointByGradeAndQuality(
    std::int32_t grade, std::int32_t quality) {
    // Grades 2, 3 and 4 give 3, 5 and 7; any other grade, higher ones included, falls back to 1.
    const std::int32_t base = grade >= 2 && grade <= 4 ? 2 * grade - 1 : 1;
    return base + (quality == 4 ? 2 : quality == 5 ? 4 : 0);
}

}  // namespace Orvex::Config

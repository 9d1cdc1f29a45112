/*
 * Indexes a boss table by the addresses of its own messages, then answers lookups and draws
 * rewards from it. Prepare has to run before the lookups that use its maps, and those find only
 * the table's own objects, since a copy has another address. RandomReward makes a first selection
 * of drops; ModifyReward can fill a selection up to a minimum, telling drops apart by the
 * positions Prepare stored.
 */
#include "data/modes/FestivalBossTable.h"

#include <stdexcept>

#include "Configs/SingleBoss.pb.h"
#include "data/idle/RandomSource.h"
#include "data/modes/PreparedPart.h"
#include "data/modes/RaidRewardDraws.h"
#include "data/modes/SingleBossTable.h"
#include "data/modes/WorldBossTable.h"

namespace Orvex::Config {

namespace {

constexpr std::string_view kGradeNames[] = {"D", "C", "B", "A", "S", "SS", "SSS"};
constexpr std::string_view kGradeSprites[] = {"txt_d", "txt_c",  "txt_b",  "txt_a",
                                              "txt_s", "txt_ss", "txt_sss"};
constexpr std::int32_t kGrades = 7;

}  // namespace

template <class T, class Msg>
void FestivalBossTable<T, Msg>::Prepare() {
    // The keys are addresses, so entries left from an earlier run could refer to messages that no
    // longer exist.
    _ids.clear();
    _rewardsByRank.clear();
    _grades.clear();
    _drops.clear();
    for (const auto& e : this->Contents()) {
        _ids[&e.value()] = e.key();
        auto& byRank = _rewardsByRank[&e.value()];
        for (const WorldBossReward& block : e.value().reward()) {
            // Positions restart at 0 in each block, and drop positions in each grade, so equal
            // positions do not imply the same object.
            std::int32_t index = 0;
            for (const OneGradeWorldBossReward& grade : block.grade()) {
                _grades[&grade] = index++;
                std::int32_t drop = 0;
                for (const WorldBossRewardInfo& entry : grade.drop())
                    _drops[&entry] = drop++;
            }
            byRank[block.rank()] = &block;
        }
    }
}

template <class T, class Msg>
std::uint32_t FestivalBossTable<T, Msg>::Id(const OneWorldBoss& row) const {
    auto it = _ids.find(&row);
    return it == _ids.end() ? 0 : it->second;
}

template <class T, class Msg>
const WorldBossReward* FestivalBossTable<T, Msg>::GetRewardConfigByRank(const OneWorldBoss& row,
                                                                        std::uint32_t rank) const {
    const auto& byRank = PreparedPart(_rewardsByRank, row, "festival boss row");
    auto it = byRank.find(rank);
    return it == byRank.end() ? nullptr : it->second;
}

template <class T, class Msg>
float FestivalBossTable<T, Msg>::GetDamageBuff(const OneWorldBoss& row, std::int32_t day) {
    float buff = 0.0f;
    for (const auto& entry : row.damagebuff()) {
        // No break, so stored order decides, not the highest day: days 1, 3, 7 give the Param of
        // day 3 on day 5, but stored as 3, 1 they give that of day 1.
        if (entry.day() <= day)
            buff = entry.param();
    }
    return buff;
}

template <class T, class Msg>
std::int32_t FestivalBossTable<T, Msg>::Index(const OneGradeWorldBossReward& grade) const {
    return PreparedPart(_grades, grade, "festival boss grade");
}

template <class T, class Msg>
std::int32_t FestivalBossTable<T, Msg>::RewardIndex(const WorldBossRewardInfo& entry) const {
    auto it = _drops.find(&entry);
    return it == _drops.end() ? 0 : it->second;
}

template <class T, class Msg>
const OneGradeWorldBossReward* FestivalBossTable<T, Msg>::GetRewardByGrade(
    const WorldBossReward& block, float damage) {
    const OneGradeWorldBossReward* reached = nullptr;
    for (const auto& grade : block.grade()) {
        // The limit is inclusive: with grades at 0, 100 and 500, a damage of 100 or 499 reaches
        // the second. The last match is the highest one only while grades are stored by rising
        // Damage.
        if (grade.damage() <= damage)
            reached = &grade;
    }
    return reached;
}

template <class T, class Msg>
typename FestivalBossTable<T, Msg>::Entries FestivalBossTable<T, Msg>::RandomReward(
    const OneGradeWorldBossReward& grade, Data::RandomSource& random) {
    Entries kept;
    for (const auto& entry : grade.drop()) {
        if (random.Next(100) < entry.possibility())
            kept.push_back(&entry);
    }
    return kept;
}

template <class T, class Msg>
void FestivalBossTable<T, Msg>::ModifyReward(std::int32_t count, Entries* current,
                                             const Entries& pool,
                                             Data::RandomSource& random) const {
    // The size is compared as a signed number, so a negative count returns here instead of turning
    // into a huge unsigned one.
    if (current == nullptr || static_cast<std::int64_t>(current->size()) >= count)
        return;
    Entries left;
    for (const WorldBossRewardInfo* entry : pool) {
        bool held = false;
        for (const WorldBossRewardInfo* c : *current)
            held = held || RewardIndex(*c) == RewardIndex(*entry);
        if (!held)
            left.push_back(entry);
    }
    while (static_cast<std::int64_t>(current->size()) < count) {
        // The total is taken anew each round because the picked entry leaves the list: of weights
        // 10, 30 and 60, once 30 is gone the next draw runs over 70. Entries added before a throw
        // stay in current.
        const auto picked = RaidRewardDraws::PickByWeight(
            left.begin(), left.end(),
            random.Next(RaidRewardDraws::WeightTotal(left.begin(), left.end())));
        if (picked == left.end())
            throw std::runtime_error("随机错误");
        current->push_back(*picked);
        left.erase(picked);
    }
}

template <class T, class Msg>
std::string_view FestivalBossTable<T, Msg>::GradeName(std::int32_t index) {
    return index >= 0 && index < kGrades ? kGradeNames[index] : kGradeNames[0];
}

template <class T, class Msg>
std::string_view FestivalBossTable<T, Msg>::GradeSprite(std::int32_t index) {
    return index >= 0 && index < kGrades ? kGradeSprites[index] : kGradeSprites[0];
}

// The member bodies are in this source file, so a further table type needs its own instantiation
// here or it will not link.
template class FestivalBossTable<WorldBossTable, WorldBoss>;
template class FestivalBossTable<SingleBossTable, SingleBoss>;

}  // namespace Orvex::Config

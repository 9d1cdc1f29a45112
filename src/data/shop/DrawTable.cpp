/*
 * Picks activity prizes by weight from the player's claimed mask, prices the next draw and tests
 * the activity window. Everything is computed from the row on each call; the table holds no
 * prepared state.
 */
#include "data/shop/DrawTable.h"

#include <bit>
#include <vector>

#include <google/protobuf/util/message_differencer.h>

#include "data/activities/ActivityTimeText.h"
#include "data/shop/Weights.h"
#include "platform/base/SystemRandom.h"

namespace Orvex::Config {

namespace {

// A generator of its own, seeded from the clock when it is made.
class ClockSeededRandom final : public Data::RandomSource {
public:
    std::int32_t Next(std::int32_t max) override { return random_.Next(max); }

private:
    platform::SystemRandom random_;
};

}  // namespace

const OneDraw::RewardInfo* DrawTable::GetRandomReward(std::uint32_t key, std::int32_t current,
                                                      std::int32_t& rewardIndex) const {
    // Lives for this call only, so no sequence carries over between draws.
    ClockSeededRandom random;
    return GetRandomReward(key, current, rewardIndex, random);
}

const OneDraw::RewardInfo* DrawTable::GetRandomReward(std::uint32_t key, std::int32_t current,
                                                      std::int32_t& rewardIndex,
                                                      Data::RandomSource& random) const {
    rewardIndex = -1;
    // Unsigned, so that the shifts below bring in zeros even when bit 31 is set.
    const auto mask = static_cast<std::uint32_t>(current);
    const int won = std::popcount(mask);
    const OneDraw& row = Contents().At(key);
    std::vector<const OneDraw::RewardInfo*> candidates;
    std::int64_t total = 0;
    for (int i = 0; i < row.rewards_size(); ++i) {
        const auto& prize = row.rewards(i);
        // With mask 5, prizes 0 and 2 are won and the count is 2: prize 1 with limit 3 is skipped,
        // prize 3 with limit 2 is a candidate. The test against 32 keeps the shift within the
        // mask's width.
        if ((i < 32 && (mask >> i) & 1u) || won < prize.limit())
            continue;
        candidates.push_back(&prize);
        total += prize.prob();
    }
    if (candidates.empty())
        return nullptr;
    // With weights 30 and 70, an r of 29 takes the first prize and 30 the second.
    std::int64_t r = random.Next(Weights::DrawBound(total));
    // Stands when the walk takes nothing, as with r 0 and weights that are all 0.
    const OneDraw::RewardInfo* chosen = candidates.back();
    std::int64_t s = 0;
    for (const auto* candidate : candidates) {
        if (r < s + candidate->prob()) {
            chosen = candidate;
            break;
        }
        s += candidate->prob();
    }
    for (int i = 0; i < row.rewards_size(); ++i) {
        if (google::protobuf::util::MessageDifferencer::Equals(row.rewards(i), *chosen)) {
            rewardIndex = i;
            break;
        }
    }
    return chosen;
}

std::int64_t DrawTable::GetCost(std::int32_t countBefore, std::uint32_t key) const {
    const auto* entry = Contents().Find(key);
    // Three costs price the counts 0 to 2; a count of 3 has no price.
    if (entry == nullptr || countBefore < 0 || countBefore >= entry->value().costs_size())
        return kNoPrice;
    return entry->value().costs(countBefore);
}

bool DrawTable::IsActivityEnabled(std::uint32_t key, platform::DateTime currentTime,
                                  platform::DateTime serverStartTime) const {
    const OneDraw& row = Contents().At(key);
    if (row.isrealtime()) {
        // The end text is read only once the start has passed, so an unreadable end does not fail
        // earlier.
        if (ActivityTimeText::ReadDate(row.startrealtime()) > currentTime)
            return false;
        return currentTime < ActivityTimeText::ReadDate(row.endrealtime());
    }
    // Start and end both count from this base. An offset of 7 days with spans of 1 and 3 opens the
    // activity on day 8 and closes it on day 10 after the server start.
    const platform::DateTime base = ActivityTimeText::AddRounded(
        serverStartTime, ActivityTimeText::ReadDuration(row.loopoffset()));
    if (ActivityTimeText::AddRounded(base, ActivityTimeText::ReadDuration(row.starttime())) >
        currentTime)
        return false;
    return currentTime <
           ActivityTimeText::AddRounded(base, ActivityTimeText::ReadDuration(row.endtime()));
}

}  // namespace Orvex::Config

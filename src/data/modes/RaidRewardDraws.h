// The reward draws of a raid difficulty row: the chance list (each entry drops when a draw below 100
// is under its Possibility, its count drawn from MinCount to MaxCount inclusive), the captain's draw
// (the chance list plus one weighted pick from RandomReward, whose number is drawn first) and the
// top-up that fills a reward list with different items drawn by weight. The resource-raid entry uses
// the same chance list and top-up.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Configs/TeamWork.pb.h"
#include "DataStructs/UserData.pb.h"
#include "platform/base/OrderedMap.h"

namespace Orvex::Data {
class RandomSource;
}

namespace Orvex::Config {

class RaidRewardDraws {
public:
    using RewardList = google::protobuf::RepeatedPtrField<RewardInfo>;
    using Pairs = std::vector<std::pair<std::uint32_t, std::int64_t>>;  // (item id, count)

    // One chance-list draw, in list order.
    static std::vector<Data::ItemProto> ChanceDraw(const RewardList& rewards,
                                                   Data::RandomSource& random);
    static std::vector<Data::ItemProto> RandomAssistantReward(const DifficultyConfig& row,
                                                              Data::RandomSource& random) {
        return ChanceDraw(row.assistantreward(), random);
    }
    static std::vector<Data::ItemProto> RandomCaptainReward(const DifficultyConfig& row,
                                                            Data::RandomSource& random);
    static Pairs GetRewards(const DifficultyConfig& row, Data::RandomSource& random);
    // One captain's draw by item id; an id drawn twice adds its counts.
    static platform::OrderedMap<std::uint32_t, std::int64_t> GetRewardsInDictionary(
        const DifficultyConfig& row, Data::RandomSource& random);
    // Appends items of pool entries whose ids current does not hold, one different entry per draw by
    // weight, until current holds count items; "随机错误" when the pool runs out first (what was
    // appended stays). Null or full current: nothing.
    static void ModifyReward(std::int32_t count, std::vector<Data::ItemProto>* current,
                             const RewardList& pool, Data::RandomSource& random);

    // The int32 total of the weights of [begin, end) (entries or pointers to them), wrapping as the
    // table's 32-bit sum does (summed unsigned).
    template <class It>
    static std::int32_t WeightTotal(It begin, It end) {
        std::uint32_t total = 0;
        for (It it = begin; it != end; ++it)
            total += static_cast<std::uint32_t>(Entry(*it).possibility());
        return static_cast<std::int32_t>(total);
    }
    // The first entry whose running sum of weights reaches x, or end.
    template <class It>
    static It PickByWeight(It begin, It end, std::int32_t x) {
        std::int64_t sum = 0;
        for (It it = begin; it != end; ++it) {
            sum += Entry(*it).possibility();
            if (sum >= x)
                return it;
        }
        return end;
    }
    // A count from min to max inclusive; the bound max + 1 is formed without overflow (a max of the
    // largest int64 draws below it).
    static std::int64_t CountBetween(std::int64_t min, std::int64_t max,
                                     Data::RandomSource& random);

private:
    template <class E>
    static const E& Entry(const E& e) {
        return e;
    }
    template <class E>
    static const E& Entry(const E* e) {
        return *e;
    }
    static Pairs RandomRewards(const DifficultyConfig& row, Data::RandomSource& random);
};

}  // namespace Orvex::Config

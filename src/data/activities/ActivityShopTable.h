// The activity shops by festival key: numbered turns with windows and goods, the open turns, when a
// turn is bought out and when the player moves on to the next turn.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "Configs/ActivityShop.pb.h"
#include "data/activities/ActivityTimeHelper.h"
#include "data/activities/ActivityType.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/modes/IRewardConfig.h"

namespace Orvex::Data {
class IActivityShopData;
}

namespace Orvex::Config {

class ActivityShopTable final : public ConfigSingleton<ActivityShopTable, ActivityShop> {
public:
    ORVEX_CONFIG_TABLE(ActivityShopTable)

    // Per shop its key and turns by number (a later turn of one number wins), per turn its window
    // and goods by id (a later good wins), per good its exchange window.
    void Prepare() override;

    // The shop of the key, or null.
    const OneActivityShop* GetBigActivityConfig(ActivityType type) const;
    const OneActivityShop* GetBigActivityConfig(std::uint32_t key) const;

    ActivityType Activity(const OneActivityShop& shop) const;
    // The turn; "没有第{turn}轮的商品配置" without one.
    const OneTurnActivityShop& GetTurnConfig(const OneActivityShop& shop, std::int32_t turn) const;
    // The highest and lowest turn open now (every listed turn counts); -1 when none is.
    std::int32_t GetMaxTurn(const OneActivityShop& shop, platform::DateTime now,
                            platform::DateTime serverOpenTime) const;
    std::int32_t GetMinTurn(const OneActivityShop& shop, platform::DateTime now,
                            platform::DateTime serverOpenTime) const;
    // The player's turn is bought out and a higher one is open now.
    bool ShouldMoveNextTurn(const OneActivityShop& shop, Data::IActivityShopData& data,
                            platform::DateTime now, platform::DateTime serverOpenTime) const;

    const ActivityTimeHelper& ActivityTime(const OneTurnActivityShop& turn) const;
    // A turn below the player's is bought out, one above is not; the player's turn when every
    // limited good reached its limit (entries are created for the goods the walk reaches).
    static bool IsAllBought(const OneTurnActivityShop& turn, Data::IActivityShopData& data);
    // The good of the turn, or null.
    const ActivityShopGood* GetGood(const OneTurnActivityShop& turn, std::uint32_t id) const;
    const ActivityTimeHelper& GoodExchangeTime(const ActivityShopGood& good) const;

    [[noreturn]] static void ThrowMissingTurn(std::int32_t turn) {
        ThrowMissing(turn, "没有第", "轮的商品配置");
    }

private:
    // The turn number of the open turns that better prefers; -1 when none is open.
    template <class Better>
    std::int32_t OpenTurn(const OneActivityShop& shop, platform::DateTime now,
                          platform::DateTime serverOpenTime, Better better) const;

    struct ShopPart {
        ActivityType Activity{};
        std::unordered_map<std::int32_t, const OneTurnActivityShop*> Turns;
    };
    struct TurnPart {
        ActivityTimeHelper Window;
        std::unordered_map<std::uint32_t, const ActivityShopGood*> Goods;
    };
    std::unordered_map<const OneActivityShop*, ShopPart> _shops;
    std::unordered_map<const OneTurnActivityShop*, TurnPart> _turns;
    std::unordered_map<const ActivityShopGood*, ActivityTimeHelper> _goods;
};

// A good as the reward box reads it: its Type and ItemId.
class ShopGoodReward final : public IRewardConfig {
public:
    explicit ShopGoodReward(const ActivityShopGood& good) : good_(good) {}
    std::int32_t Type() const override { return good_.type(); }
    std::uint32_t ItemId() const override { return good_.itemid(); }

private:
    const ActivityShopGood& good_;
};

}  // namespace Orvex::Config

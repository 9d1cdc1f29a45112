// The requests and pushes whose item and reward replies ItemReplyRules applies (purchases, bag
// openings, gift codes, reward claims of every area), one row a route: its name, the request path
// (or the push) and the reply message. The key a rule takes is the request's own form
// value where the route names one (the good's position, the reward, draw, box or hero id). A
// request of a route is built from its row (ItemReplyRows), so its path is written only here.
#pragma once

#include <cstddef>
#include <string_view>

#define ORVEX_ITEM_REPLY_ROUTES(X)                                                                \
    X(BlackMarketGet, "/BlackMarket/Get", BlackMarketMsg)                                         \
    X(BlackMarketRefresh, "/BlackMarket/Refresh", BlackMarketMsg)                                 \
    X(BlackMarketBuyItem, "/BlackMarket/BuyItem", BuyItemMsg)                                     \
    X(BlackMarketBuyBlessSuit, "/BlackMarket/BuyBlessSuit", BuyItemMsg)                           \
    X(BlackMarketBuyLackResource, "/BlackMarket/BuyLackResource", BuyItemMsg)                     \
    X(BlackMarketBuySeveralLackResource, "/BlackMarket/BuySeveralLackResource", BuyItemMsg)       \
    X(SuperMarketBuyGold, "/SuperMarket/BuyGold", BuyItemMsg)                                     \
    X(SuperMarketBuyResource, "/SuperMarket/BuyResource", BuyItemMsg)                             \
    X(SuperMarketOpenElementBag, "/SuperMarket/OpenElementBag", BuyItemMsg)                       \
    X(SuperMarketOpenGemBag, "/SuperMarket/OpenGemBag", BuyItemMsg)                               \
    X(SuperMarketOpenGodWordBag, "/SuperMarket/OpenGodWordBag", BuyItemMsg)                       \
    X(SuperMarketOpenSkillBookBag, "/SuperMarket/OpenSkillBookBag", BuyItemMsg)                   \
    X(SuperMarketOpenBuildMaterialBag, "/SuperMarket/OpenBuildMaterialBag", BuyItemMsg)           \
    X(PlotReportBranchGetItem, "/Plot/ReportBranchGetItem", BuyItemMsg)                           \
    X(VipGetReward, "/Vip/GetReward", BuyItemMsg)                                                 \
    X(Activity2BuyTicket, "/Activity2/BuyTicket", BuyItemMsg)                                     \
    X(BattleConfigBuyOneSlot, "/BattleConfig/BuyOneSlot", BuyItemMsg)                             \
    X(CharacterDataFloorHelp, "/CharacterData/FloorHelp", BuyItemMsg)                             \
    X(PushInviteReward, "push InviteReward", BuyItemMsg)                                          \
    X(SuperMarketBuyGift, "/SuperMarket/BuyGift", SuperMarketGiftMsg)                             \
    X(PushChargeResultGift, "push ChargeResultGift", SuperMarketGiftMsg)                          \
    X(BlackMarketBuyGuildShopItem, "/BlackMarket/BuyGuildShopItem", SuperMarketGiftMsg)           \
    X(BlackMarketBuyDuelShopItem, "/BlackMarket/BuyDuelShopItem", SuperMarketGiftMsg)             \
    X(BlackMarketBuyTowerShopItem, "/BlackMarket/BuyTowerShopItem", SuperMarketGiftMsg)           \
    X(CDKeyApply, "/CDKey/Apply", SuperMarketGiftMsg)                                             \
    X(FluctGetReward, "/FluctSDK/GetFluctReward", SuperMarketGiftMsg)                             \
    X(PlotMarkFinished, "/Plot/MarkFinished", SuperMarketGiftMsg)                                 \
    X(ActivityGetRewardTemplate, "/Activity/GetRewardTemplate", SuperMarketGiftMsg)               \
    X(ActivityGetTreasureBoxKey, "/Activity/GetTreasureBoxKey", SuperMarketGiftMsg)               \
    X(ActivityGetTreasureBoxReward, "/Activity/GetTreasureBoxReward", SuperMarketGiftMsg)         \
    X(ActivityGetSummerBoxReward, "/Activity/GetSummerBoxReward", SuperMarketGiftMsg)             \
    X(ActivityGetRewardActivityPoint, "/Activity/GetRewardActivityPoint", SuperMarketGiftMsg)     \
    X(ActivityGetRewardActivityBeginning7Day, "/Activity/GetRewardActivityBeginning7Day",         \
      SuperMarketGiftMsg)                                                                         \
    X(ActivityGetRewardActivityConsume, "/Activity/GetRewardActivityConsume", SuperMarketGiftMsg) \
    X(ActivityGetRewardActivityDrawNew, "/Activity/GetRewardActivityDrawNew", SuperMarketGiftMsg) \
    X(ActivityGetRewardFirstCharge, "/Activity/GetRewardFirstCharge", SuperMarketGiftMsg)         \
    X(ActivityGetRewardDailySign, "/Activity/GetRewardDailySign", SuperMarketGiftMsg)             \
    X(SearchMapGetReward, "/SearchMap/GetReward", SuperMarketGiftMsg)                             \
    X(ActivityExchangeHero, "/Activity/ExchangeHero", SuperMarketGiftMsg)                         \
    X(PushChargeResultDailyGift, "push ChargeResultDailyGift", SuperMarketGiftMsg)

namespace Orvex::Message {
class BlackMarketMsg;
class BuyItemMsg;
class SuperMarketGiftMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {

enum class ItemReplyRoute {
#define ORVEX_ITEM_REPLY_ROUTE_NAME(name, path, Msg) name,
    ORVEX_ITEM_REPLY_ROUTES(ORVEX_ITEM_REPLY_ROUTE_NAME)
#undef ORVEX_ITEM_REPLY_ROUTE_NAME
};

// The request path, or "push <name>".
std::string_view ItemReplyRoutePath(ItemReplyRoute route);

// One row of the table as a value: its route, its path and the message its reply is. A request row
// (kRequest: its path is "/Contract/Operation") builds its request (Net::RestRequest takes the
// row); a push row does not.
template <class Msg, bool IsRequest>
struct ItemReplyRow {
    using Reply = Msg;
    static constexpr bool kRequest = IsRequest;

    ItemReplyRoute route;
    std::string_view path;

    constexpr std::string_view Contract() const { return path.substr(1, Slash() - 1); }
    constexpr std::string_view Operation() const { return path.substr(Slash() + 1); }

private:
    constexpr std::size_t Slash() const { return path.find('/', 1); }
};

constexpr bool IsRequestPath(std::string_view path) {
    return path.size() > 1 && path.front() == '/' && path.find('/', 1) != std::string_view::npos &&
           path.find('/', 1) + 1 < path.size();
}

namespace ItemReplyRows {
#define ORVEX_ITEM_REPLY_ROUTE_ROW(name, path, Msg)                                             \
    inline constexpr ItemReplyRow<Message::Msg, IsRequestPath(path)> name{ItemReplyRoute::name, \
                                                                          path};
ORVEX_ITEM_REPLY_ROUTES(ORVEX_ITEM_REPLY_ROUTE_ROW)
#undef ORVEX_ITEM_REPLY_ROUTE_ROW
}  // namespace ItemReplyRows

}  // namespace Orvex::Data

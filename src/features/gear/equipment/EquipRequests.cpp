// The equipment and fashion requests and their reply handlers: wearing,
// refining (one slot, or every slot at once), evolving, socketing, the one-key
// equip, the bag expansion, melting, and wearing and buying fashions. Each
// handler writes the reply into the signed-in player's state, starts the
// follow-ups and then calls the caller's callback.
#include "features/gear/equipment/EquipRequests.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/EquipMsg.pb.h"
#include "Messages/FashionMsg.pb.h"
#include "Messages/MeltMsg.pb.h"
#include "data/activities/ActivityPointType.h"
#include "data/core/ConfigsExtensions.h"
#include "data/gear/EquipReplyRules.h"
#include "data/gear/ShowTable.h"
#include "data/hero/CombatPointBatch.h"
#include "data/progression/HeroTaskTriggers.h"
#include "data/shop/ReplyText.h"
#include "features/gear/equipment/EquipReplies.h"
#include "features/gear/equipment/EquipSlots.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/model/UserDataIncludes.h"
#include "state/model/UserDataServices.h"
#include "state/records/TaskData.h"
#include "state/sinks/SinkTargets.h"
#include "state/sinks/StoreAppliers.h"
#include "state/sinks/StoreSinks.h"
#include "state/updates/RewardAppliers.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Equipment {
namespace {

using Config::ConfigsExtensions;
using Data::UserData;
using Message::CommonMsg;
using Net::AwaitWith;
using Net::CallWith;
using Net::OXRestClient;
using Net::ReplyPolicy;
using Net::RestRequest;

constexpr std::uint32_t kSmithy = 2;          // the building whose upgrade point refining moves
constexpr std::int32_t kCarnivalRefine = 3;   // the seven-day condition of a single refine
constexpr std::int32_t kEvolvedText = 10196;  // "装备进阶成功"
constexpr std::int32_t kPunchedText = 10194;  // "开启成功"
// Body positions run from 0 to 7 in requests, while the player's members for them run from 1 to 8,
// hence the + 1 wherever a handler picks a member.
constexpr std::int32_t kBodySlotCount = 8;

UserData& Player() {
    return UserData::Instance();
}

void DailyTask(Data::TaskData::Type type, std::int32_t amount) {
    Player().UpdateDailyTask(static_cast<std::uint32_t>(type), amount);
}

// Handlers write only inside the numbering; a position from outside it is the
// caller's fault.
bool Checked(bool inRange, const char* what, std::uint32_t pos) {
    // Logs a position outside the numbering and passes the test's result on, so a handler can
    // check and report in one condition.
    if (!inRange)
        Flint::FlintLog::LogError(std::string(what) + ": no position " + std::to_string(pos));
    return inRange;
}

// The refining levels gained for the caller's gold, with their follow-ups.
void ApplyRefine(std::uint32_t pos, std::int64_t price, std::int64_t levels, bool carnival) {
    // Expects pos to be checked already, since it picks the member directly. Both the price and
    // the levels are the caller's figures; the gold change is passed as a negative amount.
    UserData& user = Player();
    Data::Rewards::SetLocalItemData(ConfigsExtensions::GOLD_ID, -price, false);
    const auto& level = user.Upgrade(static_cast<int>(pos) + 1);
    // The sum is formed in 64 bits, because levels is a 64-bit number, and then narrowed to the
    // stored type. Level 12 with 3 levels gained is stored as 15.
    level->SetValue(static_cast<std::uint32_t>(level->Value() + levels));
    // Counts one refine per accepted request, however many levels it brought.
    DailyTask(Data::TaskData::Type::EquipRefine, 1);
    if (carnival)
        user.ReCalculateOneSevenDayCarnival(kCarnivalRefine);
    user.RecalculateBuildingUpgradeRedPoint(kSmithy);
    EquipReplies::PlayRefineSound();
}

// Common path of the single refine and the one-key refine of one slot. The rule reads nothing from
// the reply: an accepted request is applied with the price and levels captured here, so they must
// describe exactly what the request asks for.
void SendRefine(OXRestClient& rest, RestRequest<CommonMsg> request, std::uint32_t pos,
                std::int64_t price, std::int64_t levels, bool carnival,
                ReplyCallback<CommonMsg> callback) {
    CallWith<CommonMsg>(rest, std::move(request),
                        {.Rule =
                             [pos, price, levels, carnival](const CommonMsg&) {
                                 // With a position outside the body slots neither gold nor level
                                 // changes, and only the error is logged.
                                 if (Checked(EquipSlots::IsBodyPosition(pos), "Equip refine", pos))
                                     ApplyRefine(pos, price, levels, carnival);
                             },
                         .ShowsRefusal = true,
                         .Settled = std::move(callback)});
}

// Looks a piece up by its id among the player's equips; the result has to be tested before use, as
// the piece may not be there.
std::shared_ptr<Data::EquipData> OwnedPiece(std::uint32_t id) {
    return Data::FindFirst(Player().Equips(),
                           [id](const Data::EquipData& e) { return e.ID() == id; });
}

// The eight levels and the gold of "OneKeyUpgrade2"'s Param, or none when it is
// not nine numbers of those ranges.
struct AllRefined {
    // Index 0 holds the level of member 1, index 7 that of member 8.
    std::array<std::uint32_t, kBodySlotCount> Levels{};
    std::int64_t Gold = 0;
};
std::optional<AllRefined> ReadAllRefined(const std::string& param) {
    // Asks for nine integers: eight levels in slot order, then the gold.
    const auto numbers =
        Data::ReplyText::Integers(param, kBodySlotCount + 1, "Equip/OneKeyUpgrade2");
    if (!numbers)
        return std::nullopt;
    AllRefined read;
    for (int i = 0; i < kBodySlotCount; ++i) {
        const std::int64_t level = (*numbers)[static_cast<std::size_t>(i)];
        // The range is tested while the number is still 64 bits wide. Narrowed first, 4294967296
        // would turn into level 0 and pass unnoticed.
        if (level < 0 || level > std::numeric_limits<std::uint32_t>::max()) {
            Data::ReplyText::LogUnreadable("Equip/OneKeyUpgrade2", param);
            return std::nullopt;
        }
        read.Levels[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(level);
    }
    // The ninth number is the gold left, a total and not a difference. It stays 64 bits wide and
    // gets no range test here.
    read.Gold = numbers->back();
    return read;
}

}  // namespace

// Puts an owned piece into a body slot once the reply says true. The rule and the settled step
// share one bool on the heap, since both run after this function has returned; it starts false, so
// a rule that never finishes reports false.
void ChangeEquip(OXRestClient& rest, std::uint32_t pos, std::uint32_t equipid,
                 BoolCallback callback) {
    RestRequest<std::string> request("Equip", "ChangeEquip");
    request.AddParameter("pos", pos);
    request.AddParameter("equipid", equipid);
    auto worn = std::make_shared<bool>(false);
    CallWith<std::string>(
        rest, std::move(request),
        {.Rule =
             [pos, equipid, worn](const std::string& body) {
                 // This is the answer the callback hears. An unreadable body counts as false and
                 // leaves the slot alone.
                 const bool read = EquipReplies::ReadBool(body, "Equip/ChangeEquip");
                 if (read && Checked(EquipSlots::IsBodyPosition(pos), "Equip/ChangeEquip", pos)) {
                     // The slot receives the object found in the player's own list, so the list
                     // and the slot refer to the same piece.
                     if (const auto piece = OwnedPiece(equipid)) {
                         Player().Equip(static_cast<int>(pos) + 1)->SetValue(piece);
                     } else {
                         Flint::FlintLog::LogError("Equip/ChangeEquip: piece " +
                                                   std::to_string(equipid) +
                                                   " is not owned; the slot stays as it was");
                     }
                 }
                 *worn = read;
             },
         .Settled = EquipReplies::Verdict(worn, std::move(callback))});
}

// Takes one level, and is the refine that also recalculates the seven-day condition.
void EquipUpgrade(OXRestClient& rest, std::uint32_t pos, std::int64_t price,
                  ReplyCallback<CommonMsg> callback) {
    RestRequest<CommonMsg> request("Equip", "EquipUpgrade");
    request.AddParameter("pos", pos);
    SendRefine(rest, std::move(request), pos, price, 1, true, std::move(callback));
}

// Only the position is sent. The price and totalLevelAdd stay on this side and are booked when the
// reply is accepted, so the caller must have worked them out from the slot's present level and
// gold.
void OneKeyUpgrade(OXRestClient& rest, std::uint32_t pos, std::int64_t price,
                   std::int32_t totalLevelAdd, ReplyCallback<CommonMsg> callback) {
    RestRequest<CommonMsg> request("Equip", "OneKeyUpgrade");
    request.AddParameter("pos", pos);
    SendRefine(rest, std::move(request), pos, price, totalLevelAdd, false, std::move(callback));
}

// Refines every slot in one request and takes the results from the reply instead of the caller. It
// yields true only when the reply was accepted, read in full and written. The client is held by
// reference across the wait, so it must outlive the task.
platform::Task<bool> OneKeyUpgrade(OXRestClient& rest) {
    RestRequest<Message::CommonMsgWithParam> request("Equip", "OneKeyUpgrade2");
    auto applied = std::make_shared<bool>(false);
    ReplyPolicy<Message::CommonMsgWithParam> policy{
        .Rule =
            [applied](const Message::CommonMsgWithParam& reply) {
                // The whole text is read before anything is written: a bad one
                // leaves every slot as it was.
                const auto refined = ReadAllRefined(reply.param());
                // Leaving here keeps applied false, so the awaiting caller learns that nothing was
                // written.
                if (!refined)
                    return;
                Data::CombatPointBatch::Apply([&] {
                    UserData& user = Player();
                    // The levels are new values that replace the old ones, unlike in ApplyRefine,
                    // where the gain is added. Member n takes index n - 1.
                    for (int n = 1; n <= kBodySlotCount; ++n)
                        user.Upgrade(n)->SetValue(refined->Levels[static_cast<std::size_t>(n - 1)]);
                    // The total replaces the gold; what it fell by is reported as
                    // gold spent.
                    Data::StoreAppliers::SetResources(refined->Gold, -1, -1, -1);
                    // One refine is counted for the whole request, not one for each slot.
                    DailyTask(Data::TaskData::Type::EquipRefine, 1);
                    user.RecalculateBuildingUpgradeRedPoint(kSmithy);
                });
                EquipReplies::PlayRefineSound();
                *applied = true;
            },
        .ShowsRefusal = true};
    // The result may be read only after this wait, because the rule sets it while the reply is
    // handled.
    co_await AwaitWith(rest, std::move(request), std::move(policy));
    co_return *applied;
}

// Raises the slot's evolution level by one and takes the price away, both after acceptance. The
// price is a map from item id to amount.
void EvolveEquip(OXRestClient& rest, std::uint32_t pos,
                 const std::map<std::int32_t, std::int64_t>& price,
                 ReplyCallback<CommonMsg> callback) {
    RestRequest<CommonMsg> request("Equip", "EquipEvo");
    request.AddParameter("pos", pos);
    // The rule captures the price map by value: the caller's map is passed by reference and may be
    // gone when the reply arrives.
    CallWith<CommonMsg>(
        rest, std::move(request),
        {.Rule =
             [pos, price](const CommonMsg&) {
                 // Checked before the first write, so a bad position costs no items and shows no
                 // success text.
                 if (!Checked(EquipSlots::IsBodyPosition(pos), "Equip/EquipEvo", pos))
                     return;
                 const auto& level = Player().EquipEvolveLevel(static_cast<int>(pos) + 1);
                 level->SetValue(level->Value() + 1);
                 for (const auto& [item, amount] : price) {
                     // An entry with item id 0 is skipped. With {0: 5, 7: 20}, only item 7
                     // changes, by -20.
                     if (item != 0)
                         Data::Rewards::SetLocalItemData(static_cast<std::uint32_t>(item), -amount,
                                                         false);
                 }
                 EquipReplies::FloatingBarById(kEvolvedText);
                 EquipReplies::PlayRefineSound();
             },
         .ShowsRefusal = true,
         .Settled = std::move(callback)});
}

// Sets, swaps or removes a gem, depending on what the socket holds when the reply arrives.
// Position here means a socket, tested with IsSocket, and not a body slot.
void InsertGemToEquip(OXRestClient& rest, std::uint32_t pos, std::uint32_t gemKey,
                      BoolCallback callback) {
    RestRequest<std::string> request("Equip", "InsertGem");
    request.AddParameter("pos", pos);
    request.AddParameter("gemKey", gemKey);
    auto set = std::make_shared<bool>(false);
    CallWith<std::string>(
        rest, std::move(request),
        {.Rule =
             [pos, gemKey, set](const std::string& body) {
                 const bool read = EquipReplies::ReadBool(body, "Equip/InsertGem");
                 *set = read;
                 // A false reply ends here with nothing moved between bag and socket.
                 if (!read || !Checked(EquipSlots::IsSocket(pos), "Equip/InsertGem", pos))
                     return;
                 *set = false;  // true again once the socket is written
                 const auto& socket = Player().Gem(EquipSlots::GemMember(pos));
                 // A copy is needed, as the socket is overwritten below while the old gem still
                 // has to be compared.
                 const std::uint32_t old = socket->Value();
                 // 0 means an empty socket, so there is no gem to give back.
                 if (old != 0)
                     Data::Rewards::SetLocalItemData(old, 1, false);
                 // Choosing the gem that is in the socket takes it out.
                 if (old == gemKey) {
                     // The old gem went back to the bag above, so emptying the socket completes
                     // the removal. With gem 31 in the socket and 31 chosen, the bag gains one 31
                     // and the socket becomes 0.
                     socket->SetValue(0);
                 } else {
                     // With gem 31 in the socket and 45 chosen, the bag gains one 31 and loses one
                     // 45, and the socket holds 45.
                     Data::Rewards::SetLocalItemData(gemKey, -1, false);
                     socket->SetValue(gemKey);
                 }
                 *set = true;
             },
         .Settled = EquipReplies::Verdict(set, std::move(callback))});
}

// Opens a gem socket. The cost is not part of the request; it is deducted on this side after
// acceptance and must come from the caller.
void Punch(OXRestClient& rest, std::uint32_t pos, std::uint32_t cost,
           ReplyCallback<CommonMsg> callback) {
    RestRequest<CommonMsg> request("Equip", "Punch");
    request.AddParameter("pos", pos);
    CallWith<CommonMsg>(rest, std::move(request),
                        {.Rule =
                             [pos, cost](const CommonMsg&) {
                                 if (!Checked(EquipSlots::IsSocket(pos), "Equip/Punch", pos))
                                     return;
                                 // The cost is widened before it is negated. Negating the unsigned
                                 // 32-bit value itself would wrap: 5 would become 4294967291
                                 // instead of -5.
                                 Data::Rewards::SetLocalItemData(ConfigsExtensions::Melting_ID,
                                                                 -static_cast<std::int64_t>(cost),
                                                                 false);
                                 const auto& opened = Player().EquipSocket();
                                 // The opened sockets are bits of one number, and the OR keeps
                                 // those already set. With 5 stored and a socket bit of 2, the
                                 // result is 7; opening the same socket again leaves 7.
                                 opened->SetValue(opened->Value() | EquipSlots::SocketBit(pos));
                                 EquipReplies::FloatingBarById(kPunchedText);
                             },
                         .ShowsRefusal = true,
                         .Settled = std::move(callback)});
}

// Sends no choice of pieces: what ends up worn comes from the reply, which ApplyEquipMsg writes
// through the equipment sink.
void OneKeyEquip(OXRestClient& rest, ReplyCallback<Message::EquipMsg> callback) {
    RestRequest<Message::EquipMsg> request("Equip", "OneKeyEquip");
    CallWith<Message::EquipMsg>(rest, std::move(request),
                                {.Rule =
                                     [](const Message::EquipMsg& reply) {
                                         // Pieces just won join the bag first, so
                                         // that the reply may name them.
                                         Player().GetEquipsFromQueue();
                                         Data::CombatPointBatch::Apply([&] {
                                             Data::EquipReplyRules::ApplyEquipMsg(
                                                 reply, Data::StoreSinks::Equip());
                                         });
                                     },
                                 .Settled = std::move(callback)});
}

// Expects two texts in the reply: the paid item as JSON, then the number of expansions. Either one
// failing means that neither is applied.
void EquipBagExpand(OXRestClient& rest, ReplyCallback<Message::CommonMsgWithParamList> callback) {
    RestRequest<Message::CommonMsgWithParamList> request("Equip", "ExpandBag");
    CallWith<Message::CommonMsgWithParamList>(
        rest, std::move(request),
        {.Rule =
             [](const Message::CommonMsgWithParamList& reply) {
                 // Both values are read before either is written.
                 Data::ItemProto paid;
                 std::optional<std::int64_t> expansions;
                 // The size test must come first, because reading a repeated field beyond its end
                 // is invalid. The count is parsed only when the item could be read.
                 if (reply.param_size() >= 2 &&
                     Data::ReplyText::Json(reply.param(0), paid, "Equip/ExpandBag item"))
                     expansions = Data::ReplyText::Integer(reply.param(1), "Equip/ExpandBag count");
                 // Tested before the cast to 32 bits below: 2147483648 is one too many and is
                 // refused. Once expansions holds a value, param(1) is known to exist, so logging
                 // it is valid.
                 if (expansions && (*expansions < std::numeric_limits<std::int32_t>::min() ||
                                    *expansions > std::numeric_limits<std::int32_t>::max())) {
                     Data::ReplyText::LogUnreadable("Equip/ExpandBag count", reply.param(1));
                     // Clearing the value sends an out-of-range count down the same path as an
                     // unreadable one.
                     expansions.reset();
                 }
                 if (!expansions) {
                     Flint::FlintLog::LogError(
                         "Equip/ExpandBag: the reply's Param is unreadable; "
                         "nothing applied");
                 } else {
                     UserData& user = Player();
                     // The count comes from the reply and is passed with true, whereas the other
                     // handlers here pass signed changes with false. The two forms must not be
                     // mixed.
                     Data::Rewards::SetLocalItemData(paid.id(), paid.count(), true);
                     user.BagExpansion()->SetValue(static_cast<std::int32_t>(*expansions));
                     // Screens watching the first slot redraw with the new bag
                     // capacity.
                     user.Equip(1)->SetValueAndForceNotify(user.Equip(1)->Value());
                 }
             },
         .ShowsRefusal = true,
         .Settled = std::move(callback)});
}

// Melts several pieces in one request. The caller's callback hears an accepted reply and a refused
// one alike, so it has to look at the reply to tell them apart.
void MeltEquip(OXRestClient& rest, std::vector<std::uint32_t> equips,
               ReplyCallback<Message::MeltMsg> finishCallback) {
    // The number is kept because the list itself is gone when the reply arrives.
    const auto count = static_cast<std::int32_t>(equips.size());
    RestRequest<Message::MeltMsg> request("Equip", "AdvancedMelt");
    request.AddParameter("equips", equips);
    // This copy must be made before finishCallback is moved into the success step, or the refusal
    // step would be left with a moved-from function.
    ReplyCallback<Message::MeltMsg> refused = finishCallback;
    CallWith<Message::MeltMsg>(
        rest, std::move(request),
        {.Rule =
             [](const Message::MeltMsg& reply) {
                 // The melt result is written to the stores before the hero task trigger is
                 // called, so the progress update finds the new state.
                 Data::EquipReplyRules::ApplyMeltMsg(reply, Data::StoreSinks::Equip());
                 Config::HeroTaskTriggers::After(Config::HeroTaskAction::EquipMelt, {}, [] {
                     Data::SinkTargets::Current().UpdateHeroTaskProgress();
                 });
             },
         .Succeeded =
             [count, finishCallback = std::move(finishCallback)](const Message::MeltMsg& reply) {
                 if (finishCallback)
                     finishCallback(reply);
                 // The pieces sent count, whatever the reply lists as melted.
                 DailyTask(Data::TaskData::Type::EquipMelting, count);
                 // The activity point is refreshed only if ShouldUpdateActivityPoint agrees for
                 // this type; the daily task above advances either way, by 3 when three pieces
                 // were sent.
                 constexpr auto melt = static_cast<std::int32_t>(Config::ActivityPointType::Melt);
                 if (ConfigsExtensions::ShouldUpdateActivityPoint(melt))
                     Data::UserDataServices::Current().RefreshActivityPointState(melt);
             },
         .Refused = std::move(refused)});
}

// Wears a fashion, or takes it off when it is the one already worn. The position is a fashion slot
// counted from 0, and the player's member is again one higher.
void ChangeFashion(OXRestClient& rest, std::uint32_t pos, std::uint32_t fashionid,
                   ReplyCallback<CommonMsg> callback) {
    RestRequest<CommonMsg> request("Equip", "ChangeFashion");
    request.AddParameter("pos", pos);
    request.AddParameter("fashionid", fashionid);
    CallWith<CommonMsg>(
        rest, std::move(request),
        {.Rule =
             [pos, fashionid](const CommonMsg&) {
                 if (!Checked(EquipSlots::IsFashionSlot(pos), "Equip/ChangeFashion", pos))
                     return;
                 UserData& user = Player();
                 const auto& slot = user.Fashion(static_cast<int>(pos) + 1);
                 const auto& owned = user.Fashions();
                 // Null entries in the owned list are passed over before their id is read.
                 const auto it =
                     std::find_if(owned.begin(), owned.end(),
                                  [fashionid](const auto& f) { return f && f->ID() == fashionid; });
                 // Choosing the worn fashion takes it off.
                 if (slot->Value() && slot->Value()->ID() == fashionid) {
                     // Taking off stores an empty FashionData instead of a null pointer. This
                     // branch comes before the ownership result is used, so a worn fashion can be
                     // removed even if the list lacks it.
                     slot->SetValue(std::make_shared<Data::FashionData>());
                 } else if (it != owned.end()) {
                     // The slot shares the object with the owned list; no copy is made.
                     slot->SetValue(*it);
                 } else {
                     Flint::FlintLog::LogError("Equip/ChangeFashion: fashion " +
                                               std::to_string(fashionid) +
                                               " is not owned; the slot stays as it was");
                 }
             },
         .ShowsRefusal = true,
         .Settled = std::move(callback)});
}

// The state is written by the rule, while the two callbacks are split by outcome: successCallback
// runs without arguments, failedCallback gets the refusal's message.
void BuyFashion(OXRestClient& rest, std::uint32_t fashionId, std::function<void()> successCallback,
                std::function<void(const std::string&)> failedCallback) {
    RestRequest<Message::FashionMsg> request("Fashion", "BuyFashion");
    request.AddParameter("fashionid", fashionId);
    CallWith<Message::FashionMsg>(
        rest, std::move(request),
        {// Owned fashions are not added twice.
         .Rule =
             [](const Message::FashionMsg& reply) {
                 Data::EquipReplyRules::ApplyFashionMsg(reply, Data::StoreSinks::Equip());
             },
         .Succeeded =
             [fashionId, successCallback = std::move(successCallback)](const Message::FashionMsg&) {
                 const auto shows = Config::ShowTable::Instance();
                 // Both the table and the row may be missing, and either case leads to the logged
                 // branch.
                 if (const auto* row = shows ? shows->GetShowConfig(fashionId) : nullptr) {
                     Data::StateTargets::Current().PopFloatingTitleBar(
                         UI::TranslationManager::GetTransResultById(EquipReplies::GainedTitle),
                         ConfigsExtensions::GetColorString(row->rank()) +
                             Flint::FlintExtensions::ToLocalization(row->name()) + "[-]");
                 } else {
                     // A missing row costs only the title bar; the purchase stays applied and
                     // successCallback still runs.
                     Flint::FlintLog::LogError("Fashion/BuyFashion: no Show row for fashion " +
                                               std::to_string(fashionId));
                 }
                 // Tested because calling an empty std::function throws.
                 if (successCallback)
                     successCallback();
             },
         .Refused =
             [failedCallback = std::move(failedCallback)](const Message::FashionMsg& reply) {
                 if (failedCallback)
                     failedCallback(reply.message());
             }});
}

}  // namespace Orvex::Equipment

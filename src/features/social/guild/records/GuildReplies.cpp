/*
 * Turns each guild reply into changes of the local state: the held guild, the applicant list, the
 * suggested guilds, the membership record and the diamond balance. The methods keep no state of
 * their own beyond the suggested list and the refresh handler, and look up the held guild when the
 * reply arrives, so they have to cope with it being gone. The usual path is to test success, read
 * the Param, write the records, ask the pages to refresh where needed, and show the server's text
 * last. A Param that can't be read stops the writes that depend on it.
 */
#include "features/social/guild/records/GuildReplies.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <utility>

#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/GuildMsg.pb.h"
#include "Messages/TaskRewardMsg.pb.h"
#include "app/bridges/GameLogManager.h"
#include "battle/flow/GameManager.h"
#include "data/activities/ActivityPointType.h"
#include "data/core/ConfigsExtensions.h"
#include "data/core/ServerNames.h"
#include "features/social/guild/records/GuildRequests.h"
#include "framework/ClientTime.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "framework/schema/SchemaCodec.h"
#include "framework/schema/SchemaError.h"
#include "net/ReplyPolicy.h"
#include "state/local/LocalData.h"
#include "state/model/UserDataIncludes.h"
#include "state/model/UserDataServices.h"
#include "state/records/GuildData.h"
#include "state/records/GuildInfo.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/text/NewUIText.h"
#include "state/updates/RewardAppliers.h"

namespace Orvex::Guild {
namespace {

using Data::GameManager;
using Data::GuildInfo;
using Data::UserData;

constexpr std::int32_t kGuildInfoFailed = 10229;  // "获取公会信息失败"
constexpr std::int32_t kMembersFailed = 10230;    // "获取公会成员失败"
constexpr std::int32_t kSearchFailed = 10231;     // "未找到该ID对应的公会"
constexpr std::int32_t kRewardTitle = 10184;      // "获得"

// Empty until SetRefreshHandler installs one; EnableRefresh tests for that, so replies may arrive
// before any guild screen exists.
std::function<void()>& RefreshHandler() {
    static std::function<void()> handler;
    return handler;
}

std::shared_ptr<Data::GuildData> Membership() {
    return UserData::Instance().GuildData()->Value();
}

// Reads a whole decimal number or nothing. The text must be used up to its end, so "12" gives 12
// while "12a", " 12", an empty text and a value too large for N all give nullopt.
template <class N>
std::optional<N> Number(const std::string& text) {
    N value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty())
        return std::nullopt;
    return value;
}

std::int64_t Diamonds() {
    return UserData::Instance().Diamond()->Value();
}

// Lowers the local balance and logs the purchase in one step, so call it once per confirmed
// purchase and only after the reply has succeeded.
void Spend(const char* what, std::int64_t price) {
    UserData::Instance().Diamond()->SetValue(Diamonds() - price);
    App::GameLogManager::OnPurchase(what, 1, static_cast<double>(price));
}

void ForgetLastGuild() {
    Data::LocalData& local = Data::LocalData::Instance();
    local.SetLastGuildID(0);
    local.Save();
}

}  // namespace

std::shared_ptr<GuildInfo> GuildReplies::Current() {
    return GameManager::CurrentGuildInfo().Value();
}

void GuildReplies::SetCurrent(std::shared_ptr<GuildInfo> guild) {
    GameManager::CurrentGuildInfo().SetValue(std::move(guild));
}

platform::rx::ReactiveCollection<std::shared_ptr<Data::GuildProto>>&
GuildReplies::SuggestedGuilds() {
    static platform::rx::ReactiveCollection<std::shared_ptr<Data::GuildProto>> guilds;
    return guilds;
}

void GuildReplies::SetRefreshHandler(std::function<void()> refresh) {
    RefreshHandler() = std::move(refresh);
}

void GuildReplies::EnableRefresh() {
    if (RefreshHandler())
        RefreshHandler()();
}

// The body sits in this source file, so a call from another source file links only if this one
// explicitly instantiates the template for that T.
template <class T>
std::optional<T> GuildReplies::ParseParam(const std::string& param, const char* what) {
    try {
        return Data::SchemaCodec::ParseJson<T>(param);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("公会: ") + what + " expected in Param: " + e.what());
        return std::nullopt;
    }
}

void GuildReplies::ShowText(std::int32_t id, const char* builtIn) {
    UI::KZExtensions::PopFloatingBar(Flint::FlintExtensions::TextById(id, builtIn));
}

bool GuildReplies::ApplyGuildInfo(const Message::CommonMsgWithParam& reply) {
    if (!reply.success()) {
        ShowText(kGuildInfoFailed, "获取公会信息失败");
        return false;
    }
    const auto record = ParseParam<Data::GuildProto>(reply.param(), "GuildProto");
    if (!record)
        return false;
    // The new object replaces the old one whole: member details cached in the previous GuildInfo
    // are not carried over, and whoever still holds the old pointer keeps looking at the old
    // guild. A refused or unreadable reply leaves the held guild as it was.
    SetCurrent(std::make_shared<GuildInfo>(*record));
    return true;
}

// Replaces the whole member cache. A reply without members counts as a failure, so the cache is
// cleared only when there is something to fill it with. ApplySomeMembers, in contrast, overwrites
// the ids it receives and keeps the rest.
bool GuildReplies::ApplyMembers(const Message::GuildMsg* reply) {
    const auto guild = Current();
    if (!reply || reply->members_size() == 0 || !guild) {
        ShowText(kMembersFailed, "获取公会成员失败");
        return false;
    }
    Data::ServerNames::Landed(*reply);
    auto& cache = guild->LocalMemberMsgCache();
    cache.clear();
    for (const auto& member : reply->members())
        cache[member.id()] = std::make_shared<Message::GuildMemberMsg>(member);
    return true;
}

void GuildReplies::ApplySomeMembers(const Message::GuildMsg& reply) {
    const auto guild = Current();
    if (!guild) {
        // The guild went while the request was out: nothing to write the details to.
        Flint::FlintLog::LogWarning("公会: member details after the guild was cleared, dropped");
        return;
    }
    Data::ServerNames::Landed(reply);
    for (const auto& member : reply.members())
        guild->LocalMemberMsgCache()[member.id()] =
            std::make_shared<Message::GuildMemberMsg>(member);
}

// Merges by player id: with 5 and 7 held, a reply of 7 and 9 leaves 5, 7, 9. An applicant already
// held keeps the old entry, even if the reply carries newer details.
void GuildReplies::ApplyApplicants(const Message::GuildMsg* reply) {
    if (!reply)
        return;
    Data::ServerNames::Landed(*reply);
    auto& applicants = GameManager::GuildApplicants();
    for (const auto& member : reply->members()) {
        const bool held = std::any_of(applicants.begin(), applicants.end(),
                                      [&](const auto& a) { return a && a->id() == member.id(); });
        if (!held)
            applicants.Add(std::make_shared<Message::GuildMemberMsg>(member));
    }
}

// Merges by guild id like ApplyApplicants, so a listed guild is not refreshed by a later reply.
// ApplySearch is the one that replaces an entry.
void GuildReplies::ApplySuggested(const Message::GuildMsg* reply) {
    if (!reply)
        return;
    Data::ServerNames::Landed(*reply);
    auto& guilds = SuggestedGuilds();
    for (const auto& guild : reply->guilds()) {
        const bool held = std::any_of(guilds.begin(), guilds.end(),
                                      [&](const auto& g) { return g && g->id() == guild.id(); });
        if (!held)
            guilds.Add(std::make_shared<Data::GuildProto>(guild));
    }
}

bool GuildReplies::ApplyCreate(const Message::CommonMsgWithParam& reply) {
    if (!reply.success()) {
        Net::ShowServerText(reply);
        return false;
    }
    const auto record = ParseParam<Data::GuildProto>(reply.param(), "GuildProto");
    if (!record)
        return false;
    SetCurrent(std::make_shared<GuildInfo>(*record));
    // The membership must carry the new id too, because GuildInfoFetch::Fetch compares it with the
    // held guild's id to decide its answer.
    if (const auto own = Membership()) {
        own->Name()->SetValue(record->name());
        own->ID()->SetValue(record->id());
    }
    // Reached only once the record has been read; a refused or unreadable reply leaves the balance
    // alone.
    Spend("创建公会", kCreateCost);
    return true;
}

// Writes the text that was sent, since it is not read from the reply. Notice and avatar live only
// in the held guild and are skipped without one. A new name also goes to the membership, and its
// price is taken even when no guild is held: 1500 diamonds become 500. The server's text is shown
// for success and refusal alike.
void GuildReplies::ApplyModify(const std::string& type, const std::string& msg,
                               const Message::CommonMsg& reply) {
    if (reply.success()) {
        const auto guild = Current();
        if (type == ModifyGuild_Notice && guild) {
            guild->Notice()->SetValue(msg);
        } else if (type == ModifyGuild_Avatar && guild) {
            guild->Avatar()->SetValue(msg);
        } else if (type == ModifyGuild_Name) {
            if (guild)
                guild->Name()->SetValue(msg);
            if (const auto own = Membership())
                own->Name()->SetValue(msg);
            Spend("公会改名", kRenameCost);
        }
    }
    Net::ShowServerText(reply);
}

// A refusal and an unreadable record end the same way for the player, with the "not found" text
// and nullopt. A found guild ends up last in the list with fresh data: searching 8 in 3, 8, 5
// gives 3, 5, 8.
std::optional<Data::GuildProto> GuildReplies::ApplySearch(
    std::uint32_t guildId, const Message::CommonMsgWithParam& reply) {
    std::optional<Data::GuildProto> found;
    if (reply.success())
        found = ParseParam<Data::GuildProto>(reply.param(), "GuildProto");
    if (!found) {
        ShowText(kSearchFailed, "未找到该ID对应的公会");
        return std::nullopt;
    }
    auto& guilds = SuggestedGuilds();
    for (int i = 0; i < guilds.Count(); ++i) {
        if (guilds[i] && guilds[i]->id() == guildId) {
            guilds.RemoveAt(i);
            // Leaving the loop right after the removal matters, as the later entries have moved
            // down by one index.
            break;
        }
    }
    guilds.Add(std::make_shared<Data::GuildProto>(*found));
    return found;
}

void GuildReplies::ApplyJoin(const Message::CommonMsgWithParam& reply) {
    if (reply.success()) {
        const auto record = ParseParam<Data::GuildDataProto>(reply.param(), "GuildDataProto");
        // The Param is parsed before the membership is looked at, so a bad one is logged even when
        // there is no membership to write to.
        if (const auto own = Membership(); record && own)
            own->SetValue(*record);
    }
    Net::ShowServerText(reply);
}

void GuildReplies::ApplyLeave(const Message::CommonMsgWithParam& reply) {
    if (reply.success()) {
        UserData::Instance().ClearGuildData();
        // Param is the JSON form of a Timestamp: an RFC 3339 text in quotes.
        std::string_view text = reply.param();
        // Strips one pair of quotes without copying; the view points into reply.param(). The size
        // test keeps a text of one single quote from matching as both its first and last
        // character.
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
            text = text.substr(1, text.size() - 2);
        platform::DateTime next;
        if (!platform::DateTime::TryParseRfc3339(text, next)) {
            // Membership() is asked again after ClearGuildData, so the next request time goes to
            // the record held after the clearing, or nowhere if there is none.
            Flint::FlintLog::LogError("公会: a Timestamp expected in Param: " + reply.param());
        } else if (const auto own = Membership()) {
            own->SetNextRequestTime(Flint::ClientTime::FromServer(next.ToUnixTimeSeconds(), 0));
        }
    }
    Net::ShowServerText(reply);
}

void GuildReplies::ApplyContribution(const Message::CommonMsgWithParam& reply) {
    if (!reply.success())
        return;
    // The Param is the balance after the contribution, not the amount spent. It has to fit 32
    // bits, otherwise it is rejected and the local balance stays.
    const auto balance = Number<std::int32_t>(reply.param());
    if (!balance) {
        Flint::FlintLog::LogError("公会: the new diamond balance expected in Param: " +
                                  reply.param());
        return;
    }
    // Read before the new value is set, because the log entry is the difference: 500 before and
    // 450 after logs a purchase of 50. An unchanged balance logs nothing.
    const std::int64_t before = Diamonds();
    UserData::Instance().Diamond()->SetValue(*balance);
    if (*balance < before)
        App::GameLogManager::OnPurchase("公会捐献钻石", 1, static_cast<double>(before - *balance));
    else if (*balance > before)
        App::GameLogManager::TDGetReward("公会捐献钻石", before, -1);
}

// A refusal goes to the log only, with no text for the player. The reply holds two lists: rewards
// fills the popup, while items is what UpdateItems receives.
void GuildReplies::ApplyGuildReward(const Message::TaskRewardMsg& reply) {
    if (!reply.success()) {
        Flint::FlintLog::LogError(reply.message());
        return;
    }
    UI::KZExtensions::PopReward(
        UI::TranslationManager::GetTransResultById(kRewardTitle),
        std::vector<Data::ItemProto>(reply.rewards().begin(), reply.rewards().end()));
    Data::Rewards::UpdateItems(&reply.items(), true, "公会");
}

void GuildReplies::ApplyKick(const std::vector<std::uint32_t>& ids,
                             const Message::CommonMsg& reply) {
    if (reply.success()) {
        if (const auto guild = Current()) {
            // Only the member ids are removed here; the cached member details stay in
            // LocalMemberMsgCache. The ids are the ones asked for, because the reply doesn't name
            // them.
            for (auto it = ids.rbegin(); it != ids.rend(); ++it)
                guild->Members()->Remove(*it);
        }
        // Comes after the removal, so that the rebuilt pages read the shortened list.
        EnableRefresh();
    }
    Net::ShowServerText(reply);
}

// Works from the player ids the reply lists, skipping and logging unreadable ones without giving
// up on the others. On success each id becomes a member and leaves the applicants. A refusal that
// still names ids also takes those applicants off, but adds no member and asks for no refresh.
void GuildReplies::ApplyAccept(const Message::CommonMsgWithParamList& reply) {
    std::vector<std::uint32_t> ids;
    for (const auto& text : reply.param()) {
        if (const auto id = Number<std::uint32_t>(text))
            ids.push_back(*id);
        else
            Flint::FlintLog::LogError("公会: a player id expected in Param: " + text);
    }
    const auto guild = Current();
    auto& applicants = GameManager::GuildApplicants();
    const auto takeApplicant = [&](std::uint32_t id) {
        for (int i = 0; i < applicants.Count(); ++i) {
            if (applicants[i] && applicants[i]->id() == id) {
                // The details have to be saved before RemoveAt, after which index i belongs to the
                // next applicant or to none.
                if (guild)
                    guild->LocalMemberMsgCache()[id] = applicants[i];
                applicants.RemoveAt(i);
                return;
            }
        }
    };
    if (reply.success() && !ids.empty()) {
        for (std::uint32_t id : ids) {
            // The id may already be in the list, for instance when the reply repeats it, so it is
            // added only when absent.
            if (guild && !guild->Members()->Contains(id))
                guild->Members()->Add(id);
            takeApplicant(id);
        }
        EnableRefresh();
    } else if (!ids.empty()) {
        for (auto it = ids.rbegin(); it != ids.rend(); ++it)
            takeApplicant(*it);
    }
    Net::ShowServerText(reply);
}

void GuildReplies::ApplyDecline(std::uint32_t otherId, bool oneKey,
                                const Message::CommonMsg& reply) {
    if (reply.success()) {
        auto& applicants = GameManager::GuildApplicants();
        // With oneKey the whole list goes and otherId is not looked at; without it just the first
        // entry of that id is removed.
        if (oneKey) {
            applicants.Clear();
        } else {
            for (int i = 0; i < applicants.Count(); ++i) {
                if (applicants[i] && applicants[i]->id() == otherId) {
                    applicants.RemoveAt(i);
                    break;
                }
            }
        }
        EnableRefresh();
    }
    Net::ShowServerText(reply);
}

void GuildReplies::ApplyDissolve(const Message::CommonMsg& reply) {
    if (reply.success()) {
        const auto guild = Current();
        const auto own = Membership();
        // Id and name are copied before ClearGuildData because the leave log needs them. The id
        // falls back to the membership and then to 0; the name has no fallback and is logged empty
        // when no guild is held.
        const std::uint32_t id = guild ? guild->ID()->Value() : (own ? own->ID()->Value() : 0);
        const std::string name = guild ? guild->Name()->Value() : std::string();
        App::GameLogManager::LogLeaveGuild(std::to_string(id), name,
                                           std::to_string(UserData::Instance().ID()->Value()));
        UserData::Instance().ClearGuildData();
        ForgetLastGuild();
    }
    Net::ShowServerText(reply);
}

void GuildReplies::ApplyGuildRaid(const Message::CommonMsgWithParam& reply) {
    if (!reply.success()) {
        ShowText(kGuildInfoFailed, "获取公会信息失败");
        return;
    }
    const auto record = ParseParam<Data::GuildProto>(reply.param(), "GuildProto");
    if (!record)
        return;
    // With a guild held only its raid is replaced, so the member list and the caches survive a
    // raid refresh. Without one, the whole record becomes the held guild. A record without a raid
    // writes a default GuildRaidRecord, so an old raid does not linger.
    if (const auto guild = Current()) {
        guild->Raid()->SetValue(
            record->has_raid() ? std::make_shared<const Data::GuildBossFightProto>(record->raid())
                               : Data::GuildRaidRecord());
        return;
    }
    SetCurrent(std::make_shared<GuildInfo>(*record));
}

void GuildReplies::ApplyReport(const Message::CommonMsgWithParam& reply) {
    if (!reply.success())
        return;
    // The Param is the number of attempts left. The attempts, the coins and the activity point
    // state are all touched only after it has been read, so a bad Param changes none of them.
    const auto chances = Number<std::int32_t>(reply.param());
    if (!chances) {
        Flint::FlintLog::LogError("公会: the attempts left expected in Param: " + reply.param());
        return;
    }
    UserData::Instance().GuildBossFightChance()->SetValue(*chances);
    Data::Rewards::SetLocalItemData(Config::ConfigsExtensions::GuildCoin_ID, kReportCoins, false);
    const auto raid = static_cast<std::int32_t>(Config::ActivityPointType::GuildRaid);
    if (Config::ConfigsExtensions::ShouldUpdateActivityPoint(raid))
        Data::UserDataServices::Current().RefreshActivityPointState(raid);
}

void GuildReplies::ApplyChestRewards(const Message::GuildRaidChestApplyMsg& reply) {
    const auto guild = Current();
    if (!reply.success() || !guild)
        return;
    for (const auto& item : reply.items()) {
        // Sets counts only for items the guild already holds; an unknown item is logged and not
        // added. Adding is left to push 196 in ApplyChestPush.
        if (const auto* held = guild->LocalChestRewards()->Find(item.id()))
            (*held)->SetValue(item.count());
        else
            Flint::FlintLog::LogError("GuildBoss配置中没有ItemId为" + std::to_string(item.id()) +
                                      "的奖励物品");
    }
    for (const auto& apply : reply.applys())
        guild->StoreApplication(apply);
    const std::uint32_t self = UserData::Instance().ID()->Value();
    // The player's own application is mirrored into RewardApplyData. If the reply has none, that
    // record keeps its earlier value.
    for (const auto& apply : reply.applys()) {
        if (apply.id() == self) {
            guild->RewardApplyData()->Update(apply);
            break;
        }
    }
}

void GuildReplies::ApplyChestRecord(const Message::GuildRaidChestApplyMsg& reply) {
    const auto guild = Current();
    if (!reply.success() || !guild)
        return;
    // The reply is the complete record, so an empty one leaves an empty list. Push 198 appends to
    // this same list.
    guild->LocalChestRewardRecord()->Clear();
    for (const auto& apply : reply.applys())
        guild->LocalChestRewardRecord()->Add(
            std::make_shared<Data::GuildRaidChestApplyData>(apply));
}

void GuildReplies::ApplyRewardApply(std::int32_t type, const Message::CommonMsgWithParam& reply) {
    const auto guild = Current();
    if (reply.success() && guild) {
        const std::uint32_t self = UserData::Instance().ID()->Value();
        if (type == 1) {
            const auto apply = ParseParam<Data::GuildRaidChestApplyProto::OneApply>(
                reply.param(), "GuildRaidChestApplyProto.OneApply");
            // The order of the tests counts: any readable application is offered to
            // StoreApplication, and the player's own record follows only if it was taken and
            // carries the player's id.
            if (apply && guild->StoreApplication(*apply) && apply->id() == self)
                guild->RewardApplyData()->Update(*apply);
        } else {
            const auto& own = guild->RewardApplyData();
            // The item id is the key to the application list, so it has to be read before it is
            // set to 0 below.
            if (auto* applications = guild->ApplicationsOf(own->ItemID()->Value()))
                applications->Remove(self);
            own->ItemID()->SetValue(0);
        }
    }
    Net::ShowServerText(reply);
}

// Command 196 sets the chest counts, 197 files or withdraws applications, and 198 reports handed
// out rewards. Other commands change nothing. All of them need a held guild, as every write goes
// into it.
void GuildReplies::ApplyChestPush(std::uint8_t command,
                                  const Message::GuildRaidChestApplyMsg& msg) {
    const auto guild = Current();
    if (!guild) {
        Flint::FlintLog::LogWarning("公会: chest push " + std::to_string(command) +
                                    " without a held guild, ignored");
        return;
    }
    // Shared by 196 and 198, with one difference: an item not held yet is added for 196 but logged
    // as an error for 198.
    const auto setCounts = [&] {
        for (const auto& item : msg.items()) {
            if (const auto* held = guild->LocalChestRewards()->Find(item.id()))
                (*held)->SetValue(item.count());
            else if (command == 196)
                guild->LocalChestRewards()->Add(item.id(),
                                                Data::MakeReactive<std::int64_t>(item.count()));
            else
                Flint::FlintLog::LogError("GuildBoss配置中没有ItemId为" +
                                          std::to_string(item.id()) + "的奖励物品");
        }
    };
    const std::uint32_t self = UserData::Instance().ID()->Value();
    switch (command) {
        case 196:
            setCounts();
            break;
        case 197:
            for (const auto& apply : msg.applys()) {
                // An item id of 0 means the player has withdrawn, so there is no item to store
                // under and the player id alone is used.
                if (apply.itemid() != 0)
                    guild->StoreApplication(apply);
                else
                    guild->WithdrawApplication(apply.id());
            }
            break;
        case 198:
            setCounts();
            for (const auto& apply : msg.applys()) {
                // A received reward ends the application: it is withdrawn and recorded, and for
                // the player's own id RewardApplyData is set back to item 0.
                guild->WithdrawApplication(apply.id());
                guild->LocalChestRewardRecord()->Add(
                    std::make_shared<Data::GuildRaidChestApplyData>(apply));
                if (apply.id() == self)
                    guild->RewardApplyData()->ItemID()->SetValue(0);
            }
            break;
        default:
            break;
    }
}

}  // namespace Orvex::Guild

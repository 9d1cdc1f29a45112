// The player model's small operations for the features: the guide cache and its finished event,
// the skill-slot message, daily-task progress, held-back battle gains, one piece's combat power,
// the regeneration countdown, get-or-create look-ups, leaving the guild locally and the channel
// SDK's role record.
#include <stdexcept>

#include "data/hero/MessageParamSkillData.h"
#include "data/hero/BattlePointRules.h"
#include "data/hero/RuneUnlockTable.h"
#include "data/modes/HunterTable.h"
#include "Configs/Hunter.pb.h"
#include "framework/ClientTime.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/Timers.h"
#include "platform/sdk/RoleInfo.h"
#include "state/model/SkillChangeMessage.h"
#include "state/model/UserDataIncludes.h"
#include "state/updates/RedPointCondition.h"
#include "state/updates/StateTargets.h"

namespace Orvex::Data {
namespace {

constexpr std::int32_t FastBattleTicket = 40;
// Key into the buffs collected by GetMaxPvpChance; the value found there is added to
// BasePvpChance.
constexpr std::uint32_t PvpChanceBonus = 305;
constexpr std::int32_t BasePvpChance = 10;
// A mask, not a bit position: 2 is binary 10, so a KickMsg of 2 or 3 passes the test in
// ShowKickMsg and 1 does not.
constexpr std::int32_t KickNoticeBit = 2;

using GuideMap = std::unordered_map<std::uint32_t, std::shared_ptr<GuideData>>;

// Creates the map on first use, so callers can take a reference without a null check. Const
// readers cannot go through here and must test the pointer themselves, as GetGuide does.
GuideMap& Map(UserData::GuideCache& cache) {
    if (!cache)
        cache = std::make_shared<GuideMap>();
    return *cache;
}

// The first element of a collection that matches, else null.
template <class Items, class Match>
auto FirstOf(const Items& items, Match match) {
    using Ref = std::remove_cvref_t<decltype(*items->begin())>;
    // Null entries are skipped, so `match` can dereference freely. The result is the collection's
    // own reference, so a change to the found object is a change to the listed one. `items` itself
    // must not be null.
    for (const auto& item : *items) {
        if (item && match(*item))
            return Ref(item);
    }
    return Ref();
}

}  // namespace

// Rebuilds the three indexes from Guides_: one by id for every guide, and a split where state 1
// means finished and any other value unfinished. No finished event is raised for guides that were
// already done.
void UserData::InitGuideCache() {
    auto& all = Map(_cachedGuides_);
    auto& finished = Map(_cachedFinishedGuides_);
    auto& unfinished = Map(_cachedUnFinishedGuides_);
    // The maps are emptied first; otherwise a second call would meet its own earlier entries and
    // report them as duplicates.
    all.clear();
    finished.clear();
    unfinished.clear();
    for (const auto& guide : *Guides_) {
        if (!guide)
            continue;
        // emplace refuses a key that is already there, which is how a repeated id is noticed. The
        // exception goes to the caller.
        if (!all.emplace(guide->ID(), guide).second)
            throw std::invalid_argument("guide " + std::to_string(guide->ID()) +
                                        " is listed twice");
        (guide->State()->Value() == 1 ? finished : unfinished)[guide->ID()] = guide;
    }
}

void UserData::AddGuide(const std::shared_ptr<GuideData>& guide) {
    if (!guide)
        return;
    auto& all = Map(_cachedGuides_);
    // A known id only has its state copied onto the cached object. The object passed in is
    // dropped, so Guides_ does not get a second entry for the same id.
    if (all.contains(guide->ID())) {
        UpdateGuide(guide);
        return;
    }
    Guides_->Add(guide);
    all[guide->ID()] = guide;
    // A guide with no state counts as unfinished.
    if (!guide->State() || guide->State()->Value() != 1) {
        Map(_cachedUnFinishedGuides_)[guide->ID()] = guide;
    } else {
        Map(_cachedFinishedGuides_)[guide->ID()] = guide;
        // Raised after the list and the maps are updated, so a handler that calls GetGuide already
        // finds the guide.
        _onGuideFinished.Invoke(guide->ID());
    }
}

// Goes through the other overload, so for an id already cached this sets state 0 and moves the
// guide to the unfinished map.
void UserData::AddGuide(std::uint32_t id) {
    auto guide = std::make_shared<GuideData>();
    guide->SetID(id);
    guide->State()->SetValue(0);
    AddGuide(guide);
}

// Works for known and unknown ids: a known guide is moved to the finished map, an unknown one is
// added already finished. Either way the finished event is raised.
void UserData::FinishGuide(std::uint32_t id) {
    auto guide = std::make_shared<GuideData>();
    guide->SetID(id);
    guide->State()->SetValue(1);
    AddGuide(guide);
}

// Changes only guides that are already cached; an unknown id is ignored, and adding is left to
// AddGuide.
void UserData::UpdateGuide(const std::shared_ptr<GuideData>& guide) {
    if (!guide || !guide->State())
        return;
    auto& all = Map(_cachedGuides_);
    const auto cached = all.find(guide->ID());
    if (cached == all.end())
        return;
    const std::uint32_t id = guide->ID();
    const std::uint32_t state = guide->State()->Value();
    // Written to the cached object, which is the one Guides_ holds, so the list and the indexes
    // show the same state.
    cached->second->State()->SetValue(state);
    if (state != 1) {
        Map(_cachedUnFinishedGuides_)[id] = cached->second;
        Map(_cachedFinishedGuides_).erase(id);
        return;
    }
    Map(_cachedFinishedGuides_)[id] = cached->second;
    Map(_cachedUnFinishedGuides_).erase(id);
    // The former state is not compared, so finishing a guide that is already finished raises the
    // event again.
    _onGuideFinished.Invoke(id);
}

std::shared_ptr<GuideData> UserData::GetGuide(std::uint32_t id) const {
    // The cache pointer is null until something has built it; that case and an unknown id both
    // give null.
    if (!_cachedGuides_)
        return nullptr;
    const auto it = _cachedGuides_->find(id);
    return it == _cachedGuides_->end() ? nullptr : it->second;
}

void UserData::SkillChange(const SkillRef& data, int skillIndex) {
    const Data::MessageParamSkillData message = SkillChangeMessage(data, skillIndex, false);
    // Without a skill the message still goes out, but the red point is left as it was.
    if (!data) {
        platform::rx::MessageBroker::Default().Publish(message);
        return;
    }
    const std::uint32_t rune = data->Rune()->Value();
    // skillIndex is an offset from the first rune condition: 0 selects Skill_EquipRune1 and 2 the
    // value two above it. The conditions must therefore stay consecutive in the enum. A condition
    // without a subject is skipped, not created.
    const auto flag = RedPointSubjects_.find(static_cast<RedPointCondition>(
        static_cast<std::int32_t>(RedPointCondition::Skill_EquipRune1) + skillIndex));
    if (flag != RedPointSubjects_.end() && flag->second) {
        bool researched = false;
        if (const auto runes = Config::RuneUnlockTable::Instance()) {
            for (const auto* row : runes->GetRunesBySkillId(data->ID())) {
                const auto owned = row ? GetRune(row->skillid()) : nullptr;
                researched = researched || (owned && owned->IsDone());
            }
        }
        // The flag lights only when one of the skill's runes is done and the skill carries none.
        // It is set before the message is published, so a receiver reads the new value.
        flag->second->SetValue(researched && rune == 0);
    }
    platform::rx::MessageBroker::Default().Publish(message);
}

platform::TimeSpan UserData::HourCostToTimeSpan(std::int32_t hours) {
    return platform::TimeSpan::FromHours(hours);
}

// `value` is an increment, not the new total: a task at 3 called with 2 ends at 5. A type with no
// task in the list is ignored.
void UserData::UpdateDailyTask(std::uint32_t type, std::int32_t value) {
    if (const auto task =
            FirstOf(DailyTasks_, [type](const TaskData& t) { return t.ID() == type; }))
        task->Value()->SetValue(task->Value()->Value() + value);
}

std::int32_t UserData::GetDailyFastBattleChance() const {
    return StateTargets::Current().TicketMaxTimes(FastBattleTicket);
}

// Moves the held-back pieces into the bag. The red point is recalculated once, after the last
// piece is in, and the early return saves that work when nothing waits.
void UserData::GetEquipsFromQueue() {
    if (EquipQueue_.empty())
        return;
    for (const auto& piece : EquipQueue_)
        Equips_->Add(piece);
    RecalculateEquipExchangeRedPoint();
    EquipQueue_.clear();
}

float UserData::CalculateEquipBuff(std::uint32_t pieceId) const {
    // Id 0 stands for no piece and gives 0 without asking the rules.
    if (pieceId == 0)
        return 0.0f;
    return static_cast<float>(Config::BattlePointRules::CalculateEquipBattlePoint(*this, pieceId));
}

void UserData::GetChestFromQueue() {
    if (ChestQueue_.empty())
        return;
    for (const auto& chest : ChestQueue_)
        BlessChests_->Add(chest);
    // Emptied after the copy, so a second call does not add the same chests again.
    ChestQueue_.clear();
}

namespace {

// Sets `countDown` to the time until `property` is full and (re)starts the countdown kept in
// `slot`, stepped once a second on the engine's clock; it ends when the property is full. A logout
// does not stop it.
void StartRegeneration(UserData::Handle& slot, const Reactive<std::int32_t>& property,
                       platform::DateTime dt, const Reactive<platform::TimeSpan>& countDown,
                       std::int32_t cd, std::int32_t max) {
    const std::int32_t v = property->Value();
    // At or above the maximum there is nothing to count. A subscription already in `slot` is not
    // disposed on this path.
    if (v >= max) {
        countDown->SetValue(platform::TimeSpan::Zero());
        return;
    }
    // `cd` is minutes per point, `dt` the moment counting began. With cd 6, max 10, value 7 and
    // 100 seconds gone, the countdown starts at 6 * 3 * 60 - 100 = 980 seconds. The product is
    // taken in 64 bits so that it does not overflow.
    const auto elapsed = static_cast<std::int64_t>((Flint::ClientTime::Now() - dt).TotalSeconds());
    countDown->SetValue(platform::TimeSpan::FromSeconds(
        static_cast<double>(static_cast<std::int64_t>(cd) * (max - v) * 60 - elapsed)));
    // The previous countdown must end before the new one starts, or two ticks would step the same
    // values each second.
    if (slot)
        slot->Dispose();
    const std::int64_t period = static_cast<std::int64_t>(cd) * 60;
    // The tick ends its own subscription through a weak cell: a strong hold of its own handle
    // would keep it alive for ever.
    auto self = std::make_shared<std::weak_ptr<platform::rx::Disposable::State>>();
    // If the cell is still empty or the subscription is already gone, lock() gives null and
    // stopping does nothing.
    auto stop = [self] {
        if (auto state = self->lock())
            platform::rx::Disposable(std::move(state)).Dispose();
    };
    // The reactives are captured by copy, because the parameters are references that are not valid
    // once this call has returned, while the ticks come later.
    const platform::rx::Disposable handle = platform::rx::Interval(1.0).Subscribe(
        [property, countDown, period, max, stop](std::int64_t) {
            // The value may have been filled from elsewhere since the last tick; then nothing more
            // is stepped.
            if (property->Value() >= max) {
                stop();
                return;
            }
            const auto left = countDown->Value() - platform::TimeSpan::FromSeconds(1);
            countDown->SetValue(left);
            const auto seconds = static_cast<std::int64_t>(left.TotalSeconds());
            // A point is due whenever the time left is a whole number of periods. From 980 seconds
            // with period 360, the value 7 becomes 8 at 720, 9 at 360 and 10 at 0. The `period >
            // 0` test keeps a zero `cd` from dividing by zero.
            if (period > 0 && seconds % period == 0)
                property->SetValue(property->Value() + 1);
            // Checked again so that the tick granting the last point also ends the countdown, not
            // the one after it.
            if (property->Value() >= max)
                stop();
        });
    *self = handle.GetState();
    // Kept so that the next start on this slot can dispose it.
    slot = handle;
}

}  // namespace

void UserData::SetVitalityHPTime(const Reactive<std::int32_t>& property, DateTime dt,
                                 const Reactive<platform::TimeSpan>& countDown, std::int32_t cd,
                                 std::int32_t max) {
    // One countdown for every caller of this form: starting one stops the previous.
    StartRegeneration(_countDownVitalityHPTimeCouroutine_, property, dt, countDown, cd, max);
}

void UserData::StartHuntRegeneration() {
    // The stored hunts count on their own routine: the treasure map's action points hold the
    // shared one.
    const auto hunter = Config::HunterTable::Instance();
    if (hunter == nullptr)
        return;
    const Config::HunterConfig& row = hunter->HunterConfig();
    // The maximum is worked out once and captured by the tick, so a later change of it takes
    // effect only when this is called again.
    StartRegeneration(_huntRegeneration_, VitalityHP_, VitalityHPTime_, VitalityHPTimeObservable_,
                      row.apcd(), hunter->GetMaxHP(*this));
}

// Get-or-create: an unknown id is listed with count 0, so the caller always has something to
// observe. Later calls with the same id return the same observable.
Reactive<std::int32_t> UserData::GetSuperfluousSupporterCountObservable(std::uint32_t id) {
    auto record = FirstOf(SuperfluousSupporters_,
                          [id](const SuperfluousSupporterData& s) { return s.ID() == id; });
    if (!record) {
        record = std::make_shared<SuperfluousSupporterData>();
        record->SetID(id);
        record->Count()->SetValue(0);
        SuperfluousSupporters_->Add(record);
    }
    return record->Count();
}

// A plain look-up, as are the two below: an unknown id gives null and adds nothing, unlike
// GetActivityShopData and GetOrAddSingleBoss.
std::shared_ptr<HeroTaskData> UserData::GetHeroTask(std::uint32_t id) const {
    return FirstOf(HeroTasks_, [id](const HeroTaskData& t) { return t.Id() == id; });
}

std::shared_ptr<PointTaskData> UserData::GetPointTask(std::uint32_t id) const {
    return FirstOf(PointTasks_, [id](const PointTaskData& t) { return t.Id() == id; });
}

std::shared_ptr<LimitGiftData> UserData::GetLimitGift(std::uint32_t key) const {
    return FirstOf(LimitGifts_, [key](const LimitGiftData& g) { return g.Key() == key; });
}

std::shared_ptr<ActivityShopData> UserData::GetActivityShopData(std::uint32_t key) {
    if (auto shop =
            FirstOf(ActivityShops_, [key](const ActivityShopData& s) { return s.Key() == key; }))
        return shop;
    auto shop = std::make_shared<ActivityShopData>();
    shop->SetKey(key);
    // A new shop starts at the turn StateTargets supplies, or at 1 if it has none. It is set
    // before Add, so the list receives a complete entry.
    shop->CurrentTurn()->SetValue(StateTargets::Current().ActivityShopFirstTurn(key).value_or(1));
    ActivityShops_->Add(shop);
    return shop;
}

std::shared_ptr<SingleBossFightData> UserData::GetOrAddSingleBoss(std::uint32_t activityId) {
    if (auto boss = FirstOf(SingleBosses_, [activityId](const SingleBossFightData& b) {
            return b.ActivityId() == activityId;
        }))
        return boss;
    auto boss = std::make_shared<SingleBossFightData>();
    boss->SetActivityId(activityId);
    // A boss not seen before starts at 100, set before it joins the list.
    boss->BossHP()->SetValue(100);
    SingleBosses_->Add(boss);
    return boss;
}

// The guild object stays in place and its values are reset, so whoever holds it or observes its
// fields sees the change. KickMsg is not among the values reset here; ShowKickMsg clears it on
// confirmation.
void UserData::ClearGuildData() {
    StateTargets::Current().ClearCurrentGuild();
    if (const auto& guild = GuildData_->Value()) {
        guild->ID()->SetValue(0);
        guild->Name()->SetValue(std::string());
        guild->Level()->SetValue(0);
        guild->Active()->SetValue(0);
    }
}

void UserData::ShowKickMsg() {
    const auto guild = GuildData_->Value();
    if (!guild || (guild->KickMsg()->Value() & KickNoticeBit) == 0)
        return;
    StateTargets& targets = StateTargets::Current();
    targets.PopFloatingBar(Flint::FlintExtensions::TextById(10020, "你已退出公会"));
    // Held weakly so that an open dialog does not keep the guild object alive; if it is gone by
    // the time of the confirmation, nothing is written.
    std::weak_ptr<::Orvex::Data::GuildData> weak = guild;
    targets.KickoutGuildMsgConfirm([weak] {
        // The whole value is cleared, not just the tested bit, and only on confirmation: until
        // then another call shows the notice again.
        if (const auto held = weak.lock())
            held->KickMsg()->SetValue(0);
    });
}

std::int32_t UserData::GetMaxPvpChance() const {
    Config::BattlePointRules::BuffDictionary buffs;
    Config::BattlePointRules::AddGuildBuffs(*this, buffs);
    const auto bonus = buffs.find(PvpChanceBonus);
    if (bonus == buffs.end())
        return BasePvpChance;
    // The sum is made in float and then cut to a whole number: a bonus of 2.7 on the base of 10
    // gives 12.
    return static_cast<std::int32_t>(static_cast<float>(BasePvpChance) + bonus->second);
}

std::shared_ptr<SupporterArtifactData> UserData::GetSupporterArtifact(std::uint32_t id) const {
    const auto it = CachedSupporterArtifacts_.find(id);
    // An entry with a null holder counts as missing, so the caller has a single null case to
    // handle.
    return it == CachedSupporterArtifacts_.end() || !it->second ? nullptr : it->second->Data();
}

std::shared_ptr<ArtifactBuildInfoData> UserData::GetMarkedArtifactBuildInfo(
    std::uint32_t id) const {
    const auto it = CachedMarkedBuildInfos_.find(id);
    return it == CachedMarkedBuildInfos_.end() ? nullptr : it->second;
}

// Slots are numbered from 1, the returned places from 0: with slots 1 and 3 free the result is {0,
// 2}. With no slot free it is empty.
std::vector<std::int32_t> UserData::FindEmpty() const {
    std::vector<std::int32_t> places;
    for (int n = 1; n <= 3; ++n) {
        if (GuildMissionSupporter(n)->Value() == 0)
            places.push_back(n - 1);
    }
    return places;
}

platform::sdk::RoleInfo UserData::ToSDKRoleInfo() const {
    platform::sdk::RoleInfo role;
    role.roleBalance = std::to_string(Diamond_->Value());
    role.roleId = std::to_string(ID_->Value());
    role.roleLevel = std::to_string(CurrentLevel_->Value());
    // Only 0 selects the first text; every other value gives the second.
    role.roleGender = Gender_->Value() == 0 ? Flint::FlintExtensions::TextById(10021, "男")
                                            : Flint::FlintExtensions::TextById(10022, "女");
    role.roleName = Name_->Value().value_or(std::string());
    role.rolePower = std::to_string(CombatPoint_->Value());
    role.serverId = std::to_string(ServerId());
    // The server's id doubles as its name.
    role.serverName = role.serverId;
    role.vipLevel = "0";
    role.roleCreateTime = std::to_string(Flint::FlintExtensions::toUnixtimestamp(RegisterTime_));
    // Without a guild object the party fields keep what RoleInfo starts with. After ClearGuildData
    // the object can still be there, and then the id is sent as "0" with an empty name.
    if (const auto& guild = GuildData_->Value()) {
        role.partyId = std::to_string(guild->ID()->Value());
        role.partyName = guild->Name()->Value().value_or(std::string());
    }
    return role;
}

}  // namespace Orvex::Data

// Post-processing's wiring: the unlock watchers, the derived values and red points kept current by
// subscriptions (each handler also runs once at subscription, which is their first computation after
// login), the one pass over the red points without sources, the treasure-map action points earned
// while away and the reward flags of the running point activities.
#include <algorithm>

#include "data/hero/PromotionConfigTable.h"
#include "data/idle/OnHookCalculater.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/SystemUnlockType.h"
#include "data/progression/UnlockConditionsTable.h"
#include "framework/AudioManager.h"
#include "platform/engine/AudioSource.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "platform/sdk/RoleInfo.h"
#include "state/local/LocalData.h"
#include "state/model/UserDataIncludes.h"
#include "state/updates/PostProcessSteps.h"
#include "state/updates/RedPointCondition.h"
#include "state/updates/StateTargets.h"

namespace Orvex::Data::postprocess {
namespace {

using Config::SystemUnlockType;

constexpr std::uint32_t DrawItem = 108001;
constexpr std::uint32_t FriendDrawItem = 100018;
// With no free friend draw left, this many of FriendDrawItem are needed to light the friend draw
// point.
constexpr std::int64_t FriendDrawAmount = 30;
constexpr std::int32_t ActionPointCap = 150;
// Used in both directions by CatchUpActionPoints: to turn minutes into points and to turn the
// points granted back into minutes.
constexpr std::int32_t MinutesPerActionPoint = 5;

bool Unlocked(const UserData& user, SystemUnlockType type) {
    return Config::SystemUnlockConfigTable::IsSystemUnlocked(user.SystemUnlock()->Value(), type);
}

// A condition that is missing or null in the map is skipped, so callers needn't check and no entry
// is created by accident.
void SetFlag(UserData& user, RedPointCondition condition, bool value) {
    const auto it = user.RedPointSubjects().find(condition);
    if (it != user.RedPointSubjects().end() && it->second)
        it->second->SetValue(value);
}

// Works only while the numbered conditions have consecutive values: Equip_Better1 with offsets 0
// to 7 must reach the eight slots' flags.
RedPointCondition Numbered(RedPointCondition first, int offset) {
    return static_cast<RedPointCondition>(static_cast<std::int32_t>(first) + offset);
}

void BagFullRule(UserData& user) {
    if (!user.RedPointSubjects().contains(RedPointCondition::Equip_BagFull))
        return;
    // Full means at or above the limit: with room for 100 pieces, the 100th sets the flag. It
    // shows only once the smithy is unlocked, so this rule must run again after a change to the
    // bag or to the unlocks.
    const bool full = static_cast<std::int32_t>(user.EquipsInBag().size()) >=
                      OnHookCalculater::GetMaxEquipCount(user);
    SetFlag(user, RedPointCondition::Equip_BagFull,
            full && Unlocked(user, SystemUnlockType::Smithy));
}

bool Worn(const UserData& user, std::uint32_t id) {
    const auto worn = user.GetEquips();
    return std::find(worn.begin(), worn.end(), id) != worn.end();
}

// The bag is the owned pieces minus the worn ones, built anew because a slot change can move one
// piece in and another out. Null entries are left out.
void RebuildBag(UserData& user) {
    user.EquipsInBag().clear();
    for (const auto& piece : *user.Equips()) {
        if (piece && !Worn(user, piece->ID()))
            user.EquipsInBag().push_back(piece);
    }
}

// The group owns the subscription, and the handler is copied into it because it outlives this
// call. It also runs right away, so callers need no first call of their own.
template <class Source, class Handler>
void Every(const UserData::GroupPtr& group, const Source& source, Handler handler) {
    group->Add(source->Subscribe([handler](const auto&) { handler(); }));
}

// For handlers that must not run at wiring, or whose caller makes the first call itself. A caller
// that does neither leaves its value uncomputed until the source next changes.
template <class Source, class Handler>
void SkipCurrent(const UserData::GroupPtr& group, const Source& source, Handler handler) {
    group->Add(
        source->SkipLatestValueOnSubscribe().Subscribe([handler](const auto&) { handler(); }));
}

// The latest counts of two items, for the draw flags: kept from their count streams.
struct DrawCounts {
    std::int64_t draw = 0;
    std::int64_t friendDraw = 0;
};

}  // namespace

// Without the config table nothing is watched. A kind the targets can't watch is logged, and the
// other kinds are still wired.
void WatchUnlockConditions(UserData& user) {
    const auto table = Config::SystemUnlockConfigTable::Instance();
    if (!table)
        return;
    for (const auto& [kind, ids] : table->GetAllKindsOfCondition()) {
        if (!StateTargets::Current().WatchUnlockCondition(user, kind, ids))
            Flint::FlintLog::LogError("系统解锁条件" + std::to_string(kind) + "没有实现",
                                      Flint::FlintLogType::UI);
    }
}

void WireDerivedValues(UserData& user) {
    // The handlers keep this raw pointer, so the user data must outlive the subscriptions. They
    // are stored in the user's own groups; running this function again without emptying those
    // groups would make each change be handled twice.
    UserData* u = &user;
    const auto& character = user.CharacterDisposables();
    const auto& equip = user.EquipDisposables();

    // 10: level-up effects.
    SkipCurrent(character, user.CurrentLevel(), [u] {
        // The current level is skipped at subscription, so a login plays no sound and reports no
        // role. In the tutorial, level changes do neither.
        StateTargets& targets = StateTargets::Current();
        if (targets.InTutorialMode())
            return;
        if (auto* audio = Flint::AudioManager::Instance())
            audio->PlaySound(Flint::AudioManager::SoundType::upgrade);
        targets.UpdateRole(u->ToSDKRoleInfo());
    });
    // 11: the promotion point, the buildings and the account level, on either level.
    auto promotion = [u] {
        if (u->RedPointSubjects().contains(RedPointCondition::Character_Evolve)) {
            const auto table = Config::PromotionConfigTable::Instance();
            const auto conditions = Config::UnlockConditionsTable::Instance();
            // A table that isn't loaded turns the flag off. The buildings and the account level
            // below are updated whether or not the flag exists.
            SetFlag(*u, RedPointCondition::Character_Evolve,
                    table && conditions && table->CanPromotion(*u, *conditions));
        }
        u->RecalculateAllBuilding();
        StateTargets::Current().SetAccountLevel(u->GetUniqueLevel());
    };
    Every(character, user.CurrentLevel(), promotion);
    Every(character, user.InternalLevel(), promotion);

    // 12 to 15: the bag, the better-piece and upgrade points, the bag-full flag.
    auto slotsChanged = [u] {
        // The bag must be rebuilt first, because the bag-full rule counts it.
        RebuildBag(*u);
        u->RecalculateEquipExchangeRedPoint();
        BagFullRule(*u);
    };
    // The first run is made by hand and once, as the eight slot subscriptions below skip their
    // current values.
    slotsChanged();
    for (int n = 1; n <= 8; ++n)
        SkipCurrent(equip, user.Equip(n), slotsChanged);
    // The bag-full flag also depends on the smithy unlock, so it has to follow unlock changes
    // while the bag stays the same.
    Every(equip, user.SystemUnlock(), [u] { BagFullRule(*u); });
    for (int n = 1; n <= 8; ++n)
        SkipCurrent(equip, user.Equip(n), [u, n] { u->RecalculateEquipUpgradeRedPoint(n); });
    equip->Add(user.Equips()->ObserveAdd().Subscribe([u](const auto& e) {
        // A piece that is already worn when it is added stays out, in line with RebuildBag.
        if (!e.Value || Worn(*u, e.Value->ID()))
            return;
        u->EquipsInBag().push_back(e.Value);
        BagFullRule(*u);
    }));
    equip->Add(user.Equips()->ObserveRemove().Subscribe([u](const auto& e) {
        if (!e.Value)
            return;
        auto& bag = u->EquipsInBag();
        // Only the piece that was removed leaves the bag. If it was worn it isn't in there, and
        // the erase does nothing.
        bag.erase(std::remove(bag.begin(), bag.end(), e.Value), bag.end());
        BagFullRule(*u);
    }));
    equip->Add(user.Equips()->ObserveReset().Subscribe([u](auto) {
        // After a reset no pieces are left to compare, so the bag-full flag and the eight
        // better-piece flags are cleared directly instead of recalculated.
        u->EquipsInBag().clear();
        SetFlag(*u, RedPointCondition::Equip_BagFull, false);
        for (int n = 0; n < 8; ++n)
            SetFlag(*u, Numbered(RedPointCondition::Equip_Better1, n), false);
    }));

    // 16, 17: blessings, special items, the chest count.
    user.RecalculateBlessRedPoint();
    user.RecacluateSpecialItemRedPoint();
    auto countChests = [u] { u->BlessChestCount()->SetValue(u->BlessChests()->Count()); };
    countChests();
    character->Add(
        user.BlessChests()->ObserveAdd().Subscribe([countChests](const auto&) { countChests(); }));
    character->Add(user.BlessChests()->ObserveRemove().Subscribe(
        [countChests](const auto&) { countChests(); }));

    // 18 to 20: upgrades, gems and sockets.
    for (int n = 1; n <= 8; ++n) {
        auto upgrade = [u, n] { u->RecalculateEquipUpgradeRedPoint(n); };
        // The upgrade point of a slot is refreshed by its upgrade level, its evolve level and the
        // character level, so a change of character level refreshes all eight slots.
        Every(equip, user.Upgrade(n), upgrade);
        Every(equip, user.EquipEvolveLevel(n), upgrade);
        Every(equip, user.CurrentLevel(), upgrade);
    }
    for (int n = 1; n <= 24; ++n) {
        auto gems = [u] { u->RecalculateAllGemRedPoint(); };
        gems();
        SkipCurrent(character, user.Gem(n), gems);
        SkipCurrent(character, user.EquipSocket(), gems);
    }
    // Any change to the sockets recalculates all 24 punch points.
    Every(character, user.EquipSocket(), [u] {
        for (int n = 1; n <= 24; ++n)
            u->RecalculateSocketPunchRedPoint(n);
    });

    // 21 to 24: skills, artifacts, online rewards, new supporters.
    user.RecalculateSkillUpgradeRedPoint();
    user.RecalculateAllArtifactRedPoints();
    Every(character, user.Artifact(), [u] { u->RecalculateEquipedArtifactRedPoint(); });
    Every(character, user.OnlineRewardCount(), [u] { u->RecalculateOnlineRewardRedPoint(); });
    // Follows additions only, so supporters already held at wiring don't get the point for new
    // ones.
    user.SupporterDisposables()->Add(user.Supporters()->ObserveAdd().Subscribe([u](const auto& e) {
        if (e.Value)
            u->AddNewSupporterRedPoint(e.Value->ID());
    }));

    // 25, 26: the draw points from the draw unlock and the two item counts.
    auto counts = std::make_shared<DrawCounts>();
    // The normal draw needs one item. The friend draw needs a free draw or 30 items: without a
    // free draw, 29 leave it off and 30 light it. Both stay off until draws are unlocked.
    auto draws = [u, counts] {
        const bool unlocked = Unlocked(*u, SystemUnlockType::Draw);
        SetFlag(*u, RedPointCondition::Daily_Draw, unlocked && counts->draw > 0);
        SetFlag(*u, RedPointCondition::Draw_FreeFriend,
                unlocked && (u->DailyFreeFriendDrawCount()->Value() > 0 ||
                             counts->friendDraw >= FriendDrawAmount));
    };
    character->Add(user.GetItemCountObservable(DrawItem).Subscribe([counts, draws](std::int64_t c) {
        // Each stream stores its count before the flags are computed. Until a stream has delivered
        // its first value, its count stands at 0.
        counts->draw = c;
        draws();
    }));
    character->Add(
        user.GetItemCountObservable(FriendDrawItem).Subscribe([counts, draws](std::int64_t c) {
            counts->friendDraw = c;
            draws();
        }));
    Every(character, user.SystemUnlock(), draws);
    Every(character, user.DailyFreeFriendDrawCount(), draws);

    // 27: the new-build point, raised once per device.
    Every(character, user.SystemUnlock(), [u] {
        // The local data is keyed by the condition's number. Once that number is there, later
        // unlock changes leave the point alone.
        if (!Unlocked(*u, SystemUnlockType::SupporterArtifact) ||
            LocalData::Instance().RedPointState().contains(
                static_cast<std::int32_t>(RedPointCondition::Smithy_Build_New)))
            return;
        SetFlag(*u, RedPointCondition::Smithy_Build_New, true);
        u->UpdateBClassRedpoint({RedPointCondition::Smithy_Build_New});
    });
}

void RecalculateUnwiredRedPoints(UserData& user) {
    // Each computation on its own: one that fails (a table not loaded) is logged and the others
    // still run.
    using Step = void (UserData::*)();
    // The names serve the error log only. The steps run in this order, and a new computation joins
    // by adding a row.
    static constexpr std::pair<const char*, Step> steps[] = {
        {"RecalculateHeroTasks", &UserData::RecalculateHeroTasks},
        {"RecalculateDailyLogin", &UserData::RecalculateDailyLogin},
        {"RecalculateFirstCharge", &UserData::RecalculateFirstCharge},
        {"RecalculateSevenDays", &UserData::RecalculateSevenDays},
        {"RecalculateSevenDaysCarnival", &UserData::RecalculateSevenDaysCarnival},
        {"RecalculateMonthCard", &UserData::RecalculateMonthCard},
        {"RecalculateNewMail", &UserData::RecalculateNewMail},
        {"RecalculateDailyTasks", &UserData::RecalculateDailyTasks},
        {"RecalculateVipRedPoint", &UserData::RecalculateVipRedPoint},
        {"RecalculateAchievement", &UserData::RecalculateAchievement},
        {"RecalculateDailyActivityTicket", &UserData::RecalculateDailyActivityTicket},
        {"RecalculateVitalityHP", &UserData::RecalculateVitalityHP},
        {"RecalculateNewFans", &UserData::RecalculateNewFans},
        {"RecalculateGuildNewApplicant", &UserData::RecalculateGuildNewApplicant},
        {"RecalculateAllPlayMethodChance", &UserData::RecalculateAllPlayMethodChance},
        {"RecalculateMonsterFestivalNewMonster", &UserData::RecalculateMonsterFestivalNewMonster},
        {"RecalculateTreasureBoxKey", &UserData::RecalculateTreasureBoxKey},
        {"RecalculateTreasureBoxReward", &UserData::RecalculateTreasureBoxReward},
        {"RecalculateActivityVow", &UserData::RecalculateActivityVow},
        {"RecalculateActivityDailyGift", &UserData::RecalculateActivityDailyGift},
        {"RecalculateActivityTemplate", &UserData::RecalculateActivityTemplate},
    };
    for (const auto& [name, step] : steps) {
        try {
            (user.*step)();
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string(name) + ": " + e.what());
        }
    }
}

void CatchUpActionPoints(UserData& user) {
    const auto& map = user.SearchMapData();
    if (!map)
        return;
    const std::int32_t a = map->ActionPoint()->Value();
    // Points at or above the cap are left alone and earn nothing for the time away.
    if (a < ActionPointCap) {
        const auto minutes = static_cast<std::int64_t>(
            (Flint::ClientTime::Now() - map->ActionPointTime()).TotalMinutes());
        // Whole points only: 23 minutes give 4 points, and the 3 minutes left over aren't lost,
        // since the time below moves by granted points. The sum stays in 64 bits until it is
        // clamped.
        const std::int64_t gained = minutes / MinutesPerActionPoint;
        const auto n =
            static_cast<std::int32_t>(std::clamp<std::int64_t>(a + gained, 0, ActionPointCap));
        map->ActionPoint()->SetValue(n);
        // The time moves on by the points really granted. From 140 points and 23 minutes, n is 144
        // and the time moves 20 minutes. From 148 and 60 minutes, 12 are earned but n stops at
        // 150, so it moves 10.
        map->SetActionPointTime(map->ActionPointTime() +
                                platform::TimeSpan::FromMinutes((n - a) * MinutesPerActionPoint));
    }
    // Runs at the cap too, so the running timer is set up in either case and starts from the
    // caught-up values.
    user.SetVitalityHPTime(map->ActionPoint(), map->ActionPointTime(),
                           map->ActionPointTimeObservable(), MinutesPerActionPoint, ActionPointCap);
}

void PrepareActivityRewardFlags(UserData& user) {
    StateTargets& targets = StateTargets::Current();
    // Makes a flag for each index from 0 to count - 1. An existing flag is kept, so a reward
    // already taken stays taken, and several rows can add to the same data. Null data is skipped.
    auto addFlags = [](const std::shared_ptr<ActivityPointData>& data, std::int32_t count) {
        for (std::int32_t i = 0; data && i < count; ++i)
            data->IsRewardGet().try_emplace(i, MakeReactive<bool>(false));
    };
    // Read once, so all windows are judged against the same moment.
    const platform::DateTime now = Flint::ClientTime::Now();
    for (const auto& row : targets.ActivityPointRows()) {
        const auto start = user.RegisterTime() + platform::TimeSpan::FromDays(row.StartDay);
        const auto end = user.RegisterTime() + platform::TimeSpan::FromDays(row.EndDay);
        // The start counts as inside and the end as outside. Days run from the moment of
        // registration, not from midnight: days 0 to 7 end exactly 168 hours after it.
        if (now < start || now >= end)
            continue;
        addFlags(user.ActivityPointData(), row.RewardCount);
        user.RecalculateActivityPoint();
    }
    for (const auto& row : targets.ActivityConsumeRows()) {
        platform::DateTime start;
        platform::DateTime end;
        // These windows are fixed dates from the config rather than days since registration. An
        // unreadable one throws and ends the function, so the rows after it and the beginner flags
        // aren't prepared.
        if (!platform::DateTime::TryParse(row.StartTime, start) ||
            !platform::DateTime::TryParse(row.EndTime, end))
            throw std::invalid_argument("consumption reward window \"" + row.StartTime +
                                        "\" to \"" + row.EndTime + "\" does not read as dates");
        if (now < start || now >= end)
            continue;
        addFlags(user.ActivityConsumeData(), row.RewardCount);
        user.RecalculateActivityConsume();
    }
    // No window is checked here; flags are made for each count the targets return.
    for (std::int32_t count : targets.BeginnerActivityRewardCounts())
        addFlags(user.ActivityBeginning7DaysData(), count);
}

}  // namespace Orvex::Data::postprocess

// The red points of play methods, mail and social: the play-method chances (the guild boss's once
// the guild record is fetched), the festival bosses shown as new, the exploration action points, the
// mailbox, and the recorded fan and applicant points.
#include <array>
#include <charconv>
#include <set>
#include <string>

#include "data/core/SystemLimitManager.h"
#include "data/modes/BossFightConfigTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/SystemUnlockType.h"
#include "data/progression/UnlockConditionsTable.h"
#include "state/records/SearchMapDataDefine.h"
#include "framework/ClientTime.h"
#include "platform/storage/PlayerPrefs.h"
#include "state/model/UserDataIncludes.h"
#include "state/model/UserDataServices.h"
#include "state/records/GuildData.h"
#include "state/records/MailData.h"
#include "state/updates/StateTargets.h"
#include "state/updates/redpoints/RedPointFlags.h"
#include "framework/FlintLog.h"

namespace Orvex::Data {
namespace {

constexpr std::uint32_t MaskBits = 32;

bool FestivalOpen(const UserData& user) {
    return Config::SystemUnlockConfigTable::IsSystemUnlocked(
        user.SystemUnlock()->Value(), Config::SystemUnlockType::MonsterFestival);
}

// The shown bosses live in two stored preferences: "NewMonster"+id keeps its 32-bit mask of bosses
// 0 to 31 as it always has; bosses from 32 on, which the mask cannot tell apart, are listed in
// "NewMonsterHigh"+id ("33,40"). A list that does not read as ids counts as none shown.
std::string MaskKey(const UserData& user) {
    return "NewMonster" + std::to_string(user.ID()->Value());
}
std::string HighKey(const UserData& user) {
    return "NewMonsterHigh" + std::to_string(user.ID()->Value());
}

std::set<std::uint32_t> ReadHighShown(const UserData& user) {
    std::set<std::uint32_t> ids;
    const std::string text = platform::PlayerPrefs::GetString(HighKey(user));
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        std::uint32_t id = 0;
        const auto [end, error] = std::from_chars(text.data() + from, text.data() + comma, id);
        if (error != std::errc() || end != text.data() + comma || id < MaskBits)
            return {};
        ids.insert(id);
        from = comma + 1;
    }
    return ids;
}

void WriteHighShown(const UserData& user, const std::set<std::uint32_t>& ids) {
    std::string text;
    for (std::uint32_t id : ids)
        text += (text.empty() ? "" : ",") + std::to_string(id);
    platform::PlayerPrefs::SetString(HighKey(user), text);
}

bool Shown(const UserData& user, std::uint32_t id, const std::set<std::uint32_t>& high) {
    if (id >= MaskBits)
        return high.contains(id);
    return (static_cast<std::uint32_t>(user._monsterFestivalNewMonsterShowed()) & (1u << id)) != 0;
}

// Every festival boss now reachable and not yet shown is flagged; flags are never cleared here.
void CalculateMonsterFestivalNewMonster(UserData& user) {
    if (!FestivalOpen(user))
        return;
    const auto table = Config::BossFightConfigTable::Instance();
    const auto conditions = Config::UnlockConditionsTable::Instance();
    if (!table || !conditions)
        return;
    const auto high = ReadHighShown(user);
    const std::uint32_t limit = Config::SystemLimitManager::GetMaxMonsterFestivalId();
    for (const auto& entry : table->Contents()) {
        const std::uint32_t id = entry.key();
        if (id > limit || Shown(user, id, high))
            continue;
        const auto flag = user.MonsterFestivalNewMonsterObservable().find(id);
        if (flag != user.MonsterFestivalNewMonsterObservable().end() && flag->second &&
            table->IsUnlocked(entry.value(), *conditions, user))
            flag->second->SetValue(true);
    }
}

using Config::SystemUnlockType;
using C = RedPointCondition;

struct PlayMethod {
    SystemUnlockType system;
    C tip;
    C chance;
    Reactive<std::int32_t> (*counter)(const UserData&);
};

Reactive<std::int32_t> NoCounter(const UserData&) {
    return nullptr;
}

const std::array<PlayMethod, 6>& PlayMethods() {
    static const std::array<PlayMethod, 6> rows{{
        {SystemUnlockType::MonsterFestival, C::PlayMethod_MonsterFestivalNew,
         C::PlayMethod_MonsterFestivalChance,
         [](const UserData& u) { return u.BossFightChance(); }},
        {SystemUnlockType::Trial, C::PlayMethod_TrialNew, C::PlayMethod_TrialChance,
         [](const UserData& u) { return u.TrialChance(); }},
        {SystemUnlockType::Duel, C::PlayMethod_DuelNew, C::PlayMethod_DuelChance,
         [](const UserData& u) { return u.PVPChance(); }},
        {SystemUnlockType::Raid, C::PlayMethod_RaidNew, C::PlayMethod_RaidChance,
         [](const UserData& u) { return u.RaidChance(); }},
        // The guild-boss chance has its own rule (GuildBossChance).
        {SystemUnlockType::Guild, C::PlayMethod_GuildBoss, C::PlayMethod_GuildBossChance,
         NoCounter},
        {SystemUnlockType::Tower, C::PlayMethod_Tower, C::PlayMethod_TowerChance, NoCounter},
    }};
    return rows;
}

bool RaidClosedToday() {
    const auto day = Flint::ClientTime::Today().DayOfWeek();
    return day >= platform::DayOfWeek::Monday && day <= platform::DayOfWeek::Thursday;
}

// The guild-boss chance: once the guild record is known, the counter (while the tip is dark) and the
// GuildBoss system flag together; a counter change alone writes the point from the counter.
void GuildBossChance(UserData& user, const UserData::GroupPtr& group, Reactive<bool> tip) {
    UserData* u = &user;
    auto chanceOk = MakeReactive<bool>(false);
    auto unlocked = MakeReactive<bool>(false);
    std::weak_ptr<platform::rx::CompositeDisposable> weak = group;
    UserDataServices::Current().GetGuildInfo([u, weak, tip, chanceOk, unlocked](bool ok) {
        const auto owner = weak.lock();
        if (!ok || !owner)
            return;
        constexpr C condition = C::PlayMethod_GuildBossChance;
        StateTargets& targets = StateTargets::Current();
        const auto& guild = u->GuildData()->Value();
        const bool same = guild && targets.HasCurrentGuild() &&
                          guild->ID()->Value() == targets.CurrentGuildId() &&
                          targets.CurrentGuildHasRaid();
        if (same) {
            owner->Add(
                u->GuildBossFightChance()->Subscribe([u, tip, chanceOk, condition](std::int32_t n) {
                    const bool on = !tip->Value() && n > 0;
                    chanceOk->SetValue(on);
                    redpoints::Set(*u, condition, on);
                }));
        }
        owner->Add(u->SystemUnlock()->Subscribe([unlocked](std::int64_t flags) {
            unlocked->SetValue((static_cast<std::uint64_t>(flags) &
                                static_cast<std::uint64_t>(SystemUnlockType::GuildBoss)) != 0);
        }));
        // The merged watch is held by the two flags it reads: it holds them weakly, or each would
        // keep the other alive after the group goes.
        std::weak_ptr<platform::rx::ReactiveProperty<bool>> chanceWeak = chanceOk;
        std::weak_ptr<platform::rx::ReactiveProperty<bool>> unlockedWeak = unlocked;
        owner->Add(platform::rx::Observable<bool>(*chanceOk).Merge(*unlocked).Subscribe(
            [u, chanceWeak, unlockedWeak, condition](bool) {
                const auto chance = chanceWeak.lock();
                const auto open = unlockedWeak.lock();
                redpoints::Set(*u, condition, chance && open && chance->Value() && open->Value());
            }));
    });
}

// A chance point: lit while the counter is above 0 and the mode's new-mode tip is not showing.
void RecalculatePlayMethodChance(UserData& user, const PlayMethod& row) {
    if (!redpoints::Registered(user, row.chance))
        return;
    const auto& group = user.PrepareRedPointGroup(row.chance);
    if (row.chance == C::PlayMethod_GuildBossChance) {
        if (const auto* tip = redpoints::Flag(user, row.tip))
            GuildBossChance(user, group, *tip);
        return;
    }
    const auto counter =
        row.chance == C::PlayMethod_RaidChance && RaidClosedToday() ? nullptr : row.counter(user);
    const auto* tip = redpoints::Flag(user, row.tip);
    if (!counter || !tip)
        return;
    UserData* u = &user;
    const Reactive<bool> tipFlag = *tip;
    group->Add(counter->Subscribe([u, tipFlag, row](std::int32_t n) {
        redpoints::Set(*u, row.chance, !tipFlag->Value() && n > 0);
    }));
}

// A flag that records every value it takes.
void RecordEveryValue(UserData& user, C condition) {
    const auto* flag = redpoints::Flag(user, condition);
    if (!flag)
        return;
    UserData* u = &user;
    user.PrepareRedPointGroup(condition)->Add(
        (*flag)->Subscribe([u, condition](bool) { u->UpdateBClassRedpoint({condition}); }));
}

}  // namespace

void UserData::RecalculateAllPlayMethodChance() {
    for (const PlayMethod& row : PlayMethods()) {
        auto& group = _redPointObservers_[row.tip];
        if (!group)
            group = std::make_shared<platform::rx::CompositeDisposable>();
        if (Config::SystemUnlockConfigTable::IsSystemUnlocked(SystemUnlock_->Value(), row.system)) {
            RecalculatePlayMethodChance(*this, row);
            continue;
        }
        const auto* tip = redpoints::Flag(*this, row.tip);
        if (!tip)
            continue;
        UserData* u = this;
        group->Add((*tip)->Subscribe([u, &row](bool on) {
            if (on)
                RecalculatePlayMethodChance(*u, row);
        }));
    }
}
void UserData::RecalculateMonsterFestivalNewMonster() {
    const auto condition = RedPointCondition::PlayMethod_MonsterFestivalNewMonster;
    if (!redpoints::Registered(*this, condition))
        return;
    const auto& group = PrepareRedPointGroup(condition);
    _monsterFestivalNewMonsterShowed_ = platform::PlayerPrefs::GetInt(MaskKey(*this), 0);
    MonsterFestivalNewMonsterObservable_.clear();
    UserData* u = this;
    auto anyShown = [u, condition](bool) {
        bool any = false;
        for (const auto& [id, flag] : u->MonsterFestivalNewMonsterObservable())
            any = any || (flag && flag->Value());
        redpoints::Set(*u, condition, any);
    };
    if (const auto table = Config::BossFightConfigTable::Instance()) {
        const std::uint32_t limit = Config::SystemLimitManager::GetMaxMonsterFestivalId();
        for (const auto& entry : table->Contents()) {
            if (entry.key() > limit)
                continue;
            auto& flag = MonsterFestivalNewMonsterObservable_[entry.key()];
            flag = MakeReactive<bool>(false);
            group->Add(flag->Subscribe(anyShown));
        }
    }
    // Weakly: the floor watch below lives in the group, so a strong hold would keep it alive.
    auto watchLevels = [u, weak = std::weak_ptr(group)] {
        const auto owner = weak.lock();
        if (!owner)
            return;
        auto calculate = [u](std::uint32_t) { CalculateMonsterFestivalNewMonster(*u); };
        owner->Add(u->CurrentLevel()->Subscribe(calculate));
        owner->Add(u->Level()->Subscribe(calculate));
    };
    if (FestivalOpen(*this)) {
        watchLevels();
        return;
    }
    auto watching = std::make_shared<bool>(false);
    group->Add(Floor_->Subscribe([u, watchLevels, watching](std::uint32_t) {
        if (*watching || !FestivalOpen(*u))
            return;
        *watching = true;
        watchLevels();
    }));
}

void UserData::UpdateMonsterFestivalNewMonster(u32 key) {
    const auto flag = MonsterFestivalNewMonsterObservable_.find(key);
    if (flag == MonsterFestivalNewMonsterObservable_.end() || !flag->second ||
        !flag->second->Value())
        return;
    flag->second->SetValue(false);
    if (key < MaskBits) {
        _monsterFestivalNewMonsterShowed_ = static_cast<std::int32_t>(
            static_cast<std::uint32_t>(_monsterFestivalNewMonsterShowed_) | (1u << key));
        platform::PlayerPrefs::SetInt(MaskKey(*this), _monsterFestivalNewMonsterShowed_);
        return;
    }
    auto high = ReadHighShown(*this);
    high.insert(key);
    WriteHighShown(*this, high);
}
void UserData::RecalculateVitalityHP() {
    const auto condition = RedPointCondition::VitalityHP;
    if (!redpoints::Registered(*this, condition) || !SearchMapData_)
        return;
    UserData* u = this;
    PrepareRedPointGroup(condition)->Add(SearchMapData_->ActionPointTimeObservable()->Subscribe(
        [u, condition](const platform::TimeSpan& left) {
            // Zero only when exactly zero: a span of 100 ns is still a wait.
            redpoints::Set(*u, condition, left == platform::TimeSpan::Zero());
        }));
}
// Mail_Reward: lit while the new-mail pair holds either flag or any mail is unread. Mail_Read is only
// recorded here; other code sets it.
void UserData::RecalculateNewMail() {
    if (!redpoints::Registered(*this, C::Mail_Read) ||
        !redpoints::Registered(*this, C::Mail_Reward))
        return;
    const auto& group = PrepareRedPointGroup(C::Mail_Read);
    UserData* u = this;
    auto pair = std::make_shared<std::pair<bool, bool>>(false, false);
    auto check = [u, pair] {
        bool lit = pair->first || pair->second;
        for (const auto& mail : *u->Mails())
            lit = lit || (mail && !mail->IsRead()->Value());
        redpoints::Set(*u, C::Mail_Reward, lit);
    };
    try {
        group->Add(StateTargets::Current().NewMail().Subscribe(
            [pair, check](const std::pair<bool, bool>& now) {
                *pair = now;
                check();
            }));
    } catch (const std::logic_error& e) {
        // Without the game manager's pair the mailbox follows the mails alone.
        Flint::FlintLog::LogWarning(std::string("RecalculateNewMail: ") + e.what());
    }
    for (const auto& mail : *Mails_) {
        if (mail && !mail->IsRead()->Value())
            group->Add(mail->IsRead()->Subscribe([check](bool) { check(); }));
    }
    std::weak_ptr<platform::rx::CompositeDisposable> weak = group;
    group->Add(Mails_->ObserveAdd().Subscribe([weak, check](const auto& added) {
        const auto owner = weak.lock();
        if (owner && added.Value)
            owner->Add(added.Value->IsRead()->Subscribe([check](bool) { check(); }));
    }));
    group->Add(RedPointSubjects_.at(C::Mail_Read)->Subscribe([u](bool) {
        u->UpdateBClassRedpoint({C::Mail_Read});
    }));
}
void UserData::RecalculateNewFans() {
    RecordEveryValue(*this, RedPointCondition::NewFans);
}
void UserData::RecalculateGuildNewApplicant() {
    RecordEveryValue(*this, RedPointCondition::GuildNewApplicant);
}

}  // namespace Orvex::Data

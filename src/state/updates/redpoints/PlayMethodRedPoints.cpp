// The red points of play methods, mail and social. The festival bosses shown as new are computed
// here; the others wait for the tables and records of their own areas.
#include <charconv>
#include <set>
#include <string>

#include "data/core/SystemLimitManager.h"
#include "data/modes/BossFightConfigTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/SystemUnlockType.h"
#include "data/progression/UnlockConditionsTable.h"
#include "platform/storage/PlayerPrefs.h"
#include "state/model/UserDataIncludes.h"
#include "state/updates/redpoints/RedPointFlags.h"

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

}  // namespace

void UserData::RecalculateAllPlayMethodChance() {}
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
    auto watchLevels = [u, group] {
        auto calculate = [u](std::uint32_t) { CalculateMonsterFestivalNewMonster(*u); };
        group->Add(u->CurrentLevel()->Subscribe(calculate));
        group->Add(u->Level()->Subscribe(calculate));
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
void UserData::RecalculateVitalityHP() {}
void UserData::RecalculateNewMail() {}
void UserData::RecalculateNewFans() {}
void UserData::RecalculateGuildNewApplicant() {}

}  // namespace Orvex::Data

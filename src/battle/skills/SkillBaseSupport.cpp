/*
 * Lets skills of supporters and assisters use themselves. Each class runs a routine that looks
 * about once a second for a finished cool-down and a fitting target, and then acts without going
 * through UseSkillS. A supporter picks its target from the row's list, charges the cool-down,
 * waits for its own use routine and only then applies the skill; an assister serves the person it
 * is attached to and does it all in one step. Both log the cast, and both stop their routines
 * before the base teardown.
 */
#include "battle/skills/SkillBaseSupport.h"

#include <exception>
#include <string>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleRoster.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/IBattleFlow.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/SkillCD.h"
#include "battle/team/Player.h"
#include "data/gear/SupportTable.h"
#include "framework/FlintLog.h"
#include "framework/FlintUtils.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Time.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/UserData.h"

namespace Orvex::Data {

namespace {

bool Alive(const Person* person) {
    return person != nullptr && !person->isDie();
}

// A cool-down value of 0 or below counts as ready; a missing record never does.
bool Ready(const SkillCD* cd) {
    return cd != nullptr && !(cd->CD.Value() > 0);
}

// A use that skips its cool-down on the owner's lucky roll.
void StartCoolDown(Person& owner, SkillCD& cd, const SkillAttribute& attr) {
    const bool free = owner.PersonAttr() != nullptr && owner.PersonAttr()->NotColddown();
    cd.SkillUsed(free ? 0 : attr.SkillCD());
}

Person* AttackTarget(Person* person) {
    auto* attack = person != nullptr ? person->personAtk() : nullptr;
    return attack != nullptr ? attack->TargetPerson() : nullptr;
}

// The supporter's icon name: its row's Ani; throws the table's error without a row.
std::string SupportAniName(std::uint32_t supporterId) {
    const auto table = Config::SupportTable::Instance();
    if (table == nullptr)
        throw std::runtime_error("为找到Id为" + std::to_string(supporterId) + "的支援者信息。");
    return table->GetSupporterConfigById(supporterId).ani();
}

// Every use is a line of the battle's event log, and a skill cast of its slot.
void LogCast(Person& owner, const Config::OneSkill& row, const Skill* skill) {
    BattleEventLog::Add("cast", {owner.Name()}, {static_cast<double>(row.skillid())});
    // An owner without a skill set still gets the event-log line, but no slot entry.
    if (auto* set = owner.personSkill())
        PersonSkill::LogCast(owner, set->IndexOf(skill), row.skillid(), skill);
}

}  // namespace

// --- supporter --------------------------------------------------------------------------------

void SkillBaseSupport::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                            std::shared_ptr<PersonSkillData> skillData) {
    // The base set-up and the supporter look-up come before the routine starts, since the routine
    // reads `_skillCd`, `_person` and `_support`.
    SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
    _support = GetComponent<ISkillSupporter>();
    StartCoroutine(AutoUseSkill());
}

void SkillBaseSupport::SkillDestroy() {
    // Stopped first so that neither the polling loop nor a waiting delayUse resumes on a skill
    // that is being torn down.
    StopAllCoroutines();
    SkillBase::SkillDestroy();
}

bool SkillBaseSupport::IsPhysicalHurt() const {
    auto* support = _support.Get();
    return support == nullptr || support->AtkType() == SkillAttackType::Physical;
}

platform::Routine SkillBaseSupport::AutoUseSkill() {
    co_await platform::WaitForSeconds(1);
    for (;;) {
        auto* support = _support.Get();
        // The supporter must be ready, have an enemy in range and not be controlled before a
        // target is searched for. The target then has to be alive and accepted by CanUse, during
        // an attack animation and with the game started.
        if (Ready(_skillCd.get()) && support != nullptr && support->IsEnemyInRange() &&
            !_person->IsControlled) {
            Person* target = GetTargetInRange();
            if (Alive(target) && support->IsInAttackAnim() && CanUse(target) &&
                BattleServices::Flow().isGameStart())
                co_await delayUse(target);
        }
        co_await platform::WaitForSeconds(1);
    }
}

platform::Routine SkillBaseSupport::delayUse(Person* target) {
    // The wait below can outlast the target, so it is held weakly and looked up again afterwards.
    // The cool-down is charged before the wait and stays spent even if the target dies meanwhile.
    const platform::WeakRef<Person> kept = target;
    UseSupportSkillPre(target);
    StartCoolDown(*_person, *_skillCd, _skillAttr);
    if (auto* support = _support.Get())
        co_await support->UseSkill();
    if (Alive(kept.Get()))
        UseSupportSkill(kept.Get());
}

// The base takes no action on the target: it only shows the notice and logs the cast.
void SkillBaseSupport::UseSupportSkill(Person*) {
    ShowSupportFloatingInfo();
    LogCast(*_person, *_cfgData, this);
}

void SkillBaseSupport::ShowSupportFloatingInfo() {
    ShowFloatingInfo();
}

bool SkillBaseSupport::IsPeronInSkillRange(const Person* person) const {
    if (person == nullptr)
        return false;
    const float distance = Flint::FlintUtils::DistanceIgnoreY(person->GetTransform()->Position(),
                                                              _person->GetTransform()->Position());
    // Measured to the target's edge with height ignored: with range 5 and a target radius of 0.5,
    // a distance of 5.5 still counts.
    return distance <= _cfgData->range() + person->PhysicsRadius;
}

Person* SkillBaseSupport::CheckPersonInRange(Person* person) const {
    return IsPeronInSkillRange(person) ? person : nullptr;
}

// The order of the row's target list is its priority: the first type that yields a valid person
// wins. An empty list means the supporter's own attack target, which is only range-checked here;
// AutoUseSkill checks that it is alive.
Person* SkillBaseSupport::GetTargetInRange() {
    if (_cfgData->target_size() == 0)
        return CheckPersonInRange(AttackTarget(_person));
    auto* support = _support.Get();
    Player* player = support != nullptr ? support->AttachPlayer() : nullptr;
    Person* hero = player != nullptr ? player->person() : nullptr;
    for (const std::int32_t type : _cfgData->target()) {
        switch (static_cast<TargetType>(type)) {
            case TargetType::Boss: {
                Person* boss = CheckPersonInRange(SkillTeamServices::Boss());
                if (Alive(boss))
                    return boss;
                break;
            }
            case TargetType::PlayerTarget:
            case TargetType::SeftTarget: {
                // Both types aim at what somebody is attacking, the hero or the supporter itself,
                // but the range is measured from the supporter either way.
                Person* of =
                    static_cast<TargetType>(type) == TargetType::PlayerTarget ? hero : _person;
                Person* target = CheckPersonInRange(AttackTarget(of));
                if (Alive(target) && !target->IsHide)
                    return target;
                break;
            }
            case TargetType::Player:
                if (IsPeronInSkillRange(hero) && Alive(hero) && !hero->IsHide)
                    return hero;
                break;
            case TargetType::Self:
                // A supporter whose hero fights beside it never aims at itself: the search ends.
                return player != nullptr && player->IsSupportStandAlone ? _person : nullptr;
            case TargetType::OnlySelf:
                // Unlike Self, this does not depend on the player and needs no range check.
                return _person;
        }
    }
    return nullptr;
}

// Runs once per frame from t0. With damageTime 0.4 and endtime 1.2, TakeDamage runs on the first
// frame after 0.4 s and SupportSkillEnd on the first at or past 1.2 s. The end is tested first, so
// one long frame that passes both times ends the skill without damage.
platform::Routine SkillBaseSupportAttack::skillDuration(float damageTime, float endtime) {
    const float t0 = platform::Time::time();
    bool hit = false;
    for (;;) {
        const float now = platform::Time::time();
        if (!(t0 + endtime > now)) {
            SupportSkillEnd();
            co_return;
        }
        // `hit` limits the damage to one call, since the time condition stays true on later
        // frames.
        if (!hit && now > t0 + damageTime) {
            hit = true;
            TakeDamage();
        }
        co_await platform::NextFrame{};
    }
}

// --- assister ---------------------------------------------------------------------------------

void SkillBaseAssister::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                             std::shared_ptr<PersonSkillData> skillData) {
    SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
    _assiter = GetComponent<ISkillAssister>();
    if (_assiter.Get() == nullptr) {
        platform::EngineLog::Error("skill init err,no assiter " + GetGameObject()->Name());
        // Without an assister the routine is not started, so the skill never uses itself.
        return;
    }
    StartCoroutine(AutoUseSkill());
}

void SkillBaseAssister::SkillDestroy() {
    StopAllCoroutines();
    SkillBase::SkillDestroy();
}

bool SkillBaseAssister::IsPhysicalHurt() const {
    auto* assister = _assiter.Get();
    return assister == nullptr || assister->AtkType() == SkillAttackType::Physical;
}

platform::Routine SkillBaseAssister::AutoUseSkill() {
    for (;;) {
        // Waiting at the top puts the first check one second after Init and spaces every later
        // one, whether or not the skill was used.
        co_await platform::WaitForSeconds(1);
        auto* assister = _assiter.Get();
        Person* assisted = assister != nullptr ? assister->AttachPerson() : nullptr;
        if (Ready(_skillCd.get()) && Alive(assisted) && CanUse(assisted) &&
            BattleServices::Flow().isGameStart())
            UseSupportSkill(assisted);
    }
}

void SkillBaseAssister::UseSupportSkill(Person* target) {
    // Charged before the notice and the log, so the next check already sees the cool-down.
    StartCoolDown(*_person, *_skillCd, _skillAttr);
    ShowSupportFloatingInfo(target);
    LogCast(*_person, *_cfgData, this);
}

void SkillBaseAssister::ShowSupportFloatingInfo(Person* target) {
    MessageParamShowSkillAssiter notice;
    notice.SkillId = _cfgData->skillid();
    notice.TargetPerson = target;
    try {
        // A controlled player shows the user's avatar and a supporter target its table icon. For
        // any other target the icon and team keep their defaults and the notice is still sent.
        if (BattleServices::Roster().IsControllPlayer(target)) {
            notice.TargetIcon = UserData::Instance().Avatar()->Value().value_or("");
            notice.TeamPlayer = BattleServices::Flow().ControllPlayer();
        } else if (auto* supporter =
                       target != nullptr ? target->GetComponent<ISkillSupporter>() : nullptr) {
            notice.TargetIcon = SupportAniName(supporter->SupporterId());
            notice.TeamPlayer = supporter->AttachPlayer();
        }
        auto* assister = _assiter.Get();
        notice.OwnerIcon = assister != nullptr ? SupportAniName(assister->SupporterId()) : "";
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
        // A failed icon look-up drops the whole notice, but the use stands: the cool-down is
        // already charged and the caller still logs the cast.
        return;
    }
    platform::rx::MessageBroker::Default().Publish(notice);
}

}  // namespace Orvex::Data

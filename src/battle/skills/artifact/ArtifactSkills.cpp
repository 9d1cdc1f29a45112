/*
 * Carries the common work of the artifact skills: filtered bus messages, strikes on an area,
 * callbacks passed from passives to actives, and the charge and cool-down handling of a lasting
 * state. A strike runs from the owner's attack driver through the area to the list damage.
 * Subscriptions go into the caller's container, which decides how long the handlers live.
 * ArtifactPassive resolves its row once in InitWrapped, and its other helpers read from that.
 */
#include "battle/skills/artifact/ArtifactSkills.h"

#include <algorithm>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/PersonSkillData.h"
#include "battle/skills/SkillAttribute.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/SkillDamage.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRange.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

int ArtifactSkills::WrappedIndex(const Config::OneSkill& row, std::int32_t level) {
    const int count = row.properties_size();
    const int index = SkillLevel::Index(row, level, false);
    // With 5 rows, level 5 keeps the index from SkillLevel, while level 6 gives 5 >= 5, logs and
    // wraps to row 0.
    if (level - 1 >= count) {
        platform::EngineLog::Error(std::to_string(row.skillid()) + " skill cfg err,skilllevel=" +
                                   std::to_string(level) + ", cfg count=" + std::to_string(count));
        return 0;
    }
    return index;
}

void ArtifactSkills::PublishDuration(Person* owner, std::int32_t id, bool isBegin) {
    platform::rx::MessageBroker::Default().Publish(MessageParamSkillDuration{owner, id, isBegin});
}

void ArtifactSkills::OnDuration(Person* owner, std::int32_t id, std::function<void(bool)> handler,
                                platform::rx::CompositeDisposable& subs) {
    platform::rx::MessageBroker::Default()
        .Receive<MessageParamSkillDuration>()
        .Subscribe([owner, id, handler = std::move(handler)](const MessageParamSkillDuration& m) {
            // The broker is shared by all actors, so both actor and id must match; the captured
            // owner is only compared, never dereferenced.
            if (m.owner == owner && m.ID == id)
                handler(m.isBegin);
        })
        .AddTo(subs);
}

void ArtifactSkills::OnSlotRefused(Person* owner, std::function<void()> handler,
                                   platform::rx::CompositeDisposable& subs) {
    platform::rx::MessageBroker::Default()
        .Receive<MessageParamUseSkillFailed>()
        .Subscribe([owner, handler = std::move(handler)](const MessageParamUseSkillFailed& m) {
            if (m.owner == owner && m.skillIndex == SLOT)
                handler();
        })
        .AddTo(subs);
}

std::vector<Person*> ArtifactSkills::Enemies(Person& owner) {
    auto* attack = owner.personAtk();
    return attack != nullptr ? attack->GetEnemy() : std::vector<Person*>{};
}

std::vector<Person*> ArtifactSkills::Friends(Person& owner) {
    auto* attack = owner.personAtk();
    return attack != nullptr ? attack->GetFriends() : std::vector<Person*>{};
}

void ArtifactSkills::GiveAll(const std::vector<Person*>& persons, std::uint32_t id,
                             const std::vector<std::any>& param) {
    for (Person* person : persons) {
        if (person != nullptr)
            person->TryAddEffect(id, param);
    }
}

bool ArtifactSkills::Struck(const std::any& argument, std::vector<Person*>& persons) {
    // The pointer form of any_cast gives null on another type instead of throwing. The match is
    // exact: a list of const Person pointers would not pass. On false, persons is left as it was.
    const auto* list = std::any_cast<std::vector<Person*>>(&argument);
    if (list == nullptr || list->empty())
        return false;
    persons = *list;
    return true;
}

std::vector<Person*> ArtifactSkills::Strike(Person& owner, SkillRange* area,
                                            const SkillAttribute& attr, std::uint32_t skillId,
                                            bool isPhysical) {
    // No area counts as nobody hit, so callers can test the result alone.
    if (area == nullptr)
        return {};
    auto struck = area->GetEnemyInRange(Enemies(owner));
    if (!struck.empty())
        SkillDamage::TakeDamageList(&owner, attr, struck, skillId, false, isPhysical);
    return struck;
}

// Checks once per frame, and attaches without waiting if the driver is already there. The owner
// has to stay valid while this waits; attach is taken by value so that it lives in the coroutine's
// own frame.
platform::Routine ArtifactSkills::WhenAttackDriver(Person* owner,
                                                   std::function<void(PersonAttack&)> attach) {
    while (owner->personAtk() == nullptr)
        co_await platform::NextFrame{};
    attach(*owner->personAtk());
}

void ArtifactSkills::CollectCallBacks(Person* owner, std::uint32_t id,
                                      std::vector<RuneCallBack>& list,
                                      platform::rx::CompositeDisposable& subs) {
    // The handler holds list by reference, so the list must not be moved or destroyed while the
    // subscription lives.
    HeroRuneLink::Listen(
        owner,
        [id, &list](const MessageParamSkillInterface& m) {
            if (m.Id == id && m.CallBack)
                list.push_back(m.CallBack);
        },
        subs);
}

void ArtifactSkills::CallAll(const std::vector<RuneCallBack>& callBacks, const std::any& argument) {
    // A callback may add to the list it is called from.
    const auto snapshot = callBacks;
    // Going over the copy keeps the iteration valid if the list grows; a callback added during the
    // loop first runs at the next CallAll.
    for (const auto& callBack : snapshot) {
        if (callBack)
            callBack(argument);
    }
}

void ArtifactSkills::PlayOn(Person& owner, const std::string& effect, float duration) {
    BattleServices::PlayEffectAtParent(effect, owner.cachedTransform(), duration,
                                       platform::Vector3::Zero(), 1);
}

void ArtifactSkills::PlayAt(Person& owner, const std::string& effect, float duration) {
    BattleServices::PlayEffectAtPos(effect, owner.cachedTransform(), duration, 1, true);
}

float ArtifactPassive::V(int k, int j) const {
    return SkillLevel::V(*_cfgData, _levelIndex, k, j);
}

void ArtifactPassive::InitWrapped(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                                  std::shared_ptr<PersonSkillData> skillData) {
    // The level is copied out first because Init takes skillData over. The index and StaticValue
    // are set after Init, since they need _cfgData and the wrapped row has to be the one that
    // stands.
    const std::int32_t level = skillData->level;
    SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
    _levelIndex = ArtifactSkills::WrappedIndex(*_cfgData, level);
    StaticValue = SkillLevel::S(*_cfgData, _levelIndex, 0, 0);
}

// Needs InitWrapped to have run, as the ratio, the attributes and StaticValue come from what it
// sets up.
void ArtifactPassive::InitOwn(SkillAttribute& attr) const {
    attr.Init(1, V(0, 0), _person->PersonAttr(), StaticValue);
}

void ArtifactPassive::GiveSelf(const std::vector<std::any>& param) {
    _person->TryAddEffect(SkillLevel::SelfStatus(*_cfgData, 0), param);
}

std::uint32_t ArtifactPassive::Id() const {
    return _cfgData->skillid();
}

// --- lasting state ------------------------------------------------------------------------------

void ArtifactLasting::Begin(SkillCD& cd) {
    cd.CD.SetValue(cd.MaxCD);
    // The test keeps the count from going below zero; with 2 charges saved, 1 is left during the
    // state.
    if (cd.CurrentSaveCount.Value() > 0)
        cd.CurrentSaveCount.SetValue(cd.CurrentSaveCount.Value() - 1);
    _start = platform::Time::time();
}

bool ArtifactLasting::Cancellable() const {
    // Strictly later than the limit: a state begun at 10.0 s can't be cancelled at 11.0 s, but can
    // at 11.5 s.
    return platform::Time::time() > _start + CANCEL_AFTER;
}

void ArtifactLasting::End(SkillCD& cd, Person& owner, float coolDown) {
    auto* attr = owner.PersonAttr();
    // NotColddown is asked once and the result kept in t, so the SkillUsed call and the test below
    // act on the same outcome. An owner without attributes gets the full coolDown.
    const float t = attr != nullptr && attr->NotColddown() ? 0 : coolDown;
    cd.SkillUsed(t);
    // A cool-down of none takes nothing back by itself.
    if (!(t > 0))
        GiveBack(cd);
}

void ArtifactLasting::GiveBack(SkillCD& cd) {
    cd.CD.SetValue(0);
    // The cap keeps a full store full: with a most of 2, a count of 1 becomes 2 and a count of 2
    // stays 2.
    cd.CurrentSaveCount.SetValue(std::min(cd.CurrentSaveCount.Value() + 1, cd.MaxSaveCount));
}

}  // namespace Orvex::Data

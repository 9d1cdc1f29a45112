/*
 * Turns a skill's attribute values into hits on actors and reports the outcome. Each public call
 * settles the critical test first, since it selects which of the four attribute values is dealt,
 * then lets the target take the damage and say whether it died, and publishes only after that.
 * Both list forms share one helper that strikes and counts, and differ in what they do with the
 * kill count.
 */
#include "battle/skills/SkillDamage.h"

#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/SkillAttribute.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

namespace {

// Null, or destroyed this frame (the actor or its object): gone.
bool Present(const Person* target) {
    if (target == nullptr || target->IsDestroying())
        return false;
    const auto* object = target->GetGameObject();
    return object != nullptr && !object->IsDestroying();
}

// The owner's skill-set test; an owner without a set never hits critically.
bool Critical(Person* owner, Person* target, std::uint32_t skillID) {
    // The owner may be null here, in which case the hit is simply not critical; the target must
    // already have passed Present.
    auto* skills = owner != nullptr ? owner->personSkill() : nullptr;
    return skills != nullptr && skills->IsCritcal(target, skillID);
}

template <class M>
void Publish(const M& message) {
    platform::rx::MessageBroker::Default().Publish(message);
}

struct ListHits {
    bool critical = false;
    std::int32_t kills = 0;
};

ListHits HitAll(Person* owner, const SkillAttribute& skillAttr, const std::vector<Person*>& targets,
                std::uint32_t skillID, bool isSupport, bool isPhysical) {
    ListHits hits;
    if (targets.empty() || !Present(targets.front()))
        return hits;
    // Tested once, before the loop, because the test changes the owner's critical state; a test
    // per target would move it several times for one cast.
    hits.critical = Critical(owner, targets.front(), skillID);
    const float value = SkillDamage::Value(skillAttr, hits.critical, isPhysical);
    for (auto* target : targets) {
        // Checked again just before each hit, so an entry that is null or began its destruction
        // earlier in this loop is passed over while the rest are still struck.
        if (!Present(target))
            continue;
        // Fresh for each target, so one death cannot be counted again for the next.
        bool isDie = false;
        target->TakeSkillDamage(value, owner, isDie, hits.critical, isSupport, isPhysical);
        if (isDie)
            ++hits.kills;
    }
    if (hits.critical)
        Publish(MessageParamSkillCritical{owner});
    return hits;
}

}  // namespace

// The critical values are separate attributes, not a multiplier applied here, so a change to the
// normal value does not alter the critical one.
float SkillDamage::Value(const SkillAttribute& skillAttr, bool critical, bool isPhysical) {
    if (isPhysical)
        return critical ? skillAttr.SkillAttackPhysicalCritical : skillAttr.SkillAttackPhysical;
    return critical ? skillAttr.SkillAttackCritical : skillAttr.SkillAttack;
}

bool SkillDamage::TakeDamageOne(Person* owner, const SkillAttribute& skillAttr, Person* target,
                                bool& isDie, std::uint32_t skillID, bool sendKillCountMsg,
                                bool isSupport, bool isPhysical) {
    // Leaves `isDie` as the caller set it, so the caller should start it at false.
    if (!Present(target))
        return false;
    const bool critical = Critical(owner, target, skillID);
    target->TakeSkillDamage(Value(skillAttr, critical, isPhysical), owner, isDie, critical,
                            isSupport, isPhysical);
    if (critical)
        Publish(MessageParamSkillCritical{owner});
    if (isDie && sendKillCountMsg)
        Publish(MessageParamKillCount{owner, 1, DamageType::Skill});
    return critical;
}

bool SkillDamage::TakeDamageList(Person* owner, const SkillAttribute& skillAttr,
                                 const std::vector<Person*>& targets, std::uint32_t skillID,
                                 bool isSupport, bool isPhysical) {
    // Three targets of which two die give one kill message carrying 2, published after any
    // critical message.
    const ListHits hits = HitAll(owner, skillAttr, targets, skillID, isSupport, isPhysical);
    if (hits.kills > 0)
        Publish(MessageParamKillCount{owner, hits.kills, DamageType::Skill});
    return hits.critical;
}

bool SkillDamage::TakeDamageListWithDieCount(Person* owner, const SkillAttribute& skillAttr,
                                             const std::vector<Person*>& targets,
                                             std::uint32_t skillID, std::int32_t& dieCount,
                                             bool isPhysical) {
    const ListHits hits = HitAll(owner, skillAttr, targets, skillID, false, isPhysical);
    // Added, not assigned: a caller that holds 1 and gets two kills ends with 3, so one counter
    // can serve several strikes and must be initialised first.
    dieCount += hits.kills;
    return hits.critical;
}

}  // namespace Orvex::Data

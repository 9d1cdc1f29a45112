// Pieces the monster skills share: the stat passives that add V[0][0] to buffs of their owner and
// take exactly that back, the hit-less passives, the weapon and hand looks a monster shows during
// a use, and the set-up check of the monster-only skills.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/skills/SkillBasePassive.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class GameObject;
}

namespace Orvex::Config {
class OneSkill;
}

namespace Orvex::Data {

class Monster;
class Person;
class Skill;
class SkillAttribute;
class SkillRange;

class StatPassive : public SkillBasePassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void SkillDestroy() override;

protected:
    virtual std::vector<std::uint32_t> BuffIds() const = 0;
    float ration = 0;

private:
    bool _added = false;
};

// Bit 1 of the owner's physical or magic hit-less mask from set-up to destruction.
class HitlessPassive : public SkillBasePassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void SkillDestroy() override;

protected:
    virtual bool Magic() const = 0;
};

// The effects a monster wears on its weapon holder and hands during one use.
class MonsterLook {
public:
    MonsterLook() = default;
    MonsterLook(const MonsterLook&) = delete;
    MonsterLook& operator=(const MonsterLook&) = delete;

    // An empty name or a missing attachment point shows nothing there.
    void Show(Monster& monster, const std::string& weapon, float weaponScale,
              const std::string& hand, float handScale);
    // Ends every effect shown through the effect manager.
    void End();

private:
    platform::WeakRef<platform::GameObject> _weapon, _left, _right;
};

// The owner's monster component; without one the engine log receives "此技能<id> 只能加在怪物身上".
Monster* RequireMonster(Person& owner, std::uint32_t skillId);
// Plays `effect` parented to `parent` without a time limit (null for an empty name or parent).
platform::GameObject* PlayAttached(const std::string& effect, platform::Transform* parent,
                                   float scale);
void EndEffect(platform::WeakRef<platform::GameObject>& effect);

// The owner's current enemies; none without an attack driver.
std::vector<Person*> EnemiesOf(Person& owner);
// The owner's attack target when it stands within `range` in the ground plane. Farther, the
// distance is logged ("distance is larger than range,<d>") and null comes back; null too without a
// driver or target.
Person* TargetInReach(Person& owner, float range);
// The controlled player's supporters (filled slots, in slot order), then its own actor.
std::vector<Person*> PartyCandidates();
// One hit of a skill on `target` (no kill-count message, not a supporter's).
void StrikeOne(Person& owner, const SkillAttribute& attr, Person& target, std::uint32_t skillId,
               bool physical);
// The owner's current enemies inside `area`, hit together when there is any; they come back.
std::vector<Person*> StrikeArea(Person& owner, SkillRange& area, const SkillAttribute& attr,
                                std::uint32_t skillId, bool physical);
// The monster component of a monster-only skill; without one the engine log receives "skill <id>
// can only add on a monster".
Monster* MonsterOnly(Person& owner, std::uint32_t skillId);
// `body` on the owner for 2 s at its view scale and `hand` on the monster's right hand for 2 s
// (none without a monster or hand).
void PlayBodyAndHand(Person& owner, const std::string& body, Monster* monster, const char* hand);
// `amount` / `sr`, or 0 when `sr` is 0 (no ratio to undo; `skillId` logged once per `logged`).
float PerRatio(float amount, float sr, std::uint32_t skillId, bool& logged);

// The channel looks a monster wears while it keeps a long cast (its 3040 body, weapon and hand
// effects), and the cast bar that shows the channel.
class ChannelLooks {
public:
    void Show(Person& owner);
    void End();

private:
    platform::WeakRef<platform::GameObject> _body, _weapon, _left, _right;
};
void PublishChannelBar(Person& owner, Skill* skill, const Config::OneSkill& row, bool show);

}  // namespace Orvex::Data

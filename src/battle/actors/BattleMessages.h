// The typed messages of the battle on the shared message broker: plain records that a publisher
// fills and every subscriber of the type receives synchronously. Kept together because they are data
// only and every battle area reads the same list.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/actors/PersonAttackArgs.h"
#include "data/hero/BuffData.h"
// The player state publishes these two as well; they are defined below the battle.
#include "data/hero/MessageParamBuffChange.h"
#include "data/hero/MessageParamSkillData.h"
#include "platform/rx/ReactiveProperty.h"

namespace Orvex::Config {
class OneSkill;
}

namespace Orvex::Data {

// Declared only, since the messages hold pointers to these classes. A subscriber that looks inside
// one must include that class's own header.
class EquipData;
class Monster;
class Person;
class Player;
class Room;
class Skill;
class Skill6080;
class StatusBase;

struct ShowHpPersonInfo {
    std::string personName;
    std::int32_t level = 0;
};

// Copying this record copies the two shared pointers, not the properties behind them, so a
// subscriber that keeps a copy goes on seeing later changes of the stack count and the mask. Both
// pointers start null. Instance is a plain pointer and does not keep the status alive.
struct ShowStatusData {
    StatusBase* Instance = nullptr;
    std::string iconName;
    std::shared_ptr<platform::rx::ReactiveProperty<std::int32_t>> stackCount;
    std::shared_ptr<platform::rx::ReactiveProperty<float>> mask;
    bool isBuff = false;
};

struct MessageParamAddHp {
    Person* owner = nullptr;
    float addValue = 0;
};
// The HUD's boss-difficulty label redraws with this tail.
struct MessageBattleMenuMarkLabel {
    std::string Text;
};
// One message carries everyone hit, so a subscriber loops over the list and must expect it to be
// empty.
struct MessageParamBeatBack {
    Person* owner = nullptr;
    std::vector<Person*> hitPersons;
};
struct MessageParamBossAppear {
    Player* player = nullptr;
    Monster* monster = nullptr;
};
struct MessageParamBossHp {
    Monster* boss = nullptr;
    bool ShowPercent = false;
};
struct MessageParamCameraShake {
    Person* owner = nullptr;
    Person* target = nullptr;
};
struct MessageParamChangeShowSkill {
    Person* owner = nullptr;
    Skill* newSkill = nullptr;
    std::int32_t changeIndex = 0;
};
struct MessageParamChangeSkillInfo {
    Person* owner = nullptr;
    // Points to the skill's configuration, not to a Skill object; it is read-only and null until
    // the publisher sets it.
    const Config::OneSkill* cfgInfo = nullptr;
    std::int32_t changeIndex = 0;
};
struct MessageParamDie {
    Person* owner = nullptr;  // the killer, null for deaths without one
    Person* target = nullptr;
};
struct MessageParamEncounterAppear {
    std::string Dialog;
    float DialogTime = 0;
    bool IsAppear = false;
};
struct MessageParamEnterDoor {
    Room* room = nullptr;
};
struct MessageParamEnterEncountMode {
    bool isEnter = false;
};
struct MessageParamEquipGet {
    EquipData* equip = nullptr;
};
struct MessageParamFloatingInfo {
    // The numbers are written out, so adding a kind in between does not shift the values of the
    // others.
    enum class InfoType : std::int32_t { Status = 0, Skill = 1, AttackMiss = 2, SkillMiss = 3 };
    Person* owner = nullptr;
    InfoType type = InfoType::Status;
    std::uint32_t ID = 0;
};
struct MessageParamGlodFlyFinish {
    Person* Target = nullptr;
};
struct MessageParamHitBySkill6030 {
    Person* owner = nullptr;
    std::vector<Person*> hits;
};
struct MessageParamHitBySkill6050 {
    // The type is Skill6080 although the message's name carries another number; subscribers get
    // that class without a cast.
    Skill6080* skill = nullptr;
    Person* owner = nullptr;
};
struct MessageParamHunterMonsterRunAway {
    Monster* monster = nullptr;
};
// Has no fields because the type itself is the message: a subscriber learns that it happened and
// nothing more.
struct MessageParamKillAllMonster {};
struct MessageParamKillCount {
    Person* owner = nullptr;
    std::int32_t count = 0;
    DamageType Type = DamageType::Normal;
};
struct MessageParamLockSkill {
    std::int32_t index = 0;
    bool lockState = false;
    std::string lockDes;
    bool lockIcon = false;
};
struct MessageParamMonsterRage {
    // Typed as Person, so a subscriber that needs members of Monster has to convert it first.
    Person* monster = nullptr;
};
struct MessageParamOnPlayerLevelUp {
    std::uint32_t newLevel = 0;
};
struct MessageParamShowFakeSkill {
    std::int32_t index = 0;
    std::uint32_t SkillId = 0;
    std::string Description;
};
struct MessageParamShowPersonHpUpHead {
    enum class HpType : std::int32_t {
        Friend = 0,
        Elite = 1,
        Monster = 2,
        PlayerSupport = 3,
        VsPlayerSupport = 4
    };
    // Starts as false, so a message that is meant to show the bar must set it explicitly.
    bool isShow = false;
    Person* target = nullptr;
    HpType hpType = HpType::Friend;
    std::optional<ShowHpPersonInfo> info;  // none: the bar has no name line
};
struct MessageParamShowSkillAssiter {
    Player* TeamPlayer = nullptr;
    std::uint32_t SkillId = 0;
    std::string OwnerIcon;
    std::string TargetIcon;
    Person* TargetPerson = nullptr;
};
struct MessageParamShowSkillCast {
    Person* target = nullptr;
    Skill* activeSkill = nullptr;
    bool CanBreak = false;
    bool IsShow = false;
    std::string SkillName;
};
struct MessageParamShowSkillTalent {
    std::uint32_t SkillId = 0;
    std::string SkillIcon;
    Person* Owner = nullptr;
};
struct MessageParamShowStatus {
    Person* owner = nullptr;
    bool isShow = false;
    // Held by value, so the record travels with the message, but its reactive properties remain
    // shared with the publisher.
    ShowStatusData data;
};
struct MessageParamSkillCritical {
    Person* Skillowner = nullptr;
};
struct MessageParamSkillDuration {
    Person* owner = nullptr;
    // Signed here, while the skill ids in the neighbouring messages are unsigned; comparing the
    // two kinds needs a deliberate conversion.
    std::int32_t ID = 0;
    bool isBegin = false;
};
struct MessageParamSkillEffectFinish {
    Person* owner = nullptr;
    std::uint32_t skillId = 0;
};
struct MessageParamSkillInterface {
    Person* owner = nullptr;
    std::uint32_t Id = 0;
    std::vector<float> param;
    // May be empty, and calling an empty std::function throws, so a subscriber checks it first.
    // Delivery is synchronous, so an answer given inside the handler reaches the publisher before
    // its publish call returns. Both sides must agree on the exact type inside the std::any.
    std::function<void(const std::any&)> CallBack;
};
struct MessageParamSpawnNewMonsters {};
struct MessageParamStatus2910Explode {
    Person* owner = nullptr;
    Person* target = nullptr;
};
// Has the same fields as MessageParamStatusRemove. The two stay separate types because subscribers
// choose messages by type, so no flag is needed to tell adding from removing.
struct MessageParamStatusAdd {
    Person* owner = nullptr;
    StatusBase* status = nullptr;
};
struct MessageParamStatusRemove {
    Person* owner = nullptr;
    StatusBase* status = nullptr;
};
struct MessageParamSubStoryKillMonster {
    std::int64_t CurrentCount = 0;
    // Starts at 0, so code that turns the two counts into a share, such as 3 of 10 into 0.3, has
    // to check it before dividing.
    std::int64_t TargetCount = 0;
    std::string ShowText;
};
struct MessageParamTargetSelect {
    Person* owner = nullptr;
    Person* target = nullptr;
};
// Left at its defaults, this reads as no restore and a scale of 0, so the publisher has to set one
// of the two fields.
struct MessageParamTimeScale {
    bool isRestore = false;
    float scale = 0;
};
struct MessageParamTowerBossAppear {
    Monster* boss = nullptr;
};
// Differs from MessageParamUseSkillSuccess by type alone. An index that was never set cannot be
// told from index 0.
struct MessageParamUseSkillFailed {
    Person* owner = nullptr;
    std::int32_t skillIndex = 0;
};
struct MessageParamUseSkillSuccess {
    Person* owner = nullptr;
    std::int32_t skillIndex = 0;
};
struct MessageParamUseSupportSkill {
    Person* owner = nullptr;
    const Config::OneSkill* SkillCfg = nullptr;
};

}  // namespace Orvex::Data

/*
 * Summons a group of monsters around the caster and removes the survivors when the skill is
 * destroyed. Init reads which monster and how many, then AddMonsterCache looks up its row and
 * starts filling a hidden pool. SkillBegineS leads to SpawnMonsters, which places one monster from
 * that pool on each point of GetSpawnedPoints. A null _row means the set-up failed and blocks
 * spawning. spawnMonsters holds weak references, because a summoned monster can die or be reused
 * by the pool while the skill still lives.
 */
#include "battle/skills/monster/Skill3000.h"
#include "battle/skills/SkillRegistry.h"

#include <algorithm>
#include <cmath>

#include "Configs/MonsterProperty.pb.h"
#include "Configs/Skill.pb.h"
#include "Configs/TowerStage.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/flow/GameMode.h"
#include "battle/flow/IBattleFlow.h"
#include "battle/maps/IEffectManager.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/skills/monster/SummonSeams.h"
#include "data/hero/BuffData.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/idle/TowerStageTable.h"
#include "framework/FlintLog.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Physics.h"
#include "platform/engine/RaycastHit.h"
#include "platform/engine/Transform.h"
#include "platform/io/SafeName.h"
#include "state/model/UserData.h"
#include "state/tower/TowerUserData.h"

namespace Orvex::Data {

ORVEX_SKILL(3000, Skill3000)

using platform::Vector3;

void Skill3000::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
    monsterID = static_cast<int>(V(0, 0));
    count = static_cast<int>(V(0, 1));
    AddMonsterCache();
}

// On failure _row stays null, so later uses summon nothing instead of loading an asset that was
// not found or was refused.
void Skill3000::AddMonsterCache() {
    try {
        const auto table = Config::MonsterPropertyTable::Instance();
        // The lookup may throw for an unknown ID; the catch logs it, so one bad config row does
        // not break the owner's set-up.
        _row = table->Keep(table->GetMonsterPropertyByKey(static_cast<std::uint32_t>(monsterID)));
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
        return;
    }
    _asset = std::string(MonsterManager::Template_Dir) + _row->animation();
    // The asset name comes from a config row: it must stay inside the monsters' folder.
    if (!platform::SafeName::IsSafeRelativePath(_asset)) {
        Flint::FlintLog::LogErrorForamt("skill {0}: monster {1} has no safe asset name \"{2}\"",
                                        _cfgData->skillid(), monsterID, _row->animation());
        // The row was already stored above, so it has to be dropped here, or SpawnMonsters would
        // go on with the refused name.
        _row.reset();
        return;
    }
    StartCoroutine(BattleServices::EffectManager().CreateInvisiablePool(
        {Flint::PoolRes(_asset, 3, SummonSeams::SpawnNum())}, nullptr));
}

void Skill3000::InitProc() {
    SkillBase::InitProc();
    // Preloaded here because SpawnOne plays this effect for each monster it brings in.
    BattleServices::AddToPreload(SpawnEffect());
}

void Skill3000::OnCasting() {
    SkillBase::OnCasting();
    ShowFloatingInfo();
}

void Skill3000::Used() {
    SkillBase::Used();
    _skillMsg.SendMsgOneDamage(0, 0.6f, 0.7f, 0.9f, 1.5f, this);
    // An effect from an earlier use may still be held, so it goes before the field is overwritten.
    DestroyEffect();
    effect = BattleServices::PlayEffectAtParent(effectPrefab(), _person->cachedTransform(), 2,
                                                Vector3::Zero(), _person->ViewScale());
}

void Skill3000::SkillBegineS() {
    SpawnMonsters();
}

platform::Transform* Skill3000::SpawnedCenter() const {
    return _person->GetTransform();
}

std::vector<Vector3> Skill3000::GetSpawnedPoints() const {
    std::vector<Vector3> points;
    auto* center = SpawnedCenter();
    if (center == nullptr || count <= 0)
        return points;
    const Vector3 c = center->Position();
    // fmod keeps the sign, so a yaw of -90 stays -90 and becomes 270 below.
    float yaw = std::fmod(center->EulerAngles().y, 360.0f);
    if (yaw < 0)
        yaw += 360;
    const float degreen = DEGREEN();
    float step = 0;
    // A full circle is divided by count, because its two ends are the same spot: 360 with 4
    // monsters gives 30, 120, 210 and 300 degrees. A smaller arc is divided by count - 1 so that
    // both ends are used: 120 with 3 monsters gives 30, 90 and 150. A single monster skips this,
    // which also avoids dividing by zero.
    if (count > 1)
        step = degreen >= 360 ? degreen / static_cast<float>(count)
                              : degreen / static_cast<float>(count - 1);
    const int mask =
        static_cast<int>(platform::LayerMask::GetMask({"Ground", "GroundWall"}).Value());
    const float radius = RADIUS();
    for (int i = 0; i < count; ++i) {
        const float theta = count == 1 ? 90 : 30 + step * static_cast<float>(i);
        // Converts degrees to radians. At yaw 0 a single monster has theta 90, so the angle is -90
        // degrees and dir is (0, 0, -1).
        const float angle = -(yaw + theta) * 0.017453292f;
        const Vector3 dir{std::cos(angle), 0, std::sin(angle)};
        Vector3 point = c + dir * radius;
        platform::RaycastHit hit;
        // The ray starts one unit above the centre and stops at radius, so only an obstacle nearer
        // than the planned point moves it. The mask limits hits to the two ground layers, so
        // characters on other layers do not shorten it.
        if (platform::Physics::Raycast(c + Vector3::Up(), dir, hit, radius, mask)) {
            const float d = Vector3::Distance(hit.point, c) - WALL_GAP;
            point = c + dir * d;
        }
        points.push_back(point);
    }
    return points;
}

// Survivors of earlier uses stay in the list and do not reduce the new group: with two alive and a
// count of 3, it can grow to five.
void Skill3000::SpawnMonsters() {
    if (_person->isDie())
        return;
    auto* summoner = _person->GetComponent<Monster>();
    if (summoner == nullptr) {
        Flint::FlintLog::LogError("skill 3000 is Only For monster");
        return;
    }
    // Monsters that died or went back to the pool as another kind are no longer ours.
    std::erase_if(spawnMonsters, [](const platform::WeakRef<Monster>& m) {
        auto* monster = m.Get();
        return monster == nullptr || monster->type != Monster::MonsterType::bossSpawned ||
               monster->person() == nullptr || monster->person()->isDie();
    });
    if (_row != nullptr) {
        const auto points = GetSpawnedPoints();
        for (std::size_t i = 0; i < points.size(); ++i)
            SpawnOne(*summoner, points[i], static_cast<int>(i));
    }
    // The camera shakes even when no monster could be spawned; without a controlled player a null
    // person is passed.
    ShakeCamera(BattleServices::Roster().ControllPlayer != nullptr
                    ? BattleServices::Roster().ControllPlayer->person
                    : nullptr);
}

void Skill3000::SpawnOne(Monster& summoner, const Vector3& point, int index) {
    auto* manager = MonsterManager::Instance();
    if (manager == nullptr)
        return;
    auto* object = BattleServices::EffectManager().LoadFromInvisiablePool(_asset, "Monster");
    auto* monster = object != nullptr ? object->GetComponent<Monster>() : nullptr;
    if (monster == nullptr)
        return;
    // The hidden pool parks what it gets back; showing what it hands out is the taker's part.
    object->SetActive(true);
    object->GetTransform()->SetPosition(point + Vector3{0, 0.1f, 0});
    monster->SetGroupId(summoner.GroupId());
    // The index restarts with each use, so group 7 gets "7-0", "7-1" and so on, and names can
    // repeat while older summons live.
    object->SetName(platform::SafeFormat("{0}-{1}", summoner.GroupId(), index));
    // This type is the mark by which SpawnMonsters and SkillDestroy later tell a summon from a
    // pooled object reused as another kind.
    monster->type = Monster::MonsterType::bossSpawned;
    monster->moveRule = Monster::MoveRule::near;
    object->GetTransform()->SetLocalScale({1, 1, 1});
    bool prepared = false;
    if (BattleServices::Flow().CurrentMode() == GameMode::TowerUlmarch) {
        const auto& tower = TowerUserData::Instance();
        // Without tower data the floor is 0, and the stage lookup below decides whether that is
        // usable.
        const std::uint32_t floor = tower != nullptr ? tower->Floor()->Value() : 0;
        const auto* stage = Config::TowerStageTable::Instance()->GetStageByFloor(floor);
        if (stage == nullptr) {
            Flint::FlintLog::LogErrorForamt("skill {0}: the tower has no stage for floor {1}",
                                            _cfgData->skillid(), floor);
            // The monster is already active and placed by now, so it has to be dismissed before
            // leaving.
            manager->Dismiss(*monster);
            return;
        }
        const std::vector<std::uint32_t> extra(stage->monsters().monsterextraskill().begin(),
                                               stage->monsters().monsterextraskill().end());
        const auto buffs = SummonSeams::GetMonsterExBuffs(floor);
        prepared = manager->MonsterInitData(*monster, *_row, &extra, 4,
                                            stage->monsters().monsterlv(), &buffs, 1, 1, 1);
    } else {
        prepared = manager->MonsterInitData(*monster, *_row, nullptr,
                                            UserData::Instance().Level()->Value(), summoner.Rank(),
                                            nullptr, 1, 1, 1);
    }
    if (!prepared)
        return;
    monster->AwakeMonster();
    BattleServices::PlayEffectAtPos(SpawnEffect(), object->GetTransform(), 2, 1, true);
    // Reached only by a prepared and woken monster, so SkillDestroy deals with no others.
    spawnMonsters.emplace_back(monster);
}

void Skill3000::SkillDestroy() {
    SkillBase::SkillDestroy();
    auto* manager = MonsterManager::Instance();
    for (const auto& m : spawnMonsters) {
        auto* monster = m.Get();
        // The type is checked before anything is changed, since the pool may have given the object
        // to another user whose monster must not be killed here.
        if (monster == nullptr || monster->type != Monster::MonsterType::bossSpawned)
            continue;
        auto* person = monster->person();
        if (person == nullptr || person->isDie())
            continue;
        person->SetHP(0);
        // Without a manager the object is handed straight back to the hidden pool it was taken
        // from.
        if (manager != nullptr)
            manager->Dismiss(*monster);
        else
            BattleServices::EffectManager().UnloadToInvisiable(monster->GetGameObject());
    }
    // With the list empty, a second SkillDestroy finds no monsters to remove.
    spawnMonsters.clear();
    _skillMsg.StopAllCoroutine();
}

}  // namespace Orvex::Data

/*
 * Spawns the boss-fight boss from configuration rows and reports the win when it dies. The game
 * manager's progress code and the player's level choose a difficulty row, and that row's boss id
 * chooses the monster row. The resource name and the spawn each run this lookup themselves, so
 * they agree only while progress and level stay unchanged between them. A spawn keeps its own
 * copies of both rows, so the getters return null until one has initialised its boss.
 */
#include "battle/modes/IMonsterVSBoss.h"

#include <exception>
#include <string>
#include <vector>

#include "Configs/BossFightConfig.pb.h"
#include "Configs/MonsterProperty.pb.h"
#include "battle/flow/GameManager.h"
#include "battle/maps/Room.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/modes/BossFightConfigTable.h"
#include "framework/FlintLog.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/io/SafeName.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Data {
namespace {

using Difficulty = Config::BossFightConfigTable::Difficulty;

// Without a game manager the code is 0, which goes through the same table lookup as any other
// code.
std::uint32_t Progress() {
    auto* game = GameManager::Instance();
    return game != nullptr ? game->BossFightProgress : 0;
}

// The difficulty row the progress index and the player's level choose; throws without one.
const Difficulty& DifficultyRow() {
    const auto table = Config::BossFightConfigTable::Instance();
    if (table == nullptr)
        throw std::runtime_error("no boss-fight table");
    // One code carries two choices: BossIdOfCode takes the boss from it and DifficultyOfCode the
    // difficulty, so both must be read from the same value.
    const std::uint32_t progress = Progress();
    const auto& boss =
        table->GetBossConfigById(Config::BossFightConfigTable::BossIdOfCode(progress));
    return table->GetBossConfigByDifficulty(
        boss, UserData::Instance().Level()->Value(),
        static_cast<std::int32_t>(Config::BossFightConfigTable::DifficultyOfCode(progress)));
}

const Config::OneMonsterProperty& MonsterRow(const Difficulty& row) {
    return Config::MonsterPropertyTable::Instance()->GetMonsterPropertyById(row.bossid());
}

}  // namespace

IMonsterVSBoss::IMonsterVSBoss() = default;
IMonsterVSBoss::~IMonsterVSBoss() = default;

// Nothing is caught here, unlike in GenerateMonster, so a missing table reaches the caller as an
// exception.
std::string IMonsterVSBoss::BossResource() {
    const auto& row = MonsterRow(DifficultyRow());
    // The name comes from configuration and becomes part of a resource path, so it is checked
    // before being joined.
    platform::SafeName::CheckPlainName(row.animation());
    return std::string(MonsterManager::Template_Dir) + row.animation();
}

bool IMonsterVSBoss::GenerateMonster(Room* room, platform::Transform* spawnTrans, int) {
    if (spawnTrans == nullptr) {
        Flint::FlintLog::LogError(platform::SafeFormat(
            "GenerateMonster fail at room:{0}",
            room != nullptr ? room->GetGameObject()->Name() : std::string("null")));
        return false;
    }
    auto* manager = MonsterManager::Instance();
    // Declared outside the try because the steps after it still need the pointer.
    Monster* boss = nullptr;
    try {
        const Difficulty& difficulty = DifficultyRow();
        const auto& row = MonsterRow(difficulty);
        boss = manager->TakeMonster(row);
        if (boss == nullptr)
            return false;
        boss->GetTransform()->SetPosition(spawnTrans->Position() + platform::Vector3{0, 0.1f, 0});
        boss->GetTransform()->SetRotation(spawnTrans->Rotation());
        boss->SetGroupId(0);
        boss->GetGameObject()->SetName(platform::SafeFormat("{0}", row.name()));
        boss->moveRule = Monster::MoveRule::near;
        // KillMonster tests this type, so without it the boss's death would not end the fight.
        boss->type = Monster::MonsterType::boss;
        const auto extra = Config::BossFightConfigTable::GetBossExtraSkill(difficulty);
        if (!manager->MonsterInitData(*boss, row, &extra, difficulty.bosslv(),
                                      difficulty.bossrank(), nullptr, 1, 1, 1))
            return false;
        // Copied only after initialisation succeeded; a failed spawn leaves the rows of an earlier
        // one in place.
        _bossProperty = std::make_unique<Config::OneMonsterProperty>(row);
        _bossDifficultyConfig = std::make_unique<Difficulty>(difficulty);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("GenerateMonster: ") + e.what());
        return false;
    }
    manager->GeneratePostProc(room, spawnTrans);
    // Registered before it wakes, so code that asks the manager for the boss, such as
    // ModeCommon::ShieldBoss, can already find it.
    manager->SetBoss(boss);
    boss->AwakeMonster();
    if (auto* game = GameManager::Instance())
        game->PlayMusicWhenBossSpawn();
    return true;
}

void IMonsterVSBoss::KillMonster(Monster& monster) {
    if (monster.type != Monster::MonsterType::boss)
        return;
    if (auto* game = GameManager::Instance()) {
        // The hurt total is recorded first, so it is in place when the success handling starts.
        game->RecordVsTotalHurt(monster.person());
        game->VsBossSuccess();
    }
}

}  // namespace Orvex::Data

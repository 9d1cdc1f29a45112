// The floor boss of the main battle: the test that allows the challenge, its start (optionally with
// a help player fighting in the player's place), a guide that may run before the boss appears, the
// pause before the fight, and the music around bosses.
#include <exception>
#include <string>
#include <utility>

#include "Configs/MapStyleConfig.pb.h"
#include "DataStructs/SimpleUserData.pb.h"
#include "app/bridges/GameLogManager.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/flow/BattleGuideTargets.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/AutoFightWithBoss.h"
#include "battle/flow/BattleFlowSeams.h"
#include "battle/flow/BattleAnswers.h"
#include "battle/flow/BattleGuideSeam.h"
#include "battle/flow/BattleEncounterTargets.h"
#include "battle/flow/BattleHubTargets.h"
#include "battle/flow/BattleHudTargets.h"
#include "battle/flow/GameManager.h"
#include "battle/maps/Room.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/skills/PersonSkill.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupport.h"
#include "data/core/ConfigsExtensions.h"
#include "data/modes/MapStyleConfigTable.h"
#include "data/modes/StageTable.h"
#include "framework/AudioManager.h"
#include "framework/FlintLog.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/ArtifactData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/menu/UIManager.h"

namespace Orvex::Data {
namespace {

// FightWithBoss starts a guide of this type itself and holds the boss back until it ends. Any
// other nonzero type only marks the fight as guided there.
constexpr std::uint32_t kGuideBeforeBoss = 1;
constexpr float kPauseBeforeBoss = 3.5f;
constexpr std::int32_t kPotionBossText = 10084;

// A floor whose boss wants an owned artifact equipped, and the story that says so.
struct ArtifactGate {
    std::int32_t floor;
    std::uint32_t artifact;
    std::uint32_t story;
};
// Each floor appears in one row only, and CanFightWithFloorBoss depends on that: it stops at the
// first row that matches the current floor.
constexpr ArtifactGate kArtifactGates[] = {{85, 2, 2301}, {29, 1, 2300}};

// The player owns the artifact but has another one (or none) equipped.
bool OwnedButNotEquipped(const UserData& user, std::uint32_t artifact) {
    bool owned = false;
    // Null records in the list are passed over. An artifact the player does not own ends in false,
    // so the gate never holds back a player who lacks it.
    for (const auto& a : *user.Artifacts())
        owned = owned || (a != nullptr && a->ID() == artifact);
    if (!owned)
        return false;
    const auto& equipped = user.Artifact()->Value();
    // An empty slot holds null and counts as not equipped, so the null test has to come before
    // ID() is read.
    return equipped == nullptr || equipped->ID() != artifact;
}

void PlayMusic(Flint::AudioManager::MusicType type) {
    if (auto* audio = Flint::AudioManager::Instance())
        audio->PlayMusic(type);
}

}  // namespace

// The tests run in a fixed order: the state of the hero and the field, then the artifact gate,
// then the kills. This is more than a query, because a closed gate can open a story dialog and too
// few kills write a log line, so calling it every frame would repeat both.
bool GameManager::CanFightWithFloorBoss() {
    Player* hero = ControllPlayer_;
    auto* monsters = MonsterManager::Instance();
    if (hero == nullptr || hero->person() == nullptr || hero->person()->isDie() || _isInEncounter ||
        _isInHunter || _isRespawning || LockFightFloorBoss ||
        (monsters != nullptr && monsters->Boss() != nullptr))
        return false;
    auto& user = UserData::Instance();
    // On floor 85, a player who owns artifact 2 but wears artifact 1 gets story 2301 and a
    // refusal. With artifact 2 equipped, or not owned at all, the loop breaks and the kill count
    // decides.
    for (const ArtifactGate& gate : kArtifactGates) {
        if (_currentFloor != gate.floor)
            continue;
        if (OwnedButNotEquipped(user, gate.artifact)) {
            // The refusal stands whether or not a guide target is installed; without one the
            // player simply sees no dialog.
            if (BattleGuideTargets::Installed())
                StartCoroutine(BattleGuideTargets::Current().ShowStoryDialog(gate.story));
            return false;
        }
        break;
    }
    // The drug flag lifts the kill requirement but not the artifact gate, which has already been
    // tested above.
    if (_isDrugAdded)
        return true;
    const std::int32_t need =
        Config::StageTable::Instance()->GetStageByFloor(_currentFloor).killingrequirement();
    // A missing monster manager counts as zero kills. The requirement is inclusive: with a need of
    // 30, the thirtieth kill allows the fight and 29 are refused with a log line.
    const std::int32_t kills = monsters != nullptr ? monsters->KillMonsterCount.Value() : 0;
    if (kills >= need)
        return true;
    Flint::FlintLog::Log("FightWithBoss failed,kill count not enough ,need " +
                         std::to_string(need) + ",but " + std::to_string(kills));
    return false;
}

// False means the challenge was refused and the field is untouched. True means it was accepted,
// though the boss may not be there yet: a guide that must run first makes this return early, and
// OnGuideBeforeBossFinished carries on from there.
bool GameManager::FightWithBoss(std::shared_ptr<SimpleUserData> helper) {
    if (!CanFightWithFloorBoss())
        return false;
    if (auto* camera = LiveCamera())
        camera->TweenTarget(nullptr);
    // The ordinary monsters go before FightWithBossCore puts the boss on the field.
    if (auto* monsters = MonsterManager::Instance())
        monsters->KillAllMonster();
    if (Player* hero = ControllPlayer_) {
        if (auto* person = hero->person()) {
            person->RestoreHp(1.5f);
            person->RemoveAllStatus();
        }
        if (auto* skills = hero->GetComponent<PersonSkill>())
            skills->ResetAllSkill();
    }
    BattleHubTargets::Current().ShowUlmarchButtons(false);
    BattleHudTargets::Current().ShowExpAndGoldLabel(false);
    auto& user = UserData::Instance();
    const std::uint32_t floor = user.Floor()->Value();
    // The "00" mission is closed before "01" begins, both under the user's own floor, so the two
    // do not overlap in the log.
    App::GameLogManager::FinishMission(true, "00", floor, "main", "", false, "");
    App::GameLogManager::BeginMission("01", floor, "main");
    App::GameLogManager::LogBtnBoss(floor);
    BattleEventLog::Add("bosschallenge", {helper != nullptr ? "help" : "self"},
                        {static_cast<double>(_currentFloor)});

    const auto& stage = Config::StageTable::Instance()->GetStageByFloor(_currentFloor);
    const auto& level = Config::StageTable::GetStageConfigByLevel(stage, user.Level()->Value());
    bool guided = false;
    // A single pass does two jobs: it notes whether any condition has a nonzero type, and it looks
    // for the first unfinished guide that must precede the boss. With types 0 and 2, for example,
    // no guide starts, the main menu button is hidden and the boss comes at once.
    for (const auto& guide : level.guidecondition()) {
        guided = guided || guide.type() != 0;
        if (guide.type() != kGuideBeforeBoss || BattleGuideSeam::GuideFinished(guide.guideid()))
            continue;
        DropGuideGate();
        // The guide to wait for is the one the configs name as the end for this guide, which need
        // not be the guide started here.
        _endGuide = Config::ConfigsExtensions::GetEndGuideId(guide.guideid());
        // The subscription and _endGuide are both in place before StartGuide runs, so a guide that
        // ends at once is still heard.
        _guideToken = user.OnGuideFinished().Subscribe(
            [this](std::uint32_t id) { OnGuideBeforeBossFinished(id); });
        BattleGuideSeam::StartGuide(guide.guideid());
        return true;
    }
    if (guided)
        BattleHubTargets::Current().ShowMainMenuButton(false);
    // Reached only when no guide holds the boss back, since the guided branch has already
    // returned.
    BattleAnswers::Ask(BossFightStarted{});
    BattleEncounterTargets::Current().OnBossFight();
    return FightWithBossCore(std::move(helper));
}

void GameManager::LerpToBossEnvironment() {
    // A failed table lookup is logged and goes no further, so the fight continues in the
    // environment it already has.
    try {
        const auto& stage = Config::StageTable::Instance()->GetStageByFloor(_currentFloor);
        const auto styles = Config::MapStyleConfigTable::Instance();
        const auto& style = Config::ConfigsExtensions::GetBossFightEnvironment(
            *styles, styles->GetScene(stage.map()));
        StartCoroutine(LerpToNewEnvironment(&style));
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
    }
}

// The boss is generated first and the pause begins afterwards, so it already stands on the field
// while the hero is locked. The result is always true; refusals belong to FightWithBoss.
bool GameManager::FightWithBossCore(std::shared_ptr<SimpleUserData> helper) {
    LerpToBossEnvironment();
    if (auto* monsters = MonsterManager::Instance())
        monsters->GenerateMonsterBoss();
    StartCoroutine(WaitBeforeBoss(std::move(helper)));
    return true;
}

void GameManager::OnGuideBeforeBossFinished(std::uint32_t guide) {
    // The signal arrives for every finished guide, so the others are filtered out here.
    if (guide != _endGuide)
        return;
    StartCoroutine(FightWithBossAfterAnim());
    DropGuideGate();
    // Clearing the id keeps a repeated signal for the same guide from starting a second boss.
    _endGuide = 0;
}

// The guided counterpart of FightWithBossCore: it shows the hero and the team again, waits a
// second, changes the environment, moves the hero to the room's start point and generates the boss
// in that room.
platform::Routine GameManager::FightWithBossAfterAnim() {
    if (Player* hero = ControllPlayer_) {
        if (auto* person = hero->person()) {
            person->ActiveAttack(true);
            person->ShowView(true);
        }
        ShowTeam(true);
    }
    // The menus' blur over the battle goes within a second, when the menus have a camera.
    if (const auto& ui = BattleFlowSeams::Current().UICamera; ui && ui() != nullptr) {
        if (auto* base = UI::UIManager::BaseInstance())
            base->FuzzyToClear(1.0f);
    }
    // As long as the blur takes to clear, so the boss appears on a clear picture.
    co_await platform::WaitForSeconds{1.0f};
    LerpToBossEnvironment();
    auto* monsters = MonsterManager::Instance();
    Room* room = monsters != nullptr ? monsters->currentRoom.Get() : nullptr;
    if (room != nullptr && ControllPlayer_ != nullptr && room->SpawnPosPlayer() != nullptr)
        ControllPlayer_->GetTransform()->SetPosition(room->SpawnPosPlayer()->Position());
    // A room can only have come from a live monster manager, so the pointer needs no second test
    // inside. A room without monster points passes null as the place.
    if (room != nullptr) {
        const auto points = room->SpawnPosMonsters();
        monsters->GenerateBoss(room, points.empty() ? nullptr : points.front());
    }
    StartCoroutine(WaitBeforeBoss(nullptr));
}

platform::Routine GameManager::WaitBeforeBoss(std::shared_ptr<SimpleUserData> helper) {
    // The help player enters before ControllPlayer_ is read below, so the lock applies to whoever
    // is controlled after the replacement.
    if (helper != nullptr) {
        auto record = std::make_shared<UserData>();
        record->InitWithSimpleData(*helper);
        co_await ReplacePlayer(std::move(record), "helpPlayer");
    }
    if (!_isDrugAdded) {
        // Held weakly because the hero may be destroyed during the 3.5 seconds; the second test
        // keeps the unlock from touching a dead object.
        platform::WeakRef<Player> hero = ControllPlayer_;
        if (hero.Get() != nullptr)
            hero->GotoLock(true);
        co_await platform::WaitForSeconds{kPauseBeforeBoss};
        if (hero.Get() != nullptr)
            hero->GotoLock(false);
    } else {
        auto text = UI::TranslationManager::GetTransResultById(kPotionBossText);
        // The three characters of "{0}" give way to the floor number. A translation without the
        // mark is shown as it is.
        const auto at = text.find("{0}");
        if (at != std::string::npos)
            text.replace(at, 3, std::to_string(_currentFloor));
        UI::KZExtensions::PopFloatingBar(text);
    }
    auto* monsters = MonsterManager::Instance();
    MessageParamBossHp boss;
    // Published after the pause or the bar, on both paths. The boss can be null here if none was
    // generated or it is already gone.
    boss.boss = monsters != nullptr ? monsters->Boss() : nullptr;
    platform::rx::MessageBroker::Default().Publish(boss);
}

void GameManager::BossAppearCameraShake() {
    if (auto* camera = LiveCamera())
        camera->ShakeBossAppear();
}

void GameManager::DisableBossRage() {
    BattleHudTargets::Current().DisableBossRage();
}

// Without the auto-fight component the description is empty rather than an error.
std::string GameManager::GetBossFloorDes() const {
    const auto* autoFight = GetComponent<AutoFightWithBoss>();
    return autoFight != nullptr ? autoFight->GetFloorBossExDes() : std::string();
}

void GameManager::PlayMusicWhenBossSpawn() {
    if (!isRunBackGround())
        PlayMusic(Flint::AudioManager::MusicType::BattleBoss);
}

void GameManager::PlayMusicWhenBossDie() {
    // While the drug flag is set the boss music plays on between bosses, which matches the choice
    // in PlayMusicWhenEnterBattle.
    if (!isRunBackGround() && !_isDrugAdded)
        PlayMusic(Flint::AudioManager::MusicType::Battle);
}

void GameManager::PlayMusicWhenEnterBattle() {
    auto* monsters = MonsterManager::Instance();
    // Chosen from the state of the field, not from an event, so entering in the middle of a boss
    // fight still gets the boss music.
    const bool boss = (monsters != nullptr && monsters->Boss() != nullptr) || _isDrugAdded;
    PlayMusic(boss ? Flint::AudioManager::MusicType::BattleBoss
                   : Flint::AudioManager::MusicType::Battle);
}

}  // namespace Orvex::Data

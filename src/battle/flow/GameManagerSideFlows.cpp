// The side flows of the main battle: an encounter with another player's hero (and a teammate), a
// hunter wave that swaps the monster generator for the wave's own, and the finish of an activity
// battle. The encounter and hunter processes and the wave's generator come from the mode registry.
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Configs/BonusHunter.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/flow/BattleFieldTargets.h"
#include "battle/flow/ActivityRewards.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/BattleFlowSeams.h"
#include "battle/flow/BattleAnswers.h"
#include "battle/flow/BattleDriverTargets.h"
#include "battle/flow/BattleResultTargets.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/GameModeRegistry.h"
#include "battle/flow/BattleHudTargets.h"
#include "battle/maps/Room.h"
#include "battle/modes/IGameModePro.h"
#include "battle/modes/IHunterProcess.h"
#include "battle/modes/IMonsterManager.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/skills/PersonSkill.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupport.h"
#include "data/core/ConfigsExtensions.h"
#include "data/core/ConfigsExtensionsFakeFriend.h"
#include "data/core/ItemTable.h"
#include "data/modes/BonusHunterTable.h"
#include "framework/AudioManager.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "framework/OXPoolManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"

namespace Orvex::Data {
namespace {

using HpType = MessageParamShowPersonHpUpHead::HpType;

// The first three texts refuse an encounter in FightWithEncounter, the next three refuse a hunter
// wave in CanStartGameHunter, and the last two caption the end of an activity battle in
// OnActivityFinish.
constexpr std::int32_t kBossFirstText = 10081;       // "请先挑战完Boss"
constexpr std::int32_t kEncounterFirstText = 10082;  // "请先完成上一场遭遇战"
constexpr std::int32_t kHunterFirstText = 10083;     // "请先完成赏金赛"
constexpr std::int32_t kHunterBossText = 10076;  // "正在挑战boss，不能开始赏金任务"
constexpr std::int32_t kHunterEncounterText = 10077;  // "请先完成遭遇战"
constexpr std::int32_t kHunterRunningText = 10078;    // "已经开始赏金任务了"
constexpr std::int32_t kWinText = 10080;              // "战斗胜利"
constexpr std::int32_t kLoseText = 10086;             // "战斗失败"
// Door messages counted from the moment encounter mode begins; the second one sets the opponent
// running unless the four-second timer in StartEncounter has done so first.
constexpr std::int32_t kOpponentStartDoors = 2;

// The refusal shown as a floating text, and noted in the event log by its text id.
void Refuse(std::int32_t textId) {
    BattleEventLog::Add("refused", {}, {static_cast<double>(textId)});
    UI::KZExtensions::PopFloatingBar(UI::TranslationManager::GetTransResultById(textId));
}

// A hero that was never made, or whose actor is not built yet, counts as down. Callers that pass
// this check may use the hero and its person without testing either again.
bool HeroDown(const Player* hero) {
    return hero == nullptr || hero->person() == nullptr || hero->person()->isDie();
}

// Without a monster manager the answer is no, so its absence alone never refuses an encounter or a
// wave.
bool BossPresent() {
    auto* monsters = MonsterManager::Instance();
    return monsters != nullptr && monsters->Boss() != nullptr;
}

// The info is optional: monsters of a wave and friends are shown without name and level, while the
// opponent of an encounter passes both.
void ShowHead(Person* target, HpType type, std::optional<ShowHpPersonInfo> info = {}) {
    MessageParamShowPersonHpUpHead message;
    message.isShow = true;
    message.target = target;
    message.hpType = type;
    message.info = std::move(info);
    platform::rx::MessageBroker::Default().Publish(message);
}

// Matches by id against the configured fake friends. FightWithEncounter uses the answer to keep
// such an id out of the request to the server.
bool IsFakeFriend(const UserData& friendData) {
    for (const auto* fake : Config::ConfigsExtensions::FAKE_FRIENDS()) {
        if (fake != nullptr && fake->ID == friendData.ID()->Value())
            return true;
    }
    return false;
}

// Items of types 36 and 37 are not listed among an activity's rewards; an id the item table lacks
// stays listed (the pop-up names it as it can).
bool ListedReward(const ItemProto& item) {
    // The lookup can throw for an id the table lacks. Catching it here keeps one unknown item from
    // breaking the whole reward reply that is being filtered.
    try {
        const auto type =
            Config::ItemTable::GetItemType(Config::ItemTable::Instance()->GetItemById(item.id()));
        return type != 36 && type != 37;
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
        return true;
    }
}

// Without an audio manager the call is silent, so the endings of a battle need no check of their
// own.
void PlaySound(Flint::AudioManager::SoundType sound) {
    if (auto* audio = Flint::AudioManager::Instance())
        audio->PlaySound(sound);
}

// What the run's driver hears of a finite mode's end.
void ReportModeFinished(GameMode mode, bool won) {
    BattleDriverTargets::Current().ModeFinished(mode, won);
}

}  // namespace

// ---- Encounters ----

void GameManager::ClearEncounterRoster() {
    // The raw pointers leave the roster before the entries they point to are released:
    // _friendEntries owns the friends' entries, and clearing it first would leave AllPlayers with
    // dangling pointers. _vsEntry is a member, so its address stays the same and it is only
    // emptied. The lists of hero objects, VSPlayer and FriendPlayers of the manager itself, are
    // not touched here.
    std::erase(Roster.AllPlayers, &_vsEntry);
    Roster.VSPlayer = nullptr;
    _vsEntry = {};
    for (const auto& entry : _friendEntries)
        std::erase(Roster.AllPlayers, entry.get());
    Roster.FriendPlayers.clear();
    _friendEntries.clear();
    GhostPlayer = nullptr;  // a raid's ghost is one of the friends going here
}

// Takes a hero object from the pool or, when there is no pool manager, instantiates the prefab. It
// neither builds the hero nor enters it in the roster; that is left to the caller. Returns null
// when no object could be had, and callers treat that differently: TakeHero throws, while
// StartEncounter logs and stops.
Player* GameManager::TakeOtherHero(const platform::Vector3& at,
                                   const platform::Quaternion& rotation, const std::string& name) {
    platform::Transform* node = nullptr;
    if (auto* pool = Flint::OXPoolManager::Instance()) {
        node = pool->Load("Client/Characters/Player", false);
    } else if (auto prefab =
                   platform::Resources::Load<platform::Prefab>("Client/Characters/Player")) {
        node = prefab->Instantiate()->GetTransform();
    }
    if (node == nullptr)
        return nullptr;
    // Detached before it is placed, so that no parent moves the hero or takes it along when it is
    // destroyed.
    node->SetParent(nullptr);
    // The hero is put 0.1 above the given point: a spawn point at height 2 gives a hero at 2.1.
    // TakeRaidMember undoes this lift afterwards.
    node->SetPosition(at + platform::Vector3(0, 0.1f, 0));
    node->SetRotation(rotation);
    auto* object = node->GetGameObject();
    object->SetName(name);
    platform::GameObject::DontDestroyOnLoad(object);
    return Flint::FlintExtensions::AddMissionComponent<Player>(object);
}

// Only fetches the object and hands it the record. The roster is left alone until EnterVsPlayer,
// which reads the record back from InitData. Null when no hero object could be had, and the record
// is then dropped.
Player* GameManager::TakeVsPlayer(const platform::Vector3& at, const platform::Quaternion& rotation,
                                  std::shared_ptr<UserData> data) {
    Player* opponent = TakeOtherHero(at, rotation, "VSPlayer");
    if (opponent != nullptr)
        opponent->InitData = std::move(data);
    return opponent;
}

// Makes the given hero the opponent in the manager and in the roster. The old entry is removed
// first, so calling it again for the same hero refreshes the entry and does not add a second one.
// With null it ends with no opponent, no opponent data and no roster entry.
void GameManager::EnterVsPlayer(Player* opponent) {
    std::erase(Roster.AllPlayers, &_vsEntry);
    VSPlayer = opponent;
    VsPlayerData = opponent != nullptr ? opponent->InitData : nullptr;
    _vsEntry = {};
    Roster.VSPlayer = nullptr;
    if (opponent == nullptr)
        return;
    _vsEntry.person = opponent->person();
    // Empty slots are kept as null so that the positions match the hero's own: slots A, empty, B
    // become A, null, B. Readers of Supports have to expect nulls.
    for (const auto& slot : opponent->Supports())
        _vsEntry.Supports.push_back(slot ? slot->person() : nullptr);
    Roster.VSPlayer = &_vsEntry;
    Roster.AllPlayers.push_back(&_vsEntry);
}

Player* GameManager::TakeRaidMember(const platform::Vector3& at,
                                    const platform::Quaternion& rotation, const std::string& name) {
    Player* mate = TakeOtherHero(at, rotation, name);
    if (mate != nullptr)
        mate->GetTransform()->SetPosition(at);
    return mate;
}

// Call it once the mate's actor and supporters exist, because the roster entry copies those
// pointers now and does not follow later changes. A null mate adds nothing to any of the lists.
void GameManager::AddFriendPlayer(Player* mate, std::shared_ptr<UserData> data) {
    if (mate == nullptr)
        return;
    // The two lists grow together: the record at an index belongs to the hero at the same index. A
    // null record is stored too, which keeps them aligned.
    FriendPlayers.push_back(mate);
    FriendPlayersData.push_back(std::move(data));
    auto entry = std::make_unique<RosterPlayer>();
    entry->person = mate->person();
    for (const auto& slot : mate->Supports())
        entry->Supports.push_back(slot ? slot->person() : nullptr);
    // The roster gets raw pointers and _friendEntries keeps ownership. Each entry sits on the
    // heap, so its address holds when the unique_ptr is moved or the vector grows.
    Roster.FriendPlayers.push_back(entry.get());
    Roster.AllPlayers.push_back(entry.get());
    _friendEntries.push_back(std::move(entry));
}

// Checks whether an encounter may begin and asks the server. The battle itself changes only in the
// accepted callback, so a refusal by the server leaves the monsters, the hero and the mode as they
// were.
void GameManager::FightWithEncounter(std::shared_ptr<UserData> vsPlayer,
                                     std::shared_ptr<UserData> friendData,
                                     std::uint32_t battleCfgId) {
    (void)battleCfgId;  // the server is always told configuration 0
    // These cases are dropped without a text; the ones below tell the player what has to be
    // finished first. If several apply, the first in order gives the text.
    if (_isRespawning || HeroDown(ControllPlayer_) || _isInNextFloor)
        return;
    if (BossPresent()) {
        Refuse(kBossFirstText);
        return;
    }
    if (_isInEncounter) {
        Refuse(kEncounterFirstText);
        return;
    }
    if (_isInHunter) {
        Refuse(kHunterFirstText);
        return;
    }
    // The server is told 0 both when there is no teammate and when the teammate is a fake friend.
    // A fake friend still fights, because friendData itself is passed on to StartEncounter.
    const std::uint32_t teammate =
        friendData != nullptr && !IsFakeFriend(*friendData) ? friendData->ID()->Value() : 0;
    // The records are captured as shared pointers, so they stay alive until the server answers,
    // even if the caller has let go of them.
    auto accepted = [this, vsPlayer, friendData] {
        _isInEncounter = true;
        isEncountFinish = false;
        // The field is emptied and the hero loses its statuses and skill state before the opponent
        // comes in, so nothing carries over from the monster fight.
        if (auto* monsters = MonsterManager::Instance())
            monsters->KillAllMonster();
        if (Player* hero = ControllPlayer_; hero != nullptr && hero->person() != nullptr) {
            hero->person()->RemoveAllStatus();
            if (auto* skills = hero->person()->personSkill())
                skills->ResetAllSkill();
        }
        BattleEventLog::Add("encounter", {"start"}, {friendData != nullptr ? 1.0 : 0.0});
        StartCoroutine(StartEncounter(vsPlayer, friendData));
        MessageParamEnterEncountMode enter;
        enter.isEnter = true;
        platform::rx::MessageBroker::Default().Publish(enter);
    };
    // Ask returning false means that nobody took the request, so neither callback can be expected
    // to run. An answer with an error shows the error's own text to the player.
    if (!BattleAnswers::Ask(EncounterMet{
            teammate, 0, std::move(accepted),
            [](const std::string& error) { UI::KZExtensions::PopFloatingBar(error); }}))
        Flint::FlintLog::LogError("encounter: no request to the server installed");
}

// Runs in three stages: the opponent and the friend are built while the hero is locked; two
// seconds later the hero is released and the mode switches to Encounter; the opponent starts at
// the second door or four seconds after that, whichever comes first.
platform::Routine GameManager::StartEncounter(std::shared_ptr<UserData> vsPlayer,
                                              std::shared_ptr<UserData> friendData) {
    Player* hero = ControllPlayer_;
    auto* monsters = MonsterManager::Instance();
    if (hero == nullptr || monsters == nullptr || vsPlayer == nullptr)
        co_return;
    hero->GotoLock(true);
    // The opponent is placed at a monster point of the next room, not in the one where the hero
    // stands, so the hero has to pass a door to reach it.
    Room* next = monsters->GetNextRoom();
    platform::Transform* spawn = next != nullptr ? next->RandomMonsterPos() : nullptr;
    if (spawn == nullptr) {
        Flint::FlintLog::LogError("encounter: the next room has no monster point");
        co_return;
    }
    VSPlayer = TakeOtherHero(spawn->Position(), spawn->Rotation(), "VSPlayer");
    if (VSPlayer == nullptr) {
        Flint::FlintLog::LogError("encounter: no hero object \"Client/Characters/Player\"");
        co_return;
    }
    // The record, target and ratios are set before Init, so that Init finds them. person() is read
    // for the head and the roster entry only after Init has run.
    VSPlayer->InitData = vsPlayer;
    VsPlayerData = vsPlayer;
    VSPlayer->IsAutoUseSkill = true;
    VSPlayer->AtkTargetType.SetValue(PersonAttack::TargetType::player);
    VSPlayer->GlobalHpAddRation = HP_ADD_RATION_FOR_ENCOUNTER;
    VSPlayer->GlobalAttackRation = ATTACK_ADD_RATION_FOR_ENCOUNTER;
    // This opponent fights without supporters, so the roster entry made below leaves its Supports
    // list empty, unlike the one EnterVsPlayer fills.
    VSPlayer->IsUseSupport = false;
    VSPlayer->Init();
    if (auto* person = VSPlayer->person())
        person->IsShowHpWhenSelected = true;
    _vsEntry = {};
    _vsEntry.person = VSPlayer->person();
    Roster.VSPlayer = &_vsEntry;
    // A record without a name or level shows an empty caption.
    ShowHead(VSPlayer->person(), HpType::Monster,
             ShowHpPersonInfo{vsPlayer->Name()->Value().value_or(std::string()),
                              static_cast<std::int32_t>(vsPlayer->Level()->Value())});

    if (friendData != nullptr) {
        Room* stay = monsters->PlayerStayRoom.Get();
        auto* heroNode = hero->GetTransform();
        // Fallback place, two units behind the hero: a hero at (0, 0, 10) facing +z gives (0, 0,
        // 8). The player spawn point of the room the hero stays in replaces it when there is one.
        platform::Vector3 at = heroNode->Position() - heroNode->Forward() * 2.0f;
        if (stay != nullptr && stay->SpawnPosPlayer() != nullptr)
            at = stay->SpawnPosPlayer()->Position();
        // If no object can be had for the friend, the encounter goes on without one.
        if (Player* mate = TakeOtherHero(at, heroNode->Rotation(), "FriendPlayer")) {
            mate->InitData = friendData;
            mate->IsAutoUseSkill = true;
            mate->AtkTargetType.SetValue(PersonAttack::TargetType::vsPlayer);
            mate->GlobalHpAddRation = HP_ADD_RATION_FOR_VSPLAYER;
            mate->IsUseSupport = false;
            mate->Init();
            if (auto* person = mate->person())
                person->IsShowHpWhenSelected = true;
            FriendPlayers.push_back(mate);
            FriendPlayersData.push_back(friendData);
            auto entry = std::make_unique<RosterPlayer>();
            entry->person = mate->person();
            Roster.FriendPlayers.push_back(entry.get());
            Roster.AllPlayers.push_back(entry.get());
            _friendEntries.push_back(std::move(entry));
        }
    }
    // The hero gets the same health ratio as the friend. The ratio goes first, so the restore acts
    // on a hero that already has it.
    hero->UpdateGlobalHpAddRation(HP_ADD_RATION_FOR_VSPLAYER);
    if (auto* person = hero->person())
        person->RestoreHp(1.5f);

    co_await platform::WaitForSeconds{2.0f};
    // Read again after the wait: in those two seconds the controlled hero can have been replaced
    // or cleared, and the pointer from before would be stale.
    hero = ControllPlayer_;
    if (hero == nullptr)
        co_return;
    hero->GotoLock(false);
    for (Player* mate : FriendPlayers) {
        if (mate == nullptr)
            continue;
        mate->StartRun();
        ShowHead(mate->person(), HpType::Friend);
    }
    // The hero turns to the opponent only now, after the pause. The hero has long been built, so
    // its live attack object is switched along with the hero's own setting.
    hero->AtkTargetType.SetValue(PersonAttack::TargetType::vsPlayer);
    if (auto* attack = hero->person() != nullptr ? hero->person()->personAtk() : nullptr)
        attack->targetType = PersonAttack::TargetType::vsPlayer;
    // Puts the hero on the same footing as the opponent and the friend, who were both built
    // without supporters.
    hero->DestroySupport();
    // A borrowed pointer: _iModeEncounter keeps ownership of the process.
    _iGameModeProcess = _iModeEncounter.get();
    _currentMode(GameMode::Encounter);

    // Ends the door count of an earlier encounter, which could otherwise start this opponent too
    // soon.
    _subDoor.Dispose();
    // The count is on the heap because the handler can still be called after this routine has
    // ended. The first message makes it 1 and returns; the second makes it 2 and goes on.
    auto doors = std::make_shared<int>(0);
    _subDoor = platform::rx::MessageBroker::Default().Receive<MessageParamEnterDoor>().Subscribe(
        [this, doors](const MessageParamEnterDoor&) {
            if (++*doors < kOpponentStartDoors)
                return;
            // The handler works once: it ends its own subscription before it starts the opponent.
            _subDoor.Dispose();
            if (VSPlayer != nullptr)
                VSPlayer->StartRun();
        });
    // Tied to the battle as well: StartGameCore clears _disposables, so a count that never reached
    // two doors does not survive into the next battle.
    _subDoor.AddTo(_disposables);

    co_await platform::WaitForSeconds{4.0f};
    if (VSPlayer != nullptr)
        VSPlayer->StartRun();  // a second start does nothing
}

// ---- Hunter waves ----

bool GameManager::CanStartGameHunter() {
    // Changes nothing and can be called just to ask. A hero that is down or respawning is refused
    // silently; the other cases show a text. Being on the way to the next floor gives the boss
    // text here, whereas FightWithEncounter ignores the request without a word.
    if (_isRespawning || HeroDown(ControllPlayer_))
        return false;
    if (BossPresent() || _isInNextFloor) {
        Refuse(kHunterBossText);
        return false;
    }
    if (_isInEncounter) {
        Refuse(kHunterEncounterText);
        return false;
    }
    if (_isInHunter) {
        Refuse(kHunterRunningText);
        return false;
    }
    return true;
}

// Everything that can fail, the table rows, the generator and the monster manager, is settled
// before the first member is changed. A refused wave therefore leaves the running battle as it
// was. After that the hero stays locked until OnHunterStart.
void GameManager::StartGameHunter(Config::BonusHunterType type, std::int32_t diffculty) {
    if (!CanStartGameHunter())
        return;
    // The rows first: a type or difficulty the tables lack starts nothing.
    const Config::OneTypeBonusHunger* row = nullptr;
    const Config::HunterDifficultyConfig* difficulty = nullptr;
    try {
        const auto hunts = Config::BonusHunterTable::Instance();
        // These are addresses of rows in the table, not copies. They are kept in members until
        // OnHunterStart reads them, so the table has to outlive the wave.
        row = &hunts->GetBonusHunger(type);
        difficulty = &hunts->GetDifficulty(type, diffculty);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("hunter wave refused: ") + e.what());
        return;
    }
    auto generator = GameModeRegistry::MakeGenerator("IMonsterHunter");
    auto* monsters = MonsterManager::Instance();
    // An empty name from MissingClass means that the class is registered. The null test stands
    // first so that the registry is asked only about a real generator.
    if (generator == nullptr || !GameModeRegistry::MissingClass(generator.get()).empty() ||
        monsters == nullptr) {
        Flint::FlintLog::LogError("hunter wave refused: no hunter generator or monster manager");
        return;
    }
    Flint::FlintLog::Log("下一波怪将生成精英怪");
    _isInHunter = true;
    LockFightFloorBoss = false;
    _hunterCfgInfo = row;
    _hunterInfo = difficulty;
    _hunterType = type;
    // _hunterGenerator owns the generator, while _iMonsterGenerator and the monster manager hold
    // plain pointers to it. Whoever releases it has to give both another generator, as OnHunterEnd
    // does.
    _hunterGenerator = std::move(generator);
    _iMonsterGenerator = _hunterGenerator.get();
    monsters->SetIMonster(_iMonsterGenerator);
    monsters->KillAllMonster();
    BattleHudTargets::Current().OnTrigHunter(true);
    if (Player* hero = ControllPlayer_) {
        hero->GotoLock(true);
        if (auto* person = hero->person()) {
            person->RestoreHp(1.5f);
            if (auto* skills = person->personSkill())
                skills->ResetAllSkill();
        }
    }
    BattleEventLog::Add("hunter", {"prepare"}, {static_cast<double>(static_cast<int>(type))});
    StartCoroutine(DelaySpawnHunterMonster());
}

// The manager is fetched after the pause, not before it, so one that has gone in the meantime is
// simply skipped. The room is filled by whichever generator is installed at that moment.
platform::Routine GameManager::DelaySpawnHunterMonster() {
    co_await platform::WaitForSeconds{1.5f};
    if (auto* monsters = MonsterManager::Instance())
        monsters->GenerateMonsterAtNextRoom();
}

// The second half of the start: StartGameHunter prepared the wave and locked the hero, and this
// switches the mode and releases the lock. The rows and the type stored there must still be set.
void GameManager::OnHunterStart() {
    _iGameModeProcess = _iModeHunter.get();
    _currentMode(GameMode::Hunter);
    // The current process is held by its general interface, so the cast finds out whether it takes
    // hunter data. Without it, or without the rows, the mode is still switched but OnStart is not
    // called.
    if (auto* hunter = dynamic_cast<IHunterProcess*>(_iGameModeProcess);
        hunter != nullptr && _hunterCfgInfo != nullptr && _hunterInfo != nullptr)
        hunter->OnStart(_hunterCfgInfo->description(), _hunterType, *_hunterInfo);
    if (ControllPlayer_ != nullptr)
        ControllPlayer_->GotoLock(false);
    if (auto* monsters = MonsterManager::Instance()) {
        // Only monsters that exist at this moment get the elite head, so the wave has to be
        // generated before this call.
        for (Monster* monster : monsters->CurrentMonsters())
            ShowHead(monster->person(), HpType::Elite);
    }
    BattleHudTargets::Current().ShowKillProgress(GameMode::Hunter);
    BattleEventLog::Add("hunter", {"start"}, {static_cast<double>(static_cast<int>(_hunterType))});
}

// Returns to Ulmarch whatever mode was current when the wave began, and generates the next room at
// once, without the delay used before the wave.
void GameManager::OnHunterEnd() {
    _isInHunter = false;
    _currentMode(GameMode::Ulmarch);
    // The ordinary process and generator are chosen before the wave's generator is released. The
    // manager then gets the new pointer before it generates, since the old one no longer refers to
    // a live object.
    SetIGameModeProByMode(GameMode::Ulmarch);
    _hunterGenerator = nullptr;
    if (auto* monsters = MonsterManager::Instance()) {
        monsters->SetIMonster(_iMonsterGenerator);
        monsters->GenerateMonsterAtNextRoom();
    }
    BattleHudTargets::Current().OnTrigHunter(false);
    BattleHudTargets::Current().HideHunterInfo();
    BattleHudTargets::Current().ShowKillProgress(GameMode::Ulmarch);
    BattleEventLog::Add("hunter", {"end"});
}

// ---- The activity battle's finish ----

platform::Routine GameManager::OnActivityFinish(bool win, std::int32_t activityIndex) {
    // There are four endings: lost with the town menus open, lost in view, won in the background
    // and won in view. Each one ends with the camera, then OnPlayLogicFinish, then the report to
    // the driver, so the driver hears of the end only after the battle has been wound up.
    OnBattleEnd();
    if (!win) {
        BattleEventLog::Add("activity", {"lost"}, {static_cast<double>(activityIndex)});
        // With the town menus open, a loss shows just a floating text, with no pause and no
        // settlement screen.
        if (BattleFieldTargets::Current().TownMenusActive()) {
            UI::KZExtensions::PopFloatingBar(UI::TranslationManager::GetTransResultById(kLoseText));
            ReuseCamera();
            PlaySound(Flint::AudioManager::SoundType::lose);
            co_await OnPlayLogicFinish();
            ReportModeFinished(GameMode::Activity, win);
            co_return;
        }
        co_await platform::WaitForSeconds{2.0f};
        PlaySound(Flint::AudioManager::SoundType::lose);
        // A loss is settled with an empty reward list.
        const ActivityRewards none;
        auto settling = BattleResultTargets::Current().ActivitySettlement(false, none);
        co_await std::move(settling);
        ReuseCamera();
        co_await OnPlayLogicFinish();
        ReportModeFinished(GameMode::Activity, win);
        co_return;
    }
    co_await SlowAfterKillBoss();
    if (ControllPlayer_ != nullptr)
        ControllPlayer_->GotoLock(true);
    // What has arrived 2 s after the request is shown; a later reply adds to a list nobody reads.
    auto rewards = std::make_shared<ActivityRewards>();
    {
        // The request carries pointers to these two locals, which end with this block. Whoever
        // takes the request has to read or copy the records during the call. Without an opponent's
        // record an empty one is sent.
        const DetailRecord record = *MakeBattleRecord();
        const DetailRecord recordVs =
            _detailVsPlayerInfo != nullptr ? *_detailVsPlayerInfo : DetailRecord{};
        BattleAnswers::Ask(ActivityChallengeWon{
            activityIndex, &record, &recordVs, [rewards](const ActivityRewards& gained) {
                // Only items pass the type filter; supporters, superfluous and artifacts are taken
                // over whole.
                for (const auto& item : gained.items) {
                    if (ListedReward(item))
                        rewards->items.push_back(item);
                }
                rewards->supporters.insert(rewards->supporters.end(), gained.supporters.begin(),
                                           gained.supporters.end());
                rewards->superfluous.insert(rewards->superfluous.end(), gained.superfluous.begin(),
                                            gained.superfluous.end());
                rewards->artifacts.insert(rewards->artifacts.end(), gained.artifacts.begin(),
                                          gained.artifacts.end());
            }});
    }
    co_await platform::WaitForSeconds{2.0f};
    // A copy, so a reply that comes while the screen is open cannot change the lists being shown.
    // With no reply in time it is empty, and the win is still shown.
    const ActivityRewards shown = *rewards;
    // The second number is the count of entries shown, after the filter: three listed items and
    // one supporter give 4.
    BattleEventLog::Add("activity", {"won"},
                        {static_cast<double>(activityIndex),
                         static_cast<double>(shown.items.size() + shown.supporters.size() +
                                             shown.superfluous.size() + shown.artifacts.size())});
    if (isRunBackGround()) {
        UI::KZExtensions::PopReward(UI::TranslationManager::GetTransResultById(kWinText),
                                    &shown.items, &shown.supporters, &shown.superfluous,
                                    &shown.artifacts, nullptr);
        ReuseCamera();
        co_await OnPlayLogicFinish();
        ReportModeFinished(GameMode::Activity, win);
        co_return;
    }
    auto settling = BattleResultTargets::Current().ActivitySettlement(true, shown);
    co_await std::move(settling);
    ReuseCamera();
    co_await OnPlayLogicFinish();
    ReportModeFinished(GameMode::Activity, win);
}

}  // namespace Orvex::Data
